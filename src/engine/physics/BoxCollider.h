#pragma once
// engine::BoxCollider: a box of `size` around `center`, in the object's
// local space (so it turns and scales with the object).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size) { size_ = size; }
  detail::PhysicsShape worldShape() const override;

 private:
  friend void RegisterPhysicsTypes();
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
