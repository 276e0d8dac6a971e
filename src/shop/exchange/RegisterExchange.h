#pragma once
// The trading house's part of the app's registration: the controller
// NDCExchange and the windows WinExchange, WinExchangeItemInfo,
// WinExchangeRecord and WinExchangeMedalTip, by class name.

namespace ShopExchange {
void Register();
}
