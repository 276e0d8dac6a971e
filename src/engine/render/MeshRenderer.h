#pragma once
// engine::MeshRenderer: draws the mesh of the MeshFilter on its object. Its
// bounds are that mesh's bounds moved by the object's transform (a zero box
// at the object's position without a filter or mesh).

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
};

}  // namespace engine
