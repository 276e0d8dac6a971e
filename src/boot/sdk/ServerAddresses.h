#pragma once
// The server addresses of this build: settings, never literals in code.
//
//   update server   where the version files, server lists, notices, review
//                   files and downloads live ("http://host:port", no path);
//   web back-end    the game's web API (tracking, account look-ups,
//                   recharge orders), by default on port 8888;
//   store pages     per channel name, the address of the app's store page;
//   survey page     the player survey the HUD's survey button opens in the
//                   device's browser.
//
// Sources, later ones winning:
//   1. the package file "serveraddress.json" (kFileName, in the package
//      folder), read once at the first use of any address:
//        {"updateServer": "http://127.0.0.1:8080",
//         "webBackend":   "http://127.0.0.1:8888",
//         "appPages":     {"android_yyb": "https://...", ...},
//         "surveyPage":   "https://..."}
//      A missing file is not an error; an unreadable one is logged.
//   2. the launch options "--update-url URL" and "--gm-url URL" (Configure);
//   3. SetUpdateServer / SetWebBackend (tests, tools).
// An address must be an absolute "http://" or "https://" address without
// white space; anything else is refused with an error line and the previous
// value stays. A trailing "/" is dropped, so callers join paths with "/".
// Asking for an address that no source gave logs an error (once per kind)
// and yields an empty text.
//
// Main thread only.

#include <map>
#include <string>
#include <string_view>

namespace engine {
class LaunchOptions;
}

class ServerAddresses {
 public:
  static constexpr const char* kFileName = "serveraddress.json";
  static constexpr const char* kUpdateUrlOption = "update-url";
  static constexpr const char* kGMUrlOption = "gm-url";

  // Reads the package file (if not read yet), then applies the options.
  static void Configure(const engine::LaunchOptions& options);

  static std::string UpdateServer();
  static std::string WebBackend();
  // The store page address configured for `channelName`; "" when none.
  static std::string AppPage(std::string_view channelName);
  // The survey page's address; "" when none was given (not logged: the
  // caller says what it did without one).
  static std::string SurveyPage();

  // False (and an error line) when `url` is not an acceptable address.
  static bool SetUpdateServer(std::string_view url);
  static bool SetWebBackend(std::string_view url);
  static void SetAppPage(std::string_view channelName, std::string_view url);
  static bool SetSurveyPage(std::string_view url);

  // Whether `url` is an absolute http(s) address without white space.
  static bool IsAcceptable(std::string_view url);

  // Forgets every value; the next use reads the package file again (tests).
  static void Reset();
  // Whether nothing was read or set since the last Reset.
  static bool AtDefault();
};
