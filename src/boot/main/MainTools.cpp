// Main's registration of the advert chain and the platform tools: the classes
// created by name and the seams the lower layers call.

#include "boot/ads/AdManager.h"
#include "boot/devtools/DevTools.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/tools/AndroidPermission.h"
#include "boot/tools/PhotoTool.h"

void Main::RegisterAdsAndTools() {
  AdManager::Register();
  AndroidPermission::Register();
  RegisterDevTools();
  devToolHooks.fromLaunch = [] { return fromLaunch; };
  AdManager::hooks.openServerTime = [] { return OpenServerTime(); };
  SDKHooks::savePhotoCallback = [](const std::string& path) { PhotoTool::SavePhotoCallback(path); };
  SDKHooks::photoAuthorizationCallback = [](const std::string& result) {
    PhotoTool::PhotoAuthorizationCallback(result);
  };
}
