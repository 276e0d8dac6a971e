#pragma once
// engine::MeshFilter: holds the mesh that a MeshRenderer on the same object
// draws. sharedMesh is the mesh as assigned (shared with other filters);
// mesh() gives this filter its own copy on first access, named
// "<name> Instance", so that changing it changes nothing else; assigning
// either makes it shared again. A copy of the filter (Instantiate) shares
// the mesh until its own first mesh() access.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

void RegisterRenderTypes();

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
  }
  // This filter's own copy (null without a mesh).
  const std::shared_ptr<Mesh>& mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

 private:
  friend void RegisterRenderTypes();
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
