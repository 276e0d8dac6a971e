#pragma once
// What paces the network manager's heartbeat thread.
//
// The thread calls WaitForTick before every pass over the clients and stops
// when it returns false. SleepHeartbeatTicker lets the first pass run at once
// and then one pass every interval (500 ms); SteppedHeartbeatTicker lets a
// pass run only when a test calls Step(), and Step() returns once that pass
// is done, so tests drive the real thread without sleeping.
//
// Threads: WaitForTick runs on the heartbeat thread; Step and Interrupt on
// any other.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace Net {

class HeartbeatTicker {
 public:
  virtual ~HeartbeatTicker() = default;
  // Blocks until the next pass is due; false when the thread is to stop.
  virtual bool WaitForTick(std::stop_token stop) = 0;
};

class SleepHeartbeatTicker final : public HeartbeatTicker {
 public:
  static constexpr std::chrono::milliseconds HeartbeatIntervalMs{500};
  explicit SleepHeartbeatTicker(std::chrono::milliseconds interval = HeartbeatIntervalMs) : interval_(interval) {}
  bool WaitForTick(std::stop_token stop) override;

 private:
  std::chrono::milliseconds interval_;
  bool first_ = true;
  std::mutex mutex_;
  std::condition_variable_any wake_;
};

class SteppedHeartbeatTicker final : public HeartbeatTicker {
 public:
  bool WaitForTick(std::stop_token stop) override;
  // Runs exactly one pass on the heartbeat thread and returns when it is
  // done; false when no heartbeat thread took it within `limit`.
  bool Step(std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
  // Passes run so far.
  uint64_t passes() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable_any changed_;
  uint64_t requested_ = 0;
  uint64_t started_ = 0;
  uint64_t done_ = 0;
};

}  // namespace Net
