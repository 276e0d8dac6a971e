/*
 * Answers hit tests for a rectangular graphic and builds its mesh. Raycast checks the graphic's
 * own flags and rectangle before RaycastFiltersAllow walks up the parents. GetMesh goes through
 * Rebuild on each call, so the mesh follows the current rectangle and colour without any dirty
 * flag being read.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::CrossFadeAlpha(float alpha, float, bool) { renderer_alpha_ = alpha; }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!raycast_target_ || !isActiveAndEnabled()) return false;
  if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera)) return false;
  return RaycastFiltersAllow(screenPoint, eventCamera);
}

bool Graphic::RaycastFiltersAllow(Vector2 screenPoint, const Camera* eventCamera) const {
  bool ignore_parent_groups = false;
  for (const SceneObject* object = gameObject(); object; object = object->parent()) {
    bool stop = false;
    for (int i = 0; i < object->componentCount(); ++i) {
      Component* component = object->GetComponentAt(i);
      // Only noted here, not acted on: the remaining components of this object are still asked
      // before the walk ends.
      if (auto* canvas = SceneObject::As<Canvas>(component); canvas && canvas->enabled() && canvas->overrideSorting())
        stop = true;
      auto* filter = SceneObject::As<ICanvasRaycastFilter>(component);
      if (!filter || !component->enabled()) continue;
      if (auto* group = SceneObject::As<CanvasGroup>(component)) {
        if (ignore_parent_groups) continue;
        // Set after the check above, so the group that carries the flag is still consulted itself;
        // only groups met later in the walk are skipped.
        if (group->ignoreParentGroups()) ignore_parent_groups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    if (stop) break;
  }
  return true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = rectTransform()->rect();
  const Color32 c = Color32::FromColor(color_);
  const UIVertex quad[4] = {
      {{r.xMin(), r.yMax(), 0}, c, {0, 1}},
      {{r.xMax(), r.yMax(), 0}, c, {1, 1}},
      {{r.xMax(), r.yMin(), 0}, c, {1, 0}},
      {{r.xMin(), r.yMin(), 0}, c, {0, 0}},
  };
  vh.AddUIVertexQuad(quad);
}

void Graphic::Rebuild(VertexHelper& vh) {
  // Without clearing, each GetMesh would add another quad to the same helper.
  vh.Clear();
  OnPopulateMesh(vh);
  SceneObject* object = gameObject();
  if (!object) return;
  for (int i = 0; i < object->componentCount(); ++i) {
    if (auto* modifier = SceneObject::As<IMeshModifier>(object->GetComponentAt(i))) modifier->ModifyMesh(vh);
  }
}

// The reference is to the member helper, so the next call replaces the contents a caller still
// holds.
const VertexHelper& Graphic::GetMesh() {
  Rebuild(mesh_);
  return mesh_;
}

}  // namespace engine
