/*
 * Runs the Register step of the controller and of each trading window in one call.
 */
#include "shop/exchange/RegisterExchange.h"

#include "engine/core/ComponentRegistry.h"
#include "protocol/shop/NDCExchange.h"
#include "shop/exchange/ExchangeRecordWindows.h"
#include "shop/exchange/WinExchange.h"
#include "shop/exchange/WinExchangeItemInfo.h"

namespace ShopExchange {

void Register() {
  // Looked up by name first, so a controller that is already registered is not registered twice.
  if (!engine::ComponentRegistry::Find("NDCExchange")) NDCExchange::Register();
  WinExchange::Register();
  WinExchangeItemInfo::Register();
  WinExchangeRecord::Register();
  WinExchangeMedalTip::Register();
}

}  // namespace ShopExchange
