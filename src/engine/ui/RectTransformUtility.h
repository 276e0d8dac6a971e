#pragma once
// Screen <-> rectangle conversions.
//
// Cameras are not modelled (every camera argument is accepted and ignored):
// a screen point (x, y) stands for the line through world (x, y, z) for
// every z, which is exact for screen-space canvases, whose world x/y are
// screen pixels (Canvas.h). A point on a rectangle is where that line meets
// the rectangle's plane; a rectangle seen edge-on is never met.

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The world point of `rect`'s plane under the screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3* worldPoint);
  // The same point in `rect`'s local space (origin at its pivot).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2* localPoint);
  // True when the screen point falls inside `rect` (lower and left edges
  // included, upper and right edges excluded).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* cam = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace engine
