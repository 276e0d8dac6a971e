#pragma once
// AndroidPermission: asks the plug-in's permission granter for a runtime
// permission. The answer arrives as a message to the scene object
// "QzPlugin_listener", whose component is this class, and reaches
// PermissionRequestCallback as true ("PERMISSION_GRANTED") or false.
//
// The listener keeps its object across scene loads and renames it to the
// listener name if it bears another.
//
// Threads: main thread only.

#include <functional>
#include <string>

#include "engine/android/JavaClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AndroidPermission : public engine::Component {
 public:
  static constexpr const char* PLUGIN_LISTENER_NAME = "QzPlugin_listener";
  static constexpr const char* PERMISSION_GRANTED = "PERMISSION_GRANTED";
  static constexpr const char* PERMISSION_DENIED = "PERMISSION_DENIED";

  AndroidPermission();
  AndroidPermission(const AndroidPermission& other);

  static inline engine::Ref<AndroidPermission> instance;
  static inline bool initialized = false;
  static inline engine::JavaClass PermissionGranterClass;
  // The asker's callback, set by the GrantPermission that takes one; no
  // screen of the client asks for a permission, so in the game it stays unset.
  static inline std::function<void(bool)> PermissionRequestCallback;

  // Registers the component class "AndroidPermission". Idempotent.
  static void Register();
  // Errors of the plug-in call pass to the caller.
  static void GrantPermission(const std::string& permission);
  // The same, with the asker's callback for this and later answers.
  static void GrantPermission(const std::string& permission, std::function<void(bool)> onAnswer);
  static void initialize();
  void permissionRequestCallbackInternal(std::string message);

  // Forgets the static state (tests).
  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
