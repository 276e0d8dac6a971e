/*
 * Turns JSON text into shared post-process data and hands it to components. Profiles and resources
 * take the same route: FromAsset has ObjectOf check and parse the asset, then wraps the result
 * under the asset's name. A volume can instead build its profile in Awake from its own template
 * strings. A layer counts as initialised once Init has given it non-null resources.
 */
#include "boot/sound/PostProcess.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/SerializedFields.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "qz/Logger.h"

namespace {

// The JSON object a text asset holds; none (logged) for anything else.
std::shared_ptr<const nlohmann::json> ObjectOf(const std::shared_ptr<engine::Asset>& asset, const char* what) {
  // The kind check also makes the static_cast below valid.
  if (!engine::IsAlive(asset) || asset->kind() != engine::AssetKind::TextAsset) {
    Qz::Logger::LogErrorFormat("{0} is not a text asset: {1}", what, asset ? asset->name() : std::string());
    return nullptr;
  }
  const std::string& text = static_cast<const engine::TextAsset&>(*asset).text();
  // Blank text would fail to parse, so it is answered here with an empty object.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    return std::make_shared<nlohmann::json>(nlohmann::json::object());
  // With exceptions off, malformed text gives a discarded value. That is not an object either, so
  // the one check below rejects both "{" and "[1]".
  auto value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_object()) {
    Qz::Logger::LogErrorFormat("{0} is not a JSON object: {1}", what, asset->name());
    return nullptr;
  }
  return std::make_shared<nlohmann::json>(std::move(value));
}

}  // namespace

// Null settings become an empty object, because settings() dereferences the pointer unchecked.
PostProcessProfile::PostProcessProfile(std::string name, std::shared_ptr<const nlohmann::json> settings)
    : name_(std::move(name)),
      settings_(settings ? std::move(settings) : std::make_shared<nlohmann::json>(nlohmann::json::object())) {}

std::shared_ptr<PostProcessProfile> PostProcessProfile::FromAsset(const std::shared_ptr<engine::Asset>& asset) {
  auto settings = ObjectOf(asset, "post-process profile");
  if (!settings) return nullptr;
  return std::make_shared<PostProcessProfile>(asset->name(), std::move(settings));
}

PostProcessResources::PostProcessResources(std::string name, std::shared_ptr<const nlohmann::json> data)
    : name_(std::move(name)),
      data_(data ? std::move(data) : std::make_shared<nlohmann::json>(nlohmann::json::object())) {}

std::shared_ptr<PostProcessResources> PostProcessResources::FromAsset(const std::shared_ptr<engine::Asset>& asset) {
  auto data = ObjectOf(asset, "post-process resources");
  if (!data) return nullptr;
  return std::make_shared<PostProcessResources>(asset->name(), std::move(data));
}

void PostProcessVolume::Awake() {
  // A profile assigned before Awake wins over the template fields; without a profile name the
  // volume stays without one.
  if (profile || profileName.empty()) return;
  // Stays null when the settings text is empty or unusable; the volume then still gets a profile
  // of that name, with no settings.
  std::shared_ptr<nlohmann::json> settings;
  if (!profileSettings.empty()) {
    auto value = nlohmann::json::parse(profileSettings, nullptr, false);
    if (value.is_object()) {
      settings = std::make_shared<nlohmann::json>(std::move(value));
    } else {
      Qz::Logger::LogErrorFormat("post-process profile settings are not a JSON object: {0}", profileName);
    }
  }
  profile = std::make_shared<PostProcessProfile>(profileName, std::move(settings));
}

void PostProcessLayer::Init(std::shared_ptr<PostProcessResources> resources) { resources_ = std::move(resources); }

void RegisterPostProcessTypes() {
  // The volume's name stands for both types, so the two registrations must stay together.
  if (engine::ComponentRegistry::Find("PostProcessVolume")) return;
  engine::SerializedFields::Register<PostProcessVolume>("PostProcessVolume")
      .Field("isGlobal", &PostProcessVolume::isGlobal)
      .Field("profileName", &PostProcessVolume::profileName)
      .Field("profileSettings", &PostProcessVolume::profileSettings);
  engine::SerializedFields::Register<PostProcessLayer>("PostProcessLayer");
}
