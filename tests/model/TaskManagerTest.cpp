// Model::TaskManager on a small task table and real encoded task states:
// the type containers and their events, removals and the login list, the
// finished plots and CheckTaskComplate, the tracked main-line plot, club
// classes and a table reload while tasks are held.
#include <gmock/gmock.h>

#include "engine/platform/PlayerPrefs.h"
#include "model/Pet.h"
#include "model/TaskManager.h"
#include "model/TaskTestSupport.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

using Model::Task;
using Model::TaskManager;
using tasktest::Leaf;
using tasktest::Serial;
using tasktest::State;

google::protobuf::RepeatedPtrField<Pb::TaskState> States(std::initializer_list<Pb::TaskState> states) {
  google::protobuf::RepeatedPtrField<Pb::TaskState> out;
  for (const auto& s : states) *out.Add() = s;
  return out;
}

google::protobuf::RepeatedPtrField<Pb::TaskPlotState> Plots(std::initializer_list<int32_t> ids) {
  google::protobuf::RepeatedPtrField<Pb::TaskPlotState> out;
  for (int32_t id : ids) {
    auto* plot = out.Add();
    plot->set_plotid(id);
    plot->set_endtaskid(id + 1);
  }
  return out;
}

class TaskManagerTest : public tasktest::TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    LoadTaskTables();
    me_ = &MakeMe(42);
    tasks_ = me_->m_TaskManager.get();
    Messenger::AddGlobalListener<>(Model::TaskManager::kTaskChangeEvent, Messenger::Callback<>([this] {
                                     ++changes_;
                                     // What a listener sees: a new task is not yet in its type container.
                                     seen_.push_back(static_cast<int32_t>(tasks_->GetUserTasks().Count()));
                                   }));
  }
  int32_t Tracked() const { return Config::Task::GetCurrTaskClassTrack(42); }

  Model::User* me_ = nullptr;
  TaskManager* tasks_ = nullptr;
  int changes_ = 0;
  std::vector<int32_t> seen_;
};

TEST_F(TaskManagerTest, AnUpdateKeepsTheRecordAndListenersSeeANewOneBeforeItsContainer) {
  Task* first = tasks_->AddOrUpdateTask(State(1, 3, Serial(2, {Leaf(5, 2)})), false);
  ASSERT_TRUE(first);
  EXPECT_EQ(changes_, 1);
  EXPECT_THAT(seen_, testing::ElementsAre(0));
  Task* again = tasks_->AddOrUpdateTask(State(1, 4), false);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->TaskState, Task::任务可提交);
  EXPECT_EQ(changes_, 2);
  EXPECT_THAT(seen_, testing::ElementsAre(0, 1));
  // A batch update says nothing.
  tasks_->AddOrUpdateTask(State(5, 3), true);
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(tasks_->GetTask(5)->TaskID, 5);

  // Each type in its container, all in AllTasksDataDic.
  tasks_->AddOrUpdateTask(State(8, 3), false);
  tasks_->AddOrUpdateTask(State(9, 3), false);
  EXPECT_EQ(tasks_->AllTasksDataDic.Keys(), (std::vector<int32_t>{1, 5, 8, 9}));
  EXPECT_EQ(tasks_->CommonTasksDataDic.Keys(), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(tasks_->AchieveTasksDataDic.Keys(), (std::vector<int32_t>{8}));
  EXPECT_EQ(tasks_->HonorTaskDic.Keys(), (std::vector<int32_t>{9}));

  // A task without a row is not stored.
  EXPECT_EQ(tasks_->AddOrUpdateTask(State(555, 3), false), nullptr);
  EXPECT_EQ(log_->Count("任务配置未找到：555"), 1u);
  EXPECT_FALSE(tasks_->GetTask(555));
  EXPECT_EQ(changes_, 4);
}

TEST_F(TaskManagerTest, CampEventsComeOnEveryUpdate) {
  int& transport = Count(GlobalEvent_Type::阵营_阵营运输开始);
  int& trial = Count(GlobalEvent_Type::阵营_阵营历练);
  int& battle = Count(GlobalEvent_Type::阵营_阵营战开始);
  for (int i = 0; i < 2; ++i) {
    tasks_->AddOrUpdateTask(State(300025, 3), false);
    tasks_->AddOrUpdateTask(State(300026, 3), true);
    tasks_->AddOrUpdateTask(State(300035, 3), false);
  }
  EXPECT_EQ(transport, 2);
  EXPECT_EQ(trial, 2);
  EXPECT_EQ(battle, 2);
}

TEST_F(TaskManagerTest, TheLoginListRemovesWhatItLacksThenTellsOnce) {
  tasks_->InitTaskStates(States({State(1, 3), State(5, 3), State(8, 4)}));
  EXPECT_EQ(changes_, 1);
  EXPECT_TRUE(tasks_->RPPCheckAchieveCanReceiveAny(8));
  changes_ = 0;
  seen_.clear();

  // 1 and 8 are gone: one event per removal, then the last one.
  tasks_->InitTaskStates(States({State(5, 4), State(7, 3)}));
  EXPECT_EQ(changes_, 3);
  EXPECT_EQ(seen_.back(), 2);
  EXPECT_EQ(tasks_->AllTasksDataDic.Keys(), (std::vector<int32_t>{5, 7}));
  EXPECT_TRUE(tasks_->AchieveTasksDataDic.empty());
  EXPECT_FALSE(tasks_->RPPCheckAchieveCanReceiveAny(8));

  changes_ = 0;
  tasks_->InitTaskStates(States({}));
  EXPECT_EQ(changes_, 3);
  EXPECT_TRUE(tasks_->AllTasksDataDic.empty());
  EXPECT_TRUE(tasks_->CommonTasksDataDic.empty());

  // Removal of an id never held still tells.
  tasks_->RemoveTask(1);
  EXPECT_EQ(changes_, 4);
}

TEST_F(TaskManagerTest, CheckTaskComplateByPlots) {
  // Holding 202 of plot 201: 201 lies before it.
  tasks_->AddOrUpdateTask(State(202, 3), false);
  tasks_->InitTaskPlotStates(Plots({301}));
  struct Case {
    int32_t id;
    bool done;
  } cases[] = {{555, true}, {301, true}, {201, true}, {202, false}, {401, false}};
  for (const auto& c : cases) EXPECT_EQ(tasks_->CheckTaskComplate(c.id), c.done) << c.id;
  EXPECT_TRUE(tasks_->GetFinishTaskPlot(301));
  EXPECT_FALSE(tasks_->GetFinishTaskPlot(201));

  // The last task of the chain leaves: its plot's list goes with it.
  tasks_->RemoveTask(202);
  EXPECT_FALSE(tasks_->CheckTaskComplate(201));
  // A later plot list replaces the earlier.
  tasks_->InitTaskPlotStates(Plots({401}));
  EXPECT_FALSE(tasks_->GetFinishTaskPlot(301));
  EXPECT_EQ(tasks_->complateTaskPlots.Get(401)->EndTaskId(), 402);
}

TEST_F(TaskManagerTest, TheTrackedPlotFollowsLiveMainLineTasks) {
  tasks_->SelectTrackMainTask(301);
  EXPECT_EQ(Tracked(), 301);
  Task* live = tasks_->AddOrUpdateTask(State(301, 4), false);
  Task* next = tasks_->AddOrUpdateTask(State(401, 3), false);
  ASSERT_TRUE(live && next);
  tasks_->ChangeTrackPlot(*next);
  EXPECT_EQ(Tracked(), 301);
  // Plot 301 has no live task any more.
  tasks_->RemoveTask(301);
  tasks_->ChangeTrackPlot(*next);
  EXPECT_EQ(Tracked(), 401);
  for (int32_t plot = 201; plot <= 901; plot += 100)
    EXPECT_EQ(Config::Task::GetTaskClassTrack(42, plot), plot == 401 ? 1.0f : 0.0f) << plot;

  // Finishing the tracked 201 with 301 done moves on to 401.
  tasks_->SelectTrackMainTask(201);
  tasks_->InitTaskPlotStates(Plots({301, 201}));
  EXPECT_EQ(Tracked(), 401);
  // Another plot finishing leaves the tracking alone.
  tasks_->AddComplatedTaskPlot(Plots({601})[0]);
  EXPECT_EQ(Tracked(), 401);
  // The flags outlive a restart of the preference store.
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Reload();
  EXPECT_EQ(Tracked(), 401);
  EXPECT_EQ(Task::GetTaskTrack(42, 401), 1.0f);

  tasks_->SelectTrackMainTask(0);
  EXPECT_EQ(Tracked(), 0);
  // With every plot finished the tracking stays where it is.
  tasks_->SelectTrackMainTask(901);
  tasks_->InitTaskPlotStates(Plots({201, 301, 401, 501, 601, 701, 801, 901}));
  EXPECT_EQ(Tracked(), 901);
  EXPECT_TRUE(TaskManager::IsFinishLastClubClass());
}

TEST_F(TaskManagerTest, ClubClassesAndFinishedLists) {
  struct Case {
    int32_t state;
    bool counts;
  } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}};
  for (const auto& c : cases) {
    tasks_->AddOrUpdateTask(State(201, c.state), false);
    EXPECT_EQ(tasks_->HaveClubTask(1), c.counts) << c.state;
  }
  EXPECT_EQ(tasks_->GetClassTask(1), tasks_->GetTask(201));
  EXPECT_FALSE(tasks_->GetClassTask(2));
  EXPECT_EQ(tasks_->GetTypeTask(Config::Task::主线), tasks_->GetTask(201));
  EXPECT_FALSE(tasks_->GetTypeTask(Config::Task::家族));
  tasks_->AddOrUpdateTask(State(202, 3), false);
  EXPECT_EQ(tasks_->GetNextTask(*tasks_->GetTask(201)), tasks_->GetTask(202));

  // Finished plot 301 adds its rows; the held 202 adds the rows before it.
  tasks_->RemoveTask(201);
  tasks_->InitTaskPlotStates(Plots({301}));
  tasks_->ShowFinishTask();
  ASSERT_TRUE(tasks_->GetFinishTaskList(2));
  EXPECT_EQ(tasks_->GetFinishTaskList(2)->size(), 1u);
  ASSERT_TRUE(tasks_->GetFinishTaskList(1));
  ASSERT_EQ(tasks_->GetFinishTaskList(1)->size(), 1u);
  EXPECT_EQ(tasks_->GetFinishTaskList(1)->front()->id, 201);
  EXPECT_FALSE(tasks_->GetFinishTaskList(3));

  EXPECT_FALSE(TaskManager::GetTrackRunTask(42));
  TaskManager::SaveTrackRunTask(42, 1);
  EXPECT_TRUE(TaskManager::GetTrackRunTask(42));
  TaskManager::SaveTrackRunTask(42, 0);
  EXPECT_FALSE(TaskManager::GetTrackRunTask(42));
}

TEST_F(TaskManagerTest, AReloadWhileTasksAreHeldKeepsTheirRowsAndRemovesRowlessIds) {
  tasks_->AddOrUpdateTask(State(1, 3, Serial(2, {Leaf(5, 3), Leaf(6, 2, 1)})), false);
  tasks_->AddOrUpdateTask(State(8, 3), false);
  Task* held = tasks_->GetTask(1);
  // The return to login loads every table again; task 8 is gone from it.
  WriteTable("task", R"([{"id": 1, "type": 3, "completeValue": [13]}])");
  WriteTable("task_limit", R"([{"limit_id": 13, "limit_condit": [[6, 9]]}])");
  Config::ConfigManager::Load<Config::TaskLimit>(false);
  Config::ConfigManager::Load<Config::Task>(false);
  // The held rows still read as they were bound.
  ASSERT_TRUE(held->TaskConfig);
  EXPECT_EQ(held->TaskConfig->completeValue.size(), 3u);
  ASSERT_EQ(held->TaskProcessTargetList.size(), 1u);
  EXPECT_EQ(held->TaskProcessTargetList[0]->taskLimit->limit_id, 12);
  EXPECT_EQ(held->TaskProcessTargetList[0]->taskLimit->limit_condit[0][0], 6);
  // An id without a row leaves every container.
  tasks_->RemoveTask(8);
  EXPECT_FALSE(tasks_->GetTask(8));
  EXPECT_TRUE(tasks_->AchieveTasksDataDic.empty());
  // An update of the held task binds against its own row, not the new one.
  tasks_->AddOrUpdateTask(State(1, 3, Serial(2, {Leaf(5, 3), Leaf(6, 3), Leaf(5, 2)})), false);
  EXPECT_EQ(held->TaskProcessTargetList[0]->taskLimit->limit_id, 13);
}

TEST_F(TaskManagerTest, ACyclicChainStillStoresTheTask) {
  LoadTaskTables(R"(, {"id": 501, "type": 2, "plot": 501, "next_task": 502},
    {"id": 502, "type": 2, "plot": 501, "next_task": 501})");
  ASSERT_TRUE(tasks_->AddOrUpdateTask(State(502, 3), false));
  EXPECT_EQ(log_->Count("任务链501在任务502处回到自身"), 1u);
  // Both rows are on the chain from 502: none lies before it.
  EXPECT_FALSE(tasks_->CheckTaskComplate(501));
  EXPECT_EQ(changes_, 1);
}

TEST_F(TaskManagerTest, RefreshAchieveDataReplacesOnlyHeldRecords) {
  tasks_->AddOrUpdateTask(State(8, 3), false);
  Task* old = tasks_->GetTask(8);
  const int before = changes_;
  tasks_->RefreshAchieveData(State(8, 5));
  EXPECT_NE(tasks_->GetTask(8), old);
  EXPECT_EQ(tasks_->GetTask(8)->TaskState, Task::任务已完成);
  EXPECT_EQ(tasks_->AchieveTasksDataDic.Get(8).get(), tasks_->GetTask(8));
  tasks_->RefreshAchieveData(State(9, 4));
  EXPECT_FALSE(tasks_->GetTask(9));
  EXPECT_EQ(changes_, before);
  // The tables' player interface reads the held state.
  EXPECT_EQ(me_->TaskState(8), 5);
  EXPECT_EQ(me_->TaskState(9), std::nullopt);
}

}  // namespace
