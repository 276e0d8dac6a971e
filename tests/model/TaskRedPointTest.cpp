// The task, achievement and honour red points of the task manager, the
// honour promotion rules and the activity-window tests over the overview
// table, on real encoded task states.
#include <gmock/gmock.h>

#include "engine/platform/LocalTime.h"
#include "model/Pet.h"
#include "model/TaskManager.h"
#include "model/TaskTestSupport.h"
#include "net/GlobalEvent.h"

namespace {

using Model::Task;
using Model::TaskManager;
using tasktest::State;

class TaskRedPointTest : public tasktest::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    // Task 20..23 honour targets of levels 1..3; 24 a second daily task.
    LoadTaskTables(R"(, {"id": 20, "type": 9}, {"id": 21, "type": 9}, {"id": 22, "type": 9}, {"id": 23, "type": 9},
      {"id": 24, "type": 4}, {"id": 81, "type": 8, "taskClass": 13})");
    me_ = &MakeMe(42, 30);
    tasks_ = me_->m_TaskManager.get();
  }
  // Levels 0..3 (four levels): level 1 targets (9, 10) at the given cost,
  // level 2 (20, 21) free, level 3 none.
  void LoadLevels(std::string_view levelOneCost) {
    std::string json = R"([{"id": 0, "target": []}, {"id": 1, "target": [9, 10], "reward_cost": )";
    json += levelOneCost;
    json += R"(}, {"id": 2, "target": [20, 21], "reward_cost": [0, 0]}, {"id": 3, "target": []}])";
    WriteTable("Trainer_level", json);
    Config::ConfigManager::Load<Config::TrainerLevel>(false);
  }

  Model::User* me_ = nullptr;
  TaskManager* tasks_ = nullptr;
};

TEST_F(TaskRedPointTest, AchievementsShowOnceSubmittable) {
  int& achieve = Count(GlobalEvent_Type::红点_成就_可领取);
  tasks_->AddOrUpdateTask(State(8, 3), false);
  EXPECT_EQ(achieve, 1);
  EXPECT_FALSE(tasks_->RPPCheckAchieveCanReceiveAny(8));
  EXPECT_TRUE(tasks_->_RPPData.AchieveRPDic.empty());
  tasks_->AddOrUpdateTask(State(8, 4), false);
  EXPECT_EQ(achieve, 2);
  EXPECT_TRUE(tasks_->RPPCheckAchieveCanReceiveAny(8));
  EXPECT_TRUE(tasks_->AllAchieveRPShow());
  // Tab 2 covers class 12, tab 3 class 13.
  EXPECT_TRUE(tasks_->AcheiveAnyRPShow_Inner(2));
  EXPECT_FALSE(tasks_->AcheiveAnyRPShow_Inner(3));
  tasks_->RPPClearAchieveCanReceive(8);
  EXPECT_EQ(achieve, 3);
  EXPECT_TRUE(tasks_->_RPPData.AchieveRPDic.empty());
  // Nothing to clear: no event.
  tasks_->RPPClearAchieveCanReceive(8);
  EXPECT_EQ(achieve, 3);
  tasks_->AddAchieveRedPoint(81);
  EXPECT_TRUE(tasks_->AcheiveAnyRPShow_Inner(3));
  EXPECT_EQ(achieve, 4);
}

TEST_F(TaskRedPointTest, TaskPointsAndTheLoginClear) {
  int& done = Count(GlobalEvent_Type::任务_完成);
  Task* task = tasks_->AddOrUpdateTask(State(1, 3), false);
  tasks_->CheckTaskRedPoint(*task);
  EXPECT_FALSE(tasks_->AllTaskRPShow());
  task->UpdateTask(State(1, 4));
  tasks_->CheckTaskRedPoint(*task);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(tasks_->AllTaskRPShow());
  tasks_->RemoveTaskRedPoint(1);
  EXPECT_FALSE(tasks_->AllTaskRPShow());
  EXPECT_TRUE(tasks_->_RPPData.UItask_RPDic.empty());
  tasks_->RemoveTaskRedPoint(1);
  EXPECT_EQ(done, 3);

  // The login list empties the three maps, then the stored records refill them.
  LoadLevels("[0, 0]");
  me_->CurrentHonourLevel = 1;
  tasks_->CheckTaskRedPoint(*task);
  tasks_->AddAchieveRedPoint(81);
  tasks_->InitTaskStates(google::protobuf::RepeatedPtrField<Pb::TaskState>());
  EXPECT_TRUE(tasks_->_RPPData.UItask_RPDic.empty());
  EXPECT_TRUE(tasks_->_RPPData.AchieveRPDic.empty());
  google::protobuf::RepeatedPtrField<Pb::TaskState> list;
  *list.Add() = State(8, 4);
  *list.Add() = State(10, 4);
  tasks_->InitTaskStates(list);
  EXPECT_TRUE(tasks_->RPPCheckAchieveCanReceiveAny(8));
  EXPECT_TRUE(tasks_->RPPCheckHonorCanReceiveAny(10));
  EXPECT_FALSE(tasks_->RPPCheckAchieveCanReceiveAny(81));
}

TEST_F(TaskRedPointTest, HonourTargetsOfTheCurrentLevel) {
  LoadLevels("[0, 0]");
  me_->CurrentHonourLevel = 1;
  int& honour = Count(GlobalEvent_Type::红点_头衔_可领取);
  // Not a target of level 1: an event, no entry.
  tasks_->AddOrUpdateTask(State(20, 4), false);
  EXPECT_EQ(honour, 1);
  EXPECT_FALSE(tasks_->AllHonorTaksRPShow());
  tasks_->AddOrUpdateTask(State(10, 4), false);
  EXPECT_TRUE(tasks_->RPPCheckHonorCanReceiveAny(10));
  tasks_->RPPClearHonorCanReceive(10);
  EXPECT_FALSE(tasks_->AllHonorTaksRPShow());
  EXPECT_EQ(honour, 3);
  // The promotion check finds the held submittable target again.
  tasks_->RPPPromotionCheckHonorCanReceiveAny();
  EXPECT_TRUE(tasks_->RPPCheckHonorCanReceiveAny(10));
  EXPECT_FALSE(tasks_->RPPCheckHonorCanReceiveAny(20));
  EXPECT_EQ(honour, 4);
}

TEST_F(TaskRedPointTest, PromotionDependsOnTheCost) {
  struct Case {
    const char* cost;
    bool shows;
  } cases[] = {{"[0, 500]", true}, {"[1, 100]", true}, {"[1, 101]", false}, {"[2, 1]", false}};
  for (const auto& c : cases) {
    LoadLevels(c.cost);
    me_->CurrentHonourLevel = 1;
    me_->Gold = 100;
    tasks_->AddOrUpdateTask(State(9, 5), true);
    tasks_->AddOrUpdateTask(State(10, 4), true);
    EXPECT_EQ(tasks_->CheckHonorWelfareRedPoint(), c.shows) << c.cost;
    EXPECT_EQ(tasks_->RepHonorRedPage(1), c.shows) << c.cost;
    EXPECT_TRUE(tasks_->isAllFinish);
  }
  // An unclaimed level shows whatever its targets; no player: no point.
  me_->NeverReceiveHonourIDList = {2};
  EXPECT_TRUE(tasks_->CheckHonorWelfareRedPoint());
  EXPECT_TRUE(tasks_->RepHonorRedPage(2));
  EXPECT_TRUE(tasks_->AllHonorRPShow());
}

TEST_F(TaskRedPointTest, PagesAndTheKeptFinishFlag) {
  LoadLevels("[0, 0]");
  me_->CurrentHonourLevel = 2;
  tasks_->AddOrUpdateTask(State(20, 5), true);
  tasks_->AddOrUpdateTask(State(21, 5), true);
  tasks_->AddOrUpdateTask(State(9, 3), true);
  // Every target finished: the current level's page shows, another page does not.
  EXPECT_TRUE(tasks_->CheckHonorWelfareRedPoint());
  EXPECT_TRUE(tasks_->RepHonorRedPage(2));
  me_->CurrentHonourLevel = 1;
  EXPECT_FALSE(tasks_->RepHonorRedPage(2));
  // Level 1 stops at target 9 (in progress): the flag drops.
  EXPECT_FALSE(tasks_->RepHonorRedPage(1));
  EXPECT_FALSE(tasks_->isAllFinish);
  // Level 3 has no targets: it answers with the kept flag.
  me_->CurrentHonourLevel = 3;
  EXPECT_FALSE(tasks_->CheckHonorWelfareRedPoint());
  // Page 2 (not the current level) sets the flag again without showing.
  EXPECT_FALSE(tasks_->RepHonorRedPage(2));
  EXPECT_TRUE(tasks_->CheckHonorWelfareRedPoint());
  // Rank 0 is asked like any other: its row has no targets, the kept flag.
  me_->CurrentHonourLevel = 0;
  EXPECT_TRUE(tasks_->CheckHonorWelfareRedPoint());
  // Pages past the table and the delimiters.
  EXPECT_FALSE(tasks_->RepHonorRedPage(4));
  EXPECT_FALSE(tasks_->ShowLeftDelimitRed(1));
  me_->CurrentHonourLevel = 2;
  EXPECT_TRUE(tasks_->ShowLeftDelimitRed(3));
  EXPECT_TRUE(tasks_->ShowRightDelimitRed(1));
  EXPECT_FALSE(tasks_->ShowRightDelimitRed(2));
  // A target the manager does not hold ends the walk with no point.
  tasks_->RemoveTask(20);
  EXPECT_FALSE(tasks_->RepHonorRedPage(2));
}

TEST_F(TaskRedPointTest, TheActivityWindowReadsTheOverviewTable) {
  // 2023-11-14, UTC; the limited activity of task 24 is open 10:00-12:00.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+00:00"));
  WriteTable("acti_overview", R"([
    {"id": 1, "taskid": 7, "main_type": "3", "limit": 30},
    {"id": 2, "taskid": 24, "main_type": "2", "limit": 31, "time": [[10, 0, 12, 0]]}
  ])");
  Config::ConfigManager::Load<Config::ActivityOverview>(false);
  EXPECT_EQ(TaskManager::GetTaskTypeInActOverview(7), 3);
  EXPECT_EQ(TaskManager::GetTaskTypeInActOverview(99), -1);
  EXPECT_TRUE(TaskManager::GetTaskLockStateInActOverview(7));
  EXPECT_FALSE(TaskManager::GetTaskLockStateInActOverview(24));
  now_ = 1699959600;  // 11:00
  EXPECT_TRUE(TaskManager::IsThistaskCanDo(24));
  now_ = 1699966800;  // 13:00
  EXPECT_FALSE(TaskManager::IsThistaskCanDo(24));
  EXPECT_TRUE(TaskManager::IsThistaskCanDo(7));

  // Resource recovery: a held daily task of main type 3 within the level, not finished.
  EXPECT_FALSE(tasks_->AnyRPZiyuanzhaohuiShow_Inner());
  tasks_->AddOrUpdateTask(State(7, 3), false);
  EXPECT_TRUE(tasks_->AnyRPZiyuanzhaohuiShow_Inner());
  tasks_->AddOrUpdateTask(State(7, 5), false);
  EXPECT_FALSE(tasks_->AnyRPZiyuanzhaohuiShow_Inner());

  tasks_->AddOrUpdateTask(State(24, 4), false);
  EXPECT_TRUE(tasks_->AnyRPShow_Inner(4));
  EXPECT_FALSE(tasks_->AnyRPShow_Inner(3));
  EXPECT_FALSE(tasks_->AnyRPShow_Inner(5));
  EXPECT_FALSE(tasks_->TaskRPRichangShow_Inner(24));
  EXPECT_FALSE(tasks_->TaskRPRichangShow_Inner(7));
  EXPECT_TRUE(tasks_->TaskRPRichangShow_Inner(1));
  tasks_->AddOrUpdateTask(State(1, 3), false);
  EXPECT_TRUE(tasks_->TaskRPRichangShow_Inner(1));
}

}  // namespace
