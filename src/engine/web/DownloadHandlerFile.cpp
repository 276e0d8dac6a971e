/*
 * Streams a response body into a file, either from scratch or as the continuation of a partial
 * one. The constructor measures the file, OnAttach turns that size into a Range header, and
 * ReceiveContentLengthHeader reads the answer's status and Content-Range to settle plan_.
 * ReceiveData then obeys plan_ for each chunk, so the header hook has to run before the first
 * byte. Close ends the write and may be called repeatedly.
 */
#include "engine/web/DownloadHandlerFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/web/WebRequest.h"

namespace engine {

namespace {

struct ContentRange {
  std::optional<int64_t> first;  // none for "bytes */L"
  std::optional<int64_t> length;  // none for ".../*"
};

// Accepts a whole non-negative number and nothing else: "4999" parses, while "", "12x", "-5" and a
// value too large for int64_t give nullopt.
std::optional<int64_t> ParseInt(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// "bytes 1000-4999/5000", "bytes */5000", "bytes 0-9/*".
std::optional<ContentRange> ParseContentRange(std::string_view value) {
  if (value.substr(0, 6) != "bytes ") return std::nullopt;
  value.remove_prefix(6);
  size_t slash = value.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view range = value.substr(0, slash);
  std::string_view length = value.substr(slash + 1);
  ContentRange result;
  if (length != "*") {
    result.length = ParseInt(length);
    if (!result.length) return std::nullopt;
  }
  if (range != "*") {
    size_t dash = range.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    result.first = ParseInt(range.substr(0, dash));
    // The last byte position must be a number for the header to count, but its value is not kept.
    if (!result.first || !ParseInt(range.substr(dash + 1))) return std::nullopt;
  }
  return result;
}

}  // namespace

DownloadHandlerFile::DownloadHandlerFile(std::string path, Mode mode, size_t receiveBufferSize)
    : DownloadHandlerScript(receiveBufferSize), path_(std::move(path)), mode_(mode) {
  if (mode_ == Mode::Resume) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable path from throwing; the size then
    // stays 0 and no range is asked for.
    if (std::filesystem::is_regular_file(path_, ec)) {
      auto size = std::filesystem::file_size(path_, ec);
      if (!ec) local_size_ = static_cast<int64_t>(size);
    }
    current_size_ = local_size_;
  }
}

DownloadHandlerFile::~DownloadHandlerFile() { Close(); }

void DownloadHandlerFile::Close() {
  if (!file_) return;
  std::fflush(file_);
  std::fclose(file_);
  file_ = nullptr;
}

void DownloadHandlerFile::OnAttach(WebRequest& request) {
  if (mode_ == Mode::Resume && local_size_ > 0) {
    request.SetRequestHeader("Range", "bytes=" + std::to_string(local_size_) + "-");
    range_requested_ = true;
  }
}

bool DownloadHandlerFile::Open(const char* how) {
  Close();
  file_ = std::fopen(path_.c_str(), how);
  if (!file_) {
    SetErrorText("Cannot open " + path_ + ": " + std::strerror(errno));
    plan_ = Plan::Refuse;
    return false;
  }
  plan_ = Plan::Write;
  return true;
}

void DownloadHandlerFile::ReceiveContentLengthHeader(uint64_t contentLength) {
  auto owner = request();
  int64_t code = owner ? owner->responseCode() : 0;
  std::optional<ContentRange> range;
  if (owner) {
    if (auto header = owner->GetResponseHeader("Content-Range")) range = ParseContentRange(*header);
  }
  auto length = static_cast<int64_t>(contentLength);

  if (code == 206) {
    // Without a Range header the only acceptable start is byte 0. Appending a part that starts
    // elsewhere would leave a gap or repeated bytes in the file.
    int64_t expected = range_requested_ ? local_size_ : 0;
    if (!range || !range->first || *range->first != expected) {
      SetErrorText("The answer's Content-Range does not continue " + path_ + " at byte " + std::to_string(expected));
      plan_ = Plan::Refuse;
      return;
    }
    if (!Open(expected > 0 ? "ab" : "wb")) return;
    current_size_ = expected;
    total_size_ = range->length ? *range->length : expected + length;
  } else if (code >= 200 && code < 300) {
    range_ignored_ = range_requested_;
    if (!Open("wb")) return;
    current_size_ = 0;
    total_size_ = length;
  } else if (code == 416) {
    plan_ = Plan::Discard;
    bool whole = !range || !range->length || *range->length == local_size_;
    if (range_requested_ && whole) {
      already_complete_ = true;
      total_size_ = local_size_;
    }
  } else {
    plan_ = Plan::Discard;
  }
}

bool DownloadHandlerFile::ReceiveData(const uint8_t* data, size_t length) {
  switch (plan_) {
    case Plan::Discard:
      return true;
    case Plan::Refuse:
    // Undecided means the header hook has not run, so file_ is still null and nothing can be
    // written.
    case Plan::Undecided:
      return false;
    case Plan::Write:
      break;
  }
  if (std::fwrite(data, 1, length, file_) != length) {
    SetErrorText("Cannot write " + path_ + ": " + std::strerror(errno));
    return false;
  }
  current_size_ += static_cast<int64_t>(length);
  return true;
}

void DownloadHandlerFile::CompleteContent() { Close(); }

float DownloadHandlerFile::GetProgress() const {
  // Avoids dividing by zero. Answering 0 rather than a negative number also keeps
  // WebRequest::downloadProgress from falling back to its own estimate.
  if (total_size_ <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(current_size_) / static_cast<double>(total_size_)));
}

}  // namespace engine
