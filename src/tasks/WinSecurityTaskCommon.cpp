/*
 * Helpers with which task windows open other windows, show item counts and costs, and steer the
 * tracked task. They look up the singleton or configuration row they need at call time and keep
 * nothing of their own. A missing manager, user, row or node ends in a no-op, a zero or false. The
 * selected task is held by MissonItem and the tracker is reached through WinTask, so these
 * functions affect the HUD as well as the calling window.
 */
#include "tasks/WinSecurityTaskCommon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tasks/MissonItem.h"
#include "tasks/TaskWindowParts.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace specialtask {

std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

void OpenWindow(BundlePath bundle, MainWinFile asset, const std::string& type, bool cover, std::any param) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, asset, type);
  // Cover and parameter are set before Open, so the window has both by then. An empty `param` is
  // not handed over.
  info->SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

void OpenGetWay(int32_t itemId) {
  OpenWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay", true, std::any(std::vector<int32_t>{itemId}));
}

bool IsOpen(const std::string& type) {
  WindowManager* manager = WindowManager::Instance().get();
  return manager && manager->GetWindow(type) != nullptr;
}

int64_t Held(int32_t itemId) {
  const auto& me = Model::User::Me;
  const int64_t held = me ? me->PileItemNum(itemId) : 0;
  // A negative count also becomes 0, so callers can compare and print the result directly.
  return held > 0 ? held : 0;
}

namespace {
// Guard: an entry the row lacks reads 0 instead of out of range.
int32_t QuickEntry(size_t index) {
  auto row = Config::GameConstant::GetItemDefault();
  return row && row->Police_quick.size() > index ? row->Police_quick[index] : 0;
}
}  // namespace

int32_t QuickItem() { return QuickEntry(1); }
int32_t QuickNeed() { return QuickEntry(2); }

void ShowItemIcon(WinBase* owner, engine::SceneObject* node, int32_t itemId) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  auto row = Config::PropData::GetItem(itemId);
  if (!owner || !image || !row || row->prop_icon.empty()) return;
  owner->ChangeSpriteAsync("prop_icon", row->prop_icon, image);
}

bool ShowQuickCost(WinBase* owner, engine::SceneObject* cell, int32_t itemId, int32_t need) {
  const int64_t held = Held(itemId);
  // Worked out ahead of the cell test, so a null cell still gets a verdict. Holding 3 of 5 prints
  // a red 3/5 and returns false; 5 of 5 is green and true.
  const bool enough = held >= need;
  if (cell) {
    ShowItemIcon(owner, cell->Find("Image"), itemId);
    const char* form = enough ? "<color=#02be02>{0}</color>/{1}" : "<color=#FF0022>{0}</color>/{1}";
    taskparts::SetLabel(cell->Find("Text"), Localization::StrFormat(form, held, need));
  }
  return enough;
}

void RemoveChildrenFrom(engine::SceneObject* parent, size_t keep) {
  if (!parent) return;
  while (static_cast<size_t>(parent->childCount()) > keep) {
    // Taken from the end, which keeps the lower indexes valid. With 5 children and `keep` 2,
    // indexes 4, 3 and 2 go.
    engine::SceneObject* child = parent->GetChild(parent->childCount() - 1);
    WinBase::RemoveAllEventCallBack(child);
    engine::DestroyImmediate(child);
  }
}

bool SelectedTaskIs(int32_t type) {
  const auto& selected = MissonItem::SelectTask;
  return selected && static_cast<int32_t>(selected->TaskType) == type;
}

void ClearSelectedTask() { MissonItem::SelectTask = nullptr; }

void TrackTaskOfType(int32_t type) {
  Model::TaskManager* tasks = taskparts::Tasks();
  Model::Task* task = tasks ? tasks->GetTypeTask(static_cast<Config::Task::TaskType>(type)) : nullptr;
  WinTask* tracker = WinTask::_Instance.get();
  if (!task || !tracker) return;
  // GetTypeTask gives a raw pointer while the tracker wants a shared one, hence the second lookup
  // by id.
  tracker->TrackSecurityTask(taskparts::HeldTask(task->TaskID));
}

void RewardTip(int32_t itemId, int64_t count) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  std::string name;
  // Without a row the name stays empty and the tip is still shown.
  if (auto row = Config::PropData::GetItem(itemId)) name = row->prop_name();
  manager->ShowTip_GetNewReward(-1, std::move(name), itemId, count, 2, "", true);
}

}  // namespace specialtask
