/*
 * Runs started routines in slots that are reused, and resumes them in the order they started.
 * Start fills a slot, appends its number to order_ and runs the routine to its first suspension;
 * ResumeDue and ResumeEndOfFrame then walk order_ through Visit, which asks Ready and calls Run.
 * Awaitables talk back through the task: they write its wait, or push a child on its stack.
 * Stopping goes through RequestStop, which postpones Finish while the routine is executing. Code
 * called from here may start or stop routines, so loops go by index and ended entries become holes
 * until Compact.
 */
#include "engine/core/RoutineScheduler.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

namespace {
// Absorbs the rounding of float frame deltas summed into double time.
constexpr double kTimeTolerance = 1e-6;

std::string OwnerText(ObjectId owner) {
  if (!owner) return "routine";
  Object* object = ObjectDB::Get(owner);
  if (auto* component = dynamic_cast<Component*>(object))
    return fmt::format("routine of {} on \"{}\"", component->typeName(), component->objectName());
  if (object) return fmt::format("routine on \"{}\"", object->objectName());
  return "routine of a destroyed owner";
}

// Rethrowing is how the stored exception's type is reached. `error` must not be null.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

// Lives behind a unique_ptr, so the address stored in each promise stays good when tasks_ grows.
struct RoutineScheduler::Task : RoutineTask {
  Routine root;
  std::unique_ptr<RoutineClosure> closure;
  ObjectId owner;
  uint32_t slot = 0;
  uint32_t generation = 0;
  // Index of this task's entry in order_, kNone when it has none; lets Finish clear the entry
  // without a search.
  uint32_t order_pos = kNone;
  bool in_use = false;
  bool running = false;
  bool stop_requested = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, std::unique_ptr<RoutineClosure> closure) {
  if (!routine.handle_) {
    Log::Error("StartRoutine: the routine is empty (already started or moved from)");
    return {};
  }
  // A promise gets its task when it is started or awaited, so a set task means the coroutine
  // already belongs to a run.
  if (routine.handle_.promise().task || routine.handle_.done()) {
    Log::Error("StartRoutine: the routine already ran");
    return {};
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(tasks_.size());
    tasks_.push_back(std::make_unique<Task>());
    tasks_.back()->slot = slot;
  }
  Task& task = *tasks_[slot];
  task.in_use = true;
  task.running = false;
  task.stop_requested = false;
  // Handles to the slot's previous routine stop matching here. On overflow 0 is skipped, because
  // generation 0 marks an empty handle.
  if (++task.generation == 0) task.generation = 1;
  task.root = std::move(routine);
  task.closure = std::move(closure);
  task.owner = owner;
  task.wait = {};
  task.stack.clear();
  task.stack.push_back(task.root.handle_);
  task.root.handle_.promise().task = &task;
  task.order_pos = static_cast<uint32_t>(order_.size());
  order_.push_back(slot);
  ++running_;
  if (Object* object = ObjectDB::Get(owner)) ++object->routine_count_;

  // Index 0 is left for the empty handle, so slot 0 on its first use gives (1, 1). Built before
  // Run, since the routine may finish, and its slot be reused, before Start returns.
  const RoutineHandle handle(slot + 1, task.generation);
  Run(task);
  return handle;
}

RoutineScheduler::Task* RoutineScheduler::Find(RoutineHandle handle) const {
  if (handle.index_ == 0 || handle.index_ > tasks_.size()) return nullptr;
  Task* task = tasks_[handle.index_ - 1].get();
  return task->in_use && task->generation == handle.generation_ ? task : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  Task* task = Find(handle);
  // A routine stopped while executing still holds its slot until it suspends, but already counts
  // as not running.
  return task && !task->stop_requested;
}

size_t RoutineScheduler::CountOwnedBy(ObjectId owner) const {
  size_t count = 0;
  for (uint32_t slot : order_)
    if (slot != kNone && tasks_[slot]->owner == owner && !tasks_[slot]->stop_requested) ++count;
  return count;
}

void RoutineScheduler::Run(Task& task) {
  if (task.running) {
    Log::Error("a routine was resumed while it was running");
    return;
  }
  task.running = true;
  Lifecycle::CallbackGuard guard;
  // Each pass resumes the innermost coroutine. A parent that awaits a child comes back here with
  // the child on top; when the child is done it is popped and the parent resumes, so nesting depth
  // never reaches the native stack.
  while (!task.stop_requested && !task.stack.empty()) {
    Routine::Handle leaf = task.stack.back();
    // Cleared so that a kind of None after the resume shows that no engine awaitable recorded a
    // wait.
    task.wait = {};
    try {
      leaf.resume();
    } catch (...) {
      Log::Exception(fmt::format("Exception in {}: {}", OwnerText(task.owner), ExceptionText(std::current_exception())));
      task.stop_requested = true;
      break;
    }
    if (task.stop_requested) break;
    if (leaf.done()) {
      task.stack.pop_back();
      if (task.stack.empty()) {
        if (leaf.promise().exception)
          Log::Exception(fmt::format("Exception in {}: {}", OwnerText(task.owner), ExceptionText(leaf.promise().exception)));
        break;
      }
      continue;  // the parent goes on (its co_await rethrows the child's exception)
    }
    if (task.wait.kind == WaitKind::Child) continue;  // run the child just pushed
    if (task.wait.kind == WaitKind::None) {
      // Suspended on an awaitable that is not the engine's: a frame.
      task.wait.kind = WaitKind::NextFrame;
      task.wait.frame = Time::frameCount();
    }
    break;
  }
  task.running = false;
  if (task.stop_requested || task.stack.empty()) Finish(task);
}

void RoutineScheduler::RequestStop(Task& task) {
  if (!task.in_use) return;
  task.stop_requested = true;
  // A coroutine that is executing can't be destroyed, so for a running task only the flag is set
  // and Run calls Finish after the suspension.
  if (!task.running) Finish(task);
}

void RoutineScheduler::Finish(Task& task) {
  if (!task.in_use) return;
  // Cleared first: a stop request arriving while the frames are destroyed below then returns at
  // once.
  task.in_use = false;
  if (task.order_pos != kNone) {
    // Left as a hole, not erased, so the indices of a Visit in progress stay right.
    order_[task.order_pos] = kNone;
    ++holes_;
    task.order_pos = kNone;
  }
  --running_;
  if (Object* object = ObjectDB::Get(task.owner))
    if (object->routine_count_ > 0) --object->routine_count_;
  task.stack.clear();
  task.wait = {};
  // Destroying the frames runs the routine's local destructors, which may
  // start or stop other routines: the slot is freed only afterwards.
  {
    Routine root = std::move(task.root);
    std::unique_ptr<RoutineClosure> closure = std::move(task.closure);
    // The frame goes before the closure, because a lambda coroutine's locals may still use
    // captures in their destructors. Child frames held by an owning awaiter go with their parent's
    // frame.
    root = Routine();
    closure.reset();
  }
  task.owner = {};
  free_.push_back(task.slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Task* task = Find(handle)) RequestStop(*task);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
  if (!owner) return;
  // The size is read again each turn, so routines that destructors append during the loop are
  // covered too.
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    if (slot != kNone && tasks_[slot]->owner == owner) RequestStop(*tasks_[slot]);
  }
}

void RoutineScheduler::StopOwnerless() {
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    if (slot != kNone && !tasks_[slot]->owner) RequestStop(*tasks_[slot]);
  }
}

// A routine that is executing is only flagged and keeps running_ above zero, so the round limit is
// what ends the loop then.
void RoutineScheduler::StopAll() {
  // Frames destroyed here may start routines; repeat until none is left.
  for (int round = 0; round < 100 && running_ > 0; ++round)
    for (size_t i = 0; i < order_.size(); ++i) {
      const uint32_t slot = order_[i];
      if (slot != kNone) RequestStop(*tasks_[slot]);
    }
}

// Closes the holes and keeps start order: slots 3, hole, 5 become 3, 5, and slot 5's order_pos
// goes from 2 to 1. Must not run during a Visit, whose index would then skip entries.
void RoutineScheduler::Compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t slot = order_[i];
    if (slot == kNone) continue;
    tasks_[slot]->order_pos = static_cast<uint32_t>(out);
    order_[out++] = slot;
  }
  order_.resize(out);
  holes_ = 0;
}

bool RoutineScheduler::Ready(const Task& task, bool end_of_frame) {
  const RoutineWait& wait = task.wait;
  const int64_t frame = Time::frameCount();
  if (end_of_frame) return wait.kind == WaitKind::EndOfFrame && frame >= wait.frame;
  // Even a wait of zero seconds lasts until the next frame.
  if (frame <= wait.frame) return false;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      // Three deltas of 0.1f add up to about 0.3000000045, but 0.3f is about 0.3000000119; without
      // the tolerance a 0.3 s wait begun at time 0 would need a fourth frame.
      return Time::time() + kTimeTolerance >= wait.due;
    case WaitKind::Realtime:
      return Time::realtimeSinceStartup() + kTimeTolerance >= wait.due;
    case WaitKind::Until:
    case WaitKind::While:
      try {
        const bool holds = wait.predicate && *wait.predicate && (*wait.predicate)();
        return wait.kind == WaitKind::Until ? holds : !holds;
      } catch (...) {
        Log::Exception(fmt::format("Exception in {} (wait predicate): {}", OwnerText(task.owner),
                                   ExceptionText(std::current_exception())));
        RequestStop(const_cast<Task&>(task));
        return false;
      }
    case WaitKind::Operation:
      return !wait.operation || wait.operation->isDone();
    case WaitKind::None:
    case WaitKind::Child:
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Visit(bool end_of_frame) {
  if (visiting_ == 0) Compact();
  ++visiting_;
  // Fixed before the loop, so routines started during this pass are not visited by it.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = order_[i];
    if (slot == kNone) continue;
    Task& task = *tasks_[slot];
    if (!task.in_use || task.running) continue;
    if (task.owner && !ObjectDB::Get(task.owner)) {
      RequestStop(task);
      continue;
    }
    // The common wait (a frame) without the general check.
    const bool ready = !end_of_frame && task.wait.kind == WaitKind::NextFrame ? Time::frameCount() > task.wait.frame
                                                                              : Ready(task, end_of_frame);
    // Ready may have called a predicate that stopped this task, hence the second look at in_use.
    if (ready && task.in_use) Run(task);
  }
  --visiting_;
}

void RoutineScheduler::ResumeDue() { Visit(false); }

void RoutineScheduler::ResumeEndOfFrame() {
  // Recorded before the pass, so an end-of-frame wait begun inside it aims at the next frame.
  end_of_frame_pass_ = Time::frameCount();
  Visit(true);
}

int64_t RoutineScheduler::EndOfFrameTarget() const {
  const int64_t frame = Time::frameCount();
  // In frame 7, a wait begun before the pass (last pass 6) targets 7; one begun during or after it
  // targets 8.
  return end_of_frame_pass_ >= frame ? frame + 1 : frame;
}

}  // namespace engine::detail
