/*
 * Checks how a canvas gets its scale factor from the screen, how its root rect and a stretched
 * child follow that scale, and which graphics it lists for drawing. The tests change the screen,
 * the scaler or a nested canvas and then read the result at once, with no runtime step between, so
 * a change has to show on the very next read.
 */
#include "UiTestSupport.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace engine::uitest {
namespace {

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalerFactorFollowsModeAndScreen) {
  using Mode = CanvasScaler::ScaleMode;
  using Match = CanvasScaler::ScreenMatchMode;
  struct Case {
    const char* name;
    int width, height;
    Mode mode;
    Match match;
    float matchWeight;
    float expected;
  };
  // Against the 1920 by 1080 reference, this screen gives a ratio of 1.25 in width and 1.0 in
  // height. Expand takes the smaller and Shrink the larger. The half-way match blends the two
  // geometrically: sqrt(1.25 * 1.0) = 1.118, where a plain average would give 1.125.
  const Case cases[] = {
      {"match width", 2400, 1080, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1.25f},
      {"match height", 2400, 1080, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1.0f},
      {"match half way", 2400, 1080, Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 1.118034f},
      {"expand", 2400, 1080, Mode::ScaleWithScreenSize, Match::Expand, 0, 1.0f},
      {"shrink", 2400, 1080, Mode::ScaleWithScreenSize, Match::Shrink, 0, 1.25f},
      {"constant pixels", 2400, 1080, Mode::ConstantPixelSize, Match::Expand, 0, 2.0f},
      {"physical points", 2400, 1080, Mode::ConstantPhysicalSize, Match::Expand, 0, 440.0f / 72.0f},
  };
  auto* scaler = canvasObject()->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1920, 1080});
  // Only the constant pixel row shows this factor; the rows that scale with the screen must come
  // out the same despite it.
  scaler->SetScaleFactor(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    scaler->SetUiScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWeight);
    EXPECT_NEAR(canvas_->scaleFactor(), c.expected, 1e-4f);
  }
}

TEST_F(CanvasTest, RootRectIsTheScreenOverTheScaleAndFollowsResizes) {
  auto* scaler = canvasObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  scaler->SetReferenceResolution({1280, 720});
  auto* rect = canvasObject()->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(rect->rect().width, 1280);
  EXPECT_FLOAT_EQ(rect->rect().height, 720);

  // A child stretched over the canvas covers the whole screen in pixels.
  RectTransform* full = MakeRect("Full", canvasObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ExpectNear(full->GetWorldCorners()[0], {0, 0, 0});
  ExpectNear(full->GetWorldCorners()[2], {1920, 1080, 0});

  // The width ratio grows to 2400 / 1280 = 1.875 but the height ratio stays 1.5, and Expand keeps
  // the smaller. The extra width becomes layout room instead: 2400 / 1.5 = 1600 units.
  Screen::SetSize(2400, 1080);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas_->pixelRect().width / canvas_->scaleFactor(), 1600);
  ExpectNear(full->GetWorldCorners()[2], {2400, 1080, 0});
}

TEST_F(CanvasTest, GraphicsComeInDrawingOrderAndOverridingCanvasesSortAlone) {
  SceneObject* back = MakeBox("Back", nullptr, {0, 0}, {10, 10})->gameObject();
  auto* back_image = back->AddComponent<Image>();
  SceneObject* nested = MakeBox("Nested", nullptr, {0, 0}, {10, 10})->gameObject();
  auto* nested_canvas = nested->AddComponent<Canvas>();
  auto* nested_image = MakeBox("NestedImage", nested, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
  SceneObject* front = MakeBox("Front", nullptr, {0, 0}, {10, 10})->gameObject();
  auto* front_image = front->AddComponent<Image>();
  // Two ways of not being drawn, an inactive object and a disabled component; neither image may
  // appear in the lists below.
  auto* hidden = MakeBox("Hidden", front, {0, 0}, {10, 10})->gameObject();
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  auto* off = MakeBox("Off", front, {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
  off->SetEnabled(false);

  // Without its own sorting, the nested canvas draws through the outer one, so its image falls
  // between its siblings Back and Front.
  EXPECT_EQ(canvas_->GetGraphicsInDrawOrder(), (std::vector<Graphic*>{back_image, nested_image, front_image}));
  EXPECT_EQ(nested_canvas->sortingCanvas(), canvas_);

  // Overriding takes the nested image out of the outer list, but the canvas keeps its place in the
  // hierarchy, so its root is still the outer one.
  nested_canvas->SetOverrideSorting(true);
  nested_canvas->SetSortingOrder(5);
  EXPECT_EQ(canvas_->GetGraphicsInDrawOrder(), (std::vector<Graphic*>{back_image, front_image}));
  EXPECT_EQ(nested_canvas->GetGraphicsInDrawOrder(), (std::vector<Graphic*>{nested_image}));
  EXPECT_EQ(nested_image->canvas(), nested_canvas);
  EXPECT_EQ(nested_canvas->effectiveSortingOrder(), 5);
  EXPECT_EQ(nested_canvas->rootCanvas(), canvas_);
  EXPECT_FALSE(nested_canvas->isRootCanvas());
  EXPECT_EQ(Canvas::allCanvases(), (std::vector<Canvas*>{canvas_, nested_canvas}));
}

}  // namespace
}  // namespace engine::uitest
