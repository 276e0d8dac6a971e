// The team, family and ranking kinds' models built from the fake game
// server's definitions and states: goal groups and red dots of the team
// event, boxes, totals, tasks and dots of the family event, the ranking's
// place ranges, and the named event's time-left text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activity/events/EventWindows.h"
#include "activity/events/WinAllTogether.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "fixtures/gameserver/EventActivityScript.h"
#include "model/AllTogetherActivity.h"
#include "model/CarveDiamondActivity.h"
#include "model/TaskStates.h"
#include "protocol/task/task_records.pb.h"
#include "model/TrainerRankActivity.h"
#include "model/User.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "net/GlobalEvent.h"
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
    GlobalEvent::InitEventStrings();
    LocalizationData::language = 40;
    Qz::Tools::SetServerTimeSource([this] { return now; });
  }
  void TearDown() override {
    LocalizationData::LangData = {};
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

// The checks over the registry: groups complete at their count, a group of
// count 0 at once; only the first two groups' tasks count for the HUD; the
// server's out-of-range indices change nothing.
TEST_F(EventModelsTest, TheTeamEventsGroupsAndTheirDots) {
  auto carve = MakeCarve();
  // Nothing received yet: only the group of count 0 is complete.
  EXPECT_FALSE(carve->IsHaveThisPlayerInTeam(42));
  EXPECT_TRUE(carve->GroupComplete(carve->config.GoalGroups[1]));
  EXPECT_TRUE(Carve::GetSurveyOrRed(5, &registry));
  EXPECT_FALSE(Carve::GetSurveyOrRed(5, nullptr));
  EXPECT_FALSE(Carve::GetSurveyOrRed(6, &registry));
  // A task above state 3 counts; an unknown task (logged) counts nowhere;
  // surplus taken flags are ignored.
  ExpectError("950999");
  carve->UpdateUserState(EventActivityScript::CarveUser(5, {{950001, 5}, {950002, 3}, {950999, 5}, {950004, 4}},
                                                        {false, true, false, true, true}, 1.25f, 2, false));
  EXPECT_EQ(carve->config.GoalGroups[0].complateCount, 1);
  EXPECT_EQ(carve->config.GoalGroups[1].complateCount, 1);
  EXPECT_TRUE(carve->config.GoalGroups[1].isGet);
  EXPECT_FALSE(carve->config.GoalGroups[2].isGet);
  EXPECT_FLOAT_EQ(carve->teamRealRate, 1.25f);
  EXPECT_EQ(carve->teamMemCount, 2);
  // Group 1 (count 0) is taken, group 0 lacks a task: no survey dot; group
  // 1's task can be handed in: the group-task dot.
  EXPECT_FALSE(Carve::GetSurveyOrRed(5, &registry));
  EXPECT_FALSE(Carve::GetOtherTaskMidOrRed(5, 0, &registry));
  EXPECT_TRUE(Carve::GetOtherTaskMidOrRed(5, 1, &registry));
  EXPECT_FALSE(Carve::GetOtherTaskMidOrRed(5, 3, &registry));
  EXPECT_TRUE(Carve::GetCarveDiamondActivityOrRed(5, &registry));
  // A notice completes group 0; taking it clears the dot. An index outside
  // the groups is logged and ignored.
  Pb::DynamicActivity_TaskStateChanged_Notify notice;
  notice.set_activityid(5);
  auto* state = notice.add_taskstates();
  state->set_taskid(950002);
  state->set_state(4);
  carve->UpdateActivityTaskState(notice);
  EXPECT_EQ(carve->config.GoalGroups[0].complateCount, 2);
  EXPECT_TRUE(Carve::GetSurveyOrRed(5, &registry));
  ExpectError("goal group 7");
  EXPECT_FALSE(carve->UpdateGroupTakenState(7));
  ExpectError("goal group -1");
  EXPECT_FALSE(carve->UpdateGroupTakenState(-1));
  EXPECT_TRUE(carve->UpdateGroupTakenState(0));
  EXPECT_FALSE(Carve::GetSurveyOrRed(5, &registry));
  // The team list is the window's to store.
  carve->TeamMem.resize(1);
  carve->TeamMem[0].mutable_user()->set_roleid(42);
  EXPECT_TRUE(carve->IsHaveThisPlayerInTeam(42));
  EXPECT_FALSE(carve->IsHaveThisPlayerInTeam(43));
}

TEST_F(EventModelsTest, ASingleGroupActivityLooksAtGroupZeroOnly) {
  const std::string one =
      R"({"MaxTeamMemCount":2,"GoalGroups":[{"AtLeastCount":1,"Name":"g","AwardId":1,"TaskGoals":[{"TaskId":1}]}],)"
      R"("TaskCfg":{"TaskConfigs":[{"id":1,"type":5,"name":"t"},{"id":2,"type":5,"name":"u"}]}})";
  auto carve = MakeCarve(one);
  ASSERT_EQ(carve->config.GoalGroups.size(), 1u);
  EXPECT_FALSE(Carve::GetCarveDiamondActivityOrRed(5, &registry));
  carve->UpdateUserState(EventActivityScript::CarveUser(5, {{1, 3}, {2, 4}}, {}, 1, 1, false));
  // Task 2 can be handed in but belongs to no group.
  EXPECT_FALSE(Carve::GetOtherTaskMidOrRed(5, 0, &registry));
  EXPECT_FALSE(Carve::GetOtherTaskMidOrRed(5, 1, &registry));
  EXPECT_FALSE(Carve::GetCarveDiamondActivityOrRed(5, &registry));
}

// Box states: equality reaches a box, a taken box stays taken, no totals
// reach nothing with a positive threshold; the total is the last one sent.
TEST_F(EventModelsTest, TheFamilyEventsBoxesFollowTheLastTotalSent) {
  auto together = MakeTogether(kNow - 100, kNow + 100, kNow + 200);
  ASSERT_EQ(together->config.AwardInfos.size(), 3u);
  EXPECT_EQ(together->config.des1, "完成任务获得同心结，捐赠给家族。");
  // No state at all: every box with a threshold is out of reach.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(together->GetDayGoalState(k), Together::kBoxNotReached);
  together->UpdateUserState(EventActivityScript::TogetherUserState(
      4, EventActivityScript::TogetherUser(61, 3, 0, {}, {2})));
  EXPECT_EQ(together->FamilyTotal(), 0);
  EXPECT_EQ(together->GetDayGoalState(2), Together::kBoxTaken);
  // The total sent last counts, whatever its family.
  together->UpdateGlobalState(EventActivityScript::TogetherGlobal(4, 2, {{61, 900}, {99, 5000}}));
  EXPECT_EQ(together->FamilyTotal(), 5000);
  // Exactly the second threshold, sent last.
  together->UpdateGlobalState(EventActivityScript::TogetherGlobal(4, 2, {{99, 5000}, {61, 900}}));
  EXPECT_EQ(together->FamilyTotal(), 900);
  struct Case {
    int box;
    int state;
  };
  for (const Case& c : {Case{1, Together::kBoxCanTake}, Case{2, Together::kBoxTaken}, Case{3, Together::kBoxNotReached}})
    EXPECT_EQ(together->GetDayGoalState(c.box), c.state) << "box " << c.box;
  // The strip's slider over the last threshold and 300 more, full beyond.
  EXPECT_FLOAT_EQ(WinAllTogether::SliderValue(900, 1500), 0.5f);
  EXPECT_FLOAT_EQ(WinAllTogether::SliderValue(2000, 1500), 1.0f);
  // The award period alone answers for the boxes.
  EXPECT_FALSE(together->CheckRewardOrRed());
  now = kNow + 150;
  EXPECT_TRUE(together->CheckRewardOrRed());
  now = kNow + 250;
  EXPECT_FALSE(together->CheckRewardOrRed());
}

TEST_F(EventModelsTest, TheDonationDotOnceClearedStaysCleared) {
  auto together = MakeTogether(kNow - 100, kNow + 100, kNow + 200);
  // No state, or no family: no dot, and nothing cleared.
  EXPECT_FALSE(Together::CheckFamilyConcentricActivityRed(4, &registry));
  together->UpdateUserState(EventActivityScript::TogetherUserState(4, EventActivityScript::TogetherUser(0, 5, 0, {}, {})));
  EXPECT_FALSE(Together::CheckFamilyConcentricActivityRed(4, &registry));
  EXPECT_TRUE(together->IsShowFamilyConcentricRed);
  together->UpdateUserState(EventActivityScript::TogetherUserState(4, EventActivityScript::TogetherUser(61, 5, 0, {}, {})));
  EXPECT_TRUE(Together::CheckFamilyConcentricActivityRed(4, &registry));
  EXPECT_TRUE(Together::CheckAllTogetherActivity(4, &registry));
  together->UpdateUserState(EventActivityScript::TogetherUserState(4, EventActivityScript::TogetherUser(61, 0, 5, {}, {})));
  EXPECT_FALSE(Together::CheckFamilyConcentricActivityRed(4, &registry));
  together->UpdateUserState(EventActivityScript::TogetherUserState(4, EventActivityScript::TogetherUser(61, 9, 5, {}, {})));
  EXPECT_FALSE(Together::CheckFamilyConcentricActivityRed(4, &registry));
  EXPECT_FALSE(Together::CheckAllTogetherActivity(4, nullptr));
}

// The task rows: the overview rows' fields by sub-type, the vitality task
// done once the day's vitality reaches its target, the times done.
TEST_F(EventModelsTest, TheFamilyEventsTaskRows) {
  auto together = MakeTogether(kNow - 100, kNow + 100, kNow + 200);
  Model::User::Me = std::make_shared<Model::User>(42);
  Model::User::Me->SetLv(20);
  Model::User::Me->m_TaskDailyStateData = std::make_shared<Model::TaskDailyState>(Pb::TaskDailyState());
  Model::User::Me->m_TaskDailyStateData->Vitality = 39;
  together->UpdateUserState(
      EventActivityScript::TogetherUserState(4, EventActivityScript::TogetherUser(61, 0, 0, {{1, 3}, {2, 1}}, {})));
  auto rows = together->BuildTaskRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->done_num, 3);
  EXPECT_TRUE(Together::IsDone(*rows[0]));
  EXPECT_EQ(rows[1]->done_num, 1);
  EXPECT_EQ(rows[2]->name, "活跃度达到40");
  EXPECT_EQ(rows[2]->pic_path, "40");
  EXPECT_EQ(rows[2]->limit, 8);
  EXPECT_EQ(rows[2]->done_num, 0);
  EXPECT_TRUE(Together::CheckAllTogetherActivityOrRed(4, &registry));
  Model::User::Me->m_TaskDailyStateData->Vitality = 40;
  rows = together->BuildTaskRows();
  EXPECT_EQ(rows[2]->done_num, 1);
  EXPECT_TRUE(Together::IsDone(*rows[2]));
  // After the donation period no task is offered.
  now = kNow + 150;
  EXPECT_FALSE(Together::CheckAllTogetherActivityOrRed(4, &registry));
}

TEST_F(EventModelsTest, TheRankingsPlaceRangesFirstInDocumentOrder) {
  Model::TrainerRankActivity ranking(EventActivityScript::TrainerRank(10));
  ASSERT_EQ(ranking.configError, "");
  struct Case {
    int32_t place;
    int32_t reward;
  };
  // Place 2 lies in "top" (2-3) and in "rest" (2-10): "top" comes first.
  for (const Case& c : {Case{1, 97001}, Case{2, 97002}, Case{3, 97002}, Case{4, 97003}, Case{10, 97003},
                        Case{11, 0}, Case{0, 0}})
    EXPECT_EQ(ranking.GetCurrRankAwards(c.place), c.reward) << "place " << c.place;
  ASSERT_NE(ranking.GetRewardInfoById(97001), nullptr);
  EXPECT_EQ(ranking.GetRewardInfoById(97001)->props_id.size(), 2u);
  EXPECT_EQ(ranking.GetRewardInfoById(0), nullptr);
}

TEST_F(EventModelsTest, TheNamedEventsTimeLeft) {
  ASSERT_TRUE(LocalizationData::ReadLanguageText(
      R"({"items":[{"key":"-1005058","value":"{0}d{1}h{2}m"},{"key":"-1005059","value":"{0}h{1}m"},)"
      R"({"key":"-1005060","value":"{0}m"}]})",
      nullptr));
  struct Case {
    int64_t seconds;
    const char* text;
  };
  for (const Case& c : {Case{2 * 86400 + 3 * 3600 + 4 * 60, "2d3h4m"}, Case{5 * 3600, "0m"},
                        Case{5 * 3600 + 60, "5h1m"}, Case{59, "0m"}, Case{60, "0h1m"}, Case{0, "0m"}, Case{-30, "0m"}})
    EXPECT_EQ(WinStrongestMirvale::TimeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
