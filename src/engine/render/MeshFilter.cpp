/*
 * Copies the shared mesh only when mesh() is first asked for an editable one.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (mesh_ && !owned_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->name = mesh_->name + " Instance";
    mesh_ = std::move(copy);
    owned_ = true;
  }
  return mesh_;
}

}  // namespace engine
