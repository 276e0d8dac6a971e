/*
 * Turns version texts into records through the shared JSON field readers and orders dotted
 * versions. Every parser works on a fresh record, so a text that throws leaves no half-filled
 * result behind.
 */
#include "boot/update/ServerVersion.h"

#include "boot/sdk/DottedVersion.h"
#include "boot/update/JsonFields.h"

namespace {

ResInfo ReadResInfo(const nlohmann::json& item) {
  ResInfo info;
  startup_json::Read(item, "path", info.path);
  startup_json::Read(item, "size", info.size);
  startup_json::Read(item, "hash", info.hash);
  startup_json::Read(item, "sizeZiped", info.sizeZiped);
  return info;
}

}  // namespace

ServerVersion ServerVersion::Parse(std::string_view text) {
  nlohmann::json object = startup_json::ParseObject(text);
  ServerVersion version;
  // Find tells an absent key, which leaves `error` unset, from an empty string, which sets it.
  if (startup_json::Find(object, "error")) {
    std::string message;
    startup_json::Read(object, "error", message);
    version.error = std::move(message);
  }
  startup_json::Read(object, "appVersion", version.appVersion);
  startup_json::Read(object, "resVersion", version.resVersion);
  startup_json::Read(object, "appURL", version.appURL);
  startup_json::Read(object, "channel", version.channel);
  startup_json::Read(object, "resBaseURL", version.resBaseURL);
  startup_json::ReadArray(object, "files", version.files, ReadResInfo);
  return version;
}

ServerVersion ServerVersion::ParseCached(std::string_view text) {
  // The dotted form is parsed only for its exception: a bad resVersion fails here, while loading,
  // and not in a later CompareVersion.
  ServerVersion version = Parse(text);
  (void)DottedVersion::Parse(version.resVersion);
  return version;
}

BundleVersion BundleVersion::Parse(std::string_view text) {
  nlohmann::json object = startup_json::ParseObject(text);
  BundleVersion version;
  startup_json::Read(object, "appVersion", version.appVersion);
  startup_json::Read(object, "resVersion", version.resVersion);
  return version;
}

// Parts compare as numbers: "1.0.10" against "1.0.9" gives 1, where comparing the texts would give
// -1.
int CompareVersion(std::string_view a, std::string_view b) {
  auto order = DottedVersion::Parse(a) <=> DottedVersion::Parse(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}
