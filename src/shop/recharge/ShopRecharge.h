#pragma once
// The recharge screens' registration: the recharge centre WinReCharge and
// its pages, the card windows and the medal windows.
//
// Threads: main thread only.

namespace ShopRecharge {
void Register();
}
