#pragma once
// The paid offers' registration: the first-recharge window (which the
// recharge controller opens by class name on the first real recharge), the
// card prompt, the flying-mount pack and the first mystery gacha offer.
//
// Threads: main thread only.

namespace ShopOffers {
void Register();
}
