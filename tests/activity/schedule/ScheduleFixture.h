#pragma once
// The scheduled activities' stack: the mount windows' stack (the client's
// own registrations, the fake game and map servers on loopback, the own
// player on the sample world map, the interface camera for taps) with the
// sample package's activity overview, chest and reward rows, a daily record
// the tests set and a server clock they set.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activity/schedule/ActivityItem.h"
#include "activity/schedule/ActivityWeekAward.h"
#include "activity/schedule/WinActivity.h"
#include "engine/core/SceneObject.h"
#include "look/MountsFixture.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/task/task.pb.h"
#include "protocol/task/task_records.pb.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowFiles.h"

namespace scheduletest {

constexpr uint32_t kDayChest = 70016, kWeekChest = 70017;
// 2027-01-04 (a Monday) 12:30 in the tests' time zone is near enough: the
// clock is set in seconds and read through the server date.
constexpr double kMonday1230 = 1'799'000'000;

class ScheduleFixture : public looktest::MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::ActivityOverview>(false);
    Config::ConfigManager::Load<Config::TaskDailyBonus>(false);
    Config::ConfigManager::Load<Config::TaskDailyWeekBonus>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
    Config::ConfigManager::Load<Config::TaskLimit>(false);
    AllowError("没有找到Bundle");  // row pictures the sample lacks
    Qz::Tools::SetServerTimeSource([this] { return clock_; });
    Daily(0, 0);
  }
  void TearDown() override {
    MountsFixture::TearDown();
    Qz::Tools::SetServerTimeSource(nullptr);
  }

  // The player's daily record: points and goal states.
  static void Daily(int32_t vitality, int32_t week, std::map<int32_t, int32_t> days = {},
                    std::map<int32_t, int32_t> weeks = {}) {
    Pb::TaskDailyState record;
    record.set_vitality(vitality);
    record.set_weekvitality(week);
    for (auto [goal, state] : days) (*record.mutable_daygoalstate())[goal] = state;
    for (auto [goal, state] : weeks) (*record.mutable_weekgoalstate())[goal] = state;
    Model::User::Me->m_TaskDailyStateData = std::make_shared<Model::TaskDailyState>(record);
  }

  WinActivity* OpenCentre(std::any param = {}) {
    auto info = manager().CreateWindow(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity");
    info->SetShowCoverBack(true).SetFullScreen(true);
    if (param.has_value()) info->SetParam(std::move(param));
    info->Open();
    WinActivity* win = nullptr;
    Pump([&] { return (win = manager().GetWindow<WinActivity>()) != nullptr && win->IsInitialize; });
    Step();
    return win;
  }
  // The row ids the list shows, in order.
  static std::vector<int32_t> ShownRows(WinActivity* win) {
    std::vector<int32_t> ids;
    engine::SceneObject* list = win->gameObject()->Find("ActivityRoot/Bg/TopRight/DailyPanel/ViewPort/Content");
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::SceneObject* row = list->GetChild(i);
      if (row->activeSelf() && row->GetComponent<ActivityItem>()) ids.push_back(std::stoi(row->name()));
    }
    return ids;
  }
  // The page tabs and the type filters whose check mark shows.
  static std::vector<std::string> CheckedTabs(WinActivity* win) {
    std::vector<std::string> checked;
    for (const char* tab : WinActivity::kTabNames) {
      engine::SceneObject* mark =
          win->gameObject()->Find(std::string("ActivityRoot/Bg/Left/ToggleGroup/") + tab + "/Background/Checkmark");
      if (mark && mark->activeSelf()) checked.push_back(tab);
    }
    return checked;
  }
  static std::vector<std::string> CheckedFilters(WinActivity* win) {
    std::vector<std::string> checked;
    engine::SceneObject* filters = win->gameObject()->Find("ActivityRoot/Bg/TopRight/SmallType");
    for (int i = 0; filters && i < filters->childCount(); ++i) {
      engine::SceneObject* mark = filters->GetChild(i)->Find("Background/Checkmark");
      if (mark && mark->activeSelf()) checked.push_back(filters->GetChild(i)->name());
    }
    return checked;
  }
  // Every row id in list order, shown or not.
  static std::vector<int32_t> AllRows(WinActivity* win) {
    std::vector<int32_t> ids;
    for (const auto& item : win->activityItems)
      if (item) ids.push_back(item->activityOverview->id);
    return ids;
  }

  double clock_ = kMonday1230;
};

}  // namespace scheduletest
