#pragma once
// WinContinuousRecharge ("recharge_ui"/"WinContinuousRecharge"): one
// continuous recharge activity (kind 8), opened with its id. Two tiers, one
// shown at a time (left: the first tier of the configuration, right: the
// second): four day rows with their rewards, progress and claim buttons,
// and a fifth-day section with its rewards, progress, a recharge button and
// a claim. Every redraw (first frame, tier-state notice, claim answer, the
// window focused again) rebuilds the rows from the configuration and the
// controller's tier states; switching sides only changes what shows and
// the rule text. The tier buttons are labelled once, with the tiers'
// recharge rows' gift[2] × 10 (60 and 300 when that is 0).
//
// A claim (240412) goes on every press; the server decides. With under a day left, the time text is chosen by
// the hours part (minutes only when no whole hour is left). Tiers after the
// second write into the second tier's fifth-day section.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct Game_Reward;
}
class NDCActivity;
class ContinuousRechargeActivity;

class WinContinuousRecharge : public MainWin {
 public:
  static constexpr const char* kClassName = "WinContinuousRecharge";
  static constexpr const char* kMissing = "活动数据没有，关闭连续充值活动";
  static constexpr const char* kMissingRow = "GameRecharge表没有这个id的数据：";
  static constexpr const char* kRed = "#f40000";
  static constexpr const char* kGreen = "#08EF22";

  WinContinuousRecharge() = default;
  WinContinuousRecharge(const WinContinuousRecharge& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> root, time, left_diamonds_btns, right_diamonds_btns;
  engine::Ref<engine::SceneObject> Rechargeable_rewards_content, Rechargeable_rewards_item;
  engine::Ref<engine::SceneObject> left_five_rewards_content, left_five_rewards_item, btn_close;
  engine::Ref<engine::SceneObject> five_60type, Rechargeable_60type_btn, five_60progress, five_60finish, five_60Receive;
  engine::Ref<engine::SceneObject> five_300type, Rechargeable_300type_btn, five_300progress, five_300finish,
      five_300Receive;
  engine::Ref<engine::SceneObject> ruleDes;
  int32_t Recharge_type = 0;
  int32_t _dynamicID = 0;
  engine::Ref<NDCActivity> _NDCActivity;
  int32_t type_left_value = 60, type_right_value = 300;
  bool isFrist = false;
  std::vector<int32_t> recharge_type_arr;
  MessengerListener _listener;
  std::map<int32_t, std::vector<engine::Ref<engine::SceneObject>>> Recharge_type_dic;
  std::map<int32_t, std::vector<engine::Ref<engine::SceneObject>>> Recharge_type_dic_five_reward;
  std::vector<engine::Ref<engine::SceneObject>> allGrids;
  // How many times the rows were rebuilt (a redraw's mark).
  int builds = 0;

  void OnInit(std::any param) override;
  void RecDynamicActivityTotalRechargeUserInfoChangeNotify();
  void RecDynamicActivityTotalRechargeTakeAward();
  void WaitWinRefresh();
  void OnClickRechageType_left();
  void OnClickRechageType_right();
  void Init();
  void ChooseShowTypeReward();
  // The time-left text of `seconds` left.
  static std::string TimeLeftText(int64_t seconds);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Claim(int32_t rechargeId, int32_t day);
  void FillCells(engine::SceneObject* cellTemplate, const std::shared_ptr<Config::Game_Reward>& group,
                 std::vector<engine::Ref<engine::SceneObject>>* into);
  bool started_ = false;
};
