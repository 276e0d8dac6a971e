/*
 * Player events are posted to the web back-end as a small JSON record whose content is one line of
 * fields joined by bars. Send builds the body at once and leaves the post to a routine on the Main
 * component, so callers never wait. SendOncePerDevice adds a stored flag that silences events once
 * SetOnceFlag has been called.
 */
#include "boot/sdk/GMEvent.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "boot/sdk/ClientJson.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/web/WebRequest.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

std::vector<std::string> GMEvent::eventData;
bool GMEvent::PlayerPrefsLoaded = false;
bool GMEvent::SendOnceAlready = false;

namespace {

// Only waits for the request to end; the answer, good or bad, is not read
// and nothing is sent again.
engine::Routine PostOne(std::string address, std::string body) {
  // Address and body are taken by value because the routine outlives the call that started it.
  auto request = engine::WebRequest::Post(std::move(address), std::move(body), GMEvent::kContentType);
  co_await request->SendWebRequest();
}

}  // namespace

std::string GMEvent::BuildBody(const std::string& eventName) {
  // The server's clock is used when its hook is set, the device's UTC clock otherwise.
  engine::DateTime now = SDKHooks::serverDateTimeUTC ? SDKHooks::serverDateTimeUTC() : engine::DateTime::UtcNow();
  auto server = SDKHooks::ServerInfo();
  eventData.clear();
  eventData.push_back(std::to_string(Qz::Tools::DateTimeToUnixTimestamp(now)));
  // Without a server these two fields stay empty but keep their places, so the line begins
  // "time|||role" and later fields do not shift.
  eventData.push_back(server ? server->ip : std::string());
  eventData.push_back(server ? std::to_string(server->port) : std::string());
  eventData.push_back(std::to_string(SDKHooks::RoleId()));
  eventData.push_back(SDKInterface::ChannelName());
  eventData.push_back(SDKInterface::Platform());
  eventData.push_back(eventName);
  eventData.push_back(engine::SystemInfo::deviceUniqueIdentifier());

  std::string content;
  for (size_t i = 0; i < eventData.size(); ++i) {
    if (i) content += '|';
    content += eventData[i];
  }
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["Typename"] = "playerEvent";
  body["Content"] = content;
  return ClientJson::Write(body);
}

void GMEvent::Send(const std::string& eventName) {
  if (SDKInterface::ChannelName() == "test" || SDKInterface::SDK_Type() == "NoSDK") return;
  engine::Component* main = SDKHooks::Main();
  // With no component to run the routine on, the event is dropped, not queued.
  if (!main) return;
  main->StartRoutine(PostOne(SDKInterface::GMUrlBase() + kPath, BuildBody(eventName)));
}

void GMEvent::SendOncePerDevice(const std::string& eventName) {
  if (!PlayerPrefsLoaded) {
    // The stored flag is read once per process; later calls rely on the static copy.
    SendOnceAlready = engine::PlayerPrefs::GetInt(kOncePref, 0) > 0;
    PlayerPrefsLoaded = true;
  }
  // Sending does not set the flag, so several different events can go out before SetOnceFlag is
  // called.
  if (!SendOnceAlready) Send(eventName);
}

void GMEvent::SetOnceFlag() {
  if (SendOnceAlready) return;
  SendOnceAlready = true;
  engine::PlayerPrefs::SetInt(kOncePref, 1);
  // Saved at once so the flag does not depend on an orderly exit.
  engine::PlayerPrefs::Save();
}

void GMEvent::ResetForTesting() {
  eventData.clear();
  PlayerPrefsLoaded = false;
  SendOnceAlready = false;
}

void ShellCommand::ProcessCommand(const std::string& command, const std::string& argument) {
  (void)command;
  (void)argument;
  Qz::Logger::LogError("非Editor不能调用外部程序");
}
