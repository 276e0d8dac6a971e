/*
 * Wires the client together at start-up: it registers component types and windows, and fills hooks
 * through which lower layers reach the map, the graphics settings and the player's actor without
 * including them. The hooks hold no scene or actor of their own. They look up the current one at
 * each call, so they stay valid across map changes and must cope with there being none.
 */
#include "client/ClientRegistration.h"

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "battle/PetFormation.h"
#include "battle/boss/RegisterBossTypes.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "battle/window/WinBattle.h"
#include "protocol/common/NDCAccount.h"
#include "boot/ads/AdManager.h"
#include "boot/devtools/DevTools.h"
#include "boot/main/Main.h"
#include "protocol/common/NDCMounts.h"
#include "client/InterfaceSwitches.h"
#include "drama/RegisterDramaTypes.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/sky/RegisterSkyTypes.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "home/WinHome.h"
#include "items/BagWindow.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "pets/capture/CaptureStage.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/map/NDCMap.h"
#include "qz/ProjectLayers.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "ui/pointer/UiPointerTypes.h"
#include "ui/popups/RegisterPopupWindows.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapTravelHooks.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "world/MapWorld.h"
#include "world/RegisterWorldServices.h"
#include "world/WinJoyStick.h"

namespace Client {

namespace {

// Null while no map scene is current; callers check it at each use.
MapScene* NowMapScene() { return MapSceneManager::Sington().nowMapScene.get(); }

}  // namespace

void InstallBootHooks() {
  // The advert chain waits while a battle start is held for the map scene.
  AdManager::hooks.pendingBattleType = [] {
    // Answers 0, meaning no battle is held, when there is no map model, no stored packet or the
    // packet does not decode. The lambda declares no return type, so both returns have to be int.
    NDCMap* map = NetDataControllerManager::Singleton().GetModel<NDCMap>();
    if (!map || !map->createBattlePacket) return 0;
    const auto notice = Net::DecodeOrLog<Pb::Battle_Started_Notify>(map->createBattlePacket, "AdManager.ShowAds");
    return notice ? static_cast<int>(notice->battletype()) : 0;
  };
  NDCAccount::Hooks::neverSleep = [] { GraphicSettings::SetNeverSleep(true); };
  // Choosing the current default mount mounts the own actor.
  NDCMounts::Hooks::myCharacter_RideOn = [] {
    // Exists is asked before Singleton, so the singleton is not touched when there is no manager.
    // Without an own actor the hook reports false, otherwise it passes on the result of RideOn.
    Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
    return me && me->RideOn();
  };
}

namespace {

// The developer overlays read the graphics settings and drive the current
// map scene's weather.
void InstallDevToolHooks() {
  devToolHooks.showfps = [] { return GraphicSettings::showfps; };
  devToolHooks.inBattle = [] {
    MapScene* scene = NowMapScene();
    return scene && scene->IsInBattle();
  };
  // This is the same static flag that DramaSelectWeater sets and clears, so the overlay and a
  // running drama clip overwrite each other's setting; the last writer wins.
  devToolHooks.disableSystemWeather = [] { MapWorld::DisableSystemWeather = true; };
  devToolHooks.enableSystemWeather = [] { MapWorld::DisableSystemWeather = false; };
  devToolHooks.updateMapWeather = [] {
    MapScene* scene = NowMapScene();
    // Leaves before the flag below is raised, so a missing scene cannot leave it set.
    if (!scene || !scene->world) return;
    // The flag is up just for the length of this one update. DramaSelectWeater brackets its own
    // update in the same way when it pauses.
    MapWorld::DramaReplySystemWeather = true;
    scene->world->UpdateWeather(true);
    MapWorld::DramaReplySystemWeather = false;
  };
}

}  // namespace

// Hooks are plain assignments, so a second assignment to the same hook further down would replace
// the first.
void Register() {
  Qz::ProjectLayers::Install();
  engine::RegisterUiTypes();
  engine::RegisterUiEventTypes();
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAnimTypes();
  engine::RegisterNavTypes();
  engine::RegisterSkyTypes();
  engine::RegisterTimelineTypes();
  RegisterUiPointerTypes();
  RegisterControlTypes();
  RegisterParamTypes();
  RPP::RedPointManager::Register();
  WindowManager::RegisterTipTypes();
  RegisterRuleWindows();
  RegisterPopupWindows();
  Main::Register();
  InstallBootHooks();
  InstallDevToolHooks();
  RegisterWorldServices();
  WinHome::Register();
  BagWindow::Register();
  NDCPyrats::InstallBagHooks();
  // A gate tap waits while the new-pet announcement cannot be cleared.
  MapTravelHooks::handbookBlocks = [] { return NewIllustrationStage::Instance().ClearAllPetIllustration(); };

  MapSceneManager::Register();
  NDCPyrats::Register();
  RegisterDramaTypes();
  RegisterBossTypes();
  Battle::Install();
  WinBattle::Register();
  RegisterDungeonScreens();
  CaptureStage::Install();
  InstallInterfaceSwitches();
  // The joystick's pet-control switch sets whether the battle formation's
  // other pets follow the steered one.
  WinJoyStick::Hooks::setOthersFollow = [](bool follow) {
    // The formation is looked up when the switch is used. Without one the change is dropped and
    // not kept for a later formation.
    if (const auto& formation = PetFormationMoveControl::formationInfo) formation->isOthersFollow = follow;
  };
}

}  // namespace Client
