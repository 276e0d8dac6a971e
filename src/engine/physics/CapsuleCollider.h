#pragma once
// engine::CapsuleCollider: a capsule around `center` along a local axis
// (`direction` 0 = x, 1 = y, 2 = z); `height` is its whole length, caps
// included (never shorter than the ball of `radius`). The height scales
// with the object's scale along the axis, the radius with the larger of the
// other two.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  int direction() const { return direction_; }
  void SetDirection(int direction) { direction_ = direction < 0 || direction > 2 ? 1 : direction; }
  detail::PhysicsShape worldShape() const override;

 private:
  friend void RegisterPhysicsTypes();
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

namespace detail {
// A capsule of the given local axis, centre, radius and height on `object`.
PhysicsShape CapsuleShape(const SceneObject& object, Vector3 center, float radius, float height, int direction,
                          bool upright);
}  // namespace detail

}  // namespace engine
