#pragma once
// The small paid-offer windows:
//
// - WinBuyOnCard ("buy_on_card_ui"/"buy_on_card"): a two-button prompt.
//   OK ("group/btn_ok") opens the recharge centre on its goods page and
//   closes; Cancel ("group/btn_cancel") shows the HUD again and closes
//   0.1 s later. Nothing in the client opens it.
// - WinBuyFlyMount ("recharge_ui"/"buyFlyMount"): the flying-mount gift
//   pack, row 100018 in the first currency and 200054 in any other, with
//   row 100018's rewards, the row's price on "Btn_buy" and a 30-minute countdown
//   ("Remaintime/Time", mm:ss, minutes past 59 allowed) that starts the
//   first time the role sees it and is kept in the preference
//   "ShowBuyMountEndTime_{roleId}" (a stored value that does not parse
//   starts a fresh 30 minutes, logged). Past the end the label keeps its
//   last text. Buy orders the row and closes; any recharge notice, a
//   re-entry after the pack was bought and the close button close it; its
//   end broadcasts "ShowFlyMountNotice".
// - WinFirstGashaponLlimitActivity ("gashapon_ui"/
//   "first_gashapon_limit_activity"): the offer after the first mystery
//   gacha, the first recharge row of type 11: its rewards (four or fewer
//   centred across the full width), its price and the minutes and seconds
//   left, refreshed on event 160; the first refresh that finds the offer
//   closed closes the window. Buy orders the row.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "net/WindowEventKeys.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct GameRecharge;
}
class NDCRechargesRecord;

namespace offerwindows {
void Register();
// "{mm}:{ss}" of whole seconds, each part at least two digits.
std::string MinutesSeconds(int64_t seconds);
}  // namespace offerwindows

class WinBuyOnCard : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyOnCard";
  WinBuyOnCard() = default;
  WinBuyOnCard(const WinBuyOnCard& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> btn_ok, btn_cancel;
  void Ok();
  void Closewin();

 protected:
  void Awake() override;

 private:
  engine::Routine CloseLater();
};

class WinBuyFlyMount : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyFlyMount";
  static constexpr int32_t kFirstCurrencyRow = 100018;
  static constexpr int32_t kOtherCurrencyRow = 200054;
  static constexpr double kOfferSeconds = 1800;
  static constexpr const char* kPriceText = "-1005332";
  static constexpr EventKey<> kNoticeEvent = windowkeys::kFlyMountNotice;
  static std::string PreferenceKey();

  WinBuyFlyMount() = default;
  WinBuyFlyMount(const WinBuyFlyMount& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> buyBtn, closeBtn, remainTime;
  double endTime = 0;
  engine::Ref<NDCRechargesRecord> ndcRechargeRecord;
  std::shared_ptr<const Config::GameRecharge> rechargeItem;
  MessengerListener listener;

  void RevRechargeResponse();
  void UserReconnect();
  void ClickBuyBtn();
  void ClickCloseBtn();
  void ShowReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Countdown();
  bool started_ = false;
};

class WinFirstGashaponLlimitActivity : public MainWin {
 public:
  static constexpr const char* kClassName = "WinFirstGashaponLlimitActivity";
  static constexpr int32_t kOfferType = 11;
  static constexpr size_t kCentredCells = 4;
  static constexpr const char* kMissingRow = "首次开启神秘扭蛋 rechargeItem is null";
  static constexpr const char* kPriceText = "-1005332";

  WinFirstGashaponLlimitActivity() = default;
  WinFirstGashaponLlimitActivity(const WinFirstGashaponLlimitActivity& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> buyBtn, buy_text, left_time_text, list_hor, itemclone, btn_close;
  std::shared_ptr<const Config::GameRecharge> rechargeItem;
  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  MessengerListener listener;

  void InitData();
  void ShowReward();
  void RefreshGashaponFirstOpenReward();
  void Buy();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool started_ = false;
};
