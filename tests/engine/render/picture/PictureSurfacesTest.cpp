#include "engine/render/picture/PictureSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::picture {
namespace {

// Every channel value under every alpha, one pixel each: row y is alpha y,
// column x carries red x, green 255 - x and blue x ^ 0x5a.
PixelBuffer EveryValueUnderEveryAlpha() {
  PixelBuffer pixels(256, 256);
  for (int a = 0; a < 256; ++a)
    for (int v = 0; v < 256; ++v)
      pixels.at(v, a) = Color32{static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v ^ 0x5a),
                                static_cast<uint8_t>(a)};
  return pixels;
}

// The rounding pictures have always used, one pixel at a time.
uint32_t ReferencePremultiplied(Color32 c) {
  const uint32_t a = c.a;
  const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}
Color32 ReferenceStraight(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0) return Color32{0, 0, 0, 0};
  const auto div = [a](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
  return Color32{div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff), static_cast<uint8_t>(a)};
}

// Pixels into a surface and back are what the per-pixel rounding gives, for
// every value and alpha (rows flip to the surface's top-down order and back).
TEST(PictureSurfacesTest, PixelsInAndOutRoundAsEachPixelAlone) {
  const PixelBuffer pixels = EveryValueUnderEveryAlpha();
  const Surface surface = Surface::FromPixels(pixels);
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  int wrongIn = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      wrongIn += reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(255 - y) * stride)[x] !=
                 ReferencePremultiplied(pixels.at(x, y));
  EXPECT_EQ(wrongIn, 0);

  const PixelBuffer back = surface.ToPixels();
  int wrongOut = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) wrongOut += !(back.at(x, y) == ReferenceStraight(ReferencePremultiplied(pixels.at(x, y))));
  EXPECT_EQ(wrongOut, 0);
  // Opaque pixels come back as they went in.
  for (int x = 0; x < 256; ++x) EXPECT_EQ(back.at(x, 255), pixels.at(x, 255));

  // A target of fewer bits gets the surface quantized to what it keeps.
  PixelBuffer rgb565(256, 256);
  surface.CopyTo(rgb565, RenderTextureFormat::RGB565);
  EXPECT_EQ(rgb565.at(77, 255), QuantizeTo(RenderTextureFormat::RGB565, pixels.at(77, 255)));
  EXPECT_EQ(rgb565.at(200, 10).a, 255);
}

}  // namespace
}  // namespace engine::picture
