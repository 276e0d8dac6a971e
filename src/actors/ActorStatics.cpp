/*
 * Registers the actor layer's static state under names, each with a function that clears it and a
 * check that tells whether it is clear. The two must cover the same fields: a field that is reset
 * but not checked could stay set unnoticed. RegisterActorStatics only hands these pairs over; the
 * resets run when the registry calls them.
 */
#include "actors/ActorStatics.h"

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/MapPet.h"
#include "actors/Npc.h"
#include "actors/NpcDialogPlug.h"
#include "actors/NpcEnterMenu.h"
#include "actors/NpcTaskGrid.h"
#include "actors/ThirdCamera.h"
#include "actors/WinPlayerEnter.h"
#include "engine/core/StaticReset.h"

namespace {

// True only while all five hooks are unset. A hook added to ThirdCamera::Hooks needs a term here
// too, or the check would miss it.
bool ThirdCameraHooksAtDefault() {
  using H = ThirdCamera::Hooks;
  return !H::mainCameraObject && !H::lockCamera && !H::joystickFinger && !H::isPosInCameraControlArea &&
         !H::fightCenter;
}

}  // namespace

void RegisterActorStatics() {
  // The NPC menu's and the nearby-player prompt's hide flags (photo mode, a
  // battle's hidden buttons).
  engine::RegisterStaticReset(
      "actors.entryPrompts",
      [] {
        NpcEnterMenu::ishide = HideFlag{};
        WinPlayerEnter::ishide = HideFlag{};
      },
      [] { return !NpcEnterMenu::ishide && !WinPlayerEnter::ishide; });
  engine::RegisterStaticReset("ActorWorld", &ActorWorld::Reset, &ActorWorldAtDefault);
  // The current map scene's actors and their holder, the battle units'
  // clear-up the battle layer installs, and the battle looks' shaders.
  engine::RegisterStaticReset("CharacterManager", &CharacterManager::Destroy,
                              [] { return !CharacterManager::Exists(); });
  // onBattleEnd is a static and can be set while no manager exists, so it has an entry apart from
  // the manager's own.
  engine::RegisterStaticReset(
      "CharacterManager::onBattleEnd", [] { CharacterManager::onBattleEnd = nullptr; },
      [] { return !CharacterManager::onBattleEnd; });
  engine::RegisterStaticReset(
      "Character.shaders",
      [] {
        // These three are shared by all characters, so they are dropped together and the check
        // wants all of them empty.
        Character::FresnelShader = nullptr;
        Character::NormalShader = nullptr;
        Character::FresnelMat = nullptr;
      },
      [] { return !Character::FresnelShader && !Character::NormalShader && !Character::FresnelMat; });
  engine::RegisterStaticReset("NpcHooks", &NpcHooks::Reset,
                              [] { return !NpcHooks::bossPenaltyActive && !NpcHooks::checkCampNpcBeated; });
  engine::RegisterStaticReset("NpcDialogPlug.hooks", &NpcDialogPlug::ResetHooks,
                              [] { return !NpcDialogPlug::showTaskSpeak; });
  engine::RegisterStaticReset("NpcTaskGridHooks", &NpcTaskGridHooks::Reset,
                              [] { return !NpcTaskGridHooks::showTaskSpeak && !NpcTaskGridHooks::hideDialogTasks; });
  engine::RegisterStaticReset("MapPetHooks", &MapPetHooks::Reset, [] { return !MapPetHooks::isBattleFieldSpeaking; });
  engine::RegisterStaticReset("ThirdCamera::Hooks", &ThirdCamera::Hooks::Reset, &ThirdCameraHooksAtDefault);
}
