#include "tasks/TaskWindowParts.h"

#include "model/TaskManager.h"
#include "model/User.h"

namespace taskparts {

int64_t RoleId() { return Model::User::Me ? Model::User::Me->ID : 0; }

Model::TaskManager* Tasks() {
  const auto& me = Model::User::Me;
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

std::shared_ptr<Model::Task> HeldTask(int32_t id) {
  Model::TaskManager* tasks = Tasks();
  const auto* held = tasks ? tasks->GetUserTasks().Find(id) : nullptr;
  return held ? *held : nullptr;
}

}  // namespace taskparts
