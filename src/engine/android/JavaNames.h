#pragma once
// Names on the Java side: which texts may name a class, and the classes the
// client reaches. Every class name the bridge is given is checked first, so
// that a text from outside (a channel file, a download) can never choose an
// arbitrary class: a name part taken from outside must be a plain identifier
// (PluginClass checks it), and a whole name must be a well-formed binary class
// name (JavaClass and JavaObject::New check it).

#include <string>
#include <string_view>

namespace engine {

class JavaNames {
 public:
  // An ASCII Java identifier: a letter, "_" or "$", then letters, digits, "_"
  // or "$".
  static bool IsIdentifier(std::string_view text);
  // Identifiers joined by "." (nested classes use "$" inside the last one):
  // "android.os.Build$VERSION".
  static bool IsClassName(std::string_view text);

  // Package of the store channel's plug-in classes.
  static constexpr const char* kPluginPackage = "com.qz.sdk.mirvale";
  // kPluginPackage + "." + sdkId + "." + simpleName, for the plug-in classes
  // that live in a package of their SDK id ("SDKInterface", "Share"). Throws
  // JavaException (java.lang.ClassNotFoundException) when sdkId is not an
  // identifier or simpleName not a class name.
  static std::string PluginClass(std::string_view sdkId, std::string_view simpleName);
  // The plug-in's permission granter (not per SDK id).
  static constexpr const char* kPermissionGranterClass = "com.qz.sdk.mirvale.PermissionGranter";

  // The scene objects the plug-in answers to.
  static constexpr const char* kSdkListenerObject = "SDKListener";
  static constexpr const char* kPermissionListenerObject = "QzPlugin_listener";

  // The engine's Java player class, whose static field "currentActivity" is
  // the running activity.
  static constexpr const char* kPlayerClass = "com.qz.mirvale.engine.GamePlayer";
  static constexpr const char* kCurrentActivityField = "currentActivity";
};

}  // namespace engine
