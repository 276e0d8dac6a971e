/*
 * Keeps a map's gates, rooms and holder objects in one component that is added to the scene's
 * object on first request. Links are added by a routine that ResetLinks starts, and OnDestroy
 * takes them away again before it drops the rooms.
 */
#include "world/MapTravelSite.h"

#include "engine/core/Routine.h"
#include "world/MapRoom.h"
#include "world/MapSceneManager.h"
#include "world/MapTransferGate.h"

MapTravelSite::~MapTravelSite() = default;

MapTravelSite* MapTravelSite::Of(MapScene* scene) {
  if (!scene) return nullptr;
  auto* site = scene->GetComponent<MapTravelSite>();
  return site ? site : scene->gameObject()->AddComponent<MapTravelSite>();
}

MapTravelSite* MapTravelSite::Current() { return Of(MapSceneManager::Sington().nowMapScene.get()); }

engine::SceneObject* MapTravelSite::MapTransferGateHolder() {
  if (!gateHolder_) gateHolder_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("MapTransferGateHolder", gameObject()));
  return gateHolder_.get();
}

engine::SceneObject* MapTravelSite::RoomHolder() {
  if (!roomHolder_) roomHolder_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("RoomHolder", gameObject()));
  return roomHolder_.get();
}

MapRoom* MapTravelSite::GetMapRoom(int32_t roomId) {
  auto it = mapRooms.find(roomId);
  return it == mapRooms.end() ? nullptr : it->second.get();
}

void MapTravelSite::CreateRooms(int32_t mapId) {
  // Rooms already in the table stay, so a second call keeps pointers from GetMapRoom valid, and of
  // two rows with one roomId the first counts.
  for (const auto& row : Config::RoomData::GetRoomsByMap(mapId))
    if (row && !mapRooms.count(row->roomId)) mapRooms[row->roomId] = std::make_unique<MapRoom>(row);
}

void MapTravelSite::ResetLinks() {
  // The old routine must stop first, or two rebuilds would run side by side with a handle to the
  // later one only.
  if (!relink_.empty()) StopRoutine(relink_);
  relink_ = StartRoutine(AddLinksLater());
}

engine::Routine MapTravelSite::AddLinksLater() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  for (const auto& gate : transferGates)
    if (MapTransferGate* g = gate.get()) g->AddLink();
  // Empties the handle so that the next ResetLinks has no finished routine to stop.
  relink_ = {};
}

void MapTravelSite::OnDestroy() {
  for (const auto& gate : transferGates)
    if (MapTransferGate* g = gate.get()) g->RemoveLink();
  mapRooms.clear();
}
