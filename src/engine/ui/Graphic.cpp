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
      if (auto* canvas = dynamic_cast<Canvas*>(component); canvas && canvas->enabled() && canvas->overrideSorting())
        stop = true;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component);
      if (!filter || !component->enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
        if (ignore_parent_groups) continue;
        if (group->ignoreParentGroups()) ignore_parent_groups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine
