#pragma once
// WinCampTask: the camp experience task window ("camp_ui"/"CampTask"). A
// camp member runs a fixed number of camp tasks a day, each with a star
// level (its difficulty), a caption with the task's number and reward
// multiple, and costs [kind, id, amount] to refresh it, finish it at once or
// take a double reward. The window shows the current camp task or, once
// the number is used up, the no-task view.
//
// The camp's requests go through the camp controller (NDCType NDCCamp).
// Every full refresh starts the automatic continuation
// (WinSecurityTaskCommon.h) anew.
//
// The task-content rule (conditions with highlighted counts, `SplitText`)
// is shared with the family task window.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"
#include "tasks/WinSecurityTaskCommon.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
}
namespace Config {
struct Task;
struct CampExpTaskData;
}  // namespace Config
namespace Pb {
class Task_SubmitCampExpTask_Response;
}
class NDCCamp;
class NDCTask;

class WinCampTask : public MainWin {
 public:
  static constexpr const char* kClassName = "WinCampTask";
  static constexpr int32_t kTaskType = 12;
  static constexpr const char* kMissingRow = "CampExpTaskData配表找不到这个id";
  static constexpr const char* kHighlight = "{0}<color=#00CCFF>{1}</color>{2}";

  // Registers the window and, while no camp controller is registered, the
  // camp controller's stand-in.
  static void Register();

  // A condition text with its count highlighted: one "<...>" pair is
  // highlighted as it is; then a "[0]" pair shows `num` in its place (any
  // other value in brackets is highlighted as it is). A text with an
  // unclosed mark, or more than one pair, stays as written.
  static std::string SplitText(const std::string& text, int64_t num);
  // Draws the condition lines of `task` under `taskDesc` from the hidden
  // line template `line`, by the task's state.
  static void DrawTaskContent(engine::SceneObject* taskDesc, engine::SceneObject* line, const Model::Task& task);

  engine::Ref<engine::SceneObject> BgTran, TopTran, exit, MidTran, Taskcontent, tasktitle, starContent, StarTran,
      taskDesc, Refresh, RefItme, RefTask, rewards, ReceiveTask, rewards_itme, ReceiveAward, ImCompletion,
      ImFinishItme, doubleReward, NoTaskTip, Line, _rule_btn, rect;
  std::shared_ptr<Model::Task> CurTaksData;
  Config::Ptr<Config::Task> curConfigTask;
  engine::Ref<NDCTask> _NDCTask;
  engine::Ref<NDCCamp> _NdcCamp;
  bool NoCanRefreshTask = false;
  MessengerListener _listener;

  void ShowFinishCampTask(bool finished);
  void InitTaskContent();
  void NoHideRefTaskBtn(bool show, const Config::CampExpTaskData* row);
  void NoHideImFinish(bool show, const Config::CampExpTaskData* row);
  void NoHideDoubleReward(bool show, const Config::CampExpTaskData* row);
  void OnClickRefTaskBtn();
  void RefreshCampTask();
  void OnClickReceiveAwardBtn();
  void SubmitCampTask(bool isDoubleSubmit);
  void OnClickDoubleRewardBtn();
  void OnTaskFastCanSubmitCampExpTask();
  void OnClickGoDoneTaskBtn();
  void OnClickRefItemBtn();
  void OnClickImCompletionItemBtn();
  void OnClickdoubleRewardItemBtn();
  void OpenRuleDic();
  void OnClickClose();
  void WinClose();

  void OnCampRefreshExpTaskReq();
  void OnCampFinishExpTaskNotify();
  void OnCampFastFinishExpTask();
  void OnTaskSubmitCampExpTask(std::shared_ptr<Pb::Task_SubmitCampExpTask_Response> response);
  void RevCampTasksStateResponse();
  void ReEnterGame();
  void WaitWinRefresh();

  bool continuing() const { return !continuation_.empty(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Cost { Refresh, Quick, Double };
  engine::Routine RebuildRectNextFrame();
  static Config::Ptr<Config::CampExpTaskData> CampRow();
  // The price check of one cost list; true when it is met.
  bool PriceMet(Cost cost);
  void ShowCost(engine::SceneObject* cell, const Config::Array<int32_t>& cost);
  void StopAutomatic();
  void RestartAutomatic();
  engine::Routine CanAutomaticTask();

  engine::RoutineHandle continuation_;
};
