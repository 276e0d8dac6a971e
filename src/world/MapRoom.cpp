/*
 * Runs the life of one indoor room: gates in at construction, model, camera lock and gates out on
 * entry, and their removal on leaving. Loaded models live in the site's roomRes map, keyed by
 * resource name, so a preload by PreCheckRoomObj and a later EnterRoom share one object. Exits
 * stay while the player moves among the map's rooms and go once RoomID names none of them.
 */
#include "world/MapRoom.h"

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/render/QualitySettings.h"
#include "engine/sky/SkyWeather.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelSite.h"

namespace {

// Reads three values from `at`; a gate row holds its first place at 0 to 2 and its second at 3 to
// 5. Too short an array gives the zero vector.
engine::Vector3 Vec(const Config::Array<float>& a, size_t at = 0) {
  return a.size() >= at + 3 ? engine::Vector3{a[at], a[at + 1], a[at + 2]} : engine::Vector3{};
}

// The seventh value turns +Z about the vertical axis. A row of six values still makes a gate, with
// a zero facing.
engine::Vector3 Facing(const Config::Array<float>& row) {
  if (row.size() < 7) return engine::Vector3::zero();
  return engine::Quaternion::Euler({0, row[6], 0}) * engine::Vector3{0, 0, 1};
}

// Indoors the sky and its weather are off; outdoors again the sky comes back
// with the weather it had, applied at once rather than faded in.
void SwitchSky(bool on) {
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  if (!sky) return;
  sky->gameObject()->SetActive(on);
  if (!on) return;
  if (const std::shared_ptr<engine::WeatherType> weather = sky->currentWeatherType()) sky->ChangeWeatherInstant(weather);
}

}  // namespace

MapRoom::MapRoom(std::shared_ptr<Config::RoomData> room) : roomConfig(std::move(room)) {
  if (roomConfig) CreateEnterRoomTransferGate(*roomConfig);
}

void MapRoom::CreateEnterRoomTransferGate(const Config::RoomData& room) {
  if (!MapTravelSite::Current()) return;
  for (const auto& row : room.inRoomPoint) {
    // Guard: a row without its six place values would be read out of range.
    if (row.size() < 6) continue;
    if (MapTransferGate* gate = MapTransferGate::Create())
      gate->Init(Vec(row), Vec(row, 3), Facing(row), MapTransferGate::GateType::EnterRoom, this);
  }
}

void MapRoom::CreateOutRoomTransferGate(const Config::RoomData& room) {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site) return;
  for (const auto& row : room.outRoomPoint) {
    // Guard: a row without its six place values would be read out of range.
    if (row.size() < 6) continue;
    if (MapTransferGate* gate = MapTransferGate::Create()) {
      gate->Init(Vec(row), Vec(row, 3), Facing(row), MapTransferGate::GateType::OutRoom, this);
      outRoomRoutes.emplace_back(gate);
    }
  }
  site->ResetLinks();
}

void MapRoom::LoadModel(bool show) {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site || !roomConfig) return;
  const std::string res = roomConfig->roomRes;
  // The load may end after the map is gone. The site owns this room, so the callback tests the
  // site before it touches any member.
  engine::Ref<MapTravelSite> ref(site);
  auto arrived = [ref, res, show, this](std::shared_ptr<engine::Asset> asset) {
    MapTravelSite* s = ref.get();
    if (!s) return;
    engine::SceneObject* model = nullptr;
    // Two loads of one model can overlap when the player enters before the preload ends. The later
    // one finds the first one's object here and makes no second copy.
    if (auto it = s->roomRes.find(res); it != s->roomRes.end() && it->second) {
      model = it->second.get();
    } else {
      auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
      // A failed load records nothing in roomRes, so the next preload or entry tries again.
      if (!tmpl) return;
      model = engine::Instantiate(*tmpl, s->RoomHolder());
      Qz::Tools::AddNavMeshTagToChildren(model, false, true);
      s->roomRes[res] = engine::Ref<engine::SceneObject>(model);
      if (!show) model->SetActive(false);
    }
    if (show) PlaceAndLock(model);
  };
  site->StartRoutine(BundleLoader::LoadAssetAsync("rooms", res, arrived, engine::AssetKind::SceneObjectTemplate));
}

void MapRoom::PlaceAndLock(engine::SceneObject* model) {
  model->SetActive(true);
  model->SetPosition(Vec(roomConfig->roomPosition));
  model->SetEulerAngles(Vec(roomConfig->roomRotaion));
  if (ThirdCamera* camera = ThirdCamera::Instance.get())
    camera->LockCameraView(Vec(roomConfig->cameraPosition), Vec(roomConfig->cameraRotation));
}

void MapRoom::PreCheckRoomObj() {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site || !roomConfig || site->roomRes.count(roomConfig->roomRes)) return;
  LoadModel(false);
}

bool MapRoom::ModelShown() const {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site || !roomConfig) return false;
  auto it = site->roomRes.find(roomConfig->roomRes);
  return it != site->roomRes.end() && it->second && it->second->activeSelf();
}

void MapRoom::EnterRoom(bool isBorn) {
  // The sky off, and with it no snow or wet look indoors.
  if (engine::SkyWeather::instance()) {
    SwitchSky(false);
    engine::ShaderGlobals::SetFloat("_SnowStrength", 0);
    engine::ShaderGlobals::SetFloat("_WetnessStrength", 0);
  }
  MapTravelSite* site = MapTravelSite::Current();
  if (!site || !roomConfig) return;
  if (auto it = site->roomRes.find(roomConfig->roomRes); it != site->roomRes.end() && it->second)
    PlaceAndLock(it->second.get());
  else
    LoadModel(true);
  // Exits left from an earlier visit are kept; without this test each entry would add another set.
  if (outRoomRoutes.empty()) CreateOutRoomTransferGate(*roomConfig);
  // A player created in a nested room never walked through the rooms around it, so their exits are
  // made here.
  if (isBorn)
    for (int32_t parent : Config::RoomData::GetAllParentRoom(roomConfig->roomId))
      if (MapRoom* room = site->GetMapRoom(parent); room && room->outRoomRoutes.empty())
        room->CreateOutRoomTransferGate(*room->roomConfig);
}

void MapRoom::DestroyExits() {
  // A gate may already have gone with its object, hence the null test. DestroyImmediate removes
  // the rest before RemoveTreeExits calls ResetLinks.
  for (const auto& gate : outRoomRoutes)
    if (MapTransferGate* g = gate.get()) engine::DestroyImmediate(g->gameObject());
  outRoomRoutes.clear();
}

void MapRoom::RemoveTreeExits() {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site) return;
  for (int32_t child : Config::RoomData::GetAllChildRoom(roomConfig->roomId))
    if (MapRoom* room = site->GetMapRoom(child)) room->DestroyExits();
  DestroyExits();
  if (ThirdCamera* camera = ThirdCamera::Instance.get()) camera->UnLockCameraView();
  site->ResetLinks();
}

void MapRoom::OutRoom() {
  MapTravelSite* site = MapTravelSite::Current();
  if (site && roomConfig)
    if (auto it = site->roomRes.find(roomConfig->roomRes); it != site->roomRes.end() && it->second)
      it->second->SetActive(false);
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  const int32_t now = me ? me->RoomID : 0;
  // Depends on RoomID already holding the new place: 0 or an unknown room removes the exits and
  // unlocks the camera, while a step into another room of this map keeps both.
  if (site && roomConfig && !site->GetMapRoom(now)) RemoveTreeExits();
  Messenger::Broadcast(kLeftRoomEvent);
  // The sky returns even on a step into another room, so OutRoom has to run before the EnterRoom
  // that switches it off again.
  SwitchSky(true);
}

void MapRoom::ToBornPos() {
  MapTravelSite* site = MapTravelSite::Current();
  if (!site || !roomConfig) return;
  if (auto it = site->roomRes.find(roomConfig->roomRes); it != site->roomRes.end() && it->second)
    it->second->SetActive(false);
  // Climbs to the outermost room, hiding each model on the way. With room 3 inside 2 inside 1, all
  // three are hidden and room 1 alone runs RemoveTreeExits, which covers its children.
  if (MapRoom* parent = site->GetMapRoom(roomConfig->room)) {
    parent->ToBornPos();
    return;
  }
  RemoveTreeExits();
}
