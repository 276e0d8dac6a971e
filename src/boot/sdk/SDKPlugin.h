#pragma once
// The store channel's platform plug-in as the client calls it: Java classes
// shipped beside the client, reached by static calls through the engine's
// Java bridge on the main thread. The plug-in answers with messages to the
// scene object "SDKListener" (SDKInterface) or "QzPlugin_listener".
//
// Classes:
//   "com.qz.sdk.mirvale.<SDK id>.SDKInterface"   login, payment, role data,
//       floating ball, device country and language, statistics (the method
//       names and argument types are the constants below; SDKInterface
//       calls them);
//   "com.qz.sdk.mirvale.<SDK id>.Share"          ShareImage(String content
//       address), ShareText(String): each returns a boolean the client
//       ignores;
//   "com.qz.sdk.mirvale.PermissionGranter"       grantPermission(String),
//       answered by "QzPlugin_listener".permissionRequestCallbackInternal
//       with "PERMISSION_GRANTED" or anything else for a refusal.
// The SDK id comes from the channel file, which the updater may rewrite from
// a download: it names a class only when it is a plain Java identifier
// (engine::JavaNames::PluginClass); otherwise the class handle is refused
// with java.lang.ClassNotFoundException and no call reaches the bridge.
//
// A build without the plug-in runs on engine::DefaultAndroidBridge, which
// answers these calls as a channel without an SDK.

#include <string>
#include <string_view>

#include "engine/android/JavaClass.h"

class SDKPlugin {
 public:
  // Methods of the SDKInterface class.
  static constexpr const char* kLogin = "Login";                  // (boolean true) -> LoginCallback
  static constexpr const char* kLogout = "Logout";                // () -> LogoutCallback
  static constexpr const char* kPay = "Pay";                      // (String json) -> PayCallback
  static constexpr const char* kExit = "Exit";                    // () -> ExitCallback, code 0 quits
  static constexpr const char* kSetRoleInfo = "SetRoleInfo";      // (String json) | (int, String, long)
  static constexpr const char* kUpdateRoleInfo = "UpdateRoleInfo";  // (String json)
  static constexpr const char* kOnUserLogin = "onUserLogin";      // (int serverId, String code)
  static constexpr const char* kEnableFloatBall = "EnableFloatBall";
  static constexpr const char* kDisableFloatBall = "DisableFloatBall";
  static constexpr const char* kShowFloat = "ShowFloat";
  static constexpr const char* kCloseFloat = "CloseFloat";
  static constexpr const char* kGetCountry = "GetCountry";        // () -> String
  static constexpr const char* kGetLanguage = "GetLanguage";      // () -> String
  static constexpr const char* kStatTutorial = "Stat_GameUserCompleteTutorial";
  static constexpr const char* kStatPlayGame5Min = "Stat_PlayGame5Min";
  static constexpr const char* kStatStartDownLoad = "Stat_StartDownLoad";
  static constexpr const char* kStatEndDownLoad = "Stat_EndDownLoad";
  static constexpr const char* kStatCreateRoleSuc = "Stat_CreateRoleSuc";  // (int, String, String, String)
  static constexpr const char* kStatGameUserLevel = "Stat_GameUserLevel";  // (int, String, String, String)
  static constexpr const char* kStatCustom = "Stat_Custom";                // (String, String)

  // Messages the plug-in sends to "SDKListener".
  static constexpr const char* kLoginCallback = "LoginCallback";
  static constexpr const char* kLogoutCallback = "LogoutCallback";
  static constexpr const char* kPayCallback = "PayCallback";
  static constexpr const char* kExitCallback = "ExitCallback";
  static constexpr const char* kChangeUserCallback = "ChangeUserCallback";
  static constexpr const char* kSavePhotoCallback = "SavePhotoCallback";
  static constexpr const char* kPhotoAuthorizationCallback = "PhotoAuthorizationCallback";

  // "PERMISSION_GRANTED": the permission answer that means yes.
  static constexpr const char* kPermissionGranted = "PERMISSION_GRANTED";
  static constexpr const char* kPermissionCallback = "permissionRequestCallbackInternal";

  // The class handles; throw engine::JavaException
  // (java.lang.ClassNotFoundException) for an SDK id that is not an identifier.
  static engine::JavaClass SDKInterfaceClass(std::string_view sdkId);
  static engine::JavaClass ShareClass(std::string_view sdkId);
  static engine::JavaClass PermissionGranterClass();

  // The share and permission calls (their answers are ignored or arrive as
  // messages). Errors pass to the caller.
  static bool ShareImage(std::string_view sdkId, const std::string& contentAddress);
  static bool ShareText(std::string_view sdkId, const std::string& text);
  static void GrantPermission(const std::string& permission);
};
