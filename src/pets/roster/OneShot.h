#pragma once
// OneShot: a button's request that must not go out again while it is
// unanswered. The answer frees it (Answered); a refusal reaches no window,
// only the controller's error tip, so a request left unanswered frees the
// button after kWaitSeconds on the frame clock.
//
// Threads: main thread only.

#include "engine/core/Time.h"

namespace RosterShared {

class OneShot {
 public:
  static constexpr double kWaitSeconds = 5.0;

  // True (and now busy) when the request may go out.
  bool TrySend() {
    const double now = engine::Time::time();
    if (busy_ && now - sentAt_ < kWaitSeconds) return false;
    busy_ = true;
    sentAt_ = now;
    return true;
  }
  void Answered() { busy_ = false; }
  bool Busy() const { return busy_ && engine::Time::time() - sentAt_ < kWaitSeconds; }

 private:
  bool busy_ = false;
  double sentAt_ = 0;
};

}  // namespace RosterShared
