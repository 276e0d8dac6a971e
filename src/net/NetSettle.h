#pragma once
// Net::NetSettle: the network's side of a stepped run (a clock that moves
// only when the program steps it). On such a clock a frame takes as long as
// the computer needs, so an answer on loopback lands on whichever frame
// happens to be running when its bytes arrive, and two runs of one script
// draw different frames. With settling on, the main thread waits, each time
// it takes in what the network queued (ClientNetManager::Update), until the
// network has been quiet for a while: the answers to what the last frame
// sent, and whatever the server sent with them, are all there, so they land
// on the same frame in every run.
//
// The layer marks every moment it does something the other side will
// answer or the main thread will see: a game packet written, a connect
// begun or finished, a packet, an error or a close queued for the main
// thread. Heartbeats and their answers are not marked: they run on wall
// time of their own and the main thread never sees their answers.
//
// Threads: Mark from any thread; Enable, Disable and Settle on the main
// thread.

#include <chrono>

namespace Net {

class NetSettle {
 public:
  // From now on Settle waits until nothing was marked for `quiet`, giving up
  // after `limit` (a server that keeps talking does not hold the run).
  static void Enable(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  static void Disable();
  static bool enabled();

  // Something happened on the network now.
  static void Mark();

  // When enabled: returns once the network has been quiet for the quiet
  // time (at once when it already was), or after the limit.
  static void Settle();
};

}  // namespace Net
