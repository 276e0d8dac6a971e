#pragma once
// WinGashaponReward: the welfare window's draw-count page ("Gashaponaward"
// under "WelfareRoot/Image/RightContent"). When it first becomes active it
// shows the player's gacha draws counted for welfare with the page's two
// keywords, and lists every draw-count reward (reward rows of the gacha
// kind) in table order, one copy of the cell "AwardItem" each as a
// milestone row (WinRewardItem); then the taken ones move to the end, in
// their table order.
//
// A reward whose condition row is missing is a fault of the tables: its
// row tips "-300219" when it is drawn and when it is ranked, stays bare and
// counts as not taken.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityReward;
}

class WinGashaponReward : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGashaponReward";

  engine::Ref<engine::SceneObject> Target, TargetAward, TargetCount, awardContent, awardTemplate;
  // The cells in creation (table) order.
  std::vector<engine::Ref<engine::SceneObject>> AwardItems;

  static void Register();

  void InitPanel();

 protected:
  void Start() override;

 private:
  // A cell for `row`; false when the row's condition row is missing.
  void CreatAwardItem(std::shared_ptr<const Config::ActivityReward> row);
  void RankItem();
};
