/*
 * Answers each actor query by forwarding it to whatever holds the data: MapGround for heights,
 * GraphicSettings for the quality preset, SkyWeather for the weather, and the map scene with its
 * world and its MapTravelSite component for the rest. Apart from the scene reference nothing is
 * kept here, so a call reads the state of that moment. The calls that need the scene test it first
 * and otherwise fall back to the ActorWorld default, false, zero, null or no action.
 */
#include "world/MapActorWorld.h"

#include "engine/sky/SkyWeather.h"
#include "tables/MapTables.h"
#include "world/GraphicSettings.h"
#include "actors/Npc.h"
#include "world/MapGrid.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapRoom.h"
#include "world/MapScene.h"
#include "world/MapTravelSite.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"
#include "engine/core/SceneObject.h"

MapActorWorld::MapActorWorld(MapScene* scene) : scene_(scene) {}

float MapActorWorld::GetGroundPos(engine::Vector3 pos, bool fromHigh) const {
  return MapGround::GetGroundPos(pos, fromHigh);
}

engine::Vector3 MapActorWorld::GetRightGroundPos(engine::Vector3 pos, float range) const {
  return MapGround::GetRightGroundPos(pos, range);
}

float MapActorWorld::GetTerrainGroundPos(engine::Vector3 pos) const { return MapGround::GetTerrainGroundPos(pos); }

// Without water there the surface is where the actor stands.
float MapActorWorld::GetWaterPos(engine::Vector3 pos) const {
  // kNone is the probe's answer for no water and must not reach callers as a height. With pos.y at
  // 12.5, a surface at 14 gives 14 and kNone gives 12.5.
  const float water = MapGround::GetWaterPos(pos);
  return water == MapGround::kNone ? pos.y : water;
}

ActorQuality MapActorWorld::Quality() const {
  const auto& q = GraphicSettings::qualitySetting();
  // The values are matched by position, so their order must follow the declaration of
  // ActorQuality.
  ActorQuality out{q.shadowLevel, q.playerDistance, q.playerNum, q.maxPlayerName};
  out.playerCullDistances = q.playerCullDistances;
  return out;
}

int64_t MapActorWorld::NowTime() const { return scene_ ? scene_->NowTime() : ActorWorld::NowTime(); }

bool MapActorWorld::IsInBattle() const { return scene_ && scene_->IsInBattle(); }

int32_t MapActorWorld::MapType() const {
  // A scene whose mapConfig is still empty counts like no scene: the base class answers.
  return scene_ && scene_->mapConfig ? scene_->mapConfig->map_type : ActorWorld::MapType();
}

int32_t MapActorWorld::MapId() const {
  return scene_ && scene_->mapConfig ? scene_->mapConfig->map_id : ActorWorld::MapId();
}

int32_t MapActorWorld::NowCityId() const { return scene_ ? scene_->nowCityId : 0; }

bool MapActorWorld::IsInMonsterArea() const { return scene_ && scene_->world && scene_->world->IsInMonsterArea; }

std::optional<std::string> MapActorWorld::CurrentWeatherName() const {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return std::nullopt;
  return sky->currentWeatherName();
}

void MapActorWorld::ChangeWeatherNow(const std::string& name) {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return;
  // A name the sky does not know gives an empty type, and the present weather stays.
  if (auto type = sky->GetWeatherType(name)) sky->ChangeWeatherInstant(type);
}

std::optional<float> MapActorWorld::RainSoundParameter() const {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return std::nullopt;
  return sky->rainSoundParameter();
}

void MapActorWorld::AddOcclusionCuller(engine::SceneObject& object) {
  // The component test keeps a repeated call from adding a second IOClod to the same object.
  if (IOCcam::EnableIOC && !object.GetComponent<IOClod>()) object.AddComponent<IOClod>();
}

bool MapActorWorld::HasRoom(int32_t roomId) const {
  MapTravelSite* site = scene_ ? scene_->GetComponent<MapTravelSite>() : nullptr;
  return site && site->GetMapRoom(roomId);
}

void MapActorWorld::EnterRoom(int32_t roomId, bool isBorn) {
  MapTravelSite* site = scene_ ? scene_->GetComponent<MapTravelSite>() : nullptr;
  // No scene, no travel site and an unknown room id all end in a null room, so callers need not
  // ask HasRoom first.
  if (MapRoom* room = site ? site->GetMapRoom(roomId) : nullptr) room->EnterRoom(isBorn);
}

void MapActorWorld::OutRoom(int32_t roomId) {
  MapTravelSite* site = scene_ ? scene_->GetComponent<MapTravelSite>() : nullptr;
  if (MapRoom* room = site ? site->GetMapRoom(roomId) : nullptr) room->OutRoom();
}

void MapActorWorld::PreLoadBigObj(engine::Vector3 pos, int32_t range) {
  if (scene_ && scene_->world) scene_->world->PreLoadBigObj(pos, range);
}

bool MapActorWorld::GoByMapPath(engine::Vector3 desPos, int32_t mapId, float stopDis, bool stopMeetMonster,
                                std::function<void()> arrived) {
  if (!scene_) return false;
  auto path = MapPath::CreatePath(desPos, std::move(arrived));
  // The setters have to run before Go, whose result is the answer. Without a scene the function
  // has already returned, and arrived is dropped uncalled.
  return path && path->SetMapId(mapId).SetStopDis(stopDis).SetStopMeetMonster(stopMeetMonster).Go();
}

bool MapActorWorld::IsStreamerLoaded(engine::Vector3 pos) const {
  return scene_ && scene_->world && scene_->world->IsStreamerLoaded(pos);
}

// A table NPC stands in the NPC container of the zone at its place; a story
// NPC is queued for its model at once.
void MapActorWorld::PlaceTableNpc(NPC& npc) {
  MapScene* scene = scene_.get();
  if (!scene) return;
  if (scene->world) {
    // The zone is looked up from the NPC's present position, so the NPC must be placed before this
    // call. Without a zone or its container it keeps its parent.
    MapGrid* zone = scene->world->GetZoneAtPos(npc.position());
    if (zone && zone->NPCs) npc.gameObject()->SetParent(zone->NPCs.get(), true);
  }
  // This stands outside the world test, so a story NPC gets its model request even when no zone
  // took it.
  if (npc.npc_type == 2) scene->LoadNPCModel(&npc);
}

void MapActorWorld::LoadNPCModel(NPC& npc) {
  if (MapScene* scene = scene_.get()) scene->LoadNPCModel(&npc);
}

void MapActorWorld::UpdateNPCDistToPlayer(NPC& npc) {
  if (scene_)
    scene_->UpdateNPCDistToPlayer(&npc);
  else
    ActorWorld::UpdateNPCDistToPlayer(npc);
}

// Null without a scene; test it before starting a routine on it.
engine::Component* MapActorWorld::SceneRoutineHost() { return scene_.get(); }
