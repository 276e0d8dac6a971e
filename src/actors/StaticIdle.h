#pragma once
// CharacterSpecialMove, the base of special moves, and StaticIdle, the
// special move of type 0. The character stands still for
// the move's duration, first placed at the move's point when the move
// names one (a type-2 target with at least one point); any other target,
// or none, leaves it where it stands.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class Character;

// The special-move message's fields a move reads.
struct FightTarget {
  int32_t type = 0;  // 1: a unit, 2: a point (the first of poses)
  std::vector<int64_t> unitIds;
  std::vector<engine::Vector3> poses;
};
struct FightSpecialMove {
  int32_t type = 0;
  int64_t moveTime = 0;  // map-clock units
  std::shared_ptr<FightTarget> moveTarget;  // may be absent
  int64_t time = 0;      // map-clock time at which it starts
  int64_t id = 0;        // the unit
  int32_t align = 0;     // facing rule
  engine::Vector3 moveSpeed;
  engine::Vector3 accSpeed;
  bool interruptable = false;
};

// One special move of an actor, timed on the map clock.
class CharacterSpecialMove {
 public:
  CharacterSpecialMove(Character* ch, FightSpecialMove moveInfo);
  virtual ~CharacterSpecialMove() = default;
  virtual void update();

  Character* ch;
  FightSpecialMove moveInfo;
  int64_t startTime = 0;
  int64_t deltaTime = 0;
  int64_t movedTime = 0;
  int64_t lastMoveTime = 0;
  bool isCompleted = false;
};

class StaticIdle : public CharacterSpecialMove {
 public:
  StaticIdle(Character* ch, FightSpecialMove moveInfo);
  void update() override;

  engine::Vector3 desPos;
};
