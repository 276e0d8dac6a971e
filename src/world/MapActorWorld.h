#pragma once
// What the actors read of the map scene they stand in (ActorWorld), answered
// by the current map scene, its ground probes, the quality preset and the
// sky: ground, water and terrain heights, the map clock, battles, the map's
// type and city, the monster area, the weather by name and its rain sound. Installed by the map scene when it is created and
// dropped when it goes; without a map scene the actors see the default world.
//
// Threads: main thread only.

#include "actors/ActorWorld.h"
#include "engine/core/Ref.h"

class MapScene;

class MapActorWorld : public ActorWorld {
 public:
  explicit MapActorWorld(MapScene* scene);

  bool HasMapScene() const override { return static_cast<bool>(scene_); }
  float GetGroundPos(engine::Vector3 pos, bool fromHigh) const override;
  engine::Vector3 GetRightGroundPos(engine::Vector3 pos, float range) const override;
  float GetTerrainGroundPos(engine::Vector3 pos) const override;
  float GetWaterPos(engine::Vector3 pos) const override;
  ActorQuality Quality() const override;
  int64_t NowTime() const override;
  bool IsInBattle() const override;
  int32_t MapType() const override;
  int32_t MapId() const override;
  int32_t NowCityId() const override;
  bool IsInMonsterArea() const override;
  std::optional<std::string> CurrentWeatherName() const override;
  void ChangeWeatherNow(const std::string& name) override;
  std::optional<float> RainSoundParameter() const override;
  void AddOcclusionCuller(engine::SceneObject& object) override;
  bool IsStreamerLoaded(engine::Vector3 pos) const override;
  void PlaceTableNpc(NPC& npc) override;
  void LoadNPCModel(NPC& npc) override;
  void UpdateNPCDistToPlayer(NPC& npc) override;
  engine::Component* SceneRoutineHost() override;
  // The map's rooms (MapTravelSite).
  bool HasRoom(int32_t roomId) const override;
  void EnterRoom(int32_t roomId, bool isBorn) override;
  void OutRoom(int32_t roomId) override;
  void PreLoadBigObj(engine::Vector3 pos, int32_t range) override;
  bool GoByMapPath(engine::Vector3 desPos, int32_t mapId, float stopDis, bool stopMeetMonster,
                   std::function<void()> arrived) override;

 private:
  engine::Ref<MapScene> scene_;
};
