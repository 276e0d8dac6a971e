#include "net/NetSettle.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

namespace Net {

namespace {
using Clock = std::chrono::steady_clock;

std::atomic<bool> g_enabled{false};
std::atomic<int64_t> g_quiet_ns{0};
std::atomic<int64_t> g_limit_ns{0};
// The steady clock at the last mark, in nanoseconds since its epoch.
std::atomic<int64_t> g_last_ns{0};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}
}  // namespace

void NetSettle::Enable(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  g_quiet_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(quiet).count();
  g_limit_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
  g_enabled = true;
}

void NetSettle::Disable() { g_enabled = false; }

bool NetSettle::enabled() { return g_enabled.load(); }

void NetSettle::Mark() { g_last_ns.store(NowNs(), std::memory_order_release); }

void NetSettle::Settle() {
  if (!g_enabled.load()) return;
  const int64_t quiet = g_quiet_ns.load();
  const int64_t start = NowNs();
  const int64_t giveUp = start + g_limit_ns.load();
  for (int64_t now = start; now < giveUp; now = NowNs()) {
    const int64_t quietFrom = g_last_ns.load(std::memory_order_acquire) + quiet;
    if (now >= quietFrom) return;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(quietFrom, giveUp) - now));
  }
}

}  // namespace Net
