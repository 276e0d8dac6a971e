// The recharge kinds' records as the controller's factory makes them: their
// configurations in document order, a configuration that does not read,
// the accumulated recharge's tasks and the red points of both recharge
// kinds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activity/recharge/RechargeActivities.h"
#include "boot/sdk/SDKInterface.h"
#include "model/Task.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"

namespace {

// Turns small JSON configurations into activity records and checks what can be looked up in them
// and when they raise a red point. A definition's type number picks the record's class: 6 gives
// RechargeActivity, 8 ContinuousRechargeActivity and 9 LimitTimeGashaponActivity. The tests pass
// such definitions through NDCActivity::MakeActivity, then read the record directly or push it
// into a controller, where the static checks find it by activity id. User progress arrives
// separately, as a serialized message for type 6 or as the controller's per-tier dictionary for
// type 8.
Pb::DynamicActivity Definition(int32_t id, int32_t type, const std::string& extra) {
  Pb::DynamicActivity d;
  d.set_id(id);
  d.set_type(type);
  d.set_name("act");
  d.set_starttime(1000);
  d.set_endtime(2000);
  d.set_extradata(extra);
  return d;
}

// The id doubles as the completeValue, so Task(101, 9001, ...) carries [101]. The name goes in
// unescaped: a quote or backslash in it would make the JSON unreadable.
std::string Task(int32_t id, int32_t reward, const std::string& name) {
  return R"({"id": )" + std::to_string(id) + R"(, "task_reward": )" + std::to_string(reward) + R"(, "name": ")" +
         name + R"(", "completeValue": [)" + std::to_string(id) + "]}";
}

// Task ids run 103, 101, 102 and the b.png key stands before a.png, so sorting by id or key would
// be noticed. Reward 9001 appears twice, with 10 and then 99, which tells a first-match lookup
// from a last-match one.
const std::string kAccumulated = R"({"TaskCfg": {"TaskConfigs": [)" + Task(103, 9003, "累计充值648") + "," +
                                 Task(101, 9001, "累计充值60") + "," + Task(102, 9002, "累计充值300") +
                                 R"(], "TargetConfigs": [{"limit_id": 101, "limit_condit": [[1, 60]]}]},
  "RewardCfg": {"RewardConfigs": [{"reward_id": 9002, "props_id": [[2, 2, 30]]},
                                   {"reward_id": 9001, "props_id": [[2, 2, 10]]},
                                   {"reward_id": 9001, "props_id": [[2, 2, 99]]}]},
  "Dresses": {"http://pic/b.png": [7], "http://pic/a.png": [8]}})";

// Tier 100002 stands before 100001, again against sorted order. No tier beginning with 2 is
// listed; the currency test depends on that.
const std::string kContinuous = R"({"AwardInfos": {
    "100002": {"RechargeId": 100002, "Achieves": [[1, 81], [2, 82], [3, 83], [4, 84], [5, 85]]},
    "100001": {"RechargeId": 100001, "Achieves": [[1, 71], [2, 72], [3, 73], [4, 74], [5, 75]]}},
  "RewardConfig": {"RewardConfigs": [{"reward_id": 71, "props_id": [[2, 2, 6]]}]}})";

// AwardInfos is one flat object here, not a map of tiers as in the type 8 configuration. Reward 32
// has no props, yet its row must still be found.
const std::string kGashapon = R"({"AwardInfos": {"gashapon_id": 77, "gashapon_name": "限时池", "gashapon_reward1": 31,
    "gashapon_reward2": 32, "gashapon_spend": [2, 300]},
  "RewardConfig": {"RewardConfigs": [{"reward_id": 31, "props_id": [[2, 5, 1]]}, {"reward_id": 32, "props_id": []}]}})";

// Of the states used in these tests, 3, 4 and 5, only 4 raises the red point.
Pb::TaskState State(int32_t task, int32_t state) {
  Pb::TaskState s;
  s.set_taskid(task);
  s.set_state(state);
  return s;
}

// The recharge state travels as serialized bytes inside the general user state. Type is fixed at
// 6, so this helper fits only the accumulated recharge.
Pb::DynamicActivityUserState User(int32_t id, const Pb::DynActRechargeUserState& data) {
  Pb::DynamicActivityUserState user;
  user.set_activityid(id);
  user.set_type(6);
  user.set_data(data.SerializeAsString());
  user.set_updatetime(1500);
  return user;
}

class RechargeActivitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered kinds outlive a single test, so they are cleared before registering, and again in
    // TearDown so that later tests do not inherit them.
    NDCActivity::ResetKinds();
    RechargeActivities::Register();
  }
  void TearDown() override { NDCActivity::ResetKinds(); }
};

TEST_F(RechargeActivitiesTest, TheFactoryMakesTheThreeKindsWithTheirConfigurationsInDocumentOrder) {
  // The cast gives null when the factory made another class, so the assertion below checks the
  // type as well as the presence of a record.
  auto accumulated = std::dynamic_pointer_cast<RechargeActivity>(NDCActivity::MakeActivity(Definition(1, 6, kAccumulated)));
  ASSERT_NE(accumulated, nullptr);
  EXPECT_EQ(accumulated->configError, "");
  ASSERT_EQ(accumulated->config.TaskCfg.TaskConfigs.size(), 3u);
  EXPECT_EQ(accumulated->config.TaskCfg.TaskConfigs[0]->id, 103);
  EXPECT_EQ(accumulated->GetTaskById(102)->task_reward, 9002);
  EXPECT_EQ(accumulated->GetTaskById(104), nullptr);
  // Only task 101 has a TargetConfigs row; a task without one answers null even though the task
  // itself exists.
  EXPECT_NE(accumulated->GetTaskLimitById(101), nullptr);
  EXPECT_EQ(accumulated->GetTaskLimitById(102), nullptr);
  // The first row of an id answers.
  EXPECT_EQ(accumulated->GetRewardById(9001)->props_id[0][2], 10);
  EXPECT_EQ(accumulated->GetRewardById(9999), nullptr);
  ASSERT_EQ(accumulated->config.Dresses.size(), 2u);
  EXPECT_EQ(accumulated->config.Dresses[0].first, "http://pic/b.png");
  EXPECT_EQ(accumulated->config.Dresses[1].second, std::vector<int64_t>{8});

  auto continuous =
      std::dynamic_pointer_cast<ContinuousRechargeActivity>(NDCActivity::MakeActivity(Definition(2, 8, kContinuous)));
  ASSERT_NE(continuous, nullptr);
  EXPECT_EQ(continuous->configError, "");
  EXPECT_EQ(continuous->ClaimableParts(), (std::vector<int32_t>{100002, 100001}));
  ASSERT_NE(continuous->config.Find("100001"), nullptr);
  // Index 4 is the fifth pair, [5, 75], and index 1 its second number.
  EXPECT_EQ(continuous->config.Find("100001")->Achieves[4][1], 75);
  EXPECT_EQ(continuous->GetRewardById(71)->props_id[0][2], 6);

  auto pool =
      std::dynamic_pointer_cast<LimitTimeGashaponActivity>(NDCActivity::MakeActivity(Definition(3, 9, kGashapon)));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->configError, "");
  EXPECT_EQ(pool->config.AwardInfos.gashapon_id, 77);
  EXPECT_EQ(pool->config.AwardInfos.gashapon_reward2, 32);
  EXPECT_NE(pool->GetRewardById(32), nullptr);
}

TEST_F(RechargeActivitiesTest, AConfigurationThatDoesNotReadMarksOnlyThatActivity) {
  // Four ways to fail: broken syntax, an array at the top level, a number where a list belongs,
  // and text where a number belongs. Each still yields a record, with the failure told in
  // configError.
  const std::string broken[] = {"{not json", "[1, 2]", R"({"TaskCfg": {"TaskConfigs": 5}})",
                                R"({"TaskCfg": {"TaskConfigs": [{"id": "x"}]}})"};
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    EXPECT_NE(NDCActivity::MakeActivity(Definition(1, 6, text))->configError, "");
  }
  EXPECT_NE(NDCActivity::MakeActivity(Definition(2, 8, R"({"AwardInfos": 3})"))->configError, "");
  EXPECT_NE(NDCActivity::MakeActivity(Definition(3, 9, "nope"))->configError, "");
  // An empty configuration reads as none.
  EXPECT_EQ(NDCActivity::MakeActivity(Definition(4, 8, ""))->configError, "");
}

TEST_F(RechargeActivitiesTest, TaskStatesKeepTheActivitysOwnTasksAndAnsweringTheClaim) {
  NDCActivity controller;
  auto record = NDCActivity::MakeActivity(Definition(1, 6, kAccumulated));
  // This raw pointer stays valid because record and the controller's list share ownership. Both
  // refer to one object, so updates made through it are seen by the controller's checks.
  auto* accumulated = dynamic_cast<RechargeActivity*>(record.get());
  controller.dynamicActivities.push_back(record);
  Pb::DynActRechargeUserState data;
  *data.add_taskstates() = State(101, 5);
  *data.add_taskstates() = State(102, 3);
  *data.add_taskstates() = State(555, 4);  // not in the configuration: skipped
  accumulated->UpdateUserState(User(1, data));
  EXPECT_EQ(accumulated->userUpdateTime, 1500);
  EXPECT_EQ(accumulated->taskManager.allTaskDataDic.size(), 2u);
  // The state message carries only an id and a state here, so the name has to come from the
  // configuration.
  EXPECT_EQ(accumulated->taskManager.GetTask(101)->TaskName, "累计充值60");
  // In progress and done only: no red point; one claimable task is enough.
  EXPECT_FALSE(RechargeActivity::CheckRechargeOrRed(1, &controller));
  EXPECT_FALSE(controller.CheckRechargeOrRed(1));
  // The notice names only task 102, moving it from 3 to 4; that alone turns the red point on.
  Pb::DynamicActivity_TaskStateChanged_Notify notice;
  notice.set_activityid(1);
  *notice.add_taskstates() = State(102, 4);
  accumulated->UpdateActivityTaskState(notice);
  EXPECT_TRUE(RechargeActivity::CheckRechargeOrRed(1, &controller));
  EXPECT_TRUE(controller.CheckRechargeOrRed(1));
  EXPECT_FALSE(RechargeActivity::CheckRechargeOrRed(2, &controller));
  EXPECT_FALSE(RechargeActivity::CheckRechargeOrRed(1, nullptr));
  // A new configuration is read again; one that does not read keeps the old.
  accumulated->UpdateActivity(Definition(1, 6, R"({"TaskCfg": {"TaskConfigs": [)" + Task(201, 1, "x") + "]}}"));
  EXPECT_NE(accumulated->GetTaskById(201), nullptr);
  accumulated->UpdateActivity(Definition(1, 6, "{broken"));
  EXPECT_NE(accumulated->GetTaskById(201), nullptr);
}

TEST_F(RechargeActivitiesTest, TierRedPointsByTheDaysEarnedAndTaken) {
  NDCActivity controller;
  controller.dynamicActivities.push_back(NDCActivity::MakeActivity(Definition(2, 8, kContinuous)));
  // Red is expected when some day from 1 to the smaller of day and 5 is not taken. With day 5 and
  // days 1 to 4 taken, the fifth is open, so red; with day 3 and days 1 to 3 taken, nothing is
  // left.
  struct Case {
    int32_t day;
    std::map<int32_t, bool> taken;
    bool red;
  };
  const Case cases[] = {
      {0, {}, false},
      {3, {{1, true}, {2, true}}, true},
      {3, {{1, true}, {2, true}, {3, true}}, false},
      {5, {{1, true}, {2, true}, {3, true}, {4, true}}, true},
      {5, {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}}, false},
      // Day 1 has no entry: open; day 2's entry is true, but a map of fewer
      // than 2 entries leaves day 2 open too.
      {2, {{2, true}}, true},
      {2, {{1, true}, {2, true}}, false},
      {2, {{1, true}, {2, false}}, true},
      // Past day 5 only the five days count.
      {7, {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    NDCActivity::TotalRechargeUserInfo info;
    info.day = c.day;
    info.rechargeid = 100001;
    info.isTakeAward = c.taken;
    // Replaces the whole dictionary, so no case sees the tier state of the one before.
    controller.TotalRechargeUserInfo_Dic = {{100001, info}};
    EXPECT_EQ(ContinuousRechargeActivity::CheckRechargeRedPoint(2, &controller, 100001), c.red);
    if (c.day == 2 && c.taken.size() == 1) {
      EXPECT_FALSE(RechargeActivities::DayTaken(info, 2));
    }
    // The size test comes first, so at(2), which throws on a missing key, runs only on maps of two
    // entries.
    if (c.day == 2 && c.taken.size() == 2 && c.taken.at(2)) {
      EXPECT_TRUE(RechargeActivities::DayTaken(info, 2));
    }
  }
  // Missing tier state, activity or configuration: no point.
  EXPECT_FALSE(ContinuousRechargeActivity::CheckRechargeRedPoint(2, &controller, 100002));
  EXPECT_FALSE(ContinuousRechargeActivity::CheckRechargeRedPoint(9, &controller, 100001));
  controller.dynamicActivities.push_back(NDCActivity::MakeActivity(Definition(3, 8, "{}")));
  EXPECT_FALSE(ContinuousRechargeActivity::CheckRechargeRedPoint(3, &controller, 100001));
}

TEST_F(RechargeActivitiesTest, TheFifthDayGiftFollowsTheChannelsCurrency) {
  NDCActivity controller;
  controller.dynamicActivities.push_back(NDCActivity::MakeActivity(Definition(2, 8, kContinuous)));
  // Days 1 to 4 are taken, leaving just the fifth open. All four tiers get this same state.
  NDCActivity::TotalRechargeUserInfo done;
  done.day = 5;
  done.isTakeAward = {{1, true}, {2, true}, {3, true}, {4, true}};
  controller.TotalRechargeUserInfo_Dic = {{100001, done}, {100002, done}, {200001, done}, {200002, done}};
  SDKInterface::_channelReaded = true;  // the channel as set here, no file read
  const std::string saved = SDKInterface::PUBLISH_Currency;
  SDKInterface::PUBLISH_Currency = "RMB";
  EXPECT_TRUE(ContinuousRechargeActivity::RPPDiamondGift60(2, &controller));
  EXPECT_TRUE(ContinuousRechargeActivity::RPPDiamondGift320(2, &controller));
  // Closing the fifth day of 100002 alone turns the 320 gift off, which ties that gift to this
  // tier under RMB.
  controller.TotalRechargeUserInfo_Dic[100002].isTakeAward[5] = true;
  EXPECT_FALSE(ContinuousRechargeActivity::RPPDiamondGift320(2, &controller));
  // The configuration lists only the first currency's tiers.
  SDKInterface::PUBLISH_Currency = "USD";
  // Tier 100001 is still open and configured, so a false answer here shows that the currency
  // changes which tier is looked up.
  EXPECT_FALSE(ContinuousRechargeActivity::RPPDiamondGift60(2, &controller));
  EXPECT_FALSE(ContinuousRechargeActivity::RPPDiamondGift320(2, &controller));
  // The currency is static and shared with other tests. A failed EXPECT continues to this line,
  // while a failed ASSERT added above would return early and leave USD set.
  SDKInterface::PUBLISH_Currency = saved;
}

}  // namespace
