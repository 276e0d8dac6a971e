#pragma once
// A block of 8-bit RGBA pixels, rows from the bottom up: pixel (0, 0) is
// the lower-left corner, as texture coordinates and screen points count.
// Textures and render targets keep their contents in one; the image codec
// reads and writes them.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PixelBuffer {
 public:
  // Sides above this are refused (a corrupt or hostile image header).
  static constexpr int kMaxSide = 8192;

  PixelBuffer() = default;
  // Throws std::invalid_argument for a negative side or one above kMaxSide.
  PixelBuffer(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  // Unchecked: 0 <= x < width, 0 <= y < height.
  Color32 at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Color32& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Color32>& data() const { return pixels_; }
  std::vector<Color32>& data() { return pixels_; }

  void Fill(Color32 color);

  friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
