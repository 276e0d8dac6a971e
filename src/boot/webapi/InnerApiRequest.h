#pragma once
// InnerApiRequest: reports a named player event to the web back-end's
// tracking endpoint, fire and forget:
//
//   POST <ApiBasePath>/api/track/server
//   Content-Type: application/json;charset=UTF-8
//   {"Typename":"playerEvent","Content":"<unix seconds>|||||<platform>|<event>|<device id>"}
//
// ApiBasePath is the web back-end of serveraddress.json (ServerAddresses,
// "--gm-url"). The time stamp is written with its fraction in the general
// number format of the client's culture (Qz::ToString "G15": up to 15
// significant digits), as the client's other number texts are. The request
// has no time-out of its own; the answer is not read.
//
// InfoPost and InfoGet are the records of the gift-code call: InfoPost is
// written as a JSON object with its three string members in order.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class InnerApiRequest {
 public:
  static constexpr const char* kPath = "/api/track/server";
  static constexpr const char* kContentType = "application/json;charset=UTF-8";

  // The fields of the event being sent (cleared by every Send).
  static inline std::vector<std::string> eventData;

  // The tracking endpoint's base address (no trailing slash).
  static std::string ApiBasePath();

  static void Send(const std::string& eventName);
  // The body Send posts for `eventName` at `unixSeconds` (fills eventData).
  static std::string BuildBody(const std::string& eventName, double unixSeconds);
  // Seconds since 1970 as Send writes them: the client culture's general
  // format, up to 15 significant digits.
  static std::string FormatSeconds(double unixSeconds);
};

// The gift-code request body.
struct InfoPost {
  std::string gift_key;
  std::string server_id;
  std::string player_id;
  std::string ToJson() const;
};

// The gift-code answer.
struct InfoGet {
  int32_t code = 0;
  std::string message;
  // A text that is not such an object gives none.
  static bool FromJson(const std::string& text, InfoGet& out);
};
