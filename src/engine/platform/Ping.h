#pragma once
// Ping: one round-trip probe of an address, one of the platform's device
// queries. Start it for an address, poll isDone() once in a while, read
// time() (milliseconds, -1 when the probe failed) and drop it.
//
// The probe is an ICMP echo to the address (an IPv4 address or a host
// name), timed from the request to its reply: the host's network stack
// answers it, no program on the host sees it. It goes through the system's
// unprivileged ICMP socket, else a raw one; where neither is allowed, or
// the address does not resolve, the probe fails. The look-up, the request
// and the wait run on a short thread of their own, which stamps the time
// when the reply arrives, so the answer does not depend on how often
// isDone() is asked. A probe without a reply after 10 s of real time
// fails. Dropping a probe does not wait for its thread.
//
// Scripted replies (tests and launch knobs): while a script is set, every
// new probe takes the next reply of the script instead of connecting: a
// reply of 0 or more completes at once with that time, -1 completes as a
// failure, and kNeverAnswers (or an exhausted script) never completes.
// ClearScript goes back to real connects.
//
// Threads: the calls are made on the main thread; each probe's connect runs
// on its own thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Ping {
 public:
  static constexpr int kNeverAnswers = -2;

  explicit Ping(std::string_view address);
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  const std::string& ip() const { return ip_; }
  // Polls the probe; true once it has an answer (a time or a failure).
  bool isDone();
  // The round trip in milliseconds once done, -1 on failure (and before).
  int time() const { return time_; }

  static void SetScript(std::vector<int> replies);
  static void ClearScript();
  // Probes started since the last Reset (scripted or not).
  static int StartedCount();
  static void Reset();

 private:
  struct Probe;
  // The probe's thread: the look-up, then the echo, timed from the request
  // to its reply (-1 when it fails or gives up).
  static void RunProbe(const std::shared_ptr<Probe>& probe, std::string address);

  void Finish(int timeMs);

  std::string ip_;
  // The echo's outcome, shared with its thread (none for a scripted reply).
  std::shared_ptr<Probe> probe_;
  bool done_ = false;
  int time_ = -1;
};

}  // namespace engine
