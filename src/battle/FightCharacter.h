#pragma once
// FightCharacter: the actor of one battle unit (a pet, a monster or a trap
// that the battle server created), the base of Pet, Monster and Trap. It
// keeps what the server reports of the unit (HP, level, looks, team), its
// dead state with the death and revival presentation, the boss shield, the
// damage and heal records of the statistics page, and the attribute flags
// that block moving, silence skills or hide the unit. Every value comes from
// the server; the unit shows it and tells others through Messenger events
// ("CharacterDead", "FightCharacterRelive", "UnitHPUpdate", "BeSilent",
// "RemoveSilent"), each with the unit (as a Character*) as its argument.
//
// The three silence keys (CanNotUseSkill, CanNotUseActSkill, OnlyAttack)
// are kept as one bitmask: a unit is silenced while any bit is set, and the
// events go out only when that changes.
//
// Ownership: a component on the unit's object under the character holder;
// the battle-unit registry (BattleUnits) holds Refs. Routines (death
// presentation, shield) run on the unit and stop with it.
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "actors/Character.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/BattleKeys.h"
#include "net/EventKey.h"
#include "tables/BattleTables.h"

namespace Pb {
class Battle_UnitData;
class Fight_HPChange;
class Fight_UnitRevive;
class UnitAttrsChangeInfo;
}  // namespace Pb

class FightCharacter : public Character {
 public:
  // A battle unit came back to life, died, its hit points changed, or it
  // was silenced or let speak again. The unit goes as a Character*, as the
  // listeners take it.
  static constexpr EventKey<Character*> kFightCharacterRelive = battlekeys::kFightCharacterRelive;
  static constexpr EventKey<Character*> kCharacterDead{"CharacterDead"};
  static constexpr EventKey<Character*> kUnitHPUpdate{"UnitHPUpdate"};
  static constexpr EventKey<Character*> kBeSilent{"BeSilent"};
  static constexpr EventKey<Character*> kRemoveSilent{"RemoveSilent"};

  enum class DataType : int32_t { Damage = 0, BeDamage = 1, Treat = 2, BeTreat = 3, Count = 4 };
  enum class Attr : int32_t {
    None = 0, Hp = 1, HpMax = 2, Speed = 3, PhysicsAttack = 4, PhysicsAttackP = 5, PhysicsAttackBase = 6,
    MagicAttack = 7, MagicAttackP = 8, MagicAttackBase = 9, HpMaxBase = 10, HpMaxP = 11, SpeedBase = 12,
    SpeedP = 13, PhysicsDefense = 14, PhysicsDefenseP = 15, PhysicsDefenseBase = 16, MagicDefense = 17,
    MagicDefenseP = 18, MagicDefenseBase = 19, Hit = 20, Dodge = 21, Stroke = 22, StrokeDefense = 23,
    DamageIncrease = 24, DamageDecrease = 25, AttackSpeed = 26, Damage = 27, Armor = 28, ImmunityMoveLimit = 29,
    ImmunitySkillLimit = 30, Invincibility = 31, Immortal = 32, ControlImmunity = 33, DeBUFFImmunity = 34,
    CanNotBeHeal = 35, CanNotBeStrike = 36, HasGeneReGroup = 37, NotChooseable = 38, CanNotMove = 39,
    CanNotUseSkill = 40, CanNotUseAISkill = 41, Invisible = 42, CannotBeStrike = 43, StrokeDamage = 44,
    RealInvisible = 45, CanNotUseActSkill = 46, HealIncrease = 47, ChaoFeng = 48, ChaoFengMark = 49,
    OnlyAttack = 50, _Count = 51,
  };
  // Move-block reasons.
  static constexpr const char* kDead = "Dead";
  static constexpr const char* kAttrCanNotMove = "Attr.CanNotMove";

  int64_t uni_id = 0;
  std::string uni_name;
  std::array<int64_t, static_cast<size_t>(DataType::Count)> DataRecods{};
  Config::Ptr<Config::UnitItem> unitConfig;
  engine::Ref<engine::SceneObject> effShieldObj;
  int32_t depa1 = 0;
  int32_t depa2 = 0;
  int64_t hpMax = 0;
  int64_t hp = 0;
  int32_t lv = 0;
  bool isLight = false;
  bool isHeterochrome = false;
  bool IsDead = false;
  bool IsDeadUnit() const override { return IsDead; }
  engine::Ref<engine::SceneObject> deadBallObj;
  engine::Ref<engine::SceneObject> deadEffect;
  engine::Ref<engine::SceneObject> guangquanTip;
  engine::RoutineHandle creatShieldRoutine;

  int64_t Hp() const { return hp; }
  void SetHp(int64_t value) { hp = value; }
  // The unit's table model row exists but its body has not loaded, or it has
  // no model row at all.
  bool HasBody() const { return static_cast<bool>(mainBody); }

  // A new unit for record R under the character holder, or none for a type
  // other than Pet (2), Monster (4) and Trap (8).
  static FightCharacter* CreateFightCharacter(const Pb::Battle_UnitData& R);

  virtual void Init(const Pb::Battle_UnitData& R);
  void OnDataUpdate(const Pb::Battle_UnitData& R);
  void OnUnitDie();
  void OnUnitRelive(const Pb::Fight_UnitRevive& V);
  void OnHpChange(const Pb::Fight_HPChange& H);
  void RecodDamageData(const Pb::Fight_HPChange& H);
  void OnAttrsChange(const Pb::UnitAttrsChangeInfo& A);
  void ChangeCharacterShield(bool on);

  // Deaths so far: a death presentation belongs to the death that started it.
  int32_t deathCount() const { return deathCount_; }

 protected:
  // Character.InitCh for a battle unit: type, ids, owner, kind, name, speed,
  // managers, ground snap, shadow.
  void InitChUnit(const Pb::Battle_UnitData& R);
  // The formation's look at the controlled place after an own pet died or
  // came back; pets override it.
  virtual void CheckFormationPlace() {}
  engine::Routine ShowEffShield();
  engine::Routine ShowDeadEffect(int32_t death);
  // The death of a record or a frame; `broadcastFirst` sends "CharacterDead"
  // before the formation check (the record's order).
  void Die(bool broadcastFirst);
  void ShowFxChildren(bool show);
  // Shows or hides the body, when it has one.
  void ShowBody(bool show);
  // Places the unit at `pos` with the ground height there.
  void PlaceOnGround(engine::Vector3 pos);

 private:
  int32_t deathCount_ = 0;
};

// The name of a CharacterType value ("Pet", "Monster", ...), the type number
// for others.
std::string CharacterTypeName(int32_t type);
