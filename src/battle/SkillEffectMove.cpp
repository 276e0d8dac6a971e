/*
 * Moves a skill effect's object along one of four paths, stepped on the battle clock. MoveInfo
 * merges the message with the table row, SkillEffectMove builds the matching path from it, and
 * each path's update first advances the shared clock fields in MovePath and then places the
 * object. The homing paths ask Aim for the target again on every step, while the parabola fixes
 * its end on construction. A finished path only sets moveCompleted; SkillEffectMove reports that
 * on its following step.
 */
#include "battle/SkillEffectMove.h"

#include <algorithm>

#include "actors/ActorWorld.h"
#include "battle/BattleShowManager.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/EffectTables.h"

namespace {

int64_t Now() { return ActorWorld::Get().NowTime(); }

engine::Vector3 RowVector(const Config::Array<float>& values) {
  return Qz::Tools::ArrayToVector3(std::span<const float>(values.data(), values.size()));
}

}  // namespace

// --- MoveInfo ----------------------------------------------------------------------

MoveInfo::MoveInfo(const Pb::Fight_PlayEffect& msg, const Config::EffectItem& row) {
  // Type and time fall back to the row when they are 0, so a message cannot ask for a time of 0
  // over a row that has one. The two vectors go by presence instead: a zero vector that was sent
  // does replace the row's.
  moveType = msg.movetype() > 0 ? static_cast<int32_t>(msg.movetype()) : row.moveType;
  align = row.align;
  moveSpeed = msg.has_movespeed() ? Qz::Tools::PBVector3ToVector3(msg.movespeed()) : RowVector(row.moveSpeed);
  accSpeed = msg.has_accspeed() ? Qz::Tools::PBVector3ToVector3(msg.accspeed()) : RowVector(row.accSpeed);
  moveTime = msg.movetime() != 0 ? msg.movetime() : row.moveTime;
  hasMoveTarget = msg.has_movetarget();
  if (hasMoveTarget) moveTarget = msg.movetarget();
}

// --- MovePath ----------------------------------------------------------------------

MovePath::MovePath(const MoveInfo& info, engine::SceneObject* obj)
    : effObj(obj), speed(info.moveSpeed), accSpeed(info.accSpeed), moveTime(static_cast<int32_t>(info.moveTime)) {
  // Both start at the same time, so the first step covers the time since construction.
  startTime = lastMoveTime = Now();
  hasTarget_ = info.hasMoveTarget;
  if (hasTarget_) target_ = info.moveTarget;
}

void MovePath::update() {
  const int64_t now = Now();
  deltaTime = now - lastMoveTime;
  movedTime += deltaTime;
  lastMoveTime = now;
}

engine::Vector3 MovePath::AimPoint(const engine::SceneObject& unit) {
  if (const engine::SceneObject* hit = unit.FindDescendant("hitPoint")) return hit->position();
  return unit.position() + engine::Vector3{0, 0.8f, 0};
}

// The size checks here and in HasTarget let Aim read element 0; further ids or positions are not
// used.
bool MovePath::UnitTarget() const { return hasTarget_ && target_.type() == 1 && target_.unitids_size() > 0; }

bool MovePath::HasTarget() const {
  return UnitTarget() || (hasTarget_ && target_.type() == 2 && target_.poses_size() > 0);
}

// On false `out` is left untouched. The homing paths rely on this: they pass desPos and so keep
// flying to the last known point when the unit is gone.
bool MovePath::Aim(engine::Vector3& out) const {
  if (UnitTarget()) {
    FightCharacter* unit = BattleUnits::GetFightCharacter(target_.unitids(0));
    if (!unit) return false;
    out = AimPoint(*unit->gameObject());
    return true;
  }
  if (HasTarget()) {
    out = Qz::Tools::PBVector3ToVector3(target_.poses(0));
    return true;
  }
  return false;
}

engine::Vector3 MovePath::Position() const {
  engine::SceneObject* obj = effObj.get();
  return obj ? obj->position() : engine::Vector3{};
}

void MovePath::SetPosition(engine::Vector3 pos) {
  if (engine::SceneObject* obj = effObj.get()) obj->SetPosition(pos);
}

void MovePath::Face(engine::Vector3 dir) {
  engine::SceneObject* obj = effObj.get();
  // A zero vector has no direction to look along, so the old rotation stays.
  if (obj && dir.sqrMagnitude() > 0) obj->SetRotation(engine::Quaternion::LookRotation(dir));
}

// --- Members -----------------------------------------------------------------------

LineMove::LineMove(const MoveInfo& info, engine::SceneObject* obj) : MovePath(info, obj) { Face(speed); }

void LineMove::update() {
  MovePath::update();
  // Checked before moving, so the effect ends where the previous step left it.
  if (movedTime >= moveTime) {
    moveCompleted = true;
    return;
  }
  // The acceleration adds to the per-ms speed once per second of flight. With speed.z 0.01 and
  // accSpeed.z 0.002, at 500 ms v.z is 0.011, and a 20 ms step moves 0.22.
  const engine::Vector3 v = speed + accSpeed * (static_cast<float>(movedTime) / 1000.0f);
  SetPosition(Position() + v * static_cast<float>(deltaTime));
  Face(v);
}

FllowTargetFixTime::FllowTargetFixTime(const MoveInfo& info, engine::SceneObject* obj) : MovePath(info, obj) {
  if (!HasTarget()) {
    // Marks the path as done without a step, so the effect still gets its end reported.
    moveCompleted = true;
    Qz::Logger::LogError("FllowTargetFixTime has not target");
    return;
  }
  // A unit that is missing now leaves the effect where it is until it shows.
  desPos = Position();
  Aim(desPos);
}

void FllowTargetFixTime::update() {
  MovePath::update();
  if (movedTime >= moveTime) {
    moveCompleted = true;
    return;
  }
  Aim(desPos);
  const engine::Vector3 d = desPos - Position();
  if (d.sqrMagnitude() == 0) return;
  // The speed is worked out anew from the distance and time left, so a target that runs away is
  // chased faster. With 6 units and 300 ms left it is 0.02 per ms, and a 15 ms step moves 0.3. The
  // return above keeps the divisor above zero.
  speedvalue = d.magnitude() / static_cast<float>(moveTime - movedTime);
  Face(d);
  SetPosition(Position() + d.normalized() * (speedvalue * static_cast<float>(deltaTime)));
}

FllowTargetFixSpeed::FllowTargetFixSpeed(const MoveInfo& info, engine::SceneObject* obj) : MovePath(info, obj) {
  if (!HasTarget()) {
    moveCompleted = true;
    Qz::Logger::LogError("FllowTargetFixSpeed has not target");
    return;
  }
  desPos = Position();
  Aim(desPos);
}

// Flies until it is within 0.1 of the aim; moveTime plays no part.
void FllowTargetFixSpeed::update() {
  MovePath::update();
  Aim(desPos);
  const engine::Vector3 d = desPos - Position();
  Face(d);
  // Capped at the distance left so that a long frame cannot overshoot. A speed.z of 8 over 25 ms
  // gives a step of 0.2.
  const float step = std::min(speed.z * static_cast<float>(deltaTime) / 1000.0f, d.magnitude());
  if (d.sqrMagnitude() > 0) SetPosition(Position() + d.normalized() * step);
  if (engine::Vector3::Distance(desPos, Position()) < 0.1f) moveCompleted = true;
}

ParabolaMove::ParabolaMove(const MoveInfo& info, engine::SceneObject* obj) : MovePath(info, obj) {
  if (!HasTarget()) {
    moveCompleted = true;
    Qz::Logger::LogError("skillEffect ParabolaMove has no target");
    return;
  }
  if (!Aim(desPos)) {
    moveCompleted = true;  // the unit is missing: the effect stays
    return;
  }
  startPos = Position();
  // Guard: no time to fly (the speed would divide by zero): it lands at once.
  if (moveTime <= 0) {
    moveCompleted = true;
    SetPosition(desPos);
    return;
  }
  const float T = static_cast<float>(moveTime) / 1000.0f;
  // Solves end = start + v * T + a * T * T / 2 for v, replacing the speed from MoveInfo. For 10
  // units along x, accSpeed.y -10 and T = 2, v is (5, 10): at 1 s the effect is at x 5, y 5, and
  // at 2 s back at its starting height.
  speed = (desPos - startPos - accSpeed * (0.5f * T * T)) / T;
}

void ParabolaMove::update() {
  MovePath::update();
  if (movedTime < moveTime) {
    const float t = static_cast<float>(movedTime) / 1000.0f;
    // Computed from the start rather than added to the last position, so frame lengths do not
    // change the curve.
    SetPosition(startPos + speed * t + accSpeed * (0.5f * t * t));
    return;
  }
  moveCompleted = true;
  SetPosition(desPos);
}

// --- SkillEffectMove ---------------------------------------------------------------

SkillEffectMove::SkillEffectMove(const MoveInfo& info, SkillEffect* eff) : skilleff(eff) {
  engine::SceneObject* obj = eff ? eff->gameObject() : nullptr;
  switch (info.moveType) {
    case 1: movePath = std::make_unique<LineMove>(info, obj); break;
    case 2: movePath = std::make_unique<FllowTargetFixTime>(info, obj); break;
    case 3: movePath = std::make_unique<FllowTargetFixSpeed>(info, obj); break;
    case 5: movePath = std::make_unique<ParabolaMove>(info, obj); break;
    default: break;
  }
}

bool SkillEffectMove::update() {
  // A type without a path never returns true, so its end is not reported from here.
  if (!movePath) return false;
  if (!movePath->moveCompleted) {
    movePath->update();
    return false;
  }
  // Dropping the path makes later calls return false, which keeps the report to a single one.
  movePath.reset();
  return true;
}
