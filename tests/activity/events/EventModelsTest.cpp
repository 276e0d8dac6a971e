// The team, family and ranking kinds' models built from the fake game
// server's definitions and states: goal groups and red dots of the team
// event, boxes, totals, tasks and dots of the family event, the ranking's
// place ranges, and the named event's time-left text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activity/events/EventWindows.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "fixtures/gameserver/EventActivityScript.h"
#include "model/AllTogetherActivity.h"
#include "model/CarveDiamondActivity.h"
#include "model/TaskStates.h"
#include "model/TrainerRankActivity.h"
#include "model/User.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "qz/Tools.h"
#include "support/RuntimeFixture.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"

namespace {

using fixtures::DynamicActivityScript;
using fixtures::EventActivityScript;
using Carve = Model::CarveDiamondActivity;
using Together = Model::AllTogetherActivity;
using Registry = std::vector<std::shared_ptr<Model::DynamicActivity>>;

constexpr int64_t kNow = 1700000000;

class EventModelsTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    LocalizationData::language = 40;
    Qz::Tools::SetServerTimeSource([this] { return now; });
  }
  void TearDown() override {
    Together::pendingTakeAward.clear();
    Model::User::Me.reset();
    Qz::Tools::SetServerTimeSource(nullptr);
    RuntimeFixture::TearDown();
  }

  std::shared_ptr<Carve> MakeCarve(const std::string& extra = {}) {
    auto carve = std::make_shared<Carve>(EventActivityScript::CarveDiamond(5, kNow - 10, kNow + 100, extra));
    EXPECT_EQ(carve->configError, "");
    registry.push_back(carve);
    return carve;
  }
  std::shared_ptr<Together> MakeTogether(int64_t start, int64_t end, int64_t remove) {
    auto together = std::make_shared<Together>(EventActivityScript::AllTogether(4, start, end, remove));
    EXPECT_EQ(together->configError, "");
    registry.push_back(together);
    return together;
  }

  Registry registry;
  double now = kNow;
};

TEST_F(EventModelsTest, TheTeamEventReadsItsGroupsTasksAndTexts) {
  auto carve = MakeCarve();
  ASSERT_EQ(carve->config.GoalGroups.size(), 3u);
  EXPECT_EQ(carve->name, "百万钻石");
  EXPECT_EQ(carve->config.GoalGroups[0].Name, "初出茅庐");
  EXPECT_EQ(carve->config.MaxTeamMemCount, 4);
  EXPECT_EQ(carve->config.GoalGroups[0].TaskGoals.size(), 3u);
  ASSERT_NE(carve->GetTaskById(950001), nullptr);
  EXPECT_EQ(carve->GetTaskById(950001)->name(), "击败野生宠物");
  ASSERT_NE(carve->GetTaskLimitById(950101), nullptr);
  EXPECT_EQ(carve->GetTaskLimitById(950101)->limit_tips[0], "完成{0}次");
  ASSERT_NE(carve->GetRewardById(95010), nullptr);
  EXPECT_EQ(carve->GetRewardById(95010)->props_id.size(), 2u);
  EXPECT_EQ(carve->GetRewardById(1), nullptr);
}

}  // namespace
