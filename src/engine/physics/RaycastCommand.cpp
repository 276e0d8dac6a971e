/*
 * Casts a batch of rays on a worker thread against copies of the colliders' shapes.
 * ScheduleRaycastBatch fills a State on the calling thread and starts Run, which writes plain
 * slots that refer to targets by index. Complete joins the worker and turns the slots into
 * RaycastHit records. The handle owns the State and joins before letting go of it, because the
 * worker uses it through a raw pointer.
 */
#include "engine/physics/RaycastCommand.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/render/Mesh.h"

namespace engine {

struct RaycastBatch::State {
  struct Target {
    detail::PhysicsShape shape;
    // shape.mesh points into this copy, so the two must live equally long.
    std::shared_ptr<Mesh> meshCopy;  // the triangles of a mesh shape, owned here
    Ref<Collider> collider;
    int layer = 0;
    bool trigger = false;
  };
  struct Slot {
    // Index into targets; -1 marks a slot without a hit.
    int target = -1;
    float distance = 0;
    Vector3 point, normal;
  };

  std::vector<RaycastCommand> commands;
  std::vector<Target> targets;
  int hitsPerCommand = 1;
  bool hitTriggers = true;
  std::vector<Slot> slots;
  std::atomic<bool> done{false};
  std::thread worker;
  bool collected = false;
  std::vector<RaycastHit> results;

  // The worker's whole job. It reads commands and targets, leaves the Ref in each target alone,
  // and writes only slots and done.
  void Run() {
    slots.assign(commands.size() * static_cast<size_t>(hitsPerCommand), Slot{});
    std::vector<Slot> found;
    for (size_t i = 0; i < commands.size(); ++i) {
      const RaycastCommand& c = commands[i];
      found.clear();
      if (c.distance >= 0 && c.direction.sqrMagnitude() > 0.5f) {
        const Ray ray(c.from, c.direction);
        for (size_t t = 0; t < targets.size(); ++t) {
          const Target& target = targets[t];
          // The shift is defined because scheduling admits only layers 0 to 31.
          if ((static_cast<uint32_t>(c.layerMask) & (1u << target.layer)) == 0) continue;
          if (target.trigger && !hitTriggers) continue;
          float distance = 0;
          Vector3 normal;
          if (!detail::RaycastShape(target.shape, ray, c.distance, distance, normal)) continue;
          found.push_back(Slot{static_cast<int>(t), distance, ray.GetPoint(distance), normal});
        }
      }
      // Stable, so hits at equal distances stay in target order, which is the order of the
      // collider list.
      std::stable_sort(found.begin(), found.end(), [](const Slot& a, const Slot& b) { return a.distance < b.distance; });
      const size_t keep = std::min(found.size(), static_cast<size_t>(hitsPerCommand));
      // With 3 hits per command, command 2 starts at slot 6; if it found one hit, slots 7 and 8
      // keep target -1.
      std::copy_n(found.begin(), keep, slots.begin() + static_cast<std::ptrdiff_t>(i * hitsPerCommand));
    }
    // Must stay last: the release pairs with the acquire in isCompleted, so a caller that sees
    // true also sees the finished slots.
    done.store(true, std::memory_order_release);
  }

  void Join() {
    if (worker.joinable()) worker.join();
  }
};

RaycastBatch& RaycastBatch::operator=(RaycastBatch&& other) noexcept {
  if (this != &other) {
    // The old batch has to finish first, since destroying a std::thread that is still joinable
    // ends the program.
    if (state_) state_->Join();
    state_ = std::move(other.state_);
  }
  return *this;
}

RaycastBatch::~RaycastBatch() {
  if (state_) state_->Join();
}

bool RaycastBatch::isCompleted() const { return !state_ || state_->done.load(std::memory_order_acquire); }

// Blocks until the worker ends, then converts the slots once; later calls return early and keep
// the same results.
void RaycastBatch::Complete() {
  if (!state_) return;
  state_->Join();
  if (state_->collected) return;
  state_->collected = true;
  state_->results.resize(state_->slots.size());
  for (size_t i = 0; i < state_->slots.size(); ++i) {
    const State::Slot& slot = state_->slots[i];
    RaycastHit& hit = state_->results[i];
    // The record keeps its default values: zero distance and no collider.
    if (slot.target < 0) continue;
    hit.point = slot.point;
    hit.normal = slot.normal;
    hit.distance = slot.distance;
    hit.collider = state_->targets[static_cast<size_t>(slot.target)].collider;
  }
}

// The reference points into the batch's state, so it must not be used after the handle is
// destroyed or reassigned.
const std::vector<RaycastHit>& RaycastBatch::results() const {
  static const std::vector<RaycastHit> none;
  return state_ && state_->collected ? state_->results : none;
}

int RaycastBatch::hitsPerCommand() const { return state_ ? state_->hitsPerCommand : 0; }

RaycastBatch ScheduleRaycastBatch(std::span<const RaycastCommand> commands, int minCommandsPerJob,
                                  QueryTriggerInteraction triggers) {
  (void)minCommandsPerJob;
  auto state = std::make_shared<RaycastBatch::State>();
  state->commands.assign(commands.begin(), commands.end());
  int hits = 1;
  int mask = 0;
  for (const RaycastCommand& c : commands) {
    // The largest maxHits sets the slot count for every command: limits of 1 and 4 give both
    // commands 4 slots.
    hits = std::max(hits, c.maxHits);
    // The union of the masks only decides which colliders to copy; Run checks each command's own
    // mask again.
    mask |= c.layerMask;
  }
  state->hitsPerCommand = hits;
  // Resolved here, so a later change of the global setting does not affect a running batch.
  state->hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers()
                                                                      : triggers == QueryTriggerInteraction::Collide;
  for (Collider* collider : Physics::colliders()) {
    const int layer = collider->gameObject()->layer();
    if (layer < 0 || layer > 31 || (static_cast<uint32_t>(mask) & (1u << layer)) == 0) continue;
    RaycastBatch::State::Target target;
    target.shape = collider->worldShape();
    if (target.shape.core == detail::PhysicsShape::Core::Mesh) {
      if (!target.shape.mesh) continue;
      // Repointing the shape at the copy frees the worker from the collider's own mesh, which may
      // change or go away meanwhile.
      target.meshCopy = std::make_shared<Mesh>(*target.shape.mesh);
      target.shape.mesh = target.meshCopy.get();
    }
    target.collider = Ref<Collider>(collider);
    target.layer = layer;
    target.trigger = collider->isTrigger();
    state->targets.push_back(std::move(target));
  }
  // The raw pointer stays valid when `state` is moved into the handle, as the State object itself
  // does not move.
  RaycastBatch::State* raw = state.get();
  state->worker = std::thread([raw] { raw->Run(); });
  return RaycastBatch(std::move(state));
}

}  // namespace engine
