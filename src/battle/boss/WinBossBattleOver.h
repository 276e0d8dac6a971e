#pragma once
// The boss battles' result windows: WinWroldBossBattleOver, opened by the
// boss-room HUDs with (1 world-boss HUD or 2 road-hall HUD, the common-boss
// result), and WinPersonalChallengeBossBattleOver, opened by the club-boss
// controller with a personal boss battle's end. Each keeps the reward cells
// it shows (item id and count, in the order received) and whether it shows
// its failure line, and shows them on the shared template: one reward cell
// per entry cloned from "Right/PropPrefab" under "Right/Mask/RewardGroup"
// (the personal result with fewer than two entries under
// "RewardGroup_Single"), the failure line "Right/FailText", the back button
// "Right/BT_Back".
//
// The world or club result borrows the open damage board while it is shown
// (under "OutputLeaderboardPos", or for the club under
// "OutputLeaderboardPos_Club_Win" with the title hidden, or
// "OutputLeaderboardPos_Club_Lose") and gives it back to the boss page's
// anchor when it closes, by its back button or any other road; without the
// page the board stays where it is.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class CommonBoss_BattleFinished_Notify;
class RoadHall_SingleBattleFinished_Notify;
}  // namespace Pb

struct BossRewardCell {
  int32_t itemId = 0;
  int64_t count = 0;
  bool operator==(const BossRewardCell&) const = default;
};

class WinWroldBossBattleOver : public MainWin {
 public:
  static constexpr int32_t kWorldBossHud = 1;
  static constexpr int32_t kClubBossHud = 2;
  static constexpr int32_t kRoleExpItem = 100;
  static constexpr int32_t kPetExpItem = 101;
  using Param = std::pair<int32_t, std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify>>;

  void OnInit(std::any param) override;
  void Close() override;
  void ClickBack();

  int32_t from = 0;
  std::vector<BossRewardCell> cells;
  bool showsFailure = false;
  bool isWin = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void MoveOutputLeaderboard();
  void GiveBoardBack();
  engine::Ref<MainWin> borrowed_;
};

class WinPersonalChallengeBossBattleOver : public MainWin {
 public:
  void OnInit(std::any param) override;
  void ClickBack() { Close(); }

 protected:
  void Start() override;

 public:

  std::shared_ptr<Pb::RoadHall_SingleBattleFinished_Notify> notice;
  std::vector<BossRewardCell> cells;
  bool showsFailure = false;
};
