#pragma once
// engine::Renderer: base of the components that draw (mesh, skinned mesh
// and line renderers), as data: materials, shadow settings, sorting order,
// the world box and whether a camera sees it.
//
// Materials. sharedMaterials are the materials as assigned, shared with
// whoever else uses them. material()/materials() give this renderer its own
// copies: the first access to a slot replaces the shared material there by
// a copy named "<name> (Instance)", and later accesses return that copy, so
// changing it changes nothing else. Assigning a slot (shared or not) makes
// it shared again. A copy of the renderer (Instantiate) makes its own
// copies on its first access; until then it shares the original's.
//
// bounds() is the world-space axis-aligned box of what the renderer draws;
// a renderer with nothing to draw reports a zero box at its object's
// position. isVisible() is the headless visibility: enabled, on an object
// active in the hierarchy, and seen by an enabled camera (Camera::CanSee
// with the object's layer).
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

void RegisterRenderTypes();

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0, or null without materials.
  std::shared_ptr<Material> sharedMaterial() const;
  // Sets slot 0 (adding it when there is none); the other slots stay.
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of slot 0 (made on first access), or null.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // Own copies of every slot.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

  virtual Bounds bounds() const;
  bool isVisible() const;

  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool value) { receiveShadows_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  // A zero box at the object's position.
  Bounds EmptyBounds() const;

 private:
  friend void RegisterRenderTypes();
  std::shared_ptr<Material> InstanceOf(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;  // per slot: materials_[i] is this renderer's own copy
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
};

}  // namespace engine
