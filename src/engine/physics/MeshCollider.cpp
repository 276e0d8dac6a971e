/*
 * Shapes a mesh through the object's full matrix; the shape gets a bare pointer, null without a
 * mesh, while sharedMesh_ holds ownership.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::Awake() {
  if (sharedMesh_) return;
  if (auto* filter = GetComponent<MeshFilter>()) sharedMesh_ = filter->sharedMesh();
}

detail::PhysicsShape MeshCollider::worldShape() const {
  return detail::PhysicsShape::MeshShape(sharedMesh_.get(), convex_, gameObject()->localToWorldMatrix());
}

}  // namespace engine
