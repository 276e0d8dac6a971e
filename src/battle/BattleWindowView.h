#pragma once
// BattleWindowView: what the battle session and the battle presentation ask
// of the battle window (the head-up display of a running battle). The
// window implements it and announces itself while it lives:
//
//   if (BattleWindowView* ui = BattleWindowView::Current()) ui->ShowBossSpeak(id);
//
// There is at most one battle window, so Current() is the open one or none.
// The window announces itself when its object is created (Announce) and
// clears it when the object is destroyed; nobody else writes it. Opened()
// counts the windows announced, so that a holder of a window can tell it
// from a later one at the same address.
//
// The window holds the label templates (HP bars over units, damage numbers,
// buff texts) and makes the labels with them (Blood, DamageText,
// BuffTipText).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Config {
struct BuffItem;
struct SkillInfoItem;
}  // namespace Config
namespace Pb {
class Battle_ComboSkillNotify;
class Battle_UnitData;
class Fight_HPChange;
class Fight_Skill_Replace;
class Fight_Skills;
}  // namespace Pb
namespace engine {
class Component;
class SceneObject;
}  // namespace engine
class Character;
class FightCharacter;
struct SkillInfo;

class BattleWindowView {
 public:
  virtual ~BattleWindowView() = default;

  static BattleWindowView* Current() { return current_; }
  static uint64_t Opened() { return opened_; }

  // The start effect (the prepare notice).
  virtual void ShowStartTime() = 0;
  // Set-up in the middle of a running battle, with its skill bar.
  virtual void HalfWayBattleStart(const Pb::Fight_Skills& skills) = 0;
  // True once the window's root is found (a rejoin waits for it).
  virtual bool IsBuilt() const = 0;
  virtual void InitSkills(const Pb::Fight_Skills& skills) = 0;
  virtual void ReplaceSkills(const Pb::Fight_Skill_Replace& replace) = 0;
  // The server accepted the release of `slot`: the slot's record, or none
  // for a slot outside the bar.
  virtual const SkillInfo* OnSkillResponse(int32_t slot) = 0;
  virtual void OnRecieveComboSkill(const Pb::Battle_ComboSkillNotify& notice) = 0;
  virtual void ShowAiSkillTip(const Config::SkillInfoItem& row, int64_t unitId) = 0;
  virtual void ShowBossSpeak(const std::string& textId) = 0;
  // The versus screen: side 1 own, 2 opponent.
  virtual void AddRoleImageShow(int32_t side, engine::SceneObject* copy, const std::string& nick) = 0;
  virtual void ShowVSAnimation(const std::vector<const Pb::Battle_UnitData*>& own,
                               const std::vector<const Pb::Battle_UnitData*>& enemies) = 0;
  virtual void HideVSAnimation() = 0;
  // A damage number and a buff text over a unit, from the presentation.
  virtual void ShowDamage(const Pb::Fight_HPChange& change) = 0;
  virtual void ShowBuffTip(const Config::BuffItem& buff, FightCharacter& unit) = 0;

 protected:
  void Announce() {
    current_ = this;
    ++opened_;
  }
  static inline BattleWindowView* current_ = nullptr;
  static inline uint64_t opened_ = 0;
};
