#pragma once

namespace ShopCenterWindows {
// Registers the shop centre's windows by class name.
void Register();
}  // namespace ShopCenterWindows
