#pragma once
// WinActivity ("activity_ui"/"Activity"): the activity centre. One row
// (ActivityItem) per row of the activity overview, sorted by the points a
// row can bring and grouped open, time-limited, done and locked; four tabs
// (daily, team, time-limited, resource recovery) and the filter toggles
// choose which rows show. Above them the daily and weekly activity points
// with their chests: a chest whose points are reached shakes until it is
// taken (70016 for the daily chests, 70017 for the weekly ones); a chest
// not yet reached opens its reward preview. "Week" opens the weekly time
// table (ActivityWeekAward).
//
// The window registers with the task controller for the chest answers and
// the daily notices, and drops them when it goes; the shakes die with
// their chests.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityOverview;
struct Game_Reward;
}  // namespace Config
namespace Pb {
class Task_TakeDailyDayGoalBouns_Response;
class Task_TakeDailyWeekGoalBonus_Response;
}  // namespace Pb

class ActivityItem;
class NDCTask;

class WinActivity : public MainWin {
 public:
  static constexpr const char* kClassName = "WinActivity";
  enum ActivityType : int32_t { Richang = 0, Zudui = 1, Xianshi = 2, Ziyuanzhaohui = 3 };
  static constexpr int kDailyChests = 5;
  static constexpr int kWeeklyChests = 2;
  static constexpr int32_t kDailyStep = 30;
  static constexpr int32_t kWeekThresholds[kWeeklyChests] = {500, 1000};
  static constexpr const char* kDailyTakenTip = "-300010";
  static constexpr const char* kWeekTakenTip = "-300008";
  static constexpr const char* kTabNames[4] = {"Ricang", "Team", "Xianshi", "Ziyuanzhaohui"};

  WinActivity() = default;
  WinActivity(const WinActivity& other) : MainWin(other) {}

  ActivityType activityType = Richang;
  engine::Ref<engine::SceneObject> CurrentMenue;
  int32_t CurrentSmallType = 0;
  std::array<engine::Ref<engine::SceneObject>, kDailyChests> baoxiangs;
  std::array<engine::Ref<engine::SceneObject>, kWeeklyChests> weekBaoxiangs;
  std::vector<engine::Ref<ActivityItem>> activityItems;
  std::vector<engine::Ref<ActivityItem>> activityDaily;
  std::vector<engine::Ref<engine::SceneObject>> temptoggle;
  engine::Ref<NDCTask> _NDCTask;
  bool IsInitialize = false;

  void OnInit(std::any param) override;
  void Close() override;

  // The rows in the order they are listed: sorted by points (an exchange
  // sort that keeps equal rows in table order), then open, time-limited,
  // done and locked.
  static std::vector<std::shared_ptr<Config::ActivityOverview>> OrderedRows();
  // Whether a row shows on page `page` under the filter `filter`.
  static bool RowShown(const Config::ActivityOverview& row, int page, int32_t filter);
  // The state of a chest's goal (0 below it, 1 to take, 2 taken).
  static int32_t DailyState(int n);
  static int32_t WeekState(int n);

  void SelectPage(int page);
  void SelectFilter(int32_t filter);
  void UpdatePanel();
  void ClickDailyChest(int n);
  void ClickWeekChest(int n);
  void ClickWeek();
  void ClickClose();
  ActivityItem* GetThisActivityToGuide(int32_t id);

  // Whether chest n (daily 1-5, weekly 1-2) is shaking now.
  bool DailyShaking(int n) const;
  bool WeekShaking(int n) const;

  void RecTaskTakeDailyDayGoalBouns(std::shared_ptr<Pb::Task_TakeDailyDayGoalBouns_Response> response);
  void RecTaskTakeDailyWeekGoalBonus(std::shared_ptr<Pb::Task_TakeDailyWeekGoalBonus_Response> response);
  void RecDailyNotice();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Node(const std::string& path) const;
  void BuildChestFaces();
  // The tabs' red points (a finished task of the page) and the daily
  // chests' (one to take).
  void AddRedPoints();
  void BuildRows();
  void WireButtons();
  void ShowTabLook(int page);
  void Shake(engine::SceneObject* chest, engine::Tweener& tween);
  static void StopShake(engine::Tweener& tween);
  static void OpenPreview(const std::shared_ptr<Config::Game_Reward>& reward);

  int currentPage_ = -1;
  engine::Ref<engine::SceneObject> content_, emptyText_, rowTemplate_;
  std::array<engine::Tweener, kDailyChests> dailyShakes_{};
  std::array<engine::Tweener, kWeeklyChests> weekShakes_{};
};
