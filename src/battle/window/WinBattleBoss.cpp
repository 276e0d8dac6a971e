// The battle window's boss and monster heads: the boss choice, the layered
// HP bar, the small bars of the monster list, the attribute-restraint tip
// and the boss's speech bubble.
#include <algorithm>
#include <cmath>

#include "battle/FightCharacter.h"
#include "battle/window/ChangedText.h"
#include "battle/window/WinBattle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

// A null node gives a null image, which LoadSprite skips, so callers can pass the result of Find
// on without testing it.
engine::Image* ImageOf(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// Does nothing for a null node or one without a RectTransform, so tips that are absent need no
// test at the call.
void RebuildLayout(SceneObject* node) {
  if (auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The rows of the factors 1.5, 0.5 and 0.25; 0 for any other factor.
int32_t FactorRow(float factor) {
  // Exact comparison works here because 1.5, 0.5 and 0.25 have exact binary forms. The result is
  // the number of the "root/1" to "root/3" list an icon goes into; 0 means it gets none.
  if (factor == 1.5f) return 1;
  if (factor == 0.5f) return 2;
  if (factor == 0.25f) return 3;
  return 0;
}

// Attributes count from 1 and the table from 0, so attacker 3 against defender 5 reads
// table[2][4]. Anything outside the table gives 0, which FactorRow turns into "no icon", so
// callers may loop past a row's end.
float Factor(int32_t attacker, int32_t defender) {
  const auto& table = Config::PetDepa::ConfigArray;
  if (attacker < 1 || defender < 1 || attacker > static_cast<int32_t>(table.size())) return 0;
  const auto& row = table[attacker - 1];
  return defender <= static_cast<int32_t>(row.size()) ? row[defender - 1] : 0;
}

}  // namespace

// A type of 0 or less passes through unchanged and matches none of the marker nodes 1 to 3, so no
// marker is shown for it.
int32_t WinBattle::TypeClass(int32_t monsterType) { return monsterType > 3 ? 3 : monsterType; }

// Example: hpMax 1000 with strip 300 gives 4 layers of 250 HP each. At hp 600, two layers are
// whole and a third is begun, so left is 3 and fill is 100 / 250 = 0.4.
WinBattle::LayerState WinBattle::BossLayers(int64_t hp, int64_t hpMax, int32_t strip) {
  LayerState out;
  // Guard: without a maximum there is nothing to divide: one layer, fill 0.
  if (hpMax <= 0) return out;
  // Guard: a strip size of 0 (no constants row) draws one layer.
  if (strip > 0 && hpMax > strip) {
    out.layers = static_cast<int32_t>(hpMax / strip + (hpMax % strip ? 1 : 0));
    // The maximum is spread evenly over the layers, so a layer holds at most strip HP and there is
    // no short remainder layer: 1000 over 4 layers is 250 each, not 300, 300, 300 and 100.
    const auto perLayer = static_cast<int32_t>(std::ceil(static_cast<double>(hpMax) / out.layers));
    out.left = static_cast<int32_t>(hp / perLayer + (hp % perLayer ? 1 : 0));
    // Full health needs its own case: 1000 % 250 is 0 and would draw the top layer empty.
    out.fill = hp == hpMax ? 1.0f : static_cast<float>(hp % perLayer) / static_cast<float>(perLayer);
  } else {
    // With one layer, layers and left keep their default of 1, even at hp 0; only the fill moves.
    out.fill = static_cast<float>(hp) / static_cast<float>(hpMax);
  }
  return out;
}

// --- Choice and building ----------------------------------------------------------

void WinBattle::RankMonsterByTypeAndMaxHP() {
  // Both sorts are ascending because ChangeBossBloodObject walks types and lists from the back,
  // taking the highest type first and the largest hpMax within it.
  std::sort(AllMonsterType.begin(), AllMonsterType.end());
  // Ties of hpMax go by unit id, so the boss is always the same unit.
  for (auto& [type, list] : AllMonster)
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      // An empty reference counts as hpMax 0 and id 0, which keeps the ordering consistent without
      // dereferencing it.
      const int64_t am = a ? a->hpMax : 0, bm = b ? b->hpMax : 0;
      if (am != bm) return am < bm;
      return (a ? a->id : 0) < (b ? b->id : 0);
    });
}

// The order matters: the head must be stored before the boss is chosen, because UpdateBossInfo
// fills it, and the boss must be chosen before the items are made, because CreateMonsterHeadItem
// marks the one that belongs to the current target. AllMonsterType should hold each type once,
// since a repeated type would get a second set of items.
void WinBattle::InitMonsterHead() {
  MonsterHead = engine::Ref<SceneObject>(Offset("monsterinfo/Bosshead"));
  MonsterGroup = engine::Ref<SceneObject>(Offset("monsterinfo/monster_group"));
  ChangeBossBloodObject();
  for (int32_t type : AllMonsterType)
    for (const auto& unit : AllMonster[type])
      if (unit && !unit->IsDead) CreateMonsterHeadItem(type, *unit);
  templateparts::Show(MonsterHead.get(), true);
}

// Relies on the order made by RankMonsterByTypeAndMaxHP. With types 1 and 3, and type 3 holding
// units of 500 and 900 HP, the choice is 900, then 500 once that one is dead, then the largest of
// type 1. When no unit is alive, the target and the drawn head stay as they were.
void WinBattle::ChangeBossBloodObject() {
  for (auto type = AllMonsterType.rbegin(); type != AllMonsterType.rend(); ++type) {
    const auto& list = AllMonster[*type];
    for (auto unit = list.rbegin(); unit != list.rend(); ++unit) {
      if (!*unit || (*unit)->IsDead) continue;
      currentTargetFightCharacter = *unit;
      UpdateBossInfo(TypeClass(*type), **unit);
      return;
    }
  }
}

// Callers set currentTargetFightCharacter to the same unit first: the texts and icons come from
// the argument, but the bar drawn at the end reads the current target. The restraint tip is
// refreshed before the head is tested, so it does not depend on the head.
void WinBattle::UpdateBossInfo(int32_t typeClass, FightCharacter& unit) {
  SceneObject* head = MonsterHead.get();
  UpdateBossRestrainTip(unit.uni_id, unit.lv);
  RebuildLayout(BossTip.get());
  if (!head) return;
  for (int32_t i = 1; i <= 3; ++i) templateparts::Show(head->Find("headtype/" + std::to_string(i)), i == typeClass);
  auto row = Config::MonsterData::GetMonsterData(unit.uni_id);
  if (!row) return;
  templateparts::SetLabel(head->Find("name"), Qz::Format("Lv{0}　　{1}", unit.lv, std::string(row->monster_name)));
  SceneObject* main = head->Find("attribute/MainAttribute");
  SceneObject* side = head->Find("attribute/SideAttribute");
  // The loop below only shows icons, so both are hidden first; otherwise a boss with one attribute
  // would keep the second icon of the boss before it.
  templateparts::Show(main, false);
  templateparts::Show(side, false);
  LoadSprite("prop_icon", row->prop_icon, ImageOf(head->Find("talkbg/Image")));
  for (auto [depa, icon] : {std::pair{row->pet_depa_1, main}, {row->pet_depa_2, side}}) {
    if (depa == 0 || !icon) continue;
    icon->SetActive(true);
    LoadSprite(Localization::GetLangBundle(), Qz::Format("S_P_{0}", depa), ImageOf(icon));
  }
  UpdateMonsterHeadHP();
}

void WinBattle::CreateMonsterHeadItem(int32_t type, FightCharacter& unit) {
  SceneObject* group = MonsterGroup.get();
  SceneObject* tpl = group ? group->Find("monsterItem") : nullptr;
  if (!tpl) return;
  SceneObject* item = engine::Instantiate(tpl, group);
  item->SetActive(true);
  // The name carries the unit id in decimal; OnShowThisMonsterBlood parses it back to find the
  // unit, so the two must change together.
  item->SetName(std::to_string(unit.id));
  const int32_t typeClass = TypeClass(type);
  for (int32_t i = 1; i <= 3; ++i) templateparts::Show(item->Find("monstertype/" + std::to_string(i)), i == typeClass);
  MonsterHeadDic[unit.id] = engine::Ref<SceneObject>(item);
  UpdateThisMonsterHeadHP(item, unit.hp, unit.hpMax);
  if (currentTargetFightCharacter.get() == &unit) {
    templateparts::Show(item->Find("choosed"), true);
    currentmonster = engine::Ref<SceneObject>(item);
  }
  engine::Ref<WinBattle> self(this);
  // The item can be destroyed by OnUnitDead while the window lives on, so the handler keeps a
  // reference and tests it before use.
  engine::Ref<SceneObject> itemRef(item);
  AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [this, itemRef](engine::PointerEventData&) {
                                       if (itemRef) OnShowThisMonsterBlood(itemRef.get());
                                     }),
                   UIType::Other);
}

// --- HP ---------------------------------------------------------------------------

void WinBattle::UpdateMonsterHeadHP() {
  FightCharacter* boss = currentTargetFightCharacter.get();
  SceneObject* head = MonsterHead.get();
  if (!boss) return;
  if (!head) {
    Qz::Logger::LogError("MonsterHead == null");
    return;
  }
  SceneObject* counter = head->Find("battle_num_bg/bloods");
  if (!counter) {
    Qz::Logger::LogError("bloodTran == null");
    return;
  }
  auto constants = Config::GameConstant::GameConstantConfigDic.Get(1);
  // A missing constants row gives strip 0, which BossLayers draws as a single layer.
  const LayerState state = BossLayers(boss->hp, boss->hpMax, constants ? constants->Blood_strip : 0);
  // On every HP change of the boss: no text or tween record made anew.
  if (state.left > 1)
    battlewindow::SetNumbers(counter, "X{}", state.left - 1);
  else
    battlewindow::SetChangedText(counter, {});
  static constexpr const char* kLayers[] = {"battle_num_bg/bossbloodbg/0", "battle_num_bg/bossbloodbg/1",
                                            "battle_num_bg/bossbloodbg/2", "battle_num_bg/bossbloodbg/3",
                                            "battle_num_bg/bossbloodbg/4", "battle_num_bg/bossbloodbg/5"};
  templateparts::Show(head->Find(kLayers[0]), state.left > 1);
  // Five layer nodes are reused in a cycle from 5 down to 1. With 7 layers, left 7 draws on node
  // 5, left 6 on node 4 and left 3 on node 1; left 2 gives (7 - 2) % 5 = 0 and starts again at
  // node 5.
  const int32_t spent = (state.layers - state.left) % 5;
  const int32_t current = 5 - spent;
  for (int32_t j = 1; j <= 5; ++j) {
    SceneObject* layer = head->Find(kLayers[j]);
    if (!layer) continue;
    engine::Image* fill = ImageOf(layer);
    engine::Image* delay = ImageOf(layer->Find("delay"));
    if (j == current) {
      templateparts::Show(layer->Find("mask"), false);
      // The "delay" image takes the new value at once, while the layer's own image waits 0.2 s and
      // then eases to it over 0.3 s, so the two differ briefly after each change.
      if (delay) delay->SetFillAmount(state.fill);
      if (fill) engine::DOFillAmount(fill, state.fill, 0.3f).SetDelay(0.2f).SetRecyclable(true);
      layer->SetActive(true);
    } else {
      // Nodes below the current one stand for the layers still to come and are drawn full. Those
      // above it are spent and hidden, and on the last layer every other node is hidden.
      layer->SetActive(j < current && state.left > 1);
      if (delay) delay->SetFillAmount(1);
      templateparts::Show(layer->Find("mask"), true);
      if (fill) {
        // Guard: a tween still running from the layer's time as the current
        // one would end at its old fill after this, leaving a layer that
        // must be full drawn part empty (beneath the current one after a
        // heal) until the next change.
        engine::DOTween::Kill(fill);
        fill->SetFillAmount(1);
      }
    }
  }
}

void WinBattle::UpdateThisMonsterHeadHP(SceneObject* item, int64_t hp, int64_t hpMax) {
  SceneObject* blood = item ? item->Find("blood") : nullptr;
  if (!blood) {
    Qz::Logger::LogErrorFormat("血条未找到,{0} ", item ? item->name() : std::string("null"));
    return;
  }
  // Guard: a maximum of 0 would divide by zero.
  const float ratio = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
  SceneObject* safe = blood->Find("safe");
  SceneObject* deading = blood->Find("deading");
  if (auto* slider = blood->GetComponent<engine::Slider>()) {
    // Exactly half counts as "safe": 50 of 100 uses that area, 49 of 100 uses "deading". The
    // slider is pointed at the chosen area before the value is set, so the value drives the area
    // that is shown.
    SceneObject* area = ratio >= 0.5f ? safe : deading;
    if (auto* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr) slider->SetFillRect(rect);
    // Setting the value without notifying keeps this display update from firing the slider's
    // change listeners.
    slider->SetValueWithoutNotify(ratio);
  }
  templateparts::Show(safe, ratio >= 0.5f);
  templateparts::Show(deading, ratio < 0.5f);
}

void WinBattle::OnUnitHPUpdate(Character* character) {
  // A null character or one that is not a FightCharacter ends here.
  auto* unit = dynamic_cast<FightCharacter*>(character);
  if (!unit) return;
  if (unit->type == Character::CharacterType::Monster) {
    // Units that were dead when the list was built, or have died since, have no entry and are
    // skipped. The boss has both an item in the list and the large bar, so both are updated.
    if (auto it = MonsterHeadDic.find(unit->id); it != MonsterHeadDic.end() && it->second)
      UpdateThisMonsterHeadHP(it->second.get(), unit->hp, unit->hpMax);
    if (unit == currentTargetFightCharacter.get()) UpdateMonsterHeadHP();
  } else if (unit->type == Character::CharacterType::Pet) {
    SetAllPetCurrentHp(*unit);
  }
}

// IsDead must already be set on the unit when this runs: ChangeBossBloodObject skips only units
// with that flag and would otherwise choose the same one again.
void WinBattle::OnUnitDead(Character* character) {
  auto* unit = dynamic_cast<FightCharacter*>(character);
  if (!unit) return;
  if (auto it = MonsterHeadDic.find(unit->id); it != MonsterHeadDic.end()) {
    if (it->second) engine::DestroyImmediate(it->second.get());
    MonsterHeadDic.erase(it);
  }
  if (unit == currentTargetFightCharacter.get()) ChangeBossBloodObject();
}

// --- Clicks -----------------------------------------------------------------------

void WinBattle::OnShowThisMonsterBlood(SceneObject* item) {
  if (!item) return;
  templateparts::Show(item->Find("choosed"), true);
  // A click on the item already chosen stops here, so the head and the tip are not rebuilt for
  // nothing.
  if (currentmonster.get() == item) return;
  if (SceneObject* previous = currentmonster.get()) templateparts::Show(previous->Find("choosed"), false);
  currentmonster = engine::Ref<SceneObject>(item);
  const int64_t id = std::strtoll(item->name().c_str(), nullptr, 10);
  for (const auto& [type, list] : AllMonster)
    for (const auto& unit : list)
      if (unit && unit->id == id) {
        // The target is set before UpdateBossInfo, whose last step draws the bar from it.
        currentTargetFightCharacter = unit;
        if (auto row = Config::MonsterData::GetMonsterData(unit->uni_id))
          UpdateBossInfo(TypeClass(row->monster_type), *unit);
        return;
      }
}

void WinBattle::OnMonsterGroup() {
  // The lookup by path covers a press before InitMonsterHead has stored the group.
  if (SceneObject* group = MonsterGroup ? MonsterGroup.get() : Offset("monsterinfo/monster_group"))
    group->SetActive(!group->activeSelf());
}

void WinBattle::OnBossTip() {
  if (SceneObject* tip = BossTip.get()) {
    tip->SetActive(!tip->activeSelf());
    RebuildLayout(tip);
  }
}

// --- Restraint tip ----------------------------------------------------------------

void WinBattle::UpdateBossRestrainTip(int64_t monsterId, int32_t level) {
  SceneObject* tip = BossTip.get();
  auto row = Config::MonsterData::GetMonsterData(monsterId);
  if (!tip || !row) return;
  templateparts::SetLabel(tip->Find("Top/BossName"), std::string(row->monster_name));
  templateparts::SetLabel(tip->Find("Top/BossLv"), std::to_string(level));
  SceneObject* sections[] = {tip->Find("Bottom/Cause"), tip->Find("Bottom/Bear")};
  for (SceneObject* section : sections)
    for (int r = 1; r <= 3; ++r) {
      SceneObject* list = section ? section->Find("root/" + std::to_string(r) + "/attributelist") : nullptr;
      if (!list) continue;
      // Counting down keeps the remaining indexes valid while children are removed. Removal has to
      // be immediate because addIcon looks icons up by name and the height counts the children
      // later in this same call. "attributeItem" is kept as the template for new icons.
      for (int i = list->childCount() - 1; i >= 0; --i)
        if (SceneObject* child = list->GetChild(i); child && child->name() != "attributeItem")
          engine::DestroyImmediate(child);
    }
  SceneObject* tpl = sections[0] ? sections[0]->Find("root/1/attributelist/attributeItem") : nullptr;
  auto addIcon = [&](SceneObject* section, int32_t rowIndex, int32_t depa) {
    SceneObject* list = section && rowIndex ? section->Find("root/" + std::to_string(rowIndex) + "/attributelist") : nullptr;
    if (!list || !tpl) return;
    const std::string name = Qz::Format("S_P_{0}", depa);
    // Both attributes of a monster can put the same opponent in the same list; the name check
    // keeps it to one icon. The check is per list, so an opponent with different factors against
    // the two attributes can appear in two lists.
    if (list->Find(name)) return;
    SceneObject* icon = engine::Instantiate(tpl, list);
    icon->SetName(name);
    icon->SetActive(true);
    LoadSprite(Localization::GetLangBundle(), name, ImageOf(icon));
  };
  const int32_t depas[] = {row->pet_depa_1, row->pet_depa_2};
  const char* icons[] = {"Top/attribute/MainAttribute", "Top/attribute/SideAttribute"};
  // Guard: the icons are only ever shown below; without hiding them first
  // a monster with one attribute would keep the second icon of a monster
  // with two shown before it, naming an attribute it does not have.
  templateparts::Show(tip->Find(icons[0]), false);
  templateparts::Show(tip->Find(icons[1]), false);
  const int32_t kinds = static_cast<int32_t>(Config::PetDepa::ConfigArray.size());
  for (int k = 0; k < 2; ++k) {
    const int32_t a = depas[k];
    // An attribute of 0 means the monster has none in this place.
    if (a == 0) continue;
    if (SceneObject* icon = tip->Find(icons[k])) {
      icon->SetActive(true);
      LoadSprite(Localization::GetLangBundle(), Qz::Format("S_P_{0}", a), ImageOf(icon));
    }
    // Here the monster's attribute picks the table row and d runs along it; in the next loop d
    // picks the row and the monster's attribute the column.
    for (int32_t d = 1; d <= 18; ++d) addIcon(sections[0], FactorRow(Factor(a, d)), d);
    for (int32_t d = 1; d <= kinds; ++d) addIcon(sections[1], FactorRow(Factor(d, a)), d);
  }
  for (SceneObject* section : sections) {
    if (!section) continue;
    int largest = 0;
    for (int r = 1; r <= 3; ++r) {
      SceneObject* list = section->Find("root/" + std::to_string(r) + "/attributelist");
      const int count = list ? list->childCount() : 0;
      largest = std::max(largest, count);
      // The template is itself a child, so a count of 1 means no icons and "None" is shown.
      templateparts::Show(section->Find("root/" + std::to_string(r) + "/None"), count < 2);
    }
    const int m = std::max(0, largest - 1);
    // The template is taken off the count, then each started pair of icons adds 25 to a base of
    // 34: 5 icons give 3 * 25 + 34 = 109, none gives 34. The longest of the three lists sets the
    // height.
    const float height = std::ceil(m * 0.5f) * 25 + 34;
    if (auto* rect = section->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(engine::Vector2{0, height});
  }
  StartRoutine(RebuildTipLater());
}

// Runs after a yield and fetches the tip again, since it may be gone by then. "Bottom" is rebuilt
// before the tip because the outer layout depends on the size of the inner one.
engine::Routine WinBattle::RebuildTipLater() {
  co_await engine::Yield;
  if (SceneObject* tip = BossTip.get()) {
    RebuildLayout(tip->Find("Bottom"));
    RebuildLayout(tip);
  }
}

// --- Speech -----------------------------------------------------------------------

void WinBattle::ShowBossSpeak(const std::string& textId) {
  SceneObject* bubble = Offset("monsterinfo/Bosshead/talkbg");
  if (!bubble) return;
  bubble->SetActive(true);
  // An id without a localized string is shown as it stands.
  templateparts::SetLabel(bubble->Find("talk"), Localization::GetString(textId).value_or(textId));
  // A second line replaces the first and restarts the wait.
  hideBossSpeak.Stop();
  hideBossSpeak = StartRoutine(HideBossSpeakLater());
}

engine::Routine WinBattle::HideBossSpeakLater() {
  static const engine::WaitForSeconds wait{4};
  co_await wait;
  templateparts::Show(Offset("monsterinfo/Bosshead/talkbg"), false);
}
