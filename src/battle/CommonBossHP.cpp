/*
 * Fills a boss HP panel from two events: a unit's creation and an HP change. Awake finds the
 * widgets, Start hides the panel and subscribes, and OnInit supplies the BossID with which the
 * club row is looked up. The creation of the boss sets the slider's maximum, against which later
 * HP changes are turned into a percentage. Each widget is held by a Ref and tested before use, so
 * a missing one is skipped.
 */
#include "battle/CommonBossHP.h"

#include "actors/Character.h"
#include "battle/BattleUnitKinds.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "net/BattleKeys.h"
#include "net/Messenger.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/BattleTables.h"
#include "ui/localization/Localization.h"

namespace {

// A null root, a path that leads nowhere and an object without the component all give null.
template <class T>
T* ComponentAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* obj = root ? root->Find(path) : nullptr;
  return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace

void CommonBossHP::Awake() {
  _bossSatae = gameObject()->Find("BossSatae");
  // The other paths are relative to this panel, so without it every widget reference stays empty.
  engine::SceneObject* panel = _bossSatae.get();
  _bossHPBar = ComponentAt<engine::Slider>(panel, "BossHPBar");
  _bossIcon = ComponentAt<engine::Image>(panel, "BossHead/Icon");
  _bossHPText = ComponentAt<engine::Text>(panel, "BossHPBar/Text");
  _bossLevelText = ComponentAt<engine::Text>(panel, "BossHead/LvText");
}

void CommonBossHP::Start() {
  ControlBossHPBar(false);
  _listener.AddListener(Character::kCreatedEvent, {this, &CommonBossHP::GetClubBossData});
  _listener.AddListener(battlekeys::kBossHPChange, {this, &CommonBossHP::BossHPChange});
}

void CommonBossHP::OnDestroy() {
  // The listeners are bound to this object, so they must go before it does.
  _listener.RemoveAllListener();
}

void CommonBossHP::OnInit(std::any param) {
  // A parameter of another type leaves BossID as it was, 0 at first.
  if (const int32_t* id = engine::ParamCast<int32_t>(&param)) BossID = *id;
}

void CommonBossHP::ControlBossHPBar(bool show) {
  if (engine::SceneObject* panel = _bossSatae.get()) panel->SetActive(show);
}

// For example, 250 of 1000 gives "25.00".
std::string CommonBossHP::Percent(double value, double max) {
  // Guard: a maximum of 0 would divide by zero.
  return Qz::Format("{0:0.00}", max != 0 ? value / max * 100 : 0.0);
}

// The text is worked out from the slider's own value and maximum, so the maximum must be set
// before this call. Without a slider the text is left alone too.
void CommonBossHP::ShowHp(double hp) {
  if (engine::Slider* bar = _bossHPBar.get()) {
    bar->SetValueWithoutNotify(static_cast<float>(hp));
    if (engine::Text* text = _bossHPText.get())
      text->SetText(Localization::StrFormat("-400691", Percent(bar->value(), bar->maxValue())));
  }
}

void CommonBossHP::GetClubBossData(Character* unit) {
  if (!unit || unit->type != Character::CharacterType::Monster) return;
  _bossBattleData_Config = Config::ClubBattleData::GetClubBattleData(BossID);
  const auto& row = _bossBattleData_Config;
  // Guard: a missing club row or an empty monster list loads no icon.
  if (row && !row->unit_monsterid.empty() && !row->unit_monsterid[0].empty())
    if (auto first = Config::MonsterData::GetMonsterData(row->unit_monsterid[0][0])) {
      // The load can end after the window is gone, so the callback holds a Ref to the image and
      // not the window itself.
      engine::Ref<engine::Image> icon = _bossIcon;
      StartRoutine(BundleLoader::LoadAssetAsync("prop_icon", first->prop_icon, [icon](std::shared_ptr<engine::Asset> a) {
        engine::Image* image = icon.get();
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(a);
        if (!image || !sprite) return;
        image->SetSprite(sprite);
        image->SetColor(engine::Color::white());
      }, engine::AssetKind::Sprite));
    }
  auto* monster = dynamic_cast<Monster*>(unit);
  // The icon load above has already begun for any monster; from here on only the boss passes.
  if (!monster || !monster->monsterConfig || monster->monsterConfig->monster_type != 5) return;
  // The maximum comes first because ShowHp divides by it: with hpMax 2000 and hp 500 the text
  // shows 25.00.
  if (engine::Slider* bar = _bossHPBar.get()) bar->SetMaxValue(static_cast<float>(monster->hpMax));
  ShowHp(static_cast<double>(monster->hp));
  // Guard: without its club row the level stays empty.
  if (engine::Text* level = _bossLevelText.get()) level->SetText(row ? std::to_string(row->unit_level) : "");
}

void CommonBossHP::BossHPChange(Pb::Fight_HPChange* H) {
  // Any monster's change moves the bar; other units' are ignored.
  if (!H) return;
  FightCharacter* unit = BattleUnits::GetFightCharacter(H->id());
  if (!unit || unit->type != Character::CharacterType::Monster) return;
  // H carries the HP that is left, not the difference, so a missed change does not make later ones
  // wrong.
  ShowHp(static_cast<double>(H->hp()));
  Qz::Logger::LogFormat("#bossHP# ：{0}", H->hp());
}
