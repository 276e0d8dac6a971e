#pragma once
// Textures and sprites as data. A texture knows its size and, when it was
// packed from a PNG file, the PNG's bytes (a texture described only by its
// size has none). A sprite is a rectangle of a texture with a pivot and a
// nine-slice border; every texture entry of a bundle also serves as a
// sprite, covering the whole texture unless its description says otherwise.
//
// The texture entry's bytes in a bundle are: u32 little-endian length n,
// n bytes of JSON description, then the PNG bytes (possibly none):
//   {"width": 64, "height": 32,
//    "sprite": {"rect": [x, y, w, h], "pivot": [0.5, 0.5],
//               "border": [left, bottom, right, top], "pixelsPerUnit": 100}}
// "sprite" and each of its keys are optional; the pivot is normalised
// (0..1 of the rect), the rect and border are pixels.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture2D;

  Texture2D(std::string name, int width, int height, std::vector<uint8_t> png = {})
      : Asset(kKind, std::move(name)), width_(width), height_(height), png_(std::move(png)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // The PNG file's bytes; empty for a texture known only by its size.
  const std::vector<uint8_t>& pngBytes() const { return png_; }

 protected:
  void ReleaseData() override { std::vector<uint8_t>().swap(png_); }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> png_;
};

struct SpriteData {
  Rect rect;                    // pixels of the texture
  Vector2 pivot{0.5f, 0.5f};    // normalised, 0..1 of the rect
  Vector4 border;               // left, bottom, right, top in pixels
  float pixelsPerUnit = 100;
};

class Sprite : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;

  Sprite(std::string name, std::shared_ptr<Texture2D> texture, SpriteData data)
      : Asset(kKind, std::move(name)), texture_(std::move(texture)), data_(data) {}

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return data_.rect; }
  // In pixels from the rect's lower left corner, as game code reads it.
  Vector2 pivot() const { return {data_.pivot.x * data_.rect.width, data_.pivot.y * data_.rect.height}; }
  Vector2 normalizedPivot() const { return data_.pivot; }
  Vector4 border() const { return data_.border; }
  float pixelsPerUnit() const { return data_.pixelsPerUnit; }

 private:
  // Kept when the sprite is destroyed: the texture is an asset of its own,
  // destroyed (or not) by its bundle.
  std::shared_ptr<Texture2D> texture_;
  SpriteData data_;
};

// The decoded bytes of a texture entry.
struct TexturePayload {
  int width = 0;
  int height = 0;
  std::optional<SpriteData> sprite;  // none: the whole texture, centred pivot
  std::vector<uint8_t> png;

  // nullopt with a reason when the bytes are not a valid texture entry.
  static std::optional<TexturePayload> Decode(std::span<const uint8_t> bytes, std::string* error);
  std::vector<uint8_t> Encode() const;
  // The sprite this texture serves as.
  SpriteData EffectiveSprite() const;
};

// Width and height from a PNG file's header; false when it is not a PNG.
bool ReadPngSize(std::span<const uint8_t> png, int* width, int* height);

}  // namespace engine
