#pragma once
// engine::CanvasGroup: alpha, interactivity and raycast blocking for a
// whole subtree.
//
// Chains. The effective value for an object combines every enabled group on
// the object and its ancestors, nearest first, up to and including the first
// group with ignoreParentGroups set:
//   alpha        the product of the alphas;
//   interactable false when any group in the chain is not interactable;
//   blocksRaycasts false when any group in the chain does not block: the
//                object can then not be hit and a tap goes through it to
//                whatever lies below.

#include "engine/core/Component.h"
#include "engine/ui/CanvasRaycastFilter.h"

namespace engine {

void RegisterUiTypes();

class CanvasGroup final : public Component, public ICanvasRaycastFilter {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float value) { alpha_ = Mathf::Clamp01(value); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool value) { blocks_raycasts_ = value; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool value) { ignore_parent_groups_ = value; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  static float GetEffectiveAlpha(const SceneObject* object);
  static bool GroupsAllowInteraction(const SceneObject* object);
  static bool GroupsBlockRaycasts(const SceneObject* object);

 private:
  friend void RegisterUiTypes();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine
