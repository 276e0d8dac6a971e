/*
 * Drives frames from start to shutdown: RunFrame reads the clock once, then passes control through
 * starts, updates, routines, hooks and destruction in a fixed order. The steps share one
 * RuntimeState, which holds the scene, the hook lists, the routine scheduler and the destroy
 * queues. Since game code called from a step can destroy objects or add to these lists, the loops
 * here work on ids, batches or fixed counts and look an object up in ObjectDB just before using
 * it. The constructor publishes the runtime as current and connects Time to its clock; the
 * destructor shuts the scene down before it undoes either.
 */
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

namespace {
// Slack, in seconds, for timed destroys in FlushDestroys: one due at 1.0 already goes at time
// 0.9999995, so rounding in summed frame times does not cost it an extra frame.
constexpr double kTimeTolerance = 1e-6;

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::BeginFrame: return "BeginFrame";
    case FramePhase::AfterUpdate: return "AfterUpdate";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::AfterLateUpdate: return "AfterLateUpdate";
    case FramePhase::EndOfFrame: return "EndOfFrame";
  }
  return "?";
}

// Handed to Time as a plain function pointer, so it can carry no state and looks the runtime up on
// each call; without one it gives 0.
double RealtimeNow() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return 0;
  return runtime->clock().Now() - detail::Lifecycle::State()->start_time;
}
}  // namespace

Runtime::Runtime() : Runtime(std::make_unique<SteadyClock>()) {}
// The clock is copied into the runtime, so the caller's own ManualClock does not move with Step;
// manualClock() reaches the copy that does.
Runtime::Runtime(ManualClock clock) : Runtime(std::make_unique<ManualClock>(clock)) {}

Runtime::Runtime(std::unique_ptr<Clock> clock) {
  // Tested before anything is set. The destructor does not run for a constructor that throws, so
  // the runtime already alive stays current.
  if (current_) throw std::logic_error("engine::Runtime: another runtime is alive");
  if (!clock) clock = std::make_unique<SteadyClock>();
  state_ = std::make_unique<detail::RuntimeState>();
  // A borrowed pointer, taken before the clock is moved into the state that owns it; null for any
  // other kind of clock, which is what Step and Run test.
  state_->manual = dynamic_cast<ManualClock*>(clock.get());
  state_->clock = std::move(clock);
  // Both times come from one reading, so the first frame's delta counts from construction.
  state_->start_time = state_->last_frame_time = state_->clock->Now();
  current_ = this;
  Time::Writer::Reset();
  Time::Writer::SetRealtimeSource(&RealtimeNow);
}

Runtime::~Runtime() {
  // Comes first because the hooks it runs may still use the current runtime and its state.
  Shutdown();
  state_.reset();
  current_ = nullptr;
  Time::Writer::Reset();
  Time::Writer::SetRealtimeSource(nullptr);
}

void Runtime::Shutdown() {
  detail::RuntimeState& s = *state_;
  s.shutting_down = true;
  {
    detail::Lifecycle::CallbackGuard guard;
    std::vector<ObjectId> ids;
    // A round destroys a snapshot of ids, as OnDestroy hooks can add or remove roots meanwhile.
    // Only when no root is left are the routines stopped, and the loop ends if that created no new
    // roots. The limit of 100 keeps objects that recreate themselves from hanging the shutdown;
    // leftovers are logged and dropped below.
    for (int round = 0; round < 100; ++round) {
      ids.clear();
      for (const auto& root : s.scene.roots_) ids.push_back(root->id());
      for (const auto& root : s.scene.kept_) ids.push_back(root->id());
      if (ids.empty()) {
        s.routines.StopAll();  // frames destroyed here may create objects again
        if (s.scene.roots_.empty() && s.scene.kept_.empty()) break;
        continue;
      }
      for (const ObjectId id : ids)
        if (Object* object = ObjectDB::Get(id)) detail::Lifecycle::DestroyImmediate(*object);
    }
  }
  detail::Lifecycle::ReleaseGraveyard(s);
  if (!s.scene.roots_.empty() || !s.scene.kept_.empty())
    Log::Error("Runtime: objects were still being created while the runtime shut down");
  s.scene.roots_.clear();
  s.scene.kept_.clear();
  for (auto& hooks : s.hooks) hooks.clear();
  s.destroy_queue.clear();
  s.timed_destroys.clear();
  s.pending_start.clear();
}

Runtime::CallbackScope::CallbackScope() noexcept : runtime_(Runtime::Current()) {
  if (runtime_) ++runtime_->state_->callback_depth;
}

Runtime::CallbackScope::~CallbackScope() {
  // The test against Current() comes before the decrement, so a scope that outlives its runtime
  // does not touch the freed state.
  if (runtime_ && runtime_ == Runtime::Current() && --runtime_->state_->callback_depth == 0)
    detail::Lifecycle::ReleaseGraveyard(*runtime_->state_);
}

// --- frames -----------------------------------------------------------------

void Runtime::Step(double seconds) {
  if (!state_->manual) throw std::logic_error("Runtime::Step needs a runtime made with a ManualClock");
  state_->manual->Advance(seconds);
  RunFrame();
}

void Runtime::StepFrames(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) Step(seconds);
}

void Runtime::RunFrame() {
  detail::RuntimeState& s = *state_;
  // Frames do not nest: a hook that calls RunFrame gets this exception, which RunHooks catches and
  // logs.
  if (s.in_frame) throw std::logic_error("Runtime::RunFrame: a frame is already running");
  s.in_frame = true;
  // A destructor does the reset so that an exception leaving the frame cannot leave in_frame set,
  // which would make every later RunFrame throw.
  struct EndFrame {
    detail::RuntimeState& s;
    ~EndFrame() {
      s.in_frame = false;
      s.step = FrameStep::Idle;
    }
  } end_frame{s};

  const double now = s.clock->Now();
  // A clock that steps back gives a delta of 0, not a negative one, and the next frame counts from
  // the new reading: 5.0, 4.0, 4.5 gives 0 and then 0.5.
  const double delta = std::max(0.0, now - s.last_frame_time);
  s.last_frame_time = now;
  Time::Writer::BeginFrame(static_cast<float>(delta));

  s.step = FrameStep::BeginFrame;
  RunHooks(FramePhase::BeginFrame);
  s.step = FrameStep::Start;
  detail::Lifecycle::RunStarts(s);
  s.step = FrameStep::Update;
  detail::Lifecycle::RunUpdates(s, false);
  s.step = FrameStep::Routines;
  s.routines.ResumeDue();
  RunHooks(FramePhase::AfterUpdate);
  s.step = FrameStep::Tweens;
  RunHooks(FramePhase::Tweens);
  s.step = FrameStep::LateUpdate;
  detail::Lifecycle::RunUpdates(s, true);
  s.step = FrameStep::EndOfFrame;
  // These hooks already see EndOfFrame as the current step, just as the AfterUpdate hooks see
  // Routines; currentStep() alone does not tell the phases apart.
  RunHooks(FramePhase::AfterLateUpdate);
  s.routines.ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  s.step = FrameStep::Destroy;
  FlushDestroys();
  // After the flush, so that memory of objects destroyed in this step can go in the same frame.
  detail::Lifecycle::ReleaseGraveyard(s);
}

void Runtime::Run(int64_t maxFrames, double targetFps) {
  detail::RuntimeState& s = *state_;
  // A targetFps of 0 or less gives a period of 0: no pacing on a steady clock, and frames with a
  // delta of 0 on a manual one.
  const double period = targetFps > 0 ? 1.0 / targetFps : 0.0;
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(period));
  auto next = std::chrono::steady_clock::now();
  for (int64_t frames = 0; !s.quit && (maxFrames < 0 || frames < maxFrames); ++frames) {
    if (s.manual) {
      Step(period);
      continue;
    }
    RunFrame();
    // Counts from the previous deadline and not from now, so a late wake-up does not add up. At 10
    // fps, waking at 103 ms instead of 100 still leaves the next deadline at 200. A frame that
    // ends at 250 moves the base there, and the following deadline is 350.
    next += step;
    const auto now = std::chrono::steady_clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // late: do not try to catch up
  }
}

void Runtime::RequestQuit() noexcept { state_->quit = true; }
bool Runtime::quitRequested() const noexcept { return state_->quit; }
FrameStep Runtime::currentStep() const noexcept { return state_->step; }
const Clock& Runtime::clock() const noexcept { return *state_->clock; }
ManualClock* Runtime::manualClock() noexcept { return state_->manual; }
Scene& Runtime::scene() noexcept { return state_->scene; }

// --- hooks ---------------------------------------------------------------------

Runtime::HookId Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook, Ref<Object> owner) {
  auto entry = std::make_unique<detail::FrameHook>();
  entry->id = state_->next_hook_id++;
  entry->fn = std::move(hook);
  entry->owner = owner.id();
  // Records that an owner was given at all, so RunHooks can tell a hook without an owner from one
  // whose owner is gone.
  entry->has_owner = static_cast<bool>(owner.id());
  const HookId id = entry->id;
  state_->hooks[static_cast<size_t>(phase)].push_back(std::move(entry));
  return id;
}

// Only marks the entry, since the hook may be removing itself and its function must not be
// destroyed while it runs. RunHooks erases it later; an unknown id does nothing.
void Runtime::RemoveFrameHook(HookId id) {
  for (auto& hooks : state_->hooks)
    for (auto& hook : hooks)
      if (hook->id == id) hook->removed = true;
}

void Runtime::RunHooks(FramePhase phase) {
  detail::RuntimeState& s = *state_;
  const auto index = static_cast<size_t>(phase);
  auto& hooks = s.hooks[index];
  // Erasing shifts the indices, so it waits until no outer walk over this phase is in progress.
  if (s.hooks_running[index] == 0)
    std::erase_if(hooks, [](const std::unique_ptr<detail::FrameHook>& hook) { return hook->removed; });
  ++s.hooks_running[index];
  // Fixed up front: hooks added during the walk lie beyond it. Such an addition can reallocate the
  // vector, but each entry has its own heap allocation, so the `hook` pointer below stays valid.
  const size_t count = hooks.size();
  for (size_t i = 0; i < count; ++i) {
    detail::FrameHook* hook = hooks[i].get();
    if (hook->removed) continue;
    if (hook->has_owner && !ObjectDB::Get(hook->owner)) {
      hook->removed = true;
      continue;
    }
    detail::Lifecycle::CallbackGuard guard;
    // Caught per hook, so that one failure neither skips the remaining hooks nor misses the
    // decrement of hooks_running after the loop.
    try {
      hook->fn();
    } catch (const std::exception& e) {
      Log::Exception(fmt::format("Exception in frame hook ({}): {}", PhaseName(phase), e.what()));
    } catch (...) {
      Log::Exception(fmt::format("Exception in frame hook ({}): unknown exception", PhaseName(phase)));
    }
  }
  --s.hooks_running[index];
}

// --- routines ----------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Routine routine, Ref<Object> owner) {
  return StartRoutineWithClosure(std::move(routine), owner, nullptr);
}

RoutineHandle Runtime::StartRoutineWithClosure(Routine routine, Ref<Object> owner,
                                               std::unique_ptr<detail::RoutineClosure> closure) {
  // Testing the id before the pointer separates "no owner given", which is allowed, from "owner
  // gone", which is refused. A refusal returns an empty handle, and the routine and its closure
  // are destroyed with the parameters.
  if (owner.id()) {
    Object* target = owner.get();
    if (!target) {
      Log::Error("StartRoutine: the owner was destroyed");
      return {};
    }
    if (auto* component = dynamic_cast<Component*>(target)) {
      if (!component->gameObject()->activeInHierarchy() || component->isBeingDestroyed()) {
        Log::Error(fmt::format("StartRoutine on {}: the object \"{}\" is inactive or being destroyed",
                               component->typeName(), component->objectName()));
        return {};
      }
    } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
      if (!object->activeInHierarchy()) {
        Log::Error(fmt::format("StartRoutine: the object \"{}\" is inactive", object->name()));
        return {};
      }
    }
  }
  // The closure travels with the routine because a coroutine made from a lambda reads its captures
  // through the lambda object, which must therefore live as long as the routine.
  return state_->routines.Start(std::move(routine), owner.id(), std::move(closure));
}

void Runtime::StopRoutine(RoutineHandle handle) { state_->routines.Stop(handle); }
void Runtime::StopOwnerlessRoutines() { state_->routines.StopOwnerless(); }
size_t Runtime::routineCount() const { return state_->routines.Count(); }
size_t Runtime::routineCountOwnedBy(const Object* owner) const {
  return owner ? state_->routines.CountOwnedBy(owner->id()) : 0;
}

// --- destruction ---------------------------------------------------------------------

void Runtime::Destroy(Object* object) {
  if (object) detail::Lifecycle::Destroy(*object);
}
void Runtime::Destroy(Object* object, double seconds) {
  if (object) detail::Lifecycle::Destroy(*object, seconds);
}
void Runtime::DestroyImmediate(Object* object) {
  if (object) detail::Lifecycle::DestroyImmediate(*object);
}
size_t Runtime::pendingDestroyCount() const { return state_->destroy_queue.size() + state_->timed_destroys.size(); }

void Runtime::FlushDestroys() {
  detail::RuntimeState& s = *state_;
  if (!s.timed_destroys.empty()) {
    // Splits the list in place: due ids go to the batch and the rest move to the front in order.
    // At time 2 with dues 1, 5, 2, the batch gets the first and third and the list keeps just the
    // 5.
    size_t keep = 0;
    for (const auto& timed : s.timed_destroys) {
      if (Time::time() + kTimeTolerance >= timed.due)
        s.timed_batch.push_back(timed.id);
      else
        s.timed_destroys[keep++] = timed;
    }
    s.timed_destroys.resize(keep);
    // Starts after the resize, so a hook can add timed destroys without disturbing the split;
    // those wait for the next flush.
    for (const ObjectId id : s.timed_batch)
      if (Object* object = ObjectDB::Get(id)) detail::Lifecycle::DestroyImmediate(*object);
    s.timed_batch.clear();
  }
  // Hooks run by a batch may queue more objects, so this repeats until the queue stays empty. The
  // swap lets them append to a different vector from the one being walked, and an id whose object
  // is already gone is skipped.
  while (!s.destroy_queue.empty()) {
    std::swap(s.destroy_batch, s.destroy_queue);
    for (const ObjectId id : s.destroy_batch)
      if (Object* object = ObjectDB::Get(id)) detail::Lifecycle::DestroyImmediate(*object);
    s.destroy_batch.clear();
  }
}

}  // namespace engine
