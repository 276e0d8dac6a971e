#pragma once
// WinTrainRoad: the seven-day road's window ("trainroad_ui"/"TrainRoad"),
// opened by the HUD's activity entry and by link type 39 with the
// activity's id. A row of day tabs (days after the open one locked, each
// with its red point), the page of the selected day (TrainRoadDay, made on
// first selection and kept), and the foot: the points, the bar with the
// point goals (each at Score / last Score × 780 − 20) and the time line,
// written once. Without goals, or with a last goal of 0 points, the bar and
// goals stay hidden.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class TrainRoadActivity;
}
namespace Pb {
class DynamicActivity_7Day_BuySaleItem_Response;
class DynamicActivity_SubmitTask_Response;
}  // namespace Pb
class TrainRoadDay;

class WinTrainRoad : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTrainRoad";
  static constexpr float kBarLength = 780;
  static constexpr float kBarStart = -20;
  static void Register();
  // The time line for `now` (empty: keep the line's earlier text).
  static std::string TimeTipText(int64_t now, int64_t startTime, int64_t endTime);

  void OnInit(std::any param) override;

  void OnClickDayTabs(int32_t day);
  void ClickRewardBack(int32_t index);
  void ShowDailyAward(int32_t index);
  void Update7DayGoalScore();
  void GetAchieveScoreReward(int32_t score);
  void BuySaleItemResponse(const Pb::DynamicActivity_7Day_BuySaleItem_Response& resp);
  void RecSubmitActivityTask(const Pb::DynamicActivity_SubmitTask_Response& resp);
  void ShowTimeTip();
  void InitRewardAchieves();
  void UpdateActivityScore();
  void UpdateAchieveState();
  void InitDayTab();
  void ShowSelectDayContent();

  std::vector<engine::Ref<engine::SceneObject>> dayTabs;
  std::map<int32_t, engine::Ref<TrainRoadDay>> dayContentsDic;
  int32_t selectDay = 0;
  int32_t activityId = 0;
  std::shared_ptr<Model::TrainRoadActivity> activity;
  int32_t maxRewardScore = 0;
  engine::Ref<engine::SceneObject> Body, BodyTop, BodyDown, Foot, Close_btn, DoneNum, TimeTip, SliderDone, dayScoreItem,
      dayTabItem, dayContentItem;

 protected:
  void Start() override;
  void OnDestroy() override;
};
