#include "world/RegisterWorldServices.h"

#include "actors/ActorStatics.h"
#include "actors/WinPlayerEnter.h"
#include "boot/main/Main.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "model/ItemBase.h"
#include "ui/models/ModelServices.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/GameCopyTrigger.h"
#include "world/GraphicSettings.h"
#include "world/MapBattle.h"
#include "world/MapGrid.h"
#include "world/MapGround.h"
#include "world/MapObjectHooks.h"
#include "world/MapObjects.h"
#include "world/MapPath.h"
#include "world/MapTravel.h"
#include "world/MapTransferBusShip.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelHooks.h"
#include "world/MapWorld.h"
#include "world/PostcardTrigger.h"
#include "world/Streamer.h"
#include "world/TriggerManager.h"
#include "world/WeatherLimit.h"
#include "world/WinJoyStick.h"
#include "world/WinMinMap.h"
#include "world/WinSceneName.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"
#include "actors/ThirdCamera.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/controls/SmallControls.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "ui/windows/WindowHooks.h"
#include "world/effects/RenderEffects.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"
#include "world/panel/GraphicSettingsPanel.h"
#include "world/terrain/TerrainCullingSystem.h"
#include "world/terrain/TerrainMeshes.h"
#include "world/terrain/TerrainToMesh.h"
#include "engine/core/OnceRegistration.h"

namespace {

// What the follow camera reads of Main, the joystick and the map scene.
void InstallCameraHooks() {
  ThirdCamera::Hooks::mainCameraObject = []() -> engine::SceneObject* {
    Main* main = Main::Existing();
    engine::Camera* camera = main ? main->DefaultMainCamera.get() : nullptr;
    return camera ? camera->gameObject() : nullptr;
  };
  ThirdCamera::Hooks::lockCamera = [] {
    Main* main = Main::Existing();
    return main ? main->lockCamera : 0;
  };
  ThirdCamera::Hooks::joystickFinger = []() -> std::optional<int> {
    WinJoyStick* window = WinJoyStick::Instance.get();
    FixedJoystick* stick = window ? window->Joystick.get() : nullptr;
    if (!stick) return std::nullopt;
    return stick->fingerId;
  };
  ThirdCamera::Hooks::isPosInCameraControlArea = [](engine::Vector2 pos) {
    return WinJoyStick::IsPosInCameraControlArea(pos);
  };
  ThirdCamera::Hooks::fightCenter = [] {
    MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    return scene ? scene->fightcenter : engine::Vector3{};
  };
}

bool GraphicSettingsAtDefault() {
  using G = GraphicSettings;
  return !G::Applying() && G::quality_level == G::Level::Medium && !G::ConvertMeshProcessing && !G::showfps &&
         !G::enableioc && !G::sceneTexture && !G::sceneImage && !G::batterySavingMode && !G::batterySavingModeDeep &&
         G::lastOperationTime == -1 && G::screenResolutionYBackup == -60 && !G::NeedUnloadResource && !G::_NeverSleep &&
         G::currentResolution == -100 && !G::fastshadow && !G::fastshadowLooked && !G::RealLowLowLow &&
         !G::RealHighEnd && G::terrainMesheObjs.empty() && G::terrainMaterials.empty() && !G::weathermatTemplate;
}

// The map's entry prompts hidden (photo mode, a battle) and the gathering
// and chest openings paused: one run of the map scenes'.
void ResetEntryPrompts() {
  WinEnterCollection::ishide = HideFlag{};
  WinEnterChest::ishide = HideFlag{};
  WinEnterPostcard::ishide = HideFlag{};
  WinEnterMapTransfer::ishide = false;
  Collection::isPause = false;
  Chest::isPause = false;
}

bool EntryPromptsAtDefault() {
  return !WinEnterCollection::ishide && !WinEnterChest::ishide && !WinEnterPostcard::ishide &&
         !WinEnterMapTransfer::ishide && !Collection::isPause && !Chest::isPause;
}

bool MapPathHooksAtDefault() {
  using H = MapPath::Hooks;
  return !H::autoFightOn && !H::clickAutoMeetMonster && !H::clearNewIllustration;
}

bool JoyStickHooksAtDefault() {
  using H = WinJoyStick::Hooks;
  return !H::hideHomeGroup && !H::setMountRideActive && !H::setOthersFollow;
}

}  // namespace

// The world's class-wide state: the graphics settings and what the task
// tracker answers them (installed as its window wakes), the terrain
// conversion and its routine, the handbook's block on travel (the client's
// wiring), the current map scene, its triggers and loading record, the bus
// or ship ride, the entry prompts' flags and what the HUD and the layers
// above install into the map objects, the map paths, the joystick and the
// world maps; then the actors' below it.
void RegisterWorldStatics() {
  engine::RegisterStaticReset("GraphicSettings", &GraphicSettings::ResetStatics, &GraphicSettingsAtDefault);
  engine::RegisterStaticReset("GraphicSettings::Hooks", &GraphicSettings::Hooks::Reset,
                              [] { return !GraphicSettings::Hooks::isTrackTask; });
  engine::RegisterStaticReset("TerrainToMesh", &TerrainToMesh::ResetStatics, [] {
    return !TerrainToMesh::ConvertProcessing && TerrainToMesh::MaxSlope1 == 12 && TerrainToMesh::MaxSlope2 == 25 &&
           TerrainToMesh::MaxSlope3 == 38;
  });
  engine::RegisterStaticReset("TerrainMeshes", &TerrainMeshes::ResetStatics, [] { return !TerrainMeshes::running; });
  engine::RegisterStaticReset("MapTravelHooks", &MapTravelHooks::Reset, [] { return !MapTravelHooks::handbookBlocks; });
  engine::RegisterStaticReset("MapSceneManager", &MapSceneManager::ResetForTesting, [] {
    return !MapSceneManager::Sington().nowMapScene && MapSceneManager::Sington().sceneName.empty();
  });
  // The battle maker the battle layer installs (Battle::Install).
  engine::RegisterStaticReset(
      "MapBattle::create", [] { MapBattle::create = nullptr; }, [] { return !MapBattle::create; });
  // The weather test panel's and the dramas' hold on the map's own weather,
  // and the ground queries' terrains of the current map.
  engine::RegisterStaticReset(
      "MapWorld.weather",
      [] {
        MapWorld::DisableSystemWeather = false;
        MapWorld::DramaReplySystemWeather = false;
      },
      [] { return !MapWorld::DisableSystemWeather && !MapWorld::DramaReplySystemWeather; });
  engine::RegisterStaticReset("MapGround", &MapGround::ForgetTerrains, [] { return !MapGround::activeTerrains; });
  // The map's trigger table and the loading bar's record of the last entry.
  engine::RegisterStaticReset("TriggerManager", &TriggerManager::Destroy, [] { return !TriggerManager::Existing(); });
  engine::RegisterStaticReset(
      "MapScene.loading",
      [] {
        MapScene::loadingTrace.clear();
        MapScene::maploadedEventSended = false;
      },
      [] { return MapScene::loadingTrace.empty() && !MapScene::maploadedEventSended; });
  engine::RegisterStaticReset("MapTransferBusShip", &MapTransferBusShip::ResetForTesting,
                              [] { return !MapTransferBusShip::Exists(); });
  engine::RegisterStaticReset("world.entryPrompts", &ResetEntryPrompts, &EntryPromptsAtDefault);
  engine::RegisterStaticReset("MapObjectHooks", &MapObjectHooks::Reset,
                              [] { return !MapObjectHooks::hideAutoFight && !MapObjectHooks::mainRoleStopMove; });
  engine::RegisterStaticReset("MapPath::Hooks", &MapPath::Hooks::Reset, &MapPathHooksAtDefault);
  engine::RegisterStaticReset("WinJoyStick::Hooks", &WinJoyStick::Hooks::Reset, &JoyStickHooksAtDefault);
  engine::RegisterStaticReset("WorldMapHooks", &WorldMapHooks::Reset, [] {
    return !WorldMapHooks::cancelFollow && !WorldMapHooks::initNpcRow && !WorldMapHooks::hideHomeGroup;
  });
  // The actors' after the map's: a map scene's end may still reach its actors.
  RegisterActorStatics();
}

void RegisterWorldServices() {
  RegisterWorldStatics();
  InstallCameraHooks();
  // A treasure map's dig spot lies on the ground of the map, found from high
  // above, not at the height the server sent.
  Model::PyratsItem::groundHeight = [](float x, float y, float z) {
    return MapServices::GetGroundPos({x, y, z}, true);
  };
  RegisterMapObjects();
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  Streamer::Register();
  WeatherLimit::Register();
  TerrainCullingSystem::Register();
  IOCcam::Register();
  IOClod::Register();
  RegisterRenderEffects();
  GraphicSettingsPanel::Register();
  engine::ComponentRegistry::Register<Chest>("Chest");
  engine::ComponentRegistry::Register<PostcardTrigger>("PostcardTrigger");
  engine::ComponentRegistry::Register<RouteNode>("RouteNode");
  GameCopyTrigger::Register();
  // The nearby-player prompt the players open.
  engine::ComponentRegistry::Register<WinPlayerEnter>("WinPlayerEnter");
  // The joystick window (its template carries the stick control) and the
  // follow camera the window framework keeps clear or switches off.
  RegisterControlTypes();
  engine::ComponentRegistry::Register<WinJoyStick>("WinJoyStick");
  // The name plates the main map scene opens at start.
  engine::ComponentRegistry::Register<WinSceneName>("WinSceneName");
  engine::ComponentRegistry::Register<WinMinMap>("WinMinMap");
  engine::ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  engine::ComponentRegistry::Register<WinWorldMapOfflineIncome>("WinWorldMapOfflineIncome");
  WindowHooks::joystickWindow = []() -> engine::Component* { return WinJoyStick::Instance.get(); };
  JoyStickFollow::openWindowFlag = []() -> bool* {
    WinJoyStick* window = WinJoyStick::Instance.get();
    return window ? &window->IsFollowing : nullptr;
  };
  WindowHooks::followCamera = []() -> engine::Component* { return ThirdCamera::Instance.get(); };
  // The map's gear, rooms, gates, bus stations and ships.
  RegisterMapTravel();
}
