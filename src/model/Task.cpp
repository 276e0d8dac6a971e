/*
 * Turns one server task report into a record with its table row and flat target lists. Build binds
 * the row, StepTask walks the target tree to tie simple targets to table conditions, and
 * ProcessTarget walks it again to pick out the current step. The walks must run in that order,
 * because LastDoneTaskLimit is read from the bindings StepTask made. UpdateTask repeats both on a
 * new tree and keeps the row.
 */
#include "model/Task.h"

#include "engine/platform/PlayerPrefs.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace Model {

Task::Task(const Pb::TaskState& item) { Build(item); }

// The activity is stored before Build runs, because InitConfigData and StepTask choose by it
// between the activity's rows and the global tables.
Task::Task(const Pb::TaskState& item, std::shared_ptr<DynamicActivity> activity) : _activity(std::move(activity)) {
  Build(item);
}

void Task::Build(const Pb::TaskState& item) {
  TaskID = item.taskid();
  TaskState = static_cast<TaskStateType>(item.state());
  if (item.has_targetstate()) m_TaskTargetState = std::make_shared<TaskTargetState>(item.targetstate());
  InitConfigData();
  // Without a row there is no completeValue to bind against, so the tree is kept but the lists
  // stay empty.
  if (TaskConfig && m_TaskTargetState) {
    StepTask(m_TaskTargetState);
    GetProcessTarget();
  }
}

void Task::InitConfigData() {
  Config::Ptr<Config::Task> row = _activity ? _activity->GetTaskById(TaskID) : Config::Task::GetTask(TaskID);
  if (!row) {
    Qz::Logger::LogErrorFormat("任务配置不存在taskid:{0}", TaskID);
    return;
  }
  TaskConfig = row;
  TaskName = row->name();
  TaskDesc = row->desc();
  TaskDifficulty = row->difficulty();
  TaskType = static_cast<Config::Task::TaskType>(row->type);
  TaskClass = row->taskClass;
  AcceptNpcId = row->acceptNpcId;
  SubmitNpcId = row->submitNpcId;
  AcceptTalkid = row->receive_talk;
  ComplateTalkid = row->refer_talk;
  PlotID = row->plot;
  AchieveGroup = row->taskClass1;
  Reward = row->task_reward;
}

// Two counters address a condition: the serial index picks the entry of completeValue, the
// parallel index the entry of that row's limit_condit. For a serial root holding A, a parallel
// group of B and C, then D, A gets 0/0, B 1/0, C 1/1 and D 2/0.
void Task::StepTask(const Target& target) {
  if (target->type == TaskTargetState::线行) {
    for (const auto& child : target->ChildTaskTargetList) {
      StepTask(child);
      ++_serialTaskIndex;
    }
    return;
  }
  if (target->type == TaskTargetState::并行) {
    for (const auto& child : target->ChildTaskTargetList) {
      StepTask(child);
      ++_parallelTaskIndex;
    }
    // Back to 0, so the step after the group starts at its own first condition.
    _parallelTaskIndex = 0;
    return;
  }
  if (target->type > TaskTargetState::Simple_COUNT) return;

  // Listed before the look-ups, so a target whose condition is missing from the table still
  // appears here.
  AllSimpleTargetList.push_back(target);
  const auto& limits = TaskConfig->completeValue;
  if (limits.empty()) {
    Qz::Logger::LogErrorFormat("任务{0}的完成条件为空", TaskID);
    return;
  }
  if (_serialTaskIndex < 0 || static_cast<size_t>(_serialTaskIndex) >= limits.size()) {
    Qz::Logger::LogErrorFormat("任务{0}的完成条件越界{1}/{2}", TaskID, _serialTaskIndex, limits.size());
    return;
  }
  const int32_t limitId = limits[static_cast<size_t>(_serialTaskIndex)];
  // A missing row is reported below in the task's own words.
  const Config::Ptr<Config::TaskLimit>* held =
      _activity ? nullptr : Config::TaskLimit::TaskLimikConfigDic.Find(limitId);
  Config::Ptr<Config::TaskLimit> limit = _activity ? _activity->GetTaskLimitById(limitId) : held ? *held : nullptr;
  if (!limit) {
    Qz::Logger::LogErrorFormat("任务{0}的完成条件{1}没有配置", TaskID, limitId);
    return;
  }
  target->taskLimit = limit;
  // Stored before the range test below, so readers have to check ConditIndex against limit_condit
  // themselves, as GetCollectionLeftCount does.
  target->ConditIndex = _parallelTaskIndex;
  const auto& conditions = limit->limit_condit;
  if (static_cast<size_t>(_parallelTaskIndex) >= conditions.size()) {
    Qz::Logger::LogErrorFormat("任务{0}的完成条件{1}没有配置condit越界{2}", TaskID, limitId, _parallelTaskIndex);
    return;
  }
  const auto& condition = conditions[static_cast<size_t>(_parallelTaskIndex)];
  // Guard: an empty condition array has no kind; it reads as 0 and is
  // reported as a mismatch.
  const int32_t tableType = condition.empty() ? 0 : condition[0];
  // A mismatch is only logged; the binding made above stays.
  if (condition.empty() || tableType != static_cast<int32_t>(target->type)) {
    Qz::Logger::LogErrorFormat("任务{0}的完成条件{1}的{2}的type{3}与服务器type{4}不一致", TaskID, limitId,
                               _parallelTaskIndex, tableType, static_cast<int32_t>(target->type));
  }
}

const std::vector<Task::Target>& Task::GetProcessTarget() {
  TaskProcessTargetList.clear();
  CurrTaskParallelTargetList.clear();
  LastDoneTaskLimit = nullptr;
  if (m_TaskTargetState) ProcessTarget(m_TaskTargetState);
  return TaskProcessTargetList;
}

// A serial node passes on only its children in progress, a parallel node all of them. With one of
// two parallel targets finished and the other in progress, TaskProcessTargetList gets one entry
// and CurrTaskParallelTargetList both.
void Task::ProcessTarget(const Target& target) {
  if (target->type == TaskTargetState::线行) {
    for (const auto& child : target->ChildTaskTargetList) {
      if (child->state == TaskTargetState::进行中) {
        ProcessTarget(child);
      } else if (child->state == TaskTargetState::已完成) {
        // StepTask binds rows to simple targets only, so a group has none of its own. Simple
        // children of one group share a row, and the first speaks for all. A later finished step
        // overwrites an earlier one.
        if (child->type == TaskTargetState::并行)
          LastDoneTaskLimit =
              child->ChildTaskTargetList.empty() ? nullptr : child->ChildTaskTargetList.front()->taskLimit;
        else
          LastDoneTaskLimit = child->taskLimit;
      }
    }
    return;
  }
  if (target->type == TaskTargetState::并行) {
    for (const auto& child : target->ChildTaskTargetList) ProcessTarget(child);
    return;
  }
  if (target->state == TaskTargetState::进行中) TaskProcessTargetList.push_back(target);
  CurrTaskParallelTargetList.push_back(target);
}

void Task::UpdateTask(const Pb::TaskState& item) {
  TaskState = static_cast<TaskStateType>(item.state());
  // StepTask counts on from the held indexes, so both go back to 0 before a new tree is walked.
  _serialTaskIndex = 0;
  _parallelTaskIndex = 0;
  AllSimpleTargetList.clear();
  m_TaskTargetState = nullptr;
  if (!item.has_targetstate()) return;
  m_TaskTargetState = std::make_shared<TaskTargetState>(item.targetstate());
  if (TaskConfig) {
    StepTask(m_TaskTargetState);
    GetProcessTarget();
  }
}

int32_t Task::GetWeight(Config::Task::TaskType type, TaskStateType state) {
  switch (type) {
    case Config::Task::新手: count_type = 1000; break;
    case Config::Task::主线: count_type = 900; break;
    case Config::Task::支线: count_type = 100; break;
    case Config::Task::日常: count_type = 600; break;
    case Config::Task::活动: count_type = 500; break;
    case Config::Task::跑环: count_type = 400; break;
    case Config::Task::治安任务: count_type = 800; break;
    case Config::Task::阵营: count_type = 850; break;
    case Config::Task::试炼: count_type = 850; break;
    case Config::Task::家族: count_type = 810; break;
    case Config::Task::家族战: count_type = 1100; break;
    default: break;
  }
  switch (state) {
    case 任务激活: count_state = 10; break;
    case 任务可接受: count_state = 20; break;
    case 任务进行中: count_state = 1; break;
    case 任务可提交: count_state = 30; break;
    case 任务已完成: count_state = 0; break;
    default: break;
  }
  // A main-line task ready to submit weighs 30 + 900 = 930, one in progress 1 + 900 = 901.
  return count_state + count_type;
}

int32_t Task::GetCollectionLeftCount(int32_t collectionId) const {
  for (const auto& target : TaskProcessTargetList) {
    if (!target->taskLimit || target->ConditIndex < 0) continue;
    const auto& conditions = target->taskLimit->limit_condit;
    if (static_cast<size_t>(target->ConditIndex) >= conditions.size()) continue;
    const auto& condition = conditions[static_cast<size_t>(target->ConditIndex)];
    // A gathering condition reads [kind, collection, required]: [采集, 7, 5] with Num at 2 leaves 3.
    if (condition.size() < 3 || condition[0] != TaskTargetState::采集 || condition[1] != collectionId) continue;
    return condition[2] - target->Num;
  }
  return 0;
}

void Task::SetTaskTrack(int64_t userId, int32_t id, float value) {
  const std::string key = Qz::Format("{0},{1}", userId, id);
  if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::SetFloat(key, value);
}

float Task::GetTaskTrack(int64_t userId, int32_t id) {
  return engine::PlayerPrefs::GetFloat(Qz::Format("{0},{1}", userId, id), 0);
}

Task::TaskStateType Task::GetTask_StateByID(int32_t id) {
  // Numbers outside 1 to 5 become 无任务 instead of an enum value without a name.
  return id >= 1 && id <= 5 ? static_cast<TaskStateType>(id) : 无任务;
}

}  // namespace Model
