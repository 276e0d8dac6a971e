#include "engine/platform/Ping.h"

#include "engine/platform/PlatformStatics.h"

#include <arpa/inet.h>
#include <fcntl.h>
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

constexpr int64_t kGiveUpNs = 10'000'000'000;

struct PingState {
  uint16_t defaultPort = 0;
  std::optional<std::deque<int>> script;
  int started = 0;
};

PingState& Pings() {
  static PingState state;
  return state;
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// host[:port] -> the IPv4 socket address, or none.
std::optional<sockaddr_in> Resolve(std::string_view address, uint16_t defaultPort) {
  std::string host(address);
  uint16_t port = defaultPort;
  if (auto colon = host.rfind(':'); colon != std::string::npos) {
    const std::string digits = host.substr(colon + 1);
    host.resize(colon);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || value < 0 || value > 65535) return std::nullopt;
    port = static_cast<uint16_t>(value);
  }
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  if (inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  out.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return out;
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
    if (reply >= 0 || reply == -1) Finish(reply);
    return;
  }
  probe_ = std::make_shared<Probe>();
  try {
    std::thread(RunProbe, probe_, std::string(address), state.defaultPort).detach();
  } catch (const std::system_error&) {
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
  if (!done_ && probe_ && probe_->done.load(std::memory_order_acquire)) Finish(probe_->timeMs.load());
  return done_;
}

void Ping::RunProbe(const std::shared_ptr<Probe>& probe, std::string address, uint16_t defaultPort) {
  int result = -1;
  const int64_t start = NowNs();
  if (const auto target = Resolve(address, defaultPort)) {
    const int64_t connectStart = NowNs();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
      const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&*target), sizeof(*target));
      if (rc == 0) {
        result = static_cast<int>((NowNs() - connectStart) / 1'000'000);
      } else if (errno == EINPROGRESS) {
        const int64_t left = kGiveUpNs - (NowNs() - start);
        pollfd watch{fd, POLLOUT, 0};
        if (left > 0 && ::poll(&watch, 1, static_cast<int>(left / 1'000'000)) > 0) {
          int error = 0;
          socklen_t size = sizeof(error);
          ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
          if (error == 0) result = static_cast<int>((NowNs() - connectStart) / 1'000'000);
        }
      }
      ::close(fd);
    }
  }
  probe->timeMs.store(result);
  probe->done.store(true, std::memory_order_release);
}

void Ping::SetDefaultPort(uint16_t port) { Pings().defaultPort = port; }
uint16_t Ping::DefaultPort() { return Pings().defaultPort; }
void Ping::SetScript(std::vector<int> replies) { Pings().script.emplace(replies.begin(), replies.end()); }
void Ping::ClearScript() { Pings().script.reset(); }
int Ping::StartedCount() { return Pings().started; }
void Ping::Reset() { Pings() = PingState{}; }

bool PingAtDefault() {
  const PingState& s = Pings();
  return s.defaultPort == 0 && !s.script && s.started == 0;
}

}  // namespace engine
