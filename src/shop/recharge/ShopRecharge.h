#pragma once
// The recharge screens' registration: the recharge centre WinReCharge and
// its pages, the card windows, the medal windows, and a stand-in of the
// first-recharge window.
//
// WinFirstRecharge stand-in: the recharge controller opens the
// first-recharge window by class name on the player's first real recharge.
// Until that window is built, a plain window under its name takes the open
// (counted in FirstRechargeStandIn::opens) and closes on a tap of its
// backdrop. It is registered only while no class holds the name, so the
// app registers the recharge screens after the features that may bring the
// real one.
//
// Threads: main thread only.

#include "ui/windows/MainWin.h"

class FirstRechargeStandIn : public MainWin {
 public:
  FirstRechargeStandIn() = default;
  FirstRechargeStandIn(const FirstRechargeStandIn& other) : MainWin(other) {}
  static inline int opens = 0;

 protected:
  void Start() override;
};

namespace ShopRecharge {
void Register();
}
