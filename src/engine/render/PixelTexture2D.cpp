/*
 * Keeps a texture's pixels in a PixelBuffer and lets in only values that the texture's format can
 * hold. Pixels arrive by construction, by decoding an image, by single or block writes, or from
 * the active render target. Writers raise version_ before they check anything, so a failed or
 * empty write also changes it and a cached copy is at worst refreshed needlessly. The size is held
 * twice, in the Texture2D part and in pixels_, and LoadImage replaces both.
 */
#include "engine/render/PixelTexture2D.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace engine {

PixelTexture2D::PixelTexture2D(std::string name, int width, int height, TextureFormat format, bool mipChain)
    : Texture2D(std::move(name), width, height),
      format_(format),
      mipChain_(mipChain),
      pixels_(width, height, QuantizeTo(format, Color32{0, 0, 0, 0})) {}

// The Texture2D base is initialized before the members, so the width and height are read while the
// pixels argument still holds its contents; the move into pixels_ comes later.
PixelTexture2D::PixelTexture2D(std::string name, PixelBuffer pixels, TextureFormat format, bool mipChain)
    : Texture2D(std::move(name), pixels.width(), pixels.height()),
      format_(format),
      mipChain_(mipChain),
      pixels_(std::move(pixels)),
      // As after the read that would have filled it.
      version_(1) {
  // A photo (RGB24) only loses its alpha, in a loop that vectorizes.
  if (format_ == TextureFormat::RGB24)
    for (Color32& c : pixels_.data()) c.a = 255;
  else if (format_ != TextureFormat::RGBA32 && format_ != TextureFormat::ARGB32 && format_ != TextureFormat::BGRA32)
    for (Color32& c : pixels_.data()) c = QuantizeTo(format_, c);
}

std::shared_ptr<PixelTexture2D> PixelTexture2D::FromAsset(const Texture2D& texture) {
  // A copy keeps the source's format, wrap mode, version and apply count instead of turning into
  // RGBA32.
  if (auto* own = dynamic_cast<const PixelTexture2D*>(&texture)) return std::make_shared<PixelTexture2D>(*own);
  auto copy = std::make_shared<PixelTexture2D>(texture.name(), texture.width(), texture.height(),
                                               TextureFormat::RGBA32, false);
  // When decoding fails, the copy keeps the transparent pixels and the size it was built with.
  // When it succeeds, LoadImage takes the size from the image.
  if (!texture.pngBytes().empty() && !copy->LoadImage(texture.pngBytes()))
    Log::Error("PixelTexture2D.FromAsset: the PNG bytes of '" + texture.name() + "' do not decode");
  return copy;
}

int PixelTexture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int side = std::max(width(), height()), count = 1;
  // Only the longer side counts: 256x64 halves eight times to reach 1 and gives 9 levels, and 5x3
  // goes 5, 2, 1 and gives 3. An empty texture gives 1.
  while (side > 1) {
    side >>= 1;
    ++count;
  }
  return count;
}

int PixelTexture2D::Fold(int value, int size) const {
  // Also keeps the modulo below from dividing by zero.
  if (size <= 0) return 0;
  if (wrapMode_ == TextureWrapMode::Clamp) return value < 0 ? 0 : (value >= size ? size - 1 : value);
  // In C++ the remainder takes the sign of the dividend, so negative results are shifted up: with
  // size 4, -1 becomes 3 and 5 becomes 1. Clamp would give 0 and 3.
  int r = value % size;
  return r < 0 ? r + size : r;
}

Color PixelTexture2D::GetPixel(int x, int y) const {
  // A released or zero-sized texture has no pixel for Fold to land on, and at() does not check its
  // index.
  if (pixels_.empty()) return Color::clear();
  return pixels_.at(Fold(x, pixels_.width()), Fold(y, pixels_.height())).ToColor();
}

void PixelTexture2D::SetPixel(int x, int y, Color color) {
  ++version_;
  if (pixels_.empty()) return;
  pixels_.at(Fold(x, pixels_.width()), Fold(y, pixels_.height())) = QuantizeTo(format_, Color32::FromColor(color));
}

std::vector<Color> PixelTexture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.data().size());
  for (const Color32& c : pixels_.data()) out.push_back(c.ToColor());
  return out;
}

std::vector<Color32> PixelTexture2D::GetPixels32() const { return pixels_.data(); }

std::vector<Color> PixelTexture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  // An empty block lying on the far edge passes, for example x equal to the width with blockWidth
  // 0, and gives an empty result.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > pixels_.width() ||
      y + blockHeight > pixels_.height())
    throw std::out_of_range("Texture2D.GetPixels: the block lies outside the texture");
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col) out.push_back(pixels_.at(col, row).ToColor());
  return out;
}

void PixelTexture2D::SetPixels(const std::vector<Color>& colors) {
  SetPixels(0, 0, pixels_.width(), pixels_.height(), colors);
}

void PixelTexture2D::SetPixels32(const std::vector<Color32>& colors) {
  ++version_;
  // Checked before the loop, so a wrong count throws with the pixels untouched.
  if (colors.size() != pixels_.data().size())
    throw std::invalid_argument("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(pixels_.data().size()) + " pixels");
  for (size_t i = 0; i < colors.size(); ++i) pixels_.data()[i] = QuantizeTo(format_, colors[i]);
}

void PixelTexture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  ++version_;
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > pixels_.width() ||
      y + blockHeight > pixels_.height())
    throw std::out_of_range("Texture2D.SetPixels: the block lies outside the texture");
  if (colors.size() != static_cast<size_t>(blockWidth) * blockHeight)
    throw std::invalid_argument("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                                std::to_string(blockWidth) + "x" + std::to_string(blockHeight) + " block");
  // Colours are taken row by row from the block's bottom. For a 2x2 block at (1, 1), entry 1 goes
  // to (2, 1) and entry 2 to (1, 2).
  size_t i = 0;
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col)
      pixels_.at(col, row) = QuantizeTo(format_, Color32::FromColor(colors[i++]));
}

void PixelTexture2D::Apply(bool updateMipmaps) {
  (void)updateMipmaps;
  // version_ stays as it is, because applying changes no pixel.
  ++applyCount_;
}

// Replaces only the Texture2D part; pixels_, format and sampling settings stay, so the caller must
// store a buffer of the new size itself.
void PixelTexture2D::Resize(int width, int height) {
  ++version_;
  // The Texture2D part fixes its size at construction: give it a new one
  // (only ever done to a texture that is not destroyed).
  static_cast<Texture2D&>(*this) = Texture2D(name(), width, height);
}

bool PixelTexture2D::LoadImage(std::span<const uint8_t> data) {
  ++version_;
  if (IsDestroyed()) {
    Log::Warning("Texture2D.LoadImage '" + name() + "': the texture was destroyed");
    return false;
  }
  std::string error;
  // Decoded into a separate buffer, so a failure leaves the current size and pixels alone. A
  // success raises version_ twice, here and in Resize, so compare versions for equality and do not
  // count them.
  std::optional<PixelBuffer> image = ImageCodec::Decode(data, &error);
  if (!image) {
    Log::Warning("Texture2D.LoadImage '" + name() + "': " + error);
    return false;
  }
  for (Color32& c : image->data()) c = QuantizeTo(format_, c);
  Resize(image->width(), image->height());
  pixels_ = std::move(*image);
  return true;
}

std::vector<uint8_t> PixelTexture2D::EncodeToPNG() const { return ImageCodec::EncodePng(pixels_, HasAlpha(format_)); }

std::vector<uint8_t> PixelTexture2D::EncodeToJPG(int quality) const { return ImageCodec::EncodeJpg(pixels_, quality); }

void PixelTexture2D::ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps) {
  ++version_;
  (void)recalculateMipMaps;
  const std::shared_ptr<RenderTexture>& target = RenderTexture::active();
  if (!target || target->IsDestroyed()) {
    Log::Error("Texture2D.ReadPixels '" + name() + "': no active render texture to read from");
    return;
  }
  // The casts drop the fraction toward zero: 2.9 becomes 2 and -0.5 becomes 0.
  const int x = static_cast<int>(source.x), y = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // A whole screen is read at a shutter: rows inside both buffers go by a
  // copy, or by setting alpha where the format has none; contents a
  // renderer keeps are read from where it keeps them.
  const bool inside = w > 0 && h > 0 && x >= 0 && y >= 0 && destX >= 0 && destY >= 0 && x + w <= target->width() &&
                      y + h <= target->height() && destX + w <= pixels_.width() && destY + h <= pixels_.height();
  // These formats keep all four channels as they are, so their pixels can be copied without
  // QuantizeTo.
  const bool keepsAll =
      format_ == TextureFormat::RGBA32 || format_ == TextureFormat::ARGB32 || format_ == TextureFormat::BGRA32;
  const bool exactTarget =
      target->format() == RenderTextureFormat::ARGB32 || target->format() == RenderTextureFormat::Default;
  if (inside && (keepsAll || format_ == TextureFormat::RGB24) && exactTarget && target->pendingContents()) {
    target->pendingContents()->ReadBlock(x, y, w, h, pixels_, destX, destY);
    // ReadBlock has written the target's alpha too; RGB24 must hold 255 there.
    if (!keepsAll)
      for (int row = 0; row < h; ++row) {
        Color32* out = &pixels_.at(destX, destY + row);
        for (int col = 0; col < w; ++col) out[col].a = 255;
      }
    return;
  }
  const PixelBuffer& from = target->pixels();
  if (inside && (keepsAll || format_ == TextureFormat::RGB24)) {
    for (int row = 0; row < h; ++row) {
      // Rows are contiguous, so a row starts at its number times the width: with width 100, row 3
      // and x 5 the index is 305.
      const Color32* in = from.data().data() + static_cast<size_t>(y + row) * from.width() + x;
      Color32* out = &pixels_.at(destX, destY + row);
      if (keepsAll) {
        std::copy(in, in + w, out);
      } else {
        for (int col = 0; col < w; ++col) out[col] = Color32{in[col].r, in[col].g, in[col].b, 255};
      }
    }
    return;
  }
  // A negative size runs no loop below, so it is marked here to be logged still. A zero size
  // copies nothing and logs nothing.
  bool clipped = w < 0 || h < 0;
  for (int row = 0; row < h; ++row) {
    const int sy = y + row, dy = destY + row;
    for (int col = 0; col < w; ++col) {
      const int sx = x + col, dx = destX + col;
      // Each pixel is tested against both buffers, so the part that fits is still copied. With x
      // -2, width 4 and destX 0, columns 0 and 1 are skipped, and columns 2 and 3 land at 2 and 3.
      if (sx < 0 || sy < 0 || sx >= from.width() || sy >= from.height() || dx < 0 || dy < 0 ||
          dx >= pixels_.width() || dy >= pixels_.height()) {
        clipped = true;
        continue;
      }
      pixels_.at(dx, dy) = QuantizeTo(format_, from.at(sx, sy));
    }
  }
  if (clipped) Log::Error("Texture2D.ReadPixels '" + name() + "': trying to read pixels out of bounds");
}

void PixelTexture2D::ReleaseData() {
  ++version_;
  // With an empty buffer, GetPixel and SetPixel take their early returns.
  pixels_ = PixelBuffer();
  Texture2D::ReleaseData();
}

}  // namespace engine
