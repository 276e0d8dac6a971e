/*
 * Defines the hooks as process-wide statics that start empty, so a reader finds "not there" until
 * a layer installs its function. Reset and AtDefault work as a pair over the same set.
 */
#include "boot/sdk/SDKHooks.h"

#include "model/User.h"

std::function<engine::Component*()> SDKHooks::main;
std::function<std::optional<SDKServerInfo>()> SDKHooks::serverInfo;
std::function<engine::DateTime()> SDKHooks::serverDateTimeUTC;
std::function<std::string()> SDKHooks::langStr;
std::function<std::string()> SDKHooks::openId;
std::function<std::optional<std::string>()> SDKHooks::cachedResVersion;
std::function<bool()> SDKHooks::isLoginWindowOpen;
std::function<bool()> SDKHooks::isLoginButtonPressable;
std::function<void(bool)> SDKHooks::setLoginButtonPressable;
std::function<bool()> SDKHooks::isWaitingForUserList;

void SDKHooks::Reset() {
  main = nullptr;
  serverInfo = nullptr;
  serverDateTimeUTC = nullptr;
  langStr = nullptr;
  openId = nullptr;
  cachedResVersion = nullptr;
  isLoginWindowOpen = nullptr;
  isLoginButtonPressable = nullptr;
  setLoginButtonPressable = nullptr;
  isWaitingForUserList = nullptr;
}

// Tests all ten hooks that Reset clears; a new hook has to be added to both, or a leftover from an
// earlier run goes unnoticed.
bool SDKHooks::AtDefault() {
  return !main && !serverInfo && !serverDateTimeUTC && !langStr && !openId && !cachedResVersion && !isLoginWindowOpen &&
         !isLoginButtonPressable && !setLoginButtonPressable && !isWaitingForUserList;
}

// Read straight from the player record, not through a hook, so Reset does not affect it.
int64_t SDKHooks::RoleId() { return Model::User::Me ? Model::User::Me->ID : 0; }
