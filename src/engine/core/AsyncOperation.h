#pragma once
// An operation of the engine that completes on a later frame (a web request,
// an asset or scene load). Routines await it with `co_await op` (by reference
// or through a shared_ptr); the routine resumes on the first frame step after
// isDone() turns true. Operations are driven from the main thread by their
// own subsystem's per-frame pump; completion callbacks run there too.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  // 0..1; 1 once done.
  virtual float progress() const { return done_ ? 1.0f : progress_; }

  // Called once, on the main thread, when the operation completes. A callback
  // added after completion runs at once.
  void OnCompleted(std::function<void()> callback) {
    if (done_) {
      callback();
      return;
    }
    completed_.push_back(std::move(callback));
  }

 protected:
  void SetProgress(float value) { progress_ = value; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& callback : callbacks) callback();
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
