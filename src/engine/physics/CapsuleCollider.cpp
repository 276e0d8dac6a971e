/*
 * Builds world-space capsules, as a segment with a radius, for CapsuleCollider and for the upright
 * CharacterController.
 */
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
  // The value indexes s below, so it is held to 0..2 here as well as in SetDirection.
  const int i = std::clamp(direction, 0, 2);
  const auto make = [&](Vector3 scale, Vector3 axis, Vector3 c) {
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float r = std::fabs(radius) * std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
    // The caps take r off both ends. Height 2 and radius 0.5 at scale 1 leave 0.5 on each side of
    // the centre; at scale (3, 1, 1) along y, r is 1.5 and the segment shrinks to 0, a ball.
    const float halfSegment = std::max(0.0f, std::fabs(height) * s[i] * 0.5f - r);
    return PhysicsShape::Capsule(c - axis * halfSegment, c + axis * halfSegment, r);
  };
  if (upright) {
    // An upright capsule keeps its offset from the object unturned as well.
    const Vector3 scale = object.lossyScale();
    return make(scale, Vector3::up(), object.position() + Vector3::Scale(center, scale));
  }
  const WorldPlacement placed(object);
  return make(placed.scale, placed.axis(i), placed.matrix.MultiplyPoint3x4(center));
}

}  // namespace detail
}  // namespace engine
