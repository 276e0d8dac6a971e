#pragma once
// WinTask: the HUD's task tracker ("task_ui"/"Task", a plug of WinHome under
// its task/team/copy anchor). It lists the player's current tasks as
// MissonItem rows, most urgent first (weights by kind and state, a stable
// sort), highlights the row being pursued, points a guide hand at the first
// row for new players (below level 17, again after 2 s idle) and carries
// the tabs of that corner: task list, team (its content comes with the team
// tracker), copy, camp battle and family battle. The camp battle, family
// battle and camp transport panels replace the list while they run; the
// join-camp row (JoinCampGuideStep) is added for players who may join a
// camp; the sky is set to what the first weather-bound task target needs.
//
// The task controller calls it by name: RefreshTaskStata(task) for every
// changed task, InitTaskShow and HIdeSelectTaskFX after a removal. A full
// rebuild reuses the rows in order; "UserOnEnterGame" (also a reconnect)
// reruns the main-line class choice and the rebuild.
//
// While it lives the tracker answers the never-sleep setting's question
// (IsTrackTask), the dramas' selected task (MissonItem::SelectTask) and the
// hyperlink that follows the security task.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinPlug.h"

namespace Model {
class Task;
}
namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace Config {
struct TaskLimit;
}
class MissonItem;
namespace Pb {
class Team_LeaderChanged_Notify;
}

class WinTask : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::shared_ptr<Model::Task>> kRefreshTaskStata{"RefreshTaskStata"};
  static constexpr engine::MessageKey<> kInitTaskShow{"InitTaskShow"};
  static constexpr engine::MessageKey<> kHIdeSelectTaskFX{"HIdeSelectTaskFX"};
  static constexpr engine::MessageKey<int32_t> kErgodicSelectTask{"ErgodicSelectTask"};
  static constexpr engine::MessageKey<std::shared_ptr<Model::Task>> kTrackSecurityTask{"TrackSecurityTask"};
  static constexpr engine::MessageKey<bool> kSetTask{"SetTask"};
  static constexpr engine::MessageKey<bool> kSetTaskActive{"SetTaskActive"};
  static constexpr engine::MessageKey<> kCheckCampTransportation{"CheckCampTransportation"};
  static constexpr engine::MessageKey<bool> kShowCampTransPanel{"ShowCampTransPanel"};
  static constexpr engine::MessageKey<> kJoinFamilyBattle{"JoinFamilyBattle"};
  static constexpr engine::MessageKey<bool> kShowFamilyBattlePanel{"ShowFamilyBattlePanel"};
  static constexpr engine::MessageKey<> kExitFamilyBattle{"ExitFamilyBattle"};
  static constexpr engine::MessageKey<> khideFamilyBattle{"hideFamilyBattle"};
  static constexpr engine::MessageKey<> kIsShowJoinCamp{"IsShowJoinCamp"};
  WinTask();
  WinTask(const WinTask& other);
  // Makes the tracker, its row and the join-camp row known by class name.
  static void Register();
  // Broadcast when the tracker hides the selected task's effect.
  static constexpr EventKey<> kSeveranceEvent{"TaskSeverance"};

  static inline engine::Ref<WinTask> _Instance;
  static inline engine::Ref<engine::SceneObject> familyBattlePanel;
  static inline bool isOpenTaskGuideHand = true;
  static bool IsTrackTask() { return _isTrackTask; }
  static void SetIsTrackTask(bool value);

  void OnInit(std::any param) override;

  // --- Called by the task controller and the windows ---
  void RefreshTaskStata(std::shared_ptr<Model::Task> task);
  void InitTaskShow();
  bool IsTaskShow() const;
  // InitTaskShow now, or once the tracker shows its task tab again.
  void RefreshWhenShown();
  // A wait, for another owner to run, that polls every 0.1 s for a tracker
  // showing its task tab and then rebuilds its rows.
  static engine::Routine InitTaskShowOnceShown();
  void HIdeSelectTaskFX();
  void ErgodicSelectTask(int32_t taskid);
  void TrackSecurityTask(std::shared_ptr<Model::Task> task);
  void SetTask(bool IsShow);
  void SetTaskActive(bool show);
  // The team tab's entries the HUD calls through the tracker plug.
  void OnTeamLeaderChanged(const Pb::Team_LeaderChanged_Notify& notice);
  void SwicthTeam();
  void OnclickHand();
  void RefreshTask();

  // --- Rows ---
  void InitTask();
  void CheckReconnectTaskContent();
  void AddTaskClone(const std::shared_ptr<Model::Task>& task);
  void WeightSort();
  std::vector<MissonItem*> Rows(bool visibleOnly) const;

  // --- Main-line class ---
  void InitTrackMainTask();
  void TrackForwardClass();
  int32_t _isNextFinishPlotID = 0;
  int32_t _plotID = 0;

  // --- Guide hand and bubble ---
  void SetGuideHandActive(bool on);
  void GuideOpenTaskTip(bool on);
  void CheckGuideTaskTip(const Model::Task& task);
  void StarTaskPathfinding(bool any);
  void EndTaskPathfinding(bool flag);
  void GuideOpenOrClose(bool open);
  void GuideOn() { SetGuideHandActive(true); }
  void GuideOff() { SetGuideHandActive(false); }
  bool HandShown() const;
  const std::string& taskGuideTip() const { return _taskGuideTip; }

  // --- Tabs and panels ---
  void UpdateBtnState();
  void ClickTask();
  void OnClickTask();
  void OnClickTeam();
  void OnClickCopy();
  void OnClickOpen();
  void OnOpenTaskPanel();
  void ShowCampFightPanel(bool show);
  void JoinCampBattleSucess();
  void CampBattleFinished();
  void JoinFamilyBattle();
  void ShowFamilyBattlePanel(bool show);
  void ExitFamilyBattle();
  void hideFamilyBattle();
  void CampFightUserDataChange();
  void OnCampBattleUpdate();
  void OnFamilyBattleUpdate();
  void OnClickCampRank();
  void OnClickCampWar();
  void OnClickRanking();
  void OnClickLogbuch();
  // The family battle panel's family, family score and own score.
  void RefreshFamilyBattleTexts();
  void CheckCampTransportation();
  void ShowCampTransPanel(bool show);
  bool showTaskBtn() const;
  bool showTeamBtn() const;
  bool showCampFightBtn = false;
  bool showCampTransBtn = false;
  bool showFamilyBattleBtn = false;
  bool showCopyBtn = false;

  // --- Join-camp row ---
  void IsShowJoinCamp();
  void ShowJoinCamp(bool show);
  void SelectJoinCamp();
  void OpenJoinCamp(int32_t dramaId);
  bool isFinishHaveJoinCampTask = false;
  bool ishaveJoinCamp = false;

  // --- Weather hints ---
  void AnalysisTaskWeather();
  bool CheckTaskOpenWeather(const Model::Task& task);
  void LoadingClose();
  static constexpr const char* kClearWeather = "晴天少云（晴天）";

  engine::SceneObject* content() const { return content_.get(); }
  engine::SceneObject* currTrackTaskEffect() const { return currTrackTaskEffect_.get(); }
  // How many one-frame layout rebuilds of the list were started (tests and
  // the benchmark watch the in-place path).
  int layoutRebuilds = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline bool _isTrackTask = false;
  void StartSequence();
  void Highlight(engine::SceneObject* row);
  void StartLayoutRebuild();
  engine::Routine UpdateLayoutNextFrame();
  engine::Routine WaitListShown();
  // The weather routines run on "Main": a hidden tracker must not stop them.
  static engine::Routine ChangeWeather(std::shared_ptr<Config::TaskLimit> limit, std::string weather);
  static engine::Routine RestoreClearSky();
  void RecoveryWeather();
  void InstallAnswers();
  void SelectCampTab();
  void SelectFamilyTab();
  bool TaskToggleOn() const;
  void WatchControllers(bool on);
  engine::SceneObject* Node(const char* path) const;

  int32_t _mapType = 0;
  engine::Ref<engine::SceneObject> _openTask_Btn, _copybattle_btn, _task_Btn, _team_Btn, Task_Toggle_ON,
      _campFight_Btn, Team_Toggle_ON, _familybattle_Btn, _masterControl, ControlChildObj, taskPanel, hand,
      GuidTaskTip, teamPanel, campFightPanel, content_, task_clone, copyPanel, currTrackTaskEffect_;
  engine::Ref<engine::Text> guideTipText_, familyname, familyintegral, individualpoints;
  engine::Ref<engine::SceneObject> _logbuch_Btn, _ranking_Btn, _camp_rank_Btn, _camp_war_Btn;
  int frames_ = 0;
  engine::Ref<engine::RectTransform> TaskRectTran;
  bool _isOpenTask = true;
  float _recordUserHaveOperationTime = 0;
  float _nextTime2 = 0;
  bool _isStartCheckUserHaveOperation = false;
  std::string _taskGuideTip;
  float Z_Rotate = 0;
  engine::RoutineHandle _updateLayout, _waitTrackerShown, _waitListShown;
  engine::Vector2 HandFirstPos{44, 60};
  engine::Vector2 HandSecondPos{44, 8};
  std::vector<std::shared_ptr<Model::Task>> _task_list;
  std::vector<engine::SceneObject*> _task_tran;
  MessengerListener _listener, _listenerGuid;
  bool started_ = false;
};
