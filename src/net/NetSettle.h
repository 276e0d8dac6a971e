#pragma once
// Net::NetSettle: the network's side of a stepped run (a clock that moves
// only when the program steps it). On such a clock a frame takes as long as
// the computer needs, so an answer on loopback lands on whichever frame
// happens to be running when its bytes arrive, and two runs of one script
// draw different frames. With settling on, the main thread waits, each time
// it takes in what the network queued (ClientNetManager::Update), until the
// network is at rest: the answers to what the last frame sent, and whatever
// the server sent with them, are all there, so they land on the same frame
// in every run.
//
// At rest, two ways:
// - with the sandbox's rest port (EnableRest): the client's links have sent
//   all they wrote and have no connect on its way, the sandbox's servers
//   say they are at rest (every byte that came to them handled and every
//   answer sent), and the links have taken in all that came. Exact, however
//   slow the machine or the servers are;
// - without it (Enable): nothing was marked for a quiet time, a guess that
//   a server slower than the quiet time defeats.
// With the rest port Settle returns at once when nothing was marked since
// the network was last at rest.
//
// The layer marks every moment it does something the other side will
// answer or the main thread will see: a game packet written, a connect
// begun or finished, a packet, an error or a close queued for the main
// thread. Heartbeats and their answers are not marked: they run on a clock
// of their own and the main thread never sees their answers.
//
// Threads: Mark from any thread; Enable, EnableRest, Disable and Settle on
// the main thread.

#include <chrono>
#include <cstdint>

namespace Net {

class NetSettle {
 public:
  // From now on Settle waits until nothing was marked for `quiet`, giving up
  // after `limit` (a server that keeps talking does not hold the run).
  static void Enable(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  // From now on Settle asks the sandbox's rest port (loopback `port`),
  // giving up after `limit` as above.
  static void EnableRest(uint16_t port, std::chrono::milliseconds limit);
  static void Disable();
  static bool enabled();

  // Something happened on the network now.
  static void Mark();

  // What the caller's own links say (the rest port's way): they have sent
  // all they wrote and have no connect on its way; they have taken in all
  // that came to them.
  struct Links {
    bool (*sentAll)() = nullptr;
    bool (*tookInAll)() = nullptr;
    // What else the servers answered so far (the web transfers ended): one
    // more since the last rest counts as a mark, for the server that
    // answered may have told another, which then sends to the links.
    uint64_t (*answered)() = nullptr;
  };
  // When enabled: returns once the network is at rest (at once when it
  // already was), or after the limit.
  static void Settle(const Links& links);
};

}  // namespace Net
