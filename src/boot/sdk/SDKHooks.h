#pragma once
// What the SDK bridge and the tracking events read of the layers above them:
// the root object Main, the updater's cached version, the account and the
// login and server-choice windows. Those layers install these at start-up;
// tests set them directly. An unset hook reads as "not there": no Main, no
// server chosen, no window open. (What the bridge tells those layers goes
// on the bus: SDKInterface's events.)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/system/DateTime.h"

namespace engine {
class Component;
}

// The current server as the bridge and the tracking events use it
// (Main.serverInfo).
struct SDKServerInfo {
  int32_t id = 0;
  std::string name;
  std::string ip;
  int32_t port = 0;
};

struct SDKHooks {
  // The root object Main's component: tracking requests run as routines on
  // it. Null (or unset) while Main does not exist.
  static std::function<engine::Component*()> main;
  // Main.serverInfo: none while no server is chosen.
  static std::function<std::optional<SDKServerInfo>()> serverInfo;
  // Main.ServerDateTimeUTC. Unset: the device's UTC clock.
  static std::function<engine::DateTime()> serverDateTimeUTC;
  // Main.GetLangStrByChooseLanguaue ("traditional", "english", "chinese").
  // Unset: SDKInterface::LanguageWord() of the current text language.
  static std::function<std::string()> langStr;
  // The account token's open id.
  static std::function<std::string()> openId;
  // The client's resource version as the updater compares it: the cached
  // version file's (Updater.cachedVersion), or the built-in one when no
  // cached copy could be read; none when neither is there.
  static std::function<std::optional<std::string>()> cachedResVersion;

  // The login window: whether it is open, whether its login button takes
  // presses, and making it take presses again.
  static std::function<bool()> isLoginWindowOpen;
  static std::function<bool()> isLoginButtonPressable;
  static std::function<void(bool)> setLoginButtonPressable;
  // The server-choice window is open and waiting for the account's role list
  // (its IsGetUserList).
  static std::function<bool()> isWaitingForUserList;

  // Convenience readers of the hooks above.
  static engine::Component* Main() { return main ? main() : nullptr; }
  static std::optional<SDKServerInfo> ServerInfo() { return serverInfo ? serverInfo() : std::nullopt; }
  // The entered role's id (the player record); 0 when there is none.
  static int64_t RoleId();
  static bool LoginWindowOpen() { return isLoginWindowOpen && isLoginWindowOpen(); }

  // Unsets every hook (tests).
  static void Reset();
  // Whether every hook is unset.
  static bool AtDefault();
};
