#pragma once
// The global post-process as data. Nothing is drawn: a profile is a named
// set of settings read from a text asset, a volume carries the profile the
// scene uses, and a camera renders post-processing once it has a layer
// component initialised with the shared resources.
//
//   PostProcessProfile   the settings: a name and a JSON object of effect
//                        settings ({"bloom": {"intensity": 2}, ...}), kept as
//                        they are written. Made from a text asset of the
//                        bundle "shaders" (the asset's name is the profile's).
//   PostProcessResources the shaders and lookup textures a layer needs, again
//                        as data from a text asset ("PostProcessResources" of
//                        the bundle "main").
//   PostProcessVolume    component: `profile` (the volume's own profile is
//                        the one its template names, see Register) and
//                        `isGlobal`.
//   PostProcessLayer     camera component: Init(resources), `volumeLayer`
//                        (which layers' volumes apply) and `volumeTrigger`
//                        (the transform volumes are measured from).
//
// Threads: main thread only.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/LayerMask.h"

namespace engine {
class Asset;
class SceneObject;
}  // namespace engine

class PostProcessProfile {
 public:
  PostProcessProfile(std::string name, std::shared_ptr<const nlohmann::json> settings);
  // The profile a text asset describes (its text is the settings object; an
  // empty text is a profile without settings); none (logged) when the asset
  // is not a text asset or its text is not a JSON object.
  static std::shared_ptr<PostProcessProfile> FromAsset(const std::shared_ptr<engine::Asset>& asset);

  const std::string& name() const { return name_; }
  const nlohmann::json& settings() const { return *settings_; }

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> settings_;
};

class PostProcessResources {
 public:
  PostProcessResources(std::string name, std::shared_ptr<const nlohmann::json> data);
  // As PostProcessProfile::FromAsset.
  static std::shared_ptr<PostProcessResources> FromAsset(const std::shared_ptr<engine::Asset>& asset);

  const std::string& name() const { return name_; }
  const nlohmann::json& data() const { return *data_; }

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> data_;
};

class PostProcessVolume : public engine::Component {
 public:
  bool isGlobal = true;
  // Template field: the name of the profile the volume starts with. Its
  // settings come from "profileSettings" (a JSON object, may be absent).
  std::string profileName;
  std::string profileSettings;
  std::shared_ptr<PostProcessProfile> profile;

 protected:
  // Builds `profile` from the template fields when none was given.
  void Awake() override;
};

class PostProcessLayer : public engine::Component {
 public:
  engine::LayerMask volumeLayer;
  engine::Ref<engine::SceneObject> volumeTrigger;

  void Init(std::shared_ptr<PostProcessResources> resources);
  const std::shared_ptr<PostProcessResources>& resources() const { return resources_; }
  bool initialised() const { return resources_ != nullptr; }

 private:
  std::shared_ptr<PostProcessResources> resources_;
};

// Registers "PostProcessVolume" (fields isGlobal, profileName,
// profileSettings) and "PostProcessLayer". Idempotent.
void RegisterPostProcessTypes();
