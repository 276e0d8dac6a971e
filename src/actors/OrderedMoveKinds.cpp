/*
 * Carries out ordered moves of a character: knock-back, three ways of running to a target,
 * teleport, parabola and circle. Each constructor reads its order from moveInfo and fixes the
 * target or the path, and a move that lacks a needed target marks itself completed there. Each
 * update runs the base step first and then works from movedTime and deltaTime, both in
 * milliseconds, until it sets isCompleted. Targets are either a unit, looked up through the
 * SpecialMoveManager hook, or a fixed point.
 */
#include "actors/OrderedMoveKinds.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorWorld.h"
#include "actors/Character.h"
#include "actors/OrderedMoves.h"
#include "qz/Logger.h"

namespace {

using engine::Vector3;

// Drops the height, so that a facing taken from the result does not tilt the actor up or down.
Vector3 Horizontal(Vector3 d) { return {d.x, 0, d.z}; }

Vector3 OnGround(Vector3 p) {
  p.y = ActorWorld::Get().GetGroundPos(p, false);
  return p;
}

bool UnitTarget(const FightSpecialMove& info) {
  return info.moveTarget && info.moveTarget->type == 1 && !info.moveTarget->unitIds.empty();
}

// Leaves out untouched when it returns false; TeleportMove relies on this to keep its fallback
// position.
bool PointTarget(const FightSpecialMove& info, Vector3& out) {
  if (!info.moveTarget || info.moveTarget->type != 2 || info.moveTarget->poses.empty()) return false;
  out = info.moveTarget->poses.front();
  return true;
}

}  // namespace

// Writes out only when the unit is found. A caller that passes the same variable each step
// therefore keeps the unit's last known position once the unit is gone.
bool SpecialMoveTargetPos(const FightSpecialMove& info, Vector3& out) {
  if (!UnitTarget(info) || !SpecialMoveManager::findUnit) return false;
  Character* unit = SpecialMoveManager::findUnit(info.moveTarget->unitIds.front());
  if (!unit) return false;
  out = unit->position();
  return true;
}

// --- 1: knock-back -----------------------------------------------------------------

BeatBackMove::BeatBackMove(Character* character, FightSpecialMove info)
    : CharacterSpecialMove(character, std::move(info)), speed(moveInfo.moveSpeed) {
  ch->SetForward(speed);
}

void BeatBackMove::update() {
  CharacterSpecialMove::update();
  // The closing step does not move the actor, which stays where the step before it ended.
  if (movedTime >= moveInfo.moveTime) {
    isCompleted = true;
    return;
  }
  // The velocity is worked out from the start values each time, not summed up: at movedTime 500 it
  // is speed plus half of accSpeed.
  const Vector3 v = speed + accSpeed * (static_cast<float>(movedTime) / 1000.0f);
  ch->SetPositionNow(ch->position() + v * static_cast<float>(deltaTime));
  ch->SetForward(v);
}

// --- 2, 3, 6: forward to a target --------------------------------------------------

ForwardTargetMove::ForwardTargetMove(Character* character, FightSpecialMove info)
    : CharacterSpecialMove(character, std::move(info)), alignType(moveInfo.align) {
  // The order is read from moveInfo because info has already been moved into the base. For a point
  // target this line also fills desPos.
  hasTarget_ = UnitTarget(moveInfo) || PointTarget(moveInfo, desPos);
  if (!hasTarget_) {
    isCompleted = true;
    Qz::Logger::LogError("FllowTargetFixTime has not target");
    return;
  }
  // A unit missing from the start keeps the actor where it stands.
  if (UnitTarget(moveInfo)) desPos = ch->position();
  FollowTarget();
}

// For a point target the lookup fails and desPos stays as the constructor set it, so the updates
// can call this for both kinds of target.
void ForwardTargetMove::FollowTarget() { SpecialMoveTargetPos(moveInfo, desPos); }

void ForwardTargetMove::FaceHorizontal(Vector3 d, bool alongByDefault) {
  const Vector3 h = Horizontal(d);
  // A zero vector has no direction to face, as when the actor stands right on or above its target.
  if (h.sqrMagnitude() == 0) return;
  // Align 2 turns the back to the direction of travel and align 1 the face. With other values the
  // actor turns only if the calling move asks for it.
  if (alignType == 2) ch->SetForward(h * -1.0f);
  else if (alignType == 1 || alongByDefault) ch->SetForward(h);
}

ForwardTargetFixTime::ForwardTargetFixTime(Character* character, FightSpecialMove info)
    : ForwardTargetMove(character, std::move(info)) {}

void ForwardTargetFixTime::update() {
  CharacterSpecialMove::update();
  FollowTarget();
  if (movedTime < moveInfo.moveTime) {
    const Vector3 d = desPos - ch->position();
    // The speed is set anew each step from what is left, so a target that moves is still reached
    // on time. With 6 units to go and 600 ms left it is 0.01 units per ms, and a step of 30 ms
    // covers 0.3 units. The branch keeps the divisor above zero.
    speedvalue = d.magnitude() / static_cast<float>(moveInfo.moveTime - movedTime);
    FaceHorizontal(d, false);
    Vector3 next = ch->position() + d.normalized() * (speedvalue * static_cast<float>(deltaTime));
    next = OnGround(next);
    ch->SetPositionNow(next);
    ch->TransferToPos(next, true);
    return;
  }
  isCompleted = true;
  // The last step puts the actor on the target itself, at ground height, whatever distance was
  // left.
  const Vector3 end = OnGround(desPos);
  ch->SetPositionNow(end);
  ch->TransferToPos(end, true);
}

ForwardTargetFixSpeed::ForwardTargetFixSpeed(Character* character, FightSpecialMove info)
    : ForwardTargetMove(character, std::move(info)), speed(moveInfo.moveSpeed) {}

void ForwardTargetFixSpeed::update() {
  CharacterSpecialMove::update();
  FollowTarget();
  const Vector3 d = desPos - ch->position();
  FaceHorizontal(d, true);
  // Only the z part of the order's speed counts, in units per second. The cap keeps the actor from
  // running past the target: speed 5 over 40 ms gives 0.2, but with 0.15 to go the step is 0.15.
  const float step = std::min(speed.z * static_cast<float>(deltaTime) / 1000.0f, d.magnitude());
  const Vector3 next = ch->position() + d.normalized() * step;
  ch->TransferToPos(next, true);
  // This move ends by distance alone and does not look at moveTime.
  if (Vector3::Distance(desPos, ch->position()) < 0.1f) isCompleted = true;
}

ForwardTargetFixTimeAndSpeed::ForwardTargetFixTimeAndSpeed(Character* character, FightSpecialMove info)
    : ForwardTargetMove(character, std::move(info)), speedvalue(moveInfo.moveSpeed.z) {}

void ForwardTargetFixTimeAndSpeed::update() {
  CharacterSpecialMove::update();
  FollowTarget();
  // Time alone ends this move, so the actor stops wherever it has got to, at the target or not. At
  // speed 4, an order of 1500 ms covers about 6 units.
  if (movedTime >= moveInfo.moveTime) {
    isCompleted = true;
    return;
  }
  const Vector3 d = desPos - ch->position();
  FaceHorizontal(d, true);
  const Vector3 next = OnGround(ch->position() + d.normalized() * (speedvalue * static_cast<float>(deltaTime) / 1000.0f));
  ch->TransferToPos(next, true);
}

// --- 4: teleport -------------------------------------------------------------------

TeleportMove::TeleportMove(Character* character, FightSpecialMove info)
    : CharacterSpecialMove(character, std::move(info)) {
  // Guard: with no target to go to, the actor reappears where it stood.
  lastTarget_ = ch->position();
  PointTarget(moveInfo, lastTarget_);
  // The model stays hidden until the update that completes the move switches it on again.
  if (ch->mainBody) ch->mainBody->SetActive(false);
}

void TeleportMove::update() {
  CharacterSpecialMove::update();
  if (movedTime < moveInfo.moveTime) return;
  isCompleted = true;
  Vector3 at = lastTarget_;
  // A unit is looked up only now, so the actor lands where the unit stands at the end of the wait.
  // If it is gone, the position from the constructor holds.
  if (UnitTarget(moveInfo)) SpecialMoveTargetPos(moveInfo, at);
  // The position is set before the model is shown, so it does not appear at the old place first.
  ch->SetPositionNow(at);
  if (ch->mainBody) ch->mainBody->SetActive(true);
  ch->TransferToPos(at, true);
}

// --- 5: parabola -------------------------------------------------------------------

CharacterParabolaMove::CharacterParabolaMove(Character* character, FightSpecialMove info)
    : CharacterSpecialMove(character, std::move(info)), alignType(moveInfo.align) {
  // The landing point is fixed here once; a unit that moves on during the flight is not followed.
  if (!PointTarget(moveInfo, desPos)) {
    if (!UnitTarget(moveInfo)) {
      isCompleted = true;
      Qz::Logger::LogError("CharacterParabolaMove has no target");
      return;
    }
    if (!SpecialMoveTargetPos(moveInfo, desPos)) {
      isCompleted = true;
      Qz::Logger::LogError("CharacterParabolaMove has no unit");
      return;
    }
  }
  // Comes after the target checks, so a move that fails there does not leave the ring hidden.
  ShowRing(false);
  startPos = ch->position();
  const Vector3 h = Horizontal(desPos - startPos);
  if (h.sqrMagnitude() > 0) {
    if (alignType == 1) ch->SetForward(h);
    if (alignType == 2) ch->SetForward(h * -1.0f);
  }
  // Only the y part of the order is used, turned round to pull downwards.
  accSpeed = {0, -moveInfo.accSpeed.y, 0};
  if (moveInfo.moveTime <= 0) return;  // guard: no time to fly, it lands on the first step
  const float T = static_cast<float>(moveInfo.moveTime) / 1000.0f;
  // Solves start + speed * T + accSpeed * T * T / 2 = desPos for the speed. With T = 1, a target
  // at equal height and a pull of 10, the upward speed is 5, and the arc peaks at 1.25 after half
  // a second.
  speed = (desPos - startPos - accSpeed * (0.5f * T * T)) / T;
}

void CharacterParabolaMove::ShowRing(bool show) {
  if (!SpecialMoveManager::groundRing) return;
  if (engine::SceneObject* ring = SpecialMoveManager::groundRing(ch->id)) ring->SetActive(show);
}

void CharacterParabolaMove::update() {
  CharacterSpecialMove::update();
  if (movedTime < moveInfo.moveTime) {
    const float t = static_cast<float>(movedTime) / 1000.0f;
    // Taken from the start and the whole time flown, so uneven steps do not add up to an error.
    const Vector3 at = startPos + speed * t + accSpeed * (0.5f * t * t);
    ch->SetPositionNow(at);
    ch->SetnextPos(at);
    return;
  }
  isCompleted = true;
  ch->SetPositionNow(desPos);
  ch->TransferToPos(desPos, true);
  ShowRing(true);
}

// --- 7: circle ---------------------------------------------------------------------

CharacterCircleMove::CharacterCircleMove(Character* character, FightSpecialMove info)
    : CharacterSpecialMove(character, std::move(info)) {
  // For this move the acceleration fields carry other values: the sign of x is the direction, y
  // the radius and z the angular speed in radians per second.
  clockwise = moveInfo.accSpeed.x > 0;
  radius = moveInfo.accSpeed.y;
  angularSpeed = moveInfo.accSpeed.z;
  startMovePos = ch->position();
  // The centre is the target's first position, whatever kind of target it
  // names.
  if (!moveInfo.moveTarget || moveInfo.moveTarget->poses.empty()) {
    // No centre to run around: done where it stands.
    isCompleted = true;
    return;
  }
  circlePoint = moveInfo.moveTarget->poses.front();
  // No time to run: the first step is the end step, which with no turn made
  // puts the unit back on its start.
  initAngle = std::atan2(startMovePos.z - circlePoint.z, startMovePos.x - circlePoint.x);
}

void CharacterCircleMove::update() {
  CharacterSpecialMove::update();
  if (movedTime >= moveInfo.moveTime) {
    isCompleted = true;
    // The server's end test, kept as it is: (rad/s x ms) mod 2, times pi.
    const double turns = std::fmod(static_cast<double>(angularSpeed) * static_cast<double>(moveInfo.moveTime), 2.0);
    // Example: 1 rad/s over 1000 ms gives 1000 mod 2 = 0, so the unit goes back to its start. With
    // 0.5 rad/s over 1001 ms the rest is 0.5, about 1.57 after the factor, and it stays where the
    // last step left it.
    if (turns * engine::Mathf::PI <= 0.1) ch->TransferToPos(startMovePos, true);
    return;
  }
  // At 2 rad/s and movedTime 500 the turn so far is 1 radian, which is taken from the start angle
  // when clockwise and added otherwise.
  const float a = angularSpeed * static_cast<float>(movedTime) / 1000.0f;
  const float theta = clockwise ? initAngle - a : initAngle + a;
  const float y = ch->position().y;
  const Vector3 at{circlePoint.x + radius * std::cos(theta), y, circlePoint.z + radius * std::sin(theta)};
  ch->TransferToPos(at, true);
  // A point 0.01 radians further along the circle stands in for the tangent, giving the direction
  // of travel.
  const float ahead = clockwise ? theta - 0.01f : theta + 0.01f;
  const Vector3 next{circlePoint.x + radius * std::cos(ahead), y, circlePoint.z + radius * std::sin(ahead)};
  // Here facing backwards is align -1, not 2 as in the other moves; values other than 1 and -1
  // face the centre.
  if (moveInfo.align == 1) ch->SetForward(next - at);
  else if (moveInfo.align == -1) ch->SetForward(at - next);
  else ch->SetForward(circlePoint - at);
}
