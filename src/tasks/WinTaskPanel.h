#pragma once
// WinTaskPanel: the full-screen task window ("task_ui"/"TaskPanel"). Three
// left tabs: the main page (the eight road halls as expandable tabs with
// badge, progress and a track toggle; under an expanded hall its task rows),
// the branch page (running and acceptable branch tasks, each sub-list
// keeping its scroll) and the ring page. Under the main and branch tabs the
// left column lists the tracked hall's current task and the branch tasks.
// The window rebuilds on task notices; closing slides it out and refreshes
// the HUD's tracker.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

class WinMainTaskClone;
namespace Config {
struct Task;
}
namespace Model {
class Task;
}
namespace Pb {
class Task_TaskStateChanged_Notify;
}

class WinTaskPanel : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskPanel";
  // Broadcast once the window has built its pages (the task guides wait for it).
  static constexpr const char* kPagesBuiltEvent = "WinTaskPanelBuilt";
  static constexpr int kHalls = 8;

  enum class Task_type : int32_t { 主线任务 = 1, 支线任务 = 2, 跑环任务 = 3 };
  enum class Branch_type : int32_t { 进行中 = 0, 可接取 = 1 };
  // The hall's name (its title text id and tab sprite) and its badge sprite.
  static const char* HallName(int32_t hall);
  static const char* ClassBadge(int32_t hall);
  static int32_t HallPlot(int32_t hall) { return hall * 100 + 101; }

  static void Register();
  static WinTaskPanel* Opened() { return opened_.get(); }

  engine::Ref<engine::SceneObject> Root, Bg, Top, Btn_close, Left_tran, right_main, right_branch, right_Run,
      left_tip_item, left_tip_item_main, left_tip_item_child, right_main_Content, right_main_Content_Tab,
      right_main_Content_child, right_branch_tip, right_branch_tip_left, right_branch_tip_right, right_branch_Content,
      right_branch_Content_child, _rule_btn, bgRect, currTran;
  int32_t InitSelect = 1;
  int32_t PlotId = 0;
  std::shared_ptr<Model::Task> Curr_Main_task;
  std::vector<std::pair<int32_t, std::shared_ptr<Model::Task>>> local_Branch;
  std::vector<engine::Ref<engine::SceneObject>> Main_left_Class_list, Main_left_child_list;
  std::map<int32_t, std::vector<engine::Ref<engine::SceneObject>>> class_dic;
  int32_t Main_Select_class = 0;
  int32_t ClickIndex = 0;
  Branch_type branch_Type = Branch_type::进行中;
  std::vector<engine::Ref<engine::SceneObject>> Branch_Ongoing_List, Branch_CanPick_List, Branch_Ongoing_Task_List,
      Branch_CanPick_Task_List;
  float Branch_Ongoing_Task_Y = 0, Branch_CanPick_Task_Y = 0;
  bool pagesBuilt = false;

  void OnInit(std::any param) override;
  void InitUIShow();
  void OnClickLeftTip(engine::SceneObject* selected);
  void InitMainTaskShow();
  void OnClickTrackMain(engine::SceneObject* toggle);
  void OnClickCalssTask(engine::SceneObject* tab);
  void OnClickMainTaskChild();
  std::vector<int32_t> SortMainTaskId(int32_t hall) const;
  void InitBreanchTaskShow();
  void ShowBranchType();
  void OnClickBranchLeftLable();
  void OnClickBranchRightLable();
  void OnClickBranchTaskChild(engine::SceneObject* row);
  void OpenRuleDic();
  void OnClickCloseWin();
  void WinClose();
  void RecTaskTaskStateChanged(std::shared_ptr<Pb::Task_TaskStateChanged_Notify> notice);
  bool Loading() const { return !load_.empty(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void CleanChild(engine::SceneObject* parent, size_t keep);
  engine::SceneObject* CloneRow(engine::SceneObject* tpl, const std::string& name);
  void InitLeftMainChlidShow();
  void InitLeftBranchChildShow();
  void ClassIsActive(engine::SceneObject* tab, bool active);
  engine::Routine LoadMainTask(int32_t hall);
  engine::Routine closeMove();
  void ShowRightBranchTaskClone(const std::shared_ptr<Model::Task>& task,
                                std::vector<engine::Ref<engine::SceneObject>>& into);

  MessengerListener listener_;
  engine::RoutineHandle load_;
  static inline engine::Ref<WinTaskPanel> opened_;
};
