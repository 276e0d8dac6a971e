/*
 * Turns the local box into a world-space box. The axes are unit length, so the scale goes into the
 * half extents alone: size 2 under scale -3 gives |2 * -3| * 0.5 = 3.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

detail::PhysicsShape BoxCollider::worldShape() const {
  const SceneObject& object = *gameObject();
  const detail::WorldPlacement placed(object);
  const Vector3 axes[3] = {placed.axis(0), placed.axis(1), placed.axis(2)};
  const Vector3 scale = placed.scale;
  const Vector3 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                     std::fabs(size_.z * scale.z) * 0.5f};
  return detail::PhysicsShape::Box(placed.matrix.MultiplyPoint3x4(center_), axes, half);
}

}  // namespace engine
