#pragma once
// DropOutProp: a dropped reward's small model flying to the player. The
// reward-tip queue drops it beside the own character under the main map
// scene's prop group; it rises for 0.8 s (4 units a second), then swoops in
// 0.3 s along a quadratic Bezier curve to 2 units above the character's
// current position, and vanishes while a system chat line reports the item
// and count with any experience bonuses (the role or pet experience notice's
// rates, used once, and the teammate bonus of field and dungeon battles).
// Items of prop type 1 spin 15 degrees a frame about the downward axis.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/tips/TipHooks.h"

class DropOutProp : public engine::Component {
 public:
  static constexpr int32_t kFieldBattle = 2;
  static constexpr int32_t kFBBattle = 4;
  static constexpr float kRiseSeconds = 0.8f;
  static constexpr float kRiseSpeed = 4;
  static constexpr float kSwoopSeconds = 0.3f;

  bool _isCanMove = false;
  float ShotSpeed = 20;
  engine::RoutineHandle _routine;
  int32_t BattleType = 0;
  RewardTipEntry TipData;

  void Init(const RewardTipEntry& tipData, int32_t battleType);
  // The chat line of the drop (none for an experience count below 1).
  void AddSystemMessage();
  // The extra text of the line (empty or wrapped in green brackets); the
  // experience notice of the item is used up.
  std::string ExtraText() { return ExperienceNote(TipData.id, BattleType); }
  // The same for any gain of item `id` won in a battle of `battleType` (the
  // HUD's flying got-item icon writes it too).
  static std::string ExperienceNote(int64_t id, int32_t battleType);
  // The player's (100) and the pets' (101) experience.
  static constexpr int64_t kRoleExp = 100;
  static constexpr int64_t kPetExp = 101;
  static bool IsExperience(int64_t id) { return id == kRoleExp || id == kPetExp; }

  // The reward-tip queue's 3D path: rebuilds the drop ring (nine points on
  // the ground around the own character, the next place back at the first)
  // and loads the item's model, which on arrival takes the ring's next place
  // under the map's prop group and flies; items of prop type 1, and drops
  // while there is no own actor, only write their line.
  static void Drop(const RewardTipEntry& item, int32_t battleType);

 protected:
  void Update() override;

 private:
  engine::Routine Flight();
};
