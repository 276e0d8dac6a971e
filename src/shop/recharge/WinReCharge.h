#pragma once
// WinReCharge: the recharge centre ("recharge_ui"/"recharge"): seven menu
// buttons on the right, the player's diamonds, a close button and one page
// at a time in "bg/center". Which page shows is the static rechargeType (a
// Config::GameRecharge::RechargeType, 1 at start): goods 1 (WinReChargeCZ),
// month card 3 (WinReChargeYK), week card 4 (WinReChargeZK), fund 5
// (WinReChargeTZ, only when opened with 5) and daily gifts 10
// (WinReChargeXG). A page is created once and re-initialised afterwards.
//
// Openers give the type as the parameter (an int, or a list whose first
// element is one) or by the named call "SetRechargeType" right after
// opening; the window reads it on its first frame. The fund menu button
// closes the centre, sets the static ReopenCharge and follows link 1007
// (the welfare window, which opens the centre again when it closes).
//
// The centre redraws its page on every recharge notice and on entering the
// game, shows the diamonds again on a currency change, hides "bg" while a
// pet evolution hides the interface, and asks the server for the recharge
// tasks (70050, task type 10) when it opens. Red points on four menu buttons
// follow the month and week cards, the fund and the daily gift.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

class NDCRechargesRecord;
class NDCTask;
class NDCAccount;

class WinReCharge : public MainWin {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<int> kSetRechargeType{"SetRechargeType"};
  static constexpr const char* kClassName = "WinReCharge";
  static constexpr int kMenuCount = 7;
  static constexpr int32_t kFundLink = 1007;
  static constexpr int32_t kRechargeTaskType = 10;
  static constexpr const char* kMenuNames[kMenuCount] = {
      "btn_recharge",           "btn_total_recharge",  "btn_happy_moon_card", "btn_happy_weekly_card",
      "btn_diamond_investment", "btn_happy_turntable", "btn_day_buy"};

  static void Register();

  static inline int32_t rechargeType = 1;
  static inline bool ReopenCharge = false;

  std::array<engine::Ref<engine::SceneObject>, kMenuCount> recharge_menu_btn;
  std::array<engine::Ref<engine::SceneObject>, kMenuCount> recharge_pages;
  std::array<engine::Ref<engine::SceneObject>, kMenuCount> recharge_top_tips;
  engine::Ref<engine::SceneObject> recharge_cz_gem_text;
  MessengerListener listener;
  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  engine::Ref<NDCTask> modelTask;
  engine::Ref<NDCAccount> modelAccount;

  void OnInit(std::any param) override;
  void SetRechargeType(int type) { rechargeType = type; }
  void initData(int32_t type);
  void SetMenuBtn(int32_t type);
  void RevRechargeResponse();
  void RevCurrencyChangeNotify();
  void RevUserOnEnterGame();
  void RevOnPlayPetEvoEffectHideUi(bool isShow);

  // The card pages' days and reward buttons: the label shows "-1000072"
  // with the days left; the claim button shows while today's reward is not
  // taken, the claimed mark once it is.
  static void TestExceedBeforeSaveDay(int64_t days, engine::SceneObject* text, engine::SceneObject* claim,
                                      engine::SceneObject* claimed, bool taken);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ClickMenu(int index);
  void ShowDiamonds();
  void AddRedPoint(int index, int32_t event, std::function<bool()> check);
};
