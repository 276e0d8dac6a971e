#pragma once
// The flights of battle skill effects: MoveInfo (what a played effect asks
// for, the message's values over the effect row's), the MovePath family
// (line, homing at a fixed time, homing at a fixed speed, parabola) and
// SkillEffectMove, which builds the path for a move type and steps it once
// a frame.
//
// Clock: every path runs on the battle clock (ActorWorld NowTime, ms), so
// all clients show a flight at the same moment. `deltaTime` and `movedTime`
// are ms; the line's speeds are units per ms, the fixed-speed homing's
// `speed.z` and the parabola's speeds units per second.
//
// A parabola with moveTime 0 completes at once on its target (a division by
// a zero flight time would put NaN into the position).
//
// Ownership: a SkillEffectMove belongs to its SkillEffect; paths hold Refs
// to the effect object and read units through the battle-unit registry.
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "protocol/battle/battle_records.pb.h"

namespace Pb {
class Fight_PlayEffect;
}
namespace Config {
struct EffectItem;
}
class SkillEffect;

struct MoveInfo {
  MoveInfo() = default;
  MoveInfo(const Pb::Fight_PlayEffect& msg, const Config::EffectItem& row);

  int32_t moveType = 0;
  int32_t align = 0;
  engine::Vector3 moveSpeed;
  engine::Vector3 accSpeed;
  int64_t moveTime = 0;
  // Absent when hasMoveTarget is false.
  Pb::Fight_Target moveTarget;
  bool hasMoveTarget = false;
};

class MovePath {
 public:
  MovePath(const MoveInfo& info, engine::SceneObject* obj);
  virtual ~MovePath() = default;
  // The base step advances the clock; members call it first.
  virtual void update();

  engine::Ref<engine::SceneObject> effObj;
  engine::Vector3 speed;
  engine::Vector3 accSpeed;
  int32_t moveTime = 0;
  bool moveCompleted = false;
  int64_t startTime = 0;
  int64_t deltaTime = 0;
  int64_t movedTime = 0;
  int64_t lastMoveTime = 0;

 protected:
  // The aim point of a unit: its "hitPoint" child, else 0.8 above it.
  static engine::Vector3 AimPoint(const engine::SceneObject& unit);
  // The target's current aim (unit) or position; false without a target
  // or while the unit is missing.
  bool Aim(engine::Vector3& out) const;
  bool HasTarget() const;
  bool UnitTarget() const;
  engine::Vector3 Position() const;
  void SetPosition(engine::Vector3 pos);
  void Face(engine::Vector3 dir);

  Pb::Fight_Target target_;
  bool hasTarget_ = false;
};

class LineMove : public MovePath {
 public:
  LineMove(const MoveInfo& info, engine::SceneObject* obj);
  void update() override;
};

class FllowTargetFixTime : public MovePath {
 public:
  FllowTargetFixTime(const MoveInfo& info, engine::SceneObject* obj);
  void update() override;
  float speedvalue = 0;
  engine::Vector3 desPos;
};

class FllowTargetFixSpeed : public MovePath {
 public:
  FllowTargetFixSpeed(const MoveInfo& info, engine::SceneObject* obj);
  void update() override;
  engine::Vector3 desPos;
};

class ParabolaMove : public MovePath {
 public:
  ParabolaMove(const MoveInfo& info, engine::SceneObject* obj);
  void update() override;
  engine::Vector3 startPos;
  engine::Vector3 desPos;
};

class SkillEffectMove {
 public:
  // The member for info.moveType on the effect's object (none for 4 and
  // every type other than 1, 2, 3 and 5).
  SkillEffectMove(const MoveInfo& info, SkillEffect* eff);
  // Steps the path while it runs; true exactly once, at the first step
  // after the path completed (the first step when it completed on
  // construction). The effect then
  // reports its end (EffMoveCompleted) and drops this flight.
  bool update();

  std::unique_ptr<MovePath> movePath;

 private:
  engine::Ref<SkillEffect> skilleff;
};
