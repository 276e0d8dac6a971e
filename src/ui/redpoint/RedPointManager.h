#pragma once
// RPP::RedPointManager: batches red-point checks. A listener that heard one
// of its events is queued here (once); the first request starts a routine
// that waits one second and then runs the check of every queued listener
// that still exists, in queue order, and empties the queue. So a burst of
// events costs one check per button, at the end of the second that began
// with the first request; a request during the pass joins that pass.
//
// The window manager adds the manager to its own object when it is created
// (by the registered class name "RPP.RedPointManager"); Instance() is the
// newest one and turns empty when it is destroyed, which also ends a
// pending pass.
//
// A pass stopped before its end (the manager's object deactivated) keeps
// its queue; the next request starts a new pass for it.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace RPP {

class RPPListener;

class RedPointManager : public engine::Component {
 public:
  static constexpr float kBatchSeconds = 1.0f;

  RedPointManager() = default;
  // A copy starts idle with an empty queue.
  RedPointManager(const RedPointManager& other) : engine::Component(other) {}

  // Registers "RPP.RedPointManager" and "RPP.RPPListener". Idempotent.
  static void Register();

  static engine::Ref<RedPointManager> Instance() { return instance_; }

  // The listeners waiting for the pending pass, each at most once.
  std::vector<engine::Ref<RPPListener>> RedPoints;
  // The pending pass, or empty.
  engine::RoutineHandle waitUpdateRedPoint;
  // How many passes have run their checks.
  int64_t passes = 0;

  // Queues `listener` and starts the pass when none is pending.
  void AddRPListener(RPPListener* listener);
  // The pass: one second, then every queued listener's check.
  engine::Routine UpdateRedPoint();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<RedPointManager> instance_;
};

}  // namespace RPP
