#pragma once
// WinSubmitItem ("bag_ui"/"SubmitItem"): the hand-in panel a task step opens
// during an NPC dialogue, with [task, target]. It lists candidate stacks
// (CanSubmitItems), toggles their selection on a tap, and has a submit and
// an exit button; the exit button ends the dialogue (the exit callback) and
// closes the panel.
//
// The candidates, listed on the first frame: the values after the kind in
// the target's condition row are read as (item id, count) pairs, and each
// named item the player holds a stack of is one candidate, in row order.
// Submitting hands the selected ids (list order) to the task controller
// through kSubmitEvent (task id, the target's locator, item ids), which
// sends them as the target's turn-over; then the click callback hides the
// NPC dialogue and the panel closes. The locator is the target's index in
// its task's completion list (where its limit stands in the task row's
// `completeValue`) and then the condition's index. With nothing selected,
// or a target its task's row does not list, the button does nothing; a
// second hand-in within kClickSeconds is dropped.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "model/ItemBase.h"
#include "net/EventKey.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
class TaskTargetState;
}  // namespace Model

class WinSubmitItem : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSubmitItem";
  static constexpr const char* kNoSuchItem = "没有这个道具：";
  static constexpr const char* kUnlistedTarget = "hand-in: task {0} lists no such target";
  static constexpr float kClickSeconds = 2;
  // Answered by the task controller: task id, target indexes, item ids.
  static constexpr EventKey<int32_t, std::vector<int32_t>, std::vector<int32_t>> kSubmitEvent{"WinSubmitItem.Submit"};
  using nonParamDelegate = engine::Delegate<void()>;
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<nonParamDelegate> kSetClickCallBack{"SetClickCallBack"};
  static constexpr engine::MessageKey<nonParamDelegate> kSetExitCallBack{"SetExitCallBack"};

  WinSubmitItem() = default;
  WinSubmitItem(const WinSubmitItem& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> exit, showTip, top, mid, Item_Content, grid_clone, SubmitBtn, noItemTip;
  std::vector<Model::ItemPtr> CanSubmitItems;
  std::map<int, bool> SelectItems;
  std::shared_ptr<Model::Task> currTask;
  std::shared_ptr<Model::TaskTargetState> currTaskTarget;
  nonParamDelegate clickCallBack, ExitCallBack;
  float lastClickTime = -1000;

  void OnInit(std::any param) override;
  void SetClickCallBack(nonParamDelegate callBack) { clickCallBack = std::move(callBack); }
  void SetExitCallBack(nonParamDelegate callBack) { ExitCallBack = std::move(callBack); }
  // The player's stacks the target's condition row names, in row order.
  static std::vector<Model::ItemPtr> CandidatesOf(const Model::TaskTargetState* target);
  void InitItems();
  // The selected item ids, in list order.
  std::vector<int32_t> SelectedIds() const;
  // {target index in the completion list, condition index}; empty when the
  // task's row does not list the target's limit.
  std::vector<int32_t> TargetIndexes() const;
  void OnItemBaseClick(engine::SceneObject* cell);
  void OnExitClick();
  void OnSubmitBtnClick();
  void OnClick();
  void WinClose() { Close(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool hadTask_ = false;
};
