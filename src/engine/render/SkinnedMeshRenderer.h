#pragma once
// engine::SkinnedMeshRenderer: draws a mesh deformed by bones. Bones are
// scene objects (their transforms), in the order the mesh's bone weights and
// bind poses index them; rootBone places the local bounds. Headless, the
// mesh is not deformed: bounds are localBounds (the mesh's bounds until set)
// moved by the root bone's transform, or the own object's without one.
// Instantiate points bones and root bone that lie inside the copied tree at
// their copies.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneObject;

class SkinnedMeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::vector<Ref<SceneObject>>& bones() const { return bones_; }
  void SetBones(std::vector<Ref<SceneObject>> bones) { bones_ = std::move(bones); }
  const Ref<SceneObject>& rootBone() const { return rootBone_; }
  void SetRootBone(Ref<SceneObject> bone) { rootBone_ = std::move(bone); }

  // In the root bone's space.
  Bounds localBounds() const;
  void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }

  Bounds bounds() const override;

 protected:
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterRenderTypes();
  std::shared_ptr<Mesh> mesh_;
  std::vector<Ref<SceneObject>> bones_;
  Ref<SceneObject> rootBone_;
  std::optional<Bounds> localBounds_;
};

}  // namespace engine
