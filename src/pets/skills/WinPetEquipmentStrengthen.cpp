/*
 * Computes the chance of a strengthening, draws the page and sends the request. ConsumePropList is
 * the shared state: the chooser or the one-key choice fills it, the static chance function scores
 * it, and ClickStrengthen turns it into instance ids and empties it. SetText redraws the page for
 * the piece's current level and puts the shown rate back to 0, so a change of materials or of the
 * protect flag goes through RefreshStrengthenProbabilityText instead. An answer arrives in
 * PetEquipStreng, which starts the delayed DelayStreng to play the result and redraw.
 */
#include "pets/skills/WinPetEquipmentStrengthen.h"

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "pets/skills/WinWinPetEquipmentStrengthenMaterial.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"

namespace {

using engine::SceneObject;

// The row belongs to the level the piece has now, not the one it is raised to: a piece at +4 reads
// its costs and needed score from row 4. The result is null without a piece, so a non-null row
// also proves that the piece exists.
Config::Ptr<Config::EquipStrongData> Row(const Model::ItemBase* equipment) {
  return equipment ? Config::EquipStrongData::GetEquipStrongData(equipment->PetEquipmentData.CurrentStrengLv) : nullptr;
}

// An entry of cost_items holds the item id at index 1 and the amount at index 2. A missing row or
// a short entry costs 0, so a gold check against it passes and the caller has to test the row
// separately.
int64_t GoldCost(const Config::EquipStrongData* row) {
  return row && !row->cost_items.empty() && row->cost_items[0].size() >= 3 ? row->cost_items[0][2] : 0;
}

engine::Toggle* ToggleAt(SceneObject* object) { return object ? object->GetComponent<engine::Toggle>() : nullptr; }

// The off and on pair gives an effect that is still active from an earlier run a new activation;
// switching it on alone would leave its state as it was.
void Restart(SceneObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace

void WinPetEquipmentStrengthen::Register() {
  engine::ComponentRegistry::Register<WinPetEquipmentStrengthen>("WinPetEquipmentStrengthen");
}

// The chance is the materials' points divided by the points needed, times 100. With a needed sum
// of 100, a spare piece worth 20, a share stone of 1500 (15) and a flat stone of 30 add up to 65,
// which gives 65. The result is not capped, and the callers compare it with 100 themselves.
double WinPetEquipmentStrengthen::GetStrengthenProbability(const Model::ItemBase* equipment,
                                                           const std::vector<std::shared_ptr<Model::ItemBase>>& list) {
  const auto cur = Row(equipment);
  if (!cur) return 0;
  // The piece may be dereferenced here because Row returns null for a null piece and the function
  // has then already left.
  const double need = PetEquipParts::EquipCoefficient(PetEquipParts::QualityOf(*equipment)) * cur->succ_score;
  // Guard: nothing to reach gives a chance of 0, not a division by zero.
  if (need <= 0) return 0;
  double sum = 0;
  for (const auto& m : list) {
    // An empty entry or a material without table data adds nothing and does not stop the sum.
    if (!m || !m->configData) continue;
    const auto& prop = *m->configData;
    // A spare piece counts by its own quality and its own strengthening level, so a strengthened
    // piece can be worth more than a plain one. If its level has no row it adds 0.
    if (prop.prop_type == 3) {
      const auto row = Config::EquipStrongData::GetEquipStrongData(m->PetEquipmentData.CurrentStrengLv);
      sum += PetEquipParts::EquipCoefficient(prop.prop_quality) * (row ? row->score : 0);
    } else if (prop.prop_type2 == 17 && !prop.prop_use.empty()) {
      // The value is a share of the needed points in ten-thousandths: 2500 adds a quarter of the
      // need, hence 25 percent for whatever piece is strengthened. The division is done in float
      // and widened afterwards, so 7000 gives about 0.69999999 and not exactly 0.7.
      sum += need * static_cast<double>(static_cast<float>(prop.prop_use[0]) / 10000.0f);
    } else if (prop.prop_type2 == 16 && !prop.prop_use.empty()) {
      // These are flat points, so their effect shrinks as the need grows: 30 points are 30 percent
      // of a need of 100 but 15 percent of a need of 200.
      sum += prop.prop_use[0];
    }
  }
  return sum / need * 100;
}

SceneObject* WinPetEquipmentStrengthen::At(const char* path) const { return gameObject()->Find(path); }

// A parameter of another type leaves EquipmentData as it is, possibly null, which is why the other
// methods test it before use.
void WinPetEquipmentStrengthen::OnInit(std::any param) {
  if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&param)) EquipmentData = *item;
}

// This binds the handlers of the two messages; the object itself joins the controllers' views in
// Start and leaves them in OnDestroy.
void WinPetEquipmentStrengthen::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kPetEquipStreng, &WinPetEquipmentStrengthen::PetEquipStreng);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinPetEquipmentStrengthen::RecBagItemChangeNotify);
}

void WinPetEquipmentStrengthen::Start() {
  // The flag belongs to the details page and marks this page as being added. Either lookup may
  // find nothing, and then there is no flag to clear.
  if (WinPet* hub = PetEquipParts::Hub())
    if (auto* details = hub->GetWinPlug<WinPetEquipmentSingleDetails>()) details->openingStrengthen = false;
  SetText();
  ChangeChoosePropImage();
  if (EquipmentData) {
    PetEquipParts::ItemImages(this, *EquipmentData, At("BG/Top/Equipment/Border"), At("BG/Top/Equipment/Icon"));
    // The piece's quality frame is drawn sliced.
    if (SceneObject* border = At("BG/Top/Equipment/Border"))
      if (auto* image = border->GetComponent<engine::Image>()) image->SetType(engine::Image::Type::Sliced);
  }
  // The icon needs only the item id at index 1, so two values are enough here, while GoldCost asks
  // for three.
  if (const auto cur = Row(EquipmentData.get()); cur && !cur->cost_items.empty() && cur->cost_items[0].size() >= 2)
    if (const auto gold = Config::PropData::GetItem(cur->cost_items[0][1]))
      PetEquipParts::Sprite(this, "prop_icon", gold->prop_icon, At("BG/Bottom/BG/BT_Gold/Icon"));
  // The three slots share one handler and the tap does not say which slot it came from, because
  // the chooser works on the whole choice.
  for (const char* slot : {"BG/Bottom/BG/Bt_ConsumeProp1", "BG/Bottom/BG/Bt_ConsumeProp2", "BG/Bottom/BG/Bt_ConsumeProp3"})
    templateparts::OnTap(this, At(slot), [this] { ClickConsumeProp(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, At("BG/Bottom/BG/SpecialProp/BT_SpecialProp"), [this] {
    // The row is looked up at the tap and not captured, since the piece's level can change while
    // the page is open.
    if (const auto cur = Row(EquipmentData.get()); cur && cur->protect_cost.size() >= 3)
      SkillPageParts::OpenGetWay(cur->protect_cost[1]);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, At("BG/Bottom/BG/BT_Gold"), [this] {
    if (const auto cur = Row(EquipmentData.get()); cur && !cur->cost_items.empty() && cur->cost_items[0].size() >= 2)
      SkillPageParts::OpenGetWay(cur->cost_items[0][1]);
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, At("BG/Bottom/BG/SpecialProp/BT_Check_OFF"), [this] { ClickCheck(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, At("BG/BT_Strengthen"), [this] { ClickStrengthen(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, At("BG/btn_audio_choose"), [this] { ClickOneKey(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, At("BG/Title/BT_Close"), [this] { ClickClose(); }, UIPointerEventTrigger::UIType::UICloseButton,
      templateparts::EarlierTaps::Replace);
  // Both views registered here have to be removed in OnDestroy with the same object.
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->AddView(NDCPet::kPetEquipStreng, gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
}

void WinPetEquipmentStrengthen::OnDisable() {
  // A chooser load stopped with the pet window never completes.
  openingStrengthenMaterial = false;
  WinPlug::OnDisable();
}

// The views are removed before the page closes, so that neither controller keeps an object that is
// being destroyed. A controller that is absent is skipped.
void WinPetEquipmentStrengthen::OnDestroy() {
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->RemoveView(gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->RemoveView(gameObject());
  Close();
  WinPlug::OnDestroy();
}

void WinPetEquipmentStrengthen::Close() { WinPlug::Close(); }
void WinPetEquipmentStrengthen::ClickClose() { Close(); }

// The note depends on where the level lies in the protect range. For a range of 5 to 10, +3 gets
// the plain note, +7 gets it only with the protection switched on, and +12 gets the red one. A
// range of fewer than two values also ends in the red note.
std::string WinPetEquipmentStrengthen::ProtectNote() const {
  const auto range = Config::EquipStrongData::GetUseSpecialPropLvLimit();
  const int32_t lv = EquipmentData ? EquipmentData->PetEquipmentData.CurrentStrengLv : 0;
  const bool below = range.size() >= 2 && lv < range[0];
  const bool inside = range.size() >= 2 && lv >= range[0] && lv <= range[1];
  if (below || (inside && _isCheckOFFSpecialProp)) return fmt::format("，{0}", SkillPageParts::Text("-1001621"));
  return fmt::format("，<color=#FF0026FF>{0}</color>", SkillPageParts::Text("-1001622"));
}

// The needed amount is written first and carries the colour, followed by the amount owned: a need
// of 2 with 5 owned reads 2/5 in blue, with 1 owned 2/1 in red. No stack counts as 0 owned.
std::string WinPetEquipmentStrengthen::ProtectCount() const {
  const auto cur = Row(EquipmentData.get());
  // Guard: a cost of fewer than three values would be read out of range.
  if (!cur || cur->protect_cost.size() < 3 || !Model::User::Me) return std::string();
  const auto stack = Model::User::Me->GetPileItemByConfig(cur->protect_cost[1]);
  const int32_t owned = stack ? stack->Num : 0;
  const int32_t need = cur->protect_cost[2];
  return fmt::format("<color=#{0}FF>{1}</color>/{2}", owned < need ? "ff0000" : "00a8ff", need, owned);
}

// The rate arrives as finished text; the note is worked out anew at each call, so it follows the
// current protect flag.
void WinPetEquipmentStrengthen::RefreshStrengthenSuccessRateText(const std::string& rate) {
  templateparts::SetLabel(At("BG/Bottom/BG/StrengthenSuccessRateText"),
                           Localization::StrFormat("-1001624", rate, ProtectNote()));
}

void WinPetEquipmentStrengthen::RefreshStrengthenProbabilityText() {
  RefreshStrengthenSuccessRateText(PetEquipParts::TwoDecimals(GetStrengthenProbability()));
}

// Besides drawing, this corrects _isCheckOFFSpecialProp: it can switch the protection off but
// never on. Without a piece nothing is touched, so the labels keep their earlier content.
void WinPetEquipmentStrengthen::SetText() {
  if (!EquipmentData) return;
  const auto& piece = *EquipmentData;
  const int32_t lv = piece.PetEquipmentData.CurrentStrengLv;
  const auto max = Config::EquipStrongData::GetMaxEquipStrongData();
  // Guard: without a row for its level a piece counts as at the highest level.
  const auto cur = Row(&piece);
  // At the highest level, or without a row, there is no next step, and the target level, its
  // percentage and the gold price are left empty. With a maximum of 15, a piece at +14 shows +15
  // as its target and a piece at +15 shows none.
  const bool below = cur && max && lv < max->lv;
  const auto next = below ? Config::EquipStrongData::GetEquipStrongData(lv + 1) : nullptr;
  templateparts::SetLabel(At("BG/Top/Equipment/Num"), PetEquipParts::OccupationLabel(piece));
  templateparts::SetLabel(At("BG/Top/Equipment/Lv"), "LV." + std::to_string(piece.PetEquipmentData.CurrentLv));
  templateparts::SetLabel(At("BG/Top/Border/StrengthenLv/CurrentLvText"), "+" + std::to_string(lv));
  templateparts::SetLabel(At("BG/Top/Border/StrengthenLv/StrengthenLvText"), below ? "+" + std::to_string(lv + 1) : "");
  // attr_rate counts hundredths of a percent, so 1250 is shown as 12.5 percent.
  templateparts::SetLabel(At("BG/Top/Border/PropertyAmplification/CurrentPercentageText"),
                           cur ? PetEquipParts::TwoDecimals(cur->attr_rate / 100.0) + "%" : "");
  templateparts::SetLabel(At("BG/Top/Border/PropertyAmplification/AmplificationPercentageText"),
                           next ? PetEquipParts::TwoDecimals(next->attr_rate / 100.0) + "%" : "");
  engine::Toggle* toggle = ToggleAt(At("BG/Bottom/BG/SpecialProp/BT_Check_OFF"));
  SceneObject* check = At("BG/Bottom/BG/SpecialProp/BT_Check_OFF/BT_Check_ON");
  const std::string kept = fmt::format("，{0}", SkillPageParts::Text("-1001621"));
  const std::string lost = fmt::format("，<color=#FF0026FF>{0}</color>", SkillPageParts::Text("-1001622"));
  // Inside the protect range but without a protect cost nothing is said.
  std::string note;
  // protect_cost holds the item id at index 1 and the amount at index 2, so all three values must
  // be present before this branch reads them.
  if (cur && cur->protect_cost.size() >= 3) {
    const auto prop = Config::PropData::GetItem(cur->protect_cost[1]);
    templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/NameText"), prop ? prop->prop_name() : std::string());
    if (toggle) toggle->SetInteractable(true);
    const auto stack = Model::User::Me ? Model::User::Me->GetPileItemByConfig(cur->protect_cost[1]) : nullptr;
    // The protection is dropped once the bag no longer covers its cost, for instance after the
    // last protect item has been used up.
    if (!stack || stack->Num < cur->protect_cost[2]) _isCheckOFFSpecialProp = false;
    // The toggle is set silently because this is a redraw and not a choice by the player.
    if (toggle) toggle->SetIsOnWithoutNotify(_isCheckOFFSpecialProp);
    templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Num"), ProtectCount());
    templateparts::Show(At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Icon"), true);
    if (prop) {
      PetEquipParts::Sprite(this, "prop_quality", Config::PropData::GetQualityBorderNameInAssetBundle(prop->prop_quality),
                            At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Broder"));
      PetEquipParts::Sprite(this, "prop_icon", prop->prop_icon, At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Icon"));
    }
    note = _isCheckOFFSpecialProp ? kept : lost;
  } else {
    // Without a protect cost the level's place in the range decides the text: below it the kept
    // note, above it the lost note.
    const auto range = Config::EquipStrongData::GetUseSpecialPropLvLimit();
    if (range.size() >= 2 && lv < range[0]) {
      templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/NameText"), SkillPageParts::Text("-1004073"));
      note = kept;
    } else if (range.size() >= 2 && lv > range[1]) {
      templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/NameText"), SkillPageParts::Text("-1004074"));
      note = lost;
    }
    // ClickStrengthen sends this flag as it stands, so it has to be cleared at a level that offers
    // no protection.
    _isCheckOFFSpecialProp = false;
    if (toggle) {
      toggle->SetInteractable(false);
      toggle->SetIsOnWithoutNotify(false);
    }
    templateparts::Show(At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Icon"), false);
    templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Num"), "");
  }
  templateparts::Show(check, _isCheckOFFSpecialProp);
  const int64_t gold = Model::User::Me ? Model::User::Me->Gold : 0;
  templateparts::SetLabel(At("BG/Bottom/BG/BT_Gold/Num"),
                           below ? fmt::format("<color=#{0}FF>{1}</color>", gold < GoldCost(cur.get()) ? "ff0000" : "ffffff",
                                               GoldCost(cur.get()))
                                 : std::string());
  // The table's id is preferred, and the piece's own ConfigID is used when no table data is
  // attached.
  templateparts::SetLabel(At("BG/Top/EquipmentSpecialSkill/EquipmentSpecialSkillText"),
                           PetEquipParts::ResonanceFor(piece.configData ? piece.configData->prop_id : piece.ConfigID, lv, 4));
  // A full refresh follows a start, a sent request or an answer, when no
  // material is chosen yet, so the rate starts at 0.
  templateparts::SetLabel(At("BG/Bottom/BG/StrengthenSuccessRateText"), Localization::StrFormat("-1001620", 0, note));
}

// Slot i + 1 shows entry i of ConsumePropList, and slots past its end show the add sign. With two
// materials, slots 1 and 2 are filled and slot 3 invites a choice. It has to be called after each
// change of the list.
void WinPetEquipmentStrengthen::ChangeChoosePropImage() {
  for (size_t i = 0; i < kMaxConsume; ++i) {
    SceneObject* slot = At(fmt::format("BG/Bottom/BG/Bt_ConsumeProp{}", i + 1).c_str());
    if (!slot) continue;
    // A null entry inside the list is drawn like an empty slot.
    const bool filled = i < ConsumePropList.size() && ConsumePropList[i];
    templateparts::Show(slot->FindChild("Icon"), filled);
    templateparts::Show(slot->FindChild("BT_Add"), !filled);
    // An emptied slot keeps the text its last material wrote.
    if (filled) templateparts::SetLabel(slot->GetChild(2), std::to_string(ConsumePropList[i]->InstanceID));
    if (filled) {
      PetEquipParts::ItemImages(this, *ConsumePropList[i], slot->FindChild("Broder"), slot->FindChild("Icon"));
    } else {
      // An emptied slot gets the plain frame back, as it would otherwise keep the quality frame of
      // its last material.
      PetEquipParts::Sprite(this, "prop_quality", "p_1", slot->FindChild("Broder"));
    }
  }
}

// A tap ends in one of three ways: a tip outside the protect range, a tip when too few protect
// items are owned, or a changed flag.
void WinPetEquipmentStrengthen::ClickCheck() {
  const auto cur = Row(EquipmentData.get());
  const auto range = Config::EquipStrongData::GetUseSpecialPropLvLimit();
  const int32_t lv = EquipmentData ? EquipmentData->PetEquipmentData.CurrentStrengLv : 0;
  if (range.size() < 2 || lv < range[0] || lv > range[1]) {
    // Outside the range the piece's own row may carry no protect cost, so the item named in the
    // tip is taken from the row of the range's last level.
    const auto last = Config::EquipStrongData::GetEquipStrongData(range.size() >= 2 ? range[1] : 0);
    const auto prop = last && last->protect_cost.size() >= 2 ? Config::PropData::GetItem(last->protect_cost[1]) : nullptr;
    templateparts::Tip(Localization::StrFormat("-1005957", prop ? prop->prop_name() : std::string(),
                                               range.size() >= 2 ? range[0] : 0, range.size() >= 2 ? range[1] : 0));
    return;
  }
  engine::Toggle* toggle = ToggleAt(At("BG/Bottom/BG/SpecialProp/BT_Check_OFF"));
  const auto stack = cur && cur->protect_cost.size() >= 3 && Model::User::Me
                         ? Model::User::Me->GetPileItemByConfig(cur->protect_cost[1])
                         : nullptr;
  // A stack exists only if the row was found with three cost values, so the first test also guards
  // the read of protect_cost[2].
  if (!stack || stack->Num < cur->protect_cost[2]) {
    // The tap has flipped the toggle already: it goes back to the flag, so
    // that the next tap with enough protect items turns the protection on.
    if (toggle) toggle->SetIsOnWithoutNotify(_isCheckOFFSpecialProp);
    templateparts::Tip("-300028");
    return;
  }
  // The tap flips the toggle before this handler runs; the flag follows it.
  _isCheckOFFSpecialProp = toggle ? toggle->isOn() : !_isCheckOFFSpecialProp;
  templateparts::Show(At("BG/Bottom/BG/SpecialProp/BT_Check_OFF/BT_Check_ON"), _isCheckOFFSpecialProp);
  // The chance itself does not depend on the protection, but the note printed beside it does.
  RefreshStrengthenProbabilityText();
}

// The order of the checks decides which tip appears: missing materials first, then gold, then the
// level. Nothing is changed or sent until all of them have passed.
void WinPetEquipmentStrengthen::ClickStrengthen() {
  if (!EquipmentData || !Model::User::Me) return;
  const auto cur = Row(EquipmentData.get());
  const auto max = Config::EquipStrongData::GetMaxEquipStrongData();
  if (ConsumePropList.empty()) {
    templateparts::Tip("-300782");
    return;
  }
  if (Model::User::Me->Gold < GoldCost(cur.get())) {
    templateparts::Tip("-300463");
    return;
  }
  // A piece without a row costs 0 gold and gets past the gold check, so it is stopped here, before
  // the request is built.
  if (!cur || !max || EquipmentData->PetEquipmentData.CurrentStrengLv >= max->lv) {
    templateparts::Tip("-300783");
    return;
  }
  auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>();
  if (!controller) return;
  // The effect and sound accompany the sending; the result has its own in DelayStreng.
  Restart(At("BG/Top/Equipment/FX_Strengthen"));
  WindowHooks::PlayUISound("event:/UI/0725/chuizi");
  Pb::EquipStreng msg;
  msg.set_mainequipinstid(EquipmentData->InstanceID);
  const WinPet* hub = PetEquipParts::Hub();
  // Without a shown pet the request carries pet id 0.
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  msg.set_petid(pet ? pet->Id : 0);
  // A stack chosen for several units is in the list several times, so its instance id is repeated
  // once per unit.
  for (const auto& m : ConsumePropList) msg.add_costitemid(m->InstanceID);
  msg.set_isuseprotectitem(_isCheckOFFSpecialProp);
  controller->SendPetEquipStreng(msg);
  // The materials are spent with the request: a refusal does not give them
  // back.
  ConsumePropList.clear();
  // The list has to be empty by now, because SetText writes a rate of 0 and the slots are then
  // drawn from the list.
  SetText();
  ChangeChoosePropImage();
}

// Candidates are taken in the order the chooser's list function delivers them, until the chance
// reaches 100 or the slots are full. With candidates worth 60, 50 and 40 percent the first two are
// taken, giving 110, and the third is left.
void WinPetEquipmentStrengthen::ClickOneKey() {
  if (GetStrengthenProbability() >= 100) {
    templateparts::Tip("-1005485", 2);
    return;
  }
  std::vector<std::shared_ptr<Model::ItemBase>> candidates;
  WinWinPetEquipmentStrengthenMaterial::GetEquipmentStrengthenConsumes(candidates,
                                                                       EquipmentData ? EquipmentData->InstanceID : -1);
  if (candidates.empty()) {
    templateparts::Tip("-1005486", 2);
    return;
  }
  // The earlier choice is dropped only now, so a tap that finds no candidates leaves it untouched.
  ConsumePropList.clear();
  for (const auto& c : candidates) {
    // The chance is tested before each addition, so the last material taken may lift it above 100.
    if (GetStrengthenProbability() >= 100 || ConsumePropList.size() >= kMaxConsume) break;
    ConsumePropList.push_back(c);
  }
  ChangeChoosePropImage();
  RefreshStrengthenProbabilityText();
}

// The chooser is added under the pet window's "bg", not under this page, so nothing happens
// without the pet window.
void WinPetEquipmentStrengthen::ClickConsumeProp() {
  WinPet* hub = PetEquipParts::Hub();
  if (!hub) return;
  PetEquipParts::AddGuarded(hub, this, openingStrengthenMaterial, PlugWinFile::PetEquipmentStrengthenMaterial,
                            "WinWinPetEquipmentStrengthenMaterial", hub->gameObject()->Find("bg"), nullptr);
}

// An argument of another type counts as a failed strengthening. The pending routine is stopped
// before the new one starts, so that a result is not presented twice.
void WinPetEquipmentStrengthen::PetEquipStreng(std::any arg) {
  const auto* r = engine::ParamCast<Pb::EquipStrengResponse>(&arg);
  _delayStreng.Stop();
  _delayStreng = StartRoutine(DelayStreng(r && r->issuccess()));
}

// Until the second has passed the page keeps the values drawn at the sending. Then the effect, the
// sound and the new level appear together, and the pet window is asked to redraw its own
// information.
engine::Routine WinPetEquipmentStrengthen::DelayStreng(bool success) {
  static const engine::WaitForSeconds wait1s{1};
  co_await wait1s;
  Restart(At(success ? "BG/FX_Success" : "BG/FX_Fail"));
  WindowHooks::PlayUISound(success ? "event:/UI/0725/QHchenggong" : "event:/UI/0725/QHshibai");
  SetText();
  if (WinPet* hub = PetEquipParts::Hub()) hub->ShowDownBtnInfo();
}

// Only the protect count is rewritten on a bag change. A full SetText would set the shown rate
// back to 0 while materials are still chosen.
void WinPetEquipmentStrengthen::RecBagItemChangeNotify(std::any) {
  // Without a protect stack the count is emptied; with one it is redrawn.
  const auto cur = Row(EquipmentData.get());
  const bool held = cur && cur->protect_cost.size() >= 3 && Model::User::Me &&
                    Model::User::Me->GetPileItemByConfig(cur->protect_cost[1]);
  templateparts::SetLabel(At("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Num"), held ? ProtectCount() : std::string());
}
