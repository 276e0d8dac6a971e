#pragma once
// WinSubmitItem ("bag_ui"/"SubmitItem"): the hand-in panel a task step opens
// during an NPC dialogue, with [task, target]. It lists candidate stacks
// (CanSubmitItems), toggles their selection on a tap, and has a submit and
// an exit button. As in the game it stands for, nothing fills the
// candidates and the submit button sends nothing; the exit button ends the
// dialogue (the exit callback) and closes the panel. Which stacks a task
// asks for, and what submitting sends, is still to be settled by the task
// feature.
//
// Threads: main thread only.

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "model/ItemBase.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
class TaskTargetState;
}  // namespace Model

class WinSubmitItem : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSubmitItem";
  static constexpr const char* kNoSuchItem = "没有这个道具：";
  static constexpr float kClickSeconds = 2;
  using nonParamDelegate = engine::Delegate<void()>;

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
  void InitItems();
  void OnItemBaseClick(engine::SceneObject* cell);
  void OnExitClick();
  void OnSubmitBtnClick() {}
  void OnClick();
  void WinClose() { Close(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool hadTask_ = false;
};
