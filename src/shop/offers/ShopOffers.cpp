/*
 * Forwards registration to the first-recharge window, then to the small offer windows.
 */
#include "shop/offers/ShopOffers.h"

#include "shop/offers/OfferWindows.h"
#include "shop/offers/WinContinuousRecharge.h"
#include "shop/offers/WinFirstRecharge.h"

void ShopOffers::Register() {
  WinFirstRecharge::Register();
  offerwindows::Register();
}
