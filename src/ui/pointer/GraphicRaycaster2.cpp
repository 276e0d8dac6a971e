/*
 * Wraps the base raycast with bookkeeping, so that later pointer queries read a stored result
 * instead of casting again.
 */
#include "ui/pointer/GraphicRaycaster2.h"

#include "engine/core/Time.h"

void GraphicRaycaster2::Awake() { instance = engine::Ref<GraphicRaycaster2>(this); }

void GraphicRaycaster2::OnDisable() {
  engine::GraphicRaycaster::OnDisable();
  Over2DObject = false;
}

void GraphicRaycaster2::OnDestroy() {
  // Only the registered raycaster unregisters itself, so destroying an older one leaves a newer
  // instance in place.
  if (instance.get() == this) instance = nullptr;
}

void GraphicRaycaster2::Raycast(engine::PointerEventData& eventData,
                                std::vector<engine::RaycastResult>& resultAppendList) {
  const int frame = static_cast<int>(engine::Time::frameCount());
  if (frame != lastRaycastFrame) {
    lastRaycastFrame = frame;
    pointerIdOnObject.clear();
    Over2DObject = false;
  }
  // The list may arrive with entries in it, so only growth counts: 2 before and 2 after is a miss,
  // 3 after records the pointer.
  const size_t before = resultAppendList.size();
  engine::GraphicRaycaster::Raycast(eventData, resultAppendList);
  if (resultAppendList.size() > before) {
    Over2DObject = true;
    pointerIdOnObject.insert(eventData.pointerId);
  }
}

bool GraphicRaycaster2::IsPointerOverUIObject(int pointerId) {
  GraphicRaycaster2* raycaster = instance.get();
  return raycaster && raycaster->pointerIdOnObject.count(pointerId) > 0;
}
