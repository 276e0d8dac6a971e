/*
 * Routes log lines to one process-wide sink, with a single mutex guarding both the sink slot and
 * the write itself. Capturing sinks keep their lines under a lock of their own, so they can be
 * read while other threads log.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/NoDestroy.h"

namespace engine {

namespace {
// Held while a sink's Write runs and not recursive, so a sink must not call back into Log.
std::mutex g_sink_mutex;
// Never destroyed: destructors that run at exit may still write a line.
std::shared_ptr<LogSink>& SinkSlot() {
  static NoDestroy<std::shared_ptr<LogSink>> sink(std::make_shared<StderrSink>());
  return *sink;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void StderrSink::Write(LogLevel level, std::string_view text) {
  // The text need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// An empty fragment matches every line, since find returns 0 for it.
std::vector<LogLine> CaptureSink::Matching(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  std::vector<LogLine> out;
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) out.push_back(line);
  return out;
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_sink_mutex);
  SinkSlot()->Write(level, text);
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(g_sink_mutex);
  // This copy keeps the old sink alive past the assignment, so the caller can reinstall it.
  auto previous = SinkSlot();
  SinkSlot() = sink ? std::move(sink) : std::make_shared<StderrSink>();
  return previous;
}

std::shared_ptr<LogSink> Log::Sink() {
  std::lock_guard lock(g_sink_mutex);
  return SinkSlot();
}

ScopedLogCapture::ScopedLogCapture()
    : capture_(std::make_shared<CaptureSink>()), previous_(Log::SetSink(capture_)) {}

// Nested captures must end in reverse order, because each puts back the sink it found.
ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(previous_); }

}  // namespace engine
