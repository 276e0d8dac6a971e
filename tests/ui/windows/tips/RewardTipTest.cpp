// Reward tips: the entry points hand gains to the reward-tip queue; a
// panel's delay routine moves the oldest panel away and frees the queue.

#include <gtest/gtest.h>

#include "TipsTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/windows/tips/TipHooks.h"
#include "ui/windows/tips/WindowTipGetNewReward.h"

namespace {

using Layer = WindowManager::WindowLayer;
using tipstest::TipsTest;

// Both hooks set in SetUp capture the fixture itself: the anchor hook answers with anchor_, and
// the done hook counts in `done` how often the queue was told it may go on. A test reads `done` to
// learn when that happened, so it sees an early, late or repeated release.
class RewardTipTest : public TipsTest {
 protected:
  void SetUp() override {
    TipsTest::SetUp();
    anchor_ = engine::SceneObject::Create("TipPos", layer(Layer::SceneUI));
    // Panels become children of this node while they wait, so it gets a RectTransform like the
    // interface nodes around it.
    anchor_->AddComponent<engine::RectTransform>();
    TipHooks::rewardTipAnchor = [this] { return anchor_.get(); };
    TipHooks::rewardTipDone = [this] { ++done; };
  }

  // A panel made as the queue makes it: transparent, on the SceneUI layer.
  WindowTipGetNewReward* MakePanel(const std::string& text) {
    engine::SceneObject* copy = engine::Instantiate(*manager().TipGetNewReward, layer(Layer::SceneUI));
    copy->SetName("TipGetNewRewardPanel");
    // The panel starts at alpha 0, so a later alpha above 0.5 proves that the move effect faded it
    // in.
    copy->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* tip = copy->AddComponent<WindowTipGetNewReward>();
    tip->SetTip_Text(text);
    return tip;
  }
  static float AlphaOf(engine::SceneObject* object) {
    return object->GetComponent<engine::CanvasGroup>()->alpha();
  }

  engine::Ref<engine::SceneObject> anchor_;
  int done = 0;
};

// The last argument picks the kind of gain: false sends the text with its time, true sends the
// item with its battle type. Both entry points share the text queue, but an item goes to
// queueRewardItem from the plain one and to dropRewardItem from the 3DMove one.
TEST_F(RewardTipTest, EntryPointsHandGainsToTheQueue) {
  std::vector<std::string> seen;
  // The three hooks append to one list, so the comparison at the end checks the order of the calls
  // as well as their arguments. The time is cut to a whole number to give plain text, 3.0 becoming
  // "3".
  TipHooks::queueRewardText = [&](const std::string& text, float time) {
    seen.push_back("text " + text + " " + std::to_string(static_cast<int>(time)));
  };
  TipHooks::queueRewardItem = [&](const RewardTipEntry& item, int battleType) {
    seen.push_back("item " + item.name + " " + std::to_string(item.id) + "x" + std::to_string(item.num) + " b" +
                   std::to_string(battleType));
  };
  TipHooks::dropRewardItem = [&](const RewardTipEntry& item, int battleType) {
    seen.push_back("drop " + item.name + " b" + std::to_string(battleType));
  };
  manager().ShowTip_GetNewReward(2, "", 0, 0, 3, "任务完成", false);
  // Battle type 4, id 1001 and count 5 arrive as "item 精灵球 1001x5 b4"; the time of 2 isn't handed
  // to the item hook.
  manager().ShowTip_GetNewReward(4, "精灵球", 1001, 5, 2, "", true);
  manager().ShowTip_GetNewReward_3DMove(2, "金币", 1, 100, 2, "", true);
  manager().ShowTip_GetNewReward_3DMove(2, "", 0, 0, 1, "经验", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"text 任务完成 3", "item 精灵球 1001x5 b4", "drop 金币 b2",
                                            "text 经验 1"}));
}

TEST_F(RewardTipTest, PanelFillsItsItemOrTextSide) {
  WindowTipGetNewReward* tip = MakePanel("x");
  engine::SceneObject* object = tip->gameObject();
  EXPECT_FALSE(object->Find("Border")->activeSelf());
  EXPECT_TRUE(object->Find("Border_1")->activeSelf());
  EXPECT_EQ(object->Find("Border_1/Text")->GetComponent<engine::Text>()->text(), "x");
  // The same panel is filled a second time, which shows that each setter also hides the side the
  // other one had switched on.
  tip->SetTip_Prop("精灵球", 1001, 5);
  EXPECT_TRUE(object->Find("Border")->activeSelf());
  EXPECT_FALSE(object->Find("Border_1")->activeSelf());
  EXPECT_EQ(object->Find("Border/BG/NameText")->GetComponent<engine::Text>()->text(), "精灵球");
  EXPECT_EQ(object->Find("Border/BG/NumText")->GetComponent<engine::Text>()->text(), "*5");
  EXPECT_EQ(tip->RewardID(), 1001);
}

// With a delay of 0 the panel fades in under the anchor during the first second. At 1.0 s the
// queue is freed and the panel goes back to the SceneUI layer, where it rises by kTextRise and
// fades until 2.0 s.
TEST_F(RewardTipTest, WithFewPanelsTheOldestRisesSlowlyUnderTheAnchorsParent) {
  WindowTipGetNewReward* tip = MakePanel("one");
  engine::Ref<engine::SceneObject> object(tip->gameObject());
  const double start = engine::Time::time();
  tip->MoveEffect_Text(0);
  EXPECT_EQ(object->parent(), anchor_.get());
  // One frame of 0.05 s before the release, so a queue freed too early is caught here.
  StepTo(start, 0.95);
  EXPECT_EQ(done, 0);
  EXPECT_GT(AlphaOf(object.get()), 0.5f) << "fading in";
  StepTo(start, 1.0);
  EXPECT_EQ(done, 1) << "the queue may show the next one";
  EXPECT_EQ(object->parent(), layer(Layer::SceneUI));
  StepTo(start, 2.0);
  EXPECT_NEAR(object->localPosition().y, WindowTipGetNewReward::kTextRise, 1);
  EXPECT_LT(AlphaOf(object.get()), 0.01f);
}

TEST_F(RewardTipTest, WithThreePanelsTheOldestJumpsToTheTopLayerAndIsGoneWithinHalfASecond) {
  WindowTipGetNewReward* oldest = MakePanel("one");
  engine::Ref<engine::SceneObject> oldestObject(oldest->gameObject());
  oldest->MoveEffect_Text(5);  // still waiting when the others arrive
  MakePanel("two")->MoveEffect_Text(5);
  const double start = engine::Time::time();
  WindowTipGetNewReward* third = MakePanel("three");
  third->MoveEffect_Prop(0.5f);
  StepTo(start, 0.5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(oldestObject->parent(), layer(Layer::Top));
  // The Top layer is used here without a window, so the cover must stay hidden.
  EXPECT_FALSE(manager().Mask->activeSelf());
  StepTo(start, 0.75);
  EXPECT_NEAR(oldestObject->localPosition().y, 200, 1);
  EXPECT_NEAR(oldestObject->localPosition().x, 6.5f, 1e-3);
  // The move began at 0.5 s, so half a second ends at 1.0 s; one more frame of 0.05 s gives 1.05.
  StepTo(start, 1.05);
  EXPECT_NEAR(oldestObject->localScale().x, 1.4f, 1e-3);
  EXPECT_LT(AlphaOf(oldestObject.get()), 0.01f);
  // Three panels less the one that moved leaves two under the anchor.
  EXPECT_EQ(anchor_->childCount(), 2);
}

// A queue that waits for its done call would stall if a panel vanished during its delay. The panel
// is destroyed after one frame of a 2 s wait, and the call must still come, exactly once.
TEST_F(RewardTipTest, PanelDestroyedWhileWaitingStillFreesTheQueue) {
  WindowTipGetNewReward* tip = MakePanel("one");
  tip->MoveEffect_Text(2);
  Step();
  manager().CloseAllTips();  // not listed: the queue keeps its own panels
  engine::Destroy(tip->gameObject());
  Step();
  EXPECT_EQ(done, 1);
  // Running on shows that the abandoned delay doesn't report a second time.
  StepFrames(90);
  EXPECT_EQ(done, 1);
}

}  // namespace
