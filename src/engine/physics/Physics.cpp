/*
 * Keeps the list of enabled colliders and runs both the scene queries and the trigger contacts
 * over it. Queries walk the list directly, filter it through QuerySees and test shapes built at
 * that moment. Step, run by a frame hook that Add installs, gathers the colliders, finds
 * overlapping pairs with a sweep along x, and compares them with the previous step's pairs to send
 * enter, stay and exit messages. The listing order matters: it settles ties between equally near
 * hits and which side of a contact is called first.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bounds.h"

namespace engine {
namespace {

struct Contact {
  // Sorting the two ids gives a pair the same key whichever collider was listed first, so a pair
  // is recognised from one step to the next.
  uint64_t first = 0, second = 0;  // ids, first < second
  Ref<Collider> a, b;              // in listing order
  // Compares the ids alone; the set operations in Step therefore match pairs whatever their sides
  // hold.
  friend bool operator<(const Contact& x, const Contact& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  }
};

// What every pair test reads, gathered once per step (n colliders make
// n^2 / 2 pairs; the body and shape lookups would otherwise run per pair).
struct PairEntry {
  // Bare pointers are enough here: entries are read only before the first message goes out, and
  // handlers are reached through the Refs in Contact.
  Collider* collider;
  SceneObject* object;
  Rigidbody* body;
  detail::PhysicsShape shape;
  Bounds bounds;
  int layer;
  bool trigger;
  bool contacts;
  // The sweep's extent along x; a box that is not a number spans it all.
  float lowX;
  float highX;
};

struct State {
  std::vector<Collider*> colliders;
  bool queriesHitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};
  // Bit j of entry i is set when layers i and j ignore each other.
  uint32_t ignoredLayers[32] = {};
  Runtime* hookRuntime = nullptr;
  Runtime::HookId hookId = 0;
  std::vector<Contact> contacts;  // sorted
  // Scratch lists of Step, kept for their capacity.
  std::vector<PairEntry> entries;
  std::vector<uint32_t> sweep;  // entry indices by lowX
  std::vector<Contact> now, entered, stayed, exited;
};

// Built on first use, so it is there for the first collider however early that is enabled.
State& S() {
  static State state;
  return state;
}

bool Sees(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
  return detail::QuerySees(c, layerMask, triggers);
}

// The bound lies between 0 and 1, the squared lengths of a zero and a unit direction, so a ray
// without a direction is refused.
bool UsableRay(const Ray& ray, float maxDistance) {
  return maxDistance >= 0 && ray.direction.sqrMagnitude() > 0.5f;  // NaN distance fails too
}

// A collider makes contacts when a body or a character controller carries it.
bool MakesContacts(const Collider* c, const Rigidbody* body) { return body != nullptr || c->contactsWithoutBody(); }

void SendContact(const MessageKey<Collider*>& key, Collider* self, Collider* other) {
  SceneObject* object = self->gameObject();
  object->SendMessage(key, other);
  Rigidbody* body = self->attachedRigidbody();
  // The body's object may be an ancestor and is told as well; when the body sits on the collider's
  // own object, the check keeps the message from going there twice.
  if (body && body->gameObject() != object) body->gameObject()->SendMessage(key, other);
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  if (!UsableRay(ray, maxDistance)) return false;
  bool found = false;
  float nearest = maxDistance;
  for (Collider* c : S().colliders) {
    if (!Sees(c, layerMask, triggers)) continue;
    RaycastHit hit;
    // The first hit is taken even at exactly maxDistance; after that only a strictly nearer one
    // replaces it, so equal distances keep the collider listed first. hitInfo is written only on a
    // hit.
    if (c->Raycast(ray, hit, nearest) && (!found || hit.distance < nearest)) {
      nearest = hit.distance;
      hitInfo = hit;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int layerMask,
                       QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  const float length = d.magnitude();
  // Equal end points have no direction to divide out, and NaN fails here too. From (0,0,0) to
  // (0,0,4) the ray runs along (0,0,1) for at most 4.
  if (!(length > 0)) return false;
  return Raycast(start, d / length, hitInfo, length, layerMask, triggers);
}

// Gives at most one hit per collider, in listing order; a caller that wants the nearest first has
// to sort.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (!UsableRay(ray, maxDistance)) return hits;
  for (Collider* c : S().colliders) {
    RaycastHit hit;
    if (Sees(c, layerMask, triggers) && c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  return hits;
}

// Returns how many entries were written, in no order of distance, and leaves the rest of the span
// alone.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  if (results.empty() || !UsableRay(ray, maxDistance)) return 0;
  size_t count = 0;
  for (Collider* c : S().colliders) {
    if (!Sees(c, layerMask, triggers)) continue;
    RaycastHit hit;
    if (!c->Raycast(ray, hit, maxDistance)) continue;
    if (count < results.size()) {
      results[count++] = hit;
      continue;
    }
    // Full: the hit takes the place of the farthest one when it is nearer.
    auto farthest = std::max_element(results.begin(), results.end(),
                                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    // With two slots holding distances 3 and 7, a hit at 5 replaces the 7, while a hit at 9 is
    // dropped.
    if (hit.distance < farthest->distance) *farthest = hit;
  }
  return static_cast<int>(count);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  if (!UsableRay(ray, maxDistance) || !(radius >= 0)) return false;
  bool found = false;
  float nearest = maxDistance;
  for (Collider* c : S().colliders) {
    if (!Sees(c, layerMask, triggers)) continue;
    float distance = 0;
    Vector3 point, normal;
    // The cast is limited to the nearest distance so far, so each hit narrows the search for the
    // colliders after it.
    if (detail::SphereCastShape(c->worldShape(), ray, radius, nearest, distance, point, normal) &&
        (!found || distance < nearest)) {
      nearest = distance;
      hitInfo.point = point;
      hitInfo.normal = normal;
      hitInfo.distance = distance;
      hitInfo.collider = Ref<Collider>(c);
      found = true;
    }
  }
  return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // A negative radius counts as its absolute value.
  const detail::PhysicsShape probe = detail::PhysicsShape::Sphere(position, std::fabs(radius));
  for (Collider* c : S().colliders)
    if (Sees(c, layerMask, triggers) && detail::ShapesOverlap(probe, c->worldShape())) out.push_back(c);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  const Vector3 axes[3] = {orientation * Vector3::right(), orientation * Vector3::up(),
                           orientation * Vector3::forward()};
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  const detail::PhysicsShape probe = detail::PhysicsShape::Box(center, axes, half);
  for (Collider* c : S().colliders)
    if (Sees(c, layerMask, triggers) && detail::ShapesOverlap(probe, c->worldShape())) out.push_back(c);
  return out;
}

bool detail::QuerySees(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
  const int layer = c->gameObject()->layer();
  // The range check must come before the shift, which is undefined for a negative count or one of
  // 32 and more. A mask of 5 (bits 0 and 2) sees layers 0 and 2. The table of ignored layer pairs
  // plays no part in queries.
  if (layer < 0 || layer > 31 || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
  if (!c->isTrigger()) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return S().queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

bool Physics::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { S().queriesHitTriggers = value; }
Vector3 Physics::gravity() { return S().gravity; }
void Physics::SetGravity(Vector3 value) { S().gravity = value; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  auto& table = S().ignoredLayers;
  if (ignore) {
    // Both rows are written so that a lookup needs only one: ignoring 3 and 5 sets bit 5 in row 3
    // and bit 3 in row 5.
    table[layer1] |= 1u << layer2;
    table[layer2] |= 1u << layer1;
  } else {
    table[layer1] &= ~(1u << layer2);
    table[layer2] &= ~(1u << layer1);
  }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // Layers outside the table are never ignored.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return (S().ignoredLayers[layer1] & (1u << layer2)) != 0;
}

void Physics::Step() {
  State& s = S();
  // The step's lists live in the state and are cleared, not rebuilt, so a
  // steady frame allocates nothing.
  std::vector<Contact>& now = s.now;
  std::vector<PairEntry>& list = s.entries;
  list.clear();
  now.clear();
  std::vector<uint32_t>& sweep = s.sweep;
  sweep.clear();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (Collider* c : s.colliders) {
    const detail::PhysicsShape shape = c->worldShape();
    const Bounds bounds = detail::ShapeBounds(shape);
    const float lo = bounds.min().x, hi = bounds.max().x;
    // NaN differs from itself. Such a box gets an infinite extent, because NaN as a sort key would
    // break the ordering std::sort relies on, and the sweep would miss pairs.
    const bool number = lo == lo && hi == hi;
    Rigidbody* body = c->attachedRigidbody();
    sweep.push_back(static_cast<uint32_t>(list.size()));
    list.push_back({c, c->gameObject(), body, shape, bounds, c->gameObject()->layer(), c->isTrigger(),
                    MakesContacts(c, body), number ? lo : -kInf, number ? hi : kInf});
  }
  const auto apart = [](const Bounds& x, const Bounds& y) {
    const Vector3 a0 = x.min(), a1 = x.max(), b0 = y.min(), b1 = y.max();
    // Boxes that just touch are not apart, and neither are boxes with NaN bounds, as those
    // comparisons are false; both go on to the exact test.
    return a1.x < b0.x || b1.x < a0.x || a1.y < b0.y || b1.y < a0.y || a1.z < b0.z || b1.z < a0.z;
  };
  // Sort and sweep along x: only boxes whose x extents meet are paired, so
  // hundreds of colliders spread over a map cost far less than every pair.
  std::sort(sweep.begin(), sweep.end(), [&list](uint32_t x, uint32_t y) {
    // The index breaks ties, so colliders with equal lowX are swept in listing order.
    return list[x].lowX < list[y].lowX || (list[x].lowX == list[y].lowX && x < y);
  });
  for (size_t si = 0; si < sweep.size(); ++si) {
    const PairEntry& first = list[sweep[si]];
    // Sorted by lowX, the first box that begins beyond highX ends the search. For x extents [0,2],
    // [1,3] and [5,6], the first is paired with the second and stops at the third.
    for (size_t sj = si + 1; sj < sweep.size() && list[sweep[sj]].lowX <= first.highX; ++sj) {
      // The sides keep the listing order.
      const bool inOrder = sweep[si] < sweep[sj];
      const PairEntry& a = inOrder ? first : list[sweep[sj]];
      const PairEntry& b = inOrder ? list[sweep[sj]] : first;
      // From here the cheap refusals come first and the shape test last. A pair needs at least one
      // trigger, and below at least one side that makes contacts.
      if (!a.trigger && !b.trigger) continue;
      if (a.object == b.object) continue;
      if (!a.contacts && !b.contacts) continue;
      // Colliders under the same body form one compound and do not trigger each other.
      if (a.body && a.body == b.body) continue;
      if (GetIgnoreLayerCollision(a.layer, b.layer)) continue;
      if (apart(a.bounds, b.bounds)) continue;
      if (!detail::ShapesOverlap(a.shape, b.shape)) continue;
      // The key is ordered; the sides keep the listing order, which is the
      // order their calls go out in.
      const uint64_t ida = a.collider->id().value(), idb = b.collider->id().value();
      now.push_back({std::min(ida, idb), std::max(ida, idb), Ref<Collider>(a.collider), Ref<Collider>(b.collider)});
    }
  }
  // The set operations below need both lists sorted by the same order; s.contacts is the sorted
  // list of the step before.
  std::sort(now.begin(), now.end());

  // No contact handler steps the physics again, so the lists the handlers
  // are sent from can be the state's own too.
  std::vector<Contact>& entered = s.entered;
  std::vector<Contact>& stayed = s.stayed;
  std::vector<Contact>& exited = s.exited;
  entered.clear();
  stayed.clear();
  exited.clear();
  // If the last step had pairs A and B and this one has B and C, then C entered, B stayed and A
  // exited.
  std::set_difference(now.begin(), now.end(), s.contacts.begin(), s.contacts.end(), std::back_inserter(entered));
  std::set_intersection(now.begin(), now.end(), s.contacts.begin(), s.contacts.end(), std::back_inserter(stayed));
  std::set_difference(s.contacts.begin(), s.contacts.end(), now.begin(), now.end(), std::back_inserter(exited));
  // Swapped before a message goes out, so a handler that disables the last collider clears the new
  // list, while the three lists being sent are separate.
  s.contacts.swap(now);

  // Handlers may move, disable or destroy colliders: each call checks that
  // both sides are still there.
  const auto send = [](const MessageKey<Collider*>& key, const std::vector<Contact>& contacts, bool needListed) {
    for (const Contact& contact : contacts) {
      for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? contact.a : contact.b).get();
        Collider* other = (side == 0 ? contact.b : contact.a).get();
        // The Refs are resolved again for each side, since the first side's handler may have
        // destroyed one of the two; the second call is then dropped.
        if (!self || !other) break;
        // Used for exits only: a pair that ended because a collider was disabled sends no exit
        // message.
        if (needListed && (!self->isActiveAndEnabled() || !other->isActiveAndEnabled())) break;
        SendContact(key, self, other);
      }
    }
  };
  send(Physics::kOnTriggerEnter, entered, false);
  send(Physics::kOnTriggerStay, stayed, false);
  send(Physics::kOnTriggerExit, exited, true);
}

const std::vector<Collider*>& Physics::colliders() { return S().colliders; }

// Restores the settings alone; listed colliders, current contacts and the frame hook stay.
void Physics::ResetSettings() {
  State& s = S();
  s.queriesHitTriggers = true;
  s.gravity = {0, -9.81f, 0};
  std::fill(std::begin(s.ignoredLayers), std::end(s.ignoredLayers), 0u);
}

void Physics::Add(Collider* collider) {
  State& s = S();
  s.colliders.push_back(collider);
  Runtime* runtime = Runtime::Current();
  // One hook serves all colliders of a runtime. A collider added while no runtime is current is
  // listed, but installs no hook; a later Add under a runtime does.
  if (runtime && s.hookRuntime != runtime) {
    s.hookRuntime = runtime;
    s.hookId = runtime->AddFrameHook(FramePhase::AfterUpdate, [] { Physics::Step(); });
  }
}

void Physics::Remove(Collider* collider) {
  State& s = S();
  // Keeps the order of the remaining colliders, on which ties and call order rest.
  std::erase(s.colliders, collider);
  if (!s.colliders.empty()) return;
  // The last collider went (at the latest when the runtime shuts down):
  // nothing is left to step.
  if (s.hookRuntime && Runtime::Current() == s.hookRuntime) s.hookRuntime->RemoveFrameHook(s.hookId);
  // Forgotten even when that runtime is no longer the current one, so the next Add installs a new
  // hook.
  s.hookRuntime = nullptr;
  // Pairs still open at this point end without an exit message.
  s.contacts.clear();
}

}  // namespace engine
