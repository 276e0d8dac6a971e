#pragma once
// WinAllTogether ("alltoghter_ui"/"AllTogether"): one family all-together
// activity, opened with its id from the HUD's activity entry. Two pages:
// the donation page (the two periods, the player's activity items, the
// family total, the items donated, the donate button) and the award-and-
// task page (the box strip over the family total and the tasks that earn
// activity items, AllTogetherItem cells).
//
// The pages are built when the family information arrives; a repeated
// information answer refreshes them in place (no second set of boxes,
// labels or task rows). Reachable boxes shake in the award period; the
// shakes and the cells' time-window watchers end with the window.
//
// WinSendDonateDetial ("explore_ui"/"SendDonateDetail"): the donation
// dialog, opened with the activity id; it shows what the donation gives
// and donates all the player's activity items to the family of that
// activity, whether or not the all-together window is still open.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activity/events/EventParts.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Game_Reward;
struct TaskAllTogether;
}  // namespace Config
namespace Model {
class AllTogetherActivity;
}

class AllTogetherItem : public WinBase {
 public:
  static constexpr const char* kClassName = "AllTogetherItem";
  static constexpr const char* kLockText = "-300007";
  static constexpr const char* kArenaMapTip = "-300001";
  static constexpr float kCheckSeconds = 0.5f;

  AllTogetherItem() = default;
  AllTogetherItem(const AllTogetherItem& other) : WinBase(other) {}

  void OnStart();
  void SetParam(std::shared_ptr<Config::TaskAllTogether> row);
  bool IsComplete() const;
  void InitItem();
  void OnSelect();
  // The time text of a row's windows, one line each.
  static std::string TimeWindowsText(const Config::TaskAllTogether& row);
  // The jump-table link of a sub-type (0: none; 2 walks to the arena shop).
  static int LinkOfSubType(int32_t subType);
  bool Watching() const { return checkTime.IsRunning(); }

  engine::Ref<engine::SceneObject> icon, title, des, starttask, Over, TimeLimit, TimeText, mLock, LockDes;
  std::shared_ptr<Config::TaskAllTogether> task;
  // The player's level and whether a map scene stood when InitItem last drew.
  int32_t drawnLevel = -1;
  bool drawnInScene = false;
  engine::RoutineHandle checkTime;

 protected:
  void OnDestroy() override;

 private:
  void CheckTimeOnce();
  static engine::Routine CheckTime(engine::Ref<AllTogetherItem> self);
  void WalkToArenaShop();
};

class WinAllTogether : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAllTogether";
  static constexpr const char* kBundle = "alltoghter_ui";
  static constexpr const char* kTemplate = "AllTogether";
  static constexpr const char* kDonateTimeText = "-300675";
  static constexpr const char* kPriceTimeText = "-300676";
  static constexpr const char* kMyItemsText = "-300674";
  static constexpr const char* kFamilyItemsText = "-300673";
  static constexpr const char* kDonatedText = "-300672";
  static constexpr const char* kNoFamilyText = "-300668";
  static constexpr const char* kNoItemsText = "-300669";
  static constexpr const char* kTakenText = "-300010";
  // The reward preview's question (a bool* to fill with IsNoTime).
  static constexpr const char* kIsNoTimeQuery = "IsNoTimeQuery";

  WinAllTogether();
  ~WinAllTogether() override;

  static void Register();
  static WinAllTogether* Open();

  void OnInit(std::any param) override;

  // Takes the controller's record of `activityId` as `activity`.
  void FollowRecord();
  void UpdateFamilyUnityInfoWin();
  void UpdateUnitySubmitItemWin();
  void UpdateUnityTakeAwardWin();

  void InitPanel(bool panel_1, bool panel_2);
  void TimeSet();
  void DownBoxSet();
  void SetContent();
  void SetSlider();
  void UpdateBoxAwardState();
  void SetTask();
  void RefreshTasks();
  void ClickBoxBack(int32_t boxNumber);
  void SendDonate();
  void ShowTip(engine::SceneObject* anchor, const std::string& text);
  void IsNoTimeQuery(bool* out) const {
    if (out) *out = IsNoTime;
  }
  // The slider's value for a family total over the last threshold.
  static float SliderValue(int32_t total, int32_t lastThreshold);

  int32_t activityId = 0;
  std::shared_ptr<Model::AllTogetherActivity> activity;
  bool IsNoTime = false;
  engine::Ref<engine::SceneObject> Bg, Btn_close, Btn_top, Btn_down, TopPanel, donateTime, priceTime, myItemNum,
      tipBtn_1, icon_1, familyItemNum, tipBtn_2, icon_2, donateItemNum, Btn_donate, DownPanel, Content, Slider, Baoxiang,
      ItemNum, TaskItem;
  std::vector<std::shared_ptr<Config::TaskAllTogether>> alltaskStart, alltaskEnd;
  std::vector<engine::Ref<AllTogetherItem>> taskCells;
  // The configuration's tasks by id (id, position), kept for the refreshes.
  std::vector<std::pair<int32_t, uint32_t>> taskIndex;
  std::vector<engine::Ref<engine::SceneObject>> boxes, labels;
  bool built = false;
  eventparts::ShakeSet shakes;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinSendDonateDetial : public MainWin {
 public:
  static constexpr const char* kClassName = "WinSendDonateDetial";
  static constexpr const char* kTitle = "-300056";
  static constexpr const char* kDescribe = "是否将{0}";
  static constexpr const char* kFamily = "捐赠给{0}家族!";
  static constexpr int kMaxDepth = 8;

  WinSendDonateDetial() = default;
  WinSendDonateDetial(const WinSendDonateDetial& other) : MainWin(other) {}

  // The dialog's parameter: the activity and the reward row it shows.
  struct Param {
    int32_t activityId = 0;
    std::shared_ptr<Config::Game_Reward> reward;
  };

  void OnInit(std::any param) override;
  void InitPanel();
  void ShowReward();
  void CreatRewardCell(const Config::Game_Reward& reward, int depth);
  void SendDanote();

  int32_t activityId = 0;
  std::shared_ptr<Config::Game_Reward> gameReward;
  engine::Ref<engine::SceneObject> WinName, Content, cellTemplate, Deblocking, D_Describe, D_Family, Send, Back;

 protected:
  void Start() override;
};
