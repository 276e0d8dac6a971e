#pragma once
// MapRoom: one indoor room of the current map (a room row whose map is this
// map). It creates the gates into the room with the map, shows the room's
// model (bundle "rooms") and locks the follow camera to the room's view on
// entry, creates the gates out, and removes the exits of the whole room tree
// once the player is back outdoors. Rooms nest: a room's `room` is the room
// that contains it (0: on the map). Indoors the sky and weather are off.
//
// The player actor calls EnterRoom / OutRoom when the map server moves the
// own player into or out of a room (through ActorWorld), and EnterRoom with
// the born flag when it is created inside one; the map calls ToBornPos
// before the help transfer to its born position.
//
// Ownership: kept by the map's site (MapTravelSite::mapRooms).
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "tables/MapTables.h"

class MapTransferGate;

class MapRoom {
 public:
  // The player left the room (the task HUD closes its loading).
  static constexpr EventKey<> kLeftRoomEvent{"palyOutRoom"};
  explicit MapRoom(std::shared_ptr<Config::RoomData> room);

  std::shared_ptr<Config::RoomData> roomConfig;
  std::vector<engine::Ref<MapTransferGate>> outRoomRoutes;

  void CreateEnterRoomTransferGate(const Config::RoomData& room);
  void CreateOutRoomTransferGate(const Config::RoomData& room);
  void PreCheckRoomObj();
  void EnterRoom(bool isBorn);
  void OutRoom();
  void ToBornPos();
  // The room's model while it is loaded and active.
  bool ModelShown() const;

 private:
  void LoadModel(bool show);
  void PlaceAndLock(engine::SceneObject* model);
  void RemoveTreeExits();
  void DestroyExits();
};
