#pragma once
// ActivityWeekAward ("activity_ui"/"WeekAward"): the weekly time table of
// the time-limited activities (main type "2" of the activity overview): a
// column of start times and one column per weekday (Monday to Sunday) with
// the activity that starts then on that day; today's column marks the one
// running now. It reads the table and the server clock (in the client's
// time zone) and sends nothing; "mask" closes it.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityOverview;
}

class ActivityWeekAward : public MainWin {
 public:
  static constexpr const char* kClassName = "ActivityWeekAward";
  static constexpr const char* kRunningText = "-400526";
  static constexpr int kColumns = 8;

  struct Range {
    std::array<int32_t, 4> time{};  // start hour, start minute, end hour, end minute
    std::shared_ptr<Config::ActivityOverview> row;
  };

  ActivityWeekAward() = default;
  ActivityWeekAward(const ActivityWeekAward& other) : MainWin(other) {}

  // Weekday key (1-7 for every day of an empty list, else the numbers the
  // row names) to the time-limited rows of that day, in table order.
  std::map<int32_t, std::vector<std::shared_ptr<Config::ActivityOverview>>> weekact;
  // Every range of every time-limited row, by start (ties keep table order).
  std::vector<Range> allTime;
  std::vector<engine::Ref<engine::SceneObject>> selectDays;

  void Collect();
  // A cell's text: column 0 the start time, column i (1-7, 7 Sunday) the
  // row's name when the day lists it, with the running mark when `today`
  // and `hour:minute` lies in the range.
  std::string CellText(int column, const Range& range, bool today, int32_t hour, int32_t minute) const;
  static bool CampreTime(const std::array<int32_t, 4>& range, int32_t hour, int32_t minute);

 protected:
  void Start() override;
};
