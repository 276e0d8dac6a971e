#pragma once
// engine::RaySnapshot: many rays cast on the main thread against one
// snapshot of the scene's colliders (the occlusion camera's batches).
//
// Capture takes every collider a query with `layerMask` and `triggers`
// would look at (Physics' rules), with its world shape and box, and builds
// a box tree over them; Raycast then answers like Physics::RaycastNonAlloc
// (nearest hits first here) against that snapshot. The scene may change
// after Capture: the hits are those of the scene at capture time, as with
// batched casts. Buffers are kept between captures: once they have grown to
// the scene, capturing and casting allocate nothing.
//
// A collider destroyed after Capture must not be cast against: capture
// again first (hits name colliders by Ref, so a kept hit stays safe).
//
// Threads: main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;

class RaySnapshot {
 public:
  void Capture(int layerMask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Up to results.size() hits, nearest first; the count.
  int Raycast(const Ray& ray, std::span<RaycastHit> results, float maxDistance) const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Collider* collider = nullptr;
    detail::PhysicsShape shape;
    Vector3 lo, hi;
  };
  struct Node {
    Vector3 lo, hi;
    int32_t left = -1, right = -1;  // children; -1: a leaf
    int32_t first = 0, count = 0;   // a leaf's entries in order_
  };
  int32_t Build(int32_t first, int32_t count);

  std::vector<Entry> entries_;
  std::vector<int32_t> order_;
  std::vector<Node> nodes_;
};

}  // namespace engine
