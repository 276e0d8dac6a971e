#pragma once
// PNG and JPEG files to pixels and back, on libpng and libjpeg-turbo.
//
// Decode takes the bytes of a PNG or JPEG file (told apart by their
// signatures, not by a file name), whatever their colour type, and gives
// 8-bit RGBA rows from the bottom up (PixelBuffer's order). It refuses
// images with a side above PixelBuffer::kMaxSide before allocating for
// them, and never lets a library error escape: bad bytes give nullopt and
// a reason. Encoding writes the buffer's rows top-down, as files store them.
//
// Threads: any; nothing is shared between calls.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

enum class ImageFileType { Unknown, Png, Jpeg };

class ImageCodec {
 public:
  static ImageFileType Sniff(std::span<const uint8_t> bytes);
  static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
  // withAlpha false writes an RGB file (alpha dropped).
  static std::vector<uint8_t> EncodePng(const PixelBuffer& pixels, bool withAlpha = true);
  // Quality 1..100 (values outside are clamped); alpha is dropped.
  static std::vector<uint8_t> EncodeJpg(const PixelBuffer& pixels, int quality);
};

}  // namespace engine
