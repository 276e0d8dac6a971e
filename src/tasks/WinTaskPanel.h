#pragma once
// WinTaskPanel: the full-screen task window ("task_ui"/"TaskPanel"). Three
// left tabs: the main page (the eight road halls as expandable tabs with
// badge, progress and a track toggle; under an expanded hall its task rows),
// the branch page (running and acceptable branch tasks, each sub-list
// keeping its scroll) and the ring page (WinTaskPanelRing.cpp: pick,
// running and finished views, star refresh, fast completion, the reward
// boxes and the medal line). Under the main and branch tabs the left column
// lists the tracked hall's current task and the branch tasks.
// Closing slides it out and refreshes the HUD's tracker, at once when the
// tracker shows, else from a wait on the window that the close ends.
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
class Task_FastCompleteRingTask_Response;
class Task_RefreshRingStar_Response;
class Task_TaskStateChanged_Notify;
class UserMedalChanged_Notify;
}  // namespace Pb
namespace engine {
class Text;
}

class WinTaskPanel : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskPanel";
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

  // The ring page: the pick page before the ring is taken, the running and
  // finished page after.
  engine::Ref<engine::SceneObject> Right_Run_PickBgTran, Run_ShowReward, Run_ShowReward_grid, Run_Content, Run_Finish,
      Run_Star_Content, Run_Task_Reward_Content, Run_Task_Reward_Clone, Run_RewardboxContent, Run_rewardBox_clone,
      Run_Join_Btn;
  engine::Ref<engine::Text> Run_Explain, medalAddNum;
  bool isMaxStop = false;      // flipped by the full-star button while the switch is on; nothing reads it
  bool isMaxStarStop = false;  // the full-star switch
  bool isTrackRunTask = false;
  int32_t lastMedalLv = 0;
  // The fast completion's cost item, the player's count of it and the count needed.
  int32_t itemData = 0;
  int64_t haveNum = 0;
  int64_t needNum = 0;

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

  // The ring page.
  static void SaveIsMaxSatr(bool on);
  static bool GetIsMaxSatr();
  void InitRuntTaskShow();
  void ShowRunTaskFinishUI();
  void showInitRunSecend();
  void OnClickMaxStarToggle(bool on);
  void OnClickFinsihRunTask();
  void OnClickGlodRefreshRunTask();
  void OnClickDiamondsRefreshRunTask();
  void OnClickMaxStar();
  void OnClickTrackRunTask(bool on);
  void OnClickJoinRunTask();
  void RecTaskRefreshRingStar(std::shared_ptr<Pb::Task_RefreshRingStar_Response> response);
  void RecTaskFastCompleteRingTask(std::shared_ptr<Pb::Task_FastCompleteRingTask_Response> response);
  void RecRunTaskStateChanged();
  void OnUserMedalChanged_Notify(const Pb::UserMedalChanged_Notify& notice);
  void WaitWinRefresh();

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
  void FindRingParts();
  void BindRingButtons();
  void ShowRingBoxes();
  void ShowRingCost();
  void DrawStars(int32_t stars);
  engine::Routine briefShowMedalAddNum();
  void ShowRightBranchTaskClone(const std::shared_ptr<Model::Task>& task,
                                std::vector<engine::Ref<engine::SceneObject>>& into);

  MessengerListener listener_;
  engine::RoutineHandle load_, waitTaskShow_;
  static inline engine::Ref<WinTaskPanel> opened_;
};
