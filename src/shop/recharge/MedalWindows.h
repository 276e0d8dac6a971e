#pragma once
// The security medals (bronze, silver, gold), bought with real money.
//
// WinBuyMedal ("task_ui"/"BuyMedal"): the three medals with price, amount
// and reward multiple. Without a medal held a medal's button orders at once;
// with one held it opens the tip WinBuyTip for that medal. The panel slides
// in from above and out again when the window closes.
//
// WinBuyTip ("bag_ui"/"BuyTip", parameter: the recharge type of the medal
// to buy): tells what becomes of the medals held, then orders on confirm and
// closes at once. Its order's answer routine runs on Main, so it completes
// after the window is gone.
//
// Each window has its own payment road (PaymentOrder, window style) and so
// its own busy flag. A medal type the recharge table lacks only logs.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class PaymentOrder;

namespace medalwindows {
// The held medal: the first entry of the player's medal counts with a count
// of at least 1 (id, count), or (0, 0).
std::pair<int32_t, int32_t> HeldMedal();
// The medal id of a recharge type (9 bronze 1, 8 silver 2, 7 gold 3); 0 for
// others, and the reverse.
int32_t MedalOfType(int32_t type);
int32_t TypeOfMedal(int32_t medal);
// Orders the first row of the medal type through `order` on `runner`.
void SendTestBuySecurityMedal(PaymentOrder& order, int32_t type, engine::Component* runner);
// The tip's text for `held` medals (id, count) when buying `type`; empty
// for a held id outside 1..3.
std::string TipText(int32_t heldMedal, int32_t heldCount, int32_t type);
}  // namespace medalwindows

class WinBuyMedal : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyMedal";
  enum class Btn_type : int32_t { exitBtn = 0, bronzeBtn = 1, silverBtn = 2, GoldBtn = 3, COUNT = 4 };
  static constexpr float kSlide = 800;

  WinBuyMedal();
  WinBuyMedal(const WinBuyMedal& other);
  ~WinBuyMedal() override;

  engine::Ref<engine::SceneObject> exitBtn, bronzeBtn, silverBtn, GoldBtn, bronzeTran, silverTran, GoldTran, bgRect;
  int32_t haveMedalType = 0;
  std::unique_ptr<PaymentOrder> waitPayCreate;

  void WinClose();
  void ClickBtn(Btn_type type);

 protected:
  void Awake() override;
  void Start() override;

 private:
};

class WinBuyTip : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBuyTip";
  static constexpr float kSlide = 500;

  WinBuyTip();
  WinBuyTip(const WinBuyTip& other);
  ~WinBuyTip() override;

  engine::Ref<engine::SceneObject> EixtBtn, enterBtn, desc, useTip;
  int32_t medalType = 0;
  int32_t medalNum = 0;
  int32_t currMedalType = 0;
  std::unique_ptr<PaymentOrder> waitPayCreate;

  void OnInit(std::any param) override;
  void WinClose();
  void Confirm();

 protected:
  void Awake() override;
  void Start() override;

 private:
};

namespace medalwindows {
void Register();
}
