#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

detail::PhysicsShape SphereCollider::worldShape() const {
  const SceneObject& object = *gameObject();
  return detail::PhysicsShape::Sphere(object.TransformPoint(center_),
                                      std::fabs(radius_) * detail::MaxAbs(object.lossyScale()));
}

}  // namespace engine
