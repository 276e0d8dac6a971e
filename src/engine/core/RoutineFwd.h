#pragma once
// What a class needs to start, name and stop routines without writing one:
// the Routine type declared, RoutineHandle, and the closure holder that
// keeps a routine lambda alive. Component.h and Runtime.h stand on this, so
// the coroutine machinery (Routine.h: the promise, the awaitables) reaches
// only the files that write or call routines. A declaration
// `Routine Fade();` needs nothing more; its definition, a call of it or a
// routine lambda needs Routine.h.

#include <cstdint>
#include <utility>

namespace engine {

class Routine;
namespace detail {
class RoutineScheduler;
}

// Names one started routine. Copyable; stays valid (answering "not running")
// after the routine ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Started and neither finished nor stopped.
  bool IsRunning() const;
  // Stops the routine if it still runs (same as Runtime::StopRoutine).
  void Stop() const;
  bool empty() const { return generation_ == 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  friend class detail::RoutineScheduler;
  RoutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {

// Keeps a routine lambda's closure alive while its routine runs.
struct RoutineClosure {
  virtual ~RoutineClosure() = default;
};
template <class F>
struct RoutineClosureOf final : RoutineClosure {
  explicit RoutineClosureOf(F f) : fn(std::move(f)) {}
  F fn;
};

}  // namespace detail
}  // namespace engine
