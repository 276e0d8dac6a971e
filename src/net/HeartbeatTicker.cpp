#include "net/HeartbeatTicker.h"

namespace Net {

bool SleepHeartbeatTicker::WaitForTick(std::stop_token stop) {
  if (stop.stop_requested()) return false;
  if (first_) {
    first_ = false;
    return true;
  }
  std::unique_lock lock(mutex_);
  // Returns early only when a stop is requested.
  wake_.wait_for(lock, stop, interval_, [] { return false; });
  return !stop.stop_requested();
}

bool SteppedHeartbeatTicker::WaitForTick(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // Coming back here means the previous pass is over.
  done_ = started_;
  changed_.notify_all();
  const bool go = changed_.wait(lock, stop, [this] { return requested_ > started_; });
  if (!go) return false;
  ++started_;
  return true;
}

bool SteppedHeartbeatTicker::Step(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  const uint64_t target = ++requested_;
  changed_.notify_all();
  if (changed_.wait_for(lock, limit, [&] { return done_ >= target; })) return true;
  // Nobody ran it: withdraw the request so a later thread does not run it.
  if (started_ < target) --requested_;
  return false;
}

uint64_t SteppedHeartbeatTicker::passes() const {
  std::lock_guard lock(mutex_);
  return done_;
}

}  // namespace Net
