#pragma once
// StaticIdle: the special move of type 0. The character stands still for
// the move's duration, first placed at the move's point when the move
// names one (a type-2 target with at least one point); any other target,
// or none, leaves it where it stands.

#include "engine/core/Math.h"
#include "ui/models/ModelServices.h"

class StaticIdle : public CharacterSpecialMove {
 public:
  StaticIdle(Character* ch, FightSpecialMove moveInfo);
  void update() override;

  engine::Vector3 desPos;
};
