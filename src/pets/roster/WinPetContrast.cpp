/*
 * Draws up to three pets in side-by-side columns from save_pets, where a null place means a hidden
 * column. OnInit only stores the parameter; Start creates the drawing helper, finds the columns
 * and then draws through InitData. ShowPetInfo stores a new parameter and redraws, and the named
 * "InitData" message redraws one column or all of them. The compare button opens the pet chooser,
 * whose callback writes save_pets and redraws the target column, while CloseColumn empties or
 * shifts the places.
 */
#include "pets/roster/WinPetContrast.h"

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using Type = WinPetBagChoose::PetBagChooseType;
// The appraisal NPC the unidentified pet's button walks to.
constexpr int32_t kAppraisalNpcShopType = 4;

}  // namespace

void WinPetContrast::Register() { engine::ComponentRegistry::Register<WinPetContrast>("WinPetContrast"); }

void WinPetContrast::Awake() {
  MainWin::Awake();
  // A message that arrives before Start draws nothing, because the column references are still
  // empty.
  Receive("InitData", &WinPetContrast::InitDataNamed);
}

// Each entry is cast on its own. Apart from info, a field whose entry is absent or of another type
// keeps its earlier value, which matters when ShowPetInfo calls this again on a living window.
void WinPetContrast::OnInit(std::any param) {
  const auto* a = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 4 entries would be read out of range.
  if (!a || a->size() < 4) return;
  // A shorter list clears the remaining places and a longer one is cut at three: a list of one pet
  // gives that pet, null, null.
  if (const auto* pets = engine::ParamCast<std::vector<Model::Pet*>>(&(*a)[0]))
    for (size_t i = 0; i < save_pets.size(); ++i) save_pets[i] = i < pets->size() ? (*pets)[i] : nullptr;
  // Reset first, so a refill without battle info does not keep the previous pointer; DrawColumn
  // then uses fallback_ for the power and base values.
  info = nullptr;
  if (const auto* p = engine::ParamCast<WinPetParent::SaveBattlePetInfo*>(&(*a)[1])) info = *p;
  if (!info) Qz::Logger::Log("SaveBattlePetInfo is null");
  if (const auto* w = engine::ParamCast<MainWin*>(&(*a)[2])) mainWin = engine::Ref<MainWin>(*w);
  if (const auto* b = engine::ParamCast<bool>(&(*a)[3])) isShowBtn = *b;
  if (a->size() > 4)
    if (const auto* b = engine::ParamCast<bool>(&(*a)[4])) changePosition = *b;
  if (a->size() > 5)
    if (const auto* t = engine::ParamCast<Type>(&(*a)[5])) petBagChooseType = *t;
}

void WinPetContrast::Start() {
  MainWin::Start();
  // This must exist before InitData runs: without it DrawColumn stops after activating and
  // renaming the column.
  winPetParent = std::make_unique<WinPetParent>(this);
  SceneObject* root = gameObject();
  bg = engine::Ref<SceneObject>(root->FindChild("bg"));
  for (int i = 0; i < 3; ++i)
    tran_items[static_cast<size_t>(i)] = engine::Ref<SceneObject>(bg ? bg->FindChild("bg" + std::to_string(i)) : nullptr);
  InitData();
  // As a side panel the window shows no backdrop image and does not close on a tap, since the
  // chooser beside it stays in use.
  if (auto* image = root->GetComponent<engine::Image>()) image->SetEnabled(!changePosition);
  if (!changePosition) {
    AddEventCallBack(
        root, engine::EventTriggerType::PointerClick,
        UIPointerCallback(engine::Ref<WinPetContrast>(this), [this](engine::PointerEventData&) { Close(); }));
  } else if (auto* rect = root->GetComponent<engine::RectTransform>()) {
    // Both offsets get the same x, so the panel keeps the width of its anchors and is moved 90
    // units sideways; y stays as the template has it.
    rect->SetOffsetMax({90, rect->offsetMax().y});
    rect->SetOffsetMin({90, rect->offsetMin().y});
  }
}

void WinPetContrast::ShowPetInfo(std::any param) {
  // Only the stored values and the columns are renewed; the backdrop, its click handler and the
  // offset are set once, in Start.
  OnInit(std::move(param));
  InitData();
}

void WinPetContrast::InitDataNamed(std::any arg) {
  // An int names one column; any other argument, an empty one included, redraws all three.
  if (const auto* index = engine::ParamCast<int>(&arg))
    InitData(*index);
  else
    InitData();
}

void WinPetContrast::InitData() {
  for (int i = 0; i < 3; ++i) {
    SceneObject* column = tran_items[static_cast<size_t>(i)].get();
    if (!column) continue;
    if (save_pets[static_cast<size_t>(i)])
      DrawColumn(column, i);
    else
      column->SetActive(false);
  }
}

// Unlike the full redraw, this does not hide a column whose place is null.
void WinPetContrast::InitData(int index) {
  // Guard: a column outside the three would be read out of range.
  if (index < 0 || index > 2) return;
  if (SceneObject* column = tran_items[static_cast<size_t>(index)].get()) DrawColumn(column, index);
}

void WinPetContrast::DrawColumn(SceneObject* column, int index) {
  column->SetActive(true);
  column->SetName("item" + std::to_string(index));
  Pet* pet = save_pets[static_cast<size_t>(index)];
  if (!pet || !winPetParent) return;
  WinPet* hub = WinPet::Find();
  engine::Ref<WinPetContrast> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  // Column 0 alone has its appraisal button set up here; it shows for an unidentified pet, and
  // only while buttons are allowed.
  if (index == 0)
    if (SceneObject* appraise = column->Find("bg4/btn0")) {
      appraise->SetActive(!pet->isIndentify && isShowBtn);
      // A column can be drawn many times, so the old click handler goes before the new one is
      // added; otherwise one click would run them all.
      RemoveAllEventCallBack(appraise, click);
      // The hub is held as a Ref and looked up again on the click, because it may have gone since
      // the column was drawn.
      engine::Ref<WinPet> hubRef(hub);
      AddEventCallBack(appraise, click, UIPointerCallback(self, [this, hubRef](engine::PointerEventData&) {
                         MapPath::GoToDestinationNPC(kAppraisalNpcShopType);
                         MainWin* opener = mainWin.get();
                         Close();
                         if (auto* host = opener)
                           if (auto* bag = host->GetWinPlug<WinPetSubsetBag>()) bag->Close();
                         if (WinPet* h = hubRef.get()) h->ClosePage();
                       }));
    }
  WinPet::ShowPetChampionTip(column->Find("bg0/gj"), pet->IsChampion, {1.5f, -0.4f, 0});
  winPetParent->RefreshPetItemInfo(pet, column->Find("bg0/item"));
  winPetParent->RefreshPetPropertyValue(pet->ProtoId, column->Find("bg0/item0/list/img0"),
                                        column->Find("bg0/item0/list/img1"));
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  const auto constants = Config::GameConstant::GetItemDefault();
  templateparts::SetLabel(column->Find("bg0/name"), kind ? Localization::GetString(kind->pet_name).value_or("") : std::string());
  // team_role indexes the constants' list, so a negative or too large value skips the label and
  // leaves its text as it was.
  if (kind && constants && kind->team_role >= 0 && static_cast<size_t>(kind->team_role) < constants->team_role.size()) {
    const std::string& role = constants->team_role[static_cast<size_t>(kind->team_role)];
    templateparts::SetLabel(column->Find("bg0/dw"), Localization::GetString(role).value_or(role));
  }
  // The order is shared by three users: the aptitude call below, the better flags and the score,
  // which is added to entry 0. Reordering one means reordering the others.
  static constexpr const char* kAptitude[7] = {"bg1/title/item", "bg1/bg/bg1/item0", "bg1/bg/bg0/item1",
                                               "bg1/bg/bg0/item2", "bg1/bg/bg1/item2", "bg1/bg/bg1/item1",
                                               "bg1/bg/bg0/item0"};
  std::array<SceneObject*, 7> aptitude{};
  for (int i = 0; i < 7; ++i) aptitude[static_cast<size_t>(i)] = column->Find(std::string(kAptitude[i]) + "/text");
  WinPetParent::RefreshPropertyAptitudeData(pet, aptitude);
  // If the opener is not a WinPetBagChoose, or it has no old_pet, every flag is false and all
  // seven marks are hidden. In other modes the marks are not touched.
  if (petBagChooseType == Type::EVO_PETS && index == 0) {
    // Against the pet the evolution page shows, not column 0's pet itself.
    auto* chooser = dynamic_cast<WinPetBagChoose*>(mainWin.get());
    const Pet* other = chooser ? chooser->old_pet : nullptr;
    // The first five need a strictly higher value, so a tie shows no mark; the last two need a
    // trait this pet has and the other lacks.
    const bool better[7] = {
        other && pet->GetPetAptitudeIndex() > other->GetPetAptitudeIndex(),
        other && pet->GetSelfValue() > other->GetSelfValue(),
        other && pet->characterQuality > other->characterQuality,
        other && pet->characteristicQuality > other->characteristicQuality,
        other && pet->mcSkillBornPosCount > other->mcSkillBornPosCount,
        other && pet->isOri && !other->isOri,
        other && pet->IsLight && !other->IsLight,
    };
    for (int i = 0; i < 7; ++i) templateparts::Show(column->Find(std::string(kAptitude[i]) + "/icon"), better[i]);
  }
  // This extends the label's current text, so it has to follow RefreshPropertyAptitudeData. The
  // score goes in front of the first closing colour tag to share the grade's colour; a label
  // reading A with score 1200 becomes A(1200). Without a tag it is appended.
  if (auto* first = aptitude[0] ? aptitude[0]->GetComponent<engine::Text>() : nullptr) {
    std::string text = first->text();
    const std::string score = fmt::format("({})", pet->GetPetScore());
    const auto close = text.find("</color>");
    first->SetText(close == std::string::npos ? text + score : text.insert(close, score));
  }
  std::array<SceneObject*, 6> base{}, attached{};
  for (int i = 0; i < 6; ++i) {
    // The six values fill three list items with two texts each: i = 4 gives item1/item1 for the
    // base value and item4/item1 for the attached one.
    base[static_cast<size_t>(i)] = column->Find(fmt::format("bg2/bg/scroll/list/item{}/item{}/text", i % 3, i / 3));
    attached[static_cast<size_t>(i)] = column->Find(fmt::format("bg2/bg/scroll/list/item{}/item{}/text", i % 3 + 3, i / 3));
  }
  const WinPetParent::SaveBattlePetInfo& values = info ? *info : fallback_;
  templateparts::SetLabel(column->Find("bg0/item2/text"), std::to_string(WinPetParent::GetPower(pet, values)));
  WinPetParent::RefreshPropertyData(pet, base, WinPetParent::Pet_Property_Type::FAMILY, values, -1);
  WinPetParent::RefreshPropertyAttachData(pet, attached, info);
  if (SceneObject* equip = column->Find("bg4/btn_equip")) {
    // A saved equipment set on the pet takes precedence over its own EquipId.
    if (pet->TestSavePetEquipAndCrystalZ)
      winPetParent->showItemInfo(pet->TestSavePetEquipAndCrystalZ->Equip, equip);
    else
      winPetParent->showItemInfo(pet->EquipId, equip);
  }
  if (SceneObject* crystals = column->Find("bg4/btn_shuijing")) {
    std::vector<SceneObject*> icons;
    for (int i = 0; i < 6; ++i) icons.push_back(crystals->FindChild("icon" + std::to_string(i)));
    winPetParent->ShowCrystalZIconInfo(pet, icons);
  }
  // The candidates as they stand now; later columns do not change them.
  std::vector<const Pet*> shown(save_pets.begin(), save_pets.end());
  // Cleared before the user check, so without a user the list is empty and not left over from the
  // last drawing.
  candidates[static_cast<size_t>(index)].clear();
  if (Model::User::Me) Model::User::Me->GetSeeContrastPetsByConfig(&shown, candidates[static_cast<size_t>(index)]);
  if (SceneObject* close = column->FindChild("close")) {
    // The side panel has no close buttons; its columns are changed by the chooser's refills.
    close->SetActive(!changePosition);
    RemoveAllEventCallBack(close, click);
    if (!changePosition)
      AddEventCallBack(close, click, UIPointerCallback(self, [this, index](engine::PointerEventData&) { CloseColumn(index); }),
                       UIType::UICloseButton);
  }
  if (SceneObject* compare = column->Find("bg4/btn1")) {
    compare->SetActive(isShowBtn);
    RemoveAllEventCallBack(compare, click);
    if (isShowBtn)
      AddEventCallBack(compare, click,
                       UIPointerCallback(self, [this, index](engine::PointerEventData&) { CompareClick(index); }));
  }
}

void WinPetContrast::CloseColumn(int index) {
  auto shown = [this](int i) { return tran_items[static_cast<size_t>(i)] && tran_items[static_cast<size_t>(i)]->activeSelf(); };
  // Column 0 is not emptied on its own: closing it closes the whole window.
  if (index == 0) {
    Close();
    return;
  }
  // The third pet moves up so that no gap stays between columns: A, B, C becomes A, C and an empty
  // third place. Only column 1 needs a redraw.
  if (index == 1 && shown(2)) {
    save_pets[1] = save_pets[2];
    save_pets[2] = nullptr;
    templateparts::Show(tran_items[2].get(), false);
    InitData(1);
    return;
  }
  save_pets[static_cast<size_t>(index)] = nullptr;
  templateparts::Show(tran_items[static_cast<size_t>(index)].get(), false);
}

void WinPetContrast::CompareClick(int index) {
  auto shown = [this](int i) { return tran_items[static_cast<size_t>(i)] && tran_items[static_cast<size_t>(i)]->activeSelf(); };
  // In columns 1 and 2 the button replaces that column's own pet. In column 0 it adds one to the
  // first free column: 1 if that is hidden, else 2, and with both taken a tip is shown instead.
  int target = index;
  if (index == 0) {
    if (shown(1) && shown(2)) {
      if (auto manager = WindowManager::Instance()) manager->ShowTip("-300408", 2);
      return;
    }
    target = shown(1) ? 2 : 1;
  }
  engine::Ref<WinPetContrast> self(this);
  // The callback runs later, when a pet is picked, so it holds this window as a Ref and does
  // nothing if the window or the user has gone by then.
  WinPetBagChoose::RefreshChoosePet chosen = [self, target](int64_t id) {
    if (!self || !Model::User::Me) return;
    self->save_pets[static_cast<size_t>(target)] = Model::User::Me->GetPet(id);
    self->InitData(target);
  };
  // The chooser gets the candidates of the clicked column, not of the target, because a target
  // that is still hidden may never have been drawn and so has no list.
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose")
        ->SetParam(std::vector<std::any>{Type::SEE_CONTRAST_PETS, candidates[static_cast<size_t>(index)], chosen})
        .SetShowCoverBack(true)
        .Open();
}
