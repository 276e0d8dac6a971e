#pragma once
// Internal to the assets area: installs a per-frame hook on the current
// runtime once, and again on a later runtime (tests make one per test). The
// hook's closure holds a token; when the runtime that ran it is gone, the
// token has expired and the next call installs the hook anew.

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine::detail {

class LazyFrameHook {
 public:
  LazyFrameHook(FramePhase phase, std::function<void()> hook) : phase_(phase), hook_(std::move(hook)) {}

  // True when a runtime exists and runs the hook. `installed` (when given)
  // is set when this call installed it on a runtime that had none of it.
  bool Ensure(bool* installed = nullptr) {
    if (installed) *installed = false;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return false;
    if (!token_.expired()) return true;
    auto token = std::make_shared<int>(0);
    token_ = token;
    runtime->AddFrameHook(phase_, [token, hook = hook_] { hook(); });
    if (installed) *installed = true;
    return true;
  }

 private:
  FramePhase phase_;
  std::function<void()> hook_;
  std::weak_ptr<int> token_;
};

}  // namespace engine::detail
