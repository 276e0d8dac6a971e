/*
 * Lets taps through a hole shaped after the parent's rectangle while the rest of the image still
 * takes them. Raycast first applies the ordinary image test, then InHole, which brings both the
 * hole and the screen point into this image's local space before comparing them.
 */
#include "engine/ui/HoleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool HoleImage::HoleRect(Rect* out) const {
  const SceneObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  const RectTransform* hole = parent ? parent->GetComponent<RectTransform>() : nullptr;
  const RectTransform* self = rectTransform();
  if (!hole || !self) return false;
  const auto corners = hole->GetWorldCorners();
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    // Going through world space accounts for differing scale or rotation; the result is the box
    // around the converted corners, so a hole rotated against this image grows to its bounds.
    const Vector3 local = gameObject()->InverseTransformPoint(corners[i]);
    // Seeding from the first corner keeps the origin out of the box when the hole lies away from
    // it.
    if (i == 0) {
      xMin = xMax = local.x;
      yMin = yMax = local.y;
    }
    xMin = std::min(xMin, local.x), xMax = std::max(xMax, local.x);
    yMin = std::min(yMin, local.y), yMax = std::max(yMax, local.y);
  }
  *out = Rect{xMin, yMin, xMax - xMin, yMax - yMin};
  return true;
}

bool HoleImage::InHole(Vector2 screenPoint, const Camera* eventCamera) const {
  Rect hole;
  Vector2 local;
  if (!HoleRect(&hole) || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint,
                                                                                    eventCamera, &local))
    return false;
  // An empty hole contains no point, and returning here also avoids dividing by zero below.
  if (hole.width <= 0 || hole.height <= 0) return false;
  const float cx = hole.x + hole.width / 2, cy = hole.y + hole.height / 2;
  if (shape() == Shape::Rectangle)
    return std::abs(local.x - cx) <= hole.width / 2 && std::abs(local.y - cy) <= hole.height / 2;
  // Scales the ellipse to a unit circle. In a 200 x 100 hole, a point 90 right and 30 up of the
  // centre gives 0.81 + 0.36 = 1.17 and is outside, though a Rectangle hole would include it.
  const float dx = (local.x - cx) / (hole.width / 2), dy = (local.y - cy) / (hole.height / 2);
  return dx * dx + dy * dy <= 1;
}

bool HoleImage::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  return Image::Raycast(screenPoint, eventCamera) && !InHole(screenPoint, eventCamera);
}

}  // namespace engine
