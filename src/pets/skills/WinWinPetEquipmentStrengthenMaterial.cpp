/*
 * Builds a grid of candidate materials and keeps its marks in step with the strengthening page's
 * ConsumePropList. Init prepares checkState from the earlier choice, starts the routine that
 * creates the cells, and refreshes the chance text; later clicks edit the page's list through
 * ClickAndChoose. The choice itself lives on the page and the cells hold only marks, so the
 * methods fetch the page through Page() each time and cope with its absence.
 */
#include "pets/skills/WinWinPetEquipmentStrengthenMaterial.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipmentStrengthen.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;
// Spreads the creation of cells over frames, so a long list does not stall a single one.
constexpr int kMaterialCellsPerFrame = 5;

}  // namespace

// --- The cell ---

void WinWinPetEquipmentStrengthenMaterialSingle::InitData(std::shared_ptr<Model::ItemBase> item) {
  MaterialData = std::move(item);
  // A null item is stored, but the labels stay as they were.
  if (!MaterialData) return;
  EquipmentLevel = MaterialData->PetEquipmentData.CurrentLv;
  SceneObject* at = gameObject();
  // prop_type 3 marks an equipment piece, shown with its occupation label and level. Anything else
  // shows its name and no level, and without configData the name is empty too.
  const bool piece = MaterialData->configData && MaterialData->configData->prop_type == 3;
  templateparts::SetLabel(at->FindChild("Num"), piece ? PetEquipParts::OccupationLabel(*MaterialData)
                                                       : (MaterialData->configData ? MaterialData->configData->prop_name()
                                                                                   : std::string()));
  templateparts::SetLabel(at->FindChild("Lv"), piece ? "LV." + std::to_string(EquipmentLevel) : "");
  templateparts::Show(at->FindChild("BG"), true);
}

// Sets the flag and the border together; ClickAndChoose reads the flag, while GetChooseNum counts
// by the border.
void WinWinPetEquipmentStrengthenMaterialSingle::SetChosen(bool chosen) {
  IsChoose = chosen;
  templateparts::Show(gameObject()->FindChild("ChooseBorder"), chosen);
}

// Reads the border on screen rather than IsChoose, so it is also false while the cell or one of
// its parents is inactive.
bool WinWinPetEquipmentStrengthenMaterialSingle::IsChoosing() const {
  SceneObject* border = gameObject()->FindChild("ChooseBorder");
  return border && border->activeInHierarchy();
}

// --- The chooser ---

void WinWinPetEquipmentStrengthenMaterial::Register() {
  engine::ComponentRegistry::Register<WinWinPetEquipmentStrengthenMaterial>("WinWinPetEquipmentStrengthenMaterial");
  engine::ComponentRegistry::Register<WinWinPetEquipmentStrengthenMaterialSingle>(
      "WinWinPetEquipmentStrengthenMaterialSingle");
}

void WinWinPetEquipmentStrengthenMaterial::GetEquipmentStrengthenConsumes(std::vector<ItemPtr>& list,
                                                                        int64_t NeedStrengthenItemId) {
  auto* me = Model::User::Me.get();
  if (!me) return;
  for (const auto& [id, item] : me->EquipmentStrengthenConsumeEquipmentDic())
    if (item && item->InstanceID != NeedStrengthenItemId) list.push_back(item);
  for (const auto& [id, stacks] : me->EquipmentStrengthenConsumePropDic())
    for (const auto& stack : stacks) {
      if (!stack || stack->InstanceID == NeedStrengthenItemId || stack->PetEquipmentData.WearPetID != 0) continue;
      // Each unit is another entry with the same shared pointer: a stack with Num 3 adds three
      // equal entries, and Num 0 adds none. The matching and erasing code below relies on units of
      // one stack comparing equal.
      for (int32_t k = 0; k < stack->Num; ++k) list.push_back(stack);
    }
  ConsumeSort(list);
}

void WinWinPetEquipmentStrengthenMaterial::ConsumeSort(std::vector<ItemPtr>& list) {
  // Arrays compare element by element from the left. Of two pieces with quality 2, {0, 2, 0, 5,
  // ...} goes before {0, 2, 1, 1, ...}, because the lower CurrentStrengLv decides before CurrentLv
  // is looked at. Other items have 0 in both places and fall through to ConfigID. Entries must not
  // be null; GetEquipmentStrengthenConsumes filters those out.
  const auto key = [](const ItemPtr& x) {
    const bool piece = x->configData && x->configData->prop_type == 3;
    return std::array<int64_t, 6>{piece ? 0 : 1, PetEquipParts::QualityOf(*x),
                                  piece ? x->PetEquipmentData.CurrentStrengLv : 0,
                                  piece ? x->PetEquipmentData.CurrentLv : 0, x->ConfigID, x->InstanceID};
  };
  std::stable_sort(list.begin(), list.end(), [&](const ItemPtr& a, const ItemPtr& b) { return key(a) < key(b); });
}

// Null when the pet window or its strengthening page is not there; callers have to test for it.
WinPetEquipmentStrengthen* WinWinPetEquipmentStrengthenMaterial::Page() const {
  const WinPet* hub = PetEquipParts::Hub();
  return hub ? hub->GetWinPlug<WinPetEquipmentStrengthen>() : nullptr;
}

void WinWinPetEquipmentStrengthenMaterial::Start() {
  if (WinPetEquipmentStrengthen* page = Page()) page->openingStrengthenMaterial = false;
  Init();
  templateparts::OnTap(this, gameObject()->Find("BG/Bottom/BT_Determine"), [this] { ClickDetermine(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, gameObject()->Find("BG/Title/BT_Close"), [this] { ClickClose(); },
      UIPointerEventTrigger::UIType::UICloseButton, templateparts::EarlierTaps::Replace);
}

// Close runs here as well, so a chooser destroyed without a click still updates the page's slots
// and stops its routine.
void WinWinPetEquipmentStrengthenMaterial::OnDestroy() {
  Close();
  WinPlug::OnDestroy();
}

void WinWinPetEquipmentStrengthenMaterial::Init() {
  isInited = false;
  // Must come before the routine starts, because each new cell is matched against checkState.
  initCheck();
  // Ends an earlier run first, so two routines never add cells side by side.
  _createStrengthenMaterial.Stop();
  _createStrengthenMaterial = StartRoutine(CreateStrengthenMaterial());
  RefreshStrengthenProbabilityText();
}

// True at place k means there is nothing left to match there. With one chosen material the result
// is {false, true, true}; with none, or without a page, all are true and allCheck skips the
// matching.
void WinWinPetEquipmentStrengthenMaterial::initCheck() {
  const WinPetEquipmentStrengthen* page = Page();
  const size_t chosen = page ? page->ConsumePropList.size() : 0;
  for (size_t k = 0; k < checkState.size(); ++k) checkState[k] = chosen <= k;
  allCheck = std::all_of(checkState.begin(), checkState.end(), [](bool b) { return b; });
}

// Gives each chosen entry to one cell only. If two units of a three-unit stack were chosen, the
// first two cells each take a place and are marked, and the third finds none left and stays
// unmarked.
void WinWinPetEquipmentStrengthenMaterial::CheckChooseState(WinWinPetEquipmentStrengthenMaterialSingle& cell) {
  const WinPetEquipmentStrengthen* page = Page();
  if (allCheck || !page) return;
  bool found = false;
  for (size_t k = 0; k < page->ConsumePropList.size() && k < checkState.size(); ++k)
    if (!checkState[k] && page->ConsumePropList[k] == cell.MaterialData) {
      checkState[k] = true;
      found = true;
      break;
    }
  cell.SetChosen(found);
  allCheck = std::all_of(checkState.begin(), checkState.end(), [](bool b) { return b; });
}

engine::Routine WinWinPetEquipmentStrengthenMaterial::CreateStrengthenMaterial() {
  const WinPetEquipmentStrengthen* page = Page();
  std::vector<ItemPtr> list;
  // The piece being strengthened is left out of its own materials; -1 is passed when the page has
  // no piece.
  GetEquipmentStrengthenConsumes(list, page && page->EquipmentData ? page->EquipmentData->InstanceID : -1);
  int count = 0;
  for (const auto& material : list) {
    // Looked up for each cell, since a frame may have passed since the last one; if either node is
    // gone the building ends.
    SceneObject* group = gameObject()->Find("BG/Middle/Mask/Group");
    SceneObject* prefab = gameObject()->Find("BG/Middle/Cell");
    if (!group || !prefab) break;
    SceneObject* cell = engine::Instantiate(prefab, group);
    if (!cell) continue;
    cell->SetName(fmt::format("{0}: {1}", material->InstanceID,
                              material->configData ? material->configData->prop_name() : std::string()));
    cell->SetActive(true);
    cell->SetLocalPosition({0, 0, 0});
    cell->SetLocalRotation(engine::Quaternion::identity());
    cell->SetLocalScale({1, 1, 1});
    auto* single = cell->AddComponent<WinWinPetEquipmentStrengthenMaterialSingle>();
    // Has to precede CheckChooseState, which compares the cell's MaterialData.
    single->InitData(material);
    CheckChooseState(*single);
    PetEquipParts::ItemImages(this, *material, cell->FindChild("Border"), cell->FindChild("Icon"));
    // The handler keeps a Ref rather than the raw pointer, and ClickAndChoose ignores a null cell.
    engine::Ref<WinWinPetEquipmentStrengthenMaterialSingle> held(single);
    templateparts::OnTap(this, cell, [this, held] { ClickAndChoose(held.get()); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
    // With 12 materials it waits after the 5th and the 10th cell, and the last two come in the
    // third frame.
    if (++count % kMaterialCellsPerFrame == 0) co_await engine::NextFrame{};
  }
  // Stays false when the routine is stopped partway.
  isInited = true;
}

int WinWinPetEquipmentStrengthenMaterial::GetChooseNum() const {
  int n = 0;
  if (SceneObject* group = gameObject()->Find("BG/Middle/Mask/Group"))
    for (int i = 0; i < group->childCount(); ++i)
      if (auto* cell = group->GetChild(i)->GetComponent<WinWinPetEquipmentStrengthenMaterialSingle>())
        n += cell->IsChoosing() ? 1 : 0;
  return n;
}

// With one material chosen, the text is given 2 left of 3. The page receives the same chance
// string, so both places show one figure.
void WinWinPetEquipmentStrengthenMaterial::RefreshStrengthenProbabilityText() {
  WinPetEquipmentStrengthen* page = Page();
  if (!page) return;
  const std::string chance = PetEquipParts::TwoDecimals(page->GetStrengthenProbability());
  templateparts::SetLabel(gameObject()->Find("BG/Bottom/Text"),
                           Localization::StrFormat("-1005956", maxConsumeCount - static_cast<int>(page->ConsumePropList.size()),
                                                   maxConsumeCount, chance));
  page->RefreshStrengthenSuccessRateText(chance);
}

void WinWinPetEquipmentStrengthenMaterial::ClickAndChoose(WinWinPetEquipmentStrengthenMaterialSingle* cell) {
  WinPetEquipmentStrengthen* page = Page();
  if (!page || !cell) return;
  if (!cell->IsChoose) {
    // Checked before anything changes: with three cells marked, a fourth click gives the tip and
    // leaves marks and list alone.
    if (GetChooseNum() >= maxConsumeCount) {
      templateparts::Tip("-1006061");
      return;
    }
    cell->SetChosen(true);
    page->ConsumePropList.push_back(cell->MaterialData);
  } else {
    cell->SetChosen(false);
    auto& list = page->ConsumePropList;
    // Removes one entry only. Units of a stack share a pointer, so unmarking one of two chosen
    // units leaves the other in the list.
    if (auto it = std::find(list.begin(), list.end(), cell->MaterialData); it != list.end()) list.erase(it);
  }
  RefreshStrengthenProbabilityText();
}

void WinWinPetEquipmentStrengthenMaterial::ClickDetermine() {
  // Without the page the confirm button does nothing, whereas the close button still closes.
  if (!Page()) return;
  Close();
}

void WinWinPetEquipmentStrengthenMaterial::ClickClose() { Close(); }

// Closing keeps the new choice: the page's slots show it.
void WinWinPetEquipmentStrengthenMaterial::Close() {
  // Close can run twice, from a button and again from OnDestroy; closed_ limits the redraw of the
  // page's slots to the first run.
  if (!closed_)
    if (WinPetEquipmentStrengthen* page = Page()) page->ChangeChoosePropImage();
  closed_ = true;
  WinPlug::Close();
  _createStrengthenMaterial.Stop();
}

// Null when the group is missing or has no cell yet, as before the routine has added its first
// one.
SceneObject* WinWinPetEquipmentStrengthenMaterial::GetFirstEquipment() const {
  SceneObject* group = gameObject()->Find("BG/Middle/Mask/Group");
  return group && group->childCount() > 0 ? group->GetChild(0) : nullptr;
}
