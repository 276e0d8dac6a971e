#pragma once
// ActivityItem: one row of the activity centre, for one row of the activity
// overview and the task behind it: its progress and points, its lock (level
// or camp), its done mark, and for a time-limited row its schedule, checked
// every 0.5 s while the row lives (the go button shows only while the
// activity is open). The static operations take the player to an activity
// by the row's go kind (fb_type) and are shared with the other windows that
// list activities.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct ActivityOverview;
}

class ActivityItem : public WinBase {
 public:
  static constexpr const char* kClassName = "ActivityItem";
  static constexpr const char* kTimesText = "-300005";
  static constexpr const char* kPointsText = "-300006";
  static constexpr const char* kLevelLock = "-300007";
  static constexpr const char* kCampLock = "-300004";
  static constexpr const char* kClosedTip = "-1004606";
  static constexpr const char* kInDungeonTip = "-300001";
  static constexpr const char* kNoCampTip = "-300002";
  static constexpr const char* kNoEscortTip = "-300003";
  static constexpr const char* kNoBaseTip = "-300004";
  static constexpr const char* kNoNpcLog = "该地图上没有此npc";
  static constexpr int32_t kCampRow = 28;
  static constexpr float kScheduleStep = 0.5f;

  ActivityItem() = default;
  ActivityItem(const ActivityItem& other) : WinBase(other) {}

  std::shared_ptr<Config::ActivityOverview> activityOverview;

  // How many times a row's task must be done (the second number of its
  // first counted condition; 1 otherwise), and the row's full points.
  static int32_t GetTaskTime(int32_t taskId);
  // The same with the caller's kinds of counted condition.
  static int32_t TaskTimesCounting(int32_t taskId, bool (*counted)(int32_t kind));
  static int32_t GetAllHuoyue(const Config::ActivityOverview& row);
  int32_t GetTaskCompleteCount() const;
  // "{label}：<color>{done}</color>/{all}", red while nothing is done.
  static std::string CountText(const std::string& label, int64_t done, int64_t all);
  // The schedule of a row that is not open now: its weekdays and its time
  // ranges, minutes of 0 written "00".
  static std::string ScheduleText(const Config::ActivityOverview& row);
  // Appends each of the row's time ranges ("12:5-14:00"), each after
  // `separator` once the text holds more than one character.
  static void AppendTimeRanges(std::string& text, const Config::ActivityOverview& row, std::string_view separator);

  void Refresh();
  void OnSelect();
  void ClickIcon();
  static void OnGoJoin(const std::shared_ptr<Config::ActivityOverview>& row, const std::function<void()>& callback);
  static void Pathfinding(const Config::ActivityOverview& row);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Part(const char* path) const;
  void CheckTime();
  static engine::Routine CheckTimeLoop(engine::Ref<ActivityItem> row);

  bool timing_ = false;
  engine::RoutineHandle checkTime;
};
