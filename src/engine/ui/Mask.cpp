/*
 * Both filters let a point through while inactive and otherwise test it against their own
 * rectangle, while canvasRect reduces the four world corners to an axis-aligned box.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!IsActive()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!IsActive()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

Rect RectMask2D::canvasRect() const {
  const auto corners = rectTransform()->GetWorldCorners();
  // Seeded from a real corner, not zero, so a rectangle far from the origin isn't stretched to
  // include it. A rotated rectangle gives its bounding box.
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
