#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

detail::PhysicsShape CapsuleCollider::worldShape() const {
  return detail::CapsuleShape(*gameObject(), center_, radius_, height_, direction_, false);
}

namespace detail {

PhysicsShape CapsuleShape(const SceneObject& object, Vector3 center, float radius, float height, int direction,
                          bool upright) {
  const Vector3 scale = object.lossyScale();
  const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const int i = std::clamp(direction, 0, 2);
  const float r = std::fabs(radius) * std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
  const float halfSegment = std::max(0.0f, std::fabs(height) * s[i] * 0.5f - r);
  Vector3 axis;
  if (upright) {
    axis = Vector3::up();
  } else {
    Vector3 axes[3];
    WorldAxes(object, axes);
    axis = axes[i];
  }
  // An upright capsule keeps its offset from the object unturned as well.
  const Vector3 c = upright ? object.position() + Vector3::Scale(center, scale) : object.TransformPoint(center);
  return PhysicsShape::Capsule(c - axis * halfSegment, c + axis * halfSegment, r);
}

}  // namespace detail
}  // namespace engine
