#pragma once
// NoDestroy<T>: a value whose destructor never runs, for process-wide state
// that other objects' destructors reach.
//
// The exit handlers destroy statics in the reverse order their construction
// ended, whatever uses what: a static player record destroyed at exit would
// withdraw its handlers from an event bus that was already gone, a runtime
// held by a static would drop its tweens into a destroyed tween manager. So
// the state that destructors call into (the event bus, the tween manager,
// the log's sink) and the long-lived owners that call into it (the current
// player) are never destroyed: they live until the process ends, and no
// exit handler's order matters. The memory they hold stays reachable from
// static storage, so a leak checker does not report it.
//
//   static engine::NoDestroy<Table> table;   // a function-local singleton
//   return *table;
//
// A NoDestroy whose T has a constexpr constructor is initialised before any
// code runs (constant initialisation), so it may be used from any static
// initialiser. Threads: as T.

#include <utility>

namespace engine {

template <class T>
class NoDestroy {
 public:
  constexpr NoDestroy() : value_() {}
  template <class First, class... Rest>
  constexpr explicit NoDestroy(First&& first, Rest&&... rest)
      : value_(std::forward<First>(first), std::forward<Rest>(rest)...) {}
  // The value is left as it is: see above.
  constexpr ~NoDestroy() {}
  NoDestroy(const NoDestroy&) = delete;
  NoDestroy& operator=(const NoDestroy&) = delete;

  constexpr T& get() { return value_; }
  constexpr const T& get() const { return value_; }
  constexpr T& operator*() { return value_; }
  constexpr const T& operator*() const { return value_; }
  constexpr T* operator->() { return &value_; }
  constexpr const T* operator->() const { return &value_; }

 private:
  // A union member is not destroyed with the union.
  union {
    T value_;
  };
};

}  // namespace engine
