#pragma once
// The boss battles' result windows: WinWroldBossBattleOver, opened by the
// boss-room HUDs with (1 world-boss HUD or 2 road-hall HUD, the common-boss
// result), and WinPersonalChallengeBossBattleOver, opened by the club-boss
// controller with a personal boss battle's end. Each keeps the reward cells
// it shows (item id and count, in the order received) and whether it shows
// its failure line; the cells are the window's content until its template
// grows them.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

  int32_t from = 0;
  std::vector<BossRewardCell> cells;
  bool showsFailure = false;
};

class WinPersonalChallengeBossBattleOver : public MainWin {
 public:
  void OnInit(std::any param) override;

  std::shared_ptr<Pb::RoadHall_SingleBattleFinished_Notify> notice;
  std::vector<BossRewardCell> cells;
  bool showsFailure = false;
};
