/*
 * Draws one piece of pet equipment with its images, name, levels, properties and special skill,
 * and turns the buttons into wear requests or into the levelling, strengthening and decomposing
 * windows. The piece arrives through OnInit, Refresh or ShowWornPiece, and SetWindow redraws from
 * it and from two level fields copied out of it. NDCPet answers come back to the handlers
 * registered in Awake, which update the piece and redraw the affected parts. The class at the end
 * loads the same details, without buttons, to view a single item. Both classes share the
 * client-wide Guard flag, which has to be released when a load ends or is cut short.
 */
#include "pets/skills/WinPetEquipmentSingleDetails.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipment.h"
#include "pets/skills/WinPetEquipmentLvUp.h"
#include "pets/skills/WinPetMainSkill.h"
#include "pets/skills/WinPetSkillDetail.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Prefers the prop id of the item's config row and falls back to ConfigID when that row has not
// been loaded. The result can be null, so callers test it before reading.
Config::Ptr<Config::EquipBaseData> BaseRow(const Model::ItemBase& item) {
  return Config::EquipBaseData::GetEquipBaseDataByID(item.configData ? item.configData->prop_id : item.ConfigID);
}

// The player can pay every consumption entry of `row`.
bool CanPay(const Config::EquipLevelData& row) {
  auto* me = Model::User::Me.get();
  if (!me) return false;
  // Each entry holds the item id at index 1 and the needed count at index 2. One entry that cannot
  // be met ends the check with false, while a row with an empty consume list counts as payable.
  for (const auto& entry : row.consume) {
    // Guard: an entry of fewer than 3 values would be read out of range.
    if (entry.size() < 3) continue;
    const auto prop = Config::PropData::GetItem(entry[1]);
    if (!prop) continue;
    // Type 2 items are counted from the player's stack and type 1 items as a currency. With an
    // entry of {0, 5, 20} and type 2, a stack of 19 fails and one of 20 passes. Other types do not
    // affect the result.
    if (prop->prop_type == 2) {
      const auto stack = me->GetPileItemByConfig(entry[1]);
      if (!stack || stack->Num < entry[2]) return false;
    } else if (prop->prop_type == 1 && me->GetUseCurrency(entry[1]) < entry[2]) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The name strings have to match those given to AddWinPlug and CreateWindow, since windows are
// made by name; WinPetEquipmentSingleDetailsMain::Start asks for the first one.
void WinPetEquipmentSingleDetails::Register() {
  engine::ComponentRegistry::Register<WinPetEquipmentSingleDetails>("WinPetEquipmentSingleDetails");
  engine::ComponentRegistry::Register<WinPetEquipmentSingleDetailsMain>("WinPetEquipmentSingleDetailsMain");
}

const std::string& WinPetEquipmentSingleDetails::QualityColor(int32_t quality) {
  return PetEquipParts::QualityColor(quality);
}

// Shows the mark when the piece suits the pet on display. Two things must hold: one of the piece's
// skills lists the pet's pet_depa_1, and the pet's team_role equals the piece's job. Without a pet
// window or a shown pet the mark is hidden.
void WinPetEquipmentSingleDetails::ShowTJTip(SceneObject* mark, const Model::ItemBase* item) {
  const WinPet* hub = PetEquipParts::Hub();
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!item || !pet || !mark) {
    templateparts::Show(mark, false);
    Qz::Logger::LogError("show_tj_tip_tran or save_pet == null or equip is null");
    return;
  }
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  const auto base = Config::EquipBaseData::GetEquipBaseDataByID(item->ConfigID);
  if (kind && base) {
    for (const auto& pair : base->skill_id) {
      // Guard: an entry of fewer than 2 values would be read out of range.
      if (pair.size() < 2) continue;
      const auto skill = Config::EquipSkillData::GetEquipSkillData(pair[1]);
      if (!skill) continue;
      const auto& depa = skill->pet_depa1;
      if (std::find(depa.begin(), depa.end(), kind->pet_depa_1) != depa.end()) {
        // The first skill that fits settles the answer. The role test does not depend on the
        // skill, so looking at later entries could not change it.
        templateparts::Show(mark, kind->team_role == base->job);
        return;
      }
    }
  }
  templateparts::Show(mark, false);
}

// Turns a strengthening level into a skill level. Values from index 2 on are thresholds, and each
// one reached adds a level to the starting level 1. With {7, 9, 5, 10}, level 4 stops at index 2
// and gives 1, level 5 gives 2 and level 10 gives 3. The loop stops at the first threshold not
// reached, so they must be in ascending order.
int32_t WinPetEquipmentSingleDetails::GetSkillLv(const std::vector<int32_t>& entry, int32_t strengLv) {
  if (entry.size() <= 2) return 1;
  size_t index = 2;
  while (index < entry.size() && strengLv >= entry[index]) ++index;
  return static_cast<int32_t>(index) - 1;
}

// Paths start at this window's own object. The result may be null, so it is tested wherever it is
// dereferenced here.
SceneObject* WinPetEquipmentSingleDetails::At(const char* path) const { return gameObject()->Find(path); }

void WinPetEquipmentSingleDetails::Awake() {
  WinPlug::Awake();
  // Handlers are bound here rather than in Start because ShowWornPiece can arrive before Start has
  // run. The levelling and strengthening answers share one handler, which tells them apart by the
  // type of the argument.
  Receive(NDCPet::kRevPetTakeOnEquip, &WinPetEquipmentSingleDetails::RevPetTakeOnEquip);
  Receive(NDCPet::kPetEquipLvUpResponse, &WinPetEquipmentSingleDetails::OnLevelsAnswer);
  Receive(NDCPet::kPetEquipStreng, &WinPetEquipmentSingleDetails::OnLevelsAnswer);
  Receive(WinPet::kShowWornPiece, &WinPetEquipmentSingleDetails::ShowWornPiece);
  Receive(WinPet::kDetailsShowPetQuery, &WinPetEquipmentSingleDetails::ShowPetQuery);
}

// Accepts two forms: a bare bool, which sets only the worn state, or a list of worn state, piece,
// whether to show buttons and whether closing also closes the parent. An entry of another type
// leaves its field as it was.
void WinPetEquipmentSingleDetails::OnInit(std::any param) {
  if (!param.has_value()) return;
  if (const auto* wear = engine::ParamCast<bool>(&param)) {
    _isWear = *wear;
    return;
  }
  const auto* args = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 4 entries would be read out of range.
  if (!args || args->size() < 4) return;
  if (const auto* b = engine::ParamCast<bool>(&(*args)[0])) _isWear = *b;
  if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&(*args)[1]))
    CurrentChoosePetEquipmentData = *item;
  if (const auto* b = engine::ParamCast<bool>(&(*args)[2])) isShowButton = *b;
  if (const auto* b = engine::ParamCast<bool>(&(*args)[3])) isParentClose = *b;
  // The labels and tables read these two copies, so they have to be renewed whenever the piece or
  // its levels change, as Refresh, ShowWornPiece and OnLevelsAnswer do.
  if (CurrentChoosePetEquipmentData) {
    CurrentEquipmentLv = CurrentChoosePetEquipmentData->PetEquipmentData.CurrentLv;
    CurrentEquipmentStrengthenLv = CurrentChoosePetEquipmentData->PetEquipmentData.CurrentStrengLv;
  }
}

void WinPetEquipmentSingleDetails::Start() {
  // From here on ShowWornPiece may draw at once; before this it only stores its data and leaves
  // the drawing to the SetWindow call at the end of this method.
  started_ = true;
  PetEquipParts::Guard().isOpening = false;
  templateparts::Show(At("BG/ButtonGroup"), isShowButton);
  const std::vector<std::pair<const char*, void (WinPetEquipmentSingleDetails::*)()>> buttons = {
      {"BG/ButtonGroup/BT_Install/BT_Install", &WinPetEquipmentSingleDetails::ClickInstall},
      {"BG/ButtonGroup/BT_Unsnatch/BT_Unsnatch", &WinPetEquipmentSingleDetails::ClickUnsnatch},
      {"BG/ButtonGroup/BT_LvUp/BT_LvUp", &WinPetEquipmentSingleDetails::ClickLvUp},
      {"BG/ButtonGroup/BT_Strengthen/BT_Strengthen", &WinPetEquipmentSingleDetails::ClickStrengthen},
      {"BG/EquipmentPanel/Top/btn_Decompose", &WinPetEquipmentSingleDetails::ClickDecompose},
      {"BG/Title/Rule", &WinPetEquipmentSingleDetails::OpenRuleDic}};
  // Without buttons each entry is hidden and gets no tap handler, so the viewing window cannot
  // send a request or open another window from here.
  for (const auto& [path, method] : buttons) {
    templateparts::Show(At(path), isShowButton);
    // The decompose button sounds like a close button; the others are common buttons.
    const auto kind = method == &WinPetEquipmentSingleDetails::ClickDecompose
                          ? UIPointerEventTrigger::UIType::UICloseButton
                          : UIPointerEventTrigger::UIType::CommonButton;
    // The init capture copies the method pointer. The loop variable refers into the local list,
    // which is gone by the time a tap arrives.
    if (isShowButton)
      templateparts::OnTap(
          this, At(path), [this, method = method] { (this->*method)(); }, kind, templateparts::EarlierTaps::Replace);
  }
  // Without the button group the window stands alone, so its anchors and the background's pivot
  // move to the middle. The background also loses 30 units of height, for example from 600 to 570,
  // and its width stays.
  if (!isShowButton) {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
    if (auto* bg = At("BG") ? At("BG")->GetComponent<engine::RectTransform>() : nullptr) {
      bg->SetPivot({0.5f, 0.5f});
      bg->SetSizeDelta({bg->sizeDelta().x, bg->sizeDelta().y - 30});
      bg->SetAnchoredPosition({0, 0});
    }
  }
  // Bound in both modes, unlike the buttons above, because the viewing window depends on this
  // button to close itself.
  templateparts::OnTap(
      this, At("BG/Title/BT_Close"), [this] { ClickClose(); }, UIPointerEventTrigger::UIType::UICloseButton,
      templateparts::EarlierTaps::Replace);
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) {
    // These views belong to the game object and are taken off again by the single RemoveView call
    // in OnDestroy.
    pet->AddView(NDCPet::kRevPetTakeOnEquip, gameObject());
    pet->AddView(NDCPet::kPetEquipLvUpResponse, gameObject());
    pet->AddView(NDCPet::kPetEquipStreng, gameObject());
  }
  SetWindow(_isWear);
}

void WinPetEquipmentSingleDetails::OnDisable() {
  PetEquipParts::Guard().isOpening = false;
  // A load stopped with the pet window never completes.
  openingLvUp = openingStrengthen = openingDecompose = false;
  WinPlug::OnDisable();
}

void WinPetEquipmentSingleDetails::OnDestroy() {
  PetEquipParts::Guard().isOpening = false;
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->RemoveView(gameObject());
  Close();
  WinPlug::OnDestroy();
}

void WinPetEquipmentSingleDetails::Close() { WinPlug::Close(); }

// Full redraw for the held piece. SetSkillDescribeText must come before CreatePetPropertyText
// because it sets _occupation, which the latter uses to pick the property row; in the other order
// the values would belong to the previous piece's occupation.
void WinPetEquipmentSingleDetails::SetWindow(bool wear) {
  _isWear = wear;
  LoadImage();
  SetSkillDescribeText();
  CreatePetProperty();
  CreatePetPropertyText();
  InitSkillDataInfo();
  const WinPet* hub = PetEquipParts::Hub();
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  // Remembers which pet was on display at the time of the redraw; 0 stands for none.
  ShowPet = pet ? pet->Id : 0;
}

// Swaps in another piece and keeps the worn state. A null piece leaves the images, labels and
// properties as they were, since those steps return early, but InitSkillDataInfo then hides the
// skill panel.
void WinPetEquipmentSingleDetails::Refresh(std::shared_ptr<Model::ItemBase> item) {
  CurrentChoosePetEquipmentData = std::move(item);
  if (CurrentChoosePetEquipmentData) {
    CurrentEquipmentLv = CurrentChoosePetEquipmentData->PetEquipmentData.CurrentLv;
    CurrentEquipmentStrengthenLv = CurrentChoosePetEquipmentData->PetEquipmentData.CurrentStrengLv;
  }
  SetWindow(_isWear);
}

void WinPetEquipmentSingleDetails::LoadImage() {
  if (!CurrentChoosePetEquipmentData) return;
  SceneObject* border = At("BG/EquipmentPanel/Top/Equipment/Border");
  // The quality frame stretches as a sliced image.
  if (auto* image = border ? border->GetComponent<engine::Image>() : nullptr)
    image->SetType(engine::Image::Type::Sliced);
  PetEquipParts::ItemImages(this, *CurrentChoosePetEquipmentData, border, At("BG/EquipmentPanel/Top/Equipment/Icon"));
}

void WinPetEquipmentSingleDetails::SetSkillDescribeText() {
  const auto& piece = CurrentChoosePetEquipmentData;
  if (!piece) return;
  if (isShowButton) {
    templateparts::Show(At("BG/ButtonGroup/BT_LvUp/BT_LvUp/RedPoint"), CheckLvUpRedPoint());
    templateparts::Show(At("BG/ButtonGroup/BT_Strengthen/BT_Strengthen/RedPoint"), CheckStrengthRedPoint());
  }
  templateparts::SetLabel(At("BG/Title/Text"), SkillPageParts::Text(_isWear ? "-1001608" : "-1001591"));
  templateparts::Show(At("BG/Title/BT_Close"), !_isWear);
  if (isShowButton) {
    templateparts::Show(At("BG/ButtonGroup/BT_Install"), !_isWear);
    templateparts::Show(At("BG/ButtonGroup/BT_Unsnatch"), _isWear);
  }
  // The occupation is kept in a field because CreatePetPropertyText matches it against the level
  // row. It becomes 0 when the piece has no base row.
  const auto base = BaseRow(*piece);
  _occupation = base ? base->job : 0;
  _occupationName = SkillPageParts::Text(Config::EquipBaseData::GetEquipOccupationName(_occupation));
  templateparts::SetLabel(At("BG/EquipmentPanel/Top/Equipment/Lv"), "LV." + std::to_string(CurrentEquipmentLv));
  // The strengthening level appears as a coloured suffix from 1 upwards: 3 adds \"+3\" to the
  // name, while 0 adds an empty string.
  const int32_t s = CurrentEquipmentStrengthenLv;
  const std::string name = piece->configData ? piece->configData->prop_name() : std::string();
  templateparts::SetLabel(At("BG/EquipmentPanel/Top/NameText"),
           fmt::format("<color={0}>{1}</color><color=#{2}>{3}</color>", QualityColor(PetEquipParts::QualityOf(*piece)),
                       name, Config::GameConstant::GetStrong_Color(s), s >= 1 ? "+" + std::to_string(s) : ""));
  templateparts::SetLabel(At("BG/EquipmentPanel/Top/Equipment/Num"), PetEquipParts::OccupationLabel(_occupation, s));
  templateparts::SetLabel(At("BG/EquipmentPanel/Top/Occupation/OccupationText"), _occupationName);
  templateparts::SetLabel(At("BG/EquipmentPanel/Bottom/EquipmentResonate/Mask/EquipmentResonateText"), "");
  templateparts::SetLabel(At("BG/EquipmentPanel/Bottom/EquipmentSpecialSkil/Mask/EquipmentSpecialSkillText"),
           base ? PetEquipParts::ResonanceFor(base->item_id, s, 5) : std::string());
}

void WinPetEquipmentSingleDetails::CreatePetProperty() {
  const auto& piece = CurrentChoosePetEquipmentData;
  SceneObject* grid = At("BG/EquipmentPanel/Top/Property/Mask/PropertyGroup");
  SceneObject* prefab = At("BG/EquipmentPanel/Top/Property/PropertyPrefab");
  // The clearing loop below always takes child 0 and ends only because DestroyImmediate removes it
  // from the grid at once. A deferred destroy would leave the count unchanged and the loop would
  // not end.
  if (!piece || !grid) return;
  while (grid->childCount() > 0) engine::DestroyImmediate(grid->GetChild(0));
  const auto base = BaseRow(*piece);
  if (!base || !prefab) return;
  // Collects the ids over all skills of the piece, each once and in order of first appearance, so
  // that no icon is shown twice. Skills listing {1, 2} and {2, 3} give icons 1, 2, 3.
  std::vector<int32_t> ids;
  for (const auto& pair : base->skill_id) {
    // Guard: an entry of fewer than 2 values would be read out of range.
    if (pair.size() < 2) continue;
    if (const auto skill = Config::EquipSkillData::GetEquipSkillData(pair[1]))
      for (int32_t id : skill->pet_depa1)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  for (int32_t id : ids) {
    SceneObject* copy = engine::Instantiate(prefab, grid);
    if (!copy) continue;
    const auto depa = Config::PetDepa::GetItem(id);
    // The copy is named after its table row, or after the plain id when there is no row.
    copy->SetName(depa ? depa->skill_depa : std::to_string(id));
    copy->SetActive(true);
    PetEquipParts::Sprite(this, Localization::GetLangBundle(), Config::PetData::GetPropertyBorderNameInAssetBundle(id),
                          copy);
  }
}

// Follows three tables: level and quality give the level row, its job_property pair for this
// occupation gives a property id, and that property row gives the values. When a step finds
// nothing the values stay empty and the rows show 0.
void WinPetEquipmentSingleDetails::CreatePetPropertyText() {
  const auto& piece = CurrentChoosePetEquipmentData;
  SceneObject* rows = At("BG/EquipmentPanel/Middle/Mask/Group");
  if (!piece || !rows) return;
  const auto level =
      Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(CurrentEquipmentLv, PetEquipParts::QualityOf(*piece));
  int32_t propertyId = 0;
  if (level)
    for (const auto& pair : level->job_property)
      if (pair.size() >= 2 && pair[0] == _occupation) {
        // Pairs are occupation, then property id; the first match wins.
        propertyId = pair[1];
        break;
      }
  // Maps property id to value, from indices 1 and 2 of each triple. emplace keeps the first value
  // when an id occurs twice.
  std::map<int32_t, int32_t> values;
  if (const auto property = Config::EquipPropertyData::GetEquipPropertyDataByPropertyID(propertyId))
    for (const auto& triple : property->prop_add)
      if (triple.size() >= 3) values.emplace(triple[1], triple[2]);
  const int32_t streng = piece->PetEquipmentData.CurrentStrengLv;
  const auto strong = Config::EquipStrongData::GetEquipStrongData(streng);
  // Row i of the layout shows the property at proOrder[i], so the order of the children in the
  // prefab and that of proOrder have to agree. Drawing stops at the first missing child.
  for (size_t i = 0; i < proOrder.size(); ++i) {
    SceneObject* row = rows->GetChild(static_cast<int>(i));
    if (!row) break;
    row->SetActive(true);
    const std::string value = std::to_string(values.count(proOrder[i]) ? values[proOrder[i]] : 0);
    // attr_rate is in hundredths of a percent: 1250 is shown as 12.5 percent. The rate is printed
    // beside the base value and not added into it, and it is left out below strengthening level 1.
    const std::string rate = PetEquipParts::TwoDecimals((strong ? strong->attr_rate : 0) / 100.0) + "%";
    templateparts::SetLabel(row->FindChild("PropertyText"),
             streng < 1 ? value : fmt::format("{0} + <color=#22AD16FF>{1}</color>", value, rate));
  }
}

void WinPetEquipmentSingleDetails::InitSkillDataInfo() {
  // Runs before the null check on purpose of order: ShowTJTip accepts a null piece and hides the
  // mark, so a mark from an earlier piece does not remain.
  ShowTJTip(At("BG/EquipmentPanel/Top/Equipment/tuijian"), CurrentChoosePetEquipmentData.get());
  SceneObject* panel = At("BG/skill_bg");
  if (!CurrentChoosePetEquipmentData) {
    Qz::Logger::LogError("错误 CurrentChoosePetEquipmentData is null");
    templateparts::Show(panel, false);
    return;
  }
  const auto base = BaseRow(*CurrentChoosePetEquipmentData);
  const auto skill = base && !base->SP_Skill.empty() && !base->SP_SkillID.empty()
                         ? Config::SkillInfoItem::GetItem(base->SP_SkillID.front())
                         : nullptr;
  // Guard: the panel reads the special skill's row and its first step list;
  // without that row (or with empty lists) the reads below would go through
  // a missing row or out of range. The panel is hidden instead.
  if (!skill || !panel) {
    templateparts::Show(panel, false);
    return;
  }
  templateparts::Show(panel, true);
  // A non-null skill already means that base exists and SP_Skill has a first entry. That entry's
  // thresholds decide the level for the whole panel, whichever pet kinds the later entries name.
  const int32_t level = GetSkillLv(std::vector<int32_t>(base->SP_Skill.front().begin(), base->SP_Skill.front().end()),
                                     CurrentEquipmentStrengthenLv);
  WinPetMainSkill::SetPetSkillTypeIcon(skill.get(), panel->Find("bg/name/icon_type_bg"), this);
  templateparts::SetLabel(panel->Find("bg/name/text"),
           fmt::format("{0}({1})", SkillPageParts::Text(skill->name), Localization::StrFormat("-1004124", level)));
  // A skill_depa of 0 means there is no icon to show, so the list is hidden. Skills of type 3 use
  // the sprite S_P_0 whatever their skill_depa is; otherwise a skill_depa of 4 gives S_P_4.
  if (skill->skill_depa != 0) {
    PetEquipParts::Sprite(this, Localization::GetLangBundle(),
                          fmt::format("S_P_{0}", skill->skill_type == 3 ? 0 : skill->skill_depa),
                          panel->Find("bg/list/img0"));
    templateparts::Show(panel->Find("bg/list"), true);
  } else {
    templateparts::Show(panel->Find("bg/list"), false);
  }
  // The kinds that use the skill, blue when the player owns one of them. The
  // bag list holds pet instance ids, never kind ids: compared with it, every
  // name would be red.
  std::vector<int32_t> owned;
  if (auto* me = Model::User::Me.get())
    for (int64_t id : me->PetBagList())
      if (const Model::Pet* pet = me->GetPet(id)) owned.push_back(pet->ProtoId);
  std::string names;
  for (size_t i = 0; i < base->SP_Skill.size(); ++i) {
    const auto& entry = base->SP_Skill[i];
    // The first value of an entry is a pet kind id, which is why it is compared with the ProtoId
    // values gathered above.
    const auto kind = entry.empty() ? nullptr : Config::PetData::GetPetData(entry[0]);
    if (!kind) continue;
    const bool mine = std::find(owned.begin(), owned.end(), kind->pet_id) != owned.end();
    // The colour string is chosen at run time, and fmt checks plain format strings at compile
    // time, so it has to be wrapped in fmt::runtime.
    names += fmt::format(fmt::runtime(mine ? "<color=#00a8ff>{0}</color>" : "<color=#ff0000>{0}</color>"),
                         SkillPageParts::Text(kind->pet_name));
    if (i + 1 != base->SP_Skill.size()) names += ",";
  }
  templateparts::SetLabel(panel->Find("bg/info"), Localization::StrFormat("-1005288", names));
  // The tap keeps its own copies of the row and the level. Each redraw therefore has to bind it
  // anew, replacing the earlier one, or the panel would open the skill of the piece shown before.
  templateparts::OnTap(this, panel, [skill, level] {
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_skill_detail, "WinPetSkillDetail")
          ->SetParam(std::any(std::vector<std::any>{WinPetSkillDetail::MenuType::Pet_Equip, skill, level}))
          .SetShowCoverBack(true)
          .Open();
  }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
}

// Looks up the row one level above the current one in the same quality; a piece at level 4 is
// checked against the costs of row 5. At the highest level there is no such row and the point
// stays off.
bool WinPetEquipmentSingleDetails::CheckLvUpRedPoint() const {
  const auto& piece = CurrentChoosePetEquipmentData;
  if (!piece) return false;
  const auto next = Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(piece->PetEquipmentData.CurrentLv + 1,
                                                                           PetEquipParts::QualityOf(*piece));
  return next && CanPay(*next);
}

// Three conditions turn the point on: the piece is below the highest strengthening level, there is
// something to consume, and the player's gold covers the cost.
bool WinPetEquipmentSingleDetails::CheckStrengthRedPoint() const {
  const auto& piece = CurrentChoosePetEquipmentData;
  auto* me = Model::User::Me.get();
  if (!piece || !me) return false;
  const auto max = Config::EquipStrongData::GetMaxEquipStrongData();
  const auto cur = Config::EquipStrongData::GetEquipStrongData(piece->PetEquipmentData.CurrentStrengLv);
  if (!max || !cur || cur->lv >= max->lv) return false;
  bool candidate = false;
  // Another piece of equipment counts as material, but the shown piece itself does not, so owning
  // only this one is not enough. A stack of consumable items counts from one item upwards.
  for (const auto& [id, item] : me->EquipmentStrengthenConsumeEquipmentDic())
    candidate = candidate || (item && item->InstanceID != piece->InstanceID);
  for (const auto& [id, stacks] : me->EquipmentStrengthenConsumePropDic())
    for (const auto& stack : stacks) candidate = candidate || (stack && stack->Num > 0);
  // The cost is the third value of the current level's first cost entry, and 0 when that entry is
  // absent or too short.
  const int64_t cost = !cur->cost_items.empty() && cur->cost_items[0].size() >= 3 ? cur->cost_items[0][2] : 0;
  return candidate && me->Gold >= cost;
}

// Asks for the piece with this instance id to be worn by the pet on display; 0 takes the worn
// piece off. Nothing changes in the window here: buttons, position and pages follow in
// RevPetTakeOnEquip when the answer comes.
void WinPetEquipmentSingleDetails::SendWear(int32_t instance) {
  const WinPet* hub = PetEquipParts::Hub();
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>();
  if (!pet || !controller) return;
  Pb::Pet_TakeOnEquip msg;
  msg.set_petid(static_cast<int32_t>(pet->Id));
  msg.set_equipinstanceid(instance);
  controller->SendPetTakeOnEquip(msg);
}

void WinPetEquipmentSingleDetails::ClickInstall() {
  if (CurrentChoosePetEquipmentData) SendWear(CurrentChoosePetEquipmentData->InstanceID);
}

void WinPetEquipmentSingleDetails::ClickUnsnatch() { SendWear(0); }

void WinPetEquipmentSingleDetails::ClickLvUp() {
  // A copy of the shared pointer, which the load callback below keeps. The new window gets the
  // piece that was tapped even if this window has moved on to another one during the load.
  const auto piece = CurrentChoosePetEquipmentData;
  WinPet* hub = PetEquipParts::Hub();
  if (!piece || !hub) return;
  // The highest level is that of the table's last row (its id is the row
  // count); without that row none is known.
  const auto last = Config::EquipLevelData::GetEquipLevelDataByID(
      static_cast<int32_t>(Config::EquipLevelData::EquipLevelConfigDic.Count()));
  if (last && piece->PetEquipmentData.CurrentLv >= last->level) {
    templateparts::Tip("已升级到最高等级");
    return;
  }
  PetEquipParts::AddGuarded(hub, this, openingLvUp, PlugWinFile::PetEquipmentLvUp, "WinPetEquipmentLvUp",
                            hub->gameObject()->Find("bg"),
                            [piece](WinPlug* plug) { InitWindow(plug, std::any(piece)); });
}

void WinPetEquipmentSingleDetails::ClickStrengthen() {
  const auto piece = CurrentChoosePetEquipmentData;
  WinPet* hub = PetEquipParts::Hub();
  if (!piece || !hub) return;
  const auto max = Config::EquipStrongData::GetMaxEquipStrongData();
  // Without a table row for the highest level the piece is treated as fully strengthened: the tip
  // appears and no window opens.
  if (!max || piece->PetEquipmentData.CurrentStrengLv >= max->lv) {
    templateparts::Tip("-300783");
    return;
  }
  PetEquipParts::AddGuarded(hub, this, openingStrengthen, PlugWinFile::PetEquipmentStrengthen,
                            "WinPetEquipmentStrengthen", hub->gameObject()->Find("bg"),
                            [piece](WinPlug* plug) { InitWindow(plug, std::any(piece)); });
}

void WinPetEquipmentSingleDetails::ClickDecompose() {
  const auto piece = CurrentChoosePetEquipmentData;
  WinPet* hub = PetEquipParts::Hub();
  if (!piece || !hub) return;
  // Looks the type up by its registered name and returns when the pet window already holds a plug
  // of that type, so a second tap does not stack another decompose window.
  const engine::ComponentType* wanted = engine::ComponentRegistry::Find("WinPetEquipmentDecompose");
  for (const auto& plug : hub->winPlugs)
    if (WinPlug* p = plug.get(); p && wanted && &p->type() == wanted) return;
  // This window takes its piece inside a list, unlike the levelling and strengthening windows,
  // which get the bare pointer. It is also placed at the equipment place instead of under \"bg\".
  PetEquipParts::AddGuarded(hub, this, openingDecompose, PlugWinFile::PetEquipmentDecompose, "WinPetEquipmentDecompose",
                            hub->PetEquipmentPos.get(),
                            [piece](WinPlug* plug) { InitWindow(plug, std::any(std::vector<std::any>{piece})); });
}

void WinPetEquipmentSingleDetails::OpenRuleDic() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
        ->SetParam(std::vector<std::any>{1, Localization::GetString("-1004304").value_or("")})
        .SetShowCoverBack(false)
        .Open();
}

void WinPetEquipmentSingleDetails::ClickClose() {
  // The parent is read before Close so that the next step does not depend on what closing leaves
  // in parentWin. The parent follows only when isParentClose was passed in, as the viewing window
  // does.
  MainWin* parent = parentWin.get();
  Close();
  if (isParentClose && parent) parent->Close();
}

void WinPetEquipmentSingleDetails::RevPetTakeOnEquip(std::any arg) {
  const auto* r = engine::ParamCast<Pb::Pet_TakeOnEquipResponse>(&arg);
  if (!r || !Model::User::Me) return;
  // The piece counts as worn when the player holds a non-stacking item with the answered id. The
  // result then drives the buttons, the position and the pages.
  const bool worn = Model::User::Me->GetNoPileItem(r->equipid()) != nullptr;
  templateparts::Show(At("BG/Title/BT_Close"), !worn);
  if (isShowButton) {
    templateparts::Show(At("BG/ButtonGroup/BT_Install"), !worn);
    templateparts::Show(At("BG/ButtonGroup/BT_Unsnatch"), worn);
  }
  // A worn piece stands 572 units to the side and any other at 0. ShowWornPiece uses the same
  // offset, so the two values must be changed together.
  if (SceneObject* bg = At("BG")) bg->SetLocalPosition({worn ? 572.0f : 0.0f, 0, 0});
  _isWear = worn;
  WinPet* hub = PetEquipParts::Hub();
  if (!hub) return;
  if (worn) {
    // Every page goes (the pet window may have added one meanwhile).
    while (auto* page = hub->GetWinPlug<WinPetEquipment>()) page->Close();
  } else if (!hub->GetWinPlug<WinPetEquipment>()) {
    // Placed as the pet window places it: made under the window, then moved
    // onto the equipment place where it stands.
    engine::Ref<WinPet> self(hub);
    hub->AddWinPlug(BundlePath::petequipment_ui, PlugWinFile::PetEquipment, "WinPetEquipment", hub->gameObject(),
                    MainWin::WinplugCompleted(self, [self](WinPlug* page) {
                      // The load ends later, when the pet window may be gone, so it is reached
                      // through the reference and tested before the page is moved.
                      WinPet* owner = self.get();
                      if (owner && page && owner->PetEquipmentPos) page->SetParent(owner->PetEquipmentPos.get());
                    }));
  }
}

void WinPetEquipmentSingleDetails::OnLevelsAnswer(std::any arg) {
  // Points into arg, which this method owns by value, so it stays valid until the end. It stays
  // null for any other argument type, and the answer is then ignored.
  const Pb::EquipInfo* equip = nullptr;
  if (const auto* up = engine::ParamCast<Pb::EquipUpGrade_Resp>(&arg)) equip = &up->equip();
  if (const auto* streng = engine::ParamCast<Pb::EquipStrengResponse>(&arg)) equip = &streng->equip();
  auto& piece = CurrentChoosePetEquipmentData;
  // Answers about another piece are dropped, so the levels shown here change only for the instance
  // on display.
  if (!equip || !piece || equip->instid() != piece->InstanceID) return;
  // Written into the shared item itself, so other holders of the same pointer see the new levels
  // too.
  auto& info = piece->PetEquipmentData;
  info.ConfigID = equip->configid();
  info.InstanceID = equip->instid();
  info.CurrentLv = equip->upgradelv();
  info.CurrentStrengLv = equip->strenglv();
  CurrentEquipmentLv = info.CurrentLv;
  CurrentEquipmentStrengthenLv = info.CurrentStrengLv;
  SetSkillDescribeText();
  CreatePetProperty();
  CreatePetPropertyText();
}

// The pet window's equip menu for a pet that wears a piece.
void WinPetEquipmentSingleDetails::ShowWornPiece(std::any arg) {
  const auto* piece = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&arg);
  if (!piece || !*piece) return;
  CurrentChoosePetEquipmentData = *piece;
  CurrentEquipmentLv = (*piece)->PetEquipmentData.CurrentLv;
  CurrentEquipmentStrengthenLv = (*piece)->PetEquipmentData.CurrentStrengLv;
  if (const WinPet* hub = PetEquipParts::Hub(); hub && hub->PetEquipmentPos)
    gameObject()->SetParent(hub->PetEquipmentPos.get(), false);
  if (SceneObject* bg = At("BG")) bg->SetLocalPosition({572.0f, 0, 0});
  // Before Start the worn state is only stored, and Start passes it to SetWindow. Afterwards the
  // redraw has to happen here.
  if (started_) SetWindow(true);
  else _isWear = true;
}

// --- The viewing window ---

void WinPetEquipmentSingleDetailsMain::OnInit(std::any param) {
  // Takes either an existing item or a bare config id. For an id it builds a piece at level 1
  // without strengthening, with -1 as its instance and pet ids, so that the details can be drawn
  // for something the player need not own.
  if (!param.has_value()) return;
  if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&param)) {
    itemBase = *item;
  } else if (const auto* id = engine::ParamCast<int32_t>(&param)) {
    auto made = std::make_shared<Model::ItemBase>();
    made->ConfigID = *id;
    made->InstanceID = -1;
    made->InitConfigData();
    made->PetEquipmentData.CurrentStrengLv = 0;
    made->PetEquipmentData.CurrentLv = 1;
    made->PetEquipmentData.InstanceID = -1;
    made->PetEquipmentData.ConfigID = *id;
    made->PetEquipmentData.WearPetID = -1;
    itemBase = made;
  }
}

void WinPetEquipmentSingleDetailsMain::OnDisable() {
  // Guard: the details load runs on this window and stops with it; the
  // client-wide flag would then stay set for good.
  PetEquipParts::Guard().isOpening = false;
  MainWin::OnDisable();
}

void WinPetEquipmentSingleDetailsMain::Start() {
  // Without an item the details still come, empty, so their close button
  // can close this window.
  const auto item = itemBase;
  // Set before the load begins and cleared first thing in the callback, ahead of the null test, so
  // a load that yields no plug releases it as well.
  PetEquipParts::Guard().isOpening = true;
  engine::Ref<MainWin> self(this);
  AddWinPlug(BundlePath::petequipment_ui, PlugWinFile::PetEquipmentSingleDetails, "WinPetEquipmentSingleDetails",
             gameObject(), WinplugCompleted(self, [item](WinPlug* plug) {
               PetEquipParts::Guard().isOpening = false;
               // The order is the one WinPetEquipmentSingleDetails::OnInit reads: not worn, the
               // item, no buttons, and close the parent too. The last one makes the details' close
               // button close this window.
               if (plug) InitWindow(plug, std::any(std::vector<std::any>{false, item, false, true}));
             }));
}
