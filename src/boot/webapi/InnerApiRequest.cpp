#include "boot/webapi/InnerApiRequest.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "boot/sdk/ClientJson.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/platform/SystemInfo.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"

std::string InnerApiRequest::ApiBasePath() {
  std::string base = ServerAddresses::WebBackend();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string InnerApiRequest::FormatSeconds(double unixSeconds) {
  // The client's number format, as every other number text is written.
  return Qz::ToString(unixSeconds, "G15");
}

std::string InnerApiRequest::BuildBody(const std::string& eventName, double unixSeconds) {
  eventData.clear();
  eventData.push_back(FormatSeconds(unixSeconds));
  for (int i = 0; i < 4; ++i) eventData.emplace_back();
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

void InnerApiRequest::Send(const std::string& eventName) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(now).count();
  auto request = engine::WebRequest::Post(ApiBasePath() + kPath, BuildBody(eventName, seconds), kContentType);
  request->SendWebRequest();
}

std::string InfoPost::ToJson() const {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["gift_key"] = gift_key;
  body["server_id"] = server_id;
  body["player_id"] = player_id;
  return ClientJson::Write(body);
}

bool InfoGet::FromJson(const std::string& text, InfoGet& out) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return false;
  InfoGet read;
  if (auto it = json.find("code"); it != json.end() && it->is_number_integer()) read.code = it->get<int32_t>();
  if (auto it = json.find("message"); it != json.end() && it->is_string()) read.message = it->get<std::string>();
  out = std::move(read);
  return true;
}
