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
// While it lives it is the open battle window (BattleWindowCalls::open);
// its end empties the label pools and the bar templates.
// Threads: main thread only.

#include <cstdint>
#include <unordered_map>

#include "battle/BattleWindowCalls.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class Blood;

class BattleWindowStandIn : public engine::Component, public BattleWindowCalls {
 public:
  // A new stand-in under the UI canvas (a scene root without one).
  static BattleWindowStandIn* Open();

  void ShowDamage(const Pb::Fight_HPChange& H) override;
  void ShowBuffTip(const Config::BuffItem& B, FightCharacter& unit) override;
  void AddRoleImageShow(int64_t unitId) override;
  void ShowVSAnimation() override;
  void HideVSAnimation() override;
  void HalfWayBattleStart() override;
  // WinBattle.ShowBlood: at most one bar per unit.
  Blood* ShowBlood(FightCharacter& unit);

  engine::SceneObject* Template(const char* path) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unordered_map<int64_t, engine::Ref<Blood>> bars_;
};
