#pragma once
// Runs a function when it goes out of scope: clean-up on every way out of a
// block, a routine stopped by its owner (its frame destroyed) included.
//
//   engine::ScopeExit done{[] { running = false; }};
//
// It holds a std::function rather than the lambda's own type so that it can
// be a local of a routine: a routine's locals live in its frame, and g++
// warns (-Wsubobject-linkage) when that frame holds a type without linkage,
// such as a lambda's or a struct defined in the function.

#include <functional>
#include <utility>

namespace engine {

class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> onExit) : onExit_(std::move(onExit)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (onExit_) onExit_();
  }

 private:
  std::function<void()> onExit_;
};

}  // namespace engine
