#pragma once
// DownloadHandlerFileRange: the package download's handler. It continues a
// partly written file (the engine's Resume handler): made for a path and a
// request, it measures the file and asks for the rest with
// "Range: bytes=<held>-". Each received chunk (at most 1 MiB) is appended to
// the file as it arrives; the package is never held in memory.
//
// Answers: a 206 continuing at the held length is appended; a 200 (a server
// that ignored the range) rewrites the file from its start instead of
// appending the whole file to the part already held; a 416 writes nothing
// (the caller decides whether the file was already complete: Total416()).
//
// Sizes are bytes; the speed is measured at most once a second of game time
// from the bytes written since the last measurement (500000 bytes per second
// until the first). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/web/DownloadHandlerFile.h"

namespace engine {
class WebRequest;
}

class DownloadHandlerFileRange : public engine::DownloadHandlerFile {
 public:
  static constexpr size_t kReceiveBufferSize = 1048576;

  // Opens the target and sets the request's "Range" header; the caller
  // installs the handler with request.SetDownloadHandler.
  DownloadHandlerFileRange(std::string path, const std::shared_ptr<engine::WebRequest>& request);
  ~DownloadHandlerFileRange() override;

  // Raised when the total length is known.
  std::function<void()> StartDownloadEvent;
  std::string Path;
  std::weak_ptr<engine::WebRequest> WebRequest;
  int64_t LocalFileSize = 0;
  int64_t TotalFileSize = 0;
  int64_t CurFileSize = 0;
  float LastTime = 0;
  float LastDataSize = 0;
  float DownloadSpeed = 500000;

  // Kilobytes per second, cut to two decimals.
  float Speed() const;
  int64_t FileSize() const { return TotalFileSize; }
  float DownloadProgress() const;
  void Dispose();

  // The length a 416 answer names ("bytes */N"), none when it names none.
  static std::optional<int64_t> Total416(const engine::WebRequest& request);

 protected:
  void ReceiveContentLengthHeader(uint64_t contentLength) override;
  bool ReceiveData(const uint8_t* data, size_t length) override;
  void CompleteContent() override;
  float GetProgress() const override { return DownloadProgress(); }
};
