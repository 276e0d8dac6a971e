#include "world/MapObjectHooks.h"

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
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

engine::Routine MapObjectHooks::Dismount() {
  Player* me = Me();
  if (!me || !me->IsRideMount()) co_return;
  me->RideOff();
  while (true) {
    Player* rider = Me();
    if (!rider || !rider->IsRideMount()) break;
    co_await engine::NextFrame{};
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
