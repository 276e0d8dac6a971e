// The diamond princess window on the sample template after a real login:
// the board from the first state answer, the draw (cap, cost, free draw,
// the blink and the mask), the chests' items, the refresh, a refused draw, the countdown's
// single request and the one more at once on a past refresh time, the
// announcements, and the routines ending with the window.

#include <gtest/gtest.h>

#include <optional>

#include "TrainRoadFixture.h"
#include "activity/trainroad/WinDiamondPrincess.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/DiamondPrincessActivity.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/lumbrox.pb.h"

namespace trainroadtest {
namespace {

constexpr int32_t kPrincess = 62;
constexpr uint32_t kState = 240518, kDraw = 240514, kRefresh = 240515, kChest = 240516;

class DiamondPrincessTest : public TrainRoadFixture {
 protected:
  // Logs in with the draw activity and opens its window; the state answer
  // brings `state` with `pool`.
  WinDiamondPrincess* OpenPrincess(const Pb::DynAct_LumbroxUserState& state, const TrainRoadScript::Pool& pool,
                                   const std::string& config = "diamond_princess") {
    road_->SetRawAnswer(kState, TrainRoadScript::StateAnswer(state, pool));
    Pb::DynamicActivity_LoginActivityDatas_Notify list;
    *list.add_activities() = TrainRoadScript::Princess(kPrincess, config);
    Login(list);
    auto* win = Open<WinDiamondPrincess>("diamondprincess_ui", "DiamondPrincess", "WinDiamondPrincess",
                                         std::any(kPrincess));
    if (win) Pump([&] { return !win->isStart; });
    return win;
  }
  static Pb::DynAct_LumbroxUserState State(int32_t draws, int32_t refreshes = 0,
                                           std::optional<int64_t> refreshTime = std::nullopt) {
    return TrainRoadScript::PrincessState(draws, 10, refreshTime.value_or(Now()), refreshes, {0, 2, 2});
  }
  static int Cells(WinDiamondPrincess* win) {
    int n = 0;
    engine::SceneObject* board = win->maps.get();
    for (int i = 0; i < board->childCount(); ++i) n += board->GetChild(i)->activeSelf();
    return n;
  }
};

TEST_F(DiamondPrincessTest, TheBoardShowsCountsDrawnMasksAndTheFreeLabels) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 1));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Cells(win), 24);
  engine::SceneObject* board = win->maps.get();
  // Reward 8006 gives 25000 items.
  EXPECT_EQ(TextAt(board, "8006/Num"), Localization::StrFormat("-300159", 2));
  EXPECT_TRUE(Shown(board, "8001/Mask"));
  EXPECT_FALSE(Shown(board, "8002/Mask"));
  // A free draw and a free refresh.
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Baozi/Text"), Text("-100047"));
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Diamond/Text"), Text("-100047"));
  EXPECT_EQ(WinDiamondPrincess::GetTimeForTimeStamp(3725), "01:02:05");
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Text/RefreshTime"), "12:00:00");
}

// The kinds decide the sounds: the four buttons sound as common buttons;
// the chests and the board's cells take their taps with no click kind.
TEST_F(DiamondPrincessTest, TheControlsCarryTheirClickKinds) {
  using Kind = UIPointerEventTrigger::UIType;
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 1));
  ASSERT_NE(win, nullptr);
  ASSERT_FALSE(win->mapsPool.empty());
  const std::vector<std::pair<engine::SceneObject*, Kind>> cases = {
      {win->close_btn.get(), Kind::CommonButton}, {win->get_btn.get(), Kind::CommonButton},
      {win->rule_btn.get(), Kind::CommonButton},  {win->refresh_btn.get(), Kind::CommonButton},
      {win->box_content->Find("0"), Kind::Other}, {win->mapsPool.begin()->second.get(), Kind::Other},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(cases[i].first), std::vector<Kind>{cases[i].second}) << "control " << i;
}

TEST_F(DiamondPrincessTest, TheRuleButtonShowsTheRulesWithoutTheCover) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 1));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(RuleShown(win->rule_btn.get()), std::make_pair(Text("-1005478"), false));
}

TEST_F(DiamondPrincessTest, TheCapRefusesBeforeSendingAndAFreeDrawGoesWithoutBuns) {
  WinDiamondPrincess* win = OpenPrincess(State(25), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  win->GetAward();
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-1005479"));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxDraw), 0u);
  // 24 draws allow one more; at 30 the shown cost is entry 24.
  auto& activity = *win->_activity;
  activity.m_currentDrawTimes = 30;
  win->UpdateDiamondAndBaozi();
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Baozi/Text"), "0/3");
  activity.m_currentDrawTimes = 0;
  win->GetAward();
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxDraw, 1));
  EXPECT_TRUE(win->isOnGetEffect);
}

TEST_F(DiamondPrincessTest, AShortCostListRefusesTheDraw) {
  WinDiamondPrincess* win = OpenPrincess(State(5), TrainRoadScript::PoolOf(24, 0), "diamond_princess_short");
  ASSERT_NE(win, nullptr);
  win->GetAward();
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxDraw), 0u);
  EXPECT_FALSE(win->isOnGetEffect);
}

TEST_F(DiamondPrincessTest, TheBlinkRunsOverTheLastFourThenThePrizeAndMasksAtTheEnd) {
  // Five undrawn cells, 8020 to 8024; the draw takes 8020 and leaves four.
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 19));
  ASSERT_NE(win, nullptr);
  Pb::DynAct_LumbroxDrawRsp draw;
  draw.set_rewardid(8020);
  draw.set_currentdrawtimes(1);
  draw.set_point(30);
  // The prize's items, in an order of the server's own.
  TrainRoadScript::AddItems(draw.mutable_items(), {{10030003, 3}, {10010001, 1}, {10030001, 5}});
  road_->SetRawAnswer(kDraw, TrainRoadScript::DrawAnswer(draw, TrainRoadScript::PoolOf(24, 20)));
  win->GetAward();
  ASSERT_TRUE(Pump([&] { return win->_selectCorotine.IsRunning(); }));
  // The mask waits for the end of the animation.
  EXPECT_FALSE(Shown(win->maps.get(), "8020/Mask"));
  std::vector<std::string> blinks;
  std::string last;
  for (int i = 0; i < 200 && win->_selectCorotine.IsRunning(); ++i) {
    for (int32_t id : {8020, 8021, 8022, 8023, 8024}) {
      const std::string name = std::to_string(id);
      if (Shown(win->maps.get(), name + "/Select") && last != name) blinks.push_back(last = name);
    }
    if (!last.empty() && !Shown(win->maps.get(), last + "/Select")) last.clear();
    Step();
  }
  EXPECT_EQ(blinks, (std::vector<std::string>{"8021", "8021", "8022", "8022", "8023", "8023", "8024", "8024",
                                              "8020", "8020"}));
  EXPECT_TRUE(Shown(win->maps.get(), "8020/Mask"));
  EXPECT_FALSE(win->isOnGetEffect);
  // The masks' update logs each cell's id.
  EXPECT_TRUE(log().Contains("8020 (at WinDiamondPrincess.UpdateAwardPanelState"));
  // The prize's items show in the reward window at the end.
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030003", "3"}, {"10010001", "1"}, {"10030001", "5"}}))
      << "the reward window lists the prize's items in the order they came";
  // With more than four left, four decoys come from the random source
  // (the last candidate never), then the prize.
  win->_activity->m_drawPool = TrainRoadScript::PoolOf(24, 10);
  std::vector<int32_t> bounds;
  win->nextIndex = [&bounds](int32_t bound) {
    bounds.push_back(bound);
    return bound - 1;
  };
  EXPECT_EQ(win->BlinkSequence(8005), (std::vector<int32_t>{8023, 8022, 8021, 8020, 8005}));
  EXPECT_EQ(bounds, (std::vector<int32_t>{13, 12, 11, 10}));
}

// A chest ready to take asks for it; its items show in the order the server
// sent them, and the chest turns taken.
TEST_F(DiamondPrincessTest, ATakenChestShowsItsItemsInTheServersOrder) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  auto chest = std::make_shared<Pb::DynAct_LumbroxReceivedRewardRsp>();
  TrainRoadScript::AddItems(chest->mutable_items(), {{10040001, 1}, {10010001, 2}, {10030002, 4}});
  *chest->mutable_adduprewards() = TrainRoadScript::PrincessState(0, 10, Now(), 0, {1, 2, 2}).adduprewards();
  road_->SetAnswer(kChest, chest);
  ASSERT_TRUE(Tap(win->box_content->Find("0")));
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxReceived, 1));
  EXPECT_EQ(Sent<Pb::DynAct_LumbroxReceivedRewardReq>(M::DynamicActivityLumbroxReceived)[0].index(), 0);
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10040001", "1"}, {"10010001", "2"}, {"10030002", "4"}}))
      << "the reward window lists the chest's items in the order they came";
  ASSERT_TRUE(Pump([&] { return Shown(win->box_content.get(), "0/Off"); }));
}

TEST_F(DiamondPrincessTest, ARefusedDrawBlocksDrawsAndRefreshesUntilTheWindowOpensAgain) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  road_->answers().SetRefuse(kDraw, 1005479);
  ASSERT_TRUE(Tap(win->get_btn.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxDraw, 1));
  StepFrames(static_cast<int>(15 / kFrameSeconds));
  // Neither a second draw nor a free refresh goes out.
  ASSERT_TRUE(Tap(win->get_btn.get()));
  ASSERT_TRUE(Tap(win->refresh_btn.get()));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxDraw), 1u);
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxRefresh), 0u);
}

TEST_F(DiamondPrincessTest, AFreeRefreshGoesAtOnceAndASmallerPoolLeavesItsOwnCells) {
  WinDiamondPrincess* win = OpenPrincess(State(3), TrainRoadScript::PoolOf(24, 3));
  ASSERT_NE(win, nullptr);
  road_->SetRawAnswer(kRefresh, TrainRoadScript::StateAnswer(State(0, 1), TrainRoadScript::PoolOf(10, 0)));
  ASSERT_TRUE(Tap(win->refresh_btn.get()));
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxRefresh, 1));
  ASSERT_TRUE(Pump([&] { return win->mapsPool.size() == 10u; }));
  StepFrames(2);
  EXPECT_EQ(Cells(win), 10);
  // The next refresh asks first.
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Diamond/Text"), "50");
  ASSERT_TRUE(Tap(win->refresh_btn.get()));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxRefresh), 1u);
}

TEST_F(DiamondPrincessTest, TheCountdownAsksOnceAndAPastTimeAsksOnceMore) {
  WinDiamondPrincess* win = OpenPrincess(State(0, 0, Now() - 43200 + 3), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  const size_t opened = SentCount(M::DynamicActivityLumbroxGetUserState);
  EXPECT_EQ(opened, 1u);
  // From here on the server answers with a refresh time already past.
  road_->SetRawAnswer(kState, TrainRoadScript::StateAnswer(State(0, 0, Now() - 43200), TrainRoadScript::PoolOf(24, 0)));
  // The countdown's one request when it reaches zero.
  StepFrames(static_cast<int>(2 / kFrameSeconds));
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxGetUserState), opened);
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxGetUserState, opened + 1));

  // The answer's past time starts a countdown that is over at once: it asks
  // once more without a pause, and a server that keeps that time is not
  // asked again.
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxGetUserState, opened + 2));
  StepFrames(static_cast<int>(5 / kFrameSeconds));
  EXPECT_EQ(SentCount(M::DynamicActivityLumbroxGetUserState), opened + 2);
  EXPECT_EQ(TextAt(win->gameObject(), "Bg/Left/Text/RefreshTime"), "00:00:00");
  // A refresh time that moves on counts down again.
  road_->SetRawAnswer(kState, TrainRoadScript::StateAnswer(State(0, 0, Now()), TrainRoadScript::PoolOf(24, 0)));
  win->_activity->DynAct_LumbroxGetUserStateReq(win->activityId);
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxGetUserState, opened + 3));
  ASSERT_TRUE(Pump([&] { return TextAt(win->gameObject(), "Bg/Left/Text/RefreshTime") != "00:00:00"; }));
}

// The countdown runs on Main: a window hidden while it counts still asks
// when it reaches zero.
TEST_F(DiamondPrincessTest, AHiddenWindowsCountdownStillAsks) {
  WinDiamondPrincess* win = OpenPrincess(State(0, 0, Now() - 43200 + 2), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  const size_t opened = SentCount(M::DynamicActivityLumbroxGetUserState);
  win->gameObject()->SetActive(false);
  ASSERT_TRUE(WaitSent(M::DynamicActivityLumbroxGetUserState, opened + 1));
}

TEST_F(DiamondPrincessTest, AnnouncementsKeepTheLatestEightRows) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->NoNotice->activeSelf());
  auto& chats = Model::User::Me->m_ChatData->LumbroxChatMSG;
  for (int i = 0; i < 20; ++i) {
    chats.push_back(std::make_shared<Model::Chat>(9, "line " + std::to_string(i)));
    if (chats.size() > 8) chats.erase(chats.begin());
    Messenger::Broadcast(GlobalEvent_Type::Lumbrox活动消息_刷新);
  }
  StepFrames(2);
  EXPECT_FALSE(win->NoNotice->activeSelf());
  EXPECT_EQ(win->notice_content->childCount(), 8);
  EXPECT_EQ(TextAt(win->notice_content->GetChild(0), "Text"), "line 19");
}

TEST_F(DiamondPrincessTest, ClosingEndsTheRoutines) {
  WinDiamondPrincess* win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->_updateTimeCorotine.IsRunning());
  const engine::RoutineHandle countdown = win->_updateTimeCorotine;
  ASSERT_TRUE(Tap(win->close_btn.get()));
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinDiamondPrincess") == nullptr; }));
  StepFrames(2);
  EXPECT_FALSE(countdown.IsRunning());
  // A close other than the close button ends them too.
  win = OpenPrincess(State(0), TrainRoadScript::PoolOf(24, 0));
  ASSERT_NE(win, nullptr);
  const engine::RoutineHandle again = win->_updateTimeCorotine;
  EXPECT_TRUE(again.IsRunning());
  win->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinDiamondPrincess") == nullptr; }));
  StepFrames(2);
  EXPECT_FALSE(again.IsRunning());
}

}  // namespace
}  // namespace trainroadtest
