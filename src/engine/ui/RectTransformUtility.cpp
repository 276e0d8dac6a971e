/*
 * Maps a screen point to a rectangle in stages: intersect the line along z with the rectangle's
 * plane, convert the hit to local space, then test it against rect(). A failure in the first stage
 * passes up as false, and output pointers may be null when just the yes or no matters.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera*, Vector3* worldPoint) {
  if (!rect) return false;
  // position() syncs the transform first, so the rotation and inverse transform used afterwards
  // see a current object.
  const Vector3 origin = rect->position();
  const Vector3 normal = rect->gameObject()->rotation() * Vector3{0, 0, -1};
  // Line p(t) = (x, y, 0) + t * (0, 0, 1); plane dot(p - origin, normal) = 0.
  const float denominator = normal.z;
  // A normal without a z part means the plane is parallel to the line; this also prevents a
  // division by almost zero.
  if (std::fabs(denominator) < 1e-6f) return false;
  const Vector3 start{screenPoint.x, screenPoint.y, 0};
  // For an unrotated rectangle at z = 5 the normal is (0, 0, -1), so t = -5 / -1 = 5, the plane's
  // z.
  const float t = Vector3::Dot(origin - start, normal) / denominator;
  if (worldPoint) *worldPoint = Vector3{screenPoint.x, screenPoint.y, t};
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2* localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, &world)) return false;
  const Vector3 local = rect->gameObject()->InverseTransformPoint(world);
  if (localPoint) *localPoint = Vector2{local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  // A null or edge-on rectangle counts as not containing the point.
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, &local)) return false;
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera*, Vector3 worldPoint) {
  return Vector2{worldPoint.x, worldPoint.y};
}

}  // namespace engine
