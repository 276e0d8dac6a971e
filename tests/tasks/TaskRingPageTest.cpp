// The task window's ring page on the sample package's "TaskPanel", against
// the fake game server: the pick, running and finished views, the star
// refresh and its prices, fast completion and its cost item, the full-star
// button, ring tracking and the medal line.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "items/RewardCells.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskWindowsFixture.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

constexpr int32_t kRingTask = 7801;
// The same item pays for fast completion and is the first entry of the star reward, so its one
// item row serves both the cost cell and the reward cells.
constexpr int32_t kCostItem = 101;
constexpr int32_t kStarReward = 9401;
constexpr int32_t kNested = 9402;

// Each test starts with a taken ring at step 12 with 3 stars, enough money and the ring's task
// held. A test that needs another ring calls Ring() before OpenRing(), because Ring() only swaps
// the model and tells no open page.
class TaskRingPageTest : public taskwindows::TaskWindowsTest {
 protected:
  void SetUp() override {
    TaskWindowsTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // rows below would be laid on a half-built fixture.
    if (HasFatalFailure()) return;
    AllowError("没有找到这个任务所属道馆id");  // no main line in this fixture
    AllowError("没有找到Bundle");
    AllowError("不存在");
    auto ring = std::make_shared<Config::TaskRing>();
    ring->id = 1;
    ring->type = 1;
    ring->interval = Config::Array<int32_t>{1, 100};
    // The last number is the amount wanted: 2 tickets held are expected as a red 2/3, 3 tickets as
    // a green 3/3.
    ring->fastCompleteCost = Config::Array<int32_t>{1, kCostItem, 3};
    // These two prices set the boundaries in the star refresh test, where 499 gold and 19 diamonds
    // are each one short.
    ring->refreshGold = 500;
    ring->refreshDiamond = 20;
    ring->awards = Config::Array<int32_t>{kStarReward, kStarReward, kStarReward};
    Config::TaskRing::TaskRingConfigDic.Set(1, ring);
    // The star reward: an item, and a kind-3 entry whose heaviest nested entry shows.
    auto nested = std::make_shared<Config::Game_Reward>();
    nested->reward_id = kNested;
    // The last number of an entry is its weight. 30 beats 10, so the second reward cell is
    // expected to show item 103 with a count of 4, not item 102.
    nested->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 102, 1, 10},
                                                            Config::Array<int32_t>{1, 103, 4, 30}};
    Config::Game_Reward::GameRewardConfigDic.Set(kNested, nested);
    auto reward = std::make_shared<Config::Game_Reward>();
    reward->reward_id = kStarReward;
    reward->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, kCostItem, 2},
                                                            Config::Array<int32_t>{3, kNested, 0}};
    Config::Game_Reward::GameRewardConfigDic.Set(kStarReward, reward);
    // Goal rows at steps 50, 100 and 150. Their number is what the views test counts as reward
    // boxes, so adding a row here changes that expectation.
    for (int32_t step : {1, 2, 3}) {
      auto award = std::make_shared<Config::TaskRingStepAward>();
      award->id = step;
      award->step = step * 50;
      Config::TaskRingStepAward::TaskRingStepAwardConfigDic.Set(step, award);
    }
    auto row = std::make_shared<Config::Task>();
    row->id = kRingTask;
    row->type = Config::Task::跑环;
    row->task_name = "Ring errand";
    Config::Task::TaskConfigs.Set(kRingTask, row);
    // Added only when the table has no such row, so one that is already there is not replaced.
    if (!Config::PropData::GetItem(kCostItem)) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = kCostItem;
      item->name = "Ring ticket";
      item->prop_quality = 2;
      item->prop_icon = "ball_common";
      Config::PropData::PropConfigDic.Set(kCostItem, item);
    }
    Ring(Model::TaskRingBaseState::领取, 12, 3);
    // The page binds its buttons once the ring's task is held.
    MakeTask(kRingTask, Model::Task::任务进行中);
    // Both balances cover the refresh prices of 500 and 20, so a test runs short only when it
    // lowers a balance itself.
    Model::User::Me->Gold = 1000;
    Model::User::Me->Diamond = 100;
  }
  // The config tables are static and outlive the fixture, so ring and goal rows left in them would
  // still be there for the next test.
  void TearDown() override {
    Config::TaskRing::TaskRingConfigDic.Clear();
    Config::TaskRingStepAward::TaskRingStepAwardConfigDic.Clear();
    TaskWindowsTest::TearDown();
  }
  // Replaces the player's whole ring state instead of editing it, so nothing carries over from an
  // earlier call. The ring type and the task id are fixed; state, step, stars and total are what
  // the views depend on.
  static void Ring(Model::TaskRingBaseState::RunState state, int32_t step, int32_t stars, int32_t total = 100) {
    auto ring = std::make_shared<Model::TaskRingState>(Pb::TaskRingState());
    ring->baseState = std::make_shared<Model::TaskRingBaseState>(Pb::TaskRingBaseState());
    auto& base = *ring->baseState;
    base.RunTaskState = state;
    base.m_RingType = Model::TaskRingBaseState::简单;
    base.CurrentStep = step;
    base.CurrentStar = stars;
    base.TotalStep = total;
    base.TaskID = kRingTask;
    Model::User::Me->m_TaskRingStateData = ring;
  }
  WinTaskPanel* OpenRing() {
    // The cast gives null both when no window opened and when it has another type, so callers
    // assert on the result. The parameter has to be an exact int32_t, since std::any does not
    // convert between number types.
    auto* panel = dynamic_cast<WinTaskPanel*>(Open("TaskPanel", "WinTaskPanel", std::any(int32_t{3})));
    StepFor(1.1);
    return panel;
  }
  static std::string Label(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Looks at the whole parent chain, so a node that is active under a hidden parent is not shown.
  // A null node counts as not shown too.
  static bool Shown(engine::SceneObject* node) { return node && node->activeInHierarchy(); }
  // A running total for the whole test, not the number since the last call; FastCompletions()
  // counts the same way.
  size_t Refreshes() const { return Requests<Pb::Task_RefreshRingStar>(PbID::Message::TaskRefreshRingStar).size(); }
  size_t FastCompletions() const {
    return Requests<Pb::Task_FastCompleteRingTask>(PbID::Message::TaskFastCompleteRingTask).size();
  }
  // Taps through the client and lets a request, if any, reach the server.
  void TapAndSettle(engine::SceneObject* button) {
    // A failed assertion leaves only this helper: the failure is recorded and the calling test
    // goes on.
    ASSERT_TRUE(Tap(button));
    StepFor(0.3);
  }
};

TEST_F(TaskRingPageTest, TheViewsFollowTheRingStateWithTheirCountsAndRewards) {
  struct Case {
    Model::TaskRingBaseState::RunState state;
    int32_t step, total;
    bool pick, finished;
    std::string count;
  } cases[] = {
      {Model::TaskRingBaseState::未领取, 0, 0, true, false, "<color=#068235>1</color>/1"},
      {Model::TaskRingBaseState::未领取, 60, 60, false, true, "<color=#fa3637>60</color><color=#1c2953>/100</color>"},
      {Model::TaskRingBaseState::领取, 12, 60, false, false, "<color=#fa3637>12</color><color=#1c2953>/100</color>"},
  };
  // The first two cases share one state and differ only in their steps: 0 of 0 expects the pick
  // page, 60 of 60 the finished view. The count ends in /100 although the total is 60, so it does
  // not come from TotalStep; 100 is the upper end of the ring's interval.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Ring(c.state, c.step, 3, c.total);
    WinTaskPanel* panel = OpenRing();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->Right_Run_PickBgTran.get()), c.pick);
    EXPECT_EQ(Shown(panel->Run_Content.get()), !c.pick);
    // The finished view does not replace the content: a finished ring expects both to be visible.
    EXPECT_EQ(Shown(panel->Run_Finish.get()), c.finished);
    EXPECT_EQ(c.pick ? Label(panel->Right_Run_PickBgTran.get(), "top/count/Text")
                     : Label(panel->Run_Content.get(), "top/schedule/Text"),
              c.count);
    if (!c.pick) { EXPECT_EQ(panel->Run_RewardboxContent->childCount(), 1u + 3u) << "one box per goal row"; }
    if (!c.pick && !c.finished) {
      EXPECT_EQ(Label(panel->Run_Content.get(), "mid/bg/taskName"), "Ring errand");
      // Star 3's reward: the item itself, and the nested reward's heaviest entry.
      engine::SceneObject* grids = panel->Run_Task_Reward_Content.get();
      // Child 0 is the template, so the two reward entries give three children and the cells start
      // at index 1.
      ASSERT_EQ(grids->childCount(), 3u);
      auto* first = grids->GetChild(1)->GetComponent<ShowRewardGridData>();
      auto* second = grids->GetChild(2)->GetComponent<ShowRewardGridData>();
      ASSERT_TRUE(first && second);
      EXPECT_EQ(first->game_prop_id, kCostItem);
      EXPECT_EQ(second->game_prop_id, 103);
      EXPECT_EQ(second->ActualNum, 4);
    }
    panel->Close();
    // Open() takes whatever window GetWindow finds under the type name, so a panel still closing
    // could be mistaken for the next case's.
    ASSERT_TRUE(Pump([&] { return Listed("WinTaskPanel") == nullptr; }));
  }
  // A state that is neither taken nor not taken fills neither view.
  Ring(static_cast<Model::TaskRingBaseState::RunState>(0), 0, 3, 0);
  WinTaskPanel* panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->Run_Content.get()));
  EXPECT_EQ(Label(panel->Right_Run_PickBgTran.get(), "top/count/Text"), "") << "the pick page unfilled";
  EXPECT_EQ(panel->Run_ShowReward->childCount(), 1u) << "no reward cells";
}

// The ring page's buttons, its cost cell and the pick page's reward cells
// take no click kind of their own.
TEST_F(TaskRingPageTest, TheRingPagesTapsTakeNoClickKind) {
  using K = UIPointerEventTrigger::UIType;
  WinTaskPanel* panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  for (const char* path : {"down/CompleteBtn", "top/schedule/fullStarBtn", "top/left/goldRefBtn",
                           "top/left/DiamondsBtn", "down/inputBg"}) {
    SCOPED_TRACE(path);
    // Comparing the whole list also fails on a second click entry, not just on a wrong kind.
    EXPECT_EQ(engine::testing::ClickKinds(panel->Run_Content->Find(path)), std::vector<K>{K::Other});
  }
  panel->Close();
  ASSERT_TRUE(Pump([&] { return Listed("WinTaskPanel") == nullptr; }));
  // The pick page's reward cells, one per item of the constants' list.
  const auto constants = Config::GameConstant::GetItemDefault();
  ASSERT_TRUE(constants && !constants->RunTask_Reward.empty());
  for (int32_t id : constants->RunTask_Reward) {
    // The constants' list may name items the table lacks; they get a plain row so that each cell
    // has an item to draw.
    if (Config::PropData::GetItem(id)) continue;
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = id;
    item->prop_quality = 2;
    item->prop_icon = "ball_common";
    Config::PropData::PropConfigDic.Set(id, item);
  }
  Ring(Model::TaskRingBaseState::未领取, 0, 3, 0);
  panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* rewards = panel->Run_ShowReward.get();
  // Without this the loop below would pass on a page that built no cells; child 0 is the template
  // and is skipped.
  ASSERT_GT(rewards->childCount(), 1u);
  for (size_t i = 1; i < static_cast<size_t>(rewards->childCount()); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(rewards->GetChild(i)), std::vector<K>{K::Other});
}

TEST_F(TaskRingPageTest, StarRefreshesPayGoldOrDiamondsAndTenStarsHideTheButtons) {
  WinTaskPanel* panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* content = panel->Run_Content.get();
  TapAndSettle(content->Find("top/left/goldRefBtn"));
  TapAndSettle(content->Find("top/left/DiamondsBtn"));
  ASSERT_TRUE(WaitRequests<Pb::Task_RefreshRingStar>(PbID::Message::TaskRefreshRingStar, 2));
  // The requests are kept in arrival order, so the tap order above makes the first one gold (1)
  // and the second diamonds (2).
  const auto sent = Requests<Pb::Task_RefreshRingStar>(PbID::Message::TaskRefreshRingStar);
  EXPECT_EQ(sent[0].refreshtype(), 1);
  EXPECT_EQ(sent[1].refreshtype(), 2);

  // Short of gold: the gold button tips and sends nothing; the full-star
  // button tips and pays with diamonds instead.
  Model::User::Me->Gold = 499;
  TapAndSettle(content->Find("top/left/goldRefBtn"));
  TapAndSettle(content->Find("top/schedule/fullStarBtn"));
  ASSERT_TRUE(WaitRequests<Pb::Task_RefreshRingStar>(PbID::Message::TaskRefreshRingStar, 3));
  EXPECT_EQ(Requests<Pb::Task_RefreshRingStar>(PbID::Message::TaskRefreshRingStar)[2].refreshtype(), 2);
  // Short of both: nothing more goes out, and the full-star button brings
  // up the diamond-shortage box (which then covers the page's buttons).
  Model::User::Me->Diamond = 19;
  TapAndSettle(content->Find("top/schedule/fullStarBtn"));
  EXPECT_EQ(Windows()._winMsgBoxs.size(), 1u);
  // Called directly because the box covers the button. The total stays at three: gold, diamonds,
  // and the full-star button's diamond payment.
  panel->OnClickDiamondsRefreshRunTask();
  StepFor(0.5);
  EXPECT_EQ(Refreshes(), 3u);

  // Only the refresh answers draw the star row; a rebuild of the page with
  // the ring's 3 stars leaves it as the last answer drew it.
  auto lit = [&] {
    // Each child of the row is one star, with no template among them. Reading activeSelf counts
    // the lit stars whatever their parents show.
    engine::SceneObject* lights = panel->Run_Star_Content.get();
    size_t n = 0;
    for (size_t i = 0; i < static_cast<size_t>(lights->childCount()); ++i) n += lights->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
  };
  // 4 stars keep the refresh buttons, 10 swap them for the already-full mark.
  for (int32_t stars : {4, 10}) {
    Pb::Task_RefreshRingStar_Response answer;
    answer.set_star(stars);
    server_->SendMessage(ClientType::Game, PbID::Message::TaskRefreshRingStar, answer);
    ASSERT_TRUE(Pump([&] { return lit() == static_cast<size_t>(stars); }));
    EXPECT_EQ(Shown(content->Find("top/AlreadyFull")), stars == 10);
    EXPECT_EQ(Shown(content->Find("top/left")), stars != 10);
  }
  panel->InitRuntTaskShow();
  EXPECT_EQ(lit(), 10u);
}

TEST_F(TaskRingPageTest, FastCompletionWantsItsCostItemAndTheCostTurnsRedBelowIt) {
  // One below the cost of 3 and exactly at it.
  for (int64_t held : {2, 3}) {
    SCOPED_TRACE(held);
    Pb::Bag bag;
    auto* stack = bag.add_pileitemslist();
    stack->set_configid(kCostItem);
    stack->set_instanceid(1);
    stack->set_num(held);
    Model::User::Me->InitPileItems(bag);
    WinTaskPanel* panel = OpenRing();
    ASSERT_NE(panel, nullptr);
    const std::string cost = Label(panel->Run_Content.get(), "down/inputBg/Text");
    EXPECT_EQ(cost, held < 3 ? "<color=#FF0022>2</color>/3" : "<color=#02be02>3</color>/3");
    // The server's record grows over both rounds, so each compares with its own starting count.
    const size_t before = FastCompletions();
    TapAndSettle(panel->Run_Content->Find("down/CompleteBtn"));
    if (held < 3) {
      EXPECT_TRUE(Pump([&] { return Windows().GetWindow("WinGetWay") != nullptr; }));
      // Gives a request sent by mistake time to arrive before the count is read.
      StepFor(0.5);
      EXPECT_EQ(FastCompletions(), before);
      Windows().CloseWindow(Windows().GetWindow("WinGetWay"));
    } else {
      ASSERT_TRUE(WaitRequests<Pb::Task_FastCompleteRingTask>(PbID::Message::TaskFastCompleteRingTask, before + 1));
      // The finish window waits for the server's answer, so the test has to send one; an empty
      // answer is enough.
      server_->SendMessage(ClientType::Game, PbID::Message::TaskFastCompleteRingTask,
                           Pb::Task_FastCompleteRingTask_Response());
      EXPECT_TRUE(Pump([&] { return Windows().GetWindow("WinTaskFinish") != nullptr; }));
    }
    panel->Close();
    ASSERT_TRUE(Pump([&] { return Listed("WinTaskPanel") == nullptr; }));
  }
}

TEST_F(TaskRingPageTest, TrackingAndTheFullStarSwitchAreStoredPerRole) {
  WinTaskPanel* panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  auto* track = panel->Run_Content->Find("mid/bg/Toggle")->GetComponent<engine::Toggle>();
  auto* maxStar = panel->Run_Content->Find("top/schedule/maxStarToggle")->GetComponent<engine::Toggle>();
  ASSERT_TRUE(track && maxStar);
  EXPECT_FALSE(Model::TaskManager::GetTrackRunTask(Model::User::Me->ID));
  // Setting the toggle runs its listener, and the result is read back from the stored value under
  // the player's ID, not from the toggle.
  track->SetIsOn(true);
  EXPECT_TRUE(Model::TaskManager::GetTrackRunTask(Model::User::Me->ID));
  maxStar->SetIsOn(true);
  EXPECT_TRUE(WinTaskPanel::GetIsMaxSatr());
  // With the switch on, the full-star button sends nothing.
  TapAndSettle(panel->Run_Content->Find("top/schedule/fullStarBtn"));
  StepFor(0.5);
  // 1000 gold would pay for a refresh, so only the switch can explain that nothing was sent.
  EXPECT_EQ(Refreshes(), 0u);
  maxStar->SetIsOn(false);
  EXPECT_FALSE(WinTaskPanel::GetIsMaxSatr());
}

TEST_F(TaskRingPageTest, TheMedalLineShowsTheGainOrTheRankRiseForASecondAndAHalf) {
  WinTaskPanel* panel = OpenRing();
  ASSERT_NE(panel, nullptr);
  // The baseline for the gain: 55 - 40 gives "+15". The second notice also raises the medals, but
  // with the rank one higher the rank text is expected instead of a number.
  Model::User::Me->Medal = 40;
  const int32_t rank = Model::User::Me->MedalLv;
  struct Case {
    int32_t medal, rank;
    std::string line;
  } cases[] = {
      {55, rank, "+15"},
      {60, rank + 1, Localization::GetString("-100420").value_or("-100420")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Pb::UserMedalChanged_Notify notice;
    notice.set_medal(c.medal);
    notice.set_medallv(c.rank);
    server_->SendMessage(ClientType::Game, PbID::Message::UserMedalChanged, notice);
    ASSERT_TRUE(Pump([&] { return !panel->medalAddNum->text().empty(); }));
    EXPECT_EQ(panel->medalAddNum->text(), c.line);
    // Time runs from the frame the line appeared. It must still stand after 1.3 s and be gone
    // after 1.7 s, which brackets the second and a half; the empty text also lets the next case
    // wait for a fresh line.
    StepFor(1.3);
    EXPECT_FALSE(panel->medalAddNum->text().empty());
    StepFor(0.4);
    EXPECT_TRUE(panel->medalAddNum->text().empty());
  }
}

}  // namespace
