// The battle window's skill bar: the cards and their costs, the PP display,
// releases by tap and in automatic mode, the release animation, the
// replacement queue, the combo banner and the fight-mode buttons.
#include <algorithm>

#include "actors/Character.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "battle/window/WinBattle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/NetClient.h"
#include "protocol/PbID.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/ids/BattleIds.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

void SetFill(SceneObject* object, float fill) {
  if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(fill);
}

// Tests the object's own flag, not its parents'. A mask on a hidden card can therefore still count
// as shown.
bool Shown(SceneObject* object) { return object && object->activeSelf(); }

// Slots arrive in server messages and from node names, so they are checked here before they index
// skillItems, skillInfos or skillPos.
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < WinBattle::skillCount; }

}  // namespace

// --- The description tip ----------------------------------------------------------

void WinBattle::HideSkillInfoTip() {
  // Every tag is switched off along with the tip, so the next tip does not open with tags left
  // from this one.
  if (SceneObject* tags = Offset("right/tips/biaoqian"))
    for (int i = 0; i < tags->childCount(); ++i) tags->GetChild(i)->SetActive(false);
  templateparts::Show(Offset("right/tips"), false);
}

// --- Mine, silenced, released -----------------------------------------------------

bool WinBattle::IsMine(const SkillInfo& skill) const { return skill.isShare || skill.userid == MyId(); }

bool WinBattle::IsSilent(int64_t unitId) const {
  return std::find(silentCharacters.begin(), silentCharacters.end(), unitId) != silentCharacters.end();
}

bool WinBattle::IsReleased(int32_t slot) const {
  return std::find(releaseSkillSucSlots.begin(), releaseSkillSucSlots.end(), slot) != releaseSkillSucSlots.end();
}

// An id is held at most once, so a unit silenced twice is freed by a single removal.
void WinBattle::CharacterBeSilent(Character* character) {
  if (character && !IsSilent(character->id)) silentCharacters.push_back(character->id);
}

void WinBattle::CharacterRemoveSilent(Character* character) {
  if (!character) return;
  silentCharacters.erase(std::remove(silentCharacters.begin(), silentCharacters.end(), character->id),
                         silentCharacters.end());
}

// --- Filling the bar --------------------------------------------------------------

void WinBattle::InitSkills(const Pb::Fight_Skills& skills) {
  // Old entries go first, because a message with fewer skills than slots would otherwise leave
  // earlier skills in the rest.
  for (auto& info : skillInfos) info.reset();
  for (int i = 0; i < skillCount && i < skills.skills_size(); ++i) skillInfos[i].emplace(skills.skills(i));
  // Opens the way for two running loops: PPDisplay starts updating the cost masks, and
  // AutoUseSkill stops idling and begins to look at slots.
  skillsFilled = true;
  StartRoutine(ShowSkillAni());
  if (skills.has_nextskill()) {
    SetFill(nextSkill ? nextSkill->Find("mask") : nullptr, 0);
  } else {
    templateparts::Show(nextSkill.get(), false);
  }
}

// Deals the cards one after another. A card starts every 0.2 s and travels for 0.3 s, so
// neighbours overlap by 0.1 s; empty slots are skipped without a pause.
engine::Routine WinBattle::ShowSkillAni() {
  static const engine::WaitForSeconds first{0.1f};
  static const engine::WaitForSeconds between{0.2f};
  co_await first;
  for (int slot = 0; slot < skillCount; ++slot) {
    if (!skillInfos[slot]) continue;
    SkillInitAndMove(slot);
    co_await between;
  }
}

void WinBattle::SkillInitAndMove(int32_t slot) {
  SceneObject* item = ValidSlot(slot) ? skillItems[slot].get() : nullptr;
  SceneObject* card = item ? item->Find("enable") : nullptr;
  if (!card || !skillInfos[slot]) return;
  ShowSkillInfo(card, *skillInfos[slot]);
  card->SetLocalScale(engine::Vector3{0.62f, 0.62f, 0.62f});
  card->SetPosition(skillMoveStartPos);
  // Tweens left from an earlier deal are ended before new ones start, as two of them would pull
  // the card's scale and position in different directions.
  engine::DOTween::Kill(card);
  engine::DOScale(card, 1.0f, 0.3f);
  engine::DOMove(card, skillPos[slot], 0.3f);
}

// A heterochrome unit takes its sprite straight from its id, so 1203 loads "1203_b", while others
// go through the item table. Without a unit or a row the node keeps its old picture.
void WinBattle::SetUnitIcon(SceneObject* node, FightCharacter* unit) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (!image || !unit) return;
  if (unit->isHeterochrome) {
    LoadSprite("prop_icon", Qz::Format("{0}_b", unit->protoid), image);
  } else if (auto row = Config::PropData::GetItem(unit->protoid)) {
    LoadSprite("prop_icon", row->prop_icon, image);
  }
}

void WinBattle::ShowSkillInfo(SceneObject* node, const SkillInfo& skill) {
  if (!node) return;
  if (!node->activeSelf()) node->SetActive(true);
  const Config::SkillInfoItem* item = skill.item.get();
  // Without a table row the card is still switched on, but its texts, bars and mask stay as they
  // were.
  if (!item) return;
  if (SceneObject* attribute = node->Find("attribute"))
    LoadSprite(Localization::GetLangBundle(), Qz::Format("S_P_{0}", item->skill_depa),
                      attribute->GetComponent<engine::Image>());
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(skill.uintid)) SetUnitIcon(node->Find("pic/Icon"), unit);
  templateparts::SetLabel(node->Find("skill/name"), std::string(item->name));
  // The label stops at 10, so a skill costing 12 reads PP10; UpdateCostMasks and the release
  // checks still use the full cost.
  templateparts::SetLabel(node->Find("pp"), Qz::Format("PP{0}", std::min(item->pp, 10)));
  templateparts::SetLabel(node->Find("power"), item->skill_power != 0
                                     ? Localization::StrFormat("-1000215", std::min(item->skill_power, 1000))
                                     : Localization::StrFormat("-400428"));
  // Power fills the bar on a scale of 1000, so 250 gives a quarter and anything over 999 a full
  // bar. The PP bar below works the same way on a scale of 10.
  SetFill(node->Find("slider/spower"), item->skill_power > 999 ? 1.0f : item->skill_power / 1000.0f);
  SetFill(node->Find("slider/spp"), item->pp > 9 ? 1.0f : item->pp / 10.0f);
  // The mask also arms the glow: UpdateCostMasks lights the glow only when it finds the mask shown
  // and takes it off. A card dealt without the mask would never announce that it is affordable.
  templateparts::Show(node->Find("mask"), true);
}

// --- PP ---------------------------------------------------------------------------

engine::Routine WinBattle::PPDisplay() {
  // One blend per frame: the bar closes in on the pool at the rate of a
  // 0.3 s linear move started from its current value.
  static const engine::WaitForEndOfFrame endOfFrame;
  for (;;) {
    // The wait stands at the top of the loop so that the continue below, taken without a battle,
    // still gives up the frame instead of spinning forever.
    co_await endOfFrame;
    Battle* battle = CurrentBattle();
    if (!battle) continue;
    const float pool = battle->AllSkillCostPP();
    const int whole = static_cast<int>(pool);
    // The label is written only when the whole number changes. A pool going from 3.2 to 3.9 leaves
    // the 3 alone, which saves rebuilding the text each frame.
    if (whole != nowPP) {
      templateparts::SetLabel(skillPPText.get(), std::to_string(whole));
      nowPP = whole;
    }
    if (skillsFilled) UpdateCostMasks(pool);
    templateparts::Show(ppFullEffect.get(), whole == 10);
    // The share is capped at 1 so that a frame longer than 0.3 s lands on the target and does not
    // overshoot. With a 0.03 s frame the step is 0.1: a bar at 0.4 and a pool of 8 give 0.44.
    const float step = std::min(1.0f, engine::Time::deltaTime() / 0.3f);
    ppFill += (pool / 10.0f - ppFill) * step;
    SetFill(skillPPScale.get(), ppFill);
  }
}

// The cases are ordered by precedence: a released slot shows neither mask nor glow, a silenced
// unit is fully masked whatever the pool holds, and only then does the cost decide.
void WinBattle::UpdateCostMasks(float pool) {
  for (int slot = 0; slot < skillCount; ++slot) {
    SceneObject* item = skillItems[slot].get();
    if (!item) continue;
    SceneObject* mask = item->Find("enable/mask");
    SceneObject* glow = item->Find("FX_waikuang_tishi");
    if (IsReleased(slot)) {
      templateparts::Show(mask, false);
      templateparts::Show(glow, false);
      continue;
    }
    const auto& skill = skillInfos[slot];
    if (skill && IsSilent(skill->uintid)) {
      templateparts::Show(mask, true);
      // The mask stays on through a silence, so once the silence ends with enough points, the
      // branch below takes it off and lights the glow again.
      SetFill(mask, 1);
      continue;
    }
    // Another player's skill is left alone and keeps the mask that ShowSkillInfo put on it.
    if (!skill || !skill->item || !IsMine(*skill)) continue;
    const float cost = static_cast<float>(skill->item->pp);
    if (pool >= cost) {
      // The glow goes on once, when the skill becomes affordable.
      if (Shown(mask)) {
        templateparts::Show(mask, false);
        templateparts::Show(glow, true);
      }
    } else {
      // The mask covers the share still missing: a cost of 4 with 1 point in the pool fills it to
      // 0.75, and it shrinks as points come in.
      templateparts::Show(mask, true);
      // Guard: a cost of 0 would divide by zero.
      SetFill(mask, cost > 0 ? (cost - pool) / cost : 0);
      if (Shown(glow)) templateparts::Show(glow, false);
    }
  }
}

// --- Releases ---------------------------------------------------------------------

FightCharacter* WinBattle::ReleasableUnit(int32_t slot) const {
  // The slot is validated first because the later checks index skillInfos with it. A null result
  // means that the tap is ignored.
  if (!ValidSlot(slot) || IsReleased(slot)) return nullptr;
  const auto& skill = skillInfos[slot];
  if (!skill || !skill->item || !IsMine(*skill)) return nullptr;
  Battle* battle = CurrentBattle();
  // A pool exactly equal to the cost is enough, in agreement with the mask in UpdateCostMasks.
  if (!battle || battle->AllSkillCostPP() < static_cast<float>(skill->item->pp)) return nullptr;
  if (IsSilent(skill->uintid)) return nullptr;
  return BattleUnits::GetFightCharacter(skill->uintid);
}

void WinBattle::SkillClickUpCallBack(engine::PointerEventData& event) {
  SceneObject* selected = event.selectedObject.get();
  if (!selected || selected->name().empty()) return;
  // The slot is the last character of the tapped node's name, so a name ending in 3 means slot 3.
  // One digit limits this to slots 0 to 9, and ReleasableUnit rejects those beyond the bar.
  const char last = selected->name().back();
  if (last < '0' || last > '9') return;
  const int32_t slot = last - '0';
  if (FightCharacter* unit = ReleasableUnit(slot)) SendRelease(slot, *unit);
}

void WinBattle::SendRelease(int32_t slot, FightCharacter& unit) {
  Battle* battle = CurrentBattle();
  // The slot is used as an index without a range check, so callers have to pass a valid one; both
  // ReleasableUnit and the automatic index see to that.
  if (!battle || !battle->BattleClient || !skillInfos[slot]) return;
  Pb::Fight_ReleaseSkill message;
  message.set_unitid(skillInfos[slot]->uintid);
  SceneObject* object = unit.gameObject();
  *message.mutable_pos() = Qz::Tools::Vector3ToPB(object->position());
  *message.mutable_dir() = Qz::Tools::Vector3ToPB(object->rotation() * engine::Vector3::forward());
  message.set_slot(slot);
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // The map scene's clock is preferred, and the battle's own clock stands in when no scene is
  // loaded.
  message.set_time(scene ? scene->NowTime() : battle->NowTime());
  // Nothing changes until the answer: a second tap before it sends again.
  battle->BattleClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleReleaseSkill, message));
}

const SkillInfo* WinBattle::OnSkillResponse(int32_t slot) {
  if (!ValidSlot(slot)) return nullptr;
  // A slot accepted twice is held twice: it takes two replacements.
  releaseSkillSucSlots.push_back(slot);
  StartRoutine(ClickSkillAni(slot));
  // The pointer leads into the slot itself. It is good only until a replacement or InitSkills
  // resets that slot, so callers must not keep it.
  return skillInfos[slot] ? &*skillInfos[slot] : nullptr;
}

engine::Routine WinBattle::ClickSkillAni(int32_t slot) {
  engine::Ref<SceneObject> item = skillItems[slot];
  SceneObject* card = item ? item->Find("enable") : nullptr;
  if (!card) co_return;
  engine::Ref<SceneObject> cardRef(card);
  // ReplaceQueue waits for the card of a released slot to be hidden, so this line is what lets the
  // replacement in.
  card->SetActive(false);
  SceneObject* popup = item->Find("SkillEnd");
  // This refers into skillInfos and is used only before the first wait; after it the slot may
  // already hold another skill.
  const auto& skill = skillInfos[slot];
  if (skill) {
    if (FightCharacter* unit = BattleUnits::GetFightCharacter(skill->uintid))
      SetUnitIcon(popup ? popup->Find("FX_jinengtanchu/ani/bg/pet") : nullptr, unit);
    if (skill->item)
      templateparts::SetLabel(popup ? popup->Find("FX_jinengtanchu/ani/bg/skill/name") : nullptr,
                              std::string(skill->item->name));
  }
  templateparts::Show(popup, true);
  templateparts::Show(card->Find("bgChoose"), battleType == BattleType::auto_);
  static const engine::WaitForSeconds wait{1};
  co_await wait;
  // From here on, objects are reached through references that are tested again after each wait,
  // since the window can close in between.
  if (!cardRef) co_return;
  auto* group = cardRef->GetComponent<engine::CanvasGroup>();
  if (!group) group = cardRef->AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::CanvasGroup> groupRef(group);
  // Alpha falls by 2 per second, so a full card takes just under half a second to reach 0.05.
  while (groupRef && groupRef->alpha() > 0.05f) {
    groupRef->SetAlpha(groupRef->alpha() - 2 * engine::Time::deltaTime());
    co_await engine::Yield;
  }
  if (!cardRef || !item) co_return;
  templateparts::Show(cardRef->Find("bgChoose"), false);
  templateparts::Show(item->Find("skillbg"), false);
  templateparts::Show(item->Find("FX_waikuang_tishi"), false);
  templateparts::Show(item->Find("SkillEnd"), false);
  // The alpha is restored because the same card node is used again for the next skill, which would
  // otherwise be dealt almost invisible.
  if (groupRef) groupRef->SetAlpha(1);
}

// --- Replacements -----------------------------------------------------------------

void WinBattle::ReplaceSkills(const Pb::Fight_Skill_Replace& replace) {
  // A slot has at most one replacement in the queue. A newer one removes the older and joins at
  // the end, so the older skill is never dealt.
  replaceSkills.erase(std::remove_if(replaceSkills.begin(), replaceSkills.end(),
                                     [&](const Pb::Fight_Skill_Replace& queued) { return queued.slot() == replace.slot(); }),
                      replaceSkills.end());
  replaceSkills.push_back(replace);
}

// Handles at most one replacement per frame, strictly from the front. An entry that has to wait
// for its card therefore holds back those behind it.
engine::Routine WinBattle::ReplaceQueue() {
  static const engine::WaitForEndOfFrame endOfFrame;
  for (;;) {
    co_await endOfFrame;
    if (replaceSkills.empty()) continue;
    // This refers into the vector, so it must not be used after the erase at the end of the pass.
    const Pb::Fight_Skill_Replace& first = replaceSkills.front();
    const int32_t slot = first.slot();
    // An invalid slot is dropped at once, as it would otherwise block the front of the queue for
    // good.
    if (!ValidSlot(slot)) {
      replaceSkills.erase(replaceSkills.begin());
      continue;
    }
    SceneObject* item = skillItems[slot].get();
    SceneObject* card = item ? item->Find("enable") : nullptr;
    // A released slot waits until its release animation hid the card.
    if (IsReleased(slot) && Shown(card)) continue;
    // Only one entry is removed, so a slot accepted twice remains released until a second
    // replacement comes.
    if (auto it = std::find(releaseSkillSucSlots.begin(), releaseSkillSucSlots.end(), slot);
        it != releaseSkillSucSlots.end())
      releaseSkillSucSlots.erase(it);
    if (first.has_skill()) {
      templateparts::Show(card, true);
      // A filled slot is updated in place, while an empty one needs a new object first. Either way
      // the data must be set before SkillInitAndMove, which draws the card from it.
      if (skillInfos[slot]) {
        skillInfos[slot]->UpdateSkillInfo(first.skill());
      } else {
        skillInfos[slot].emplace(first.skill());
      }
      SkillInitAndMove(slot);
    } else {
      // A replacement without a skill empties the slot: card, data and glow all go, and the
      // automatic mode will then step past it.
      templateparts::Show(card, false);
      skillInfos[slot].reset();
      if (SceneObject* glow = item ? item->Find("FX_waikuang_tishi") : nullptr; Shown(glow)) glow->SetActive(false);
    }
    replaceSkills.erase(replaceSkills.begin());
  }
}

// --- Combo banner -----------------------------------------------------------------

void WinBattle::OnRecieveComboSkill(const Pb::Battle_ComboSkillNotify& notice) {
  StartRoutine(ClickComboSkillAni(notice));
}

// The notice is taken by value because the routine goes on after the caller has returned, when a
// reference to the caller's message could be dangling.
engine::Routine WinBattle::ClickComboSkillAni(Pb::Battle_ComboSkillNotify notice) {
  if (auto row = Config::SkillCombo::GetSkillComboDataBYId(notice.combid())) {
    const std::string name(row->Name);
    Qz::Logger::LogError(name);
    templateparts::SetLabel(unionSkill ? unionSkill->Find("skillname") : nullptr, name);
  }
  templateparts::Show(unionSkill.get(), true);
  const int32_t slot = notice.skillslot();
  SceneObject* item = ValidSlot(slot) ? skillItems[slot].get() : nullptr;
  SceneObject* model = item ? item->Find("SkillEnd") : nullptr;
  std::vector<engine::Ref<SceneObject>> copies;
  if (model && model->parent()) {
    int k = 0;
    // Each entry pairs a unit's id with a skill id and gets its own copy of the slot's popup.
    for (const auto& entry : notice.unitandskill()) {
      ++k;
      SceneObject* copy = engine::Instantiate(model, model->parent());
      // The copies line up to the left in steps of 342, the first at -342 and the second at -684.
      if (auto* rect = copy->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(engine::Vector2{-342.0f * static_cast<float>(k), 0});
      if (FightCharacter* unit = BattleUnits::GetFightCharacter(entry.key()))
        SetUnitIcon(copy->Find("FX_jinengtanchu/ani/bg/pet"), unit);
      if (auto skill = Config::SkillInfoItem::GetItem(entry.value()))
        templateparts::SetLabel(copy->Find("FX_jinengtanchu/ani/bg/skill/name"), std::string(skill->name));
      copy->SetActive(true);
      copies.emplace_back(copy);
    }
  }
  static const engine::WaitForSeconds wait{1};
  co_await wait;
  // The copies exist only for this banner. Each is tested first, since it may already have gone
  // together with its parent.
  for (const auto& copy : copies)
    if (copy) engine::Destroy(copy.get());
  templateparts::Show(unionSkill.get(), false);
}

// --- Fight mode -------------------------------------------------------------------

void WinBattle::OnBtn_Battle_Type() {
  battleType = battleType == BattleType::auto_ ? BattleType::manual : BattleType::auto_;
  const bool isAuto = battleType == BattleType::auto_;
  // The button on show is the one for the other mode: btn_battle_auto in manual mode and
  // btn_battle_hand in automatic mode.
  templateparts::Show(btn_battle_auto.get(), !isAuto);
  templateparts::Show(btn_battle_hand.get(), isAuto);
  templateparts::Show(fightAutoTip.get(), isAuto);
  SetBattleType();
}

// Brings the routine in line with battleType and can be called repeatedly: the running check
// prevents a second AutoUseSkill, which would send releases twice as often.
void WinBattle::SetBattleType() {
  if (battleType == BattleType::manual) {
    if (autoUseSkillCorou.IsRunning()) {
      templateparts::Show(autoSkillTip.get(), false);
      autoUseSkillCorou.Stop();
      autoUseSkillCorou = {};
    }
  } else if (!autoUseSkillCorou.IsRunning()) {
    autoUseSkillCorou = StartRoutine(AutoUseSkill());
  }
}

// Relies on autoSkillIndex being a valid slot, which the modulo at each step preserves.
bool WinBattle::CheckAutoSkill() const {
  const auto& skill = skillInfos[autoSkillIndex];
  return skill && skill->item && IsMine(*skill);
}

// Each branch waits at least once per pass; a path without a wait would freeze the frame in this
// endless loop.
engine::Routine WinBattle::AutoUseSkill() {
  static const engine::WaitForSeconds two{2};
  static const engine::WaitForSeconds one{1};
  for (;;) {
    if (!skillsFilled) {
      co_await two;
    } else if (CheckAutoSkill()) {
      // Two seconds pass between the check and the release, so AutoSkill tests the connection, the
      // slot and the points again.
      co_await two;
      AutoSkill();
    } else {
      // Moves past slots that are empty or belong to someone else, one per second, and wraps to 0
      // after the last.
      autoSkillIndex = (autoSkillIndex + 1) % skillCount;
      co_await one;
    }
  }
}

void WinBattle::AutoSkill() {
  Battle* battle = CurrentBattle();
  // Without a connection the index stays, so the same skill is tried again later.
  if (!battle || !battle->BattleClient || !battle->BattleClient->connected()) return;
  const int32_t slot = autoSkillIndex;
  // Released: wait for the replacement.
  if (IsReleased(slot)) return;
  const auto& skill = skillInfos[slot];
  if (!skill || !skill->item) {
    autoSkillIndex = (autoSkillIndex + 1) % skillCount;
    return;
  }
  // Short of points: the index stays until the pool covers the cost.
  // Silence is not looked at here; the server refuses a silenced unit.
  if (battle->AllSkillCostPP() < static_cast<float>(skill->item->pp)) return;
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(skill->uintid)) SendRelease(slot, *unit);
  // The index moves on even if the unit was not found, so a skill whose unit has gone cannot stall
  // the rotation.
  autoSkillIndex = (autoSkillIndex + 1) % skillCount;
}

engine::Routine WinBattle::ShowAutoFightEffect() {
  static const engine::WaitForSeconds step{0.1f};
  engine::Ref<SceneObject> tip = fightAutoTip;
  if (!tip) co_return;
  // The tip is tested before each step because it can be destroyed during the wait. Starting the
  // children 0.1 s apart turns their endless up and down movement into a wave.
  for (int i = 0; tip && i < tip->childCount(); ++i) {
    if (SceneObject* child = tip->GetChild(i))
      engine::DOLocalMoveY(child, 5, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    co_await step;
  }
}
