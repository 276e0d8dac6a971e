#pragma once
// MapTravelSite: what the current map keeps of its ways through: the
// transfer gates (with their run-time navigation links), the rooms and the
// loaded room models, the blocking links of its doors and walls, and the
// holders of the gates and room models. A component on the map scene's own
// object, created on first use and dropped with the map: the gates' links
// are removed from the navigation layer then.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "world/MapRoom.h"

class MapTransferGate;
class FakeLink;
class MapScene;

class MapTravelSite : public engine::Component {
 public:
  MapTravelSite() = default;
  // A copy (object templates) starts empty: the gates and rooms are the map's.
  MapTravelSite(const MapTravelSite& other) : engine::Component(other) {}
  ~MapTravelSite() override;
  // The current map's site (created on first use); none without a map.
  static MapTravelSite* Current();
  static MapTravelSite* Of(MapScene* scene);

  std::vector<engine::Ref<MapTransferGate>> transferGates;
  std::map<int32_t, std::unique_ptr<MapRoom>> mapRooms;
  // The room-model table: loaded room models by asset name.
  std::unordered_map<std::string, engine::Ref<engine::SceneObject>> roomRes;
  std::vector<engine::Ref<FakeLink>> fakeLinks;

  engine::SceneObject* MapTransferGateHolder();
  engine::SceneObject* RoomHolder();
  MapRoom* GetMapRoom(int32_t roomId);
  // Creates one room per room row of the map (after the dungeon gates).
  void CreateRooms(int32_t mapId);
  // Starts the link rebuild again (a running one is stopped): two frames
  // later every gate without a link adds its own; a gate's link stays.
  void ResetLinks();

 protected:
  void OnDestroy() override;

 private:
  engine::Routine AddLinksLater();
  engine::Ref<engine::SceneObject> gateHolder_, roomHolder_;
  engine::RoutineHandle relink_;
};
