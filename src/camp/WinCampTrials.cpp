/*
 * Builds one cell per camp table row from a hidden template, orders the cells by camp id and sends
 * the trial task request for the chosen one. A tapped cell climbs to the window, which clears the
 * borders and stores the cell as the choice that the trials button reads. The answer comes back as
 * a named call through the task controller, so the window is added to the controller's views in
 * Start and removed in OnDestroy.
 */
#include "camp/WinCampTrials.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "net/ClientNetManager.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "qz/Format.h"
#include "tables/CampTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"

using namespace familyparts;
using namespace templateparts;

namespace {

engine::Image* CellImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

NetDataController* TaskController() {
  return NetDataControllerManager::Singleton().GetModel(NDCType::NDCTask);
}

// Keeps the child order and skips children without a cell component, so an index here can differ
// from the child index. A null group gives an empty list.
std::vector<WinCampTrialsInforSingle*> Cells(engine::SceneObject* group) {
  std::vector<WinCampTrialsInforSingle*> cells;
  if (!group) return cells;
  for (size_t i = 0; i < static_cast<size_t>(group->childCount()); ++i)
    if (auto* cell = group->GetChild(i)->GetComponent<WinCampTrialsInforSingle>()) cells.push_back(cell);
  return cells;
}

// A copy shows at its parent's origin, unturned and at its own size.
void Place(engine::SceneObject* copy) {
  copy->SetLocalPosition({0, 0, 0});
  copy->SetLocalRotation(engine::Quaternion::identity());
  copy->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
}

// A cell without a row counts as id 0, so the sort in Fill can compare it without touching a null
// row.
int32_t IdOf(const WinCampTrialsInforSingle* cell) { return cell->CampData() ? cell->CampData()->Camp_id : 0; }

}  // namespace

// --- A camp cell ---

engine::SceneObject* WinCampTrialsInforSingle::ChooseBorder() const { return gameObject()->Find("BG/ChooseBorder"); }

void WinCampTrialsInforSingle::InitData(Config::Ptr<Config::CampBaseData> row) {
  campData_ = std::move(row);
  // Without a row the cell keeps its template look and gets no tap handler.
  if (!campData_) return;
  SetLabel(gameObject()->Find("BG/LeaderNameText"), campData_->Camp_Leader);
  if (auto pet = Config::PetData::GetPetData(campData_->Camp_pet))
    SetLabel(gameObject()->Find("BG/GuardNameText"), pet->pet_name);
  Show(ChooseBorder(), false);
  Show(gameObject()->Find("BG/PropertyItem"), false);
  OnTap(this, Child(gameObject(), "BG"), [this] { ClickCamp(); });
}

void WinCampTrialsInforSingle::LoadImage() {
  if (!campData_) return;
  const std::string bundle = Localization::GetLangBundle();
  ChangeSpriteAsync(bundle, campData_->Camp_pic, CellImage(gameObject()->Find("BG")), true);
  ChangeSpriteAsync(bundle, std::to_string(campData_->Camp_id), CellImage(gameObject()->Find("BG/CampIcon")), true);
  StartRoutine(LoadProperties());
}

// Makes one icon per department id and carries the id in the copy's name until the pictures are
// requested: id 3 gives a child named "3" and, after the wait, the sprite "S_P_3".
engine::Routine WinCampTrialsInforSingle::LoadProperties() {
  engine::SceneObject* group = gameObject()->Find("BG/PropertyGroup");
  engine::SceneObject* item = gameObject()->Find("BG/PropertyItem");
  if (!group || !item || !campData_) co_return;
  for (int32_t id : campData_->Camp_depa) {
    // InitData has switched this template off, so Place must switch the copy on.
    engine::SceneObject* copy = engine::Instantiate(item, group);
    copy->SetName(std::to_string(id));
    Place(copy);
  }
  static const engine::WaitForSeconds wait{0.2f};
  co_await wait;
  const std::string bundle = Localization::GetLangBundle();
  for (size_t i = 0; i < static_cast<size_t>(group->childCount()); ++i) {
    engine::SceneObject* child = group->GetChild(i);
    ChangeSpriteAsync(bundle, "S_P_" + child->name(), CellImage(child), true);
  }
}

void WinCampTrialsInforSingle::ClickCamp() {
  engine::SceneObject* root = gameObject()->parent();
  WinCampTrials* trials = nullptr;
  // The cell holds no pointer to its window and searches upwards from its parent instead, so the
  // depth of the group inside the window does not matter.
  for (engine::SceneObject* up = root; up && !trials; up = up->parent()) trials = up->GetComponent<WinCampTrials>();
  if (trials) trials->ResetChooseBorder();
  // CurrentCamp is static and outlives a window, so the last cell may be gone by now; the Ref then
  // gives null and there is no border to clear.
  if (WinCampTrialsInforSingle* last = CurrentCamp.get()) Show(last->ChooseBorder(), false);
  Show(ChooseBorder(), true);
  CurrentCamp = engine::Ref<WinCampTrialsInforSingle>(this);
  if (trials) trials->RefreshChooseCampData(this);
}

// --- The window ---

void WinCampTrials::Awake() {
  FamilyWin::Awake();
  Receive("RecCampReceiveJoinCampTaskReq", &WinCampTrials::RecCampReceiveJoinCampTaskReq);
}

void WinCampTrials::Start() {
  FamilyWin::Start();
  // The panel drops in from above.
  DoMoveUI({0, -800}, Child(gameObject(), "BG"), true, 1);
  Show(Child(gameObject(), "BG/Broder/CampItem"), false);
  StartRoutine(Fill());
  OnTap(this, Child(gameObject(), "BG/BT_Trials"), [this] { ClickTrials(); },
        UIType::CommonButton, EarlierTaps::Replace);
  // No way out but the choice.
  Show(Child(gameObject(), "BG/Title/BT_Close"), false);
  OnTap(
      this, Child(gameObject(), "BG/Title/BT_Close"), [this] { ClickClose(); }, UIType::UICloseButton,
      EarlierTaps::Replace);
  if (NetDataController* tasks = TaskController()) tasks->AddView("RecCampReceiveJoinCampTaskReq", gameObject());
}

void WinCampTrials::OnDestroy() {
  // Pairs with AddView in Start. It runs before the base teardown, while the window's object is
  // still at hand.
  if (NetDataController* tasks = TaskController()) tasks->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// Works in three steps: the cells are made and ordered at once, their pictures are requested after
// 0.2 s, and the first cell's border lights 0.1 s later, about 0.3 s after the start.
engine::Routine WinCampTrials::Fill() {
  engine::SceneObject* group = Group();
  engine::SceneObject* item = Child(gameObject(), "BG/Broder/CampItem");
  if (!group || !item) co_return;
  for (const auto& [id, row] : Config::CampBaseData::CampBaseDataConfigDic) {
    engine::SceneObject* copy = engine::Instantiate(item, group);
    copy->SetName(TextOfId(row->Camp_name));
    Place(copy);
    auto* cell = copy->AddComponent<WinCampTrialsInforSingle>();
    cell->InitData(row);
    if (!CurrentChooseCamp) CurrentChooseCamp = engine::Ref<WinCampTrialsInforSingle>(cell);
  }
  // The screen order follows the camp ids.
  std::vector<WinCampTrialsInforSingle*> cells = Cells(group);
  std::stable_sort(cells.begin(), cells.end(),
                   [](const WinCampTrialsInforSingle* a, const WinCampTrialsInforSingle* b) { return IdOf(a) < IdOf(b); });
  // Cells with ids 3, 1, 2 were sorted to 1, 2, 3 and now take the child indexes 0, 1, 2. The
  // rising order matters: each later cell is moved in from behind, so those already placed keep
  // their index.
  for (size_t i = 0; i < cells.size(); ++i) cells[i]->gameObject()->SetSiblingIndex(static_cast<int>(i));
  static const engine::WaitForSeconds images{0.2f};
  co_await images;
  for (WinCampTrialsInforSingle* cell : Cells(group)) cell->LoadImage();
  static const engine::WaitForSeconds frame{0.1f};
  co_await frame;
  const auto sorted = Cells(group);
  if (!sorted.empty()) Show(sorted.front()->ChooseBorder(), true);
}

// ClickCamp calls this before it lights the tapped cell's border; in the other order that border
// would go out again.
void WinCampTrials::ResetChooseBorder() {
  for (WinCampTrialsInforSingle* cell : Cells(Group())) Show(cell->ChooseBorder(), false);
}

void WinCampTrials::RefreshChooseCampData(WinCampTrialsInforSingle* cell) {
  CurrentChooseCamp = engine::Ref<WinCampTrialsInforSingle>(cell);
}

void WinCampTrials::ClickTrials() {
  // A destroyed cell gives null here, and no request goes out then or for a cell without a row.
  WinCampTrialsInforSingle* chosen = CurrentChooseCamp.get();
  if (!chosen || !chosen->CampData()) return;
  Pb::Camp_JoinTask_ReceiveRequest request;
  request.set_id(chosen->CampData()->Camp_id);
  // The button stays active: every tap sends, answered or not.
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CampReceiveJoinCampTaskReq, request);
}

// The answer, a success or a refusal, is the window's only way out.
void WinCampTrials::RecCampReceiveJoinCampTaskReq() { ClickClose(); }

void WinCampTrials::ClickClose() {
  // The panel rises away as the window goes.
  DoMoveUI({0, 800}, Child(gameObject(), "BG"), false, 1);
  Close();
}

namespace CampTrials {

void Register() {
  engine::ComponentRegistry::Register<WinCampTrials>(WinCampTrials::kClassName);
  engine::ComponentRegistry::Register<WinCampTrialsInforSingle>(WinCampTrialsInforSingle::kClassName);
}

}  // namespace CampTrials
