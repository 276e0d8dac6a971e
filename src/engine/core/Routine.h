#pragma once
// Routines: the game's resumable steps ("wait a frame, wait 0.4 s, wait for
// the load, go on") as C++20 coroutines of type engine::Routine.
//
//   Routine WinTips::Dots() {
//     static const WaitForSeconds step{0.4f};   // shared: holds no per-routine state
//     for (int i = 0;; ++i) {
//       label_ = kDots[i % 3];
//       co_await step;
//     }
//   }
//   handle_ = StartRoutine(Dots());
//
// Starting. A Routine is lazy: nothing runs until it is started with
// Component::StartRoutine (owned by that component), Runtime::StartRoutine
// (owner-less, or with an explicit owner Ref), or awaited by another routine.
// Starting runs it at once, up to its first suspension, before StartRoutine
// returns. Starting a lambda: pass the lambda itself (StartRoutine([=]()
// -> Routine {...})), not its call, so the runtime keeps the closure (and its
// captures) alive for as long as the routine runs.
//
// Ownership and stopping. The scheduler owns started routines. A routine with
// an owner is stopped (its frame destroyed, locals' destructors run) when the
// owner is destroyed or its object becomes inactive in the hierarchy;
// disabling a component alone does not stop its routines. StopRoutine(handle)
// and StopAllRoutines() stop explicitly; a routine that stops itself (or has
// its owner destroyed while it runs) ends at its next suspension.
//
// Order. Each frame, after Update, the runtime resumes in start order every
// routine whose wait is over; end-of-frame waits resume after LateUpdate.
// Routines on one component therefore resume in the order they started. A
// wait that began during frame F is over at frame F+1 at the earliest (except
// WaitForEndOfFrame, which resumes at the end of F when awaited before F's
// end-of-frame step).
//
// Awaitables:
//   co_await NextFrame{};  / co_await Yield;     the next frame
//   co_await WaitForSeconds(s);                   first frame with Time::time() >= start + s
//   co_await WaitForSecondsRealtime(s);           same on Time::realtimeSinceStartup()
//   co_await WaitForEndOfFrame{};                 after LateUpdate of this (or the next) frame
//   co_await WaitUntil(pred); WaitWhile(pred);    checked at once, then once a frame
//   co_await OtherRoutine();                      runs the child now, to its end
//   co_await op; co_await sharedPtrToOp;          an AsyncOperation: at once when done,
//                                                 else the first frame step after isDone()
// Awaitables hold no per-routine state, so one const object (a shared
// `static const WaitForSeconds wait1s{1}`) can be awaited by many routines.
// The awaited object must live until the wait ends: temporaries in the
// co_await expression and locals of the routine do.
//
// Nesting. Awaiting a child routine suspends the parent; the scheduler runs
// the child on its own loop (no recursion, no reliance on tail calls), so a
// parent awaiting 100,000 children that finish at once does not grow the
// stack at any optimisation level. An exception escaping a child is rethrown
// from the parent's co_await; one escaping the outermost routine is logged
// at the Exception level (with its owner's type and object) and ends that
// routine only.
//
// COMPILER RULE (g++ 12): never create a lambda or an aggregate temporary
// (`Type{...}` of a struct without constructors) that owns a member with a
// destructor (std::string, std::function, shared_ptr, a capture of those)
// inside a co_await expression: g++ 12 destroys it twice (double free).
// Name it first:
//     auto loaded = [this] { return loader_->initFinished; };
//     co_await WaitUntil(loaded);
//     auto step = [](std::string name) -> Routine { ... };
//     co_await step(name);
// The engine's own awaitables have constructors and are safe as temporaries.
// test_engine_core's RoutineToolchainDeathTest watches for the fault.
//
// Threads: main thread only.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
struct RoutineTask;
}

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  class Awaiter;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Holds a coroutine (not yet started, or not yet handed to the scheduler).
  explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
  bool done() const noexcept { return !handle_ || handle_.done(); }

  Awaiter operator co_await() && noexcept;
  Awaiter operator co_await() & noexcept;

 private:
  friend class detail::RoutineScheduler;
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  void Reset() noexcept {
    if (handle_) std::exchange(handle_, nullptr).destroy();
  }
  Handle handle_;
};

struct Routine::promise_type {
  detail::RoutineTask* task = nullptr;  // set when started or awaited
  std::exception_ptr exception;

  Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  // Frames come from per-size free lists of the calling thread: a routine
  // started every frame (a label's rise, a bar's blend) reuses the frame of
  // one that ended instead of allocating. Built with AddressSanitizer, frames
  // go straight to the heap so a use after free stays visible.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;
};

namespace detail {

enum class WaitKind : uint8_t { None, Child, NextFrame, Seconds, Realtime, EndOfFrame, Until, While, Operation };

// What a suspended routine waits for. Plain data: the predicate and the
// operation point into the suspended coroutine frame (the awaitable lives
// there until the wait ends), so a wait costs no allocation.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;  // Time::frameCount() when the wait began (EndOfFrame: the target frame)
  double due = 0;
  const std::function<bool()>* predicate = nullptr;
  const AsyncOperation* operation = nullptr;
};

// The part of a scheduled routine that awaitables write to.
struct RoutineTask {
  std::vector<Routine::Handle> stack;  // outermost first, the running leaf last
  RoutineWait wait;
};

inline RoutineWait& WaitOf(Routine::Handle h) noexcept { return h.promise().task->wait; }
int64_t EndOfFrameTargetFrame() noexcept;

}  // namespace detail

class Routine::Awaiter {
 public:
  Awaiter(Handle child, bool owns) noexcept : child_(child), owns_(owns) {}
  Awaiter(Awaiter&& other) noexcept : child_(std::exchange(other.child_, nullptr)), owns_(other.owns_) {}
  Awaiter(const Awaiter&) = delete;
  ~Awaiter() {
    if (owns_ && child_) std::exchange(child_, nullptr).destroy();
  }
  bool await_ready() const noexcept { return !child_ || child_.done(); }
  void await_suspend(Handle parent);
  void await_resume();

 private:
  Handle child_;
  bool owns_;
};

inline Routine::Awaiter Routine::operator co_await() && noexcept {
  return Awaiter(std::exchange(handle_, nullptr), true);
}
inline Routine::Awaiter Routine::operator co_await() & noexcept { return Awaiter(handle_, false); }

// Resumes on the next frame.
class NextFrame {
 public:
  constexpr NextFrame() noexcept {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::NextFrame;
    wait.frame = Time::frameCount();
  }
  void await_resume() const noexcept {}
};
// `co_await Yield;` reads like the game's "yield a frame".
inline constexpr NextFrame Yield{};

// Scaled seconds (Time::time()); a routine waiting s seconds resumes on the
// first frame at or after s seconds of stepped time (within 1 us, which
// absorbs the rounding of float frame deltas).
class WaitForSeconds {
 public:
  explicit constexpr WaitForSeconds(float seconds) noexcept : seconds_(seconds) {}
  float seconds() const noexcept { return seconds_; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::Seconds;
    wait.frame = Time::frameCount();
    wait.due = Time::time() + seconds_;
  }
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// Real seconds (Time::realtimeSinceStartup(), unaffected by timeScale).
class WaitForSecondsRealtime {
 public:
  explicit constexpr WaitForSecondsRealtime(float seconds) noexcept : seconds_(seconds) {}
  float seconds() const noexcept { return seconds_; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::Realtime;
    wait.frame = Time::frameCount();
    wait.due = Time::realtimeSinceStartup() + seconds_;
  }
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// After this frame's LateUpdate (the next frame's, when awaited during or
// after this frame's end-of-frame step).
class WaitForEndOfFrame {
 public:
  constexpr WaitForEndOfFrame() noexcept {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::EndOfFrame;
    wait.frame = detail::EndOfFrameTargetFrame();
  }
  void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds, else on the first frame
// (checked after Update) where it holds. A predicate that throws ends the
// routine (logged).
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const { return !predicate_ || predicate_(); }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::Until;
    wait.frame = Time::frameCount();
    wait.predicate = &predicate_;
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Waits while the predicate holds (the opposite of WaitUntil).
class WaitWhile {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const { return !predicate_ || !predicate_(); }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::While;
    wait.frame = Time::frameCount();
    wait.predicate = &predicate_;
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Awaiting an engine::AsyncOperation (by reference: it must outlive the wait;
// through a shared_ptr: the awaiter keeps it alive). A null shared_ptr does
// not wait.
class AsyncOperationAwaiter {
 public:
  explicit AsyncOperationAwaiter(const AsyncOperation& op) noexcept : op_(&op) {}
  explicit AsyncOperationAwaiter(std::shared_ptr<const AsyncOperation> op) noexcept
      : held_(std::move(op)), op_(held_.get()) {}
  bool await_ready() const noexcept { return !op_ || op_->isDone(); }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& wait = detail::WaitOf(h);
    wait.kind = detail::WaitKind::Operation;
    wait.frame = Time::frameCount();
    wait.operation = op_;
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<const AsyncOperation> held_;
  const AsyncOperation* op_;
};

inline AsyncOperationAwaiter operator co_await(const AsyncOperation& op) noexcept { return AsyncOperationAwaiter(op); }
template <class Op>
  requires std::derived_from<Op, AsyncOperation>
AsyncOperationAwaiter operator co_await(std::shared_ptr<Op> op) noexcept {
  return AsyncOperationAwaiter(std::shared_ptr<const AsyncOperation>(std::move(op)));
}

}  // namespace engine
