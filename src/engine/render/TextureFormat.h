#pragma once
// Pixel formats of textures and render targets, and the sampling settings
// textures carry. Pixels are always kept as 8-bit RGBA (Color32); a format
// decides which part of a colour survives a write: a channel the format
// lacks reads back as the format's constant (alpha 1 without alpha; green
// and blue 0 for R8; white for Alpha8) and 4- or 5/6-bit channels are
// rounded to their depth. The numbers are the engine's serialized values.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFormat : int {
  Alpha8 = 1,
  ARGB4444 = 2,
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 5,
  RGB565 = 7,
  RGBA4444 = 13,
  BGRA32 = 14,
  R8 = 63,
};

enum class RenderTextureFormat : int {
  ARGB32 = 0,
  RGB565 = 4,
  ARGB4444 = 5,
  Default = 7,  // ARGB32 here
  R8 = 16,
};

enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };

enum class TextureWrapMode : int { Repeat = 0, Clamp = 1 };

// What a pixel of `format` keeps of `color`.
Color32 QuantizeTo(TextureFormat format, Color32 color);
Color32 QuantizeTo(RenderTextureFormat format, Color32 color);
// Whether the format stores an alpha channel.
bool HasAlpha(TextureFormat format);

}  // namespace engine
