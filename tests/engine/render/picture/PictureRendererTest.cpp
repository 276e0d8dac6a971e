#include "engine/render/picture/PictureRenderer.h"
#include "engine/render/picture/PictureText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Picture.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::Picture;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

Color ToColor(Color32 c) { return c.ToColor(); }

// A bundle-style texture (PNG bytes) drawn by `paint(x, y)`, rows from the bottom.
template <typename Paint>
std::shared_ptr<Texture2D> MakeTexture(const std::string& name, int w, int h, Paint paint) {
  PixelBuffer pixels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.at(x, y) = paint(x, y);
  return std::make_shared<Texture2D>(name, w, h, ImageCodec::EncodePng(pixels));
}

std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<Texture2D> texture, Vector4 border = {}) {
  SpriteData data;
  data.rect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  data.border = border;
  return std::make_shared<Sprite>(texture->name(), texture, data);
}

class PictureRendererTest : public testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Screen::SetSize(400, 300);
    PictureRenderer::Install();
    canvas_ = MakeCanvas();
  }
  void TearDown() override {
    Camera::SetDrawHook(nullptr);
    PictureRenderer::ResetCaches();
    RuntimeFixture::TearDown();
  }

  Image* Solid(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size, Color32 color) {
    Image* image = MakeImage(parent, name, position, size);
    image->SetColor(ToColor(color));
    return image;
  }

  // A world camera clearing to blue and an interface camera above it that
  // holds the canvas "held" (screen space through the camera).
  struct TwoCameras {
    Camera* world;
    Camera* ui;
    SceneObject* held;
  };
  TwoCameras MakeTwoCameras() {
    auto* world = SceneObject::Create("MainCamera")->AddComponent<Camera>();
    world->SetClearFlags(CameraClearFlags::SolidColor);
    world->SetBackgroundColor(Color{0, 0, 1, 1});
    auto* ui = SceneObject::Create("UICamera")->AddComponent<Camera>();
    ui->SetClearFlags(CameraClearFlags::Depth);
    ui->SetDepth(1);
    SceneObject* held = MakeCanvas("held", 0, nullptr);
    held->SetParent(ui->gameObject(), false);
    held->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    return {world, ui, held};
  }

  Text* Label(SceneObject* parent, const std::string& text, Vector2 size, int fontSize, Color32 color) {
    SceneObject* object = SceneObject::Create("label", parent);
    object->AddComponent<RectTransform>()->SetSizeDelta(size);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(ToColor(color));
    return label;
  }

  testing::PictureAlbum album_;
  SceneObject* canvas_ = nullptr;
};

TEST_F(PictureRendererTest, LaterSiblingsAndSortingCanvasesDrawOnTop) {
  // Screen centre is (200, 150); every image overlaps the middle.
  Solid(canvas_, "red", {-20, 0}, {100, 100}, kRed);
  Solid(canvas_, "blue", {20, 0}, {100, 100}, kBlue);
  // A nested canvas that sorts on its own comes first in the hierarchy but
  // draws after the rest of its tree.
  SceneObject* above = MakeCanvas("above", 5, canvas_);
  above->SetSiblingIndex(0);
  Solid(above, "green", {0, 60}, {40, 40}, kGreen);
  // A nested canvas that does not sort draws in hierarchy order.
  SceneObject* inline_ = MakeCanvas("inline", 0, canvas_);
  inline_->SetSiblingIndex(1);
  Solid(inline_, "white", {0, 50}, {20, 20}, kWhite);
  // A second root canvas with a lower order stays below.
  SceneObject* back = MakeCanvas("back", -1);
  Solid(back, "under", {0, -80}, {60, 30}, kWhite);
  Solid(canvas_, "over", {0, -80}, {20, 20}, kRed);

  const Picture screen = album_.Screen();
  EXPECT_EQ(screen.AtScreen({145, 150}), kRed);    // red alone
  EXPECT_EQ(screen.AtScreen({200, 150}), kBlue);   // blue over red
  EXPECT_EQ(screen.AtScreen({200, 210}), kGreen);  // sorting canvas over blue
  EXPECT_EQ(screen.AtScreen({200, 200}), kGreen);  // ... and over the inline canvas
  EXPECT_EQ(screen.AtScreen({200, 70}), kRed);     // order 0 over order -1
  EXPECT_EQ(screen.AtScreen({180, 70}), kWhite);
  EXPECT_EQ(screen.AtScreen({10, 10}), kBlack);    // nothing drawn: the screen's black
}

TEST_F(PictureRendererTest, InactiveObjectsAndDisabledGraphicsAreSkipped) {
  Solid(canvas_, "hidden", {0, 0}, {100, 100}, kRed)->gameObject()->SetActive(false);
  Solid(canvas_, "disabled", {0, 0}, {100, 100}, kGreen)->SetEnabled(false);
  Image* parent = Solid(canvas_, "parent", {100, 0}, {50, 50}, kBlue);
  Solid(parent->gameObject(), "child", {0, 0}, {20, 20}, kWhite);
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(album_.Screen().Share(kBlack, 0), 1.0);
}

TEST_F(PictureRendererTest, ASlicedSpriteKeepsItsCornersAtEverySize) {
  // 30 x 30: 10-pixel red corners, green edges, a blue centre.
  const auto texture = MakeTexture("frame", 30, 30, [](int x, int y) {
    const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
  });
  const auto sprite = WholeSprite(texture, {10, 10, 10, 10});
  struct Case {
    Vector2 size;
  };
  for (const Case& c : {Case{{60, 60}}, Case{{200, 100}}}) {
    SCOPED_TRACE(c.size.x);
    Image* image = MakeImage(canvas_, "sliced", {}, c.size);
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    const Picture p = album_.Of(image->gameObject(), "sliced");
    ASSERT_EQ(p.width(), static_cast<int>(c.size.x));
    const int w = p.width(), h = p.height();
    for (const Vector2Int corner : {Vector2Int{3, 3}, Vector2Int{w - 4, 3}, Vector2Int{3, h - 4}, Vector2Int{w - 4, h - 4}})
      EXPECT_EQ(p.At(corner.x, corner.y), kRed) << corner.x << "," << corner.y;
    // Just past the 10-pixel corner the edge starts, whatever the size.
    EXPECT_EQ(p.At(13, 3), kGreen);
    EXPECT_EQ(p.At(w / 2, h - 4), kGreen);
    EXPECT_EQ(p.At(w / 2, h / 2), kBlue);
    image->SetFillCenter(false);
    EXPECT_EQ(album_.Of(image->gameObject(), "hollow").At(w / 2, h / 2), kBlack);
    DestroyImmediate(image->gameObject());
  }
}

TEST_F(PictureRendererTest, SpritesStretchTintKeepAspectAndTile) {
  const auto texture = MakeTexture("two", 20, 10, [](int x, int) { return x < 10 ? kWhite : kRed; });
  Image* image = MakeImage(canvas_, "simple", {}, {200, 100});
  image->SetSprite(WholeSprite(texture));
  Picture p = album_.Of(image->gameObject(), "stretched");
  EXPECT_EQ(p.At(50, 50), kWhite);
  EXPECT_EQ(p.At(150, 50), kRed);

  image->SetColor(Color{0, 0, 1, 1});  // white becomes blue, red becomes black
  p = album_.Of(image->gameObject(), "tinted");
  EXPECT_EQ(p.At(50, 50), kBlue);
  EXPECT_EQ(p.At(150, 50), kBlack);

  image->SetColor(Color::white());
  image->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
  image->SetPreserveAspect(true);  // a 200 x 100 picture centred in 200 x 200
  p = album_.Of(image->gameObject(), "aspect");
  EXPECT_EQ(p.At(50, 20), kBlack);
  EXPECT_EQ(p.At(50, 100), kWhite);
  EXPECT_EQ(p.At(150, 180), kBlack);
  // Tiled: the 20 x 10 picture repeats at its own size from the lower left.
  image->SetPreserveAspect(false);
  image->SetType(Image::Type::Tiled);
  image->GetComponent<RectTransform>()->SetSizeDelta({60, 10});
  p = album_.Of(image->gameObject(), "tiled");
  for (const int x : {5, 25, 45}) EXPECT_EQ(p.At(x, 5), kWhite) << x;
  for (const int x : {15, 35, 55}) EXPECT_EQ(p.At(x, 5), kRed) << x;
}

TEST_F(PictureRendererTest, FilledImagesShowTheirAmountFromTheirOrigin) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2Int filled, empty;  // picture pixels of a 100 x 100 image
  };
  const Case cases[] = {
      {"left half", Image::FillMethod::Horizontal, 0, true, 0.5f, {25, 50}, {75, 50}},
      {"right half", Image::FillMethod::Horizontal, 1, true, 0.5f, {75, 50}, {25, 50}},
      {"bottom third", Image::FillMethod::Vertical, 0, true, 0.3f, {50, 10}, {50, 50}},
      {"top third", Image::FillMethod::Vertical, 1, true, 0.3f, {50, 90}, {50, 50}},
      // From the bottom clockwise a quarter turn covers the lower left.
      {"quarter from bottom", Image::FillMethod::Radial360, 0, true, 0.25f, {20, 20}, {80, 20}},
      {"quarter from bottom ccw", Image::FillMethod::Radial360, 0, false, 0.25f, {80, 20}, {20, 20}},
      {"half from left", Image::FillMethod::Radial180, 1, true, 0.5f, {30, 80}, {30, 20}},
      {"corner", Image::FillMethod::Radial90, 0, true, 0.5f, {10, 80}, {80, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = Solid(canvas_, c.name, {}, {100, 100}, kWhite);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    const Picture p = album_.Of(image->gameObject(), c.name);
    EXPECT_EQ(p.At(c.filled.x, c.filled.y), kWhite);
    EXPECT_EQ(p.At(c.empty.x, c.empty.y), kBlack);
    DestroyImmediate(image->gameObject());
  }
}

TEST_F(PictureRendererTest, MasksKeepTheirChildrenInside) {
  // A rect mask clips a child twice its size.
  SceneObject* clip = SceneObject::Create("clip", canvas_);
  clip->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  clip->AddComponent<RectMask2D>();
  Image* big = Solid(clip, "big", {}, {200, 200}, kRed);
  Picture screen = album_.Screen("rect mask");
  EXPECT_EQ(screen.InkBounds(kBlack), (Rect{150, 100, 100, 100}));

  // An image mask clips to its sprite's shape: a ring-less disc here.
  DestroyImmediate(clip);
  const auto disc = MakeTexture("disc", 40, 40, [](int x, int y) {
    const int dx = x - 20, dy = y - 20;
    return dx * dx + dy * dy < 400 ? kWhite : Color32{0, 0, 0, 0};
  });
  Image* shape = MakeImage(canvas_, "shape", {}, {100, 100});
  shape->SetSprite(WholeSprite(disc));
  shape->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Solid(shape->gameObject(), "inside", {}, {200, 200}, kRed);
  screen = album_.Screen("image mask");
  EXPECT_EQ(screen.AtScreen({200, 150}), kRed);  // the disc's centre
  EXPECT_EQ(screen.AtScreen({153, 103}), kBlack);  // a corner of the mask's square, outside the disc
  EXPECT_EQ(screen.AtScreen({260, 150}), kBlack);  // outside the mask

  // Without a graphic there is no shape: the mask clips nothing.
  DestroyImmediate(shape->gameObject());
  SceneObject* bare = SceneObject::Create("bare", canvas_);
  bare->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
  bare->AddComponent<Mask>();
  Solid(bare, "free", {}, {100, 100}, kGreen);
  EXPECT_EQ(album_.Screen("bare mask").AtScreen({240, 150}), kGreen);
  (void)big;
}

TEST_F(PictureRendererTest, CanvasGroupsAndRendererAlphaFade) {
  SceneObject* panel = SceneObject::Create("panel", canvas_);
  panel->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  Solid(panel, "white", {}, {100, 100}, kWhite);
  const double opaque = album_.Of(panel, "opaque").MeanBrightness();
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  const Picture half = album_.Of(panel, "group 0.5");
  EXPECT_NEAR(half.At(50, 50).r, 128, 2);
  EXPECT_LT(half.MeanBrightness(), opaque);

  // Nested groups multiply; a group that ignores its parents does not.
  SceneObject* inner = SceneObject::Create("inner", panel);
  inner->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Solid(inner, "quarter", {}, {40, 40}, kRed)->SetCanvasRendererAlpha(1);
  Picture p = album_.Of(panel, "nested");
  // Red at 0.5 * 0.5 over the grey of the half-faded white.
  EXPECT_NEAR(p.At(50, 50).r, 128 * 0.75 + 255 * 0.25, 3);
  EXPECT_NEAR(p.At(50, 50).g, 128 * 0.75, 3);
  inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  p = album_.Of(panel, "ignoring");
  EXPECT_NEAR(p.At(50, 50).r, 128 * 0.5 + 255 * 0.5, 3);
  EXPECT_NEAR(p.At(50, 50).g, 128 * 0.5, 3);
}

// A control that is not interactable draws its target graphic grey and
// half faded (the colour tint's disabled state); its other graphics, such as
// the label, keep their colour.
TEST_F(PictureRendererTest, AControlThatIsNotInteractableGreysItsTargetGraphic) {
  SceneObject* panel = SceneObject::Create("panel", canvas_);
  panel->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  Image* face = Solid(panel, "face", {-25, 0}, {50, 100}, kWhite);
  auto* button = face->gameObject()->AddComponent<Button>();
  Solid(face->gameObject(), "label", {0, 40}, {20, 20}, kWhite);
  // A toggle-like control whose target is its child's image, not its own.
  Image* frame = Solid(panel, "frame", {25, 0}, {50, 100}, kWhite);
  auto* toggle = frame->gameObject()->AddComponent<Button>();
  Image* check = Solid(frame->gameObject(), "check", {0, -20}, {20, 20}, kWhite);
  toggle->SetTargetGraphic(check);

  const int grey = static_cast<int>(std::lround(200.0 * 128 / 255));
  Picture p = album_.Of(panel, "live");
  EXPECT_EQ(p.At(25, 50).r, 255);
  EXPECT_EQ(p.At(75, 30).r, 255);

  button->SetInteractable(false);
  toggle->SetInteractable(false);
  p = album_.Of(panel, "not interactable");
  EXPECT_NEAR(p.At(25, 50).r, grey, 2);
  EXPECT_NEAR(p.At(25, 90).r, 255, 2) << "the label is not the target";
  EXPECT_NEAR(p.At(75, 70).r, 255, 2) << "the toggle's own image is not its target";
  EXPECT_NEAR(p.At(75, 30).r, 255 * (1 - 128 / 255.0) + 200 * 128 / 255.0, 2) << "the check over the white frame";

  // A canvas group that takes interaction away greys the controls under it;
  // a disabled control greys nothing.
  button->SetInteractable(true);
  panel->AddComponent<CanvasGroup>()->SetInteractable(false);
  toggle->SetEnabled(false);
  p = album_.Of(panel, "group");
  EXPECT_NEAR(p.At(25, 50).r, grey, 2);
  EXPECT_EQ(p.At(75, 30).r, 255);
}

TEST_F(PictureRendererTest, TextsFollowTheMeasuredLines) {
  Text* label = Label(canvas_, "ABCD", {300, 100}, 40, kWhite);
  label->SetAlignment(TextAnchor::UpperLeft);
  const Picture p = album_.Of(label->gameObject(), "label");
  // Four ASCII glyphs measure 4 * 20 = 80 units: the ink stays in them.
  const Rect ink = p.InkBounds(kBlack);
  ASSERT_GT(ink.width, 0);
  EXPECT_LE(ink.xMax(), 82);
  EXPECT_GE(ink.xMax(), 60);
  EXPECT_GE(ink.yMin(), 100 - 40 - 2);  // one line of 40 from the top
  EXPECT_GT(p.CountDiffering(kBlack), 200);

  // Wrapped Chinese: two lines of two characters, centred.
  label->SetText("登录游戏");
  label->GetComponent<RectTransform>()->SetSizeDelta({90, 100});
  label->SetAlignment(TextAnchor::MiddleCenter);
  ASSERT_EQ(label->lineCount(), 2);
  const Picture wrapped = album_.Of(label->gameObject(), "wrapped");
  const Rect block = wrapped.InkBounds(kBlack);
  EXPECT_GE(block.xMin(), 5 - 1);   // (90 - 80) / 2
  EXPECT_LE(block.xMax(), 85 + 1);
  EXPECT_GE(block.yMin(), 10 - 1);  // (100 - 80) / 2
  EXPECT_LE(block.yMax(), 90 + 1);
  EXPECT_GT(block.height, 60);      // both lines have ink
}

// The glyphs of a run are shaped once and kept: a text drawn again, in
// another weight or size, draws as that text alone would.
TEST_F(PictureRendererTest, ATextDrawsTheSameAfterOthersOfItsLettersInOtherStyles) {
  Text* label = Label(canvas_, "字Ag", {200, 60}, 30, kWhite);
  label->SetAlignment(TextAnchor::UpperLeft);
  const Picture regular = album_.Of(label->gameObject(), "regular");
  label->SetFontStyle(FontStyle::Bold);
  const Picture bold = album_.Of(label->gameObject(), "bold");
  EXPECT_GT(bold.CountDiffering(kBlack), regular.CountDiffering(kBlack) + 20);
  label->SetFontStyle(FontStyle::Normal);
  label->SetFontSize(40);
  const Picture larger = album_.Of(label->gameObject(), "larger");
  EXPECT_GT(larger.InkBounds(kBlack).height, regular.InkBounds(kBlack).height + 5);
  label->SetFontSize(30);
  const Picture again = album_.Of(label->gameObject(), "again");
  EXPECT_TRUE(again.pixels() == regular.pixels());

  // Shaped anew once the kept runs are dropped, to the same pixels.
  PictureRenderer::ResetCaches();
  EXPECT_TRUE(album_.Of(label->gameObject(), "fresh").pixels() == regular.pixels());
}

TEST_F(PictureRendererTest, RichTextTagsColourAndUnderline) {
  Text* label = Label(canvas_, "<color=#ff0000>红红</color>白白", {160, 40}, 40, kWhite);
  const Picture p = album_.Of(label->gameObject(), "rich");
  const auto reddish = [](Color32 c) { return c.r > 150 && c.g < 60 && c.b < 60; };
  const auto whitish = [](Color32 c) { return c.r > 150 && c.g > 150 && c.b > 150; };
  int redLeft = 0, whiteLeft = 0, redRight = 0, whiteRight = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const Color32 c = p.At(x, y);
      (x < 80 ? redLeft : redRight) += reddish(c);
      (x < 80 ? whiteLeft : whiteRight) += whitish(c);
    }
  EXPECT_GT(redLeft, 50);
  EXPECT_EQ(whiteLeft, 0);
  EXPECT_GT(whiteRight, 50);
  EXPECT_EQ(redRight, 0);

  // A link is underlined: a full row of ink under its glyphs.
  label->SetText("<a href=k>link</a>");
  const Picture link = album_.Of(label->gameObject(), "link");
  bool fullRow = false;
  for (int y = 0; y < link.height() && !fullRow; ++y) {
    int run = 0;
    for (int x = 2; x < 78; ++x) run += link.At(x, y).r > 100;
    fullRow = run == 76;
  }
  EXPECT_TRUE(fullRow);
}

TEST_F(PictureRendererTest, AnOutlineRingsTheGlyphsInItsColour) {
  Solid(canvas_, "ground", {}, {200, 80}, kBlue);
  Text* label = Label(canvas_, "田田", {160, 60}, 40, kWhite);
  label->SetAlignment(TextAnchor::MiddleCenter);
  const auto reddish = [](Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; };
  const auto count = [&](const Picture& p, auto pred) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) n += pred(p.At(x, y));
    return n;
  };
  const auto whitish = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  const Picture plain = album_.Of(label->gameObject(), "plain");
  const int plainWhite = count(plain, whitish);
  ASSERT_GT(plainWhite, 100);
  EXPECT_EQ(count(plain, reddish), 0);

  auto* outline = label->gameObject()->AddComponent<Outline>();
  outline->SetEffectColor(ToColor(kRed));
  outline->SetEffectDistance({2, -2});
  const Picture ringed = album_.Of(label->gameObject(), "outlined");
  EXPECT_GT(count(ringed, reddish), 100);
  // The glyphs themselves stay on top, about as many white pixels as before.
  EXPECT_GT(count(ringed, whitish), plainWhite * 3 / 4);

  // A disabled outline, or a faded one, draws nothing.
  outline->SetEnabled(false);
  EXPECT_EQ(count(album_.Of(label->gameObject(), "disabled"), reddish), 0);
  outline->SetEnabled(true);
  outline->SetEffectColor(Color{1, 0, 0, 0});
  EXPECT_EQ(count(album_.Of(label->gameObject(), "transparent"), reddish), 0);
}

TEST_F(PictureRendererTest, ShowsAnythingAsksWhetherATreeWouldLeavePixels) {
  SceneObject* window = SceneObject::Create("window", canvas_);
  window->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  SceneObject* offset = SceneObject::Create("offset", window);
  offset->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window)) << "no graphic at all";

  Text* label = Label(offset, "", {100, 40}, 20, kWhite);
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window)) << "an empty text";
  label->SetText(" \u3000 ");
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window)) << "blanks only";
  label->SetText("公告");
  EXPECT_TRUE(PictureRenderer::ShowsAnything(*window));
  label->SetColor(Color{1, 1, 1, 0});
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window)) << "a transparent text";
  label->SetColor(ToColor(kWhite));

  // Hidden, disabled, faded by a group above the window, or collapsed.
  offset->SetActive(false);
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window));
  offset->SetActive(true);
  label->SetEnabled(false);
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window));
  label->SetEnabled(true);
  auto* group = canvas_->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window));
  window->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_TRUE(PictureRenderer::ShowsAnything(*window)) << "a group that ignores the fade above";
  window->GetComponent<CanvasGroup>()->SetEnabled(false);
  group->SetAlpha(1);
  offset->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window));
  offset->SetLocalScale({1, 1, 1});

  // A plain image counts; an empty fill does not.
  label->SetText("");
  Image* bar = Solid(offset, "bar", {}, {100, 10}, kGreen);
  EXPECT_TRUE(PictureRenderer::ShowsAnything(*window));
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0);
  EXPECT_FALSE(PictureRenderer::ShowsAnything(*window));
}

TEST_F(PictureRendererTest, BestFitShrinksALongTextIntoItsRectangle) {
  Text* label = Label(canvas_, "这是一段很长很长的说明文字，要放进小小的框里", {100, 60}, 40, kWhite);
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(8);
  label->SetResizeTextMaxSize(40);
  ASSERT_LT(label->cachedFontSize(), 40);
  // The whole text is drawn (its ink reaches the last line) and stays inside.
  SceneObject* frame = SceneObject::Create("frame", canvas_);
  frame->AddComponent<RectTransform>()->SetSizeDelta({140, 100});
  const Picture p = album_.Of(frame, "best fit");
  const Rect ink = p.InkBounds(kBlack);
  EXPECT_GE(ink.xMin(), 20 - 1);
  EXPECT_LE(ink.xMax(), 120 + 1);
  EXPECT_GE(ink.yMin(), 20 - 1);
  EXPECT_LE(ink.yMax(), 80 + 1);
  EXPECT_GT(ink.height, 40);
}

TEST_F(PictureRendererTest, CamerasClearTheirRectAndDrawTheCanvasesTheyHold) {
  // The world camera clears to blue; the interface camera above it keeps that
  // and draws the canvas it holds.
  const auto [worldCamera, uiCamera, held] = MakeTwoCameras();
  Solid(held, "button", {0, 0}, {100, 50}, kRed);
  Solid(canvas_, "overlay", {150, 0}, {40, 40}, kGreen);  // the overlay canvas

  const Picture screen = album_.Screen();
  EXPECT_EQ(screen.AtScreen({10, 10}), kBlue);
  EXPECT_EQ(screen.AtScreen({200, 150}), kRed);
  EXPECT_EQ(screen.AtScreen({350, 150}), kGreen);

  // The same frame captured the way photo mode does it: both cameras into one
  // target of the screen's size. Overlay canvases are not in captures.
  auto target = std::make_shared<RenderTexture>(400, 300, 24);
  worldCamera->SetTargetTexture(target);
  worldCamera->Render();
  uiCamera->SetTargetTexture(target);
  uiCamera->Render();
  worldCamera->SetTargetTexture(nullptr);
  uiCamera->SetTargetTexture(nullptr);
  canvas_->SetActive(false);
  const Picture again = album_.Screen("without overlay");
  const Picture capture = album_.Keep(Picture(target->pixels(), {0, 0}), "capture");
  EXPECT_TRUE(capture.pixels() == again.pixels());

  // A smaller target gets the same picture scaled.
  auto half = std::make_shared<RenderTexture>(200, 150, 24);
  uiCamera->SetTargetTexture(half);
  uiCamera->Render();
  const Picture small = album_.Keep(Picture(half->pixels(), {0, 0}), "half");
  EXPECT_EQ(small.At(100, 75), kRed);
  EXPECT_EQ(small.At(100, 95), Color32({0, 0, 0, 0}));  // above the button: the target's own (transparent) pixels
}

TEST_F(PictureRendererTest, WorldSpaceCanvasesDrawThroughTheCamerasThatSeeThem) {
  // A plate of 2 x 1 world units, 10 units before a camera with a vertical
  // view of 90 degrees: on a 400 x 300 screen a unit there is 15 pixels, so
  // the plate covers 30 x 15 pixels around (215, 150).
  const auto [worldCamera, uiCamera, held] = MakeTwoCameras();
  worldCamera->SetFieldOfView(90);
  canvas_->SetActive(false);

  SceneObject* plates = SceneObject::Create("WorldCanvas");
  plates->AddComponent<RectTransform>();
  plates->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  // As the name plates are: a holder placed in the world, its picture a
  // rectangle around it.
  SceneObject* holder = SceneObject::Create("plate", plates);
  holder->SetLocalScale({0.01f, 0.01f, 0.01f});
  holder->SetPosition({1, 0, 10});
  Solid(holder, "name", {}, {200, 100}, kRed);

  const Picture screen = album_.Screen();
  EXPECT_EQ(screen.AtScreen({215, 150}), kRed);
  EXPECT_EQ(screen.AtScreen({227, 155}), kRed);
  EXPECT_EQ(screen.AtScreen({235, 150}), kBlue);  // past its right edge
  EXPECT_EQ(screen.AtScreen({195, 150}), kBlue);  // left of it
  // The interface camera holds a canvas and draws no world: the plate shows
  // once, not again where that camera's own projection would put it.
  EXPECT_NEAR(screen.Share(kRed, 0), 30.0 * 15.0 / (400 * 300), 0.0008);

  // A camera filming into a texture shown by a raw image: the picture
  // renders it first, so the image shows the plate.
  auto target = std::make_shared<RenderTexture>(200, 150, 24);
  worldCamera->SetTargetTexture(target);
  SceneObject* shown = SceneObject::Create("SceneRenderTexture", held);
  shown->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
  shown->AddComponent<RawImage>()->SetTexture(target);
  const Picture filmed = album_.Screen("through a texture");
  EXPECT_EQ(filmed.AtScreen({215, 150}), kRed);
  EXPECT_EQ(filmed.AtScreen({100, 150}), kBlue);

  // Behind the camera, or on a layer it does not see, the plate is not drawn.
  worldCamera->SetTargetTexture(nullptr);
  shown->SetActive(false);
  holder->SetPosition({1, 0, -10});
  EXPECT_EQ(album_.Screen("behind").Share(kRed, 0), 0.0);
  holder->SetPosition({1, 0, 10});
  plates->SetLayer(5);
  worldCamera->SetCullingMask(~(1 << 5));
  EXPECT_EQ(album_.Screen("culled").Share(kRed, 0), 0.0);
}

TEST_F(PictureRendererTest, RawImagesShowTexturesAndRenderTargets) {
  auto target = std::make_shared<RenderTexture>(8, 8, 0);
  target->Clear(Color{0, 1, 0, 1});
  SceneObject* object = SceneObject::Create("raw", canvas_);
  object->AddComponent<RectTransform>()->SetSizeDelta({80, 80});
  auto* raw = object->AddComponent<RawImage>();
  raw->SetTexture(target);
  EXPECT_EQ(album_.Of(object, "target").At(40, 40), kGreen);

  // What a camera drew into the target shows, and so does a later write
  // into its pixels.
  const auto [worldCamera, uiCamera, held] = MakeTwoCameras();
  Solid(held, "button", {0, 0}, {400, 300}, kRed);
  uiCamera->SetTargetTexture(target);
  uiCamera->Render();
  uiCamera->SetTargetTexture(nullptr);
  EXPECT_EQ(album_.Of(object, "drawn").At(40, 40), kRed);
  target->pixels().Fill(kBlue);
  EXPECT_EQ(album_.Of(object, "written").At(40, 40), kBlue);
  worldCamera->gameObject()->SetActive(false);

  // The right half of a two-colour texture through uvRect.
  auto pixels = std::make_shared<PixelTexture2D>("pixels", 2, 1);
  pixels->SetPixel(0, 0, Color{1, 0, 0, 1});
  pixels->SetPixel(1, 0, Color{0, 0, 1, 1});
  raw->SetTexture(pixels);
  raw->SetUvRect(Rect{0.5f, 0, 0.5f, 1});
  EXPECT_EQ(album_.Of(object, "uv").At(40, 40), kBlue);
  pixels->SetPixel(1, 0, Color{1, 0, 0, 1});  // the next picture shows the change
  EXPECT_EQ(album_.Of(object, "uv changed").At(40, 40), kRed);
}

// A camera that draws a little over a transparent clear: the raw image
// showing its target shows the drawing where it lies, scaled, and what is
// below everywhere else.
TEST_F(PictureRendererTest, ARawImageOfAMostlyTransparentTargetShowsItsDrawingInPlace) {
  const auto [worldCamera, uiCamera, held] = MakeTwoCameras();
  Solid(held, "plate", {100, 60}, {40, 30}, kRed);  // right of and above the centre
  auto target = std::make_shared<RenderTexture>(200, 150, 0);
  uiCamera->SetTargetTexture(target);
  uiCamera->Render();
  uiCamera->SetTargetTexture(nullptr);
  held->SetActive(false);
  SceneObject* object = SceneObject::Create("raw", canvas_);
  object->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
  object->AddComponent<RawImage>()->SetTexture(target);
  const Picture screen = album_.Screen("plate");
  EXPECT_EQ(screen.AtScreen({300, 210}), kRed);
  EXPECT_EQ(screen.AtScreen({260, 210}), kBlue);  // left of the plate: the world camera's clear
  EXPECT_EQ(screen.AtScreen({300, 90}), kBlue);   // where a plate turned upside down would be
  EXPECT_EQ(screen.AtScreen({100, 150}), kBlue);
  (void)worldCamera;
}

// A camera that draws a little over a clear of one colour, opaque or not
// (the world camera's scene is a faint tint over the screen): the raw image
// that scales its target onto the screen shows, pixel for pixel, what
// painting the target's pixels whole shows. The screen and target are the
// road's (1280 x 720, the scene at 640 lines), whose scale no fixed-point
// number holds.
TEST_F(PictureRendererTest, ARawImageOfATargetOverAClearOfOneColourShowsItAsPaintedWhole) {
  Screen::SetSize(1280, 720);
  struct Case {
    Color32 clear;
    Vector2 plate;  // where the plates lie, screen units from the centre
  };
  // A faint clear under plates in the middle, an opaque one under plates
  // off it (the region sampled then centres elsewhere than the box).
  const Case cases[] = {{Color32{51, 102, 102, 5}, {0, 0}}, {Color32{30, 60, 90, 255}, {413.3f, 171.7f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.clear.a));
    const auto [worldCamera, uiCamera, held] = MakeTwoCameras();
    Solid(held, "plate", c.plate, {640, 360}, kRed);
    Solid(held, "far", c.plate + Vector2{-500, 0}, {20, 20}, kGreen);
    auto target = std::make_shared<RenderTexture>(1138, 640, 0);
    target->Clear(c.clear.ToColor());
    uiCamera->SetTargetTexture(target);
    uiCamera->Render();
    uiCamera->SetTargetTexture(nullptr);
    held->SetActive(false);
    SceneObject* object = SceneObject::Create("raw", canvas_);
    object->AddComponent<RectTransform>()->SetSizeDelta({1280, 720});
    object->AddComponent<RawImage>()->SetTexture(target);
    const Picture drawn = album_.Screen("drawn");
    EXPECT_EQ(drawn.AtScreen(Vector2{640, 360} + c.plate), kRed);
    target->pixels();  // the target's pixels from now on, painted whole
    const Picture painted = album_.Screen("painted");
    EXPECT_TRUE(drawn.pixels() == painted.pixels());
    DestroyImmediate(object);
    DestroyImmediate(worldCamera->gameObject());
    DestroyImmediate(uiCamera->gameObject());
  }
}

TEST_F(PictureRendererTest, ATextureWhoseSizeAndPixelsDisagreeIsRefused) {
  // The description says 64 x 64, the PNG holds 4 x 4 pixels.
  PixelBuffer small(4, 4, kRed);
  auto lying = std::make_shared<Texture2D>("lying", 64, 64, ImageCodec::EncodePng(small));
  Image* image = MakeImage(canvas_, "lying", {}, {100, 100});
  image->SetSprite(WholeSprite(lying));
  ExpectError("texture 'lying' says 64x64 but its pixels are 4x4");
  EXPECT_EQ(album_.Screen().Share(kBlack, 0), 1.0);
  // Refused once: a second picture draws nothing and logs nothing more.
  EXPECT_EQ(album_.Screen().Share(kBlack, 0), 1.0);
  EXPECT_EQ(log().Count("says 64x64"), 1u);
}

}  // namespace
}  // namespace engine

namespace engine::picture {
namespace {

TEST(PictureFontTest, TextsUseTheFirstInstalledFamilyOfTheList) {
  EXPECT_EQ(FirstInstalledFamily({"Mirvale No Such Family"}), std::nullopt);
  const auto found = FirstInstalledFamily({"Mirvale No Such Family", "WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC"});
  ASSERT_TRUE(found) << "scripts/setup installs fonts-wqy-microhei";
  EXPECT_EQ(PictureRenderer::FontFamily(), *found);
}

}  // namespace
}  // namespace engine::picture

namespace engine {
namespace {

class HoleCoverPictureTest : public testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Screen::SetSize(400, 300);
    PictureRenderer::Install();
    canvas_ = testing::MakeCanvas();
  }
  void TearDown() override {
    Camera::SetDrawHook(nullptr);
    PictureRenderer::ResetCaches();
    RuntimeFixture::TearDown();
  }
  SceneObject* canvas_ = nullptr;
  testing::PictureAlbum album_;
};

TEST_F(HoleCoverPictureTest, TheCoverLeavesItsParentsShapeClear) {
  Image* under = testing::MakeImage(canvas_, "under", {0, 0}, {400, 300});
  under->SetColor(kWhite.ToColor());
  SceneObject* hole = testing::MakeImage(canvas_, "hole", {0, 0}, {100, 60})->gameObject();
  hole->GetComponent<Image>()->SetColor(Color{0, 0, 0, 0});
  SceneObject* coverObject = SceneObject::Create("Image", hole);
  coverObject->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
  auto* cover = coverObject->AddComponent<HoleImage>();
  cover->SetColor(kBlack.ToColor());
  for (auto shape : {HoleImage::Shape::Rectangle, HoleImage::Shape::Circle}) {
    cover->SetShape(shape);
    const testing::Picture screen = album_.Screen();
    EXPECT_EQ(screen.AtScreen({200, 150}), kWhite) << "the hole's middle";
    EXPECT_EQ(screen.AtScreen({200, 240}), kBlack) << "the cover around it";
    // The box's corner: inside the rectangle, outside the ellipse.
    EXPECT_EQ(screen.AtScreen({248, 178}), shape == HoleImage::Shape::Rectangle ? kWhite : kBlack);
  }
}

}  // namespace
}  // namespace engine
