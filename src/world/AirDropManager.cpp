#include "world/AirDropManager.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

AirDropManager* AirDropManager::Instance() {
  if (!_instance) {
    auto* object = engine::SceneObject::Create(kObjectName);
    _instance = engine::Ref<AirDropManager>(object->AddComponent<AirDropManager>());
  }
  return _instance.get();
}

void AirDropManager::Awake() {
  if (!_instance) _instance = engine::Ref<AirDropManager>(this);
}

void AirDropManager::OnAirDropOver() {
  // The event is over: the boxes leave the map in this frame, not the next.
  std::vector<engine::Ref<AirDropItem>> items;
  items.swap(airDropItems);
  for (const auto& item : items)
    if (AirDropItem* live = item.get()) engine::DestroyImmediate(live->gameObject());
}
