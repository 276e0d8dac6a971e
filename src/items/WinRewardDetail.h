#pragma once
// WinRewardDetail ("explore_ui"/"BaoxiangDetail"): what a reward group
// holds, one ChestRewardItem cell per entry of the group, nested groups
// (entries of kind 3) expanded in place, to any depth. The expansion stops
// at a group met before on its own road (a loop in the table, which would
// otherwise recurse without end), logged. Opened by many features (the dungeon's awards among them)
// with the Config::Game_Reward row, or its id; "Mask" and "Back" close it.
// Over the all-together window ("WinAllTogether", reached by class name)
// the time tip shows exactly when that window says its last box click came
// outside the award period (its receiver "IsNoTimeQuery" fills a bool*).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Game_Reward;
}

class WinRewardDetail : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRewardDetail";
  static constexpr const char* kTitle = "-300056";
  static constexpr const char* kChestText = "-300057";
  static constexpr const char* kOtherText = "-300058";
  static constexpr const char* kLoop = "奖励组循环引用";
  static constexpr const char* kAllTogetherClass = "WinAllTogether";
  static constexpr const char* kIsNoTimeQuery = "IsNoTimeQuery";

  WinRewardDetail() = default;
  WinRewardDetail(const WinRewardDetail& other) : MainWin(other) {}

  std::shared_ptr<Config::Game_Reward> gameReward;
  engine::Ref<engine::SceneObject> WinName, Content, cellTemplate, mLock, Deblocking, D_Describe, xunlu, timeTip, Back;

  // The leaf entries of a group in display order, nested groups expanded
  // (guarded against loops).
  static std::vector<std::vector<int32_t>> Entries(const Config::Game_Reward& group);

  void OnInit(std::any param) override;
  void InitPanel();

 protected:
  void Start() override;
};
