/*
 * Passes one call on to the Register of each shop window class, so a caller needs no list of them.
 */
#include "shop/center/ShopCenterWindows.h"

#include "shop/center/WinBuyPanel.h"
#include "shop/center/WinShop.h"
#include "shop/center/WinShopCenter.h"
#include "shop/center/WinShopCrystal.h"

namespace ShopCenterWindows {

void Register() {
  WinShopCenter::Register();
  WinShopCrystal::Register();
  WinBuyPanel::Register();
  WinShop::Register();
}

}  // namespace ShopCenterWindows
