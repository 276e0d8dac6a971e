#include "tasks/TaskTargetWindows.h"

#include "engine/core/ComponentRegistry.h"

void TaskTargetWindow::OnInit(std::any p) {
  MainWin::OnInit(p);
  param = std::move(p);
}

namespace {
// One class per name: a window's record is found by its class.
template <int N>
class TaskTargetWindowOf : public TaskTargetWindow {};

template <int N>
void RegisterFrom() {
  if constexpr (N < static_cast<int>(std::size(TaskTargetWindows::kClasses))) {
    const char* name = TaskTargetWindows::kClasses[N];
    if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<TaskTargetWindowOf<N>>(name);
    RegisterFrom<N + 1>();
  }
}
}  // namespace

void TaskTargetWindows::Register() { RegisterFrom<0>(); }
