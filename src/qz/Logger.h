#pragma once
// The game's logger. Every line carries the caller's class, method and line
// and the frame it was written in, then goes to the engine log:
//
//   Qz::Logger::Log("x");                         // "x (at Class.Method():12 frame=5 deltaTime=0.10000)"
//   Qz::Logger::Log(a, b, c);                     // "a, b, c (at ...)"
//   Qz::Logger::LogErrorFormat("解析JSON错误 {0}", name);
//
// Info and warning output can be switched off (SetEnabled(false), done at
// launch in shipped builds); errors and exceptions are always written. While
// switched off, Log and LogWarning return before building anything.
//
// The caller is taken from SourceLocation: the first argument of every
// call converts implicitly to a small wrapper that records where the call was
// made, so variadic calls keep working. "Class.Method" is read from the
// compiler's function name: namespaces and template arguments are dropped, a
// lambda reports the function it is written in, and a free function reports
// its file's name as the class.
//
// Threads: callable from any thread. Only the thread recorded by Init()
// reads the engine's frame number and frame time; other threads write -1
// for both. Until Init() runs, no thread counts as the main thread and the
// first description written reports the missing Init once.
//
// Format calls use Qz::Format; a malformed format or a missing argument
// throws Qz::FormatException to the caller (the formatter's own rule).

#include <atomic>
#include <concepts>
#include <exception>
#include "qz/SourceLocation.h"
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "qz/Format.h"

namespace Qz {

// The first value of a one-message logging call, with the call's location.
struct LogMessage {
  template <typename T>
    requires std::constructible_from<FormatArg, const T&>
  LogMessage(const T& v, SourceLocation w = SourceLocation::current()) : value(v), where(w) {}
  FormatArg value;
  SourceLocation where;
};

// The format of a formatted logging call, with the call's location.
struct LogFormatString {
  template <typename S>
    requires std::convertible_to<const S&, std::string_view>
  LogFormatString(const S& s, SourceLocation w = SourceLocation::current()) : format(s), where(w) {}
  std::string_view format;
  SourceLocation where;
};

class Logger {
 public:
  enum class Type : int { Info = 0, Warning = 1, Error = 2 };

  // Records the calling thread as the main thread when none is recorded yet.
  static void Init();
  // The write-only `enabled` switch of info and warning output.
  static void SetEnabled(bool value) { enabled_.store(value, std::memory_order_relaxed); }
  static bool isMainThread();
  // "(at Class.Method():line frame=F deltaTime=D)" for `where`; "Unknown"
  // when the location carries nothing.
  static std::string GetDebugInfo(const SourceLocation& where = SourceLocation::current());

  template <typename... Rest>
  static void Log(const LogMessage& message, const Rest&... rest) {
    if (!enabled_.load(std::memory_order_relaxed)) return;
    Write(Type::Info, message, rest...);
  }
  template <typename... Rest>
  static void LogWarning(const LogMessage& message, const Rest&... rest) {
    if (!enabled_.load(std::memory_order_relaxed)) return;
    Write(Type::Warning, message, rest...);
  }
  template <typename... Rest>
  static void LogError(const LogMessage& message, const Rest&... rest) {
    Write(Type::Error, message, rest...);
  }

  template <typename... Args>
  static void LogFormat(const LogFormatString& format, const Args&... args) {
    if (!enabled_.load(std::memory_order_relaxed)) return;
    WriteFormatted(Type::Info, format, Format(format.format, args...));
  }
  template <typename... Args>
  static void LogWarningFormat(const LogFormatString& format, const Args&... args) {
    if (!enabled_.load(std::memory_order_relaxed)) return;
    WriteFormatted(Type::Warning, format, Format(format.format, args...));
  }
  template <typename... Args>
  static void LogErrorFormat(const LogFormatString& format, const Args&... args) {
    WriteFormatted(Type::Error, format, Format(format.format, args...));
  }

  // Hands the exception to the engine's exception log, without description.
  static void LogException(const std::exception& e);

  // The common writer: "{0}, {1}, ..." filled with `args`, a blank and the
  // description, at the level of `type`. Nothing for an empty list or an
  // unknown type.
  static void LogInternal(Type type, std::span<const FormatArg> args,
                          const SourceLocation& where = SourceLocation::current());
  template <typename... Rest>
  static void LogInternal(Type type, const LogMessage& first, const Rest&... rest) {
    Write(type, first, rest...);
  }

  // Class and method names read from a compiler function name
  // (SourceLocation::function_name()).
  struct CallerName {
    std::string className;
    std::string methodName;
  };
  static CallerName ParseCaller(std::string_view functionName, std::string_view fileName);

  // Forgets the main thread, the missing-Init notice and the switches
  // (tests; registered by Qz::RegisterQzStatics).
  static void ResetForTesting();
  // Whether no main thread is recorded, no notice was written and the
  // switches are as they start.
  static bool AtDefault();

 private:
  template <typename... Rest>
  static void Write(Type type, const LogMessage& first, const Rest&... rest) {
    const FormatArg list[] = {first.value, FormatArg(rest)...};
    LogInternal(type, list, first.where);
  }
  static void WriteFormatted(Type type, const LogFormatString& format, const std::string& message);

  // No id (the default-constructed one) until Init.
  static inline std::atomic<std::thread::id> ManagedThreadId{};
  static inline std::atomic<bool> enabled_{true};
  static inline std::atomic<bool> warned{false};
};

}  // namespace Qz
