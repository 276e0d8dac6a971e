#include "client/ClientRegistration.h"

#include "battle/PetFormation.h"
#include "battle/boss/RegisterBossTypes.h"
#include "battle/dungeon/DungeonResultWindows.h"
#include "battle/window/WinBattle.h"
#include "boot/main/Main.h"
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
#include "pets/capture/CaptureStage.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/roster/WinPetAppraisal.h"
#include "protocol/battle/Battle.h"
#include "qz/ProjectLayers.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "ui/pointer/UiPointerTypes.h"
#include "ui/popups/RegisterPopupWindows.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/MapTravel.h"
#include "world/MapTravelHooks.h"
#include "world/NDCPyrats.h"
#include "world/RegisterWorldServices.h"
#include "world/WinJoyStick.h"

namespace Client {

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
  RegisterWorldServices();
  WinHome::Register();
  BagWindow::Register();
  NDCPyrats::InstallBagHooks();
  InstallMapTravelHooks();
  // A gate tap waits while the new-pet announcement cannot be cleared.
  MapTravelHooks::handbookBlocks = [] { return NewIllustrationStage::Instance().ClearAllPetIllustration(); };
  // Path travel's walks to the appraisal, training and rebirth NPCs open
  // the pet appraisal window on that page when the player arrives.
  MapPath::Hooks::openPetAppraisal = [](const std::string& page) {
    using Menu = WinPetAppraisal::Menu_Type;
    const Menu menu = page == "Train" ? Menu::Train : page == "PetReborn" ? Menu::PetReborn : Menu::Appraisal;
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow("pet_ui", "pet_appraisal", "WinPetAppraisal")->SetShowCoverBack(true).SetParam(menu).Open();
  };
  MapSceneManager::Register();
  RegisterDramaTypes();
  RegisterBossTypes();
  Battle::Install();
  WinBattle::Register();
  RegisterDungeonScreens();
  CaptureStage::Install();
  // The joystick's pet-control switch sets whether the battle formation's
  // other pets follow the steered one.
  WinJoyStick::Hooks::setOthersFollow = [](bool follow) {
    if (const auto& formation = PetFormationMoveControl::formationInfo) formation->isOthersFollow = follow;
  };
}

}  // namespace Client
