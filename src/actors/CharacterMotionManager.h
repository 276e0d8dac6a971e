#pragma once
// CharacterMotionManager: decides which animation state an actor shows and
// writes it into the actor's animator as "actionType" (int) and "interrupt"
// (bool). Its input is the queue of timed animations the servers order
// (Map_UnitAnimation, through Character::MotionChange) and the actor's own
// locomotion (walking or standing, on land, in water, on a mount or an
// escort cart). One pass runs from the actor's per-frame hook, every fourth
// frame unless something is queued or an interrupt is pending.
//
// Ownership: owned by its Character; `owner` is that actor.
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RoutineFwd.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
}  // namespace engine

class Character;

struct TimedAnimation {
  int64_t time = 0;
  int64_t id = 0;
  std::string animation;
  int64_t duration = 0;
  bool interruptable = false;
};

class CharacterMotionManager {
 public:
  enum class ChActionType : int32_t {
    idle, walk, run, hit, die, stun, stand, attack_pre, attack_act, attack_after,
    skill1_pre, skill1_act, skill1_after, skill2_pre, skill2_act, skill2_after, skill3_pre, skill3_act, skill3_after,
    skill4_pre, skill4_act, skill4_after, skill5_pre, skill5_act, skill5_after, skill6_pre, skill6_act, skill6_after,
    skill7_pre, skill7_act, skill7_after, skill8_pre, skill8_act, skill8_after, skill9_pre, skill9_act, skill9_after,
    skill10_pre, skill10_act, skill10_after, skill11_pre, skill11_act, skill11_after, skill12_pre, skill12_act,
    skill12_after, ride_idle_1, ride_run_1, ride_idle_2, ride_run_2, ride_idle_3, ride_run_3, dance, dance_1,
    collection, talk1, talk2, win, lose, capture, capture1, swim, swim1, qiqiu, run_1, shengshou, shengshou_idle,
    walk_idle, idle_bxz, fly, fly_1, xs_1, xs_2, xs_3, zhuantou, axin_jq, juqing_qiudiu, revive, count
  };
  // The value of an action name (exact; a decimal number is the value
  // itself); none for a name that is not an action.
  static std::optional<int32_t> ParseAction(std::string_view name);
  // The name of an action value ("" outside the list).
  static std::string_view ActionName(int32_t value);

  explicit CharacterMotionManager(Character* ch) : owner(ch) {}

  Character* owner;
  int32_t actionType = 0;
  std::deque<TimedAnimation> unitAnimations;
  std::optional<TimedAnimation> currPlayAnimation;
  int32_t LoadedClip_MountId = 0;

  void MotionChange(TimedAnimation animation) { unitAnimations.push_back(std::move(animation)); }
  bool interrupt() const { return interrupt_; }
  void Setinterrupt(bool value);
  bool IsCanMove() const;
  void InterrupeCurAction();
  void CharacterDie();
  void update();

  // Loads the riding clips of `mountId` into the animator (see the model
  // layer's RideClips::Load); the started routine.
  static engine::RoutineHandle LoadRideClip(engine::Animator* animator,
                                            std::shared_ptr<engine::AnimatorOverrideController> overrideController,
                                            int64_t mountId, int32_t sex, engine::RoutineHandle c,
                                            std::function<void()> loadCallback);

  int32_t lastActionType() const { return lastActionType_; }
  bool lastInterrupt() const { return lastInterrupt_; }

 private:
  bool Blocks(const TimedAnimation& current, int64_t now) const;
  void Locomotion();

  bool interrupt_ = false;
  std::shared_ptr<engine::AnimatorOverrideController> overrideController_;
  engine::RoutineHandle cor_loadrideclip_;
  int32_t lastActionType_ = 0;
  bool lastInterrupt_ = false;
};
