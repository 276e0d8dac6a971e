/*
 * Registers the recharge record controller, the centre with its pages, the cards and the medals,
 * then the resets of the centre's two statics.
 */
#include "shop/recharge/ShopRecharge.h"

#include "engine/core/StaticReset.h"
#include "net/RoleReset.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "shop/recharge/MedalWindows.h"
#include "shop/recharge/RechargeCards.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReCharge.h"
#include "shop/recharge/WinReChargeCZ.h"
#include "shop/recharge/WinReChargeTZ.h"
#include "shop/recharge/WinReChargeXG.h"

void ShopRecharge::Register() {
  NDCRechargesRecord::Register();
  WinReCharge::Register();
  WinReChargeCZ::Register();
  WinReChargeTZ::Register();
  WinReChargeXG::Register();
  rechargecards::Register();
  medalwindows::Register();
  // The page the recharge centre opens on, and its return from the fund.
  RoleReset::Add("WinReCharge.page", RoleReset::Scope::Role, [] {
    // Statics outlive the window, so without this a new role would open on the page the last one
    // left.
    WinReCharge::rechargeType = 1;
    WinReCharge::ReopenCharge = false;
  });
  // Repeats the start values of the role reset; the last function tests for the same pair, so
  // change them together.
  engine::RegisterStaticReset(
      "WinReCharge.page",
      [] {
        WinReCharge::rechargeType = 1;
        WinReCharge::ReopenCharge = false;
      },
      [] { return WinReCharge::rechargeType == 1 && !WinReCharge::ReopenCharge; });
}
