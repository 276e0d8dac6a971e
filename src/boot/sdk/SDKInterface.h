#pragma once
// SDKInterface: the process-wide bridge between the client and the store
// channel. All of its state is static; the component exists only as the
// receiver of the plug-in's messages, on the scene object "SDKListener".
//
// Channel half (SDKInterfaceChannel.cpp):
//   The channel's identity is read once per process, at the first use of any
//   getter, from "channel.txt" in the persistent folder (written from the
//   package's text resource "configs/channel" when missing), then
//   overridden by "Dovrachannel.txt" (line 1 the channel name, line 2, when
//   not blank, the server group). The channel file has five lines: channel
//   name, SDK type, SDK id, currency code, server group; carriage returns
//   are dropped and each value trimmed. A file of fewer lines sets the values
//   it has, keeps the others, logs an error and still takes the override; an
//   empty file changes nothing. ReloadChannelConfig reads both files again.
//   Every server address is built from ServerAddresses (settings).
//   The two review flags start false and change only through SetBanShuReview,
//   CheckBanShuReview and CheckReview; the checks compare the client's
//   resource version (SDKHooks::cachedResVersion) with a threshold as dotted
//   versions. A threshold or an own version that is missing or not a
//   version throws, and the flag stays as it was.
//
// Plug-in half (SDKInterface.cpp):
//   Init (once, from the launcher) makes the kept object "SDKListener" with
//   this component and the handle of the plug-in class
//   "com.qz.sdk.mirvale.<SDK id>.SDKInterface" (SDKPlugin). Requests call
//   the plug-in synchronously; its answers come back as messages
//   "code|rest" delivered between frames to the *Callback receivers, which
//   hand them to the static *_Do handlers. A message without "|" or with a
//   code that is not an integer is dropped (the exit handler logs it and
//   quits anyway).
//
// Secrets: authorization codes, tokens, open ids and the identifying
// payment fields never reach the log. Log lines that show a login record, a
// plug-in message or a payment carry SecretRedaction's mask in their place.
//
// Main thread only.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "boot/sdk/SDKRoleInfo.h"
#include "engine/android/JavaClass.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "net/EventKey.h"

class SDKInterface : public engine::Component {
 public:
  SDKInterface();

  // What the bridge tells the layers above it on the bus (Main hears the
  // first two while it lives, and hands the photo answers to PhotoTool).
  // The SDK holds login data while the login window waits for it: the game
  // connection may open (Main.ConnectLoginServer). The login window sends it
  // too when pressed with login data held.
  static constexpr EventKey<> kLoginDataReadyEvent{"SDK_LoginDataReady"};
  // The SDK switched the account: back to the login screen (Main.ReturnToLogin).
  static constexpr EventKey<> kAccountChangedEvent{"SDK_AccountChanged"};
  // The photo answers, with their data: PhotoTool's SavePhotoCallback and
  // PhotoAuthorizationCallback.
  static constexpr EventKey<std::string> kSavePhotoEvent{"SDK_SavePhoto"};
  static constexpr EventKey<std::string> kPhotoAuthorizationEvent{"SDK_PhotoAuthorization"};
  // The login answer carried the open id: the server window asks for the
  // account's role list.
  static constexpr EventKey<> kGotOpenIdEvent{"HadGotOpenID"};

  // ---------------- Channel configuration ----------------
  static bool banShuReview;
  static bool review;
  static bool _channelReaded;
  static std::string PUBLISH_ChannelName;
  static std::string PUBLISH_SDKType;
  static std::string PUBLISH_SDKId;
  static std::string PUBLISH_Currency;
  static std::string PUBLISH_ServerGroup;
  static std::map<std::string, int> Currenys;

  // The files and the package resource (names as the launcher and the
  // updater use them too).
  static constexpr const char* kChannelFile = "channel.txt";
  static constexpr const char* kOverrideFile = "Dovrachannel.txt";
  static constexpr const char* kChannelResource = "configs/channel";
  // The text of the packaged default channel file; throws when the package
  // has none.
  static std::string ReadPackagedChannelText();

  static std::string ChannelName();
  static std::string SDK_Type();
  static std::string SDK_Id();
  static std::string CurrencyName();
  static int Currency();
  static std::string ServerGroup();
  static std::string Platform() { return "Android"; }

  static void ReadChannelConfig();
  static void ReloadChannelConfig();

  static bool IsBanShuReview() { return banShuReview; }
  static bool IsReview() { return review; }
  static void SetBanShuReview(bool isReview) { banShuReview = isReview; }
  // Throw (flag unchanged) when `s` or the cached resource version is not a
  // dotted version, or there is no cached version.
  static void CheckBanShuReview(const std::string& s);
  static void CheckReview(const std::string& s);

  static void EnableFloatBall();
  static void DisableFloatBall();
  static void ShowFloat();
  static void CloseFloat();

  static std::string GetAppPageAddress();

  // Addresses. The server group is URL-escaped where it becomes part of a
  // path.
  static std::string GMUrlBase();
  static std::string ResourceUrlBase();
  static std::string UpdateUrlBase();
  static std::string ChannelNoticeUrl();
  static std::string NoticeUrl();
  static std::string ChanelAdUrl();
  // Throws std::runtime_error when no server is chosen.
  static std::string ChanelServerAdUrl();
  // "traditional", "english" or "chinese" for the current text language.
  static std::string LanguageWord();

  // ---------------- Plug-in bridge ----------------
  static engine::JavaClass _SDKInterface;
  static std::optional<nlohmann::ordered_json> LoginData;
  static _SDKRoleInfo SDKRoleInfo;

  static void Init();
  // The component on "SDKListener", while it exists.
  static engine::Ref<SDKInterface> Listener();

  static void Login();
  static void Logout();
  // `data`: the "data" object of the back-end's recharge order. Throws
  // std::invalid_argument before calling the plug-in when a key is missing.
  static void Pay(const nlohmann::ordered_json& data);
  static void Exit();
  static void SetRoleInfo();
  static void UpdateRoleInfo();
  static void SubmitGameRoleData();
  static void SubmitDownloadData();
  static std::string GetCountry();
  static std::string GetLanguage();
  static void ClearLoginData() { LoginData.reset(); }
  // The "authorization_code" of LoginData as text; "" when none.
  static std::string LoginAuthorizationCode();

  static void Stat_GameUserCompleteTutorial();
  static void Stat_CreateRoleSuc(int level, const std::string& serverID, const std::string& roleID,
                                 const std::string& roleName);
  static void Stat_GameUserLevel(int level, const std::string& serverID, const std::string& roleID,
                                 const std::string& roleName);
  static void Stat_PlayGame5Min();
  static void Stat_StartDownLoad();
  static void Stat_EndDownLoad();
  static void Stat_Custom(const std::string& eventName, const std::string& json_data);

  struct CallBackData {
    int code = 0;
    nlohmann::ordered_json record;
  };
  // None when the text has no "|" or its code is not an integer.
  static std::optional<CallBackData> ParseCallBackData(const std::string& data);

  static void LoginCallback_Do(const std::string& data);
  static void LogoutCallback_Do(const std::string& data);
  static void PayCallback_Do(const std::string& data);
  static void ExitCallback_Do(const std::string& data);
  static void ChangeUserCallback_Do(const std::string& data);
  static void SavePhotoCallback_Do(const std::string& data);
  static void PhotoAuthorizationCallback_Do(const std::string& data);

  // Registers SDKInterface and InnerInterface by class name (templates and
  // create-by-name); idempotent.
  static void RegisterTypes();

  // Puts every static back to its start value (tests).
  static void ResetForTesting();

 private:
  // The plug-in's messages.
  void LoginCallback(std::string data) { LoginCallback_Do(data); }
  void LogoutCallback(std::string data) { LogoutCallback_Do(data); }
  void PayCallback(std::string data) { PayCallback_Do(data); }
  void ExitCallback(std::string data) { ExitCallback_Do(data); }
  void ChangeUserCallback(std::string data) { ChangeUserCallback_Do(data); }
  void SavePhotoCallback(std::string data) { SavePhotoCallback_Do(data); }
  void PhotoAuthorizationCallback(std::string data) { PhotoAuthorizationCallback_Do(data); }

  static void CallStatistic(const char* method);
  static void CheckVersionFlag(const std::string& s, bool& flag);
};

// A second receiver of the plug-in's seven messages, for a scene object
// that carries it: each message goes to the SDKInterface handler of the
// same name. The client never creates one.
class InnerInterface : public engine::Component {
 public:
  InnerInterface();

 private:
  void LoginCallback(std::string data) { SDKInterface::LoginCallback_Do(data); }
  void LogoutCallback(std::string data) { SDKInterface::LogoutCallback_Do(data); }
  void PayCallback(std::string data) { SDKInterface::PayCallback_Do(data); }
  void ExitCallback(std::string data) { SDKInterface::ExitCallback_Do(data); }
  void ChangeUserCallback(std::string data) { SDKInterface::ChangeUserCallback_Do(data); }
  void SavePhotoCallback(std::string data) { SDKInterface::SavePhotoCallback_Do(data); }
  void PhotoAuthorizationCallback(std::string data) { SDKInterface::PhotoAuthorizationCallback_Do(data); }
};
