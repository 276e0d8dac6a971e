/*
 * Moves the controller by testing points and a downward ray at its feet; the capsule itself is not
 * swept, and serves Move only to find its lowest point. Move works on a target for the feet, may
 * drop the sideways part, settles the height and then writes the position once. SimpleMove builds
 * on Move and on the isGrounded_ it leaves behind.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Heights closer than this count as touching.
constexpr float kContactOffset = 1e-3f;

bool Solid(const Collider* c, const SceneObject* self) {
  if (c->isTrigger() || c->gameObject() == self) return false;
  const int layer = c->gameObject()->layer();
  return !Physics::GetIgnoreLayerCollision(self->layer(), layer);
}

bool Contains(const Collider* c, Vector3 p) {
  return c->bounds().Contains(p) && (c->ClosestPoint(p) - p).sqrMagnitude() < 1e-12f;
}

// Whether p lies inside a solid collider that `from` is not inside: a wall
// the feet would walk into. A controller that already stands inside a solid
// (placed or spawned there) may walk on and out of it rather than being held
// in place for good.
bool WalksIntoSolid(Vector3 from, Vector3 p, const SceneObject* self) {
  // Needed beside the ground probe because a ray that starts inside a shape does not hit it, so a
  // wall around the probe's start would go unnoticed.
  for (Collider* c : Physics::colliders()) {
    if (!Solid(c, self)) continue;
    if (Contains(c, p) && !Contains(c, from)) return true;
  }
  return false;
}

}  // namespace

detail::PhysicsShape CharacterController::worldShape() const {
  return detail::CapsuleShape(*gameObject(), center_, radius_, height_, 1, true);
}

bool CharacterController::ProbeGround(Vector3 at, float top, float bottom, float& ground, Vector3& normal) const {
  const SceneObject* self = gameObject();
  const Ray down({at.x, top, at.z}, -Vector3::up());
  const float length = top - bottom + kContactOffset;
  bool found = false;
  // Shrinks with each hit and is passed on as the ray's limit, so farther ground is ruled out and
  // the highest one remains.
  float nearest = length;
  for (Collider* c : Physics::colliders()) {
    if (!Solid(c, self)) continue;
    RaycastHit hit;
    if (c->Raycast(down, hit, nearest)) {
      nearest = hit.distance;
      ground = hit.point.y;
      normal = hit.normal;
      found = true;
    }
  }
  return found;
}

int CharacterController::Move(Vector3 motion) {
  SceneObject* object = gameObject();
  const detail::PhysicsShape shape = worldShape();
  const Vector3 start = object->position();
  const Vector3 foot{shape.a.x, shape.a.y - shape.radius, shape.a.z};
  int flags = CollisionFlags::None;

  Vector3 target = foot + motion;
  // Taken from the higher of the old and new feet. With feet at 0, a motion of -0.1 and a step of
  // 0.3, the probe runs from 0.3 down to -0.1.
  float top = std::fmax(foot.y, target.y) + stepOffset_;
  float ground = 0;
  Vector3 normal;
  bool found = ProbeGround(target, top, target.y, ground, normal);
  const bool sideways = motion.x != 0 || motion.z != 0;
  if (sideways) {
    const float minUp = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    // Only ground that would lift the feet counts, so steep ground leading down is no wall. At a
    // limit of 45 degrees minUp is about 0.707, and a 60 degree slope (normal.y 0.5) blocks.
    const bool tooSteep = found && ground > foot.y + kContactOffset && normal.y < minUp;
    if (tooSteep || WalksIntoSolid({foot.x, top, foot.z}, {target.x, top, target.z}, object)) {
      flags |= CollisionFlags::Sides;
      target = {foot.x, target.y, foot.z};
      // The first probe's ground belongs to the place just given up, so the old x and z are probed
      // afresh.
      found = ProbeGround(target, top, target.y, ground, normal);
    }
  }
  if (found && ground >= target.y - kContactOffset) {
    target.y = std::fmax(target.y, ground);
    flags |= CollisionFlags::Below;
  }
  object->SetPosition(start + (target - foot));
  isGrounded_ = (flags & CollisionFlags::Below) != 0;
  collisionFlags_ = flags;
  return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  const float dt = Time::deltaTime();
  fallSpeed_ = isGrounded_ ? 0.0f : fallSpeed_;
  // Even a standing controller gets one frame of gravity, which pushes it down far enough for Move
  // to find the ground again.
  fallSpeed_ += Physics::gravity().y * dt;
  Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  if (isGrounded_) fallSpeed_ = 0;
  return isGrounded_;
}

}  // namespace engine
