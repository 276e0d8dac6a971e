#pragma once
// QRCode: turns a text into a QR code texture and reads one back from
// pixels. Encoding is UTF-8 with its marker, margin 1 and error correction
// level M; the texture "qrcode" has the encoder's output size and holds the
// matrix transposed (texel column c, row r from the bottom is black when the
// matrix entry at column r, row c is set).
//
// Decoding uses a cached decoder that a successful decode drops, so the next
// decode creates a fresh one; a failed decode keeps it.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class PixelTexture2D;
}

class QRCode {
 public:
  // The decoder state: one per decode run until a success.
  struct BarcodeReader {
    int decodes = 0;
  };
  static inline std::shared_ptr<BarcodeReader> m_barcodeRender;

  static std::shared_ptr<engine::PixelTexture2D> GenerateTexture(const std::string& content, int width, int height);
  // `image`: 32-bit colour pixels, rows from the bottom (as a texture gives them).
  static std::optional<std::string> DecodeImage(const std::vector<engine::Color32>& image, int width, int height);
};
