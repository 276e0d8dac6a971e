#pragma once
// WinPowerReward: the welfare window's power-reward page ("Power" under
// "WelfareRoot/Image/RightContent"). When it first becomes active it writes
// the target line and lists the power rewards (reward rows of the power
// kind) in table order, one copy of the cell "AwardItem" each as a
// milestone row (WinRewardItem), then moves the taken ones to the end, so
// they stand below the open ones in their table order.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityReward;
}

class WinPowerReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPowerReward";

  engine::Ref<engine::SceneObject> PowerTarget, awardBg, awardContent, awardTemplate;
  // The cells in creation (table) order.
  std::vector<engine::Ref<engine::SceneObject>> AwardItems;

  void InitPanel();
  void CreatAwardItem(std::shared_ptr<const Config::ActivityReward> row);
  void RankItem();

 protected:
  void Start() override;
};
