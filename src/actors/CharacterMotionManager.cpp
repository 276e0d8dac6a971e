/*
 * Picks the animation state of one actor and writes it to the animator as two values, the state
 * number and the interrupt flag. Server orders wait in a queue; a pass makes an order current once
 * its start time has come and the current one no longer blocks. When no order gave a state,
 * locomotion derives one from riding, walking or water. After the write both values go back to
 * zero, so the next pass decides afresh. Death and outside interrupts write to the animator
 * directly, without waiting for a pass.
 */
#include "actors/CharacterMotionManager.h"

#include <array>
#include <charconv>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "qz/Logger.h"
#include "ui/models/ModelServices.h"

namespace {
// The position in this list is the number the animator receives, so the order must stay equal to
// ChActionType; an entry put in the middle shifts the constants below as well.
constexpr std::array<std::string_view, 79> kNames = {
    "idle", "walk", "run", "hit", "die", "stun", "stand", "attack_pre", "attack_act", "attack_after",
    "skill1_pre", "skill1_act", "skill1_after", "skill2_pre", "skill2_act", "skill2_after", "skill3_pre",
    "skill3_act", "skill3_after", "skill4_pre", "skill4_act", "skill4_after", "skill5_pre", "skill5_act",
    "skill5_after", "skill6_pre", "skill6_act", "skill6_after", "skill7_pre", "skill7_act", "skill7_after",
    "skill8_pre", "skill8_act", "skill8_after", "skill9_pre", "skill9_act", "skill9_after", "skill10_pre",
    "skill10_act", "skill10_after", "skill11_pre", "skill11_act", "skill11_after", "skill12_pre", "skill12_act",
    "skill12_after", "ride_idle_1", "ride_run_1", "ride_idle_2", "ride_run_2", "ride_idle_3", "ride_run_3",
    "dance", "dance_1", "collection", "talk1", "talk2", "win", "lose", "capture", "capture1", "swim", "swim1",
    "qiqiu", "run_1", "shengshou", "shengshou_idle", "walk_idle", "idle_bxz", "fly", "fly_1", "xs_1", "xs_2",
    "xs_3", "zhuantou", "axin_jq", "juqing_qiudiu", "revive", "count"};
// When an animation's time is up. Its start and length come from a server:
// a sum past the range is held at its bound (an endless action) instead of
// wrapping.
int64_t EndOf(const TimedAnimation& animation) { return engine::AddSat(animation.time, animation.duration); }

// Positions in kNames. swim is used for moving in water and swim1 for staying still in it.
constexpr int32_t kRun = 2, kSwim = 61, kSwim1 = 62, kRideIdle1 = 46, kRideRun1 = 47;

// The riding state of a seat: "ride_run_{seat}" / "ride_idle_{seat}"; none
// outside seats 1..3.
std::optional<int32_t> RideState(bool running, int32_t seat) {
  // The idle and run names of the seats alternate in the list, so each seat adds 2: seat 2 running
  // gives 47 + 2 = 49, "ride_run_2".
  if (seat < 1 || seat > 3) return std::nullopt;
  return (running ? kRideRun1 : kRideIdle1) + 2 * (seat - 1);
}
}  // namespace

std::optional<int32_t> CharacterMotionManager::ParseAction(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int32_t>(i);
  int32_t value = 0;
  // The number must use up the whole text: "12" gives 12, "12a" gives none. Its range is not
  // checked, so "500" gives 500 although no name has that position.
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error == std::errc() && end == name.data() + name.size() && !name.empty()) return value;
  return std::nullopt;
}

std::string_view CharacterMotionManager::ActionName(int32_t value) {
  return value >= 0 && value < static_cast<int32_t>(kNames.size()) ? kNames[static_cast<size_t>(value)] : "";
}

// Raising the flag also drops the current action, so a queued order that is due can start in the
// next pass. Lowering it leaves the current action alone.
void CharacterMotionManager::Setinterrupt(bool value) {
  interrupt_ = value;
  if (value) currPlayAnimation.reset();
}

bool CharacterMotionManager::IsCanMove() const {
  if (!owner || !owner->animator()) return false;
  if (!currPlayAnimation || currPlayAnimation->interruptable) return true;
  // An action that cannot be interrupted and has no length holds the actor until something
  // replaces or drops it. With time 1000 and duration 500 moving is allowed again from 1500.
  if (currPlayAnimation->duration <= 0) return false;
  return ActorWorld::Get().NowTime() >= EndOf(*currPlayAnimation);
}

void CharacterMotionManager::InterrupeCurAction() {
  currPlayAnimation.reset();
  Setinterrupt(true);
  // Written at once, because the next pass may be some frames away; that pass writes the pending
  // flag again.
  if (owner)
    if (engine::Animator* a = owner->animator()) a->SetBool("interrupt", true);
}

// Writes the death state (4, "die") here because update() returns early for dead pets and monsters
// and would not deliver it. The queue is emptied so that no earlier order plays over the death.
void CharacterMotionManager::CharacterDie() {
  if (!owner) return;
  if (engine::Animator* a = owner->animator()) {
    a->SetBool("interrupt", false);
    a->SetInteger("actionType", 4);
  }
  currPlayAnimation.reset();
  unitAnimations.clear();
  interrupt_ = false;
}

bool CharacterMotionManager::Blocks(const TimedAnimation& current, int64_t now) const {
  if (current.interruptable) return false;
  // The end moment itself still blocks: an action ending at 1500 lets the next one in from 1501.
  return current.duration <= 0 || EndOf(current) >= now;
}

void CharacterMotionManager::update() {
  // A dead battle pet or monster keeps showing its death.
  using Type = Character::CharacterType;
  if (owner && (owner->type == Type::Pet || owner->type == Type::Monster) && owner->IsDeadUnit()) return;
  // With nothing queued and no interrupt pending, three of four frames are skipped. A current
  // action does not lift this limit, so its end can be noticed a few frames late.
  if (!interrupt_ && unitAnimations.empty() && engine::Time::frameCount() % 4 != 0) return;
  const int64_t now = ActorWorld::Get().NowTime();
  // Orders still in the future are stepped over, not waited for, so the queue need not be sorted
  // by time. After an erase the next entry slides into position i, which is why i stays. If
  // several due orders can be interrupted, the last of them wins in this pass.
  for (size_t i = 0; i < unitAnimations.size();) {
    TimedAnimation& entry = unitAnimations[i];
    if (entry.time > now) {
      ++i;
      continue;
    }
    // The due order stays in the queue and is tried again in later passes.
    if (currPlayAnimation && Blocks(*currPlayAnimation, now)) break;
    currPlayAnimation = std::move(entry);
    unitAnimations.erase(unitAnimations.begin() + static_cast<std::ptrdiff_t>(i));
    // An unknown name leaves actionType as it was, yet its entry is current and can block others
    // until its time is up.
    if (auto value = ParseAction(currPlayAnimation->animation))
      actionType = *value;
    else
      Qz::Logger::LogError("action is not exist:" + currPlayAnimation->animation);
  }
  // Lengths below 1 mean endless and do not expire here. The interrupt flag goes out with state 0
  // so the animator leaves the finished action.
  if (currPlayAnimation && currPlayAnimation->duration >= 1 && EndOf(*currPlayAnimation) < now) {
    currPlayAnimation.reset();
    actionType = 0;
    interrupt_ = true;
  }
  // Zero here means that no order chose a state in this pass. A player coming down from the sky
  // keeps 0 instead of getting a walking state.
  if (IsCanMove() && actionType == 0 && owner &&
      !(owner->type == Character::CharacterType::Player && owner->moveType == Character::MoveType::LandFromSky))
    Locomotion();
  if (!owner) return;
  engine::Animator* a = owner->animator();
  if (!a) return;
  if (!IsCanMove() && actionType == kRun) actionType = 0;
  // The last values are recorded only when they are written, and Locomotion() falls back on
  // lastActionType_ for a seat without a riding state.
  if (a->isInitialized() && a->isActiveAndEnabled()) {
    lastActionType_ = actionType;
    lastInterrupt_ = interrupt_;
    a->SetInteger("actionType", actionType);
    a->SetBool("interrupt", interrupt_);
  }
  // A state is sent for one pass only. The returns above skip this reset, so an order taken while
  // the actor has no animator keeps its value for a later pass.
  actionType = 0;
  interrupt_ = false;
}

// Riding goes first, then the escort cart, then land or water. The caller has checked owner.
void CharacterMotionManager::Locomotion() {
  Player* p = owner->type == Character::CharacterType::Player ? static_cast<Player*>(owner) : nullptr;
  int32_t mountId = 0;
  const bool walking = owner->moveTime > 0;
  if (p && p->IsRideMount() && p->RideBaseHorseID() > 0) {
    mountId = p->RideBaseHorseID();
    // A seat without a riding state keeps the state of the last pass.
    if (auto state = RideState(walking, p->MountTeamPos))
      actionType = *state;
    else
      actionType = lastActionType_;
    if (!walking && p->mainBody) p->mainBody->SetLocalPosition(engine::Vector3::zero());
    if (p->m_RideMount && p->m_RideMount->myAnimator) {
      if (walking)
        p->m_RideMount->RidemountMoving();
      else
        p->m_RideMount->RidemountIdle();
    }
  } else if (p && p->IsCampTrans()) {
    mountId = p->m_CampTransData->rideId;
    // The cart has no seat number; it uses the states of seat 1.
    actionType = walking ? kRideRun1 : kRideIdle1;
    if (!walking && p->mainBody) p->mainBody->SetLocalPosition(engine::Vector3::zero());
    if (walking)
      p->m_CampTransData->RidemountMoving();
    else
      p->m_CampTransData->RidemountIdle();
  } else if (walking) {
    if (owner->IsInOrOnWater()) {
      actionType = kSwim;
    } else {
      actionType = kRun;
      // Moves the step counter on when the walk passes the next step time. With interval 0.4 and
      // counter 2, a moveTime of 0.9 is past 0.8, so the counter becomes ceil(2.25) = 3; a long
      // frame may skip steps.
      if (p && p->IsMyCharacter() && owner->moveTime > owner->footStepInterval * owner->footStepN())
        owner->SetfootStepN(static_cast<int32_t>(std::ceil(owner->moveTime / owner->footStepInterval)));
    }
  } else if (owner->IsInOrOnWater()) {
    actionType = kSwim1;
  } else if (engine::Animator* a = owner->animator();
             a && a->gameObject()->activeInHierarchy() && a->GetCurrentAnimatorStateInfo(0).IsName("run")) {
    // The actor stands but its animator is still in "run": the interrupt makes it leave that
    // state.
    Setinterrupt(true);
  }
  if (mountId != 0 && mountId != LoadedClip_MountId && p) {
    // Set before the load ends, so later passes do not start it again. It is kept after
    // dismounting, so mounting the same id again loads nothing.
    LoadedClip_MountId = mountId;
    // The load can outlive the actor, so the callback goes through a checked Ref.
    engine::Ref<Character> self(owner);
    auto done = [self] {
      if (Character* ch = self.get(); ch && ch->motionManager) ch->motionManager->cor_loadrideclip_ = {};
    };
    cor_loadrideclip_ =
        LoadRideClip(owner->animator(), overrideController_, mountId, p->PlayerSex, cor_loadrideclip_, done);
  }
}

engine::RoutineHandle CharacterMotionManager::LoadRideClip(
    engine::Animator* animator, std::shared_ptr<engine::AnimatorOverrideController> overrideController,
    int64_t mountId, int32_t sex, engine::RoutineHandle c, std::function<void()> loadCallback) {
  return RideClips::Load(animator, std::move(overrideController), mountId, sex, c, std::move(loadCallback));
}
