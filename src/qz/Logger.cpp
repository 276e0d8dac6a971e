/*
 * Turns log calls and exceptions into text lines for engine::Log, tagging ordinary messages with
 * the place they came from. The caller's class and method are cut out of the compiler's function
 * signature by scanning backwards from its parameter list, with the file name as fallback. The
 * recorded main thread id decides whether frame data may be added, so Init has to run on the main
 * thread first. Until then lines are still written, but with placeholder values and one error
 * about the missing call.
 */
#include "qz/Logger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Qz {
namespace {

// '~' keeps destructor names whole, and bytes from 0x80 up keep UTF-8 identifiers whole. The cast
// is needed because plain char may be signed.
bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Index of the '(' that opens the parameter list ending at `close` (a ')').
size_t MatchOpen(std::string_view s, size_t close) {
  // Counting depth lets nested parentheses pass: for "f(void (*)(int))" the result is 1, not the
  // inner '('. Unbalanced text gives npos.
  int depth = 0;
  for (size_t i = close + 1; i-- > 0;) {
    if (s[i] == ')') ++depth;
    else if (s[i] == '(' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Index just past the start of the name that ends at `end`, skipping one
// trailing template argument list ("B<int>" -> start of "B").
size_t NameStart(std::string_view s, size_t end) {
  size_t i = end;
  if (i > 0 && s[i - 1] == '>') {
    int depth = 0;
    while (i > 0) {
      char c = s[--i];
      if (c == '>') ++depth;
      else if (c == '<' && --depth == 0) break;
    }
  }
  // The braces are not identifier characters, so this name is matched as a unit and the returned
  // index is that of '{'.
  if (i > 0 && s[i - 1] == '}') {  // "{anonymous}"
    size_t open = s.rfind('{', i - 1);
    return open == std::string_view::npos ? i : open;
  }
  while (i > 0 && IsIdentChar(s[i - 1])) --i;
  return i;
}

std::string StripTemplateArgs(std::string_view name) {
  size_t lt = name.find('<');
  return std::string(lt == std::string_view::npos ? name : name.substr(0, lt));
}

std::string FileStem(std::string_view file) {
  size_t slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  // Cuts at the first dot, so "src/Foo.test.cpp" gives "Foo"; without a dot the whole name stays.
  size_t dot = file.find('.');
  return std::string(file.substr(0, dot));
}

}  // namespace

// For "void Qz::B<int>::Run(int) const" the head is "void Qz::B<int>::Run", which gives method
// "Run" and class "B". The class is simply the qualifier before the method, so for a free function
// it can be a namespace.
Logger::CallerName Logger::ParseCaller(std::string_view fn, std::string_view fileName) {
  CallerName result;
  // A lambda reports the function it is written in.
  if (size_t lambda = fn.find("::<lambda"); lambda != std::string_view::npos) fn = fn.substr(0, lambda);
  // "... [with T = int]"
  if (size_t with = fn.rfind(" [with "); with != std::string_view::npos) fn = fn.substr(0, with);

  // The parameter list is the last balanced "(...)" before any qualifiers.
  size_t close = fn.find_last_of(')');
  size_t open = close == std::string_view::npos ? std::string_view::npos : MatchOpen(fn, close);
  std::string_view head = open == std::string_view::npos ? fn : fn.substr(0, open);

  size_t methodStart;
  size_t op = head.rfind("operator");
  // The neighbouring characters are checked so that names such as "myoperator" or "operators" are
  // not taken for operators.
  if (op != std::string_view::npos && (op == 0 || head[op - 1] == ':' || head[op - 1] == ' ') &&
      (op + 8 == head.size() || !IsIdentChar(head[op + 8]))) {
    methodStart = op;
    // Kept whole, since stripping template arguments would cut "operator<" down to "operator".
    result.methodName = std::string(head.substr(op));
  } else {
    methodStart = NameStart(head, head.size());
    result.methodName = StripTemplateArgs(head.substr(methodStart));
  }

  if (methodStart >= 2 && head.substr(methodStart - 2, 2) == "::") {
    size_t classEnd = methodStart - 2;
    size_t classStart = NameStart(head, classEnd);
    std::string_view cls = head.substr(classStart, classEnd - classStart);
    // A "{anonymous}" qualifier is passed over, so the file stem is used instead.
    if (!cls.empty() && cls.front() != '{') result.className = StripTemplateArgs(cls);
  }
  if (result.className.empty()) result.className = FileStem(fileName);
  if (result.methodName.empty()) result.methodName = std::string(fn);
  return result;
}

// Only the first call stores an id; later calls, from whatever thread, leave it unchanged.
void Logger::Init() {
  std::thread::id none{};
  ManagedThreadId.compare_exchange_strong(none, std::this_thread::get_id());
}

bool Logger::isMainThread() {
  std::thread::id main = ManagedThreadId.load();
  if (main == std::thread::id{}) {
    // The exchange lets a single thread win, so the error appears once even when several threads
    // get here together.
    if (!warned.exchange(true)) engine::Log::Error("Call Logger.Init() from the main thread first.");
    return false;
  }
  return main == std::this_thread::get_id();
}

std::string Logger::GetDebugInfo(const Qz::SourceLocation& where) {
  std::string_view function = where.function_name();
  if (function.empty() && where.line() == 0) return "Unknown";
  CallerName caller = ParseCaller(function, where.file_name());
  // Off the main thread engine::Time is not read, and both values stay at -1.
  int64_t frame = -1;
  float deltaTime = -1.0f;
  if (isMainThread()) {
    frame = engine::Time::frameCount();
    deltaTime = engine::Time::deltaTime();
  }
  return Format("(at {0}.{1}():{2} frame={3} deltaTime={4:f5})", caller.className, caller.methodName,
                static_cast<uint32_t>(where.line()), frame, deltaTime);
}

void Logger::LogException(const std::exception& e) {
  std::string text;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  text = status == 0 && name ? name.get() : typeid(e).name();
  text += ": ";
  text += e.what();
  engine::Log::Exception(text);
}

void Logger::LogInternal(Type type, std::span<const FormatArg> args, const Qz::SourceLocation& where) {
  if (args.empty()) return;
  engine::LogLevel level;
  switch (type) {
    case Type::Info:
      level = engine::LogLevel::Info;
      break;
    case Type::Warning:
      level = engine::LogLevel::Warning;
      break;
    case Type::Error:
      level = engine::LogLevel::Error;
      break;
    default:
      return;
  }
  // Three arguments give "{0}, {1}, {2}". Argument texts are only inserted as values, so braces
  // inside them are not parsed as format items.
  std::string format = "{0}";
  for (size_t i = 1; i < args.size(); ++i) format += ", {" + std::to_string(i) + "}";
  std::string line = FormatArgs(format, args);
  line += ' ';
  line += GetDebugInfo(where);
  engine::Log::Write(level, line);
}

// The message is already formatted and is appended to as it stands, so its braces stay literal.
// Types other than Error and Warning are written as Info.
void Logger::WriteFormatted(Type type, const LogFormatString& format, const std::string& message) {
  std::string line = message;
  line += ' ';
  line += GetDebugInfo(format.where);
  engine::Log::Write(type == Type::Error ? engine::LogLevel::Error
                                         : type == Type::Warning ? engine::LogLevel::Warning : engine::LogLevel::Info,
                     line);
}

// Clearing the id lets a later Init claim the main thread again, and clearing the flag lets the
// warning appear again.
void Logger::ResetForTesting() {
  ManagedThreadId.store(std::thread::id{});
  warned.store(false);
  enabled_.store(true);
}

bool Logger::AtDefault() { return ManagedThreadId.load() == std::thread::id{} && !warned.load() && enabled_.load(); }

}  // namespace Qz
