/*
 * Binds a plug-in to the NPC on its own scene object and walks that NPC. Start picks one of two
 * endless routines by the row's move type; each chooses a target, hands it to the NPC through
 * ControlNpcMove, then waits out the computed travel time and a pause. These walks go by the
 * clock, so arrival is assumed and not measured. followPlayer and moveToPoint instead move the
 * scene object themselves, one frame per call, through StepToward.
 */
#include "actors/NpcPlug.h"

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

namespace {
float GameTime() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// Stays empty when the scene object has no NPC, hence the owner checks in the methods below.
void NpcPlug::Awake() { npc = engine::Ref<NPC>(gameObject()->GetComponent<NPC>()); }

NpcMovePlug::NpcMovePlug() { pbmove.mutable_nextpos(); }

// Back and forth needs two points because with one the turn gives index 2 - 1 = 1, past the end of
// the path. The speed must be positive because the walks divide by it, and a path point needs five
// values because UnitMoveFollowPath reads p[0] to p[4]. Wandering (type 3) ignores the points.
bool NpcMovePlug::RowCanWalk(const NPC& npc) {
  const size_t points = npc.unit_MoveType1.size();
  bool ok = npc.unit_speed > 0;
  if (npc.unit_MoveType == 1) ok = ok && points >= 2;
  if (npc.unit_MoveType == 2) ok = ok && points >= 1;
  for (const auto& p : npc.unit_MoveType1)
    if (npc.unit_MoveType != 3 && p.size() < 5) ok = false;
  if (!ok)
    Qz::Logger::LogError(Qz::Format("NPC {0}: walking row refused (move type {1}, {2} points, speed {3})",
                                    npc.tesk_id, npc.unit_MoveType, points, npc.unit_speed));
  return ok;
}

void NpcMovePlug::Start() {
  NPC* owner = npc.get();
  if (!owner) return;
  if (owner->config) owner->SetNavAgent(*owner->config);
  StartWalk();
}

// Move types other than 1, 2 and 3 start no walk.
void NpcMovePlug::StartWalk() {
  NPC* owner = npc.get();
  if (!owner) return;
  if (owner->unit_MoveType == 1 || owner->unit_MoveType == 2)
    walk_ = StartRoutine(UnitMoveFollowPath());
  else if (owner->unit_MoveType == 3)
    walk_ = StartRoutine(UnitMoveAround());
}

void NpcMovePlug::ControlNpcMove(engine::Vector3 pos, int32_t movetype) {
  NPC* owner = npc.get();
  if (!owner) return;
  pbmove.set_movetype(movetype);
  auto* next = pbmove.mutable_nextpos();
  next->set_x(pos.x);
  next->set_y(pos.y);
  next->set_z(pos.z);
  pbmove.set_speed(static_cast<float>(owner->unit_speed));
  owner->OnUnitMove(pbmove);
}

void NpcMovePlug::StepToward(engine::Vector3 target, float speed, bool walk) {
  NPC* owner = npc.get();
  if (!owner) return;
  auto& world = ActorWorld::Get();
  target.y = world.GetGroundPos(target, false);
  engine::Animator* animator = anima.get();
  // Guard: nothing sets the animator; without one the NPC still walks and
  // stands, only no animation is asked for.
  if (walk && engine::Vector3::Distance(owner->position(), target) > 0.1f) {
    if (animator) {
      animator->SetBool("interrupt", false);
      animator->SetInteger("actionType", 2);
    }
    engine::SceneObject* self = owner->gameObject();
    const engine::Vector3 to = target - owner->position();
    // Turned first, because the step below goes along the NPC's forward.
    if (to.sqrMagnitude() > 0) self->SetRotation(engine::Quaternion::LookRotation(to));
    engine::Vector3 next = owner->position() + owner->forward() * speed * engine::Time::deltaTime();
    next.y = world.GetGroundPos(next, false);
    self->SetPosition(next);
  } else if (GameTime() - lastMoveTime > 0.1f) {
    if (animator) {
      animator->SetBool("interrupt", true);
      animator->SetInteger("actionType", 0);
    }
  } else {
    // lastMoveTime is left alone here; refreshing it on every frame would keep the 0.1 s from ever
    // passing.
    return;
  }
  lastMoveTime = GameTime();
}

void NpcMovePlug::followPlayer() {
  // Guard: without an own player there is nobody to follow.
  Player* me = CharacterManager::Singleton().myCharacter.get();
  NPC* owner = npc.get();
  if (!me || !owner) return;
  const engine::Vector3 right = me->gameObject()->rotation() * engine::Vector3::right();
  const engine::Vector3 target = me->position() - me->forward().normalized() * 2 + right.normalized() * 2;
  // The spot lies two back and two to the right, about 2.83 from the player, so an NPC standing on
  // it is within 2.9 and rests.
  StepToward(target, me->Speed(), engine::Vector3::Distance(owner->position(), me->position()) > 2.9f);
}

void NpcMovePlug::moveToPoint(engine::Vector3 pos) {
  NPC* owner = npc.get();
  if (!owner) return;
  const engine::Vector3 right = owner->gameObject()->rotation() * engine::Vector3::right();
  StepToward(pos - owner->forward().normalized() * 2 + right.normalized() * 2, static_cast<float>(owner->unit_speed),
             true);
}

bool NpcMovePlug::Arrived(engine::Vector3 target, float arrival) {
  if (GameTime() >= arrival) return true;
  NPC* owner = npc.get();
  // The jump does not shorten the leg: the result stays false until the arrival time.
  if (owner && !owner->enabled()) owner->SetPositionNow(target);
  return false;
}

engine::Routine NpcMovePlug::UnitMoveFollowPath() {
  for (;;) {
    NPC* owner = npc.get();
    if (!owner) co_return;
    if (!owner->mainBody) {
      co_await engine::WaitForSeconds(1);
      continue;
    }
    const auto& path = owner->unit_MoveType1;
    const int32_t count = static_cast<int32_t>(path.size());
    // The index is negative on the way back. With 4 points it runs 0, 1, 2, 3, -2, -1, 0, which
    // abs turns into points 0, 1, 2, 3, 2, 1, 0.
    const auto& p = path[static_cast<size_t>(std::abs(pointIndex))];
    const engine::Vector3 target{p[0], p[1], p[2]};
    ControlNpcMove(target, p[4] > 1 ? 2 : 1);
    // A distance of 12 at speed 3 puts the arrival 4.001 s from now.
    float arrival = GameTime() + engine::Vector3::Distance(target, owner->position()) / owner->unit_speed + 0.001f;
    // Copied before the waits, as p refers into the NPC, which may be gone afterwards.
    const float pause = p[3];
    while (!Arrived(target, arrival)) co_await engine::NextFrame();
    arrival += pause;
    while (GameTime() < arrival) co_await engine::NextFrame();
    owner = npc.get();
    if (!owner) co_return;
    if (pointIndex == count - 1)
      pointIndex = owner->unit_MoveType == 2 ? 0 : 2 - count;
    else
      ++pointIndex;
  }
}

engine::Routine NpcMovePlug::UnitMoveAround() {
  for (;;) {
    NPC* owner = npc.get();
    if (!owner) co_return;
    if (!owner->mainBody) {
      co_await engine::WaitForSeconds(1);
      continue;
    }
    const float w = owner->unit_warning;
    auto& random = Qz::Tools::CRandom();
    // With a unit_warning of 10 each offset lies between 0 and 8.
    const float a = static_cast<float>(random.NextDouble() * 0.8 * w);
    const float b = static_cast<float>(random.NextDouble() * 0.8 * w);
    // Measured from the row's place, so repeated legs do not drift away; without a row they start
    // from where the NPC is.
    engine::Vector3 target = (owner->config ? owner->config->Position() : owner->position()) + engine::Vector3{a, 0, b};
    target.y = ActorWorld::Get().GetGroundPos(target, false);
    ControlNpcMove(target, 1);
    float arrival = engine::Vector3::Distance(target, owner->position()) / owner->unit_speed + GameTime() + 0.001f;
    while (!Arrived(target, arrival)) co_await engine::NextFrame();
    // Rests between 1 and 2 s before the next leg.
    arrival += static_cast<float>(1 + random.NextDouble());
    while (GameTime() < arrival) co_await engine::NextFrame();
  }
}
