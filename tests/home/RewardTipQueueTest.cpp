// [home][ControlTipGetNewRewardData] The reward-tip queue behind the window
// manager's reward entry points: a burst of items paced one per 0.8 s plus
// two frames with shortened panels, a text and an item never started
// together, and a queue that goes on after its panel was closed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HudbFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "home/ShowGetItem.h"
#include "items/RewardCells.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"

namespace hudbtest {
namespace {

constexpr const char* kPanel = "TipGetNewRewardPanel";

std::string ItemCellText(engine::SceneObject* object) {
  auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : std::string();
}

class RewardTipQueueTest : public HudbTest {
 protected:
  void SetUp() override {
    HudbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(OpenHome(1, {"MasterControl/TipPos", "MasterControl/PropPos", "MasterControl/Props"}), nullptr);
    // Icons the sample's item pictures hold (the got-item icon loads them).
    for (int id = 501; id <= 510; ++id) Item(id, "ball_common");
    // The chat line's template and the game constants it reads (each item's
    // icon writes a line when it reaches the bag).
    Constants().prop_quality = {"#FFFFFF", "#FFFFFF", "#00FF00", "#0080FF", "#A020F0", "#FF8000"};
    if (!Config::MessageContent::MessageContentConfigDic.Get(1004)) {
      auto line = std::make_shared<Config::MessageContent>();
      line->message_id = 1004;
      line->messageContent = "messageContent_1004";
      Config::MessageContent::MessageContentConfigDic.Set(1004, line);
    }

  }
  // Steps frame by frame for `seconds`, noting when each panel appeared and
  // went (by the order it appeared in).
  void Watch(double seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds) + 1;
    for (int i = 0; i < frames; ++i) {
      Note();
      Step();
    }
    Note();
  }
  void Note() {
    const double now = engine::Time::time();
    engine::SceneObject* layer = manager().SceneUI.get();
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* root : {layer, layer->FindChild("TipPos")})
      if (root)
        for (int i = 0; i < root->childCount(); ++i)
          if (root->GetChild(i)->name() == kPanel) found.push_back(root->GetChild(i));
    for (engine::SceneObject* panel : found) {
      bool known = false;
      for (auto& seen : panels_) known = known || seen.object.get() == panel;
      if (!known) panels_.push_back({engine::Ref<engine::SceneObject>(panel), now, -1});
    }
    for (auto& seen : panels_)
      if (!seen.object && seen.gone < 0) seen.gone = now;
  }
  struct Seen {
    engine::Ref<engine::SceneObject> object;
    double born;
    double gone;
  };
  std::vector<Seen> panels_;
};

TEST_F(RewardTipQueueTest, TenItemsShowOneAfterAnotherAndTheFirstPanelsAreShortened) {
  const float time = 2;
  for (int id = 501; id <= 510; ++id)
    manager().ShowTip_GetNewReward(0, "item", id, 1, time, "", true);
  Watch(12);
  ASSERT_EQ(panels_.size(), 10u);
  const double spacing = ControlTipGetNewRewardData::kItemSpacing + 2 * kFrameSeconds;
  for (size_t i = 1; i < panels_.size(); ++i)
    EXPECT_NEAR(panels_[i].born - panels_[i - 1].born, spacing, 1.5 * kFrameSeconds) << i;
  // The first shows as it is queued, alone: it lives Time + 0.3; the second
  // finds nine queued, eight left: Time x 5/9 + 0.3; six queued, five left:
  // the fifth lives Time + 0.3.
  EXPECT_NEAR(panels_[0].gone - panels_[0].born, time + 0.3, 1.5 * kFrameSeconds);
  EXPECT_NEAR(panels_[1].gone - panels_[1].born, time * 5 / 9 + 0.3, 1.5 * kFrameSeconds);
  EXPECT_NEAR(panels_[4].gone - panels_[4].born, time + 0.3, 1.5 * kFrameSeconds);
  // Each item's icon went under the item anchor, named after the item.
  EXPECT_FALSE(ControlTipGetNewRewardData::Instance()->IsShow);
}

TEST_F(RewardTipQueueTest, ATextAndAnItemQueuedTogetherNeverStartTogether) {
  manager().ShowTip_GetNewReward(0, "item", 501, 1, 1, "", true);
  manager().ShowTip_GetNewReward(0, "", 0, 0, 1, "gained", false);
  Watch(4);
  ASSERT_EQ(panels_.size(), 2u);
  EXPECT_GE(panels_[1].born - panels_[0].born, ControlTipGetNewRewardData::kItemSpacing - kFrameSeconds / 2);
}

// Texts queued in one go wait for each other; the queue is over once the
// last is on screen, so a text queued later shows at once beside it.
TEST_F(RewardTipQueueTest, ATextQueuedAfterTheQueueRanOutShowsAtOnce) {
  manager().ShowTip_GetNewReward(0, "", 0, 0, 3, "first", false);
  Watch(0.3);
  ASSERT_EQ(panels_.size(), 1u);
  manager().ShowTip_GetNewReward(0, "", 0, 0, 3, "second", false);
  Watch(0.1);
  ASSERT_EQ(panels_.size(), 2u);
  EXPECT_LT(panels_[0].gone, 0) << "the first text is still on screen";
}

TEST_F(RewardTipQueueTest, ClosingAllTipsDuringATextTipDoesNotStallTheQueue) {
  manager().ShowTip_GetNewReward(0, "", 0, 0, 5, "first", false);
  manager().ShowTip_GetNewReward(0, "", 0, 0, 5, "second", false);
  Watch(0.2);
  ASSERT_EQ(panels_.size(), 1u);
  manager().CloseAllTips();
  Watch(1);
  ASSERT_EQ(panels_.size(), 2u);
  manager().ShowTip_GetNewReward(0, "item", 502, 1, 1, "", true);
  manager().CloseAllTips();
  Watch(2);
  EXPECT_EQ(panels_.size(), 3u);
}

TEST_F(RewardTipQueueTest, WithoutAnOwnActorADropPostsOnlyItsChatLineAndNoExperienceNone) {
  int lines = 0;
  Messenger::Listener listener;
  listener.AddListener<>("CreateChat", Messenger::Callback<>([&] { ++lines; }));
  manager().ShowTip_GetNewReward_3DMove(0, "item", 501, 2, 1, "", true);
  EXPECT_EQ(lines, 1);
  manager().ShowTip_GetNewReward_3DMove(2, "exp", 100, 0, 1, "", true);
  EXPECT_EQ(lines, 1);
  StepWithIo(3);
  EXPECT_EQ(lines, 1);
  listener.RemoveAllListener();
}

TEST_F(RewardTipQueueTest, TheGotItemIconShowsItsCountThenFliesToTheBagAndWritesOneLine) {
  int lines = 0;
  Messenger::Listener listener;
  listener.AddListener<>("CreateChat", Messenger::Callback<>([&] { ++lines; }));
  WinHome* home = WinHome::OpenedHome.get();
  manager().ShowTip_GetNewReward(0, "item", 501, 7, 1, "", true);
  auto anchored = [](const char* name) -> engine::SceneObject* {
    auto* queue = ControlTipGetNewRewardData::Instance();
    engine::SceneObject* anchor = queue ? queue->PropPos.get() : nullptr;
    return anchor ? anchor->FindChild(name) : nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return anchored("501") != nullptr; }, 300));
  engine::SceneObject* anchor = anchored("501")->parent();
  engine::SceneObject* icon = anchor->FindChild("501");
  auto* flight = icon->GetComponent<ShowGetItem>();
  ASSERT_NE(flight, nullptr);
  ASSERT_TRUE(StepUntil([&] { return ItemCellText(icon->FindChild("Num")) == "7"; }, 300));
  const double shown = engine::Time::time();
  const engine::Ref<engine::SceneObject> alive(icon);
  // It waits 3 s (one icon queued), then flies under the HUD and goes after
  // its 1 s flight, writing one chat line.
  ASSERT_TRUE(StepUntil([&] { return alive && alive->parent() == home->gameObject(); }, 300));
  EXPECT_NEAR(engine::Time::time() - shown, 3.0, 0.2);
  EXPECT_EQ(lines, 1);
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 300));
  EXPECT_EQ(lines, 1);

  // Experience 0: it flies on a tap at once and writes no line.
  Item(100, "ball_common");
  manager().ShowTip_GetNewReward(0, "exp", 100, 0, 1, "", true);
  ASSERT_TRUE(StepUntil([&] { return anchor->FindChild("100") != nullptr; }, 300));
  const engine::Ref<engine::SceneObject> exp(anchor->FindChild("100"));
  ASSERT_TRUE(StepUntil([&] { return exp && ItemCellText(exp->FindChild("Num")) == "0"; }, 300));
  exp->GetComponent<ShowGetItem>()->MoveEffect();
  EXPECT_EQ(exp->parent(), home->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !exp; }, 300));
  EXPECT_EQ(lines, 1);
  listener.RemoveAllListener();
}

// An icon whose flight lasts longer than its wait (a 3 s flight; under the
// HUD it counts among more than three displays, so it would go off again
// after 2 s) flies and writes its line once: one item gained is one line.
TEST_F(RewardTipQueueTest, AnIconOnALongFlightFliesAndWritesItsLineOnce) {
  int lines = 0;
  Messenger::Listener listener;
  listener.AddListener<>("CreateChat", Messenger::Callback<>([&] { ++lines; }));
  WinHome* home = WinHome::OpenedHome.get();
  manager().ShowTip_GetNewReward(0, "item", 502, 1, 3, "", true);
  engine::SceneObject* icon = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        auto* queue = ControlTipGetNewRewardData::Instance();
        icon = queue && queue->PropPos ? queue->PropPos->FindChild("502") : nullptr;
        return icon != nullptr;
      },
      300));
  const engine::Ref<engine::SceneObject> alive(icon);
  ASSERT_TRUE(StepUntil([&] { return alive && alive->parent() == home->gameObject(); }, 300));
  EXPECT_EQ(lines, 1);
  ASSERT_TRUE(StepUntil([&] { return !alive; }, 300));
  EXPECT_EQ(lines, 1);
  listener.RemoveAllListener();
}

}  // namespace
}  // namespace hudbtest
