#pragma once
// The special moves of types 1 to 7 (type 0, StaticIdle, is in
// StaticIdle.h): knock-back, forward to a target at a fixed time, at a fixed
// speed, at a speed for a time, teleport, parabola and circle. Each is
// stepped once a frame by its SpecialMoveManager on the battle clock
// (ActorWorld NowTime, ms) and computes its place from elapsed time or a
// per-step increment, allocating nothing per frame.
//
// Units: the knock-back's moveSpeed is units per ms; the fixed-speed moves'
// moveSpeed.z and the parabola's speeds are units per second; the circle's
// angular speed (accSpeed.z) is radians per second.
//
// Zero times and missing centres: a parabola with moveTime 0 and a circle
// with moveTime 0 or without target positions complete at once, on the
// target when there is one, else in place (the closed forms would divide
// by zero or read a centre that is not there).
// Threads: main thread only.

#include "actors/StaticIdle.h"

// A unit target's position through SpecialMoveManager::findUnit; false
// while the unit is missing.
bool SpecialMoveTargetPos(const FightSpecialMove& info, engine::Vector3& out);

class BeatBackMove : public CharacterSpecialMove {
 public:
  BeatBackMove(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  engine::Vector3 speed;
  engine::Vector3 accSpeed;
};

// Members 2, 3 and 6 share the target following.
class ForwardTargetMove : public CharacterSpecialMove {
 public:
  ForwardTargetMove(Character* ch, FightSpecialMove moveInfo);
  engine::Vector3 desPos;
  int32_t alignType = 0;

 protected:
  void FollowTarget();
  // Faces the horizontal part of d: 2 against it, 1 along it, others keep
  // the facing unless `alongByDefault`.
  void FaceHorizontal(engine::Vector3 d, bool alongByDefault);
  bool hasTarget_ = false;
};

class ForwardTargetFixTime : public ForwardTargetMove {
 public:
  ForwardTargetFixTime(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  float speedvalue = 0;
};

class ForwardTargetFixSpeed : public ForwardTargetMove {
 public:
  ForwardTargetFixSpeed(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  engine::Vector3 speed;
};

class ForwardTargetFixTimeAndSpeed : public ForwardTargetMove {
 public:
  ForwardTargetFixTimeAndSpeed(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  float speedvalue = 0;
};

class TeleportMove : public CharacterSpecialMove {
 public:
  TeleportMove(Character* ch, FightSpecialMove moveInfo);
  void update() override;

 private:
  engine::Vector3 lastTarget_;
};

class CharacterParabolaMove : public CharacterSpecialMove {
 public:
  CharacterParabolaMove(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  engine::Vector3 desPos;
  engine::Vector3 speed;
  engine::Vector3 accSpeed;
  engine::Vector3 startPos;
  int32_t alignType = 0;

 private:
  void ShowRing(bool show);
};

class CharacterCircleMove : public CharacterSpecialMove {
 public:
  CharacterCircleMove(Character* ch, FightSpecialMove moveInfo);
  void update() override;
  bool clockwise = false;
  engine::Vector3 circlePoint;
  float radius = 0;
  float angularSpeed = 0;
  float initAngle = 0;
  engine::Vector3 startMovePos;
};
