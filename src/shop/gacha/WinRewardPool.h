#pragma once
// WinRewardPool ("gashapon_ui"/"RewardPool", cover behind): the pets a gacha
// pool can give, once each, the highest evolution stage first, with the
// pool's name and description. Opened with [pool row, activity or none].
// The pool's two reward groups are walked depth first; a nested group
// (entry kind 3) is looked up in the reward table, and a missing one ends
// the walk of the group that names it. The walk goes as deep as the groups
// nest; a group that nests in itself is not walked again (logged once), as
// it would otherwise be walked without end.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/PetTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/MainWin.h"

class LimitTimeGashaponActivity;

class WinRewardPool : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRewardPool";

  engine::Ref<engine::SceneObject> Back, GashaponName, Desc, Content, cell;
  int32_t RewardId = 0;
  std::shared_ptr<LimitTimeGashaponActivity> _limitTimeGashapon;
  Config::Ptr<Config::GashaponItem> gashaponItem;
  std::vector<int32_t> RewardElement;

  static void Register();
  // Orders the pet rows of `ids` by stage, highest first, with the
  // exchange sort the list has always used (equal stages may swap); ids
  // without a pet row are logged and left out.
  static std::vector<Config::Ptr<Config::PetData>> RankByPetStage(const std::vector<int32_t>& ids);

  void OnInit(std::any param) override;
  void ShowAllReward(int32_t rewardId);
  void GetRewardElement(const Config::Game_Reward& group);
  void CreateCell(int64_t petId);

 protected:
  void Start() override;

 private:
  std::set<int32_t> visited_;  // the groups on the walk's current path
  bool loopLogged_ = false;
};
