#include "net/NetClock.h"

#include <atomic>
#include <chrono>

#include "engine/core/Runtime.h"

namespace Net {

namespace {
std::atomic<bool> g_followed{false};
std::atomic<double> g_followed_now{0};
// Bumped by every change of source; a frame hook of an earlier FollowRuntime
// sees a different value and does nothing (it goes away with its runtime).
std::atomic<unsigned> g_generation{0};

double SteadySeconds() {
  static const auto origin = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}
}  // namespace

double NetClock::Now() {
  if (g_followed.load(std::memory_order_acquire)) return g_followed_now.load(std::memory_order_acquire);
  return SteadySeconds();
}

void NetClock::FollowRuntime(engine::Runtime& runtime) {
  const unsigned generation = ++g_generation;
  g_followed_now.store(runtime.clock().Now(), std::memory_order_release);
  g_followed.store(true, std::memory_order_release);
  runtime.AddFrameHook(engine::FramePhase::BeginFrame, [&runtime, generation] {
    if (g_generation.load() == generation) g_followed_now.store(runtime.clock().Now(), std::memory_order_release);
  });
}

void NetClock::UseSteadyClock() {
  ++g_generation;
  g_followed.store(false, std::memory_order_release);
}

}  // namespace Net
