#pragma once
// WinActivityReward ("activity_ui"/"ActivityReward"): the detail panel of
// one activity of the activity centre, opened by a tap on a row's icon with
// the row as parameter. Icon and name, times done against the times that
// count and the activity points that gives, the opening days and hours, the
// entry condition, the description and the rewards it can give (each a cell
// with its label sprite, a tap opening the item's ways to get). "Join" goes
// to the activity as the row's own button does, then closes the panel.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityOverview;
}
namespace Model {
class TaskTargetState;
}
class ActivityItem;

class WinActivityReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinActivityReward";
  static constexpr const char* kIconBundle = "unlock_icon";

  WinActivityReward() = default;
  WinActivityReward(const WinActivityReward& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> Top, Center, Bottom, Join, TopBord, TopIcon, TopTitle, Times, Huoyue, ActivityTime,
      Condition, Describe, BottomDescribe, RewardContent, RewardTemplate;
  std::shared_ptr<Config::ActivityOverview> activityOverview;
  engine::Ref<ActivityItem> activityItem;
  // Each reward cell's entry of the activity's reward list.
  std::map<engine::SceneObject*, std::vector<int32_t>> rewardDic;

  void OnInit(std::any param) override;
  void UpdatPanel();
  void ShowReward(const std::vector<int32_t>& GR);
  void OnReward(engine::SceneObject* cell);
  void OnJoin();

  // How many times the task of `id` counts: the number of its first limit
  // condition when that condition counts repetitions, else 1.
  static int32_t GetTaskTime(int32_t id);
  static int32_t GetCompleteCount(int32_t taskID);
  static int32_t GetCount(const Model::TaskTargetState& taskTarget);
  // The task target kinds that count repetitions.
  static bool IsCanSplit(int32_t ch);
  // "每周" and the days, then the hours of each window ("全天" without any).
  static std::string GetActivityTime(const Config::ActivityOverview& row);
  static std::string GetRewardDesc(int32_t type);
  static void SetTimesAndHuoyue(engine::SceneObject* text, int64_t countReal, int64_t countAll,
                                const std::string& desc);

 protected:
  void Start() override;
};
