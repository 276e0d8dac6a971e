#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t version = SceneObject::structureVersion();
  if (body_.version != version) {
    body_.body = GetComponentInParent<Rigidbody>(true);
    body_.version = version;
  }
  return body_.body;
}

Bounds Collider::bounds() const { return detail::ShapeBounds(worldShape()); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  float distance = 0;
  Vector3 normal;
  if (!(maxDistance >= 0)) return false;
  const detail::PhysicsShape shape = worldShape();
  if (!detail::RayMeetsShapeBounds(shape, ray, maxDistance)) return false;
  if (!detail::RaycastShape(shape, ray, maxDistance, distance, normal)) return false;
  hitInfo.point = ray.GetPoint(distance);
  hitInfo.normal = normal;
  hitInfo.distance = distance;
  hitInfo.collider = Ref<Collider>(const_cast<Collider*>(this));
  return true;
}

Vector3 Collider::ClosestPoint(Vector3 position) const { return detail::ClosestPointOnShape(worldShape(), position); }

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }

SceneObject* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

namespace detail {

float MaxAbs(Vector3 v) { return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z))); }

void WorldAxes(const SceneObject& object, Vector3 (&axes)[3]) {
  const Quaternion q = object.rotation();
  axes[0] = q * Vector3::right();
  axes[1] = q * Vector3::up();
  axes[2] = q * Vector3::forward();
}

}  // namespace detail
}  // namespace engine
