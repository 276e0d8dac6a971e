/*
 * Keeps the addresses in one State object, filled from the package file on first use and then
 * overwritten by options and setters. Each public function that reads or changes an address calls
 * LoadFile first, so the file can never overwrite a value set later. Apart from SetAppPage, new
 * values go through Assign, which checks and trims them.
 */
#include "boot/sdk/ServerAddresses.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/LaunchOptions.h"
#include "qz/Logger.h"

namespace {

struct State {
  bool loaded = false;
  std::string updateServer;
  std::string webBackend;
  // The transparent comparison lets AppPage search by string_view without building a string.
  std::map<std::string, std::string, std::less<>> appPages;
  std::string surveyPage;
  bool warnedUpdate = false;
  bool warnedBackend = false;

  // Compares the loaded and warned flags too, so a mere look-up is enough to make AtDefault false.
  bool operator==(const State&) const = default;
};

State& S() {
  static State state;
  return state;
}

std::string WithoutTrailingSlash(std::string_view url) {
  while (url.ends_with('/')) url.remove_suffix(1);
  return std::string(url);
}

// A refused address leaves the target as it was, which is how an earlier source stays in force.
bool Assign(std::string& target, std::string_view url, const char* what) {
  if (!ServerAddresses::IsAcceptable(url)) {
    Qz::Logger::LogErrorFormat("{0}: not an http(s) address, ignored: \"{1}\"", what, url);
    return false;
  }
  target = WithoutTrailingSlash(url);
  return true;
}

void LoadFile() {
  State& s = S();
  if (s.loaded) return;
  // Set before reading, so a missing or broken file is tried once and not again until Reset.
  s.loaded = true;
  std::string path = engine::Application::streamingAssetsPath() + "/" + ServerAddresses::kFileName;
  if (!engine::File::Exists(path)) return;
  try {
    auto json = nlohmann::json::parse(engine::File::ReadAllText(path));
    // Thrown only to reach the catch below, which logs it like a parse error.
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    if (auto it = json.find("updateServer"); it != json.end() && it->is_string())
      Assign(s.updateServer, it->get<std::string>(), "updateServer");
    if (auto it = json.find("webBackend"); it != json.end() && it->is_string())
      Assign(s.webBackend, it->get<std::string>(), "webBackend");
    if (auto it = json.find("surveyPage"); it != json.end() && it->is_string())
      Assign(s.surveyPage, it->get<std::string>(), "surveyPage");
    if (auto it = json.find("appPages"); it != json.end() && it->is_object()) {
      // Indexing creates the entry before the address is checked, so a refused address or a value
      // that is not text must be erased again.
      for (auto& [channel, url] : it->items())
        if (url.is_string() && Assign(s.appPages[channel], url.get<std::string>(), "appPages")) continue;
        else s.appPages.erase(channel);
    }
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: cannot be read: {1}", ServerAddresses::kFileName, e.what());
  }
}

std::string Read(const std::string& value, bool& warned, const char* what) {
  if (value.empty() && !warned) {
    warned = true;
    Qz::Logger::LogErrorFormat("No {0} address: set it in {1} or with --{2}", what, ServerAddresses::kFileName,
                               std::string_view(what) == "update server" ? ServerAddresses::kUpdateUrlOption
                                                                         : ServerAddresses::kGMUrlOption);
  }
  return value;
}

}  // namespace

void ServerAddresses::Configure(const engine::LaunchOptions& options) {
  LoadFile();
  // An option that is refused leaves the address from the file in place.
  if (auto url = options.Get(kUpdateUrlOption)) SetUpdateServer(*url);
  if (auto url = options.Get(kGMUrlOption)) SetWebBackend(*url);
}

std::string ServerAddresses::UpdateServer() {
  LoadFile();
  return Read(S().updateServer, S().warnedUpdate, "update server");
}

std::string ServerAddresses::WebBackend() {
  LoadFile();
  return Read(S().webBackend, S().warnedBackend, "web back-end");
}

std::string ServerAddresses::AppPage(std::string_view channelName) {
  LoadFile();
  auto it = S().appPages.find(channelName);
  return it == S().appPages.end() ? std::string() : it->second;
}

std::string ServerAddresses::SurveyPage() {
  LoadFile();
  return S().surveyPage;
}

bool ServerAddresses::SetSurveyPage(std::string_view url) {
  LoadFile();
  return Assign(S().surveyPage, url, "survey page");
}

bool ServerAddresses::SetUpdateServer(std::string_view url) {
  LoadFile();
  return Assign(S().updateServer, url, "update server");
}

bool ServerAddresses::SetWebBackend(std::string_view url) {
  LoadFile();
  return Assign(S().webBackend, url, "web back-end");
}

void ServerAddresses::SetAppPage(std::string_view channelName, std::string_view url) {
  LoadFile();
  S().appPages[std::string(channelName)] = std::string(url);
}

bool ServerAddresses::IsAcceptable(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://")) rest = url.substr(7);
  else if (url.starts_with("https://")) rest = url.substr(8);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Refuses the space and the control characters. Without the unsigned cast, bytes from 0x80 up
  // could count as negative and be refused as well.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

// Clears the warned flags too, so a missing address is logged once more.
void ServerAddresses::Reset() { S() = State{}; }

bool ServerAddresses::AtDefault() { return S() == State{}; }
