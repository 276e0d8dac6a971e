#include "engine/web/DownloadHandler.h"

namespace engine {

std::string DownloadHandler::text() const {
  auto bytes = data();
  return std::string(bytes.begin(), bytes.end());
}

std::string DownloadHandlerBuffer::text() const { return std::string(bytes_.begin(), bytes_.end()); }

void DownloadHandlerBuffer::ReceiveContentLengthHeader(uint64_t contentLength) {
  // Reserve what the answer announced, within reason: the header is outside
  // input.
  constexpr uint64_t kMaxReserve = 64u << 20;
  if (contentLength > 0) bytes_.reserve(static_cast<size_t>(contentLength < kMaxReserve ? contentLength : kMaxReserve));
}

bool DownloadHandlerBuffer::ReceiveData(const uint8_t* data, size_t length) {
  bytes_.insert(bytes_.end(), data, data + length);
  return true;
}

}  // namespace engine
