#include "actors/StaticIdle.h"

#include "actors/ActorWorld.h"
#include "actors/Character.h"

CharacterSpecialMove::CharacterSpecialMove(Character* character, FightSpecialMove info)
    : ch(character), moveInfo(std::move(info)) {
  startTime = ActorWorld::Get().NowTime();
  lastMoveTime = startTime;
}

void CharacterSpecialMove::update() {
  const int64_t now = ActorWorld::Get().NowTime();
  deltaTime = now - lastMoveTime;
  lastMoveTime = now;
  movedTime += deltaTime;
}

StaticIdle::StaticIdle(Character* character, FightSpecialMove info) : CharacterSpecialMove(character, std::move(info)) {
  if (!ch) return;  // Guard: a move without its character places nobody
  const auto& target = moveInfo.moveTarget;
  // Only a point target moves the character; without one, placing it at
  // the unset destination would throw it to the origin. Guard: a point
  // target without points names no place.
  if (target && target->type == 2 && !target->poses.empty()) {
    desPos = target->poses.front();
    ch->TransferToPos(desPos, true);
  }
  ch->TransferToPos(ch->position(), true);
}

void StaticIdle::update() {
  CharacterSpecialMove::update();
  if (movedTime >= moveInfo.moveTime) isCompleted = true;
}
