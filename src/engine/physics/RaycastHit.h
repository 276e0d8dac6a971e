#pragma once
// engine::RaycastHit: what a physics query hit: where, the surface normal
// there, how far along the ray, and the collider (a Ref: a kept record names
// nothing once the collider is gone).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;

  // The collider's object, or nullptr.
  SceneObject* transform() const;
  // The rigid body the collider belongs to, or nullptr.
  Rigidbody* rigidbody() const;
};

}  // namespace engine
