#include "app/InterfaceSwitches.h"

#include "boot/main/Main.h"
#include "engine/ui/Canvas.h"
#include "home/WinHome.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "pets/roster/PetShowHooks.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/PostcardTrigger.h"
#include "world/WinJoyStick.h"
#include "world/WinSceneName.h"

namespace App {
namespace {

void ControlHomeActive(bool show, bool isDramaOpen) {
  if (WinHome* home = WinHome::OpenedHome.get()) home->ControlHomeActive(show, isDramaOpen);
}

}  // namespace

void InstallInterfaceSwitches() {
  NewIllustrationStage::Hooks::controlHomeActive = [](bool show) { ControlHomeActive(show, false); };
  NewIllustrationStage::Hooks::worldCanvas = []() -> engine::SceneObject* {
    Main* main = Main::Existing();
    engine::Canvas* canvas = main ? main->WorldCanvas.get() : nullptr;
    return canvas ? canvas->gameObject() : nullptr;
  };
  // The evolution show hides everything around the pet window and brings it
  // back. (The NPC and nearby-player prompts get their flags with the HUD's
  // NPC menus.)
  PetShowHooks::showHomeInterface = [](bool isShow) {
    ControlHomeActive(isShow, false);
    WinEnterCollection::ishide = !isShow;
    WinEnterPostcard::ishide = !isShow;
    WinEnterChest::ishide = !isShow;
    if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(isShow);
    if (WinSceneName* names = WinSceneName::Instance.get()) names->ShowSceneNames(isShow);
  };
}

}  // namespace App
