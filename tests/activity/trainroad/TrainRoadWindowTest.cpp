// The seven-day road's window and day page on the sample templates after a
// real login: the day tabs by the open day, the goal bar and its clicks, the
// time line, the task order and states, the offers' states and prices, the
// controller's answers (purchase, goal, score) and link type 39.

#include <gtest/gtest.h>

#include "TrainRoadFixture.h"
#include "activity/trainroad/TrainRoadDay.h"
#include "activity/trainroad/WinTrainRoad.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "model/TrainRoadActivity.h"
#include "model/User.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "support/RecordGlobalEvents.h"
#include "support/WindowProbes.h"
#include "ui/hyperlink/HyperLinkManager.h"

namespace trainroadtest {
namespace {

constexpr int32_t kRoad = 61;
constexpr const char* kFoot = "TrainRoadRoot/Bg/Foot/";
constexpr const char* kGoals = "TrainRoadRoot/Bg/Foot/ProgressBar/Baoxiang/";
constexpr const char* kTabs = "TrainRoadRoot/Bg/Body/BodyTop/Days/Viewport/Content/";

class TrainRoadWindowTest : public TrainRoadFixture {
 protected:
  // Logs in with the road at `state`/`conIndex` and the user state `user`
  // (none: no user state), and opens its window.
  WinTrainRoad* OpenRoad(int32_t state, int32_t conIndex, const TrainRoadScript::RoadUser* user,
                         const std::string& config = "train_road", int64_t endIn = 2 * 86400 + 5 * 3600 + 60) {
    Pb::DynamicActivity_LoginActivityDatas_Notify list;
    Pb::DynamicActivity road = TrainRoadScript::Road(kRoad, config);
    road.set_starttime(Now() - 100);
    road.set_endtime(Now() + endIn);
    *list.add_activities() = road;
    *list.add_globalstates() = TrainRoadScript::RoadGlobal(kRoad, state, conIndex);
    if (user) *list.add_userstates() = TrainRoadScript::User(kRoad, 3, TrainRoadScript::RoadUserData(*user));
    Login(list);
    return Open<WinTrainRoad>("trainroad_ui", "TrainRoad", "WinTrainRoad", std::any(kRoad));
  }
  std::shared_ptr<Model::TrainRoadActivity> Road() const {
    return std::dynamic_pointer_cast<Model::TrainRoadActivity>(controller()->FindDynamicActivity(kRoad));
  }
  static TrainRoadScript::RoadUser User(int32_t score, std::vector<int32_t> taken = {}) {
    TrainRoadScript::RoadUser user;
    user.score = score;
    user.takenGoals = std::move(taken);
    return user;
  }
  static engine::SceneObject* Page(WinTrainRoad* win, int day) {
    return win->gameObject()->Find("TrainRoadRoot/Bg/Body/BodyDown/" + std::to_string(day));
  }
};

TEST_F(TrainRoadWindowTest, GoalsSitAlongTheBarAndTheirClicksFollowTheirState) {
  const auto user = User(300, {100});
  WinTrainRoad* win = OpenRoad(2, 1, &user);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* root = win->gameObject();
  const float xs[] = {110, 370, 760};
  for (int i = 0; i < 3; ++i) {
    auto* rect = root->Find(kGoals + std::to_string(i))->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition3D().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(rect->anchoredPosition3D().y, -30);
  }
  EXPECT_EQ(TextAt(root, std::string(kFoot) + "DoneNum/DoneNumber"), "300");
  EXPECT_TRUE(Shown(root, std::string(kGoals) + "0/Open"));
  EXPECT_FALSE(Shown(root, std::string(kGoals) + "1/Open"));
  // The taken goal tips and sends nothing; the one still short of points
  // opens its reward; the reached one is taken.
  ASSERT_TRUE(Tap(root->Find(std::string(kGoals) + "0")));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-300010"));
  auto events = std::make_shared<std::vector<std::string>>();
  engine::testing::RecordGlobalEvents(events, {152});
  ASSERT_TRUE(Tap(root->Find(std::string(kGoals) + "1")));
  ASSERT_TRUE(WaitSent(M::DynamicActivity7DayTakeGoalBonuse, 1));
  EXPECT_EQ(Sent<Pb::DynamicActivity_7Day_TakeGoalBonuse>(M::DynamicActivity7DayTakeGoalBonuse)[0].score(), 300);
  ASSERT_TRUE(Pump([&] { return Road()->GoalTaken(300); }));
  ASSERT_TRUE(Pump([&] { return Shown(root, std::string(kGoals) + "1/Open"); }));
  EXPECT_FALSE(events->empty());
  // The taken goal's reward rows show in the reward window; the player
  // closes it before the next tap.
  std::vector<engine::testing::RewardCell> granted;
  if (const auto reward = Road()->GetRewardByScore(300))
    for (const auto& row : reward->props_id)
      if (row.size() >= 3) granted.push_back({std::to_string(row[1]), std::to_string(row[2])});
  ASSERT_FALSE(granted.empty());
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(), granted);
  engine::testing::CloseRewardWindows();
  ASSERT_TRUE(Tap(root->Find(std::string(kGoals) + "2")));
  ASSERT_TRUE(Pump([] { return Opened("WinRewardDetail"); }));
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivity7DayTakeGoalBonuse), 1u);
}

// A road without goals places no goal, still shows its points and lays its
// days out.
TEST_F(TrainRoadWindowTest, WithoutGoalsTheDaysStillBuild) {
  const auto user = User(500);
  WinTrainRoad* win = OpenRoad(2, 0, &user, "train_road_no_goals");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->gameObject()->Find(std::string(kGoals) + "0"), nullptr);
  EXPECT_EQ(TextAt(win->gameObject(), std::string(kFoot) + "DoneNum/DoneNumber"), "500");
  EXPECT_TRUE(Shown(win->gameObject(), std::string(kTabs) + "0/select"));
}

TEST_F(TrainRoadWindowTest, TabsLockAfterTheOpenDayAndAnEndedRoadOpensAllOnDayZero) {
  {
    WinTrainRoad* win = OpenRoad(2, 2, nullptr);
    ASSERT_NE(win, nullptr);
    engine::SceneObject* root = win->gameObject();
    for (int d = 0; d < 7; ++d) EXPECT_EQ(Shown(root, kTabs + std::to_string(d) + "/lock"), d > 2) << d;
    EXPECT_TRUE(Shown(root, std::string(kTabs) + "2/select"));
    // A locked day can be looked at: everything on it is not open yet.
    ASSERT_TRUE(Tap(root->Find(std::string(kTabs) + "4")));
    ASSERT_TRUE(Pump([&] { return Page(win, 4) != nullptr; }));
    engine::SceneObject* cell = Page(win, 4)->Find("LeftGroup/1/Viewport/Content/9343");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Pump([&] { return SpriteAt(cell, "State") == "btn_weikaiqi"; }));
    EXPECT_FALSE(Shown(cell, "Get"));
    EXPECT_FALSE(Shown(cell, "Go"));
    win->Close();
    StepFrames(3);
  }
  WinTrainRoad* ended = OpenRoad(3, 2, nullptr);
  ASSERT_NE(ended, nullptr);
  EXPECT_TRUE(Shown(ended->gameObject(), std::string(kTabs) + "0/select"));
  for (int d = 0; d < 7; ++d) EXPECT_FALSE(Shown(ended->gameObject(), kTabs + std::to_string(d) + "/lock")) << d;
}

TEST_F(TrainRoadWindowTest, TheTimeLineByDaysThenHours) {
  struct Case {
    int64_t now, start, end;
    std::string text;
  };
  const Case cases[] = {
      {100, 0, 100 + 2 * 86400 + 5 * 3600, Localization::StrFormat("-1001158", 2)},
      {100, 0, 100 + 5 * 3600 + 600, Localization::StrFormat("-1001159", 5)},
      {100, 0, 100 + 40 * 60, ""},
      {100, 200, 900, Text("-1001156")},
      {1000, 0, 900, Text("-1001157")},
  };
  for (const Case& c : cases) EXPECT_EQ(WinTrainRoad::TimeTipText(c.now, c.start, c.end), c.text) << c.end - c.now;
  WinTrainRoad* win = OpenRoad(2, 0, nullptr, "train_road", 40 * 60);
  ASSERT_NE(win, nullptr);
  // Under an hour the line keeps what the template wrote.
  EXPECT_EQ(TextAt(win->gameObject(), std::string(kFoot) + "TimeTip"), "");
}

TEST_F(TrainRoadWindowTest, TasksListReadyThenRunningThenDoneAndGoWithoutTheTaskCloses) {
  TrainRoadScript::RoadUser user;
  user.tasks = {{9311, 5}, {9312, 4}, {9313, 3}};
  WinTrainRoad* win = OpenRoad(2, 1, &user);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* content = Page(win, 1)->Find("LeftGroup/1/Viewport/Content");
  ASSERT_NE(content, nullptr);
  std::vector<std::string> order;
  for (int i = 0; i < content->childCount(); ++i)
    if (content->GetChild(i)->activeSelf()) order.push_back(content->GetChild(i)->name());
  EXPECT_EQ(order, (std::vector<std::string>{"9312", "9313", "9311"}));
  EXPECT_TRUE(Shown(content, "9312/Get"));
  EXPECT_EQ(TextAt(content, "9312/Text"), "宠物升级5次");
  ASSERT_TRUE(Pump([&] { return SpriteAt(content, "9311/State") == "activity_Receive"; }));
  // Hand-in: the submit goes out and the cell moves to the end.
  ASSERT_TRUE(Tap(content->Find("9312/Get")));
  ASSERT_TRUE(WaitSent(M::DynamicActivitySubmitTask, 1));
  EXPECT_EQ(content->GetChild(content->childCount() - 1)->name(), "9312");
  // A task the manager lacks: "Go" closes the window without walking.
  Road()->taskManager.allTaskDataDic.erase(9313);
  win->dayContentsDic[1]->ClickGoToTask(9313);
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinTrainRoad") == nullptr; }));
}

TEST_F(TrainRoadWindowTest, OffersByDayAndLimitAndEachChecksItsOwnPrice) {
  TrainRoadScript::RoadUser user;
  user.boughtDay = 1;
  user.bought = {{1, 1}};
  user.days = 3;
  WinTrainRoad* win = OpenRoad(2, 1, &user);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* page = Page(win, 1);
  engine::SceneObject* offers = page->Find("LeftGroup/2/Viewport/Content");
  ASSERT_NE(offers, nullptr);
  // The kinds decide the sounds: a module tab and a day tab sound as tabs,
  // the close button as a common button; the goals and an offer's buy
  // button take their taps with no click kind.
  {
    using Kind = UIPointerEventTrigger::UIType;
    ASSERT_FALSE(win->dayTabs.empty());
    ASSERT_NE(win->dayScoreItem.get(), nullptr);
    engine::SceneObject* goal = win->dayScoreItem->parent()->Find("0");
    const std::vector<std::pair<engine::SceneObject*, Kind>> cases = {
        {page->Find("RightGroup/Scroll View/Viewport/Content/1"), Kind::Tab},
        {win->Close_btn.get(), Kind::CommonButton},
        {win->dayTabs[0].get(), Kind::Tab},
        {goal, Kind::Other},
        {offers->Find("2/Get"), Kind::Other},
    };
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(engine::testing::ClickKinds(cases[i].first), std::vector<Kind>{cases[i].second}) << "control " << i;
  }
  ASSERT_TRUE(Pump([&] { return SpriteAt(offers, "1/State") == "btn_yigoumai"; }));
  EXPECT_TRUE(Shown(offers, "2/Get"));
  EXPECT_EQ(TextAt(offers, "2/Get/Text"), Localization::StrFormat("-1001161", 328));
  // The same offer on an earlier day has passed.
  ASSERT_TRUE(Tap(win->gameObject()->Find(std::string(kTabs) + "0")));
  ASSERT_TRUE(Pump([&] { return Page(win, 0) != nullptr; }));
  ASSERT_TRUE(Pump([&] { return SpriteAt(Page(win, 0), "LeftGroup/2/Viewport/Content/1/State") == "btn_yiguoqi"; }));
  // With 200 diamonds the 98 offer could be bought but the 328 one cannot.
  Model::User::Me->Diamond = 200;
  TrainRoadDay* day = win->dayContentsDic[1].get();
  ASSERT_NE(day, nullptr);
  day->ClickBuySale(2, 2);
  Settle();
  EXPECT_EQ(SentCount(M::DynamicActivity7DayBuySaleItem), 0u);
  Model::User::Me->Diamond = 400;
  // (The recharge prompt stands over the window now.)
  win->OnClickDayTabs(1);
  day->ClickContentTypeBtn(1);
  ASSERT_TRUE(offers->activeInHierarchy());
  day->ClickBuySale(2, 2);
  ASSERT_TRUE(WaitSent(M::DynamicActivity7DayBuySaleItem, 1));
  const auto sent = Sent<Pb::DynamicActivity_7Day_BuySaleItem>(M::DynamicActivity7DayBuySaleItem)[0];
  EXPECT_EQ(sent.conindex(), 1);
  EXPECT_EQ(sent.moduleitemid(), 2);
  EXPECT_EQ(sent.saleid(), 2);
  ASSERT_TRUE(Pump([&] { return Road()->GetSaleItemById(1, 2, 2)->buyCount == 1; }));
  // A purchase answer of another activity changes nothing.
  Pb::DynamicActivity_7Day_BuySaleItem_Response other;
  other.set_activityid(999);
  other.set_conindex(1);
  other.set_moduleitemid(2);
  other.mutable_record()->set_saleid(2);
  other.mutable_record()->set_buycount(3);
  ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivity7DayBuySaleItem), other));
  Settle();
  EXPECT_EQ(Road()->GetSaleItemById(1, 2, 2)->buyCount, 1);
  EXPECT_TRUE(Shown(offers, "2/Get"));
}

// A task's reward lists its items in the order the server sent them, not
// by item id; a task answer of another activity shows nothing.
TEST_F(TrainRoadWindowTest, ATaskRewardListsItsItemsInTheServersOrder) {
  const auto user = User(50);
  WinTrainRoad* win = OpenRoad(2, 0, &user);
  ASSERT_NE(win, nullptr);
  auto answer = [](int32_t activityId, const std::vector<std::pair<int32_t, int64_t>>& items) {
    Pb::DynamicActivity_SubmitTask_Response done;
    done.set_activityid(activityId);
    for (const auto& [id, count] : items) {
      auto* entry = done.add_items();
      entry->set_key(id);
      entry->set_value(count);
    }
    return done;
  };
  ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivitySubmitTask), answer(999, {{10030001, 9}})));
  ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivitySubmitTask),
                          answer(kRoad, {{10030003, 2}, {10030001, 5}, {10030002, 1}})));
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030003", "2"}, {"10030001", "5"}, {"10030002", "1"}}));
}

TEST_F(TrainRoadWindowTest, TheScoreNoticeReachesTheViewEvenForAnUnknownActivity) {
  const auto user = User(50);
  WinTrainRoad* win = OpenRoad(2, 0, &user);
  ASSERT_NE(win, nullptr);
  Pb::DynamicActivity_7Day_GoalScoreChanged_Notify notice;
  notice.set_activityid(kRoad);
  notice.set_score(320);
  ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivity7DayGoalScoreChanged), notice, 7));
  ASSERT_TRUE(Pump([&] { return TextAt(win->gameObject(), std::string(kFoot) + "DoneNum/DoneNumber") == "320"; }));
  notice.set_activityid(12345);
  notice.set_score(10);
  Road()->score = 330;
  ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivity7DayGoalScoreChanged), notice));
  ASSERT_TRUE(Pump([&] { return TextAt(win->gameObject(), std::string(kFoot) + "DoneNum/DoneNumber") == "330"; }));
  EXPECT_EQ(Road()->score, 330);
}

// A goal that can be taken shakes, and a score refresh keeps that one shake
// going where it was: no second shake, no new one from where the goal stood.
// Taking it ends the shake.
TEST_F(TrainRoadWindowTest, AScoreRefreshKeepsAClaimableGoalsOneShake) {
  const auto user = User(300, {100});
  WinTrainRoad* win = OpenRoad(2, 1, &user);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* off = win->gameObject()->Find(std::string(kGoals) + "1/Off");
  ASSERT_NE(off, nullptr);
  StepFrames(2);
  ASSERT_EQ(engine::DOTween::PlayingTweensUnder(off), 1);
  // Where its shake swings around (its loop's start).
  const auto centre = [&] {
    const engine::DOTween::EndlessAtLoopStart pose;
    return off->localPosition();
  };
  const engine::Vector3 before = centre();
  StepFrames(static_cast<int>(1.3f / kFrameSeconds));
  ASSERT_NE(off->localPosition(), before) << "mid-shake";
  for (int32_t score : {310, 320}) {
    Pb::DynamicActivity_7Day_GoalScoreChanged_Notify notice;
    notice.set_activityid(kRoad);
    notice.set_score(score);
    ASSERT_TRUE(road_->Push(PbID::ToUInt(M::DynamicActivity7DayGoalScoreChanged), notice));
    ASSERT_TRUE(Pump(
        [&] { return TextAt(win->gameObject(), std::string(kFoot) + "DoneNum/DoneNumber") == std::to_string(score); }));
  }
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(off), 1);
  EXPECT_EQ(centre(), before);
  // The goal taken: its shake is over.
  ASSERT_TRUE(Tap(win->gameObject()->Find(std::string(kGoals) + "1")));
  ASSERT_TRUE(Pump([&] { return Shown(win->gameObject(), std::string(kGoals) + "1/Open"); }));
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(off), 0);
}

TEST_F(TrainRoadWindowTest, LinkThirtyNineOpensTheHeldRoad) {
  Pb::DynamicActivity_LoginActivityDatas_Notify list;
  *list.add_activities() = TrainRoadScript::Princess(70);
  *list.add_activities() = TrainRoadScript::Road(kRoad);
  Login(list);
  HyperLinkManager::Instance().OpenWindow(39, 0, 0, 0, HyperLinkManager::Action());
  MainWin* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = WindowManager::Instance()->GetWindow("WinTrainRoad")) != nullptr; }));
  EXPECT_EQ(dynamic_cast<WinTrainRoad*>(win)->activityId, kRoad);
}

}  // namespace
}  // namespace trainroadtest
