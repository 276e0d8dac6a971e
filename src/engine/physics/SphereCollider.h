#pragma once
// engine::SphereCollider: a ball of `radius` around `center` (local space);
// the radius grows with the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  detail::PhysicsShape worldShape() const override;

 private:
  friend void RegisterPhysicsTypes();
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace engine
