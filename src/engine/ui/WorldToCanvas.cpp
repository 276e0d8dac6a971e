/*
 * Carries a world point through viewport and screen space into a canvas rectangle, and separately
 * tests by angle whether a point lies behind a camera.
 */
#include "engine/ui/WorldToCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool WorldToCanvasPoint(const Camera* worldCamera, Vector3 world, const Camera* canvasCamera,
                        const RectTransform* canvasRect, Vector2* local) {
  if (!worldCamera || !canvasRect || !local) return false;
  // Viewport coordinates link the two cameras: the same viewport position is reused even when the
  // canvas camera differs from the world camera.
  const Vector3 viewport = worldCamera->WorldToViewportPoint(world);
  Vector3 screen;
  if (canvasCamera) {
    screen = canvasCamera->ViewportToScreenPoint(viewport);
  } else {
    screen = worldCamera->ViewportToScreenPoint(viewport);
  }
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {screen.x, screen.y}, canvasCamera,
                                                                  local);
}

bool BehindCamera(const SceneObject& camera, Vector3 target) {
  const Vector3 forward = camera.rotation() * Vector3::forward();
  const Vector3 to = target - camera.position();
  const float length = to.magnitude();
  // Without this test, a target at the camera would compare 0 <= 0 below and count as behind.
  if (length == 0) return false;
  // A right angle counts as behind; rotations carry rounding of about 1e-7.
  return Vector3::Dot(forward, to) <= 1e-6f * length;
}

}  // namespace engine
