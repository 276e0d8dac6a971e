#pragma once
// engine::Physics: the scene queries and the trigger contacts.
//
// Queries look at every collider that is enabled on an object active in the
// hierarchy, through the layer mask (bit `layer` of the collider's object)
// and the trigger rule: QueryTriggerInteraction::UseGlobal follows
// queriesHitTriggers (true by default). A ray that starts inside a collider
// does not hit it. RaycastAll and RaycastNonAlloc give their hits in no
// particular order; RaycastNonAlloc keeps the nearest hits when there are
// more than the buffer holds, and allocates nothing.
//
// Trigger contacts. Once a frame (after the frame's updates and routines:
// the AfterUpdate frame hook, installed while any collider is listed, or a
// direct Step() call), every pair of listed colliders in which at least one
// is a trigger and at least one belongs to a body (a Rigidbody on or above
// it) or is a CharacterController is tested for overlap. A pair that begins
// to overlap sends the named call "OnTriggerEnter", one that keeps
// overlapping "OnTriggerStay", one that stops "OnTriggerExit"; each side's
// object gets the call with the other side's Collider* as the argument (and
// so does the body's object when it is another one). Two colliders of one
// body, and pairs whose layers ignore each other (IgnoreLayerCollision), make
// no contacts. A pair whose collider is disabled, deactivated or destroyed is
// dropped without an exit call: the trigger code expects no call then.
// Pairs are tested all against all: meant for the few dozen colliders of a
// map, not for thousands.
//
// Threads: main thread only.

#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // The trigger contacts' named calls; the argument is the other side.
  static constexpr MessageKey<Collider*> kOnTriggerEnter{"OnTriggerEnter"};
  static constexpr MessageKey<Collider*> kOnTriggerStay{"OnTriggerStay"};
  static constexpr MessageKey<Collider*> kOnTriggerExit{"OnTriggerExit"};

  // --- Ray casts ---
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit.
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, one per collider, unsorted.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Up to results.size() hits written into `results`, unsorted; the count.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit on the straight segment from `start` to `end` (a
  // segment of no length hits nothing).
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A ball of `radius` swept along the ray: the first collider it touches
  // (colliders it touches where it starts are not hit).
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = kInfinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- Overlaps ---
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // --- Settings ---
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
  static Vector3 gravity();
  static void SetGravity(Vector3 value);
  // Whether colliders on these two layers make trigger contacts.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // --- Trigger contacts ---
  // Tests the pairs and sends the contact calls (the frame hook runs it).
  static void Step();

  // Colliders now listed (enabled on active objects), in the order listed.
  static const std::vector<Collider*>& colliders();
  // Back to the defaults (tests).
  static void ResetSettings();

 private:
  friend class Collider;
  static void Add(Collider* collider);
  static void Remove(Collider* collider);
};

namespace detail {
// Whether a query with this layer mask and trigger rule looks at `collider`.
bool QuerySees(const Collider* collider, int layerMask, QueryTriggerInteraction triggers);
}  // namespace detail

}  // namespace engine
