#pragma once
// engine::Runtime: owns the scene and runs frames.
//
// One frame (RunFrame / Step), in this fixed order:
//   1. Time advances (engine::Time); BeginFrame hooks: platform messages,
//      input, network and web pumps (FramePhase::BeginFrame).
//   2. Start of components enabled since the last Start step (and of those
//      those Starts add).
//   3. Update of every enabled component on an active object, in the order
//      they started (components whose type has no Update are never visited).
//   4. Routines whose wait is over (next frame, seconds, until/while,
//      finished operations), in start order; then FramePhase::AfterUpdate hooks.
//   5. FramePhase::Tweens hooks.
//   6. LateUpdate.
//   7. FramePhase::AfterLateUpdate hooks; end-of-frame routines;
//      FramePhase::EndOfFrame hooks.
//   8. Deferred destruction: objects given to Destroy (and to Destroy with a
//      delay whose time has come); objects destroyed by those OnDestroy hooks
//      go too.
// Hooks of one phase run in the order they were added; a hook added during
// its phase runs from the next frame, and one removed during it (by itself
// or by another hook) does not run after its removal: removing a hook is
// what its owner does before the state the hook reads goes away. Every callback (component hook,
// routine, frame hook, named call) is wrapped: an exception is logged at the
// Exception level (with the component's type and object name) and the frame
// goes on.
//
// Memory. DestroyImmediate runs the hooks and nulls every Ref at once, but
// the C++ objects are freed only when the outermost engine callback returns,
// so a component may destroy its own object from its own hook.
//
// Clocks. Runtime() runs on the steady clock (RunFrame measures real elapsed
// time; Run loops until RequestQuit). Runtime(ManualClock{}) is for tests:
// Step(s) advances the clock by s and runs exactly one frame.
// Time::realtimeSinceStartup() reads the runtime's clock.
//
// Lifetime. One Runtime at a time (Current()); tests make a fresh one per
// test. Destroying it destroys every object (OnDisable/OnDestroy run), stops
// every routine and resets engine::Time.
//
// Threads: the runtime and everything it owns live on the thread that made
// it; other threads hand work over through their own queues drained by a
// BeginFrame hook.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
struct RuntimeState;
class Lifecycle;
}  // namespace detail

enum class FramePhase { BeginFrame, AfterUpdate, Tweens, AfterLateUpdate, EndOfFrame };
inline constexpr int kFramePhaseCount = 5;

// Where the runtime is within a frame (Idle between frames).
enum class FrameStep { Idle, BeginFrame, Start, Update, Routines, Tweens, LateUpdate, EndOfFrame, Destroy };

class Runtime {
 public:
  // Marks a stretch of code that calls into game code (a dispatcher running
  // handlers outside a frame): objects destroyed at once inside it keep their
  // memory until the outermost scope ends. Every callback the runtime makes
  // is already inside one.
  class CallbackScope {
   public:
    CallbackScope() noexcept;
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

   private:
    Runtime* runtime_;
  };

  Runtime();
  explicit Runtime(ManualClock clock);
  explicit Runtime(std::unique_ptr<Clock> clock);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime, or nullptr.
  static Runtime* Current() noexcept { return current_; }

  // --- Frames ---
  // Manual clock only: advances it by `seconds` and runs one frame.
  void Step(double seconds);
  // Step(seconds) `frames` times.
  void StepFrames(int frames, double seconds);
  // Runs one frame; its delta is the clock's time since the previous frame
  // (since construction for the first one).
  void RunFrame();
  // Runs frames until RequestQuit() (or maxFrames frames when >= 0). On the
  // steady clock it sleeps to hold targetFps; on a manual clock it advances
  // the clock by 1/targetFps per frame.
  void Run(int64_t maxFrames = -1, double targetFps = 30);
  void RequestQuit() noexcept;
  bool quitRequested() const noexcept;
  FrameStep currentStep() const noexcept;
  const Clock& clock() const noexcept;
  // The injected manual clock, or nullptr on the steady clock.
  ManualClock* manualClock() noexcept;

  // --- Frame hooks ---
  using HookId = uint64_t;
  // Runs `hook` every frame at `phase` until removed (or, with an owner,
  // until the owner is destroyed).
  HookId AddFrameHook(FramePhase phase, std::function<void()> hook, Ref<Object> owner = {});
  void RemoveFrameHook(HookId id);

  // --- Scene ---
  Scene& scene() noexcept;

  // --- Routines ---
  // Starts a routine owned by `owner` (stopped with it, see Routine.h) or by
  // nobody (it runs until it ends or is stopped). Runs it up to its first
  // suspension before returning.
  RoutineHandle StartRoutine(Routine routine, Ref<Object> owner = {});
  template <class F>
    requires std::is_invocable_r_v<Routine, F&>
  RoutineHandle StartRoutine(F fn, Ref<Object> owner = {}) {
    auto closure = std::make_unique<detail::RoutineClosureOf<F>>(std::move(fn));
    auto routine = closure->fn();  // Routine: complete where a routine lambda is written
    return StartRoutineWithClosure(std::move(routine), owner, std::move(closure));
  }
  void StopRoutine(RoutineHandle handle);
  // Stops the routines that have no owner.
  void StopOwnerlessRoutines();
  // Running routines (all, or owned by one object).
  size_t routineCount() const;
  size_t routineCountOwnedBy(const Object* owner) const;

  // --- Destruction (also through engine::Destroy / DestroyImmediate) ---
  void Destroy(Object* object);
  void Destroy(Object* object, double seconds);
  void DestroyImmediate(Object* object);
  size_t pendingDestroyCount() const;

 private:
  friend class detail::Lifecycle;
  RoutineHandle StartRoutineWithClosure(Routine routine, Ref<Object> owner,
                                        std::unique_ptr<detail::RoutineClosure> closure);
  void RunHooks(FramePhase phase);
  void FlushDestroys();
  void Shutdown();

  static inline Runtime* current_ = nullptr;
  std::unique_ptr<detail::RuntimeState> state_;
};

}  // namespace engine
