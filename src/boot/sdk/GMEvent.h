#pragma once
// Tracking events: named moments of a new player's way into the game,
// reported to the web back-end, one POST per event, answer ignored, no
// retry.
//
//   POST <GMUrlBase>/api/track/server
//   Content-Type: application/json;charset=UTF-8
//   {"Typename":"playerEvent","Content":"<unix UTC>|<server ip>|<port>|<role id>|<channel>|Android|<event>|<device id>"}
//
// The time is the server clock (the device's UTC clock before it is known);
// ip and port are empty and the role id "0" while no server or role is
// there; the JSON is written by ClientJson (non-ASCII as "\u" escapes).
//
// Each event's request starts when the event happens, as a routine of its
// own; requests in flight together may reach the back-end in any order.
//
// Test builds (channel name "test") and builds without an SDK (SDK type
// "NoSDK") send nothing. The request runs as a routine on the root object
// Main (SDKHooks::main); without Main nothing is sent.
//
// Once per device: SendOncePerDevice sends only until the device has once
// finished the new-player road (the first successful map login calls
// SetOnceFlag, which stores "GMEventOnceAlready" = 1 and saves at once).
// The stored flag is read at the first SendOncePerDevice of the process.
//
// Main thread only.

#include <string>
#include <vector>

class GMEvent {
 public:
  static constexpr const char* kOncePref = "GMEventOnceAlready";
  static constexpr const char* kPath = "/api/track/server";
  static constexpr const char* kContentType = "application/json;charset=UTF-8";

  static std::vector<std::string> eventData;
  static bool PlayerPrefsLoaded;
  static bool SendOnceAlready;

  static void Send(const std::string& eventName);
  static void SendOncePerDevice(const std::string& eventName);
  static void SetOnceFlag();

  // The request body of `eventName` as Send would post it now (fills
  // eventData).
  static std::string BuildBody(const std::string& eventName);

  // Back to the start-of-process state (tests).
  static void ResetForTesting();
};

// Running an outside program, which only the editor may: the client refuses
// and runs nothing.
class ShellCommand {
 public:
  // Logs the error "非Editor不能调用外部程序".
  static void ProcessCommand(const std::string& command, const std::string& argument);
};
