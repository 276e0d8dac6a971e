#pragma once
// The version file "checkversion.json": one JSON object that says which
// application and resource versions a server group runs and lists every file
// of that resource version. The client holds three copies of it (the
// package's built-in version, the cached copy in the persistent folder and
// the copy fetched from the update server: see Updater).
//
// Reading: keys are matched exactly; an absent key keeps the record's start
// value, keys not named here are ignored, a present key of the wrong JSON
// type makes the whole text unreadable. "error" counts as present even when
// it is an empty string (the server's way of saying "show this instead of
// updating").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file of a resource version.
struct ResInfo {
  // Relative to the persistent folder, "/"-separated.
  std::string path;
  // Bytes as used on the device (without a mapped bundle's extra bytes).
  int32_t size = 0;
  // MD5 of those bytes, 32 lower-case hexadecimal digits.
  std::string hash;
  // Bytes the download transfers; 0 or less means the same as size.
  int32_t sizeZiped = 0;

  ResInfo() = default;
  ResInfo(std::string path, int32_t size, std::string hash, int32_t sizeZiped)
      : path(std::move(path)), size(size), hash(std::move(hash)), sizeZiped(sizeZiped) {}
};

struct ServerVersion {
  std::optional<std::string> error;
  std::string appVersion;
  std::string resVersion;
  std::string appURL;
  // New lines for the channel file, joined by "|"; empty leaves it alone.
  std::string channel;
  std::string resBaseURL = "files";
  std::vector<ResInfo> files;

  // Throws std::invalid_argument (with a readable reason) when the text is
  // not a JSON object of this shape.
  static ServerVersion Parse(std::string_view text);
  // The cached copy as the client compares with it: Parse, and its
  // resVersion must also be a dotted version (engine::FormatException
  // otherwise), since the update and review checks compare it.
  static ServerVersion ParseCached(std::string_view text);
};

// The package's built-in version (text resource "configs/version").
struct BundleVersion {
  std::string appVersion;
  std::string resVersion;

  // Same reading rules as ServerVersion::Parse.
  static BundleVersion Parse(std::string_view text);
};

// Dotted versions ("1.2", "1.0.10", "2.3.0.1") compared part by part as
// integers; a missing part ranks below any present one (1.2 < 1.2.0).
// Throws engine::FormatException when either text is not such a version.
int CompareVersion(std::string_view a, std::string_view b);
