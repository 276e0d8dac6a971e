/*
 * Places the local ball in the world: the centre goes through the object's full matrix, while the
 * radius loses its sign and grows by the scale, so -0.5 at scale (1, 3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

detail::PhysicsShape SphereCollider::worldShape() const {
  const SceneObject& object = *gameObject();
  const detail::WorldPlacement placed(object);
  return detail::PhysicsShape::Sphere(placed.matrix.MultiplyPoint3x4(center_),
                                      std::fabs(radius_) * detail::MaxAbs(placed.scale));
}

}  // namespace engine
