#pragma once
// WinCarveDiamond ("carvediamond_ui"/"CarveDiamond"): one million-diamond
// team activity, opened with its id from the HUD's activity entry or by the
// jump table (link 40). The main page shows the team's heads with the
// add-member button, the team's rate with the payout button, the goal
// groups with their rewards and the rule text; one tab per goal group holds
// that group's tasks, its page built on the tab's first selection.
//
// The heads are re-used across team lists; the window writes the list into
// the activity, which is how the friend picker leaves the team's members
// out while the window is open. Complete, untaken groups and a payout that
// waits shake their pictures; the shakes end with the window.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "activity/events/EventParts.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class CarveDiamondActivity;
}
namespace Pb {
class DynamicActivity_MillionDiamond_GetTeamInfo_Response;
class DynamicActivity_MillionDiamond_TakeGroupBonuse_Response;
class DynamicActivity_MillionDiamond_TakeDiamond_Response;
class DynamicActivity_SubmitTask_Response;
}  // namespace Pb

class WinCarveDiamond : public MainWin {
 public:
  static constexpr const char* kClassName = "WinCarveDiamond";
  static constexpr const char* kBundle = "carvediamond_ui";
  static constexpr const char* kTemplate = "CarveDiamond";
  static constexpr const char* kRuleText = "-1004962";
  static constexpr const char* kPeriodText = "-1001147";
  static constexpr const char* kRateText = "-1001151";
  static constexpr const char* kTeamText = "-1001152";
  static constexpr const char* kNotEndedText = "-1001153";
  static constexpr const char* kEndedText = "-1001154";
  static constexpr const char* kPageTitleText = "-1001155";
  static constexpr const char* kTakenText = "-300010";

  WinCarveDiamond();
  ~WinCarveDiamond() override;

  static void Register();
  // The open window, or none.
  static WinCarveDiamond* Open();

  void OnInit(std::any param) override;

  // --- Named handlers ---
  void UpdateCarveTeamMem(const Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response& response);
  void RecTeamMemCountChanged_Notify();
  void UpdateMillionDiamondGroupTaken(const Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response& response);
  void RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& response);
  void ActivityTaskStateChange(int32_t activityId);
  void RecRateChanged_Notify(int32_t activityId);
  void DynamicGlobalStateChange();
  void RecTakenDiamondRepsonse(const Pb::DynamicActivity_MillionDiamond_TakeDiamond_Response& response);

  // --- Buttons ---
  void SwitchTab(engine::SceneObject* tab);
  void GetDiamond();
  void ClickRule();
  void ClickTaskGroupReward(int32_t index);
  void ClickAddTTeamer();
  void OnSeeUserInfo(int64_t roleId);
  void ClickGetReward(int32_t taskId);
  void ClickGoTask(int32_t taskId);

  void UpdatePageGroupData();
  void UpdateDiamondRate();
  void UpdateTaskState();

  int32_t activityId = 0;
  std::shared_ptr<Model::CarveDiamondActivity> activity;
  engine::Ref<engine::SceneObject> root, tasksItem, headItem, addTeamerObj, rewardBtn, ruleObj, teamText;
  std::vector<engine::Ref<engine::SceneObject>> btn_tabs, teamHeads, goalGroupObjs;
  std::map<engine::SceneObject*, engine::Ref<engine::SceneObject>> tabToContentDic;
  std::map<int32_t, engine::Ref<engine::SceneObject>> taskObjDic;
  eventparts::ShakeSet shakes;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* InitGroupTasks(int32_t index);
  void CreatTaskCell(engine::SceneObject* cellTemplate, int32_t taskId);
  void DrawTeam();
  void WriteGroupTitle(engine::SceneObject* page, int32_t index);
  void ShowReward(const std::vector<std::pair<int32_t, int64_t>>& items);
};
