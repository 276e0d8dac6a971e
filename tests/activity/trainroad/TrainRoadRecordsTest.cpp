// The three kinds' records on their own: the seven-day road's current day,
// goals, purchases and red points; the draw state's cost, pool order and
// chests; the prayer's defaults. Built from the fake server's own records.

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/gameserver/TrainRoadScript.h"
#include "model/DiamondPrincessActivity.h"
#include "model/KirePraysActivity.h"
#include "model/Task.h"
#include "model/TrainRoadActivity.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/seven_day.pb.h"

namespace {

using fixtures::TrainRoadScript;
using Road = Model::TrainRoadActivity;
using Princess = Model::DiamondPrincessActivity;

// Goes through the same factory as a login entry, with `config` naming the fake server's
// configuration. A record of another kind fails the cast and gives null.
std::shared_ptr<Road> MakeRoad(const std::string& config = "train_road") {
  auto record = NDCActivity::MakeActivity(TrainRoadScript::Road(31, config));
  return std::dynamic_pointer_cast<Road>(record);
}

// Uses its own id, 32, which the user states below must repeat.
std::shared_ptr<Princess> MakePrincess(const std::string& config = "diamond_princess") {
  return std::dynamic_pointer_cast<Princess>(NDCActivity::MakeActivity(TrainRoadScript::Princess(32, config)));
}

// The user state is handed over as serialized bytes, so these tests cover the record's decoding as
// well as its rules.
void GiveUser(Road& road, const TrainRoadScript::RoadUser& user) {
  road.UpdateUserState(TrainRoadScript::User(road.id, 3, TrainRoadScript::RoadUserData(user)));
}

TEST(TrainRoadRecords, TheFactoryMakesTheThreeKindsFromTheirConfigurations) {
  auto road = MakeRoad();
  ASSERT_NE(road, nullptr);
  // An empty error means the configuration was read; it is checked first because the counts below
  // depend on it.
  EXPECT_EQ(road->configError, "");
  EXPECT_EQ(road->DayCount(), 7);
  EXPECT_EQ(road->config.Achieves.size(), 3u);
  EXPECT_EQ(road->config.DailyCons[0].ModuleCfgs[0].Name, "每日任务");
  ASSERT_EQ(road->config.DailyCons[0].ModuleCfgs[1].saleItems.size(), 2u);
  EXPECT_EQ(road->config.DailyCons[0].ModuleCfgs[1].saleItems[0].Name, "捕捉球礼包");
  EXPECT_TRUE(road->IsTaskPermanent(9301));
  EXPECT_FALSE(road->IsTaskPermanent(9302));
  EXPECT_EQ(road->activityType, 1);
  // Task and target rows in their tables' own format: the name from "name"
  // through the activity's texts, the rest as sent.
  const auto task = road->GetTaskById(9302);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->name(), "宠物升级{0}次");
  EXPECT_EQ(task->type, 5);
  EXPECT_EQ(task->task_reward, 5002);
  const auto target = road->GetTaskLimitById(9302);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->limit_condit.size(), 1u);
  EXPECT_EQ(target->limit_condit[0][2], 5);
  auto princess = MakePrincess();
  ASSERT_NE(princess, nullptr);
  EXPECT_EQ(princess->configError, "");
  // The 25 entries are indexed 0 to 24, which is what the cost test's cap at draw 24 rests on.
  EXPECT_EQ(princess->config.LumbroxConstantConfig.cost_num.size(), 25u);
  auto prays = std::dynamic_pointer_cast<Model::KirePraysActivity>(
      NDCActivity::MakeActivity(TrainRoadScript::Prays(33, 1, 2, 3)));
  ASSERT_NE(prays, nullptr);
  EXPECT_EQ(prays->configError, "");
  // Before any user state: no prayer made and one possible.
  EXPECT_EQ(prays->praysUserData.signpos(), 0);
  EXPECT_TRUE(prays->praysUserData.iscansign());
  EXPECT_FALSE(prays->praysUserData.istakeaward());
}

TEST(TrainRoadRecords, TheCurrentDayFollowsTheGlobalState) {
  struct Case {
    int32_t state, conIndex, activeDay;
  };
  // State 3 gives 7, the number of days, whatever the index. In the other rows an index from 0 up
  // is the day itself, while -1 becomes 7 in state 2 and stays -1 in state 1.
  const Case cases[] = {{2, -1, 7}, {1, -1, -1}, {3, 2, 7}, {3, -1, 7}, {2, 3, 3}, {1, 0, 0}};
  for (const Case& c : cases) {
    // Each row gets a fresh record, so no day from the row before can pass for this one's result.
    auto road = MakeRoad();
    road->UpdateGlobalState(TrainRoadScript::RoadGlobal(31, c.state, c.conIndex));
    EXPECT_EQ(road->activeDay, c.activeDay) << c.state << " " << c.conIndex;
  }
}

// These queries can come before the server has sent a user state, so they must answer "no" or
// Pending without one.
TEST(TrainRoadRecords, NothingIsReachedBeforeTheFirstUserState) {
  auto road = MakeRoad();
  EXPECT_FALSE(road->CheckTrainRoadActivity());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(road->GetTrainRoadActivityRewardOrRed(i));
  EXPECT_FALSE(road->CheckCanBuySaleItem(0, 2, 1));
  EXPECT_EQ(road->GetDayGoalState(100), Road::Pending);
}

TEST(TrainRoadRecords, GoalsByScoreAndTakenGoalsPackedOrNot) {
  // Protobuf can write a repeated number as one block or as a tagged value each time, and a reader
  // has to accept both; the same goals must come out either way.
  for (bool packed : {true, false}) {
    auto road = MakeRoad();
    TrainRoadScript::RoadUser user;
    user.takenGoals = {100, 600};
    user.packed = packed;
    // Against the goals at 100, 300 and 600 this score equals the middle one. The goal at 600 is
    // out of reach but listed as taken, which shows that taken is decided before the score.
    user.score = 300;
    GiveUser(*road, user);
    ASSERT_NE(road->userData, nullptr);
    EXPECT_EQ(std::vector<int32_t>(road->userData->takengoals().begin(), road->userData->takengoals().end()),
              (std::vector<int32_t>{100, 600}))
        << packed;
    EXPECT_EQ(road->GetDayGoalState(100), Road::Taken);
    // A threshold equal to the score is claimable; a taken one never red.
    EXPECT_EQ(road->GetDayGoalState(300), Road::Claimable);
    EXPECT_EQ(road->GetDayGoalState(600), Road::Taken);
    // The argument here is the goal's index, not its threshold: 0, 1 and 2 are the goals at 100,
    // 300 and 600.
    EXPECT_FALSE(road->GetTrainRoadActivityRewardOrRed(0));
    EXPECT_TRUE(road->GetTrainRoadActivityRewardOrRed(1));
    EXPECT_FALSE(road->GetTrainRoadActivityRewardOrRed(2));
    EXPECT_TRUE(road->CheckTrainRoadActivity());
    // Taking the goal at 300 is recorded on the client's side, and as it was the only claimable
    // one the activity's dot goes out with it.
    road->AddTakeGoal(300);
    EXPECT_FALSE(road->CheckTrainRoadActivity());
  }
}

TEST(TrainRoadRecords, PurchasesOnlyOnDaysOfTheUserStateAndBelowTheLimit) {
  auto road = MakeRoad();
  TrainRoadScript::RoadUser user;
  // Three days in the user state cover the indexes 0 to 2, which is why day 3 below has no entry
  // although seven days are configured.
  user.days = 3;
  // The purchases belong to day index 1 alone, so the same sale is still open on day 0.
  user.boughtDay = 1;
  user.bought = {{1, 1}, {2, 1}, {99, 4}};  // sale 99 is not configured: skipped
  GiveUser(*road, user);
  // The arguments are the day's index, the module's id and the sale's id.
  EXPECT_TRUE(road->CheckCanBuySaleItem(0, 2, 1));
  EXPECT_FALSE(road->CheckCanBuySaleItem(1, 2, 1));  // limit 1, bought 1
  EXPECT_TRUE(road->CheckCanBuySaleItem(1, 2, 2));   // limit 3, bought 1
  EXPECT_FALSE(road->CheckCanBuySaleItem(3, 2, 1));  // no day entry
  EXPECT_FALSE(road->CheckCanBuySaleItem(-1, 2, 1));
  EXPECT_FALSE(road->CheckCanBuySaleItem(0, 7, 1));  // no such module
  // A purchase answer of a sale that is not configured changes nothing.
  Pb::DynamicActivity_7Day_BuySaleItem_Response stray;
  stray.set_conindex(9);
  stray.set_moduleitemid(2);
  stray.mutable_record()->set_saleid(1);
  stray.mutable_record()->set_buycount(5);
  road->UpdateAcivitySaleItem(stray);
  // Copies the stray answer and corrects its day and sale; the module stays 2. A count of 3 then
  // reaches sale 2's limit of 3 and closes it.
  Pb::DynamicActivity_7Day_BuySaleItem_Response bought = stray;
  bought.set_conindex(1);
  bought.mutable_record()->set_saleid(2);
  bought.mutable_record()->set_buycount(3);
  road->UpdateAcivitySaleItem(bought);
  EXPECT_FALSE(road->CheckCanBuySaleItem(1, 2, 2));
  // A changed configuration starts its sales at no purchase.
  road->UpdateActivity(TrainRoadScript::Road(31));
  EXPECT_TRUE(road->CheckCanBuySaleItem(1, 2, 1));
  EXPECT_TRUE(road->CheckCanBuySaleItem(1, 2, 2));
}

TEST(TrainRoadRecords, TaskRedPointsFromDayReachedAndReadyTasks) {
  auto road = MakeRoad();
  // State 2 with index 1 makes day 1 the current one, so days 0 and 1 are reached and day 2 is
  // not.
  road->UpdateGlobalState(TrainRoadScript::RoadGlobal(31, 2, 1));
  TrainRoadScript::RoadUser user;
  // State 4 is a task ready to hand in and 3 is one that is not. Task 9312 belongs to day 1, 9321
  // to day 2 and 9303 to day 0, so only day 1 starts with a dot.
  user.tasks = {{9312, 4}, {9321, 4}, {9303, 3}};
  GiveUser(*road, user);
  EXPECT_FALSE(road->GetTrainRoadActivityOrRed(0));
  EXPECT_TRUE(road->GetTrainRoadActivityOrRed(1));
  EXPECT_FALSE(road->GetTrainRoadActivityOrRed(2));  // ready, but not reached
  // Day indexes end at 6; one past the end is answered with false, and so is a null module on the
  // next line.
  EXPECT_FALSE(road->GetTrainRoadActivityOrRed(7));
  EXPECT_FALSE(road->GetTrainRoadActivityTaskOrRed(1, nullptr));
  EXPECT_TRUE(road->CheckTrainRoadActivity());
  // Task notices move the dots: the ready task handed in, another ready.
  Pb::DynamicActivity_TaskStateChanged_Notify notice;
  // Points at the entry inside the notice, so the later changes reuse that one entry and each
  // update carries a single task.
  auto* done = notice.add_taskstates();
  done->set_taskid(9312);
  done->set_state(5);
  road->UpdateActivityTaskState(notice);
  EXPECT_FALSE(road->GetTrainRoadActivityOrRed(1));
  EXPECT_FALSE(road->CheckTrainRoadActivity());
  // Day 0 lies before the current day, and a task that becomes ready there still lights its dot.
  done->set_taskid(9303);
  done->set_state(4);
  road->UpdateActivityTaskState(notice);
  EXPECT_TRUE(road->GetTrainRoadActivityOrRed(0));
  EXPECT_TRUE(road->GetTrainRoadActivityTaskOrRed(0, &road->config.DailyCons[0].ModuleCfgs[0]));
  // The dot belongs to the module that holds the task; the sale module of the same day stays dark.
  EXPECT_FALSE(road->GetTrainRoadActivityTaskOrRed(0, &road->config.DailyCons[0].ModuleCfgs[1]));
}

TEST(TrainRoadRecords, WithoutGoalsNothingIsClaimable) {
  auto road = MakeRoad("train_road_no_goals");
  ASSERT_NE(road, nullptr);
  EXPECT_TRUE(road->config.Achieves.empty());
  TrainRoadScript::RoadUser user;
  // The score is high enough for any goal of the usual configuration, so the missing goals alone
  // explain the result.
  user.score = 1000;
  GiveUser(*road, user);
  EXPECT_FALSE(road->CheckTrainRoadActivity());
  EXPECT_EQ(road->GetRewardByScore(100), nullptr);
}

TEST(TrainRoadRecords, TheDrawCostCapsAtTheLastEntryAndAShortListRefuses) {
  auto princess = MakePrincess();
  struct Case {
    int32_t draws;
    std::optional<int32_t> cost;
  };
  // The number of draws made is the index of the next cost, held at the last entry: 0 reads entry
  // 0 and is free, 24 reads entry 24, and 30 reads entry 24 again, both costing 3.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{24, 3}, Case{30, 3}}) {
    princess->m_currentDrawTimes = c.draws;
    EXPECT_EQ(princess->NextCost(), c.cost) << c.draws;
  }
  auto shortList = MakePrincess("diamond_princess_short");
  shortList->m_currentDrawTimes = 3;
  // A list too short for the next draw gives no cost at all. Neither its last entry nor 0 would
  // do, since 0 stands for a free draw.
  EXPECT_EQ(shortList->NextCost(), std::nullopt);
  EXPECT_EQ(princess->GetRewardById(1), nullptr);
  ASSERT_NE(princess->GetRewardById(8006), nullptr);
}

TEST(TrainRoadRecords, ThePoolKeepsTheWireOrderAndAStateReplacesEveryChest) {
  auto princess = MakePrincess();
  // The ids are deliberately out of order with mixed flags, so a pool sorted by id or grouped by
  // flag would not compare equal.
  const TrainRoadScript::Pool order = {{8010, false}, {8002, true}, {8007, false}};
  auto state = TrainRoadScript::PrincessState(3, 70, 1000, 1, {1, 0, 2});
  princess->UpdateUserState(TrainRoadScript::User(32, 12, TrainRoadScript::StateBytes(state, order)));
  EXPECT_EQ(princess->m_drawPool, order);
  EXPECT_EQ(princess->m_receivedRewards.size(), 3u);
  EXPECT_EQ(princess->m_point, 70);
  EXPECT_EQ(princess->m_refreshTime, 1000);
  // A shorter list leaves exactly its own chests.
  auto fewer = TrainRoadScript::PrincessState(0, 0, 1000, 0, {1});
  // The second state has one chest and an empty pool; had it been merged into the first, the old
  // chests and cells would remain.
  princess->UpdateUserState(TrainRoadScript::User(32, 12, TrainRoadScript::StateBytes(fewer, {})));
  EXPECT_EQ(princess->m_receivedRewards.size(), 1u);
  EXPECT_TRUE(princess->m_drawPool.empty());
  // The state inside an answer and a draw answer number their fields apart.
  const auto answer = TrainRoadScript::StateAnswer(state, order);
  // The list names the fields to step into before the pool's own number is read: {1} enters the
  // state inside the answer, while the draw answer below passes {} because its pool lies at the
  // top level.
  EXPECT_EQ(Princess::PoolFromWire({reinterpret_cast<const char*>(answer.data()), answer.size()}, {1}, 2), order);
  Pb::DynAct_LumbroxDrawRsp draw;
  draw.set_point(90);
  draw.set_currentdrawtimes(4);
  draw.set_rewardid(8010);
  const auto drawBody = TrainRoadScript::DrawAnswer(draw, order);
  Pb::DynAct_LumbroxDrawRsp decoded;
  ASSERT_TRUE(decoded.ParseFromArray(drawBody.data(), static_cast<int>(drawBody.size())));
  // The same bytes are read twice: the decoded message supplies the points and draws, and the scan
  // of the raw body supplies the pool in the order it was sent.
  princess->ApplyDraw(decoded, Princess::PoolFromWire({reinterpret_cast<const char*>(drawBody.data()), drawBody.size()}, {}, 2));
  EXPECT_EQ(princess->m_point, 90);
  EXPECT_EQ(princess->m_currentDrawTimes, 4);
  EXPECT_EQ(princess->m_refreshTime, 1000);  // a draw keeps the refresh time
  EXPECT_EQ(princess->m_drawPool, order);
}

}  // namespace
