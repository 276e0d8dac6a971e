#pragma once
// Batched ray casts that run off the main thread: the game schedules a
// batch, polls it once a frame and reads the hits after it completed.
//
// Scheduling takes a snapshot, on the main thread, of every collider the
// commands may hit (its world shape; mesh shapes copy their triangles), so
// the worker never touches the scene and the scene may change while the
// batch runs. The hits are those of the scene at scheduling time.
//
// Results: command i owns the hit slots i * maxHits ... i * maxHits +
// maxHits - 1 of the batch's result buffer, nearest hit first; slots
// without a hit have a zero distance and no collider. The buffer holds
// exactly commands x maxHits slots (maxHits below 1 counts as 1), however
// many hits there are, so a batch never writes past the room it reserved.
//
// Threads: ScheduleBatch, isCompleted, Complete and results on the main
// thread; the casts run on a thread of their own per batch. A handle that
// is dropped before completion waits for its worker.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct RaycastCommand {
  Vector3 from;
  Vector3 direction{0, 0, 1};
  float distance = Physics::kInfinity;
  int layerMask = Physics::DefaultRaycastLayers;
  int maxHits = 1;

  RaycastCommand() = default;
  RaycastCommand(Vector3 from_, Vector3 direction_, float distance_ = Physics::kInfinity,
                 int layerMask_ = Physics::DefaultRaycastLayers, int maxHits_ = 1)
      : from(from_), direction(direction_), distance(distance_), layerMask(layerMask_), maxHits(maxHits_) {}
};

class RaycastBatch {
 public:
  struct State;

  RaycastBatch() = default;
  explicit RaycastBatch(std::shared_ptr<State> state) : state_(std::move(state)) {}
  RaycastBatch(RaycastBatch&&) noexcept = default;
  RaycastBatch& operator=(RaycastBatch&&) noexcept;
  ~RaycastBatch();

  bool valid() const { return state_ != nullptr; }
  // True once the worker finished (an empty handle counts as completed).
  bool isCompleted() const;
  // Waits for the worker; then results() may be read.
  void Complete();
  // The hit slots (see the header comment); empty before Complete.
  const std::vector<RaycastHit>& results() const;
  int hitsPerCommand() const;

 private:
  std::shared_ptr<State> state_;
};

// Starts the casts of `commands` as one batch. minCommandsPerJob is how many
// commands one worker job takes at least (the batch runs as one job here).
RaycastBatch ScheduleRaycastBatch(std::span<const RaycastCommand> commands, int minCommandsPerJob = 1,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace engine
