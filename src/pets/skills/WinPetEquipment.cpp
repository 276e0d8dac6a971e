/*
 * Shows the pieces no pet wears as a grid of cells, built a few per frame, and opens or refills
 * one details plug when a cell is tapped. SetWindow destroys the cells and builds them anew
 * through Init, while Refresh adjusts their number and refills them; both paths end in FillCell.
 * An equip answer with equipid 0 leads to the rebuild, and answers about levels lead to the
 * refresh. The cells share one static reference to the chosen cell, and a change of the shown pet
 * reaches them as a broadcast they subscribe to in Awake.
 */
#include "pets/skills/WinPetEquipment.h"

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"

namespace {

using engine::SceneObject;
// Spreads the work over frames: 12 cells are filled as 5, 5 and 2, with a wait after the 5th and
// the 10th.
constexpr int kCellsPerFrame = 5;

// The instance ID keeps two pieces of the same item apart, which ActiveChooseBorder needs because
// it compares cells by name. Without configData the item name is empty and the ID still follows.
std::string CellName(const Model::ItemBase& piece) {
  const std::string name = piece.configData ? piece.configData->prop_name() : std::string();
  return fmt::format("{0}，实例ID：{1}", name, piece.InstanceID);
}

}  // namespace

// --- The cell ---

engine::Ref<WinPetEquipmentSingle> WinPetEquipmentSingle::_currentEquipment;

// The text serves as a message name, not as a label. It is looked up once and kept, so the cells'
// listeners and the broadcast in SetShowPet use the same key; without a translation the key itself
// is used.
const std::string& WinPetEquipmentSingle::RefreshPetEquipTJTipStr() {
  static const std::string name = Localization::GetString("-1006060").value_or("-1006060");
  return name;
}

void WinPetEquipmentSingle::Awake() {
  WinBase::Awake();
  listener.AddListener<>(RefreshPetEquipTJTipStr(),
                         Messenger::Callback<>(engine::Ref<WinPetEquipmentSingle>(this), [this] { OnRefreshTip(); }));
}

void WinPetEquipmentSingle::OnDestroy() {
  listener.RemoveAllListener();
  WinBase::OnDestroy();
}

void WinPetEquipmentSingle::OnRefreshTip() { RefreshPetEquipTJTip(); }

void WinPetEquipmentSingle::InitEquipmentData(std::shared_ptr<Model::ItemBase> item) {
  _equipmentData = std::move(item);
  _equipmentLevel = _equipmentData ? _equipmentData->PetEquipmentData.CurrentLv : 0;
  // A reused cell comes through here again, so the new tap replaces the earlier one instead of
  // adding to it.
  templateparts::OnTap(this, gameObject(), [this] { OnClick(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  // The new-piece red point of a cell never holds: the listener keeps its
  // "RedPoint" hidden at each evaluation.
  SkillPageParts::RedPoint(gameObject(), {GlobalEvent_Type::红点_宠物装备_新宠物装备}, [] { return false; });
}

void WinPetEquipmentSingle::ChackEquipmentState(bool wear) {
  _isWearOrUnWear = wear;
  templateparts::Show(gameObject()->FindChild("Wear"), wear);
}

void WinPetEquipmentSingle::RefreshPetEquipTJTip() {
  if (SceneObject* mark = gameObject()->FindChild("tuijian"))
    WinPetEquipmentSingleDetails::ShowTJTip(mark, _equipmentData.get());
}

// Moves the border from the previously chosen cell to this one. The static reference spans all
// cells, so the old border can be cleared without searching the grid; when both names are equal
// there is nothing to clear.
void WinPetEquipmentSingle::ActiveChooseBorder() {
  WinPetEquipmentSingle* current = _currentEquipment.get();
  if (current && current->gameObject()->name() != gameObject()->name())
    templateparts::Show(current->gameObject()->FindChild("ChooseBorder"), false);
  _currentEquipment = engine::Ref<WinPetEquipmentSingle>(this);
  templateparts::Show(gameObject()->FindChild("ChooseBorder"), true);
}

// The border moves on each tap. After that, without the pet window nothing more happens, without a
// details plug one is added, and an existing plug is refilled unless it already shows this very
// piece.
void WinPetEquipmentSingle::OnClick() {
  ActiveChooseBorder();
  WinPet* hub = PetEquipParts::Hub();
  if (!hub) return;
  WinPetEquipmentSingleDetails* details = hub->GetWinPlug<WinPetEquipmentSingleDetails>();
  if (!details) {
    // The plug is handed over in a callback, and the cell may be gone by then, so the callback
    // holds a Ref and checks it.
    engine::Ref<WinPetEquipmentSingle> self(this);
    PetEquipParts::AddGuarded(hub, nullptr, PetEquipParts::Guard().isOpening, PlugWinFile::PetEquipmentSingleDetails,
                              "WinPetEquipmentSingleDetails", hub->PetEquipmentPos.get(), [self](WinPlug* plug) {
                                auto* made = dynamic_cast<WinPetEquipmentSingleDetails*>(plug);
                                if (!made) return;
                                // The data goes in before InitWindow, in the same order as SetData
                                // and SetWindow further down, so the details have their piece when
                                // they start.
                                if (WinPetEquipmentSingle* cell = self.get()) cell->SetData(made);
                                InitWindow(made, std::any(false));
                              });
    return;
  }
  // Compares the pointers, so a different object counts as another piece even if its contents are
  // equal.
  if (details->CurrentChoosePetEquipmentData != _equipmentData) {
    SetData(details);
    details->SetWindow(false);
  }
}

// Places the details under the pet window's slot and hands over the piece with both its levels as
// they are now. A cell without a piece leaves the details untouched.
void WinPetEquipmentSingle::SetData(WinPetEquipmentSingleDetails* details) {
  WinPet* hub = PetEquipParts::Hub();
  if (!details || !_equipmentData) return;
  if (SceneObject* place = hub ? hub->PetEquipmentPos.get() : nullptr) details->gameObject()->SetParent(place, false);
  details->CurrentChoosePetEquipmentData = _equipmentData;
  details->CurrentEquipmentLv = _equipmentData->PetEquipmentData.CurrentLv;
  details->CurrentEquipmentStrengthenLv = _equipmentData->PetEquipmentData.CurrentStrengLv;
}

// --- The page ---

void WinPetEquipment::Register() {
  engine::ComponentRegistry::Register<WinPetEquipment>("WinPetEquipment");
  engine::ComponentRegistry::Register<WinPetEquipmentSingle>("WinPetEquipmentSingle");
}

void WinPetEquipment::Awake() {
  WinPlug::Awake();
  SceneObject* root = gameObject();
  _equipmentGroup = engine::Ref<SceneObject>(root->Find("BG/EquipmentPanel/Mask/Group"));
  _nothingText = engine::Ref<SceneObject>(root->Find("BG/EquipmentPanel/Text"));
  _prefab = engine::Ref<SceneObject>(root->Find("BG/EquipmentPrefab"));
  Receive(NDCPet::kRevPetTakeOnEquip, &WinPetEquipment::RevPetTakeOnEquip);
  Receive(NDCPet::kPetEquipStreng, &WinPetEquipment::OnLevelsChanged);
  Receive(NDCPet::kPetEquipLvUpResponse, &WinPetEquipment::OnLevelsChanged);
  // This message is named by WinPet, not NDCPet, so Start has no matching AddView for it.
  Receive(WinPet::kEquipmentShowPet, &WinPetEquipment::SetShowPet);
}

void WinPetEquipment::Start() {
  // Has to exist before SetWindow, because filling a cell passes this cache on to the image
  // loading.
  assetsDic = std::make_shared<PetEquipParts::SpriteCache>();
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) {
    pet->AddView(NDCPet::kRevPetTakeOnEquip, gameObject());
    pet->AddView(NDCPet::kPetEquipStreng, gameObject());
    pet->AddView(NDCPet::kPetEquipLvUpResponse, gameObject());
  }
  SetWindow();
}

void WinPetEquipment::OnDisable() {
  // Guard: a details load stopped with the pet window never completes, and
  // the client-wide flag would then keep every cell from opening the
  // details for good.
  PetEquipParts::Guard().isOpening = false;
  WinPlug::OnDisable();
}

void WinPetEquipment::OnDestroy() {
  // Undoes the three AddView calls from Start in one go, by the page's object.
  if (auto* pet = NetDataControllerManager::Singleton().GetModel<NDCPet>()) pet->RemoveView(gameObject());
  Close();
  WinPlug::OnDestroy();
}

void WinPetEquipment::Close() {
  WinPlug::Close();
  // Stops a build still waiting between frames, so it adds no more cells after closing.
  _init.Stop();
}

void WinPetEquipment::SetWindow() {
  // The loop ends only because DestroyImmediate takes the child away at once; with a deferred
  // destroy, childCount would never fall.
  if (SceneObject* group = _equipmentGroup.get())
    while (group->childCount() > 0) engine::DestroyImmediate(group->GetChild(0));
  // An earlier build may still be waiting for its next frame. Left running, it would go on adding
  // its cells to the group beside the new ones.
  _init.Stop();
  _init = StartRoutine(Init());
}

void WinPetEquipment::Refresh() {
  // Two level answers in quick succession leave one pass running, the later one, which starts from
  // a newly read list.
  _refresh.Stop();
  _refresh = StartRoutine(RefreshEquipments());
}

SceneObject* WinPetEquipment::GetFirstEquipment() const {
  SceneObject* group = _equipmentGroup.get();
  return group && group->childCount() > 0 ? group->GetChild(0) : nullptr;
}

void WinPetEquipment::GetEquipmentsList() { equipmentList = PetEquipParts::UnwornPieces(); }

// Serves new and reused cells alike, adding the component when the cell lacks it.
// InitEquipmentData must come before LoadEquipmentInfor, which reads the piece from the cell.
// filledCells counts fills, so refilling a cell counts again.
void WinPetEquipment::FillCell(SceneObject* cell, const std::shared_ptr<Model::ItemBase>& piece) {
  cell->SetName(CellName(*piece));
  cell->SetActive(true);
  auto* single = cell->GetComponent<WinPetEquipmentSingle>();
  if (!single) single = cell->AddComponent<WinPetEquipmentSingle>();
  single->InitEquipmentData(piece);
  single->ChackEquipmentState(piece->PetEquipmentData.WearPetID != 0);
  LoadEquipmentInfor(*single);
  ++filledCells;
}

engine::Routine WinPetEquipment::Init() {
  isInited = false;
  int counter = 0;
  const WinPet* hub = PetEquipParts::Hub();
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  // 0 stands for no shown pet.
  ShowPet = pet ? pet->Id : 0;
  GetEquipmentsList();
  templateparts::Show(_nothingText.get(), equipmentList.empty());
  // A refresh can replace equipmentList while this routine waits for a frame, so the loop runs
  // over its own copy.
  const auto list = equipmentList;
  for (const auto& piece : list) {
    // Read anew on each round, because the page's objects may be gone after a wait.
    SceneObject* group = _equipmentGroup.get();
    SceneObject* prefab = _prefab.get();
    if (!group || !prefab) break;
    // Checked at the time the cell is made, since a piece can be put on while the routine waits.
    if (piece->PetEquipmentData.WearPetID != 0) continue;
    SceneObject* cell = engine::Instantiate(prefab, group);
    if (!cell) continue;
    FillCell(cell, piece);
    // Counts the cells made, not the pieces visited, so skipped pieces do not bring the wait
    // forward.
    if (++counter % kCellsPerFrame == 0) co_await engine::NextFrame{};
  }
  // A stopped build never gets here, so isInited stays false until some build runs to its end.
  isInited = true;
}

// Keeps the existing cells and matches their number to the list first. With 8 cells and 6 pieces
// the first two are destroyed and the other six refilled in list order, so it does not matter
// which cells go.
engine::Routine WinPetEquipment::RefreshEquipments() {
  GetEquipmentsList();
  const auto list = equipmentList;
  SceneObject* group = _equipmentGroup.get();
  SceneObject* prefab = _prefab.get();
  if (!group || !prefab) co_return;
  while (group->childCount() > static_cast<int>(list.size())) engine::DestroyImmediate(group->GetChild(0));
  while (group->childCount() < static_cast<int>(list.size())) {
    SceneObject* cell = engine::Instantiate(prefab, group);
    // Without this exit a failed clone would leave the count short and the loop would never end.
    if (!cell) co_return;
    cell->SetActive(true);
    cell->AddComponent<WinPetEquipmentSingle>();
  }
  const WinPet* hub = PetEquipParts::Hub();
  const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  ShowPet = pet ? pet->Id : 0;
  templateparts::Show(_nothingText.get(), list.empty());
  for (size_t k = 0; k < list.size(); ++k) {
    // The group and its cell are fetched again after each possible wait; if either is gone the
    // pass ends.
    group = _equipmentGroup.get();
    SceneObject* cell = group ? group->GetChild(static_cast<int>(k)) : nullptr;
    if (!cell) co_return;
    FillCell(cell, list[k]);
    if ((k + 1) % kCellsPerFrame == 0) co_await engine::NextFrame{};
  }
}

void WinPetEquipment::LoadEquipmentInfor(WinPetEquipmentSingle& cell) {
  const auto& piece = cell._equipmentData;
  SceneObject* at = cell.gameObject();
  if (!piece) return;
  PetEquipParts::ItemImages(this, *piece, at->FindChild("Border"), at->FindChild("Icon"), assetsDic);
  templateparts::SetLabel(at->FindChild("Num"), PetEquipParts::OccupationLabel(*piece));
  templateparts::SetLabel(at->FindChild("Lv"), "LV." + std::to_string(piece->PetEquipmentData.CurrentLv));
  // The page's own backdrop, not the cell's.
  templateparts::Show(gameObject()->FindChild("BG"), true);
  // Sets the mark when the cell is filled; later changes of the shown pet update it through the
  // broadcast.
  cell.RefreshPetEquipTJTip();
}

void WinPetEquipment::RevPetTakeOnEquip(std::any arg) {
  const auto* r = engine::ParamCast<Pb::Pet_TakeOnEquipResponse>(&arg);
  // An answer of another type, or one with a nonzero equipid, leaves the grid as it is.
  if (r && r->equipid() == 0) SetWindow();
}

void WinPetEquipment::OnLevelsChanged(std::any) { Refresh(); }

// The pet window shows another pet: the marks follow it, the grid stays.
void WinPetEquipment::SetShowPet(std::any arg) {
  const auto* id = engine::ParamCast<int64_t>(&arg);
  // The same pet again needs no broadcast, since the marks already match it.
  if (!id || *id == ShowPet) return;
  ShowPet = *id;
  Messenger::Broadcast(WinPetEquipmentSingle::RefreshPetEquipTJTipStr());
}
