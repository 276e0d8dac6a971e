/*
 * Drives a roaming pet with two endless routines that Init starts: one walks, rests and may stun,
 * the other broadcasts speech. Moves and animations are protobuf notices filled here and handed to
 * the actor's own OnUnitMove and MotionChange. The walk is timed by the clock, not by feedback
 * from the movement: arrival_ is computed from distance and speed, and the rest counts from it.
 * Init needs both rows before it starts anything, since the routines read them unchecked.
 */
#include "actors/MapPet.h"

#include <cmath>
#include <limits>

#include "actors/ActorWorld.h"
#include "actors/CharacterMotionManager.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "net/Messenger.h"
#include "protocol/map/map_records.pb.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
float Uniform(double from, double to) {
  return static_cast<float>(from + Qz::Tools::CRandom().NextDouble() * (to - from));
}
int32_t Whole(int32_t from, int32_t toExclusive) { return Qz::Tools::CRandom().Next(from, toExclusive); }
engine::Vector3 OnGround(engine::Vector3 p) {
  p.y = ActorWorld::Get().GetGroundPos(p, false);
  return p;
}
}  // namespace

// With a run_speed of 6 the speed is 2, so 10 units take 5.001 s. Infinity for a zero speed holds
// UnitMoveAround in its walking loop for good.
float MapPet::WalkSeconds(float dist, int32_t runSpeed) {
  // A kind without a speed never arrives (and stays where it stands).
  const float speed = WalkSpeed(runSpeed);
  const float walk = speed > 0 ? dist / speed : dist > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  return walk + 0.001f;
}

// A rest of 60 with a first wait of 20.7 has the even whole part 20 and gives a stun of 34.3 s; a
// wait of 21.2 gives none.
std::optional<float> MapPet::StunSeconds(float rest, float firstWait) {
  if (static_cast<int64_t>(std::floor(firstWait)) % 2 != 0) return std::nullopt;
  return rest - firstWait - 5;
}

void MapPet::Init(Config::Ptr<Config::BattleField> field, Config::Ptr<Config::PetData> pet,
                  const Config::UnitItem& unit) {
  battleField = std::move(field);
  petData = std::move(pet);
  if (!battleField || !petData) return;
  // Marked a pet, not left at the base's Player: the motion and footstep
  // steps take a Player-typed actor for a Player, which a map pet is not.
  type = CharacterType::Pet;
  centerPos = Qz::Tools::ArrayToVector3(
      std::span<const float>(battleField->monster_center.data(), battleField->monster_center.size()));
  engine::Vector3 dir{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
  dir = dir.sqrMagnitude() > 0 ? dir.normalized() : engine::Vector3::zero();
  // The factor is a whole number from -8 to 7, so the start lies at most 8 units from the centre
  // across the ground; the height drawn with it is replaced.
  const engine::Vector3 start = OnGround(centerPos + dir * static_cast<float>(Whole(-8, 8)));
  SetPositionNow(start);
  SetnextPos(start);
  gameObject()->SetLocalScale(engine::Vector3::one() * unit.scale_show);
  motionManager = std::make_unique<CharacterMotionManager>(this);
  SetNavAgent(unit);
  StartRoutine(UnitMoveAround());
  if (battleField->air_speak.size() > 0) {
    nextSpeakTime_ = Now() + static_cast<float>(Whole(2, 10));
    StartRoutine(UnitSpeak());
  }
}

void MapPet::ControlNpcMove(engine::Vector3 nextPos, int32_t movetype) {
  Pb::Map_UnitMove move;
  move.set_id(id);
  move.set_movetype(movetype);
  move.set_speed(petData ? WalkSpeed(petData->run_speed) : 0);
  move.mutable_nextpos()->set_x(nextPos.x);
  move.mutable_nextpos()->set_y(nextPos.y);
  move.mutable_nextpos()->set_z(nextPos.z);
  OnUnitMove(move);
}

void MapPet::PlayNotInterruptAni(const std::string& aniName, float time, bool _break) {
  Pb::Map_UnitAnimation animation;
  animation.set_time(ActorWorld::Get().NowTime());
  animation.set_id(id);
  animation.set_animation(aniName);
  // Rounded, not cut off: 34.3 as a float lies just below its value and would otherwise become
  // 34299 ms, not 34300.
  animation.set_duration(static_cast<int64_t>(std::llround(time * 1000.0)));
  animation.set_interruptable(_break);
  MotionChange(animation);
}

engine::Routine MapPet::UnitMoveAround() {
  for (;;) {
    const engine::Vector3 target =
        OnGround(centerPos + engine::Vector3{static_cast<float>(Whole(0, 10)), 0, static_cast<float>(Whole(0, 10))});
    const float dist = engine::Vector3::Distance(position(), target);
    ControlNpcMove(target, static_cast<int32_t>(MoveType::MoveOnLand));
    arrival_ = WalkSeconds(dist, petData->run_speed) + Now();
    while (Now() < arrival_) {
      co_await engine::NextFrame{};
      // While the component is disabled the pet is set on its target each frame, yet the loop
      // still waits out the computed walk time.
      if (!enabled()) SetPositionNow(target);
    }
    const float rest = Uniform(30, 120);
    const float restEnd = arrival_ + rest;
    // The rest is at least 30 s, so the upper bound is at least 25 and the range cannot turn over.
    const float firstWait = Uniform(10, rest - 5);
    co_await engine::WaitForSeconds(firstWait);
    if (auto stun = StunSeconds(rest, firstWait)) PlayNotInterruptAni(kStun, *stun, false);
    while (Now() < restEnd) co_await engine::NextFrame{};
  }
}

engine::Routine MapPet::UnitSpeak() {
  static const engine::WaitForSeconds every{2};
  for (;;) {
    if (nextSpeakTime_ < Now()) {
      const auto& speaking = MapPetHooks::isBattleFieldSpeaking;
      if (speaking && !speaking(battleField->field_id)) Messenger::Broadcast(kSpeakEvent, this);
      // Moved on even when nothing was said: a blocked turn is lost, and the next comes 10 to 29 s
      // later, noticed in steps of 2 s.
      nextSpeakTime_ = Now() + static_cast<float>(Whole(10, 30));
    }
    co_await every;
  }
}

void MapPet::OnDestroy() { Character::OnDestroy(); }
