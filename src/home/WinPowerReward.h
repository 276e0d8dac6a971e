#pragma once
// WinPowerReward: the welfare window's power-reward page ("Power" under
// "WelfareRoot/Image/RightContent"). When it first becomes active it writes
// the target line and lists the power rewards (reward rows of the power
// kind) in table order, one copy of the cell "AwardItem" each, then moves
// the taken ones to the end, so they stand below the open ones in their
// table order.
//
// Threads: main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityReward;
}

class WinPowerReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPowerReward";

  // The welfare record lists the row's reward as taken.
  static bool IsPowerHaveGot(const Config::ActivityReward& row);

  engine::Ref<engine::SceneObject> PowerTarget, awardBg, awardContent, awardTemplate;
  // The cells in creation (table) order.
  std::vector<engine::Ref<engine::SceneObject>> AwardItems;

  void InitPanel();
  void CreatAwardItem(const Config::ActivityReward& row);
  void RankItem();

 protected:
  void Start() override;
};
