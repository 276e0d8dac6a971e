#pragma once
// What the actors read of the map scene they stand in: ground, water and
// terrain heights, the scene clock, battles, rooms, weather, the quality
// preset, the zone streaming and copy-zone refreshes. The map scene is built
// above the actors and installs its implementation (ActorWorld::Install);
// without one, a default answers as an empty map would (ground from the ray
// and terrain probe of the model layer, no water, no battle, no rooms).
// Tests install their own.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// The quality preset fields the actors read (GraphicSettings.qualitySetting).
struct ActorQuality {
  int32_t shadowLevel = 0;
  float playerDistance = 50;
  int32_t playerNum = 30;
  int32_t maxPlayerName = 30;
  float playerCullDistances = 60;
};

class NPC;
namespace engine {
class Component;
}

class ActorWorld {
 public:
  virtual ~ActorWorld() = default;

  // Whether a map scene exists (transfers skip their map steps without one).
  virtual bool HasMapScene() const { return false; }
  // MapScene.GetGroundPos: the ground height under `pos`.
  virtual float GetGroundPos(engine::Vector3 pos, bool fromHigh) const;
  // MapScene.GetRightGroundPos: `pos` at the ground height when that lies
  // within `range` of pos.y, else `pos` itself.
  virtual engine::Vector3 GetRightGroundPos(engine::Vector3 pos, float range) const;
  // MapScene.GetTerrainGroundPos: the highest ground below, water ignored;
  // a very large negative value when there is none.
  virtual float GetTerrainGroundPos(engine::Vector3 pos) const;
  // MapScene.GetWaterPos: the water surface height at `pos`.
  virtual float GetWaterPos(engine::Vector3 pos) const { return pos.y; }
  // MapScene.NowTime in milliseconds.
  virtual int64_t NowTime() const;
  virtual bool IsInBattle() const { return false; }
  // MapScene.battle is set.
  virtual bool HasBattle() const { return false; }
  // The current map's table type (mapConfig.map_type); 2 is a dungeon.
  virtual int32_t MapType() const { return 1; }
  virtual int32_t NowCityId() const { return 0; }
  // The current map's id (mapConfig.map_id); 0 without a map.
  virtual int32_t MapId() const { return 0; }
  virtual bool IsInMonsterArea() const { return false; }
  virtual ActorQuality Quality() const { return {}; }

  // Rooms (MapScene.mapRooms / GetMapRoom).
  virtual bool HasRoom(int32_t roomId) const {
    (void)roomId;
    return false;
  }
  virtual void EnterRoom(int32_t roomId, bool immediately) {
    (void)roomId;
    (void)immediately;
  }
  virtual void OutRoom(int32_t roomId) { (void)roomId; }

  // The weather system: the current weather's name (none without a weather
  // system), an instant change to the weather of a name, the scene's
  // weather refresh and the rain sound parameter (none without one).
  virtual std::optional<std::string> CurrentWeatherName() const { return std::nullopt; }
  virtual void ChangeWeatherNow(const std::string& name) { (void)name; }
  virtual void UpdateWeather(bool immediately) { (void)immediately; }
  virtual std::optional<float> RainSoundParameter() const { return std::nullopt; }

  virtual void PreLoadBigObj(engine::Vector3 pos, int32_t range) {
    (void)pos;
    (void)range;
  }
  virtual void UpdateCopyZone() {}
  // The map path service (MapPath): a journey to `desPos` on map `mapId`
  // that stops `stopDis` short of it, ends the HUD's auto-fight mode unless
  // `stopMeetMonster` is false, and calls `arrived` there. False when it
  // was refused (no map scene, no route).
  virtual bool GoByMapPath(engine::Vector3 desPos, int32_t mapId, float stopDis, bool stopMeetMonster,
                           std::function<void()> arrived) {
    (void)desPos;
    (void)mapId;
    (void)stopDis;
    (void)stopMeetMonster;
    (void)arrived;
    return false;
  }
  // MapScene.DistanceToPlayer: distance from the own player to `pos`.
  virtual float DistanceToPlayer(engine::Vector3 pos) const;
  // While occlusion culling is on, gives `object` its culler unless it has
  // one (the map's occlusion culling lives above the actors).
  virtual void AddOcclusionCuller(engine::SceneObject& object) { (void)object; }

  // NPCs: whether the zone at `pos` is streamed in; a new table NPC's place
  // among the map zones (kind 2 is also queued for its model); the
  // NPC's refreshed distance to the player (MapScene.UpdateNPCDistToPlayer);
  // the map scene's component that hosts routines started for it (none:
  // the caller hosts them itself).
  virtual bool IsStreamerLoaded(engine::Vector3 pos) const {
    (void)pos;
    return false;
  }
  virtual void PlaceTableNpc(NPC& npc) { (void)npc; }
  // MapScene.LoadNPCModel: queues the NPC's model for the map scene's
  // loader; without a map scene the NPC loads it itself.
  virtual void LoadNPCModel(NPC& npc);
  virtual void UpdateNPCDistToPlayer(NPC& npc);
  virtual engine::Component* SceneRoutineHost() { return nullptr; }

  // The installed world, or the default one.
  static ActorWorld& Get();
  static void Install(std::unique_ptr<ActorWorld> world);
  static void Reset() { Install(nullptr); }
};
