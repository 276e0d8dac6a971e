/*
 * Answers size queries by scanning an object's components: GetLayoutProperty reads one
 * ILayoutElement getter, passed as a member pointer, from the enabled elements and settles
 * conflicts by priority, and the size getters choose the getter for the axis (0 is width, other
 * values height). IgnoresLayout makes a similar scan over ILayoutIgnorer and stops at the first
 * yes.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
  if (!rect) return 0;
  const SceneObject* object = rect->gameObject();
  float value = defaultValue;
  int best_priority = -1000000;
  bool found = false;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    auto* element = SceneObject::As<ILayoutElement>(component);
    if (!element || !component->isActiveAndEnabled()) continue;
    const float v = (element->*property)();
    // A negative value means "no opinion": the element is skipped before its priority counts, so
    // priority 5 with -1 loses to priority 0 with 30.
    if (v < 0) continue;
    const int priority = element->layoutPriority();
    if (!found || priority > best_priority) {
      value = v;
      best_priority = priority;
      found = true;
    } else if (priority == best_priority && v > value) {
      value = v;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float min = GetMinSize(rect, axis);
  const float preferred =
      GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
  // With a min of 80 and a preferred of 50 the result is 80.
  return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneObject* object) {
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    auto* ignorer = SceneObject::As<ILayoutIgnorer>(component);
    if (ignorer && component->isActiveAndEnabled() && ignorer->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
