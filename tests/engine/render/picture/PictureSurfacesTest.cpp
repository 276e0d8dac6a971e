#include "engine/render/picture/PictureSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"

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

// A target's surface over a clear: the blocks where it differs from the
// clear hold every pixel that differs, each once, and leave out the bands
// and columns that are all the clear.
TEST(PictureSurfacesTest, ChangedBlocksHoldEveryPixelThatDiffersFromTheClear) {
  Surface surface(300, 100);
  const uint32_t fill = surface.Fill(Color32{51, 102, 102, 5});
  EXPECT_EQ(fill, 0x05010202u);
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto pixel = [&](int x, int y) -> uint32_t& {
    return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
  };
  // Two marks far apart on one row, two close ones, one in a low band, and
  // one that differs only in its alpha.
  const int marks[][2] = {{3, 2}, {250, 2}, {120, 40}, {126, 41}, {299, 99}, {0, 70}};
  for (const auto& m : marks) pixel(m[0], m[1]) = 0xff0000ffu;
  pixel(0, 70) = fill ^ 0x01000000u;
  cairo_surface_mark_dirty(surface.get());
  const TargetSurface drawn(surface, fill);
  const std::vector<TargetSurface::Block>* blocks = drawn.ChangedBlocks();
  ASSERT_NE(blocks, nullptr);
  const auto holding = [&](int x, int y) {
    return std::count_if(blocks->begin(), blocks->end(),
                         [&](const TargetSurface::Block& b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
  };
  for (const auto& m : marks) EXPECT_EQ(holding(m[0], m[1]), 1) << m[0] << "," << m[1];
  EXPECT_EQ(holding(120, 2), 0);   // between the far marks of one row
  EXPECT_EQ(holding(120, 60), 0);  // a band that is all the clear
  EXPECT_EQ(blocks->size(), 5u);   // the close marks share one
  EXPECT_EQ(drawn.ChangedBounds()->x0, 0);
  EXPECT_EQ(drawn.ChangedBounds()->y1, 100);

  // Back to the clear everywhere: no block; without a clear, none asked.
  for (const auto& m : marks) pixel(m[0], m[1]) = fill;
  cairo_surface_mark_dirty(surface.get());
  drawn.Touch();
  EXPECT_TRUE(drawn.ChangedBlocks()->empty());
  EXPECT_TRUE(drawn.ChangedBounds()->empty());
  EXPECT_EQ(TargetSurface(Surface(4, 4), std::nullopt).ChangedBlocks(), nullptr);
  TargetSurface::ClearPool();
}

// A surface handed back serves the next render of its size; one no render
// takes is freed within the next frames. Without a runtime nothing is kept,
// since no frame would ever let it go.
TEST(PictureSurfacesTest, AHandedBackSurfaceServesTheNextRenderOrGoesWithinFrames) {
  TargetSurface::ClearPool();
  const auto handBack = [] {
    TargetSurface drawn(Surface(64, 32), std::nullopt);
    return drawn.surface().get();
  };
  handBack();
  EXPECT_EQ(TargetSurface::pooled(), 0u) << "no runtime";

  Runtime runtime{ManualClock{}};
  runtime.RunFrame();
  cairo_surface_t* first = handBack();
  EXPECT_NE(TargetSurface::Take(32, 64).get(), first) << "another size";
  EXPECT_EQ(TargetSurface::Take(64, 32).get(), first);
  handBack();
  EXPECT_EQ(TargetSurface::pooled(), 1u);
  runtime.RunFrame();
  runtime.RunFrame();
  EXPECT_EQ(TargetSurface::pooled(), 0u) << "no render took it";
  TargetSurface::ClearPool();
}

// A target's drawing made over pixels becomes the pixels the target gives
// up, in the memory it was drawn in: rows flipped (the middle one of an odd
// height too), straight alpha, as a read of the target gives them. The
// target is released and the emptied surface is not handed back for
// another render. A drawing someone else still holds is copied and stays.
TEST(PictureSurfacesTest, ATargetGivesUpADrawingOverPixelsWhereItLies) {
  TargetSurface::ClearPool();
  Runtime runtime{ManualClock{}};
  runtime.RunFrame();
  PixelBuffer odd(3, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x)
      odd.at(x, y) = Color32{static_cast<uint8_t>(50 * y), static_cast<uint8_t>(90 * x), 7,
                             static_cast<uint8_t>(y == 2 ? 255 : 100 + 30 * y)};
  const PixelBuffer every = EveryValueUnderEveryAlpha();
  for (const PixelBuffer* source : std::initializer_list<const PixelBuffer*>{&every, &odd})
    for (const bool shared : {false, true}) {
      SCOPED_TRACE(std::to_string(source->width()) + (shared ? " shared" : " alone"));
      Surface surface = TargetSurface::Take(source->width(), source->height());
      surface.Load(*source);
      auto drawn = std::make_shared<const TargetSurface>(surface, std::nullopt);
      surface = Surface(1, 1);
      const unsigned char* memory = cairo_image_surface_get_data(drawn->surface().get());
      RenderTexture target(source->width(), source->height(), 24);
      target.SetPendingContents(drawn);
      const PixelBuffer expected = RenderTexture(target).pixels();
      std::shared_ptr<const TargetSurface> other = shared ? drawn : nullptr;
      drawn.reset();

      const PixelBuffer taken = target.TakePixels();
      EXPECT_EQ(taken, expected);
      EXPECT_FALSE(target.IsCreated());
      EXPECT_EQ(target.pendingContents(), nullptr);
      if (shared) {
        EXPECT_NE(reinterpret_cast<const unsigned char*>(taken.data().data()), memory);
        EXPECT_EQ(other->surface().ToPixels(), expected) << "the other holder's drawing stays";
        other.reset();
        EXPECT_EQ(TargetSurface::pooled(), 1u) << "and is handed back when it lets go";
      } else {
        EXPECT_EQ(reinterpret_cast<const unsigned char*>(taken.data().data()), memory) << "not copied";
        EXPECT_EQ(TargetSurface::pooled(), 0u) << "an emptied surface is not handed back";
      }
      TargetSurface::ClearPool();
    }
}

}  // namespace
}  // namespace engine::picture
