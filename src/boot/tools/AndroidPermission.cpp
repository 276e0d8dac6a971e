/*
 * Sends permission requests to the plug-in's Java class and brings the answers back through a
 * listener component. The first GrantPermission runs initialize, which makes sure a listener
 * exists and fetches the class. The answer arrives later as a message and goes to the one static
 * callback.
 */
#include "boot/tools/AndroidPermission.h"

#include <utility>

#include "boot/sdk/SDKPlugin.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "qz/Logger.h"

AndroidPermission::AndroidPermission() {
  Receive(SDKPlugin::kPermissionCallback, &AndroidPermission::permissionRequestCallbackInternal);
}

AndroidPermission::AndroidPermission(const AndroidPermission& other) : engine::Component(other) {}

void AndroidPermission::Register() {
  engine::ComponentRegistry::Register<AndroidPermission>("AndroidPermission");
  // The listener, the granter class and the asker's callback are one start's.
  engine::RegisterStaticReset("AndroidPermission", &Reset, [] {
    return !instance && !initialized && PermissionGranterClass.IsNull() && !PermissionRequestCallback;
  });
}

void AndroidPermission::GrantPermission(const std::string& permission) {
  if (!initialized) initialize();
  PermissionGranterClass.CallStatic("grantPermission", permission);
}

void AndroidPermission::GrantPermission(const std::string& permission, std::function<void(bool)> onAnswer) {
  // Stored before the request goes out, so an answer that comes during the call already finds it.
  // It replaces any earlier asker's callback.
  PermissionRequestCallback = std::move(onAnswer);
  GrantPermission(permission);
}

void AndroidPermission::initialize() {
  if (!instance) {
    Register();
    engine::SceneObject::Create(PLUGIN_LISTENER_NAME)->AddComponent<AndroidPermission>();
  }
  PermissionGranterClass = SDKPlugin::PermissionGranterClass();
  // Set last: if fetching the class throws, the next request tries again and reuses a listener
  // that is still alive.
  initialized = true;
}

void AndroidPermission::permissionRequestCallbackInternal(std::string message) {
  Qz::Logger::Log("permissionGranted===========" + message);
  // Only the exact granted text counts as true; "PERMISSION_DENIED" or an empty message gives
  // false.
  if (PermissionRequestCallback) PermissionRequestCallback(message == PERMISSION_GRANTED);
}

void AndroidPermission::Reset() {
  instance = nullptr;
  initialized = false;
  PermissionGranterClass = {};
  PermissionRequestCallback = nullptr;
}

void AndroidPermission::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  instance = this;
  if (gameObject()->name() != PLUGIN_LISTENER_NAME) gameObject()->SetName(PLUGIN_LISTENER_NAME);
}

void AndroidPermission::OnDestroy() {
  // A later listener may have taken over `instance` in its Awake; destroying the older one must
  // not clear it.
  if (instance.get() == this) instance = nullptr;
}
