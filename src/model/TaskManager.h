#pragma once
// Model::TaskManager: every task of the current player as Model::Task
// records, sorted by type (common, achievement, honour title), the finished
// plots, the tracked main-line plot, the club-class queries, and the task,
// achievement and honour red points. The player record creates one with
// itself; the task controller feeds it the login list, single task states,
// removals and finished plots.
//
// A record whose row exists is in AllTasksDataDic and in exactly one type
// container under the same id.
//
// Events: "OnPlayerTaskChange" (no argument) after the task list changed,
// broadcast once the record is in its type container; the camp events 148 to
// 150 on every update of their tasks; the red-point events 27, 99 and 102.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/Task.h"
#include "model/TaskStates.h"
#include "net/EventKey.h"
#include "protocol/task/task_records.pb.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TaskTables.h"
#include "ui/redpoint/RPPData.h"

namespace Config {
struct TrainerLevel;
}

namespace Model {

class User;

class TaskManager {
 public:
  using Record = std::shared_ptr<Task>;
  using TaskDic = Config::OrderedDict<int32_t, Record>;
  static constexpr int32_t TaskFamilyCount = 5;
  // Broadcast whenever the task list or a task's state changed.
  static constexpr EventKey<> kTaskChangeEvent{"OnPlayerTaskChange"};
  // The eight tracked main-line plots, one per club class 1..8.
  static constexpr int32_t kFirstClassPlot = 201;
  static constexpr int32_t kLastClassPlot = 901;

  explicit TaskManager(User* owner);

  Task* GetTask(int32_t id) const;
  const TaskDic& GetUserTasks() const { return CommonTasksDataDic; }

  // Null when the task has no row.
  Task* AddOrUpdateTask(const Pb::TaskState& item, bool batchUpdate);
  void RemoveTask(int32_t id);
  void InitTaskStates(const google::protobuf::RepeatedPtrField<Pb::TaskState>& states);
  void InitTaskPlotStates(const google::protobuf::RepeatedPtrField<Pb::TaskPlotState>& plots);
  void AddComplatedTaskPlot(const Pb::TaskPlotState& item);
  void RefreshAchieveData(const Pb::TaskState& state);
  bool CheckTaskComplate(int32_t taskid) const;

  // --- Tracked main-line plot ---
  void ChangeTrackPlot(const Task& task);
  void SelectTrackMainTask(int32_t plot);
  void SelectTaskTrack(int32_t plotId);

  // --- Club classes and finished lists ---
  bool HaveClubTask(int32_t clubClass) const;
  Task* GetClassTask(int32_t clubClass) const;
  bool GetFinishTaskPlot(int32_t plotId) const;
  static bool IsFinishLastClubClass();
  Task* GetTypeTask(Config::Task::TaskType type) const;
  Task* GetNextTask(const Task& task) const;
  void ShowFinishTask();
  void FinishListAddTask(const Config::Ptr<Config::Task>& row);
  const Config::Rows<Config::Task>* GetFinishTaskList(int32_t clubClass) const;

  // --- Ring-task tracking flag ---
  static void SaveTrackRunTask(int64_t userId, float value);
  static bool GetTrackRunTask(int64_t userId);

  // --- Task red points ---
  void CheckTaskRedPoint(const Task& task);
  void RemoveTaskRedPoint(int32_t id);
  bool AllTaskRPShow() const;
  void ClearRedPoint();

  // --- Achievement red points ---
  void CheckAchieveRedPoint(const Task& task);
  void AddAchieveRedPoint(int32_t id);
  bool RPPCheckAchieveCanReceiveAny(int32_t id) const;
  void RPPClearAchieveCanReceive(int32_t id);
  bool AllAchieveRPShow() const;
  bool AcheiveAnyRPShow_Inner(int32_t index) const;

  // --- Honour red points ---
  void CheckHonorRedPoint(const Task& task);
  void RPPPromotionCheckHonorCanReceiveAny();
  bool RPPCheckHonorCanReceiveAny(int32_t id) const;
  void RPPClearHonorCanReceive(int32_t id);
  bool AllHonorRPShow();
  bool AllHonorTaksRPShow() const;
  // Promotion available at the current level. Sets isAllFinish, which keeps
  // its value between calls (a level without targets answers the last one).
  bool CheckHonorWelfareRedPoint();
  bool RepHonorRedPage(int32_t page);
  bool ShowLeftDelimitRed(int32_t page);
  bool ShowRightDelimitRed(int32_t page);

  // --- Activity window ---
  bool AnyRPRichangShow_Inner() const { return false; }
  bool AnyRPTeamShow_Inner() const { return false; }
  bool AnyRPXianshiShow_Inner() const { return false; }
  bool AnyRPZiyuanzhaohuiShow_Inner() const;
  bool AnyRPShow_Inner(int32_t type) const;
  bool TaskRPRichangShow_Inner(int32_t id) const;
  static int32_t GetTaskTypeInActOverview(int32_t id);
  static bool GetTaskLockStateInActOverview(int32_t id);
  static bool IsThistaskCanDo(int32_t id);

  User* _owner = nullptr;
  RPPData _RPPData;
  TaskDic AllTasksDataDic;
  TaskDic CommonTasksDataDic;
  TaskDic AchieveTasksDataDic;
  TaskDic HonorTaskDic;
  Config::OrderedDict<int32_t, std::shared_ptr<TaskPlotState>> complateTaskPlots;
  Config::OrderedDict<int32_t, Config::Rows<Config::Task>> currTaskPlotComplateTask;
  Config::OrderedDict<int32_t, Config::Rows<Config::Task>> FinishTasks;
  bool isAllFinish = false;

 private:
  TaskDic* TypeContainer(int32_t rowType);
  int64_t PlayerId() const;
  bool HonorTargetsAnswer(const Config::TrainerLevel& level, bool& answered);
  static bool CostTest(const Config::TrainerLevel& level);
};

}  // namespace Model
