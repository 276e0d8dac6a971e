/*
 * Makes the handles of the plug-in's Java classes and sends the share and permission calls through
 * them. The SDK id passes through PluginClass on each request for a handle, so a refused id throws
 * before a share method is called. No handle is kept between calls.
 */
#include "boot/sdk/SDKPlugin.h"

#include "engine/android/JavaNames.h"

engine::JavaClass SDKPlugin::SDKInterfaceClass(std::string_view sdkId) {
  return engine::JavaClass(engine::JavaNames::PluginClass(sdkId, "SDKInterface"));
}

engine::JavaClass SDKPlugin::ShareClass(std::string_view sdkId) {
  return engine::JavaClass(engine::JavaNames::PluginClass(sdkId, "Share"));
}

engine::JavaClass SDKPlugin::PermissionGranterClass() {
  return engine::JavaClass(engine::JavaNames::kPermissionGranterClass);
}

bool SDKPlugin::ShareImage(std::string_view sdkId, const std::string& contentAddress) {
  return ShareClass(sdkId).CallStatic<bool>("ShareImage", contentAddress);
}

bool SDKPlugin::ShareText(std::string_view sdkId, const std::string& text) {
  return ShareClass(sdkId).CallStatic<bool>("ShareText", text);
}

void SDKPlugin::GrantPermission(const std::string& permission) {
  PermissionGranterClass().CallStatic("grantPermission", permission);
}
