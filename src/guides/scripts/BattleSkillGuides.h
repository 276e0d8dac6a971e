#pragma once
// The battle skill guides: a hand and a talk on the battle window's first
// skill slot.
//
// - ThreeTaskGuide (3), in the first story battle: waits for the battle
//   window, then for its first slot to be usable; the hand goes on the
//   player's tap, any skill release hides all. An HP change caused by
//   "tavok_50301" shows the restraint talk (each time) and completes the
//   guide 3 s after the first; the story battle's end completes it when won
//   and closes it unreported when lost. A battle window without the slot
//   completes at once.
// - SecondCombatSkillRelease (35), in the novice guide battle: already
//   completed closes at once; the hand waits for the slot's "enable"; a tap
//   on it, any skill-release answer or any battle end (heard from two
//   frames after the pointer) completes it. A battle end before that is not
//   seen: the guide waits on for the slot. The battle window closing before
//   the pointer closes it unreported. Also started directly when a task talk
//   enters the guide battle.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

namespace Pb {
class Fight_HPChange;
}
class MainWin;

// What both share: waiting for the battle window, then the hand.
class BattleWindowGuide : public GuideBase {
 public:
  explicit BattleWindowGuide(Row row) : GuideBase(std::move(row)) {}

 protected:
  // Once the battle window is found (waited for frame by frame, without a
  // time limit), the guide's window opens and ShowTalkAndHand runs.
  engine::Routine WaitWindowOpen();
  virtual engine::Routine ShowTalkAndHand() = 0;

  engine::Ref<MainWin> winBattle;
  bool isOnclickSkill = false;
};

class ThreeTaskGuide : public BattleWindowGuide {
 public:
  static constexpr int32_t kGuideId = 3;
  static constexpr const char* kSkillPath = "offset/right/skill/list/item0/enable";
  static constexpr const char* kSourceSkill = "tavok_50301";
  static constexpr double kLastHideSeconds = 3;
  explicit ThreeTaskGuide(Row row) : BattleWindowGuide(std::move(row)) {}
  void Start() override;

  static void Register();

 private:
  engine::Routine ShowTalkAndHand() override;
  engine::Routine LastHideGuide();
  void RecvAttributeRestraint(Pb::Fight_HPChange* hpChange);
  void DramaBattleWin(int32_t battleType, bool iswin);

  bool closing_ = false;
};

class SecondCombatSkillRelease : public BattleWindowGuide {
 public:
  static constexpr int32_t kGuideId = 35;
  explicit SecondCombatSkillRelease(Row row) : BattleWindowGuide(std::move(row)) {}
  void Start() override;

 private:
  engine::Routine ShowTalkAndHand() override;
  void Done();
};
