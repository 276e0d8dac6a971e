#pragma once
// Net::NetClock: the monotonic clock behind every time-out of the network
// layer (heartbeat waits, round-trip delays, connect time-outs, reconnect
// scheduling).
//
// By default it reads the steady clock, as seconds since the layer first
// read it. Tests make it follow an engine::Runtime's (manual) clock: the
// value is sampled at the start of every frame, so the io thread, the
// heartbeat thread and the main thread all see the same time within a frame
// and time only moves when the test steps the runtime.
//
// Threads: Now() may be called from any thread. FollowRuntime and
// UseSteadyClock are main-thread calls for start-up and tests.

namespace engine {
class Runtime;
}

namespace Net {

class NetClock {
 public:
  // Seconds on the clock's time line (only differences matter).
  static double Now();

  // Follows `runtime`'s clock from now on (sampled now and at the start of
  // each of its frames) until UseSteadyClock or another FollowRuntime.
  static void FollowRuntime(engine::Runtime& runtime);
  // Back to the steady clock.
  static void UseSteadyClock();
};

}  // namespace Net
