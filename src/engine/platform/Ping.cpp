/*
 * Measures one ICMP echo round trip on a detached thread while the owner polls isDone. The
 * constructor either takes its answer from a script or starts RunProbe, which reports through a
 * Probe that both sides share; a Ping can thus be destroyed while its thread still waits. isDone
 * copies a finished result into the Ping. The script and the start counter have no lock and are
 * not used by the probe thread.
 */
#include "engine/platform/Ping.h"

#include "engine/platform/PlatformStatics.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>
#include <thread>

namespace engine {
namespace {

// Counted from the start of the probe, so the name lookup uses up part of it.
constexpr int64_t kGiveUpNs = 10'000'000'000;
constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kEchoReply = 0;

// No script means real probes; an empty script still means scripted pings, with no replies left.
struct PingState {
  std::optional<std::deque<int>> script;
  int started = 0;
};

PingState& Pings() {
  static PingState state;
  return state;
}

// A steady clock, so setting the system time cannot distort a measurement.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A host name or IPv4 address -> the IPv4 address, or none.
std::optional<in_addr> Resolve(const std::string& host) {
  in_addr out{};
  // Numeric addresses are done here and need no name lookup.
  if (inet_pton(AF_INET, host.c_str(), &out) == 1) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return out;
}

// The Internet checksum of an ICMP message.
uint16_t Checksum(const uint8_t* data, size_t size) {
  // Adds big-endian 16-bit words, folds the carries back in and inverts the sum. The words 0x0800,
  // 0x1234 and 0x0001 add up to 0x1A35 and give 0xE5CA.
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

}  // namespace

struct Ping::Probe {
  std::atomic<bool> done{false};
  std::atomic<int> timeMs{-1};
};

Ping::Ping(std::string_view address) : ip_(address) {
  PingState& state = Pings();
  ++state.started;
  if (state.script) {
    const int reply = state.script->empty() ? kNeverAnswers : state.script->front();
    if (!state.script->empty()) state.script->pop_front();
    // A reply below -1 leaves the Ping unfinished: with no probe to ask, isDone stays false.
    if (reply >= 0 || reply == -1) Finish(reply);
    return;
  }
  probe_ = std::make_shared<Probe>();
  try {
    // The thread gets its own copy of the address, as the caller's view may be gone before it is
    // read.
    std::thread(RunProbe, probe_, std::string(address)).detach();
  } catch (const std::system_error&) {
    // No thread could be started, so the Ping fails at once instead of waiting for a probe that
    // never runs.
    probe_.reset();
    Finish(-1);
  }
}

Ping::~Ping() = default;

void Ping::Finish(int timeMs) {
  done_ = true;
  time_ = timeMs;
}

bool Ping::isDone() {
  // The acquire load pairs with the release store in RunProbe: once done is seen, timeMs holds the
  // final result.
  if (!done_ && probe_ && probe_->done.load(std::memory_order_acquire)) Finish(probe_->timeMs.load());
  return done_;
}

void Ping::RunProbe(const std::shared_ptr<Probe>& probe, std::string address) {
  // Shared by all probes, so that those running together can tell their replies apart.
  static std::atomic<uint16_t> sequences{0};
  // Stays -1 if the lookup, the socket, the send or the wait fails.
  int result = -1;
  const int64_t start = NowNs();
  if (const auto target = Resolve(address)) {
    // A datagram socket's replies come without their IP header, and the
    // system puts its own identifier in the request.
    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
      fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
      raw = true;
    }
    if (fd >= 0) {
      const uint16_t id = static_cast<uint16_t>(::getpid());
      const uint16_t sequence = ++sequences;
      uint8_t request[64]{};
      request[0] = kEchoRequest;
      request[4] = static_cast<uint8_t>(id >> 8);
      request[5] = static_cast<uint8_t>(id);
      request[6] = static_cast<uint8_t>(sequence >> 8);
      request[7] = static_cast<uint8_t>(sequence);
      // The checksum bytes must still be zero while the sum is taken.
      const uint16_t sum = Checksum(request, sizeof request);
      request[2] = static_cast<uint8_t>(sum >> 8);
      request[3] = static_cast<uint8_t>(sum);
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_addr = *target;
      const int64_t sent = NowNs();
      if (::sendto(fd, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
          static_cast<ssize_t>(sizeof request)) {
        for (;;) {
          // Worked out again for each message, so unrelated traffic cannot prolong the wait.
          const int64_t left = kGiveUpNs - (NowNs() - start);
          pollfd watch{fd, POLLIN, 0};
          // Adding 1 rounds up: with 0.4 ms left, poll waits 1 ms instead of returning at once.
          if (left <= 0 || ::poll(&watch, 1, static_cast<int>(left / 1'000'000) + 1) <= 0) break;
          uint8_t reply[1500];
          sockaddr_in from{};
          socklen_t fromSize = sizeof from;
          const ssize_t got = ::recvfrom(fd, reply, sizeof reply, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
          if (got <= 0) break;
          const uint8_t* icmp = reply;
          size_t size = static_cast<size_t>(got);
          if (raw) {
            // The low four bits give the IP header's length in 4-byte words: 5 means 20 bytes.
            const size_t header = static_cast<size_t>(reply[0] & 0x0F) * 4;
            if (size < header) continue;
            icmp += header;
            size -= header;
          }
          // Another message (a raw socket also sees our own request).
          if (size < 8 || icmp[0] != kEchoReply || from.sin_addr.s_addr != target->s_addr) continue;
          if ((icmp[6] << 8 | icmp[7]) != sequence || (raw && (icmp[4] << 8 | icmp[5]) != id)) continue;
          // Measured from the send, so the lookup is not included; parts of a millisecond are
          // dropped.
          result = static_cast<int>((NowNs() - sent) / 1'000'000);
          break;
        }
      }
      ::close(fd);
    }
  }
  // The time has to be stored before done, or a poller could read the initial -1.
  probe->timeMs.store(result);
  probe->done.store(true, std::memory_order_release);
}

// Replaces what was left of an earlier script; an empty list still turns scripting on.
void Ping::SetScript(std::vector<int> replies) { Pings().script.emplace(replies.begin(), replies.end()); }
void Ping::ClearScript() { Pings().script.reset(); }
int Ping::StartedCount() { return Pings().started; }
void Ping::Reset() { Pings() = PingState{}; }

bool PingAtDefault() {
  const PingState& s = Pings();
  // ClearScript alone does not restore this state once a Ping has started, because it keeps the
  // counter; Reset does.
  return !s.script && s.started == 0;
}

}  // namespace engine
