/*
 * Passes requests from map objects to optional hooks and offers small character helpers that
 * tolerate a missing player, motion manager or window manager. An unset hook makes its call do
 * nothing.
 */
#include "world/MapObjectHooks.h"

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "ui/windows/WindowManager.h"

void MapObjectHooks::HideAutoFight() {
  if (hideAutoFight) hideAutoFight();
}

void MapObjectHooks::MainRoleStopMove() {
  if (mainRoleStopMove) mainRoleStopMove();
}

Player* MapObjectHooks::Me() {
  return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
}

engine::Routine MapObjectHooks::Dismount(float giveUpSeconds) {
  Player* me = Me();
  if (!me || !me->IsRideMount()) co_return;
  me->RideOff();
  float waited = 0;
  while (true) {
    // Looked up again every frame, since the character may disappear during the wait and a pointer
    // kept across it could dangle.
    Player* rider = Me();
    if (!rider || !rider->IsRideMount()) break;
    // A limit of 0 switches this exit off, leaving only the end of the ride or the loss of the
    // character.
    if (giveUpSeconds > 0 && waited >= giveUpSeconds) break;
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
}

void MapObjectHooks::Tip(const std::string& textId, float seconds) {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(textId, seconds);
}

void MapObjectHooks::EndHeldAction(Player* player) {
  if (!player || !player->motionManager) return;
  player->motionManager->currPlayAnimation.reset();
  player->motionManager->Setinterrupt(true);
}

void MapObjectHooks::InterruptAction(Player* player) {
  if (player && player->motionManager) player->motionManager->Setinterrupt(true);
}
