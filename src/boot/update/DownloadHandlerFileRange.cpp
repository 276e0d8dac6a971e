/*
 * Keeps the sizes, progress and speed of a resumed download, while the engine's file handler does
 * the writing. The constructor measures the file and sets the range header, so it must run before
 * the request is sent. The length header then fixes the total and starts the speed clock, each
 * chunk moves both on, and completion or Dispose puts the speed back to 0.
 */
#include "boot/update/DownloadHandlerFileRange.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "qz/Logger.h"

namespace {

std::optional<int64_t> ParseLength(std::string_view text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digits must fill the whole text: "1024" gives 1024, but "", "12 " and "-5" give none, as
  // does a number too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

DownloadHandlerFileRange::DownloadHandlerFileRange(std::string path, const std::shared_ptr<engine::WebRequest>& request)
    : engine::DownloadHandlerFile(path, Mode::Resume, kReceiveBufferSize), Path(std::move(path)), WebRequest(request) {
  LocalFileSize = localFileSize();
  CurFileSize = LocalFileSize;
  // The engine handler adds no header for an empty file; the request always
  // says where it continues.
  if (request) request->SetRequestHeader("Range", "bytes=" + std::to_string(LocalFileSize) + "-");
}

DownloadHandlerFileRange::~DownloadHandlerFileRange() { Close(); }

float DownloadHandlerFileRange::Speed() const {
  // The cast cuts instead of rounding: 500000 / 1024 * 100 is 48828.125, which becomes 48828 and
  // then 488.28.
  return static_cast<float>(static_cast<int64_t>(DownloadSpeed / 1024 * 100)) / 100;
}

float DownloadHandlerFileRange::DownloadProgress() const {
  if (TotalFileSize == 0) return 0;
  double current = CurFileSize == 0 ? 0.001 : static_cast<double>(CurFileSize);
  return static_cast<float>(current / static_cast<double>(TotalFileSize));
}

void DownloadHandlerFileRange::Dispose() {
  DownloadSpeed = 0;
  Close();
}

std::optional<int64_t> DownloadHandlerFileRange::Total416(const engine::WebRequest& request) {
  auto header = request.GetResponseHeader("Content-Range");
  if (!header || header->rfind("bytes */", 0) != 0) return std::nullopt;
  return ParseLength(std::string_view(*header).substr(8));
}

void DownloadHandlerFileRange::ReceiveContentLengthHeader(uint64_t contentLength) {
  engine::DownloadHandlerFile::ReceiveContentLengthHeader(contentLength);
  auto owner = request();
  int64_t length = static_cast<int64_t>(contentLength);
  if (owner) {
    auto header = owner->GetResponseHeader("Content-Length");
    if (header && !header->empty()) {
      if (auto parsed = ParseLength(*header)) {
        length = *parsed;
      } else {
        Qz::Logger::LogError("获取文件长度失败,contentLengthStr:" + *header + ",not a whole number");
      }
    }
  }
  // A server that ignored the range sends the whole file, which replaces the
  // part held instead of continuing it.
  const int64_t held = rangeIgnored() ? 0 : LocalFileSize;
  CurFileSize = currentFileSize();
  // The length of a 416 answer belongs to its error body, not to the file, so it must not enter
  // the total.
  if (owner && owner->responseCode() == 416) {
    TotalFileSize = alreadyComplete() ? LocalFileSize : 0;
  } else {
    // A continued answer announces only the rest: 600 bytes held and 400 announced make 1000.
    TotalFileSize = length + held;
  }
  LastTime = Now();
  LastDataSize = static_cast<float>(CurFileSize);
  // Raised last, so that listeners already see the new total and current size.
  if (StartDownloadEvent) StartDownloadEvent();
}

bool DownloadHandlerFileRange::ReceiveData(const uint8_t* data, size_t length) {
  if (!data || length == 0) return false;
  if (!engine::DownloadHandlerFile::ReceiveData(data, length)) return false;
  CurFileSize = currentFileSize();
  float now = Now();
  // The one-second minimum also keeps the divisor below away from 0.
  if (now - LastTime >= 1.0f) {
    DownloadSpeed = (static_cast<float>(CurFileSize) - LastDataSize) / (now - LastTime);
    LastTime = now;
    LastDataSize = static_cast<float>(CurFileSize);
  }
  return true;
}

void DownloadHandlerFileRange::CompleteContent() {
  engine::DownloadHandlerFile::CompleteContent();
  DownloadSpeed = 0;
}
