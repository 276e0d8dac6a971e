// Texture arrays, the atlas packer and sprites from picture bytes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/TextureTools.h"

namespace engine::test {
namespace {

// Builds small single-colour textures in memory and checks where their pixels land after a layer
// copy, atlas packing and a PNG round trip. Solid supplies the sources for all the tests, so one
// sampled pixel is enough to tell which picture lies at a spot. The packing tests turn the
// returned rectangles, which are fractions of the atlas, back into pixels by multiplying with the
// atlas width read after packing.
class TextureToolsTest : public RenderTest {
 protected:
  static std::shared_ptr<PixelTexture2D> Solid(int w, int h, Color32 c, bool mips = false) {
    auto t = std::make_shared<PixelTexture2D>("solid", w, h, TextureFormat::RGBA32, mips);
    // One colour per pixel; the cast comes before the multiplication so the count is computed in
    // size_t rather than int.
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w) * h, c));
    return t;
  }
};

TEST_F(TextureToolsTest, CopyTextureFillsOneLayerAndLevelAndRefusesOtherSizes) {
  Texture2DArray array(4, 4, 2, TextureFormat::RGBA32, true, false);
  // 4, 2 and 1 pixels a side make three levels.
  ASSERT_EQ(array.mipmapCount(), 3);
  auto red = Solid(4, 4, {255, 0, 0, 255}, true);
  EXPECT_TRUE(Graphics::CopyTexture(*red, 0, 1, array, 1, 1));
  EXPECT_EQ(array.Level(1, 1).width(), 2);
  EXPECT_EQ(array.Level(1, 1).at(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(array.Level(0, 1).at(1, 1), (Color32{0, 0, 0, 0}));  // the other layer is untouched
  // Level 0 of the source does not fit level 1 of the array.
  EXPECT_FALSE(Graphics::CopyTexture(*red, 0, 0, array, 0, 1));
  // The sizes match here, but the array has only layers 0 and 1.
  EXPECT_FALSE(Graphics::CopyTexture(*red, 0, 0, array, 2, 0));
}

TEST_F(TextureToolsTest, PackTexturesPlacesEachPictureWithPaddingInsideTheAtlas) {
  std::vector<std::shared_ptr<Texture2D>> list{Solid(8, 8, {255, 0, 0, 255}), Solid(4, 8, {0, 255, 0, 255}),
                                               Solid(8, 4, {0, 0, 255, 255})};
  PixelTexture2D atlas("new:combinedtexture", 64, 64);
  const auto rects = PackTextures(atlas, list, 2, 64);
  ASSERT_EQ(rects.size(), 3u);
  // The width serves both axes below, which holds only while the packed atlas is square.
  const float side = static_cast<float>(atlas.width());
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect r = rects[i];
    EXPECT_NEAR(r.width * side, list[i]->width(), 1e-3f) << i;
    EXPECT_NEAR(r.height * side, list[i]->height(), 1e-3f) << i;
    EXPECT_LE(r.xMax(), 1.0f + 1e-6f);
    EXPECT_LE(r.yMax(), 1.0f + 1e-6f);
    // The picture is where its rectangle says.
    const Color32 inside = atlas.pixels().at(static_cast<int>(r.x * side), static_cast<int>(r.y * side));
    EXPECT_EQ(inside, std::static_pointer_cast<PixelTexture2D>(list[i])->GetPixels32()[0]) << i;
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const Rect o = rects[j];
      // A gap of 2 pixels on one axis is enough: an 8-wide picture at x = 0 lets its neighbour
      // start at x = 10. The 1e-3 absorbs float rounding.
      const bool apart = r.xMax() * side + 2 <= o.x * side + 1e-3f || o.xMax() * side + 2 <= r.x * side + 1e-3f ||
                         r.yMax() * side + 2 <= o.y * side + 1e-3f || o.yMax() * side + 2 <= r.y * side + 1e-3f;
      EXPECT_TRUE(apart) << i << " and " << j << " overlap or touch";
    }
  }
}

TEST_F(TextureToolsTest, PackTexturesScalesDownWhatDoesNotFit) {
  std::vector<std::shared_ptr<Texture2D>> list{Solid(32, 32, {255, 0, 0, 255}), Solid(32, 32, {0, 255, 0, 255})};
  // Starts smaller than either picture, so packing has to resize it.
  PixelTexture2D atlas("atlas", 2, 2);
  const auto rects = PackTextures(atlas, list, 2, 32);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_LE(atlas.width(), 32);
  // Halved once they still do not fit with their padding (16 + 2 + 16 > 32
  // both ways), so they are halved twice.
  EXPECT_NEAR(rects[0].width * atlas.width(), 8, 1e-3f);
  // At 8 pixels each, 8 + 2 + 8 = 18 fits within 32.
  EXPECT_NEAR(rects[1].width * atlas.width(), 8, 1e-3f);
}

TEST_F(TextureToolsTest, SpriteFromImageBytesCoversThePictureFromItsCorner) {
  // Unequal sides, so a swapped width and height would show in the sprite's rectangle.
  auto picture = Solid(5, 3, {1, 2, 3, 255});
  const auto png = picture->EncodeToPNG();
  auto sprite = SpriteFromImageBytes(png, "new:logo");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 5, 3}));
  EXPECT_EQ(sprite->normalizedPivot(), (Vector2{0, 0}));
  EXPECT_EQ(sprite->texture()->name(), "new:logo");
}

}  // namespace
}  // namespace engine::test
