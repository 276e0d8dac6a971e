#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

detail::PhysicsShape BoxCollider::worldShape() const {
  const SceneObject& object = *gameObject();
  Vector3 axes[3];
  detail::WorldAxes(object, axes);
  const Vector3 scale = object.lossyScale();
  const Vector3 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                     std::fabs(size_.z * scale.z) * 0.5f};
  return detail::PhysicsShape::Box(object.TransformPoint(center_), axes, half);
}

}  // namespace engine
