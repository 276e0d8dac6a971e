/*
 * Makes a small tree of label templates under the UI canvas and answers the window calls with
 * them. Awake builds the templates and then puts the object in current_, through which callers
 * reach it. Damage, buff and HP bar calls go on to the label classes, and nearly all the others
 * only leave a line in MapStandIns. A template is looked up again by its path at each use, so the
 * names given in Awake and the paths used by ShowDamage and ShowBuffTip must stay the same.
 */
#include "battle/BattleWindowStandIn.h"

#include <string>

#include "battle/BattleLabels.h"
#include "battle/FightCharacter.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/battle/fight.pb.h"
#include "tables/EffectTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapStandIns.h"

namespace {

using engine::SceneObject;

SceneObject* Node(const char* name, SceneObject* parent, bool active = true) {
  SceneObject* obj = SceneObject::Create(name, parent);
  obj->AddComponent<engine::RectTransform>();
  obj->SetActive(active);
  return obj;
}

void AddText(SceneObject* parent, const char* name) { Node(name, parent)->AddComponent<engine::Text>(); }

// The template's root is inactive, so the pattern itself does not show on the screen; the two
// images lie below bg.
SceneObject* BarTemplate(SceneObject* parent, const char* name) {
  SceneObject* bar = Node(name, parent, false);
  SceneObject* bg = Node("bg", bar);
  Node("blood", bg)->AddComponent<engine::Image>();
  Node("blood_", bg)->AddComponent<engine::Image>();
  return bar;
}

}  // namespace

BattleWindowStandIn* BattleWindowStandIn::Open() {
  WindowManager* windows = WindowManager::Instance().get();
  SceneObject* canvas = windows && windows->_Canvas ? windows->_Canvas->gameObject() : nullptr;
  SceneObject* root = Node("WinBattleStandIn", canvas);
  return root->AddComponent<BattleWindowStandIn>();
}

void BattleWindowStandIn::Awake() {
  SceneObject* root = gameObject();
  SceneObject* blood = Node("blood", root);
  // ShowBlood hands Blood::CreateBlood the unit alone, so the bar templates are registered here,
  // while the other two labels get their template as an argument.
  Blood::bloodTemplate[Blood::BloodType::PVESelf] = BarTemplate(blood, "selfPVETemplate");
  Blood::bloodTemplate[Blood::BloodType::PVEEnemy] = BarTemplate(blood, "enemyPVETemplate");
  SceneObject* hurt = Node("hurtTemplate", Node("damage", root), false);
  AddText(hurt, "hurt");
  // These variants start hidden inside the template, unlike the "hurt" text beside them.
  for (const char* name : {"miss", "invalid", "boom"}) Node(name, hurt, false);
  Node("pet", Node("icon", hurt, false))->AddComponent<engine::Image>();
  SceneObject* tip = Node("tipTemplate", Node("bufftip", root), false);
  AddText(tip, "hurt");
  Node("add", tip, false);
  Node("decrease", tip, false);
  // Set last, so that whoever finds the window through Current() also finds its templates.
  current_ = this;
}

void BattleWindowStandIn::OnDestroy() {
  ClearBattleLabelPools();
  // Only the current window clears the pointer: if A is opened, then B, and A is destroyed,
  // current_ still names B.
  if (current_ == this) current_ = nullptr;
}

SceneObject* BattleWindowStandIn::Template(const char* path) const { return gameObject()->Find(path); }

// A change of 120 on unit 7 is recorded as "WinBattle.ShowDamage 7 120" before the label is made.
void BattleWindowStandIn::ShowDamage(const Pb::Fight_HPChange& H) {
  MapStandIns::Record("WinBattle.ShowDamage " + std::to_string(H.id()) + " " + std::to_string(H.value()));
  DamageText::CreatDamageText(H, Template("damage/hurtTemplate"));
}

void BattleWindowStandIn::ShowBuffTip(const Config::BuffItem& B, FightCharacter& unit) {
  MapStandIns::Record("WinBattle.ShowBuffTip " + std::to_string(B.id) + " " + std::to_string(unit.id));
  BuffTipText::CreatBuffText(B, &unit, Template("bufftip/tipTemplate"));
}

// The kept bar is reused only while it lives, is active and still hangs on this very unit. In all
// other cases a new bar takes over the entry for the id, which also covers a new unit object under
// an old id.
Blood* BattleWindowStandIn::ShowBlood(FightCharacter& unit) {
  if (Blood* bar = bars_[unit.id].get(); bar && bar->gameObject()->activeSelf() && bar->hangCh.get() == &unit)
    return bar;
  Blood* bar = Blood::CreateBlood(&unit);
  bars_[unit.id] = bar;
  return bar;
}

// A missing copy is recorded as "-", which keeps the number of fields the same.
void BattleWindowStandIn::AddRoleImageShow(int32_t side, engine::SceneObject* copy, const std::string& nick) {
  MapStandIns::Record("WinBattle.AddRoleImageShow " + std::to_string(side) + " " +
                      (copy ? copy->name() : std::string("-")) + " " + nick);
}
void BattleWindowStandIn::ShowVSAnimation(const std::vector<const Pb::Battle_UnitData*>& own,
                                          const std::vector<const Pb::Battle_UnitData*>& enemies) {
  MapStandIns::Record("WinBattle.ShowVSAnimation " + std::to_string(own.size()) + " " + std::to_string(enemies.size()));
}
void BattleWindowStandIn::HideVSAnimation() { MapStandIns::Record("WinBattle.HideVSAnimation"); }
void BattleWindowStandIn::HalfWayBattleStart(const Pb::Fight_Skills&) {
  MapStandIns::Record("WinBattle.HalfWayBattleStart");
}
void BattleWindowStandIn::ShowStartTime() { MapStandIns::Record("WinBattle.ShowStartTime"); }
void BattleWindowStandIn::InitSkills(const Pb::Fight_Skills&) { MapStandIns::Record("WinBattle.InitSkills"); }
void BattleWindowStandIn::ReplaceSkills(const Pb::Fight_Skill_Replace&) {
  MapStandIns::Record("WinBattle.ReplaceSkills");
}
// Leaves no record. The null answer reads to the caller as a slot outside the bar.
const SkillInfo* BattleWindowStandIn::OnSkillResponse(int32_t) { return nullptr; }
void BattleWindowStandIn::OnRecieveComboSkill(const Pb::Battle_ComboSkillNotify&) {
  MapStandIns::Record("WinBattle.OnRecieveComboSkill");
}
void BattleWindowStandIn::ShowAiSkillTip(const Config::SkillInfoItem&, int64_t unitId) {
  MapStandIns::Record("WinBattle.ShowAiSkillTip " + std::to_string(unitId));
}
void BattleWindowStandIn::ShowBossSpeak(const std::string& textId) {
  MapStandIns::Record("WinBattle.ShowBossSpeak " + textId);
}
