/*
 * Combines the settings of the canvas groups on an object and its ancestors in one shared upward
 * walk. Each static query passes a visitor that either accumulates over the chain or stops it at
 * the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Calls visit(group) for each enabled group of the chain; visit returns
// false to stop early.
template <class F>
void WalkGroups(const SceneObject* object, F visit) {
  for (const SceneObject* o = object; o; o = o->parent()) {
    bool last = false;
    for (int i = 0; i < o->componentCount(); ++i) {
      auto* group = SceneObject::As<CanvasGroup>(o->GetComponentAt(i));
      // A disabled group is passed over entirely, so its ignoreParentGroups does not end the chain
      // either.
      if (!group || !group->enabled()) continue;
      if (!visit(*group)) return;
      last = last || group->ignoreParentGroups();
    }
    // Tested after all components of the object, so several groups on one object all count.
    if (last) return;
  }
}
}  // namespace

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const { return blocks_raycasts_; }

float CanvasGroup::GetEffectiveAlpha(const SceneObject* object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // Groups at 0.5 and 0.5 give 0.25; no group leaves 1.
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    allowed = g.interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const SceneObject* object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    blocks = g.blocksRaycasts();
    return blocks;
  });
  return blocks;
}

}  // namespace engine
