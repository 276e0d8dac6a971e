#pragma once
// Layout sizes of an object, combined over its enabled ILayoutElement
// components: the highest layoutPriority with a non-negative value wins,
// equal priorities take the largest value, and no value gives the default
// (0). The preferred size is never below the min size. Group sizes are the
// ones their last layout pass computed (LayoutRebuilder); text and image
// sizes are computed on each call.

#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;
class SceneObject;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

  using Property = float (ILayoutElement::*)() const;
  static float GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue);
  // True when an enabled ILayoutIgnorer on the object says so.
  static bool IgnoresLayout(const SceneObject* object);
};

}  // namespace engine
