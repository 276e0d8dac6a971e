// Main's registration of the advert chain and the platform tools: the classes
// created by name and the seams the lower layers call.

#include "boot/ads/AdManager.h"
#include "boot/devtools/DevTools.h"
#include "boot/main/Main.h"
#include "boot/tools/AndroidPermission.h"

void Main::RegisterAdsAndTools() {
  AdManager::Register();
  AndroidPermission::Register();
  RegisterDevTools();
}
