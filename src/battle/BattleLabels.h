#pragma once
// The screen labels that follow battle units: the HP bar of a pet or
// monster (Blood), the rising number of an HP change (DamageText) and the
// rising text of a buff with a description (BuffTipText).
//
// Each kind is a component on a copy of a template the battle window holds;
// copies are made as children of the template's own parent and wait, when
// done, in a static pool of their kind (reused last-in first-out). A label
// made while its canvas is inactive goes straight back to its pool.
//
// Placement: a world point goes through the main camera (viewport), the UI
// camera (screen) and the UI canvas's rectangle (local point); the label's
// anchored position is that point plus the kind's offset.
//
// Ownership: labels are scene objects under the window; pools hold Refs
// (a label destroyed with its window reads as absent). The window empties
// the pools and the bar templates when it goes (ClearPools).
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class SceneObject;
}
namespace Pb {
class Fight_HPChange;
}
namespace Config {
struct BuffItem;
}
class Character;
class FightCharacter;

namespace BattleLabels {
// The canvas-local point over `world`; false without a camera or canvas.
bool WorldToCanvas(engine::Vector3 world, engine::Vector2* out);
// Sets the label's anchored position over `world` plus `offset`; the point
// (with the offset) when it could be placed.
bool PlaceOver(engine::SceneObject& label, engine::Vector3 world, engine::Vector2 offset,
               engine::Vector2* placed = nullptr);
}  // namespace BattleLabels

class Blood : public engine::Component {
 public:
  enum class BloodType : int32_t { PVESelf = 0, PVEEnemy = 1, PVPSelf = 2, PVPEnemy = 3 };

  static inline std::vector<engine::Ref<Blood>> idleBlood;
  static inline std::map<BloodType, engine::Ref<engine::SceneObject>> bloodTemplate;

  engine::Ref<FightCharacter> hangCh;
  engine::Ref<engine::SceneObject> hangTran;
  BloodType bloodType = BloodType::PVESelf;
  float lastHpChangeTime = std::numeric_limits<float>::lowest();
  float lastHp = -1;
  engine::Ref<engine::SceneObject> mainObj;

  static constexpr float kHideAfter = 3;  // s without a change

  static Blood* CreateBlood(FightCharacter* U);
  engine::Routine ShowBloodChange(float alltime, float lastValue, float nowValue);

 protected:
  void Update() override;

 private:
  void BackToPool();
};

class DamageText : public engine::Component {
 public:
  enum class HitType : int32_t { 命中 = 0, 闪避 = 1, 暴击 = 2, 无效 = 3 };

  static inline std::vector<engine::Ref<DamageText>> idleTextlist;

  engine::Ref<Character> hangCh;
  engine::Vector2 offsetPos;
  bool isAgainst = false;
  bool isbuffHurt = false;

  static void CreatDamageText(const Pb::Fight_HPChange& H, engine::SceneObject* tpl);
  void InitDamageText(const Pb::Fight_HPChange& H, FightCharacter& unit);
  engine::Routine CleanName();
  engine::Routine CleanSkillName();

 private:
  engine::Routine RiseAndFade(bool skillStyle);
  void BackToPool();
};

class BuffTipText : public engine::Component {
 public:
  static inline std::vector<engine::Ref<BuffTipText>> idleTextlist;

  engine::Ref<Character> hangCh;
  engine::Ref<engine::SceneObject> offsetTran;
  int32_t effectType = 0;

  static void CreatBuffText(const Config::BuffItem& B, FightCharacter* U, engine::SceneObject* tpl);
  void InitBuffText(const Config::BuffItem& B, FightCharacter& U);
  engine::Routine CleanBuffTip();
  engine::Routine KeepBuffPosition();

 private:
  void BackToPool();
};

// Empties the three pools and the bar templates (the window's end).
void ClearBattleLabelPools();
// Whether the pools and the bar templates are empty.
bool BattleLabelPoolsEmpty();
