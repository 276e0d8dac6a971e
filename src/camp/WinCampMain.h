#pragma once
// WinCampMain: the camp hall ("camp_ui"/"CampMain"), opened by the HUD's camp
// button for a camp member. Three tabs: the camp's information (picture,
// coloured name, description, six department icons), its three activities
// (CampActItem rows for the overview rows 28, 27 and 35: counts, activity
// points, opening times and a go button) and the exchange entries
// (CampShopItem cells); below them the player's prestige level (a tap shows
// the progress to the next level), the link to the prestige level list and
// the camp points and prestige coins. It sends no request of its own.
//
// The per-camp lists are read by camp id 1 to 3; another id shows no
// picture, name or description, and department slots past the table's ids
// are hidden.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct ActivityOverview;
}

// One activity row of the hall.
class CampActItem : public WinBase {
 public:
  static constexpr const char* kClassName = "CampActItem";
  // The activity centre (a layer above) answers these two: the walk to a
  // row's place (the row id), and a task's count limit (the task id and a
  // callback taking the limit, called at once). Unanswered, the row walks
  // nowhere and counts a limit of 1.
  static constexpr EventKey<int32_t> kGoPlaceEvent{"CampActGoPlace"};
  static constexpr EventKey<int32_t, std::function<void(int32_t)>> kTaskTimesEvent{"CampActTaskTimes"};
  CampActItem() = default;
  CampActItem(const CampActItem& other) : WinBase(other) {}

  // The row to show; set before the row's first frame.
  Config::Ptr<Config::ActivityOverview> actconfig;

  // "{0}:{1}-{2}:{3}" per range, a zero minute written "00"; with days, the
  // day names first.
  static std::string TimeText(const Config::ActivityOverview& row);
  // The count and points of the player's task against the limit.
  static std::string CountText(const std::string& label, int64_t done, int64_t total);
  // How many times the task must be done, as the activity centre counts it.
  static int32_t TaskTimes(int32_t taskId);
  // The kind `main_type` read as a whole number (0 when it is none).
  static int32_t MainTypeNumber(const std::string& text);
  void OnClickGo();
  void CheckTime();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine TimeRoutine();
  // The time routine runs on the map scene's object, so a hidden tab (the
  // row inactive) does not end it; the row stops it while that scene lives.
  engine::Ref<engine::Component> timerHost_;
  engine::RoutineHandle timer_{};
};

// One exchange entry of the hall: its index picks the entry.
class CampShopItem : public WinBase {
 public:
  static constexpr const char* kClassName = "CampShopItem";
  CampShopItem() = default;
  CampShopItem(const CampShopItem& other) : WinBase(other) {}
  int32_t index = 0;

  // The entry's name, description and icon by its index (0 the camp-point
  // pets, 1 the camp store, 2 the guard exchange; others empty).
  void UpdatePanel();
  // Opens the entry's window; an index past the three opens the guard exchange.
  void OnbtnClick();

 protected:
  void Start() override;
};

class WinCampMain : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampMain";
  static constexpr int leftbtncount = 3;
  static inline bool isCampFightStart = false;
  static inline bool isCampTransStart = false;
  static constexpr int32_t kActivityRows[3] = {28, 27, 35};

  WinCampMain() = default;
  WinCampMain(const WinCampMain& other) : FamilyWin(other) {}

  static bool CheckIsCompleteCampExperience();
  static bool CheckIsCompleteCampTrans();
  static bool CheckIsCompleteCampFight();
  static bool CheckTotalRed();

  // "<color=#..>name</color>(声望:P)", or the no-level text for P <= 0.
  static std::string PrestigeLine(int32_t prestige);
  struct PrestigeGoal {
    std::string target;  // the next level's first prestige, or "Max"
    std::string name;
    std::string color;
    double fill = 0;
  };
  static PrestigeGoal Goal(int32_t prestige);

  void SelectTab(const std::string& name);
  void ShowPrestigeTip();
  void HidePrestigeTip();
  void RefreshCurrency();

  engine::Ref<engine::SceneObject> acts[3];
  engine::Ref<engine::SceneObject> shops[3];

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FillInformation();
  void ShowActivities();
  void ShowShops();
  int32_t CampId() const;
  MessengerListener _listener;
};

namespace CampHall {
void Register();
}
