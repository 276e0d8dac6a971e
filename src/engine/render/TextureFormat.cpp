/*
 * Reduces 8-bit colours to what a pixel format can hold, by rounding channels to their depth and
 * replacing absent ones with constants. Render-target formats map onto the texture formats, so the
 * rounding rules live in one place.
 */
#include "engine/render/TextureFormat.h"

#include <cmath>

namespace engine {
namespace {

// Rounds an 8-bit value to `bits` bits and expands it back to 8.
uint8_t Depth(uint8_t v, int bits) {
  const int levels = (1 << bits) - 1;
  // With 4 bits, 100 becomes step 6 of 15 and expands to 102. Both 0 and 255 survive, and rounding
  // a result again leaves it unchanged.
  const int q = static_cast<int>(std::lround(v * levels / 255.0));
  return static_cast<uint8_t>(std::lround(q * 255.0 / levels));
}

}  // namespace

Color32 QuantizeTo(TextureFormat format, Color32 c) {
  switch (format) {
    case TextureFormat::Alpha8:
      return {255, 255, 255, c.a};
    case TextureFormat::ARGB4444:
    case TextureFormat::RGBA4444:
      return {Depth(c.r, 4), Depth(c.g, 4), Depth(c.b, 4), Depth(c.a, 4)};
    case TextureFormat::RGB24:
      return {c.r, c.g, c.b, 255};
    case TextureFormat::RGB565:
      return {Depth(c.r, 5), Depth(c.g, 6), Depth(c.b, 5), 255};
    case TextureFormat::R8:
      return {c.r, 0, 0, 255};
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
    case TextureFormat::BGRA32:
      break;
  }
  return c;
}

Color32 QuantizeTo(RenderTextureFormat format, Color32 c) {
  // Mapped by name because the two enums number formats differently: 7 is RGB565 for textures but
  // Default for render targets.
  switch (format) {
    case RenderTextureFormat::RGB565:
      return QuantizeTo(TextureFormat::RGB565, c);
    case RenderTextureFormat::ARGB4444:
      return QuantizeTo(TextureFormat::ARGB4444, c);
    case RenderTextureFormat::R8:
      return QuantizeTo(TextureFormat::R8, c);
    case RenderTextureFormat::ARGB32:
    case RenderTextureFormat::Default:
      break;
  }
  return c;
}

bool HasAlpha(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24:
    case TextureFormat::RGB565:
    case TextureFormat::R8:
      return false;
    // A format added to the enum counts as having alpha unless it is listed above.
    default:
      return true;
  }
}

}  // namespace engine
