#include <cmath>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/controls/ScrollFlow.h"

namespace controls_test {
namespace {

class ScrollFlowTest : public ControlsTest {
 protected:
  void Make(int count, float start = 0.1f) {
    engine::SceneObject* root = Box(canvas, "Flow", {0, 0}, {1000, 300})->gameObject();
    root->AddComponent<engine::Image>();
    container = Box(root, "Items", {0, 0}, {1000, 300});
    for (int i = 0; i < count; ++i) {
      auto* item = Box(container->gameObject(), "Item" + std::to_string(i), {0, 0}, {100, 100})->gameObject();
      item->AddComponent<engine::Image>();
      item->AddComponent<UIControlScrollFlowItem>();
    }
    flow = root->AddComponent<UIControlScrollFlow>();
    flow->Rect = container;
    flow->StartValue = start;
    flow->MoveEnd.AddListener([this](UIControlScrollFlowItem* item) { ended.push_back(item); });
    flow->Refresh();
  }
  std::vector<float> Values() const {
    std::vector<float> out;
    for (const auto& item : flow->Items) out.push_back(item->v);
    return out;
  }
  static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
  }
  UIControlScrollFlowItem* Item(int i) const {
    return container->gameObject()->Find("Item" + std::to_string(i))->GetComponent<UIControlScrollFlowItem>();
  }
  engine::RectTransform* container = nullptr;
  UIControlScrollFlow* flow = nullptr;
  std::vector<UIControlScrollFlowItem*> ended;
};

TEST_F(ScrollFlowTest, RefreshLaysTheRingOutOnceEvenWhenCalledAgain) {
  Make(5);
  ExpectValues(Values(), {0.1f, 0.3f, 0.5f, 0.7f, 0.9f});
  EXPECT_EQ(flow->Current.get(), Item(2));
  EXPECT_EQ(ended, (std::vector<UIControlScrollFlowItem*>{Item(2)}));
  EXPECT_NEAR(flow->VMax, 0.9f, 1e-6f);
  // Local x and scale follow the curves.
  EXPECT_NEAR(Item(0)->gameObject()->localPosition().x, flow->GetPosition(0.1f), 1e-3f);
  EXPECT_NEAR(Item(2)->gameObject()->localScale().x, flow->GetScale(0.5f), 1e-6f);

  flow->Refresh();
  EXPECT_EQ(flow->Items.size(), 5u);
  EXPECT_EQ(flow->item_max, 5);
  ExpectValues(Values(), {0.1f, 0.3f, 0.5f, 0.7f, 0.9f});
}

TEST_F(ScrollFlowTest, AnItemAnchoredOffCentreIsPlacedByItsLocalPosition) {
  Make(0);
  auto* rect = Box(container->gameObject(), "Corner", {30, 40}, {100, 100});
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->gameObject()->AddComponent<UIControlScrollFlowItem>();
  const engine::Vector3 before = rect->localPosition();
  flow->Refresh();
  const engine::Vector3 at = rect->localPosition();
  EXPECT_NEAR(at.x, flow->GetPosition(0.1f), 1e-3f);
  EXPECT_NEAR(at.y, before.y, 1e-3f);
  EXPECT_NEAR(rect->GetComponent<UIControlScrollFlowItem>()->p.x, at.x, 1e-3f);
}

TEST_F(ScrollFlowTest, WrappingFollowsTheThresholds) {
  struct Case {
    int items;
    float drag;
    std::vector<float> values;
  };
  const Case cases[] = {
      // Left: an item wraps only below VMin - half a slot (0).
      {5, -0.09f, {0.01f, 0.21f, 0.41f, 0.61f, 0.81f}},
      {5, -0.11f, {0.19f, 0.39f, 0.59f, 0.79f, 0.99f}},
      // Right: the last item wraps as soon as it reaches VMax.
      {5, 0.01f, {-0.09f, 0.11f, 0.31f, 0.51f, 0.71f}},
      // A ring of one never wraps to the front.
      {1, 0.5f, {0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Make(c.items);
    flow->DragItems(c.drag);
    ExpectValues(Values(), c.values);
    engine::DestroyImmediate(flow->gameObject());
  }
}

TEST_F(ScrollFlowTest, AZeroDragSnapsOneSlotForwardInAFifthOfASecond) {
  Make(5);
  ended.clear();
  ui().Drag("Canvas/Flow", {0, 130}, {0, 130}, 1);  // beside the items, no movement
  flow->OnEndDrag_Do(nullptr);
  EXPECT_TRUE(flow->_anim);
  EXPECT_FLOAT_EQ(flow->AddV, 0.2f);
  StepFrames(3, 0.05);
  EXPECT_TRUE(ended.empty());
  StepFrames(2, 0.05);
  EXPECT_FALSE(flow->_anim);
  ASSERT_EQ(ended.size(), 1u);
  // Every item moved exactly one slot; the two that reached VMax came round.
  ExpectValues(Values(), {-0.1f, 0.1f, 0.3f, 0.5f, 0.7f});
  EXPECT_EQ(ended[0], Item(1));
  StepFrames(3, 0.05);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ScrollFlowTest, ADragReleasedBetweenSlotsSnapsByItsDirection) {
  Make(5);
  ui().Drag("Canvas/Flow", {0, 0}, {-65, 0}, 5);  // leftwards, past the drag threshold
  ASSERT_TRUE(flow->_anim);
  EXPECT_LT(flow->AddV, 0);  // back to the slot just passed
  StepFrames(10, 0.05);
  EXPECT_FALSE(flow->_anim);
  // Every item rests on a slot: 0.1 plus a whole number of slots.
  for (float v : Values()) {
    const float slots = (v - 0.1f) / 0.2f;
    EXPECT_NEAR(slots, std::round(slots), 1e-4f) << v;
  }
}

TEST_F(ScrollFlowTest, AClickBringsAnItemToTheMiddleUnlessItIsThereOrADragCameFirst) {
  Make(5);
  // Items lie on top of each other at x = (v - 0.5) * 500; the item at 0.7 sits 100 right.
  ui().Tap("Canvas/Flow/Items/Item2");
  EXPECT_FALSE(flow->_anim);
  EXPECT_TRUE(log().Contains("============OnPointerClickOK============"));
  ui().Tap("Canvas/Flow/Items/Item3");
  ASSERT_TRUE(flow->_anim);
  EXPECT_NEAR(flow->AddV, -0.2f, 1e-5f);
  StepFrames(6, 0.05);
  EXPECT_NEAR(Item(3)->v, 0.5f, 1e-5f);

  flow->SetVect({2, 0});  // a drag of more than one unit came first
  log().Clear();
  ui().Tap("Canvas/Flow/Items/Item4");
  EXPECT_FALSE(flow->_anim);
  EXPECT_TRUE(log().Contains("OnPointerClick:"));
  EXPECT_FALSE(log().Contains("OnPointerClickOK"));
}

TEST_F(ScrollFlowTest, LargerItemsDrawLaterAndItemsOutsideTheMiddleLast) {
  Make(5, 0.15f);  // 0.15 ... 0.95: the last lies outside [0.1, 0.9]
  flow->ScaleCurve = ScrollFlowCurve{{0, 1.5f}, {1, 0.5f}};  // smaller to the right
  flow->DragItems(0);
  Step();
  std::vector<std::string> order;
  for (int i = 0; i < container->gameObject()->childCount(); ++i)
    order.push_back(container->gameObject()->GetChild(i)->name());
  EXPECT_EQ(order, (std::vector<std::string>{"Item3", "Item2", "Item1", "Item0", "Item4"}));
}

}  // namespace
}  // namespace controls_test
