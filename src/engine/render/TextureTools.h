#pragma once
// Texture work the model tools do at run time: texture arrays filled layer
// by layer on the "graphics device" (here: memory), packing textures into
// one atlas, a compression pass, and sprites made from encoded picture bytes.
//
// Texture2DArray keeps every mip level of every layer as 8-bit RGBA pixels
// (quantized to its format, as PixelTexture2D does). CopyTexture copies one
// level of one layer; the source level m of a PixelTexture2D is its level-0
// picture halved m times (2 x 2 box filter), as a mip chain would hold it.
//
// PackTextures places the textures side by side with `padding` pixels
// between them and writes them into the atlas, whose size becomes the
// smallest power-of-two square (at most maxSize) that holds them; when they
// do not fit in maxSize they are scaled down by halves until they do. The
// result is each texture's rectangle in 0..1 atlas coordinates, in the
// order given.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture2DArray {
 public:
  // Throws std::invalid_argument for a side outside 1..PixelBuffer::kMaxSide
  // or a depth below 1.
  Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain, bool linear);

  std::string name;
  int anisoLevel = 1;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return static_cast<int>(layers_.size()); }
  TextureFormat format() const { return format_; }
  bool linear() const { return linear_; }
  int mipmapCount() const { return static_cast<int>(layers_.front().size()); }

  // Level `mip` of layer `layer`; std::out_of_range for a level or layer it
  // does not have.
  const PixelBuffer& Level(int layer, int mip) const;
  PixelBuffer& Level(int layer, int mip);

 private:
  int width_, height_;
  TextureFormat format_;
  bool linear_;
  std::vector<std::vector<PixelBuffer>> layers_;  // [layer][mip]
};

// Level `mip` of the texture's picture (level 0 halved `mip` times, at least
// 1 x 1).
PixelBuffer MipLevelOf(const PixelTexture2D& texture, int mip);

class Graphics {
 public:
  // Copies level srcMip of `src` (a 2D texture has one element, 0) into
  // layer dstElement, level dstMip of `dst`. The sizes must agree: false
  // (logged, nothing copied) otherwise, or for an element or level either
  // side lacks.
  static bool CopyTexture(const PixelTexture2D& src, int srcElement, int srcMip, Texture2DArray& dst, int dstElement,
                          int dstMip);
};

// See the header comment. An empty list gives no rectangles and leaves the
// atlas as it is. Textures described only by their size (no pixels) take
// their place as transparent blocks.
std::vector<Rect> PackTextures(PixelTexture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures,
                               int padding, int maxSize);

// Headless, textures are not compressed: the call only records that the
// texture was asked to be (CompressedTextures counts them), so callers' use
// of it shows in tests.
void CompressTexture(PixelTexture2D& texture, bool highQuality);
int CompressedTextures();

// A sprite over the whole picture decoded from PNG or JPEG bytes, with its
// pivot at the lower left corner; its texture is named `textureName`. Bytes
// that do not decode give a sprite over a 2 x 2 transparent texture (the
// decode failure is logged as a warning): callers do not check the bytes.
std::shared_ptr<Sprite> SpriteFromImageBytes(std::span<const uint8_t> bytes, std::string textureName = {});

}  // namespace engine
