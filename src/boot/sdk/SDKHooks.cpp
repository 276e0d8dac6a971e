#include "boot/sdk/SDKHooks.h"

std::function<engine::Component*()> SDKHooks::main;
std::function<std::optional<SDKServerInfo>()> SDKHooks::serverInfo;
std::function<engine::DateTime()> SDKHooks::serverDateTimeUTC;
std::function<std::string()> SDKHooks::langStr;
std::function<int64_t()> SDKHooks::roleId;
std::function<std::string()> SDKHooks::openId;
std::function<std::optional<std::string>()> SDKHooks::cachedResVersion;
std::function<bool()> SDKHooks::isLoginWindowOpen;
std::function<bool()> SDKHooks::isLoginButtonPressable;
std::function<void(bool)> SDKHooks::setLoginButtonPressable;
std::function<bool()> SDKHooks::isWaitingForUserList;
std::function<void()> SDKHooks::connectLoginServer;
std::function<void()> SDKHooks::returnToLogin;
std::function<void(const std::string&)> SDKHooks::savePhotoCallback;
std::function<void(const std::string&)> SDKHooks::photoAuthorizationCallback;

void SDKHooks::Reset() {
  main = nullptr;
  serverInfo = nullptr;
  serverDateTimeUTC = nullptr;
  langStr = nullptr;
  roleId = nullptr;
  openId = nullptr;
  cachedResVersion = nullptr;
  isLoginWindowOpen = nullptr;
  isLoginButtonPressable = nullptr;
  setLoginButtonPressable = nullptr;
  isWaitingForUserList = nullptr;
  connectLoginServer = nullptr;
  returnToLogin = nullptr;
  savePhotoCallback = nullptr;
  photoAuthorizationCallback = nullptr;
}
