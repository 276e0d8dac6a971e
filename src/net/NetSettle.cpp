#include "net/NetSettle.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "qz/Logger.h"

namespace Net {

namespace {
using Clock = std::chrono::steady_clock;

std::atomic<bool> g_enabled{false};
std::atomic<int64_t> g_quiet_ns{0};
std::atomic<int64_t> g_limit_ns{0};
// The steady clock at the last mark, in nanoseconds since its epoch.
std::atomic<int64_t> g_last_ns{0};
// Marks so far, and how many there were when the network was last at rest.
std::atomic<uint64_t> g_marks{1};
uint64_t g_rested_at = 0;
uint64_t g_answered_at = 0;
// The sandbox's rest port (0: none) and the connection to it (main thread).
uint16_t g_rest_port = 0;
int g_rest_fd = -1;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void CloseRest() {
  if (g_rest_fd >= 0) ::close(g_rest_fd);
  g_rest_fd = -1;
}

// Whether the sandbox says its servers are at rest: 1 yes, 0 not yet, -1
// when it could not be asked.
int AskRest() {
  if (g_rest_fd < 0) {
    g_rest_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(g_rest_port);
    const int on = 1;
    if (g_rest_fd < 0 || ::setsockopt(g_rest_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        ::connect(g_rest_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      CloseRest();
      return -1;
    }
  }
  const char ask = '?';
  char answer = 0;
  if (::write(g_rest_fd, &ask, 1) != 1 || ::read(g_rest_fd, &answer, 1) != 1) {
    CloseRest();
    return -1;
  }
  return answer == '1' ? 1 : 0;
}
}  // namespace

void NetSettle::Enable(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  g_quiet_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(quiet).count();
  g_limit_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
  g_rest_port = 0;
  CloseRest();
  g_enabled = true;
}

void NetSettle::EnableRest(uint16_t port, std::chrono::milliseconds limit) {
  g_limit_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
  g_rest_port = port;
  CloseRest();
  g_enabled = true;
}

void NetSettle::Disable() {
  g_enabled = false;
  CloseRest();
}

bool NetSettle::enabled() { return g_enabled.load(); }

void NetSettle::Mark() {
  g_last_ns.store(NowNs(), std::memory_order_release);
  g_marks.fetch_add(1, std::memory_order_acq_rel);
}

void NetSettle::Settle(const Links& links) {
  if (!g_enabled.load()) return;
  const uint64_t marked = g_marks.load(std::memory_order_acquire);
  const uint64_t answered = links.answered ? links.answered() : 0;
  if (g_rest_port != 0 && marked == g_rested_at && answered == g_answered_at) return;
  const int64_t start = NowNs();
  const int64_t giveUp = start + g_limit_ns.load();
  if (g_rest_port != 0) {
    // Along the way the bytes go, so that nothing slips past a look taken
    // before it came: the own links have sent all, then the servers have
    // handled it and sent their answers, then the links took those in.
    // Bytes a link still holds are mostly a small packet the kernel keeps
    // back until the peer acknowledges the one before (tens of milliseconds
    // when the peer does not answer it): the wait grows, so that polling
    // does not spin the main thread through it.
    std::chrono::microseconds unsentPause{20};
    for (int64_t now = start; now < giveUp; now = NowNs()) {
      const uint64_t before = g_marks.load(std::memory_order_acquire);
      if (links.sentAll && !links.sentAll()) {
        std::this_thread::sleep_for(unsentPause);
        unsentPause = std::min(unsentPause * 2, std::chrono::microseconds(1000));
        continue;
      }
      unsentPause = std::chrono::microseconds(20);
      const int rest = AskRest();
      if (rest < 0) {
        Qz::Logger::LogError("#网络# the sandbox's rest port " + std::to_string(g_rest_port) +
                             " does not answer; the network settles by a quiet time from now on");
        Enable(std::chrono::milliseconds(20), std::chrono::milliseconds(g_limit_ns.load() / 1000000));
        break;
      }
      if (rest == 1 && (!links.tookInAll || links.tookInAll())) {
        g_rested_at = before;
        g_answered_at = answered;
        return;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    if (g_rest_port != 0) {
      g_rested_at = g_marks.load(std::memory_order_acquire);
      g_answered_at = answered;
      return;
    }
  }
  const int64_t quiet = g_quiet_ns.load();
  for (int64_t now = NowNs(); now < giveUp; now = NowNs()) {
    const int64_t quietFrom = g_last_ns.load(std::memory_order_acquire) + quiet;
    if (now >= quietFrom) return;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(quietFrom, giveUp) - now));
  }
}

}  // namespace Net
