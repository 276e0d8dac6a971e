#pragma once
// CommonBossHP: the small window of a challenge-club boss's HP during its
// battle: the boss's icon and level, an HP slider and the HP left as a
// percentage with two decimals (text "-400691").
//
// It hears "CharacterCreateComplate" (a unit's model was made) and
// "BossHPChange" (every HP change on receipt). The boss is the monster
// whose own row has monster_type 5: it sets the slider's maximum, value,
// percentage and level. Any other monster appearing only loads the boss's
// icon. An HP change of any monster moves the bar; other units' changes are
// ignored. A maximum of 0 shows 0.00.
//
// The panel "BossSatae" starts hidden; nothing in the client opens the
// window or shows the panel yet (ControlBossHPBar).
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "tables/BossTables.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine
namespace Pb {
class Fight_HPChange;
}
class Character;

class CommonBossHP : public MainWin {
 public:
  CommonBossHP() = default;
  CommonBossHP(const CommonBossHP& other) : MainWin(other) {}

  int32_t BossID = 0;
  Config::Ptr<Config::ClubBattleData> _bossBattleData_Config;
  engine::Ref<engine::Slider> _bossHPBar;
  engine::Ref<engine::Image> _bossIcon;
  engine::Ref<engine::Text> _bossHPText;
  engine::Ref<engine::Text> _bossLevelText;
  engine::Ref<engine::SceneObject> _bossSatae;
  MessengerListener _listener;

  const Config::Ptr<Config::ClubBattleData>& BossBattleData_Config() const { return _bossBattleData_Config; }
  void OnInit(std::any param) override;
  void ControlBossHPBar(bool show);
  void GetClubBossData(Character* unit);
  void BossHPChange(Pb::Fight_HPChange* H);
  // "0.00" of value / maximum x 100; 0.00 for a maximum of 0.
  static std::string Percent(double value, double max);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowHp(double hp);
};
