#pragma once
// A 2D texture whose pixels live in memory: what game code creates with a
// size and a format, fills by decoding image bytes or by reading back a
// render target, changes pixel by pixel, and encodes as PNG or JPEG.
//
// It is an engine::Texture2D (the asset type raw images, sprites and
// material slots take), so it goes wherever a bundle texture goes. A
// texture loaded from a bundle carries only its PNG bytes: FromAsset
// decodes them into a PixelTexture2D for code that reads pixels.
//
// Pixels are kept as 8-bit RGBA, rows from the bottom up, and quantized to
// the format on every write (see TextureFormat.h). Coordinates outside the
// texture wrap or clamp by wrapMode (Repeat by default), as sampling does.
// Headless, Apply uploads nothing; it only counts, so tests can see that
// the game applied its changes. The PNG bytes of the Texture2D part stay
// empty: the pixels are the texture's data. A destroyed texture has no
// pixels: reads give transparent black, writes and loads do nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class PixelTexture2D : public Texture2D {
 public:
  // Transparent black pixels (as far as the format keeps them). Throws
  // std::invalid_argument for a negative side or one above
  // PixelBuffer::kMaxSide.
  PixelTexture2D(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32,
                 bool mipChain = true);
  // A texture of the size of `pixels` that holds them as its own,
  // quantized to the format: what a texture of that size reading them
  // from a target holds, without their copy alive beside it.
  PixelTexture2D(std::string name, PixelBuffer pixels, TextureFormat format = TextureFormat::RGBA32,
                 bool mipChain = true);

  // The pixels of an asset texture, decoded from its PNG bytes (RGBA32, no
  // mip chain). A texture described only by its size, or whose bytes do not
  // decode, gives transparent pixels of its size (the decode error is
  // logged). A PixelTexture2D is copied as it is. Throws
  // std::invalid_argument for a texture larger than PixelBuffer::kMaxSide.
  static std::shared_ptr<PixelTexture2D> FromAsset(const Texture2D& texture);

  TextureFormat format() const { return format_; }
  // 1 without a mip chain, else the number of halvings down to 1x1, plus 1.
  int mipmapCount() const;
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Every pixel, row by row from the bottom.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // The block (x, y, blockWidth, blockHeight); std::out_of_range unless it
  // lies inside the texture.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // std::invalid_argument unless `colors` holds one entry per pixel (of the
  // texture, or of the block).
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);

  void Apply(bool updateMipmaps = true);
  int applyCount() const { return applyCount_; }

  // Replaces size and pixels with a PNG or JPEG image; the format, mip
  // chain and sampling settings stay. False (the texture unchanged, the
  // reason logged as a warning) when the bytes are no such image.
  bool LoadImage(std::span<const uint8_t> data);
  std::vector<uint8_t> EncodeToPNG() const;
  // Quality 1..100; alpha is dropped.
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

  // Copies the block `source` of the active render target (RenderTexture::
  // active) to (destX, destY) of this texture. A block reaching outside
  // either is clipped and logged as an error; without an active target
  // nothing is read (logged).
  void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

  const PixelBuffer& pixels() const { return pixels_; }
  // Changes whenever the pixels may have changed (every write, a load, a
  // read from a target, a release), so a copy of them in another form can
  // tell it still holds.
  uint64_t contentsVersion() const { return version_; }

 protected:
  void ReleaseData() override;

 private:
  // Wraps or clamps a coordinate into 0..size-1.
  int Fold(int value, int size) const;
  void Resize(int width, int height);

  TextureFormat format_;
  bool mipChain_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  PixelBuffer pixels_;
  uint64_t version_ = 0;
  int applyCount_ = 0;
};

}  // namespace engine
