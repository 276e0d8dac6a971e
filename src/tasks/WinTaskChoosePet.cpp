/*
 * Lets the player choose one reward for a task from a scrolling row of cells, where pets appear as
 * live model previews and other items as icons. OnInit unpacks the task, reward and target indexes
 * and fills data from the reward; Start builds the cells from data, so it relies on OnInit having
 * run. A click scrolls a cell to the centre, and OK sends the position of the centred cell. The
 * window closes when the answer arrives, and its teardown releases the render textures and models
 * made for the previews.
 */
#include "tasks/WinTaskChoosePet.h"

#include <cmath>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "tasks/TaskWindowParts.h"
#include "ui/controls/ScrollFlow.h"
#include "ui/localization/Localization.h"

namespace {

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::Show;

// The first number of a reward entry with this value selects the pet preview; any other value gets
// the plain item icon.
constexpr int32_t kPetKind = 4;
constexpr float kCentred = 0.03f;
// Held back from the drag in OnClickCell, so that the end-of-drag step covers the last stretch.
constexpr float kSnapRest = 0.4f;

}  // namespace

void WinTaskChoosePet::Register() { taskparts::RegisterOnce<WinTaskChoosePet>(kClassName); }

WinTaskChoosePet::WinTaskChoosePet() : data("WinTaskChoosePet.data") {}

// Defined where WinPetParent is a complete type, because the unique_ptr member needs that to
// delete it.
WinTaskChoosePet::~WinTaskChoosePet() = default;

void WinTaskChoosePet::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (!param.has_value()) return;
  std::vector<int32_t> first, second;
  // Two shapes are accepted: a list of int lists, or a list of std::any that each hold an int
  // list. For example, {{120, 35}, {0, 2}} gives taskid 120, rewardid 35 and targetIndexes {0, 2}.
  if (const auto* lists = engine::ParamCast<std::vector<std::vector<int32_t>>>(&param); lists && lists->size() >= 2) {
    first = (*lists)[0];
    second = (*lists)[1];
  } else if (const auto* objects = engine::ParamCast<std::vector<std::any>>(&param); objects && objects->size() >= 2) {
    const auto* a = engine::ParamCast<std::vector<int32_t>>(&(*objects)[0]);
    const auto* b = engine::ParamCast<std::vector<int32_t>>(&(*objects)[1]);
    if (!a || !b) {
      Qz::Logger::LogError("WinTaskChoosePet.OnInit: the parameter is not two int lists");
      return;
    }
    first = *a;
    second = *b;
  } else {
    Qz::Logger::LogError("WinTaskChoosePet.OnInit: the parameter is not two int lists");
    return;
  }
  // Guard: a list without an entry reads 0 instead of out of range.
  taskid = first.size() > 0 ? first[0] : 0;
  rewardid = first.size() > 1 ? first[1] : 0;
  targetIndexes = second;
  // Cleared first so that a repeated OnInit doesn't mix two rewards. An unknown rewardid leaves
  // data empty, and BuildCells then makes no cells.
  data.Clear();
  if (auto reward = Config::Game_Reward::GetGameReward(rewardid)) Config::Game_Reward::CheckData(reward->props_id, data);
}

void WinTaskChoosePet::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  modelTask = engine::Ref<NDCTask>(NDCTask::Instance());
  uIControl = taskparts::PartRef<UIControlScrollFlow>(root, "bg/scroll");
  item_list = NodeRef(root, "bg/scroll/list");
  item_clone = NodeRef(item_list.get(), "item");
  BuildCells();
  // Comes after BuildCells so that the flow sees the finished cells.
  if (UIControlScrollFlow* flow = uIControl.get()) flow->Refresh();
  if (engine::SceneObject* ok = Child(root, "bg/btn_ok"))
    AddEventCallBack(ok, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinTaskChoosePet>(this), [this](engine::PointerEventData&) { OnClickOk(); }),
                     UIType::CommonButton);
  // Paired with RemoveView in OnDestroy.
  if (NDCTask* task = modelTask.get()) task->AddView(NDCTask::kSelectAwardView, root);
  Receive(NDCTask::kSelectAwardView, &WinTaskChoosePet::RecTaskTargetTaskSelectAward);
}

void WinTaskChoosePet::BuildCells() {
  winPetParent = std::make_unique<WinPetParent>(this);
  platform = engine::Ref<engine::SceneObject>(engine::SceneObject::Create(kPlatformName));
  if (engine::SceneObject* stage = platform.get()) {
    stage->SetLocalPosition({0, 0, 0});
    stage->SetLocalEulerAngles({0, 0, 0});
    stage->SetLocalScale({1, 1, 1});
  }
  engine::SceneObject* list = item_list.get();
  engine::SceneObject* clone = item_clone.get();
  if (!list || !clone) return;
  // The template stays hidden; each copy is switched on separately.
  clone->SetActive(false);
  int k = 0;
  for (const auto& [id, entry] : data) {
    engine::SceneObject* cell = engine::Instantiate(clone, list);
    // The name is the cell's position in data, counting from 0. OnClickOk parses it back into the
    // index it sends, so renaming cells breaks the choice.
    cell->SetName(std::to_string(k));
    cell->SetActive(true);
    if (!cell->GetComponent<UIControlScrollFlowItem>()) cell->AddComponent<UIControlScrollFlowItem>();
    // Guard: an entry without kind or item reads 0 or the id it is listed under instead of
    // reading out of range.
    const int32_t kind = entry.size() > 0 ? entry[0] : 0;
    const int32_t itemId = entry.size() > 1 ? entry[1] : id;
    auto prop = Config::PropData::GetItem(itemId);
    if (kind == kPetKind) {
      Show(cell->Find("pet_bg"), true);
      Show(cell->Find("item_bg"), false);
      auto pet = Config::PetData::GetPetData(itemId);
      if (pet)
        if (auto* icon = cell->Find("pet_bg/icon") ? cell->Find("pet_bg/icon")->GetComponent<engine::Image>() : nullptr)
          ChangeSpriteAsync(Localization::GetLangBundle(), Qz::Format("S_P_{0}", pet->pet_depa_1), icon);
      // Each pet cell has its own texture: the camera draws into it and the RawImage shows it.
      // textures_ keeps it so that ReleasePreviews can release it.
      auto texture = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 24);
      texture->SetName(kTextureName);
      textures_.push_back(texture);
      engine::SceneObject* role = cell->Find("pet_bg/pet_role");
      if (auto* raw = role ? role->GetComponent<engine::RawImage>() : nullptr) raw->SetTexture(texture);
      engine::SceneObject* cameraObject = role ? role->Find("Camera") : nullptr;
      if (auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr)
        camera->SetTargetTexture(texture);
      if (cameraObject) cameras_.emplace_back(cameraObject);
      // The last argument grows with the cell position, so the pet in cell 2 gets twice
      // kCameraSpacing. Item cells advance k too and leave a gap in the offsets.
      if (pet && prop && cameraObject)
        winPetParent->CreatePetRoleModel(*pet, *prop, false, cameraObject, {0, -0.6f, 0}, {0, 180, 0}, {1, 1, 1},
                                         std::to_string(itemId), -1, platform.get(),
                                         static_cast<float>(k) * kCameraSpacing);
    } else {
      Show(cell->Find("pet_bg"), false);
      Show(cell->Find("item_bg"), true);
      if (prop)
        if (auto* icon = cell->Find("item_bg/icon") ? cell->Find("item_bg/icon")->GetComponent<engine::Image>() : nullptr)
          ChangeSpriteAsync("prop_icon", prop->prop_icon, icon);
    }
    if (prop) taskparts::SetLabel(cell->Find("name"), prop->prop_name());
    // Drops click handlers already on the cell, so one click runs OnClickCell once.
    RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinTaskChoosePet>(this),
                                       [this, cell](engine::PointerEventData&) { OnClickCell(cell); }),
                     UIType::CommonButton);
    ++k;
  }
}

void WinTaskChoosePet::OnClickCell(engine::SceneObject* cell) {
  UIControlScrollFlow* flow = uIControl.get();
  auto* item = cell ? cell->GetComponent<UIControlScrollFlowItem>() : nullptr;
  if (!flow || !item) return;
  // Signed distance between the flow's scroll value and this cell; within kCentred either way the
  // cell counts as centred and the click does nothing.
  const float d = flow->AddValue - item->v;
  if (d >= -kCentred && d <= kCentred) return;
  // With d = 0.5 this drags by 0.1 and sets the direction to (1, 0); with d = -0.5 it drags by
  // -0.1 with (-1, 0).
  flow->DragItems(d > 0 ? d - kSnapRest : d + kSnapRest);
  flow->SetVect(d < 0 ? engine::Vector2{-1, 0} : engine::Vector2{1, 0});
  // Finishes the move as a released drag would; there is no pointer event to pass.
  flow->OnEndDrag_Do(nullptr);
}

void WinTaskChoosePet::OnClickOk() {
  int32_t index = 0;
  UIControlScrollFlow* flow = uIControl.get();
  UIControlScrollFlowItem* current = flow ? flow->Current.get() : nullptr;
  try {
    // With no current cell the empty string makes stoi throw, so the error is logged and index 0,
    // the first cell, is sent.
    index = std::stoi(current ? current->gameObject()->name() : std::string());
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
    index = 0;
  }
  NDCTask::SendTaskTargetTaskSelectAward(taskid, targetIndexes, index);
}

// The content of the answer isn't read; its arrival alone closes the window, which OnClickOk
// leaves open.
void WinTaskChoosePet::RecTaskTargetTaskSelectAward(std::shared_ptr<Pb::Task_TargetTaskSelectAward_Response>) {
  Close();
}

// Cameras and images let go of the textures before these are released, so nothing still draws to
// or shows a released one. The lists end up empty, so a second call finds no textures or cameras
// left to release.
void WinTaskChoosePet::ReleasePreviews() {
  // The cameras, their targets and the models go with the window.
  for (const auto& camera : cameras_)
    if (engine::SceneObject* object = camera.get())
      if (auto* lens = object->GetComponent<engine::Camera>()) lens->SetTargetTexture(nullptr);
  if (engine::SceneObject* list = item_list.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (engine::SceneObject* role = list->GetChild(i)->Find("pet_bg/pet_role"))
        if (auto* raw = role->GetComponent<engine::RawImage>()) raw->SetTexture(nullptr);
  for (const auto& texture : textures_)
    if (texture) texture->Release();
  textures_.clear();
  cameras_.clear();
  // Destroyed at once rather than at the end of the frame, and before winPetParent, which was
  // given this stage for its models.
  if (engine::SceneObject* stage = platform.get()) engine::DestroyImmediate(stage);
  platform = {};
  winPetParent.reset();
}

void WinTaskChoosePet::OnDestroy() {
  // Runs before the base class teardown, while the cell nodes can still be reached.
  ReleasePreviews();
  if (NDCTask* task = modelTask.get()) task->RemoveView(gameObject());
  MainWin::OnDestroy();
}
