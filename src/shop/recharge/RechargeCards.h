#pragma once
// The month card (type 3) and the week card (type 4): bought with real
// money, then a daily reward claimed once a day while the card runs.
//
// WinReChargeYK / WinReChargeZK: the recharge centre's card pages
// ("recharge_yk", "recharge_zk"): price, days left, the purchase and daily
// rewards, buy and claim buttons with the card's red point. The week page
// shows its reward through the reward display when a claim is answered.
//
// WinReChargeNewYK / WinReChargeNewZK: the card windows the goods page opens
// ("recharge_newyk", "recharge_newzk"), in one of three states: 1 card not
// running (buy only), 2 running and today's reward waiting (buy again,
// claim), 3 running and taken (buy again, claimed mark). A tap on the
// backdrop closes them.
//
// Claiming, on all four: no day left shows "-300445"; today's reward taken
// shows "-300446"; else the claim goes to the server. Buying orders the
// first row of the card's type. Each redraws once a second (the day may
// turn) and on the claim's answer.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "tables/RechargeTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

class NDCRechargesRecord;

namespace rechargecards {
// Days left of the card and whether today's reward was taken.
int64_t DaysLeft(int32_t type);
bool Taken(int32_t type);
// The claim of the card of `type` (3 or 4), with its refusals.
void Claim(int32_t type);
// The purchase of the card of `type`.
void Buy(int32_t type);
// The week card's daily reward as the reward display shows it.
void ShowWeekReward();
}  // namespace rechargecards

// A card page of the centre.
class RechargeCardPage : public WinPlug {
 public:
  Config::Ptr<Config::GameRechargeConstant> gameRechargeConstant;
  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  Config::Rows<Config::GameRecharge> recharges;
  engine::Ref<engine::SceneObject> gem_num_text, day_text, buy_btn, claim_btn, claimed_btn;
  MessengerListener listener;
  bool IsInit = false;

  void TestExceedBeforeSaveDay();
  void RevCardReward();

 protected:
  explicit RechargeCardPage(int32_t type) : type_(type) {}
  RechargeCardPage(const RechargeCardPage& other) : WinPlug(other), type_(other.type_) {}
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The page's own drawing of its rewards.
  virtual void DrawRewards() = 0;
  void InitCardData();

  int32_t type_;
};

class WinReChargeYK : public RechargeCardPage {
 public:
  static constexpr const char* kClassName = "WinReChargeYK";
  WinReChargeYK() : RechargeCardPage(Config::GameRecharge::月卡) {}
  WinReChargeYK(const WinReChargeYK& other) : RechargeCardPage(other) {}
  void InitYKData() { InitCardData(); }

 protected:
  void DrawRewards() override;
};

class WinReChargeZK : public RechargeCardPage {
 public:
  static constexpr const char* kClassName = "WinReChargeZK";
  WinReChargeZK() : RechargeCardPage(Config::GameRecharge::周卡) {}
  WinReChargeZK(const WinReChargeZK& other) : RechargeCardPage(other) {}
  void InitZKData() { InitCardData(); }

 protected:
  void DrawRewards() override;
};

// A card window.
class RechargeCardWindow : public MainWin {
 public:
  engine::Ref<engine::SceneObject> btn_buy, btn_get, btn_getted, btn_addbuy, countimg, counttime;
  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  Config::Ptr<Config::GameRechargeConstant> gameRechargeConstant;
  MessengerListener listener;
  int32_t panelstate = 1;

  void ChangePanelState();
  virtual void InitPanel();
  void RevRechargeResponse();
  virtual void RevCardReward();
  void TestExceedBeforeSaveDay();

 protected:
  explicit RechargeCardWindow(int32_t type) : type_(type) {}
  RechargeCardWindow(const RechargeCardWindow& other) : MainWin(other), type_(other.type_) {}
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual std::string CountText(int64_t days) const = 0;

  int32_t type_;
};

class WinReChargeNewYK : public RechargeCardWindow {
 public:
  static constexpr const char* kClassName = "WinReChargeNewYK";
  WinReChargeNewYK() : RechargeCardWindow(Config::GameRecharge::月卡) {}
  WinReChargeNewYK(const WinReChargeNewYK& other) : RechargeCardWindow(other) {}

 protected:
  std::string CountText(int64_t days) const override;
};

class WinReChargeNewZK : public RechargeCardWindow {
 public:
  static constexpr const char* kClassName = "WinReChargeNewZK";
  WinReChargeNewZK() : RechargeCardWindow(Config::GameRecharge::周卡) {}
  WinReChargeNewZK(const WinReChargeNewZK& other) : RechargeCardWindow(other) {}
  engine::Ref<engine::SceneObject> clonelist, cloneitem;

  void InitPanel() override;
  void RevCardReward() override;
  // Writes each entry to the log as "index:" key " key:" value.
  static void LogDic(const std::map<int32_t, bool>& dic);

 protected:
  void Start() override;
  std::string CountText(int64_t days) const override;
};

namespace rechargecards {
void Register();
}
