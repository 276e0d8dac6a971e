/*
 * Checks the requested size before any pixel is allocated, then sets all pixels to one colour.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

PixelBuffer::PixelBuffer(int width, int height, Color32 fill) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    throw std::invalid_argument("pixel size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is outside 0.." + std::to_string(kMaxSide));
  width_ = width;
  height_ = height;
  // The cast comes first so the product is computed in size_t.
  pixels_.assign(static_cast<size_t>(width) * height, fill);
}

void PixelBuffer::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

}  // namespace engine
