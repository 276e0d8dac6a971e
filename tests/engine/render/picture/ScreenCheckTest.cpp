#include "engine/render/picture/ScreenCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using Kind = ScreenFinding::Kind;

// A sprite of `rect` (default: the whole texture) on a texture drawn by
// `pixel` (x right, y down).
template <typename Pixel>
std::shared_ptr<Sprite> DrawnSprite(int width, int height, Pixel pixel, Rect rect = {}) {
  PixelBuffer pixels(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.at(x, y) = pixel(x, y);
  auto texture = std::make_shared<Texture2D>("drawn", width, height, ImageCodec::EncodePng(pixels));
  SpriteData data;
  data.rect = rect.width > 0 ? rect : Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  return std::make_shared<Sprite>("drawn", texture, data);
}

// A square sprite, opaque only on its outer `ring` pixels (a frame).
std::shared_ptr<Sprite> FrameSprite(int size, int ring) {
  return DrawnSprite(size, size, [=](int x, int y) {
    const bool edge = x < ring || y < ring || x >= size - ring || y >= size - ring;
    return edge ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
  });
}

// A picture with shading: a gradient across both sides.
std::shared_ptr<Sprite> ShadedSprite() {
  return DrawnSprite(32, 32, [](int x, int y) {
    return Color32{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 90, 255};
  });
}

// A disc of `colour` filling a square of `size`, its edge smoothed.
Color32 Disc(int size, int x, int y, Color32 colour) {
  const float r = size / 2.0f, d = std::hypot(x + 0.5f - r, y + 0.5f - r);
  colour.a = static_cast<uint8_t>(255 * std::clamp(r - d, 0.0f, 1.0f));
  return colour;
}

class ScreenCheckTest : public testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Screen::SetSize(400, 300);
    SceneObject* canvas = MakeCanvas();
    window_ = SceneObject::Create("Win", canvas);
    window_->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
  }
  void TearDown() override {
    PictureRenderer::ResetCaches();
    RuntimeFixture::TearDown();
  }

  Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size) {
    SceneObject* object = SceneObject::Create(name, parent);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
  }

  std::vector<std::string> Findings() {
    Canvas::ForceUpdateCanvases();
    std::vector<std::string> lines;
    for (const ScreenFinding& f : ScreenCheck::Check(*window_))
      lines.push_back(std::string(ScreenCheck::KindName(f.kind)) + " " + f.path +
                      (f.other.empty() ? "" : " < " + f.other));
    return lines;
  }

  SceneObject* window_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(ScreenCheckTest, ATextUnderAnImageDrawnAfterItIsCoveredAndOneOverAnImageIsNot) {
  // A button whose red point, drawn after its label, sits on the label's
  // last character; the button's own face is drawn before the label.
  Image* button = MakeImage(window_, "Mail", {0, 0}, {120, 40});
  button->gameObject()->AddComponent<Button>();
  Label(button->gameObject(), "Text", "邮件", {0, 0}, {120, 40});
  MakeImage(button->gameObject(), "RedPoint", {18, 6}, {12, 12})->SetColor({1, 0, 0, 1});
  EXPECT_EQ(Findings(), (Lines{"covered Mail/Text < Mail/RedPoint"}));
}

TEST_F(ScreenCheckTest, WhatDoesNotHideTheGlyphsIsNotCovered) {
  struct Case {
    const char* what;
    void (*add)(SceneObject* cell);
  };
  const Case cases[] = {
      {"a point beside the glyphs, over the label's empty box",
       [](SceneObject* cell) {
         MakeImage(cell, "RedPoint", {52, 12}, {12, 12});
       }},
      {"a faint glow over the glyphs",
       [](SceneObject* cell) {
         MakeImage(cell, "Glow", {0, 0}, {120, 40})->SetColor({1, 1, 0, 0.3f});
       }},
      {"a frame whose open middle holds the glyphs",
       [](SceneObject* cell) {
         MakeImage(cell, "Frame", {0, 0}, {120, 40})->SetSprite(FrameSprite(40, 2));
       }},
      {"a selected state over the plain one, with the same label",
       [](SceneObject* cell) {
         SceneObject* on = MakeImage(cell, "On", {0, 0}, {120, 40})->gameObject();
         SceneObject* label = SceneObject::Create("Text", on);
         label->AddComponent<RectTransform>()->SetSizeDelta({120, 40});
         Text* text = label->AddComponent<Text>();
         text->SetText("邮件");
         text->SetFontSize(20);
         text->SetAlignment(TextAnchor::MiddleCenter);
       }},
      {"a mask that hides its own graphic",
       [](SceneObject* cell) {
         SceneObject* view = MakeImage(cell, "View", {0, 0}, {120, 40})->gameObject();
         view->AddComponent<Mask>()->SetShowMaskGraphic(false);
       }},
      {"an image hidden by an inactive object",
       [](SceneObject* cell) {
         MakeImage(cell, "Cover", {0, 0}, {120, 40})->gameObject()->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* cell = SceneObject::Create("Cell", window_);
    cell->AddComponent<RectTransform>()->SetSizeDelta({120, 40});
    Label(cell, "Text", "邮件", {0, 0}, {120, 40});
    c.add(cell);
    EXPECT_EQ(Findings(), Lines{});
    DestroyImmediate(cell);
  }
}

TEST_F(ScreenCheckTest, ATextPastItsBoxOverflows) {
  Text* wide = Label(window_, "Wide", "一二三四五六", {0, 60}, {80, 30});
  wide->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  Text* wrapped = Label(window_, "Wrapped", "一二三四五六", {0, 0}, {80, 90});  // three lines of two: fits
  Text* tall = Label(window_, "Tall", "一二三四五六", {0, -80}, {80, 30});
  tall->SetVerticalOverflow(VerticalWrapMode::Overflow);
  Text* truncated = Label(window_, "Truncated", "一二三四五六", {120, -80}, {80, 30});  // shows its first line
  (void)wrapped, (void)truncated;
  EXPECT_EQ(Findings(), (Lines{"overflow Wide", "overflow Tall"}));
}

TEST_F(ScreenCheckTest, AnIconsPlaceDrawnWithoutAPictureHasNoSprite) {
  MakeImage(window_, "HeadIcon", {-150, 0}, {40, 40});
  MakeImage(window_, "imgStar2", {-100, 0}, {20, 20});
  MakeImage(window_, "Icon", {-50, 0}, {40, 40})->SetSprite(ShadedSprite());     // has its picture
  MakeImage(window_, "IconBg", {0, 0}, {40, 40});                                // an icon's backing
  MakeImage(window_, "Start", {50, 0}, {60, 30});                                // not a star
  // A head's backing under the picture that fills it.
  SceneObject* head = MakeImage(window_, "head_icon", {100, 0}, {40, 40})->gameObject();
  MakeImage(head, "image", {0, 0}, {36, 36})->SetSprite(ShadedSprite());
  // A tab named after what it lists, its face filled by its label.
  Label(MakeImage(window_, "TeamIcon", {150, 60}, {80, 40})->gameObject(), "Text", "队标", {0, 0}, {76, 36});
  // A plain "Image" named by the place that holds it.
  SceneObject* medal = SceneObject::Create("NeedMedalNum", window_);
  medal->AddComponent<RectTransform>()->SetAnchoredPosition({-150, 100});
  MakeImage(medal, "Image", {0, 0}, {40, 30});
  EXPECT_EQ(Findings(), (Lines{"no-sprite HeadIcon", "no-sprite imgStar2", "no-sprite NeedMedalNum/Image"}));
}

TEST_F(ScreenCheckTest, AnIconsSpriteOfOneColourOrOnePlainShapeIsFlat) {
  const Color32 purple{150, 60, 200, 255}, orange{240, 150, 40, 255}, yellow{250, 220, 60, 255};
  // One colour all over (a skill book's place).
  MakeImage(window_, "PropIcon", {-160, 100}, {40, 40})->SetSprite(DrawnSprite(16, 16, [&](int, int) {
    return purple;
  }));
  // A rectangle on transparency.
  MakeImage(window_, "Fashion", {-100, 100}, {40, 40})->SetSprite(DrawnSprite(64, 64, [&](int x, int y) {
    return x >= 12 && x < 52 && y >= 4 && y < 60 ? orange : Color32{0, 0, 0, 0};
  }));
  // A smoothed disc, named by the place that holds it.
  SceneObject* pet = SceneObject::Create("pet2", window_);
  pet->AddComponent<RectTransform>()->SetAnchoredPosition({-40, 100});
  MakeImage(pet, "Image", {0, 0}, {40, 40})->SetSprite(DrawnSprite(64, 64, [&](int x, int y) {
    return Disc(64, x, y, orange);
  }));
  // A yellow square in a brown frame.
  MakeImage(window_, "coin", {20, 100}, {40, 40})->SetSprite(DrawnSprite(48, 48, [&](int x, int y) {
    const bool frame = x < 4 || y < 4 || x >= 44 || y >= 44;
    return frame ? Color32{120, 80, 20, 255} : yellow;
  }));
  // The flat half of an atlas: only the sprite's own rectangle is read.
  const auto atlas = [](int x, int y) {
    return x < 32 ? Color32{30, 200, 60, 255}
                  : Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 8), 90, 255};
  };
  MakeImage(window_, "head_icon", {80, 100}, {40, 40})->SetSprite(DrawnSprite(64, 32, atlas, Rect{0, 0, 32, 32}));
  EXPECT_EQ(Findings(), (Lines{"flat PropIcon", "flat Fashion", "flat pet2/Image", "flat coin", "flat head_icon"}));
}

TEST_F(ScreenCheckTest, ARawIconsTextureOfADiscInARingIsFlatAndADrawnOneIsNot) {
  // An activity's icon fetched by address: a purple disc in a white ring.
  const auto discInRing = [](int x, int y) {
    const float d = std::hypot(x + 0.5f - 28, y + 0.5f - 28);
    return d < 20 ? Color32{160, 110, 220, 255} : d < 26 ? Color32{250, 250, 250, 255} : Color32{0, 0, 0, 0};
  };
  SceneObject* entry = SceneObject::Create("BT_Named", window_);
  entry->AddComponent<RectTransform>()->SetAnchoredPosition({-100, 100});
  for (const auto& [name, x, sprite] :
       {std::tuple{"Icon", -40.0f, DrawnSprite(56, 56, discInRing)}, std::tuple{"icon", 40.0f, ShadedSprite()}}) {
    SceneObject* object = SceneObject::Create(name, x < 0 ? entry : window_);
    auto* rt = object->AddComponent<RectTransform>();
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({x, 0});
    object->AddComponent<RawImage>()->SetTexture(sprite->texture());
  }
  EXPECT_EQ(Findings(), Lines{"flat BT_Named/Icon"});
}

TEST_F(ScreenCheckTest, ADiscWithADotOnATileOrInAnIconsPlaceIsFlatAndAMarkOnATileIsNot) {
  // A department's badge: an orange disc in a light ring, with a dot of
  // the ring's colour in a second tint.
  const auto badge = [](int x, int y) {
    const float d = std::hypot(x + 0.5f - 24, y + 0.5f - 24);
    return d < 8    ? Color32{248, 206, 190, 255}
           : d < 20 ? Color32{235, 110, 60, 255}
           : d < 24 ? Color32{250, 223, 212, 255}
                    : Color32{0, 0, 0, 0};
  };
  MakeImage(window_, "attribute", {-120, 100}, {40, 40})->SetSprite(DrawnSprite(48, 48, badge));
  // A task's picture: a light disc in the middle of a tile of its colour.
  const auto discOnTile = [](int x, int y) {
    return std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 17 ? Color32{180, 210, 250, 255} : Color32{90, 120, 160, 255};
  };
  MakeImage(window_, "task_icon", {-40, 100}, {40, 40})->SetSprite(DrawnSprite(64, 64, discOnTile));
  // A mark on a tile of its own (a flame's triangle) is a sign.
  const auto markOnTile = [](int x, int y) {
    const bool mark = y >= 12 && y < 52 && std::abs(x - 32) * 40 < (y - 12) * 20;
    return mark ? Color32{250, 220, 60, 255} : Color32{200, 70, 40, 255};
  };
  MakeImage(window_, "camp_icon", {40, 100}, {40, 40})->SetSprite(DrawnSprite(64, 64, markOnTile));
  // An item's picture in its icon place over the place's backing, named
  // by the place.
  SceneObject* place = MakeImage(window_, "Icon", {120, 100}, {48, 48})->gameObject();
  place->GetComponent<Image>()->SetSprite(ShadedSprite());
  MakeImage(place, "Unknown", {0, 0}, {40, 40})->SetSprite(DrawnSprite(64, 64, [](int x, int y) {
    return x + y > 20 ? Color32{200, 160, 100, 255} : Color32{0, 0, 0, 0};
  }));
  // A red point in a corner of the place is not its picture.
  MakeImage(place, "RedPoint", {20, 20}, {12, 12})->SetSprite(DrawnSprite(16, 16, [](int x, int y) {
    return Disc(16, x, y, {230, 40, 40, 255});
  }));
  EXPECT_EQ(Findings(), (Lines{"flat attribute", "flat task_icon", "flat Icon/Unknown"}));
}

TEST_F(ScreenCheckTest, ADrawnIconABackingAndAnOpenFrameAreNotFlat) {
  const Color32 grey{90, 90, 110, 255};
  // A disc shaded from its light to its dark side, with a dark mark in it.
  MakeImage(window_, "PetIcon", {-160, 100}, {40, 40})->SetSprite(DrawnSprite(64, 64, [](int x, int y) {
    Color32 c = Disc(64, x, y, {static_cast<uint8_t>(250 - 2 * x), static_cast<uint8_t>(200 - 2 * y), 60, 255});
    if (std::abs(x - 32) < 6 && y > 14 && y < 50) c.r = c.g = c.b = 40;
    return c;
  }));
  // The detailed half of the atlas.
  const auto atlas = [](int x, int y) {
    return x < 32 ? Color32{30, 200, 60, 255}
                  : Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 8), 90, 255};
  };
  MakeImage(window_, "Icon", {-100, 100}, {40, 40})->SetSprite(DrawnSprite(64, 32, atlas, Rect{32, 0, 32, 32}));
  // An icon's backing by its name, and one under the picture that fills it.
  const auto flat = [&](int, int) { return grey; };
  MakeImage(window_, "icon_bg", {-40, 100}, {40, 40})->SetSprite(DrawnSprite(8, 8, flat));
  SceneObject* under = MakeImage(window_, "CurrencyIcon", {20, 100}, {40, 40})->gameObject();
  under->GetComponent<Image>()->SetSprite(DrawnSprite(8, 8, flat));
  MakeImage(under, "Picture", {0, 0}, {36, 36})->SetSprite(ShadedSprite());
  // A cell's quality backing of one colour, holding a small icon.
  SceneObject* cell = MakeImage(window_, "ItemNomal", {140, 100}, {60, 60})->gameObject();
  cell->GetComponent<Image>()->SetSprite(DrawnSprite(8, 8, flat));
  MakeImage(cell, "Icon", {0, 0}, {30, 30})->SetSprite(ShadedSprite());
  // A quality frame round an icon: one colour, its middle open.
  MakeImage(window_, "IconFrame", {80, 100}, {40, 40})->SetSprite(FrameSprite(40, 3));
  // Not an item's place: a one-colour divider.
  MakeImage(window_, "Line", {0, 0}, {200, 60})->SetSprite(DrawnSprite(8, 8, flat));
  EXPECT_EQ(Findings(), Lines{});
}

TEST_F(ScreenCheckTest, APanelAlmostOpaqueIsSeeThroughAndADimmerIsNot) {
  window_->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});  // the dimmer
  MakeImage(window_, "Panel", {0, 0}, {300, 200})->SetColor({0.1f, 0.1f, 0.2f, 0.95f});
  MakeImage(window_, "Solid", {0, 0}, {300, 200})->SetColor({0.1f, 0.1f, 0.2f, 1});
  MakeImage(window_, "Strip", {0, 120}, {300, 20})->SetColor({0.5f, 0.1f, 0.1f, 0.95f});  // too small a panel
  EXPECT_EQ(Findings(), (Lines{"see-through Panel"}));
}

TEST_F(ScreenCheckTest, WhatAMaskClipsAwayOrTheScreenLeavesOutIsNotChecked) {
  SceneObject* view = MakeImage(window_, "ViewPort", {0, 0}, {100, 40})->gameObject();
  view->AddComponent<RectMask2D>();
  // A cell scrolled out of the view: its point over its label shows nowhere.
  SceneObject* cell = SceneObject::Create("Cell", view);
  cell->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
  cell->GetComponent<RectTransform>()->SetAnchoredPosition({0, 60});
  Label(cell, "Text", "邮件", {0, 0}, {100, 40});
  MakeImage(cell, "RedPoint", {10, 0}, {12, 12});
  MakeImage(window_, "Icon", {300, 0}, {40, 40});  // off the screen
  EXPECT_EQ(Findings(), Lines{});
}

}  // namespace
}  // namespace engine
