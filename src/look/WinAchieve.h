#pragma once
// WinAchieve: the player's achievements ("achieve_ui"/"Achieve", opened full
// screen by the HUD's achievement entry). Eight pages behind eight tabs: the
// overview (a total bar, one bar per achievement type in the table's type
// order, and the recent-reach list of at most 21 rows), and one page per
// type 11..17 whose rows are the achievement groups (chains sharing
// `taskClass1`), fully received groups last. Rows are
// WinAchieveInforSingle (WinAchieveRows.h).
//
// It asks the task controller for the achievement states (70050, type 8)
// once, when it first becomes active. Every type-8 answer, also one another
// window asked for, adds to the state list and the type and group maps,
// clears the pages' built flags (a type page builds its rows again, beside
// the earlier ones) and adds a red-point listener to each type tab. The
// state list, the maps and the recent-reach candidates (20 per state at
// most) live as long as the window. An answer's error code is only logged (the controller's rule).
//
// States are read by id from the task model when drawn and when tapped; an
// achievement without a state or with a type outside 11..17 is skipped with
// a log line.
//
// The close button slides the panel away, brings the HUD back and closes
// after 0.5 s. The HUD's notice handler calls "AchieveReach" (a
// Pb::TaskState) while the window is open.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Task;
}
namespace Model {
class Task;
}
namespace Pb {
class Task_TasksState_response;
class TaskState;
}
namespace engine {
class Slider;
}
class NDCTask;
class WinAchieveInforSingle;

class WinAchieve : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAchieve";
  static constexpr const char* kRecentGroupName = "AchieveInforGroup_RecentReach";
  static constexpr int32_t kAchieveTaskType = 8;
  // Candidates per state; a fill into the list stops at kRecentRows rows.
  static constexpr size_t kRecentCandidates = 20, kRecentRows = 21;
  static constexpr float kSecondStepSeconds = 0.2f;
  static constexpr float kSlide = 800, kSlideSeconds = 1, kCloseDelay = 0.5f;
  enum ButtonType : int32_t {
    BT_Overview_OFF = 0, BT_Role_OFF, BT_Task_OFF, BT_AchievePet_OFF, BT_Activity_OFF, BT_Battle_OFF,
    BT_Collect_OFF, BT_Explore_OFF, BT_Count
  };
  static constexpr const char* kButtonNames[] = {"BT_Overview_OFF", "BT_Role_OFF",   "BT_Task_OFF",
                                                 "BT_AchievePet_OFF", "BT_Activity_OFF", "BT_Battle_OFF",
                                                 "BT_Collect_OFF",  "BT_Explore_OFF"};
  using Rows = std::vector<Config::Ptr<Config::Task>>;
  using Record = std::shared_ptr<Model::Task>;

  static void Register();
  // The open window, or none.
  static WinAchieve* Open();

  WinAchieve();

  // --- Answers ---
  void GetAchieveStateResponse(const std::shared_ptr<Pb::Task_TasksState_response>& answer);
  // The HUD's notice of a reached achievement (state 4): marks the row that
  // shows it on its group's page, the chain's group row for the chain's
  // first achievement, else its child row in the group's first expanded
  // chain, and puts it into the recent-reach list; nothing while the page
  // has no rows.
  void AchieveReach(const Pb::TaskState& state);

  // --- What the rows ask ---
  engine::SceneObject* GetAchieveGroup(int32_t groupId) const;
  engine::SceneObject* GetRecentReachAchieveGroup() const { return _achieveGroup[0].get(); }
  WinAchieveInforSingle* GetWinAchieveInforSingle(engine::SceneObject* container, int32_t id) const;
  const std::vector<Record>& GetCurrentAchieveDataList_Service() const { return _currentAchieveDataList_Service; }
  // The achievement's current state record: the task model's, else the
  // list's; none when neither has it.
  Model::Task* GetCurrentAchieveDataList_Service(int32_t id) const;
  // The state by id (0 when unknown).
  int32_t StateOf(int32_t id) const;
  void SetAchieveStateData(int32_t id, int32_t state);
  void GetAchieveData_AchieveGroup(int32_t groupId, Rows& list, bool ascending) const;
  void GetAchieveData_AchieveType(int32_t type, Rows& list, bool ascending) const;
  static int32_t GetAchieveIDInPlotIndex(const Rows& list, int32_t id);
  engine::SceneObject* SingleTemplate() const { return _singleTemplate.get(); }
  void AddRecentReachAchieveData(int32_t id);
  void CheckRecentReachAchieveRedPoint();
  void SetOverviewRedPointActive(bool active);
  void SwitchPanel(int32_t page);
  void ClickAchieveType(engine::SceneObject* tab);
  void ClickClose();
  void Close() override;

  static void SortList_3(Rows& list, bool ascending);
  // True the first time a hand-in answer is offered: the rows hear the same
  // answer each, and the rows it makes join the controller's views while it
  // is being delivered, so only the first one carries it out.
  // The last answer is held, so a later one cannot come at its address.
  bool TakeSubmitAnswer(const std::shared_ptr<const void>& answer);

  // --- For the tests ---
  int32_t ShownPage() const { return _shownPage; }
  engine::Slider* Bar(int index) const;
  const std::vector<int32_t>& AllPoints() const { return _recordAllAchievePointsList; }
  const std::vector<int32_t>& ReceivedPoints() const { return _recordFinishAchievePointsList; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildTypePage(int32_t page);
  engine::Routine BuildOverview();
  // The bars and the recent rows; false when the run ends there (the recent
  // list already full).
  bool OverviewFirstStep();
  void OverviewSecondStep();
  engine::Routine Closing();
  // A single row for `row` at the end of the recent-reach list.
  WinAchieveInforSingle* AddRecentRow(const Config::Ptr<Config::Task>& row, bool defer);
  void AddRedPointListeners();
  static Config::Ptr<Config::Task> RowOf(int32_t id);

  engine::Ref<NDCTask> _NDCTask;
  std::vector<int32_t> _recordAllAchievePointsList, _recordFinishAchievePointsList;
  std::vector<Record> _currentAchieveDataList_Service;
  Config::OrderedDict<int32_t, Rows> _allAchieveTypeDataDic_Config, _allAchieveGroupDataDic_Config;
  Config::OrderedDict<int32_t, Config::Ptr<Config::Task>> _recentlyReachAchieveDataDic_Config_Accept,
      _recentlyReachAchieveDataDic_Config_CanSubmit, _recentlyReachAchieveDataDic_Config_Finish;
  std::array<engine::Ref<engine::SceneObject>, BT_Count> BtnArray, _achievePanelArray, _achieveGroup,
      _achieveBarArray, _achieveBarProgressPointsTextArray;
  engine::Ref<engine::SceneObject> _close_Btn, _monsterControl, _top, _left, _right, _btnTypeGroup,
      _overviewPanelTop, _overviewPanelBottom, _backdrop, _groupTemplate, _singleTemplate;
  std::array<bool, BT_Count> _isCreateAchieve{};
  std::array<engine::RoutineHandle, BT_Count> _createAchieve;
  std::shared_ptr<const void> _lastSubmitAnswer;
  int32_t _shownPage = -1;
  bool _activated = false, _closing = false;
};
