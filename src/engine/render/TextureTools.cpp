/*
 * Builds mip levels by repeated halving, copies them into texture arrays, packs textures into a
 * square atlas and makes sprites from encoded pictures. Packing and mip levels share the same
 * halving code. Packing tries shelf layouts at ever smaller scales, then draws the layout that
 * fits onto a canvas and loads that into the atlas.
 */
#include "engine/render/TextureTools.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The larger side decides: 256 x 64 gives 9 levels, and 5 x 3 gives 3 (5, 2, 1).
int MipCountFor(int width, int height) {
  int count = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

PixelBuffer Halve(const PixelBuffer& src) {
  // An odd side rounds down, so a width of 5 becomes 2 and the last source column is not read.
  const int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
  PixelBuffer out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp matters for a side of 1, where the one row or column is read twice and the
          // divisor stays 4.
          const int sx = std::min(src.width() - 1, x * 2 + dx), sy = std::min(src.height() - 1, y * 2 + dy);
          const Color32 c = src.at(sx, sy);
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
          ++n;
        }
      }
      // Integer division rounds down: 10, 11, 11, 11 sum to 43 and give 10.
      out.at(x, y) = Color32{static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                             static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)};
    }
  }
  return out;
}

// Nearest-sample scaling of a picture by 1 / 2^halvings.
PixelBuffer Scaled(PixelBuffer picture, int halvings) {
  // Each pass averages 2 x 2 blocks of the previous result. Zero halvings return the picture
  // unchanged.
  for (int i = 0; i < halvings; ++i) picture = Halve(picture);
  return picture;
}

// Where a picture lies in the atlas, in pixels.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing, tallest first, rows of at most `side` pixels. False when
// the shelves do not fit into side x side.
bool Shelve(const std::vector<PixelBuffer>& pictures, int padding, int side, std::vector<Placement>& out, int* usedW,
            int* usedH) {
  std::vector<size_t> order(pictures.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Only the indices are sorted and `out` is filled by original index, so placements stay in input
  // order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pictures[a].height() > pictures[b].height(); });
  out.assign(pictures.size(), {});
  int x = 0, y = 0, shelf = 0, maxX = 0;
  for (size_t i : order) {
    const int w = pictures[i].width(), h = pictures[i].height();
    if (w > side || h > side) return false;
    // Padding counts between neighbours but not at the end of a row. With side 100 and padding 2,
    // a 60-wide picture puts the next at x = 62; a 50-wide one would end at 112, so it opens a new
    // shelf.
    if (x > 0 && x + w > side) {
      y += shelf + padding;
      x = 0;
      shelf = 0;
    }
    if (y + h > side) return false;
    out[i] = {x, y, w, h};
    maxX = std::max(maxX, x + w);
    shelf = std::max(shelf, h);
    x += w + padding;
  }
  *usedW = maxX;
  *usedH = y + shelf;
  return true;
}

std::atomic<int> compressed{0};

}  // namespace

Texture2DArray::Texture2DArray(int width, int height, int depth, TextureFormat format, bool mipChain, bool linear)
    : width_(width), height_(height), format_(format), linear_(linear) {
  if (width < 1 || height < 1 || width > PixelBuffer::kMaxSide || height > PixelBuffer::kMaxSide)
    throw std::invalid_argument("texture array side out of range");
  // mipmapCount() reads the first layer, so there must be one.
  if (depth < 1) throw std::invalid_argument("texture array needs at least one layer");
  const int mips = mipChain ? MipCountFor(width, height) : 1;
  layers_.resize(static_cast<size_t>(depth));
  for (auto& levels : layers_) {
    // Shifting with a floor of 1 gives the same sizes as repeated Halve, so level m of an equally
    // sized source fits level m here.
    for (int m = 0; m < mips; ++m) levels.emplace_back(std::max(1, width >> m), std::max(1, height >> m));
  }
}

const PixelBuffer& Texture2DArray::Level(int layer, int mip) const {
  if (layer < 0 || layer >= depth() || mip < 0 || mip >= mipmapCount())
    throw std::out_of_range("texture array has no such layer or level");
  return layers_[static_cast<size_t>(layer)][static_cast<size_t>(mip)];
}

PixelBuffer& Texture2DArray::Level(int layer, int mip) {
  // Shares the range check of the const overload. The cast is valid because this object is not
  // const.
  return const_cast<PixelBuffer&>(static_cast<const Texture2DArray&>(*this).Level(layer, mip));
}

// Computed from level 0 at each call; nothing is cached.
PixelBuffer MipLevelOf(const PixelTexture2D& texture, int mip) { return Scaled(texture.pixels(), mip); }

bool Graphics::CopyTexture(const PixelTexture2D& src, int srcElement, int srcMip, Texture2DArray& dst,
                           int dstElement, int dstMip) {
  // Checked up front so that a bad index is logged and returns false; Level would throw.
  if (srcElement != 0 || srcMip < 0 || srcMip >= src.mipmapCount() || dstElement < 0 ||
      dstElement >= dst.depth() || dstMip < 0 || dstMip >= dst.mipmapCount()) {
    Log::Error("Graphics.CopyTexture: no such element or mip level");
    return false;
  }
  PixelBuffer level = MipLevelOf(src, srcMip);
  PixelBuffer& target = dst.Level(dstElement, dstMip);
  // Level numbers may differ as long as sizes agree: level 1 of a 64 x 64 source fits level 0 of a
  // 32 x 32 array.
  if (level.width() != target.width() || level.height() != target.height()) {
    Log::Error("Graphics.CopyTexture: source and destination sizes differ");
    return false;
  }
  // The texels are reduced to the array's format, which can differ from the source's.
  for (size_t i = 0; i < level.data().size(); ++i) target.data()[i] = QuantizeTo(dst.format(), level.data()[i]);
  return true;
}

std::vector<Rect> PackTextures(PixelTexture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures,
                               int padding, int maxSize) {
  std::vector<Rect> rects;
  if (textures.empty()) return rects;
  maxSize = std::clamp(maxSize, 1, PixelBuffer::kMaxSide);
  padding = std::max(0, padding);
  std::vector<PixelBuffer> pictures;
  pictures.reserve(textures.size());
  for (const auto& texture : textures) {
    if (auto pixels = std::dynamic_pointer_cast<PixelTexture2D>(texture)) {
      pictures.push_back(pixels->pixels());
    } else if (texture) {
      pictures.push_back(PixelTexture2D::FromAsset(*texture)->pixels());
    } else {
      // A null entry still takes a 1 x 1 place, so the rectangles keep matching the input by
      // index.
      pictures.emplace_back(1, 1);
    }
  }
  std::vector<Placement> places;
  int usedW = 0, usedH = 0;
  int halvings = 0;
  std::vector<PixelBuffer> scaled = pictures;
  while (!Shelve(scaled, padding, maxSize, places, &usedW, &usedH)) {
    ++halvings;
    // All pictures shrink by the same factor, each computed from its original, so their relative
    // sizes hold apart from rounding and the 1-pixel minimum.
    for (size_t i = 0; i < pictures.size(); ++i) scaled[i] = Scaled(pictures[i], halvings);
  }
  int side = 1;
  while (side < std::max(usedW, usedH)) side *= 2;
  // A used area of 300 x 120 gives side 512. If maxSize is not a power of two it can win: 600 used
  // pixels with a limit of 1000 give 1000, which still holds the layout because Shelve kept within
  // maxSize.
  side = std::min(side, maxSize);

  std::vector<Color32> canvas(static_cast<size_t>(side) * side, Color32{0, 0, 0, 0});
  for (size_t i = 0; i < scaled.size(); ++i) {
    const Placement& p = places[i];
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) canvas[static_cast<size_t>(p.y + y) * side + p.x + x] = scaled[i].at(x, y);
    const float s = static_cast<float>(side);
    // Dividing by the final side gives 0..1 coordinates: a 128-pixel picture in a 512 atlas is
    // 0.25 wide.
    rects.push_back(Rect{p.x / s, p.y / s, p.w / s, p.h / s});
  }
  // Resizing keeps format and sampling settings: a fresh texture of the new
  // size is loaded through the PNG path, the one resize the texture offers.
  PixelTexture2D picture("atlas", side, side, TextureFormat::RGBA32, false);
  picture.SetPixels32(canvas);
  // A failed load is only logged; the rectangles are returned all the same.
  if (!atlas.LoadImage(picture.EncodeToPNG())) Log::Error("PackTextures: the atlas could not be written");
  atlas.Apply();
  return rects;
}

void CompressTexture(PixelTexture2D& texture, bool highQuality) {
  (void)texture;
  (void)highQuality;
  // Counts calls, so the same texture passed twice adds 2.
  compressed.fetch_add(1);
}

int CompressedTextures() { return compressed.load(); }

std::shared_ptr<Sprite> SpriteFromImageBytes(std::span<const uint8_t> bytes, std::string textureName) {
  // The game makes a 2048 x 2048 texture and lets the load resize it; the
  // load gives the picture's own size either way, so start small.
  auto texture = std::make_shared<PixelTexture2D>(textureName, 2, 2);
  texture->LoadImage(bytes);
  SpriteData data;
  // Read after the load, which changes the texture's size.
  data.rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  data.pivot = Vector2{0, 0};
  return std::make_shared<Sprite>(std::move(textureName), std::move(texture), data);
}

}  // namespace engine
