#pragma once
// Model::Task: one task of the current player as the server reports it: id,
// state, the table row, and the target tree with each simple target bound to
// its condition. The server decides every state and count; the record copies
// them and derives the lists the task windows read: the targets in progress
// in the current step, every target of the current step, and the condition
// of the last finished step.
//
// The row is bound once at construction (rows stay valid after a table
// reload: the record keeps its own handle). Targets are shared, so the lists
// kept across an update without a tree stay readable.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/DynamicActivity.h"
#include "model/TaskStates.h"
#include "protocol/task/task_records.pb.h"
#include "tables/Rows.h"
#include "tables/TaskTables.h"

namespace Model {

class Task {
 public:
  enum TaskStateType : int32_t { 无任务 = 0, 任务激活 = 1, 任务可接受 = 2, 任务进行中 = 3, 任务可提交 = 4, 任务已完成 = 5 };
  using Target = std::shared_ptr<TaskTargetState>;

  explicit Task(const Pb::TaskState& item);
  Task(const Pb::TaskState& item, std::shared_ptr<DynamicActivity> activity);

  // A newer report: new state and tree; the row is not looked up again.
  void UpdateTask(const Pb::TaskState& item);
  // Rebuilds the two process lists and LastDoneTaskLimit.
  const std::vector<Target>& GetProcessTarget();
  int32_t GetWeight(Config::Task::TaskType type, TaskStateType state);
  // Required minus gathered of the first in-progress gathering target of
  // that collection; 0 when none.
  int32_t GetCollectionLeftCount(int32_t collectionId) const;

  // Tracking flags in the stored preferences, key "{user},{id}"; the main-line
  // plot flags use the same key space.
  static void SetTaskTrack(int64_t userId, int32_t id, float value);
  static float GetTaskTrack(int64_t userId, int32_t id);
  static TaskStateType GetTask_StateByID(int32_t id);

  int32_t TaskID = 0;
  int32_t Weight = 0;
  std::string TaskName;
  std::string TaskDesc;
  std::string TaskDifficulty;
  int32_t TaskClass = 0;
  int32_t AchieveGroup = 0;
  int32_t AcceptNpcId = 0;
  int32_t SubmitNpcId = 0;
  int32_t AcceptTalkid = 0;
  int32_t ComplateTalkid = 0;
  int32_t PlotID = 0;
  int32_t Reward = 0;
  int32_t _serialTaskIndex = 0;
  int32_t _parallelTaskIndex = 0;
  std::shared_ptr<DynamicActivity> _activity;
  TaskStateType TaskState = 无任务;
  Config::Ptr<Config::Task> TaskConfig;
  Config::Ptr<Config::TaskLimit> LastDoneTaskLimit;
  Config::Task::TaskType TaskType = Config::Task::未知;
  Target m_TaskTargetState;
  std::vector<Target> AllSimpleTargetList;
  std::vector<Target> TaskProcessTargetList;
  std::vector<Target> CurrTaskParallelTargetList;
  int32_t count_type = 0;
  int32_t count_state = 0;

 private:
  void Build(const Pb::TaskState& item);
  void InitConfigData();
  void StepTask(const Target& target);
  void ProcessTarget(const Target& target);
};

}  // namespace Model
