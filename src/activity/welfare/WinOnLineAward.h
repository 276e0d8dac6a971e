#pragma once
// WinOnLineAward: the hub's online lucky wheel (page "OnLineAward"). Each
// stage of online time (reward rows of the online kind, in table order)
// unlocks one draw once the online seconds pass the stage's minutes × 60.
// A 0.1 s loop shows the online minutes, the draws open and the time to the
// next stage, and ends for the day once every stage is passed and drawn.
//
// A draw asks the server and tells the hub (OnBuss(true)), which masks its
// input; the answer's first prize received turns the wheel ten times onto the cell
// holding that item and count (45° a cell), over kSpinSeconds of frame
// time unless the player switched the animation off ("SkipOnlineAnimation"
// 1); then the items show and the hub is released (OnBuss(false)). A
// refused draw releases only the hub; after it, or after a prize no cell
// holds (no spin, nothing shown), the draw stays under way and the button
// does nothing more while the page is open.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/ActivityTables.h"
#include "ui/windows/MainWin.h"

struct OnlineDrawAnswer;
class ChestRewardItem;

class WinOnLineAward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinOnLineAward";
  static constexpr const char* kSkipKey = "SkipOnlineAnimation";
  static constexpr float kSpinSeconds = 5;
  static constexpr float kCellDegrees = 45;
  static constexpr float kSpinOffset = 112.5f;
  static constexpr float kTurns = 10;

  WinOnLineAward();

  engine::Ref<engine::SceneObject> AwardList, Zhou, CD, RemainTime, Choujiang, NextDay, TimesDesc, DescButton, AllTime,
      LawDesc, CanUseTimes, SkipAnimation, Checkmark;
  std::map<int, engine::Ref<ChestRewardItem>> rewardDic;
  Config::Rows<Config::ActivityReward> OnlineActivitys;
  int32_t MaxLuckyDrawTimes = 0;
  bool IsSkipAnimation = false;
  bool IsClose = false;
  bool IsInCD = false;
  std::function<void(bool)> OnBuss;
  // The rotation the last spin aims at (degrees about z).
  engine::Vector3 spinTarget{};

  void OnChoujiang();
  void OnNextDay();
  void OnDescButton();
  void OnSkipAnimation();
  void RecOnlineDraw(const std::shared_ptr<OnlineDrawAnswer>& answer);
  void RecOnlineDrawfault(uint32_t code);
  // One pass of the countdown loop.
  void ShowAllTime();
  // Draws open now (shown as at least 0).
  int32_t AvailableDraws() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetThisAward(int cell, const std::vector<std::pair<int32_t, int64_t>>& items);
  void EndSpin(const std::vector<std::pair<int32_t, int64_t>>& items);
  void Release();
  engine::RoutineHandle loop_, spin_;
};
