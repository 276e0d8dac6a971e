#pragma once
// BattleWindowStandIn: the least of the battle window the presentation
// needs until the window is built. It records every window call (in
// MapStandIns, "WinBattle.<call> ...") and shows the real screen labels:
// it makes, under the UI canvas, the object "WinBattleStandIn" with the
// label templates the window would hold ("blood/selfPVETemplate",
// "blood/enemyPVETemplate", "damage/hurtTemplate", "bufftip/tipTemplate"),
// registers the bar templates, and answers ShowDamage, ShowBuffTip and
// ShowBlood with DamageText, BuffTipText and Blood.
//
// While it lives it is the open battle window (BattleWindowView::Current);
// its end empties the label pools and the bar templates. It serves tests
// that need the labels without the whole window.
// Threads: main thread only.

#include <cstdint>
#include <unordered_map>

#include "battle/BattleWindowView.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class Blood;

class BattleWindowStandIn : public engine::Component, public BattleWindowView {
 public:
  // A new stand-in under the UI canvas (a scene root without one).
  static BattleWindowStandIn* Open();

  void ShowDamage(const Pb::Fight_HPChange& H) override;
  void ShowBuffTip(const Config::BuffItem& B, FightCharacter& unit) override;
  void AddRoleImageShow(int32_t side, engine::SceneObject* copy, const std::string& nick) override;
  void ShowVSAnimation(const std::vector<const Pb::Battle_UnitData*>& own,
                       const std::vector<const Pb::Battle_UnitData*>& enemies) override;
  void HideVSAnimation() override;
  void HalfWayBattleStart(const Pb::Fight_Skills& skills) override;
  // The rest of the window records its calls and does nothing.
  void ShowStartTime() override;
  bool IsBuilt() const override { return true; }
  void InitSkills(const Pb::Fight_Skills& skills) override;
  void ReplaceSkills(const Pb::Fight_Skill_Replace& replace) override;
  const SkillInfo* OnSkillResponse(int32_t slot) override;
  void OnRecieveComboSkill(const Pb::Battle_ComboSkillNotify& notice) override;
  void ShowAiSkillTip(const Config::SkillInfoItem& row, int64_t unitId) override;
  void ShowBossSpeak(const std::string& textId) override;
  // WinBattle.ShowBlood: at most one bar per unit.
  Blood* ShowBlood(FightCharacter& unit);

  engine::SceneObject* Template(const char* path) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unordered_map<int64_t, engine::Ref<Blood>> bars_;
};
