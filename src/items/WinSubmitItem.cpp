/*
 * Lets the player pick held items for a task target and broadcasts the picked ids. OnInit stores
 * the task and target, Awake finds the parts, and Start computes the candidates and has InitItems
 * draw a cell for each. A cell's object name is its item id, which is how a tap finds its entry in
 * SelectItems. Submitting reads that map back in candidate order, broadcasts, and then runs the
 * click callback and closes.
 */
#include "items/WinSubmitItem.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/TemplateParts.h"

namespace {
using engine::SceneObject;
}  // namespace

// The slots are read independently: a missing or differently typed one leaves its field as it was,
// and a parameter that is not a list changes nothing.
void WinSubmitItem::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (slots->size() > 0)
    if (const auto* task = engine::ParamCast<std::shared_ptr<Model::Task>>(&(*slots)[0])) {
      currTask = *task;
      // Records that a real task was handed over, so Start can tell a task without a target from a
      // panel opened with neither.
      hadTask_ = currTask != nullptr;
    }
  if (slots->size() > 1)
    if (const auto* target = engine::ParamCast<std::shared_ptr<Model::TaskTargetState>>(&(*slots)[1]))
      currTaskTarget = *target;
}

void WinSubmitItem::Awake() {
  MainWin::Awake();
  Receive(kSetClickCallBack, &WinSubmitItem::SetClickCallBack);
  Receive(kSetExitCallBack, &WinSubmitItem::SetExitCallBack);
  SceneObject* root = gameObject();
  showTip = engine::Ref<SceneObject>(root->Find("showTip"));
  top = engine::Ref<SceneObject>(root->Find("showTip/top"));
  mid = engine::Ref<SceneObject>(root->Find("showTip/mid"));
  exit = engine::Ref<SceneObject>(root->Find("showTip/mid/exit"));
  Item_Content = engine::Ref<SceneObject>(root->Find("showTip/mid/AllgridArr/Scroll View/Viewport/Content"));
  // The template must be the list's first child, because InitItems keeps child 0 and destroys the
  // rest.
  grid_clone = engine::Ref<SceneObject>(Item_Content ? Item_Content->GetChild(0) : nullptr);
  SubmitBtn = engine::Ref<SceneObject>(root->Find("showTip/downBtns/useBtn"));
  noItemTip = engine::Ref<SceneObject>(root->Find("showTip/mid/NoItemTip"));
  if (SceneObject* templ = grid_clone.get()) templ->SetActive(false);
  if (SceneObject* tip = noItemTip.get()) tip->SetActive(false);
}

void WinSubmitItem::Start() {
  MainWin::Start();
  const engine::Ref<WinSubmitItem> self(this);
  AddEventCallBack(exit.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnExitClick(); }), UIType::CommonButton);
  AddEventCallBack(SubmitBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnSubmitBtnClick(); }),
                   UIType::CommonButton);
  // A task whose target is missing closes the panel at once. With neither one given, the panel
  // stays open and shows the no-item tip.
  if (hadTask_ && !currTaskTarget) {
    Close();
    return;
  }
  CanSubmitItems = CandidatesOf(currTaskTarget.get());
  InitItems();
}

std::vector<Model::ItemPtr> WinSubmitItem::CandidatesOf(const Model::TaskTargetState* target) {
  std::vector<Model::ItemPtr> items;
  const Model::User* me = Model::User::Me.get();
  if (!target || !target->taskLimit || !me) return items;
  const auto& conditions = target->taskLimit->limit_condit;
  // An index outside the condition list gives no candidates, which the player sees as the no-item
  // tip.
  if (target->ConditIndex < 0 || static_cast<size_t>(target->ConditIndex) >= conditions.size()) return items;
  const auto& row = conditions[static_cast<size_t>(target->ConditIndex)];
  // Starts past the kind and steps over the counts: for {5, 101, 2, 205, 1} it looks up 101 and
  // 205. If the player holds four of 101 and none of 205, the result is the stack of 101 alone.
  // The counts play no part in the choice.
  for (size_t at = 1; at < row.size(); at += 2) {
    Model::ItemPtr stack = me->GetPileItemByConfig(row[at]);
    if (!stack || stack->Num <= 0) continue;
    // An id named twice in the row must give one candidate, since SelectItems is keyed by item id
    // and two cells would share one selection flag.
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&](const Model::ItemPtr& item) { return item->ConfigID == stack->ConfigID; });
    if (!listed) items.push_back(stack);
  }
  return items;
}

// Walks the candidates and not the map, because the map is sorted by id and would lose the list
// order.
std::vector<int32_t> WinSubmitItem::SelectedIds() const {
  std::vector<int32_t> ids;
  for (const Model::ItemPtr& item : CanSubmitItems) {
    if (!item) continue;
    auto it = SelectItems.find(item->ConfigID);
    if (it != SelectItems.end() && it->second &&
        std::find(ids.begin(), ids.end(), item->ConfigID) == ids.end())
      ids.push_back(item->ConfigID);
  }
  return ids;
}

std::vector<int32_t> WinSubmitItem::TargetIndexes() const {
  if (!currTask || !currTask->TaskConfig || !currTaskTarget || !currTaskTarget->taskLimit) return {};
  // A target's limit is the completion list's entry at its step; the first
  // entry naming it is that step.
  const auto& steps = currTask->TaskConfig->completeValue;
  const auto at = std::find(steps.begin(), steps.end(), currTaskTarget->taskLimit->limit_id);
  if (at == steps.end()) return {};
  // With completion values {40, 41, 42}, a target whose limit is 41 and whose condition index is 0
  // gives {1, 0}.
  return {static_cast<int32_t>(at - steps.begin()), currTaskTarget->ConditIndex};
}

void WinSubmitItem::OnSubmitBtnClick() {
  const std::vector<int32_t> ids = SelectedIds();
  if (ids.empty() || !currTask || !currTaskTarget) return;
  // Guard: a target its task's row does not list cannot be located.
  const std::vector<int32_t> target = TargetIndexes();
  if (target.empty()) {
    Qz::Logger::LogError(Qz::Format(kUnlistedTarget, currTask->TaskID));
    return;
  }
  const auto now = static_cast<float>(engine::Time::time());
  // Dropped clicks do not move the time, so the wait runs from the last accepted one: after a
  // hand-in at 10.0, a click at 12.0 is still dropped and one at 12.1 passes. The field's start
  // value of -1000 lets the first click through.
  if (now - lastClickTime <= kClickSeconds) return;
  lastClickTime = now;
  // Goes out before the callback and the close, while the task is still at hand to read its id
  // from.
  Messenger::Broadcast(kSubmitEvent, currTask->TaskID, target, ids);
  // The callback and the close may end this window: copy what is run.
  const nonParamDelegate hide = clickCallBack;
  if (hide) hide();
  Close();
}

void WinSubmitItem::InitItems() {
  SceneObject* list = Item_Content.get();
  if (!list) return;
  // Destroys at once, because the loop ends only when the child count falls; a delayed destroy
  // would leave it spinning on the same child.
  while (list->childCount() > 1) {
    SceneObject* child = list->GetChild(1);
    RemoveAllEventCallBack(child);
    engine::DestroyImmediate(child);
  }
  // Redrawing drops the earlier selection, to match the new cells, whose marks start hidden.
  SelectItems.clear();
  if (SceneObject* tip = noItemTip.get()) tip->SetActive(CanSubmitItems.empty());
  if (CanSubmitItems.empty()) return;
  const engine::Ref<WinSubmitItem> self(this);
  for (const Model::ItemPtr& item : CanSubmitItems) {
    if (!item) continue;
    SceneObject* cell = Clone(grid_clone.get(), false, true);
    if (!cell) return;
    cell->SetName(std::to_string(item->ConfigID));
    if (const auto row = Config::PropData::GetItem(item->ConfigID)) {
      if (SceneObject* icon = cell->Find("Item"))
        ChangeSpriteSync(ItemCell::kIconBundle, row->prop_icon, icon->GetComponent<engine::Image>());
      if (SceneObject* frame = cell->Find("qulity"))
        ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(row->prop_quality),
                         frame->GetComponent<engine::Image>());
    }
    templateparts::SetLabel(cell->Find("num"), Qz::Format("{0}", item->Num));
    if (SceneObject* mark = cell->Find("selected")) mark->SetActive(false);
    SelectItems[item->ConfigID] = false;
    // The handler holds the cell through a Ref, and OnItemBaseClick does nothing when that gives
    // null.
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, cell = engine::Ref<SceneObject>(cell)](engine::PointerEventData&) {
                       OnItemBaseClick(cell.get());
                     }),
                     UIType::CommonButton);
  }
}

void WinSubmitItem::OnItemBaseClick(SceneObject* cell) {
  if (!cell) return;
  // Turns the name InitItems gave the cell back into the item id. A name that is not a number
  // reads as 0 and normally ends in the log line below.
  const int id = std::atoi(cell->name().c_str());
  auto it = SelectItems.find(id);
  if (it == SelectItems.end()) {
    Qz::Logger::Log(std::string(kNoSuchItem) + std::to_string(id));
    return;
  }
  it->second = !it->second;
  if (SceneObject* mark = cell->Find("selected")) mark->SetActive(it->second);
}

// Unlike submitting, leaving hands in nothing and runs the exit callback instead of the click
// callback.
void WinSubmitItem::OnExitClick() {
  if (ExitCallBack) ExitCallBack();
  Close();
}

void WinSubmitItem::OnClick() {
  if (!clickCallBack) {
    Close();
    return;
  }
  const auto now = static_cast<float>(engine::Time::time());
  if (now - lastClickTime > kClickSeconds) lastClickTime = now;
}
