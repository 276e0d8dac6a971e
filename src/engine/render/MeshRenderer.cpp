/*
 * Measures the object's mesh afresh on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
  // sharedMesh() is read because mesh() would make a copy.
  if (!filter || !filter->sharedMesh()) return EmptyBounds();
  return TransformBounds(filter->sharedMesh()->bounds(), gameObject()->localToWorldMatrix());
}

}  // namespace engine
