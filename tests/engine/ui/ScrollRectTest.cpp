#include "UiTestSupport.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine::uitest {
namespace {

// A 200 x 300 vertical list of 900, laid out as "Viewport/Content" with no
// references set.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    SceneObject* object = MakeBox("Scroll", nullptr, {0, 0}, {200, 300})->gameObject();
    RectTransform* viewport = MakeRect("Viewport", object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    content_ = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 900}, {0.5f, 1});
    scroll_ = object->AddComponent<ScrollRect>();
    scroll_->SetHorizontal(false);
    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll_->onValueChanged.AddListener([this](Vector2 p) { positions_.push_back(p.y); });
  }
  // A player's drag in `steps` moves, a frame each.
  void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
    PointerEventData data = PointerAt(from);
    scroll_->OnInitializePotentialDrag(data);
    scroll_->OnBeginDrag(data);
    for (int i = 1; i <= steps; ++i) {
      data.position = from + (to - from) * (static_cast<float>(i) / steps);
      scroll_->OnDrag(data);
      runtime_.Step(1.0 / 30);
    }
    if (release) scroll_->OnEndDrag(data);
  }
  float ContentY() const { return content_->anchoredPosition().y; }

  static constexpr Vector2 kCentre{960, 540};
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<float> positions_;
};

TEST_F(ScrollRectTest, ClampedContentStaysInsideTheView) {
  EXPECT_EQ(scroll_->content(), content_);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);  // at the top
  Drag(kCentre, kCentre + Vector2{0, 1000}, 4);
  EXPECT_FLOAT_EQ(ContentY(), 600);  // the bottom edges meet
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
  ASSERT_FALSE(positions_.empty());
  EXPECT_FLOAT_EQ(positions_.back(), 0);

  Drag(kCentre, kCentre - Vector2{0, 2000}, 2);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  runtime_.StepFrames(10, 1.0 / 30);  // no glide past the end
  EXPECT_FLOAT_EQ(ContentY(), 0);

  scroll_->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentY(), 450);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesTheContent) {
  SceneObject* bar_object = MakeBox("Scrollbar Vertical", scroll_->gameObject(), {110, 0}, {20, 300})->gameObject();
  RectTransform* handle = MakeRect("Handle", bar_object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* bar = bar_object->AddComponent<Scrollbar>();
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  bar->SetHandleRect(handle);
  scroll_->SetVerticalScrollbar(bar);
  EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-5f);
  EXPECT_FLOAT_EQ(bar->value(), 1);

  Drag(kCentre, kCentre + Vector2{0, 300}, 3);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  ExpectNear(handle->anchorMin(), {0, 1.0f / 3});

  // The chat list's "back to the newest" sets the bar to the top.
  bar->SetValue(1);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  EXPECT_FLOAT_EQ(positions_.back(), 1);
}

TEST_F(ScrollRectTest, ElasticPullSpringsBackAndInertiaComesToRest) {
  scroll_->SetMovementType(ScrollRect::MovementType::Elastic);
  Drag(kCentre, kCentre - Vector2{0, 200}, 4);
  // Pulled past the top, resisting: less than the 200 the finger moved.
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -200);
  runtime_.StepFrames(60, 1.0 / 30);
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  EXPECT_EQ(scroll_->velocity(), Vector2{});

  // A quick flick in the middle keeps gliding after release, then stops.
  scroll_->SetVerticalNormalizedPosition(0.5f);
  Drag(kCentre, kCentre + Vector2{0, 60}, 3);
  const float released = ContentY();
  EXPECT_GT(scroll_->velocity().y, 0);
  runtime_.Step(1.0 / 30);
  EXPECT_GT(ContentY(), released);
  runtime_.StepFrames(300, 1.0 / 30);
  const float rest = ContentY();
  EXPECT_EQ(scroll_->velocity(), Vector2{});
  runtime_.StepFrames(5, 1.0 / 30);
  EXPECT_FLOAT_EQ(ContentY(), rest);
  EXPECT_LE(rest, 600.01f);
}

TEST_F(ScrollRectTest, ShrunkContentReturnsAfterALayoutPassAndWheelScrolls) {
  scroll_->SetVerticalNormalizedPosition(0);  // at the bottom
  EXPECT_FLOAT_EQ(ContentY(), 600);
  content_->SetSizeDelta({0, 200});
  LayoutRebuilder::ForceRebuildLayoutImmediate(scroll_->rectTransform());
  runtime_.Step(1.0 / 30);
  // Content smaller than the view sits at the top (its pivot side).
  EXPECT_FLOAT_EQ(ContentY(), 0);

  content_->SetSizeDelta({0, 900});
  PointerEventData wheel = PointerAt(kCentre);
  wheel.scrollDelta = {0, -50};  // the wheel turned down moves the content up
  scroll_->OnScroll(wheel);
  EXPECT_FLOAT_EQ(ContentY(), 50);
}

}  // namespace
}  // namespace engine::uitest
