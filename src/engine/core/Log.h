#pragma once
// The engine log: the platform's log facility that every layer above writes
// to (the game's own logger formats its lines and hands them here).
//
// Threads: Write may be called from any thread; sinks are called under one
// lock, in the order lines were written. The default sink prints to stderr.
// Tests install a CaptureSink to read what was logged.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Prints every line to stderr as "[level] text".
class StderrSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
};

// Keeps every line; tests read and clear it.
class CaptureSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
  std::vector<LogLine> Lines() const;
  // Lines whose text contains `fragment`, any level.
  std::vector<LogLine> Matching(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return !Matching(fragment).empty(); }
  size_t Count(std::string_view fragment) const { return Matching(fragment).size(); }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

  // Replaces the sink; returns the previous one. A null sink restores stderr.
  static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
  static std::shared_ptr<LogSink> Sink();
};

// Installs a CaptureSink for the lifetime of the object (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureSink& operator*() { return *capture_; }
  CaptureSink* operator->() { return capture_.get(); }

 private:
  std::shared_ptr<CaptureSink> capture_;
  std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
