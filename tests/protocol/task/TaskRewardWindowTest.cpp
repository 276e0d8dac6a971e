// The task controller's granted items on the reward road the client
// registers: a ring goal's bonus and the honour welfare reach the item
// reward window with one cell per item, in the answer's order; a bonus
// without items opens none.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TaskTestSupport.h"
#include "items/Rewards.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "tables/ItemTables.h"

namespace tasktest {
namespace {

namespace M = PbID::Message;
using Cell = engine::testing::RewardCell;

constexpr int32_t kBall = 2001, kCoin = 2002;

void Grant(Pb::Int32Int64Entry* entry, int32_t item, int64_t count) {
  entry->set_key(item);
  entry->set_value(count);
}

class TaskRewardWindowTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    if (HasFatalFailure()) return;
    Rewards::Register();
    engine::testing::LoadRewardWindowTables();
    for (int32_t id : {kBall, kCoin}) {
      auto item = std::make_shared<Config::PropData>();
      item->prop_id = id;
      item->prop_type = 2;
      item->prop_quality = 1;
      Config::PropData::PropConfigDic.Set(id, item);
    }
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }
  void TearDown() override {
    TaskTest::TearDown();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::ConfigManager::SetSource(nullptr);
  }
  // The item reward window's cells once it shows them; the window is closed
  // after, so that the next grant shows too.
  std::vector<Cell> RewardShown() {
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    const auto cells = engine::testing::RewardCellsShown();
    engine::testing::CloseRewardWindows();
    return cells;
  }
};

TEST_F(TaskRewardWindowTest, ARingGoalBonusAndTheHonourWelfareShowTheirItems) {
  Pb::Task_TakeRingGoalBonus_Response bonus;
  Grant(bonus.add_items(), kBall, 3);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskTakeRingGoalBonus), bonus, NDCTask::kRecTaskTakeRingGoalBonus));
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{std::to_string(kBall), "3"}}));

  Pb::Task_HonourCollectWelfare_Response welfare;
  welfare.set_currenthonourlevel(2);
  Grant(welfare.add_items(), kBall, 1);
  Grant(welfare.add_items(), kCoin, 50);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskHonourCollectWelfare), welfare, NDCTask::kRecTaskHonourCollectWelfare));
  EXPECT_EQ(RewardShown(), (std::vector<Cell>{{std::to_string(kBall), "1"}, {std::to_string(kCoin), "50"}}));

  // A bonus without items: the card window has its answer, no reward opens.
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskTakeRingGoalBonus), Pb::Task_TakeRingGoalBonus_Response(),
                            NDCTask::kRecTaskTakeRingGoalBonus));
  Settle();
  EXPECT_FALSE(engine::testing::WindowAsked(engine::testing::kItemRewardWindow));
}

}  // namespace
}  // namespace tasktest
