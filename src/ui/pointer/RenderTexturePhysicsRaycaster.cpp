/*
 * Turns a pointer position into a depth-sorted run of hits appended to the caller's list. Raycast
 * and finalEventMask both resolve their camera through eventCamera, so the ray and the layer
 * filter agree. hitarray takes the raw hits of a query and hitList the sorted copy, which stays as
 * it was after a miss.
 */
#include "ui/pointer/RenderTexturePhysicsRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"

engine::Camera* RenderTexturePhysicsRaycaster::eventCamera() {
  if (engine::Camera* camera = m_EventCamera.get()) return camera;
  if (engine::Camera* own = GetComponent<engine::Camera>()) {
    m_EventCamera = engine::Ref<engine::Camera>(own);
    return own;
  }
  // The main camera is not stored, so a later call can still pick up a camera added to this
  // object.
  return engine::Camera::main();
}

int RenderTexturePhysicsRaycaster::finalEventMask() {
  engine::Camera* camera = eventCamera();
  // The masks are intersected: culling mask 6 with event mask 3 leaves 2, a single layer. Without
  // a camera, -1 has every bit set.
  return camera ? camera->cullingMask() & m_EventMask : -1;
}

void RenderTexturePhysicsRaycaster::Raycast(engine::PointerEventData& eventData,
                                            std::vector<engine::RaycastResult>& resultAppendList) {
  engine::Camera* camera = eventCamera();
  if (!camera) return;
  const int frame = static_cast<int>(engine::Time::frameCount());
  if (frame != lastRaycastFrame) {
    lastRaycastFrame = frame;
    Over3DObject = false;
  }

  engine::Vector2 point = eventData.position;
  if (const auto& target = camera->targetTexture()) {
    const int screenWidth = engine::Screen::width(), screenHeight = engine::Screen::height();
    // Guard: a screen of no size has no scale to the target.
    if (screenWidth > 0 && screenHeight > 0) {
      // With a 1920-pixel-wide screen and a 960-pixel-wide target, x = 600 becomes 300.
      point.x = point.x * static_cast<float>(target->width()) / static_cast<float>(screenWidth);
      point.y = point.y * static_cast<float>(target->height()) / static_cast<float>(screenHeight);
    }
  }
  const engine::Ray ray = camera->ScreenPointToRay({point.x, point.y, 0});
  const float length = camera->farClipPlane() - camera->nearClipPlane();
  const int count = engine::Physics::RaycastNonAlloc(ray, hitarray, length, finalEventMask());
  if (count <= 0) return;

  // Only the first count entries belong to this query; those after them may be left over from an
  // earlier one.
  hitList.assign(hitarray.begin(), hitarray.begin() + count);
  std::sort(hitList.begin(), hitList.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  Over3DObject = true;
  for (const engine::RaycastHit& hit : hitList) {
    engine::Collider* collider = hit.collider.get();
    if (!collider) continue;
    engine::RaycastResult result;
    result.gameObject = engine::Ref<engine::SceneObject>(collider->gameObject());
    result.module = engine::Ref<engine::BaseRaycaster>(this);
    result.distance = hit.distance;
    // Numbering continues from the entries already present: with 3 in the list, the nearest hit
    // gets index 3.
    result.index = static_cast<int>(resultAppendList.size());
    result.depth = 0;
    result.sortingLayer = 0;
    result.sortingOrder = 0;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    // Reports the unscaled pointer position, in screen pixels rather than target pixels.
    result.screenPosition = eventData.position;
    result.displayIndex = 0;
    resultAppendList.push_back(result);
  }
}
