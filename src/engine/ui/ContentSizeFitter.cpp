/*
 * Measures the layout elements on one axis and writes the result back as the rectangle's size on
 * that axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontal_fit_ : vertical_fit_;
  // Returns before measuring, so an unconstrained axis keeps whatever size it was given elsewhere.
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rect = rectTransform();
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
