/*
 * Works out the world box by moving one local box through a single transform, without looking at
 * the individual bones.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
  if (localBounds_) return *localBounds_;
  return mesh_ ? mesh_->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
  // With neither a set box nor a mesh, the root bone is ignored.
  if (!localBounds_ && !mesh_) return EmptyBounds();
  const SceneObject* space = rootBone_ ? rootBone_.get() : gameObject();
  return TransformBounds(localBounds(), space->localToWorldMatrix());
}

void SkinnedMeshRenderer::RemapReferences(const RefRemap& remap) {
  for (Ref<SceneObject>& bone : bones_) remap.Apply(bone);
  remap.Apply(rootBone_);
}

}  // namespace engine
