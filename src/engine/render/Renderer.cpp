/*
 * Keeps a renderer's material slots and copies a shared material only when the renderer's own
 * version is asked for. Each slot has a flag in instanced_ saying whether it was already copied;
 * assigning a slot clears its flag, so the next access copies again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      instanced_(other.materials_.size(), false),
      shadowCastingMode_(other.shadowCastingMode_),
      receiveShadows_(other.receiveShadows_),
      sortingOrder_(other.sortingOrder_) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  // Templates can fill materials_ without the flags, so instanced_ may still be too short to write
  // slot 0.
  instanced_.resize(materials_.size(), false);
  instanced_[0] = false;
}

std::shared_ptr<Material> Renderer::InstanceOf(size_t slot) {
  // Templates fill materials_ directly; keep the flags in step.
  instanced_.resize(materials_.size(), false);
  // A slot holding "Wood" is replaced once by a copy named "Wood (Instance)"; the flag makes later
  // calls return that copy. An empty slot stays unflagged and gives null.
  if (!instanced_[slot] && materials_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->SetName(materials_[slot]->name() + " (Instance)");
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
  }
  return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : InstanceOf(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) InstanceOf(i);
  return materials_;
}

Bounds Renderer::EmptyBounds() const { return Bounds(gameObject()->position(), Vector3{}); }

Bounds Renderer::bounds() const { return EmptyBounds(); }

bool Renderer::isVisible() const {
  if (!enabled() || !gameObject()->activeInHierarchy()) return false;
  // Virtual, so the derived renderer's box is tested; computed once for all cameras.
  const Bounds box = bounds();
  const int layer = gameObject()->layer();
  for (const Camera* camera : Camera::allCameras())
    if (camera->CanSee(box, layer)) return true;
  return false;
}

}  // namespace engine
