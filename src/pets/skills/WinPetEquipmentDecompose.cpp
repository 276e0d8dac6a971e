/*
 * Lets the player trade the levels of one pet equipment piece for materials, through a decompose
 * page and a chooser grid. EquipmentData is the state they share: it arrives through OnInit or
 * from the chooser through SetEquipmentData, and Refresh redraws the slot and the preview from it.
 * DecomposeClose sends the piece's InstanceID and drops the data; EquipSloveResponse then opens
 * the reward window and updates the neighbouring pages. The chooser copies the page's piece in its
 * Start and hands its own choice back in ClickChoose. The two find each other through the pet
 * window at the moment of use, so a lookup may give null.
 */
#include "pets/skills/WinPetEquipmentDecompose.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipment.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "tables/ConstantTables.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
constexpr int kChooseCellsPerFrame = 5;

// Null when the pet window or its decompose page is absent, so callers check the result before
// using it.
WinPetEquipmentDecompose* DecomposePage() {
  const WinPet* hub = PetEquipParts::Hub();
  return hub ? hub->GetWinPlug<WinPetEquipmentDecompose>() : nullptr;
}

// The slot's or a cell's texts and images for `piece` (none: emptied).
void ShowPiece(engine::Component* owner, const std::shared_ptr<PetEquipParts::SpriteCache>& cache, SceneObject* at,
               const Model::ItemBase* piece) {
  templateparts::SetLabel(at->FindChild("Num"), piece ? PetEquipParts::OccupationLabel(*piece) : "");
  templateparts::SetLabel(at->FindChild("Lv"), piece ? "LV." + std::to_string(piece->PetEquipmentData.CurrentLv) : "");
  if (piece) {
    PetEquipParts::ItemImages(owner, *piece, at->FindChild("Border"), at->FindChild("Icon"), cache);
    return;
  }
  // An empty slot still gets a frame, the fixed p_1 sprite, so the look of the previous piece does
  // not stay behind.
  PetEquipParts::CachedSprite(owner, cache, "prop_quality", "p_1", at->FindChild("Border"));
  // No icon: its sprite is cleared and the image turned transparent white.
  if (engine::SceneObject* icon = at->FindChild("Icon"))
    if (auto* image = icon->GetComponent<engine::Image>()) {
      image->SetSprite(nullptr);
      image->SetColor({1, 1, 1, 0});
    }
}

}  // namespace

void WinPetEquipmentDecompose::Register() {
  engine::ComponentRegistry::Register<WinPetEquipmentDecompose>("WinPetEquipmentDecompose");
  engine::ComponentRegistry::Register<WinPetEquipmentChoose>("WinPetEquipmentChoose");
}

// Adds up the level table's costs for the piece's quality, from the first row through the piece's
// current level. Collecting them in a map merges an item spent on several levels into one entry
// and gives the ascending id order. No piece gives an empty list.
std::vector<std::pair<int32_t, int64_t>> WinPetEquipmentDecompose::Preview(const Model::ItemBase* piece) {
  std::vector<std::pair<int32_t, int64_t>> out;
  if (!piece) return out;
  Config::Rows<Config::EquipLevelData> rows;
  Config::EquipLevelData::GetEquipLevelDataByQuility(PetEquipParts::QualityOf(*piece), rows);
  std::map<int32_t, int64_t> sums;
  for (const auto& row : rows) {
    if (!row || row->consume.empty()) continue;
    // A row holds the cost of reaching its level, so the current level's row still counts: a level
    // 3 piece sums the rows up to 3 and stops at 4. Stopping here instead of skipping relies on
    // the rows coming in ascending level.
    if (row->level > piece->PetEquipmentData.CurrentLv) break;
    // The item id is at index 1 and the count at index 2; shorter entries are passed over.
    for (const auto& entry : row->consume)
      if (entry.size() >= 3) sums[entry[1]] += entry[2];
  }
  const auto constants = Config::GameConstant::GetItemDefault();
  const int32_t withheld = constants ? constants->equip_solve_cost : 0;
  for (const auto& [id, n] : sums) {
    const auto prop = Config::PropData::GetItem(id);
    const bool currency = prop && prop->prop_type == 1;
    // The withheld share is in ten-thousandths. With 2500 the factor is 1 - 0.25 = 0.75, so 101 of
    // a currency shows as 75.75 cut to 75. Without the constants row nothing is withheld.
    const float share = 1.0f + static_cast<float>(withheld) / -10000.0f;
    // Only items of prop_type 1 are reduced; others, and ids with no item row, keep their full
    // sum.
    out.emplace_back(id, currency ? static_cast<int64_t>(std::trunc(share * static_cast<float>(n))) : n);
  }
  return out;
}

void WinPetEquipmentDecompose::OnInit(std::any param) {
  // The casts ask for exact types: a bare piece not wrapped in a vector is ignored, and the page
  // then opens with an empty slot.
  if (const auto* args = engine::ParamCast<std::vector<std::any>>(&param); args && !args->empty())
    if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&(*args)[0])) EquipmentData = *item;
}

void WinPetEquipmentDecompose::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kEquipSloveResponse, &WinPetEquipmentDecompose::EquipSloveResponse);
}

void WinPetEquipmentDecompose::Start() {
  if (WinPet* hub = PetEquipParts::Hub())
    if (auto* details = hub->GetWinPlug<WinPetEquipmentSingleDetails>()) details->openingDecompose = false;
  SceneObject* root = gameObject()->FindChild("root");
  if (!root) return;
  // Only the image is switched off, not the object, because the equipment slot and the description
  // are children of bg_Shuckle and must stay visible.
  if (WindowHooks::IsBanShuReview())
    if (SceneObject* shuckle = root->FindChild("bg_Shuckle"))
      if (auto* image = shuckle->GetComponent<engine::Image>()) image->SetEnabled(false);
  templateparts::OnTap(
      this, root->FindChild("btn_Close"), [this] { Close(); }, UIPointerEventTrigger::UIType::UICloseButton,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, root->Find("bg_Shuckle/btn_Equipment"), [this] { EquipmentClick(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, root->FindChild("btn_Decompose"), [this] { DecomposeClose(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->AddView(NDCPet::kEquipSloveResponse, gameObject());
  Refresh();
}

void WinPetEquipmentDecompose::OnDisable() {
  // A chooser load stopped with the pet window never completes.
  openingEquipmentChoose = false;
  WinPlug::OnDisable();
}

void WinPetEquipmentDecompose::OnDestroy() {
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->RemoveView(gameObject());
  Close();
  WinPlug::OnDestroy();
}

void WinPetEquipmentDecompose::Close() { WinPlug::Close(); }

void WinPetEquipmentDecompose::Refresh() {
  SetEquipment();
  SetItems();
  if (SceneObject* text = gameObject()->Find("root/bg_Shuckle/Description"))
    templateparts::SetLabel(text, SkillPageParts::Text("-1005703"));
}

// With refresh false the piece is only stored, and the slot and preview keep their old look until
// the next Refresh.
void WinPetEquipmentDecompose::SetEquipmentData(std::shared_ptr<Model::ItemBase> equipment, bool refresh) {
  EquipmentData = std::move(equipment);
  if (refresh) Refresh();
}

void WinPetEquipmentDecompose::SetEquipment() {
  SceneObject* slot = gameObject()->Find("root/bg_Shuckle/btn_Equipment");
  if (!slot) return;
  templateparts::Show(slot->FindChild("Add"), !EquipmentData);
  ShowPiece(this, assetsDic, slot, EquipmentData.get());
}

void WinPetEquipmentDecompose::SetItems() {
  SceneObject* grid = gameObject()->Find("root/grid_Items");
  SceneObject* prefab = gameObject()->Find("root/Item");
  if (!grid || !prefab) return;
  // The grid is brought to exactly one child per item, so the fill loop below can pair them by
  // index. Going from 3 cells to 1 item removes two from the front and refills the one left.
  // Removal has to be immediate, since the loop waits for childCount to fall.
  const auto items = Preview(EquipmentData.get());
  while (grid->childCount() > static_cast<int>(items.size())) engine::DestroyImmediate(grid->GetChild(0));
  while (grid->childCount() < static_cast<int>(items.size())) {
    SceneObject* copy = engine::Instantiate(prefab, grid);
    if (!copy) return;
    copy->SetActive(true);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject* cell = grid->GetChild(static_cast<int>(i));
    if (const auto prop = Config::PropData::GetItem(items[i].first)) {
      PetEquipParts::CachedSprite(this, assetsDic, "prop_quality",
                                  Config::PropData::GetQualityBorderNameInAssetBundle(prop->prop_quality),
                                  cell->FindChild("Border"));
      PetEquipParts::CachedSprite(this, assetsDic, "prop_icon", prop->prop_icon, cell->FindChild("Icon"));
    }
    templateparts::SetLabel(cell->FindChild("Num"), std::to_string(items[i].second));
  }
}

void WinPetEquipmentDecompose::EquipmentClick() {
  WinPet* hub = PetEquipParts::Hub();
  if (!hub) return;
  // The chooser is not told the current piece here; it reads it from this page in its own Start.
  PetEquipParts::AddGuarded(hub, this, openingEquipmentChoose, PlugWinFile::PetEquipmentChoose, "WinPetEquipmentChoose",
                            hub->PetEquipmentPos.get(), nullptr);
}

// Despite its name this does not close the page: it checks the piece, sends the request and leaves
// the page open for the answer.
void WinPetEquipmentDecompose::DecomposeClose() {
  if (!EquipmentData) {
    templateparts::Tip("-1006063");
    return;
  }
  // The chooser lists no level 1 pieces, but OnInit and SetEquipmentData accept any piece, so the
  // level is checked again before sending.
  if (EquipmentData->PetEquipmentData.CurrentLv <= 1) {
    templateparts::Tip("-1006064");
    return;
  }
  auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>();
  if (!controller) return;
  if (SceneObject* fx = gameObject()->Find("root/bg_Shuckle/FX_Decompose")) {
    // Switching the effect off first makes it start over when it is still active from an earlier
    // request.
    fx->SetActive(false);
    fx->SetActive(true);
  }
  Pb::EquipSlove_Req req;
  // The id must be read before EquipmentData is cleared below. That clearing also stops a second
  // tap: it finds no piece and ends at the first tip, unless a piece has been chosen again.
  req.set_instid(EquipmentData->InstanceID);
  controller->SendEquipSlove(req);
  // The slot still shows the piece, but its data goes with the request: a
  // refused one leaves the slot to be chosen again.
  EquipmentData = nullptr;
}

void WinPetEquipmentDecompose::EquipSloveResponse(std::any arg) {
  const auto* r = engine::ParamCast<Pb::EquipSlove_Resp>(&arg);
  if (!r) return;
  std::vector<std::pair<int32_t, int64_t>> items;
  // Repeated ids are merged in order of first appearance: (5,10), (7,1), (5,2) becomes (5,12),
  // (7,1).
  for (const auto& entry : r->getitems()) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.first == entry.key(); });
    if (it != items.end()) it->second += entry.value();
    else items.emplace_back(entry.key(), entry.value());
  }
  rewardItems = items;
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::commonui, MainWinFile::WinBagItemReward, "WinBagBoxOpenReward")
        ->SetParam(std::any(items))
        .Open();
  // Redraws the slot as empty, which sending left undone, and also drops a piece chosen while the
  // answer was on its way.
  EquipmentData = nullptr;
  Refresh();
  WinPet* hub = PetEquipParts::Hub();
  if (!hub) return;
  // The details are redrawn only if they show the decomposed piece, using the object the user
  // model holds under that id; another selected piece is left alone.
  if (auto* details = hub->GetWinPlug<WinPetEquipmentSingleDetails>();
      details && details->CurrentChoosePetEquipmentData &&
      details->CurrentChoosePetEquipmentData->InstanceID == r->equip().instid() && Model::User::Me)
    details->Refresh(Model::User::Me->GetNoPileItem(r->equip().instid()));
  if (auto* page = hub->GetWinPlug<WinPetEquipment>()) page->Refresh();
  hub->ShowDownBtnInfo();
}

// --- The chooser ---

void WinPetEquipmentChoose::Start() {
  if (WinPetEquipmentDecompose* page = DecomposePage()) page->openingEquipmentChoose = false;
  // Starting from the page's piece marks it in the grid, and pressing choose without a tap hands
  // the same piece back.
  if (WinPetEquipmentDecompose* page = DecomposePage()) chosenEquipment = page->EquipmentData;
  templateparts::OnTap(
      this, gameObject()->Find("root/btn_Close"), [this] { Close(); }, UIPointerEventTrigger::UIType::UICloseButton,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, gameObject()->Find("root/btn_Choose"), [this] { ClickChoose(); },
      UIPointerEventTrigger::UIType::UICloseButton, templateparts::EarlierTaps::Replace);
  Refresh();
}

void WinPetEquipmentChoose::EquipmentSort() {
  equipmentList.clear();
  if (!Model::User::Me) return;
  // Null entries are dropped here, which the sort relies on when it dereferences both sides. Worn
  // pieces stay in the list.
  for (const auto& [id, item] : Model::User::Me->PetEquipmentDic())
    if (item && item->PetEquipmentData.CurrentLv > 1) equipmentList.push_back(item);
  std::stable_sort(equipmentList.begin(), equipmentList.end(),
                   [](const auto& a, const auto& b) { return PetEquipParts::EquipmentBefore(*a, *b); });
}

void WinPetEquipmentChoose::Refresh() {
  EquipmentSort();
  // The running fill must stop before the cells are destroyed; otherwise it would resume on a
  // later frame and add its remaining cells to the new grid.
  _ShowEquipments.Stop();
  if (SceneObject* group = gameObject()->Find("root/EquipmentPanel/Mask/Group"))
    while (group->childCount() > 0) engine::DestroyImmediate(group->GetChild(0));
  _ShowEquipments = StartRoutine(ShowEquipments());
}

engine::Routine WinPetEquipmentChoose::ShowEquipments() {
  // The routine pauses between frames, and EquipmentSort may clear and refill equipmentList
  // meanwhile, so it walks its own copy.
  const auto list = equipmentList;
  int count = 0;
  for (const auto& piece : list) {
    SceneObject* group = gameObject()->Find("root/EquipmentPanel/Mask/Group");
    SceneObject* prefab = gameObject()->Find("root/EquipmentPanel/Cell");
    if (!group || !prefab) break;
    SceneObject* cell = engine::Instantiate(prefab, group);
    if (!cell) continue;
    // The tap handler below finds the chosen cell by this name, so it must remain the plain
    // InstanceID.
    cell->SetName(std::to_string(piece->InstanceID));
    cell->SetActive(true);
    ShowPiece(this, assetsDic, cell, piece.get());
    templateparts::Show(cell->FindChild("BG"), true);
    templateparts::Show(cell->FindChild("Wear"), piece->PetEquipmentData.WearPetID != 0);
    // The choice is matched by object, not by InstanceID, so the mark shows only while the page
    // and the user model share the same piece object.
    if (auto* toggle = cell->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(piece == chosenEquipment);
    templateparts::Show(cell->FindChild("ChooseBorder"), piece == chosenEquipment);
    engine::Ref<SceneObject> held(cell);
    templateparts::OnTap(
        this, cell,
        [this, piece, held] {
          // Tapping the chosen piece again clears the choice. The handler holds its own reference
          // to the piece, since it outlives the routine's list.
          chosenEquipment = chosenEquipment == piece ? nullptr : piece;
          // One choice at a time: every cell's frame follows it.
          if (SceneObject* group = gameObject()->Find("root/EquipmentPanel/Mask/Group"))
            for (int i = 0; i < group->childCount(); ++i)
              templateparts::Show(
                  group->GetChild(i)->FindChild("ChooseBorder"),
                  chosenEquipment && group->GetChild(i)->name() == std::to_string(chosenEquipment->InstanceID));
        },
        UIPointerEventTrigger::UIType::UICloseButton, templateparts::EarlierTaps::Replace);
    // With 12 pieces the routine pauses after the 5th and the 10th cell, spreading the work over
    // three frames.
    if (++count % kChooseCellsPerFrame == 0) co_await engine::NextFrame{};
  }
}

void WinPetEquipmentChoose::ClickChoose() {
  // A null choice is passed on as well, and empties the page's slot and preview.
  if (WinPetEquipmentDecompose* page = DecomposePage()) page->SetEquipmentData(chosenEquipment, true);
  Close();
}
