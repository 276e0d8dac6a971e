/*
 * Registers the store's three window classes, each through its own Register, so they can be found
 * by name.
 */
#include "shop/store/RegisterStore.h"

#include "shop/store/WinBuyToolShortcut.h"
#include "shop/store/WinMysteryShopItemInforSingle.h"
#include "shop/store/WinMysteryshop.h"

namespace ShopStore {

void Register() {
  WinMysteryshop::Register();
  WinMysteryShopItemInforSingle::Register();
  WinBuyToolShortcut::Register();
}

}  // namespace ShopStore
