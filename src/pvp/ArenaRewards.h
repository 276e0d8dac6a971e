#pragma once
// The arena's rewards.
//
// WinDailyReward ("duelcenter_ui"/"DailyReward"): every daily bracket on the
// left (dailyrewardInfo rows: a medal for ranks 1 to 3, else the bracket's
// text), and on the right yesterday's rank, its reward and the take button
// (90010, at most one a 0.5 s); without a rank yesterday "--" and the
// no-reward mark.
//
// WinTargetReward ("duelcenter_ui"/"TargetReward"): one goal row
// (duelRewardinfo) per goal, claimable first, idle next, taken last, each
// group in table order with later goals above, and the unlock notice while
// goal claims are locked (a span from the server's opening day, midnight of
// the client's time-zone setting, plus the constants' days). A row's take
// sends 90009 once claims are open and the server has opened them, and a
// taken row moves among the taken ones.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "model/Arena.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Arena_TakeAchieveBonus_Response;
}

namespace ArenaRewards {
void Register();
// Adds one reward cell per entry of the reward row `rewardId` under the
// parent of `cellTemplate`, each named by its item id (or, with
// `nameByReward`, by the reward id); false (nothing added) without the row.
bool AddRewardCells(engine::SceneObject* cellTemplate, int64_t rewardId, bool nameByReward = false);
}  // namespace ArenaRewards

class WinDailyReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinDailyReward";
  static constexpr float kTakeGap = 0.5f;
  enum class DailyReward_btn_type : int32_t { bgBtn = 0, entryBtn = 1, COUNT = 2 };

  engine::Ref<engine::SceneObject> bgRect, bgBtn, entryBtn, yesterdayRank, Content, info_clone, rewardContent,
      grid_clone, noReward;
  float IntervalTime = -1;

  void SendArenaTakeLastDayBonus();
  void WinClose();
  void RecArenaTakeLastDayBonus();
  std::vector<engine::SceneObject*> Brackets() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Draw();
  engine::RoutineHandle closing_;  // the close routine
};

class dailyrewardInfo : public WinBase {
 public:
  static constexpr const char* kClassName = "dailyrewardInfo";
  int32_t rankid = 0;
  engine::Ref<engine::SceneObject> rankImages, first, second, third, ranktext, iconArr, grid_clone;

 protected:
  void Start() override;
};

class WinTargetReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTargetReward";
  enum class TargetReward_btn_type : int32_t { bgBtn = 0 };
  static inline bool iscanGetReward = false;
  // The seconds until goal claims open (opening day's midnight in the
  // client's time zone + `days`, against `now`); below 1: open.
  static int64_t SecondsUntilOpen(int64_t openServerTime, int32_t days, int64_t now);

  engine::Ref<engine::SceneObject> bgRect, bgBtn, reward_content, reward_info_clone, Countdown, countdowntime;

  void ShowInit();
  void SortReward();
  void WinClose();
  std::vector<engine::SceneObject*> Rows() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowCountdown();
  engine::RoutineHandle closing_;  // the close routine
};

class duelRewardinfo : public MainWin {
 public:
  static constexpr const char* kClassName = "duelRewardinfo";
  int32_t rank_id = 0;
  Model::ArenaUserData::achive_state achive_state = Model::ArenaUserData::achive_state::ArenaGoalState_Idle;
  engine::Ref<engine::SceneObject> describe, iconArr, grid_clone, enterBtn, enterBtn_no, enterBtn_yes;

  void Draw();
  void ShowMenuUI();
  void RecArenaTakeAchieveBonus(std::shared_ptr<const Pb::Arena_TakeAchieveBonus_Response> answer);
  void Sort();

 protected:
  void Start() override;
};
