#pragma once
// engine::MeshCollider: the triangles of a mesh as a shape. Without a mesh
// set it takes the mesh of the object's MeshFilter when it is first
// enabled, so that a collider added by code needs no set-up. Rays hit
// a triangle only from the side it faces. A convex collider also counts
// points behind all its faces as inside (for ClosestPoint and overlaps).

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  bool convex() const { return convex_; }
  void SetConvex(bool value) { convex_ = value; }
  detail::PhysicsShape worldShape() const override;

 protected:
  void Awake() override;

 private:
  friend void RegisterPhysicsTypes();
  std::shared_ptr<Mesh> sharedMesh_;
  bool convex_ = false;
};

}  // namespace engine
