#include "UiTestSupport.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::uitest {
namespace {

class RectTransformTest : public UiTest {
 protected:
  RectTransformTest() { parent_ = MakeBox("Panel", nullptr, {0, 0}, {400, 300}); }
  RectTransform* parent_ = nullptr;
};

struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect rect;            // expected, local to the pivot
  Vector2 localPosition;  // expected, in the 400 x 300 parent centred on its pivot
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndSize) {
  const RectCase cases[] = {
      {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
      {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -145, 380, 290}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {-200, -40, 400, 40}, {0, 145}},
      {"lower left", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}, {0, 0, 50, 50}, {-190, -140}},
      {"lower right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {-50, 0, 50, 50}, {195, -145}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect =
        MakeRect(c.name, parent_->gameObject(), c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    EXPECT_EQ(rect->rect(), c.rect);
    const Vector3 local = rect->gameObject()->localPosition();
    ExpectNear(Vector2{local.x, local.y}, c.localPosition);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
  RectTransform* rect = MakeRect("Fill", parent_->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  ExpectNear(rect->offsetMin(), {10, 20});
  ExpectNear(rect->offsetMax(), {-30, -40});
  ExpectNear(rect->sizeDelta(), {-40, -60});
  // The corners are inset from the parent's: lower left by (10, 20), upper
  // right by (30, 40).
  const auto corners = rect->GetWorldCorners();
  const auto outer = parent_->GetWorldCorners();
  ExpectNear(corners[0], outer[0] + Vector3{10, 20, 0});
  ExpectNear(corners[2], outer[2] - Vector3{30, 40, 0});

  // Moving the lower edge keeps the upper one.
  rect->SetOffsetMin({0, 0});
  ExpectNear(rect->GetWorldCorners()[2], outer[2] - Vector3{30, 40, 0});
  ExpectNear(rect->GetWorldCorners()[0], outer[0]);
}

TEST_F(RectTransformTest, EdgeInsetsAndSizesWithCurrentAnchors) {
  RectTransform* rect = MakeBox("Box", parent_->gameObject(), {0, 0}, {100, 100});
  rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
  rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 60);
  // Its upper left corner is 5 right of and 10 below the parent's.
  const auto corners = rect->GetWorldCorners();
  const auto outer = parent_->GetWorldCorners();
  ExpectNear(corners[1], outer[1] + Vector3{5, -10, 0});
  EXPECT_FLOAT_EQ(rect->rect().width, 60);
  EXPECT_FLOAT_EQ(rect->rect().height, 40);

  RectTransform* stretched = MakeRect("Row", parent_->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 30});
  stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(stretched->rect().width, 100);
  EXPECT_FLOAT_EQ(stretched->sizeDelta().x, -300);  // 100 = 400 * 1 + sizeDelta
}

TEST_F(RectTransformTest, ParentResizeMovesDependentChildrenAtOnce) {
  // A stretched child and, in its upper right corner, a fixed-size badge.
  RectTransform* fill = MakeRect("Fill", parent_->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* badge = MakeRect("Badge", fill->gameObject(), {1, 1}, {1, 1}, {-10, -10}, {20, 20});
  ASSERT_NE(badge, nullptr);
  parent_->SetSizeDelta({600, 500});
  // Read straight from the transform: the new place was pushed down.
  const Vector3 local = badge->gameObject()->localPosition();
  EXPECT_FLOAT_EQ(local.x, 290);
  EXPECT_FLOAT_EQ(local.y, 240);
  ExpectNear(badge->position(), parent_->position() + Vector3{290, 240, 0});
}

// Rectangles are remembered between reads: each change a rectangle depends
// on, however far up, shows on the next read of a stretched grandchild.
TEST_F(RectTransformTest, ARememberedRectangleFollowsEverythingItDependsOn) {
  RectTransform* fill = MakeRect("Fill", parent_->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
  RectTransform* inner = MakeRect("Inner", fill->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  const auto size = [&] { return Vector2{inner->rect().width, inner->rect().height}; };
  ExpectNear(size(), {380, 280});
  EXPECT_EQ(size().x, 380) << "a second read gives the same";

  parent_->SetSizeDelta({500, 400});
  ExpectNear(size(), {480, 380});
  fill->SetOffsetMin({20, 10});
  ExpectNear(size(), {470, 380});
  fill->SetAnchorMax({0.5f, 1});
  ExpectNear(size(), {220, 380});

  // A new parent, and the old parent gone.
  RectTransform* other = MakeBox("Other", nullptr, {0, 0}, {100, 60});
  fill->gameObject()->SetParent(other->gameObject(), false);
  ExpectNear(size(), {20, 40});
  // A stretched root child of the canvas follows the screen and its scaler.
  RectTransform* full = MakeRect("Full", canvasObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ExpectNear(Vector2{full->rect().width, full->rect().height}, {1920, 1080});
  Screen::SetSize(1280, 720);
  ExpectNear(Vector2{full->rect().width, full->rect().height}, {1280, 720});
  canvas_->SetScaleFactor(2);
  ExpectNear(Vector2{full->rect().width, full->rect().height}, {640, 360});
  canvas_->SetRenderMode(RenderMode::WorldSpace);
  full->gameObject()->parent()->GetComponent<RectTransform>()->SetSizeDelta({100, 100});
  // A world-space canvas keeps the size it is given.
  ExpectNear(Vector2{full->rect().width, full->rect().height}, {100, 100});
}

TEST_F(RectTransformTest, TransformMovedDirectlyBecomesTheAnchoredPosition) {
  RectTransform* rect = MakeRect("Corner", parent_->gameObject(), {0, 0}, {0, 0}, {10, 10}, {20, 20});
  rect->gameObject()->SetLocalPosition({-150, -100, 3});
  // The anchor reference is the parent's lower left corner (-200, -150).
  ExpectNear(rect->anchoredPosition(), {50, 50});
  EXPECT_FLOAT_EQ(rect->anchoredPosition3D().z, 3);
  // It now keeps that anchored position when the parent grows.
  parent_->SetSizeDelta({600, 300});
  ExpectNear(rect->anchoredPosition(), {50, 50});
  EXPECT_FLOAT_EQ(rect->gameObject()->localPosition().x, -250);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPosition) {
  RectTransform* other = MakeBox("Other", nullptr, {300, 0}, {200, 200});
  RectTransform* kept = MakeRect("Kept", parent_->gameObject(), {0, 0}, {0, 0}, {10, 10}, {20, 20});
  RectTransform* stays = MakeRect("Stays", parent_->gameObject(), {0, 0}, {0, 0}, {10, 10}, {20, 20});
  const Vector3 world = stays->position();

  kept->gameObject()->SetParent(other->gameObject(), false);
  ExpectNear(kept->anchoredPosition(), {10, 10});
  ExpectNear(kept->position(), other->position() + Vector3{-90, -90, 0});

  stays->gameObject()->SetParent(other->gameObject(), true);
  ExpectNear(stays->position(), world);
  // World (770, 400) is local (-490, -140) in Other, whose lower left is (-100, -100).
  ExpectNear(stays->anchoredPosition(), {-390, -40});
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangleAndBack) {
  canvas_->SetScaleFactor(2);
  // 200 x 100 canvas units, centred 100 right and 50 above the screen's centre.
  RectTransform* box = MakeBox("Box", nullptr, {100, 50}, {200, 100});
  const auto corners = box->GetWorldCorners();
  ExpectNear(corners[0], {960, 540, 0});   // screen pixels: scale 2 around (960, 540)
  ExpectNear(corners[2], {1360, 740, 0});

  struct Case {
    Vector2 screen;
    Vector2 local;
    bool inside;
  };
  const Case cases[] = {
      {{1160, 640}, {0, 0}, true},        // the pivot
      {{960, 540}, {-100, -50}, true},    // lower left edge counts as inside
      {{1360, 740}, {100, 50}, false},    // upper right edge does not
      {{959, 600}, {-100.5f, -20}, false},
      {{1300, 700}, {70, 30}, true},
  };
  for (const auto& c : cases) {
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, c.screen, nullptr, &local));
    ExpectNear(local, c.local);
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(box, c.screen), c.inside);
    // And back: the local point's world position is that screen point.
    const Vector3 world = box->gameObject()->TransformPoint({local.x, local.y, 0});
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, world), c.screen);
  }
}

TEST_F(RectTransformTest, RotatedRectanglesMapAndEdgeOnOnesDoNot) {
  RectTransform* box = MakeBox("Box", nullptr, {0, 0}, {200, 100});
  box->gameObject()->SetLocalEulerAngles({0, 0, 90});
  Vector2 local;
  // 30 px above the centre lies along the rotated x axis.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {960, 570}, nullptr, &local));
  ExpectNear(local, {30, 0});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {960, 630}));   // 90 along x
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {1030, 540}));  // 70 along -y

  box->gameObject()->SetLocalEulerAngles({0, 90, 0});
  Vector3 world;
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(box, {960, 540}, nullptr, &world));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {960, 540}));
}

}  // namespace
}  // namespace engine::uitest
