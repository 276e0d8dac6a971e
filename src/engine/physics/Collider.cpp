/*
 * Answers queries on a single collider by building its world shape afresh on each call and handing
 * it to the shape functions in detail. Enabling and disabling enter and remove the collider in the
 * Physics list. WorldPlacement supplies the placement that the box and capsule shapes are built
 * from.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t version = SceneObject::structureVersion();
  // A search that found no body is kept as well, since the version and not the pointer tells
  // whether the entry holds.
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
  // Written as a negation so that a NaN distance fails too. On a miss hitInfo stays as the caller
  // passed it.
  if (!(maxDistance >= 0)) return false;
  const detail::PhysicsShape shape = worldShape();
  // A cheap box test that spares most rays the exact one.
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

WorldPlacement::WorldPlacement(const SceneObject& object)
    : matrix(object.localToWorldMatrix()), rotation(object.rotation()), scale(object.localScale()) {
  // Without a parent the local scale is already the world scale.
  if (!object.parent()) return;
  // As SceneObject::lossyScale: the matrix with its rotation taken out.
  const Matrix4x4& m = matrix;
  const Quaternion inverse = rotation.Inverse();
  // Column 0 of the matrix is where the local x axis lands. Parent scale 2 over child scale 3
  // turned by 90 degrees about z gives (0, 6, 0); turning it back gives (6, 0, 0), so scale.x is
  // 6. Skew from the parents is dropped.
  const Vector3 x = inverse * Vector3{m.m[0][0], m.m[1][0], m.m[2][0]};
  const Vector3 y = inverse * Vector3{m.m[0][1], m.m[1][1], m.m[2][1]};
  const Vector3 z = inverse * Vector3{m.m[0][2], m.m[1][2], m.m[2][2]};
  scale = {x.x, y.y, z.z};
}

Vector3 WorldPlacement::axis(int i) const {
  return rotation * (i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward());
}

}  // namespace detail
}  // namespace engine
