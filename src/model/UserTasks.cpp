// The player record's task states: the four task states of the role-login
// fill, merged in place from the second login on, and the task state the
// tables ask for.
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "tables/TaskTables.h"

namespace Model {

void User::InitTaskRingState(const Pb::User& user) {
  if (m_TaskRingStateData)
    m_TaskRingStateData->FormPB(user.taskringstate());
  else
    m_TaskRingStateData = std::make_shared<TaskRingState>(user.taskringstate());
}

void User::InitTaskDailyState(const Pb::User& user) {
  if (m_TaskDailyStateData)
    m_TaskDailyStateData->FormPB(user.taskdailystate());
  else
    m_TaskDailyStateData = std::make_shared<TaskDailyState>(user.taskdailystate());
}

void User::InitTaskSecurityState(const Pb::User& user) {
  if (m_TaskSecurityStateData)
    m_TaskSecurityStateData->FormPB(user.tasksecuritystate());
  else
    m_TaskSecurityStateData = std::make_shared<TaskSecurityState>(user.tasksecuritystate());
}

void User::InitTaskFamilyState(const Pb::User& user) {
  if (m_TaskFamilyStateData)
    m_TaskFamilyStateData->FromPB(user.taskfamilystate());
  else
    m_TaskFamilyStateData = std::make_shared<TaskFamilyState>(user.taskfamilystate());
}

std::optional<int32_t> User::TaskState(int64_t taskId) const {
  if (!m_TaskManager || taskId < INT32_MIN || taskId > INT32_MAX) return std::nullopt;
  const Task* task = m_TaskManager->GetTask(static_cast<int32_t>(taskId));
  if (!task) return std::nullopt;
  return static_cast<int32_t>(task->TaskState);
}

}  // namespace Model
