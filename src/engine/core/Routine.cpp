#include "engine/core/Routine.h"

#include <stdexcept>

#include "engine/core/Lifecycle.h"

namespace engine {

void Routine::Awaiter::await_suspend(Handle parent) {
  detail::RoutineTask* task = parent.promise().task;
  auto& child = child_.promise();
  if (child.task) throw std::logic_error("a routine was awaited while it already runs");
  child.task = task;
  task->stack.push_back(child_);
  task->wait.kind = detail::WaitKind::Child;
}

void Routine::Awaiter::await_resume() {
  if (!child_) return;
  if (auto error = std::exchange(child_.promise().exception, nullptr)) std::rethrow_exception(error);
}

bool RoutineHandle::IsRunning() const {
  auto* scheduler = detail::Lifecycle::Scheduler();
  return scheduler && scheduler->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (auto* scheduler = detail::Lifecycle::Scheduler()) scheduler->Stop(*this);
}

namespace detail {
int64_t EndOfFrameTargetFrame() noexcept {
  auto* scheduler = Lifecycle::Scheduler();
  return scheduler ? scheduler->EndOfFrameTarget() : Time::frameCount();
}
}  // namespace detail

}  // namespace engine
