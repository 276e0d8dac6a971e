#pragma once
// Post-processing as data: profiles of effect settings (bloom, colour
// grading, depth of field, vignette), volumes that carry a profile with a
// weight, and the layer component on a camera that says which volumes it
// listens to. Nothing is drawn; PostProcessLayer::Blend gives the settings a
// camera would render with, so tests and game code see the blend.
//
// Parameters. Every setting is a PostProcessParameter: a value and an
// override flag. A profile only changes what it overrides; everything else
// keeps the effect's default (an effect left out of every volume is off).
//
// Blending. The volumes that count for a layer are the enabled, global
// volumes on active objects whose object layer is in the layer's
// volumeLayer mask, with a profile and a weight above 0. They apply from
// the lowest priority to the highest (equal priorities in the order they
// were enabled): each overridden number or colour moves from the value so
// far towards the profile's by the volume's weight (0..1); switches and
// whole numbers take the profile's value. Volumes that are not global
// (shaped by a collider and a blend distance) take no part here.
//
// Profiles. sharedProfile is the asset as loaded, shared with every other
// user. profile() gives the volume its own copy, made on first access from
// the shared one (named "<name> (Instance)"); SetProfile gives it one to
// own outright. The volume blends with its own copy when it has one, else
// with the shared profile.
//
// Profiles travel as text assets (the bundle "shaders" holds the game's),
// each a JSON object; every block and key is optional; a block puts its
// effect in the profile, switched on unless "enabled" is false, and each
// key given overrides that setting:
//   {"bloom": {"intensity": 2, "threshold": 1, "softKnee": 0.5,
//              "color": [1, 1, 1, 1]},
//    "colorGrading": {"temperature": 0, "tint": 0, "postExposure": 0,
//                     "saturation": 0, "contrast": 0,
//                     "colorFilter": [1, 1, 1, 1]},
//    "depthOfField": {"focusDistance": 10, "aperture": 5.6,
//                     "focalLength": 50},
//    "vignette": {"intensity": 0.3, "smoothness": 0.2, "roundness": 1,
//                 "color": [0, 0, 0, 1], "center": [0.5, 0.5]}}
// An empty text is a profile without effects. A template's volume carries
// its starting profile inline as the field "sharedProfile": the same
// object plus "name". The layer's resources are a text asset too:
// {"shaders": ["name", ...]}.
//
// Threads: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

void RegisterRenderTypes();
class SceneObject;

template <class T>
struct PostProcessParameter {
  T value{};
  bool overrideState = false;

  PostProcessParameter() = default;
  PostProcessParameter(T v) : value(v) {}  // NOLINT: a default value, not overridden
  void Override(T v) {
    value = v;
    overrideState = true;
  }
  operator T() const { return value; }  // NOLINT
};

struct Bloom {
  PostProcessParameter<bool> enabled{false};
  PostProcessParameter<float> intensity{0};
  PostProcessParameter<float> threshold{1};
  PostProcessParameter<float> softKnee{0.5f};
  PostProcessParameter<Color> color{Color::white()};
};

struct ColorGrading {
  PostProcessParameter<bool> enabled{false};
  PostProcessParameter<float> temperature{0};
  PostProcessParameter<float> tint{0};
  PostProcessParameter<float> postExposure{0};
  PostProcessParameter<float> saturation{0};
  PostProcessParameter<float> contrast{0};
  PostProcessParameter<Color> colorFilter{Color::white()};
};

struct DepthOfField {
  PostProcessParameter<bool> enabled{false};
  PostProcessParameter<float> focusDistance{10};
  PostProcessParameter<float> aperture{5.6f};
  PostProcessParameter<float> focalLength{50};
};

struct Vignette {
  PostProcessParameter<bool> enabled{false};
  PostProcessParameter<float> intensity{0};
  PostProcessParameter<float> smoothness{0.2f};
  PostProcessParameter<float> roundness{1};
  PostProcessParameter<Color> color{Color::black()};
  PostProcessParameter<Vector2> center{Vector2{0.5f, 0.5f}};
};

// The settings a camera renders with: every effect, blended.
struct PostProcessBlend {
  Bloom bloom;
  ColorGrading colorGrading;
  DepthOfField depthOfField;
  Vignette vignette;
};

class PostProcessProfile {
 public:
  explicit PostProcessProfile(std::string name) : name_(std::move(name)) {}

  // Reads a profile (format above); throws JsonReadError naming the fault.
  static std::shared_ptr<PostProcessProfile> FromJson(std::string name, std::string_view text);
  // The profile a text asset holds, named after the asset; none, with an
  // error logged, for another kind of asset or a text that does not read.
  static std::shared_ptr<PostProcessProfile> FromAsset(const std::shared_ptr<Asset>& asset);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The effect's settings in this profile, or nullptr when it has none.
  template <class T>
  T* GetSetting();
  template <class T>
  const T* GetSetting() const {
    return const_cast<PostProcessProfile*>(this)->GetSetting<T>();
  }
  template <class T>
  bool HasSettings() const {
    return GetSetting<T>() != nullptr;
  }
  // Adds the effect (switched on) or returns the one there.
  template <class T>
  T& AddSettings();
  template <class T>
  void RemoveSettings();

 private:
  template <class T>
  std::optional<T>& Slot();

  std::string name_;
  std::optional<Bloom> bloom_;
  std::optional<ColorGrading> colorGrading_;
  std::optional<DepthOfField> depthOfField_;
  std::optional<Vignette> vignette_;
};

class PostProcessVolume : public Component {
 public:
  PostProcessVolume() = default;
  PostProcessVolume(const PostProcessVolume& other);

  bool isGlobal() const { return isGlobal_; }
  void SetIsGlobal(bool value) { isGlobal_ = value; }
  // Clamped to 0..1.
  float weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = Mathf::Clamp01(weight); }
  float priority() const { return priority_; }
  void SetPriority(float priority) { priority_ = priority; }
  float blendDistance() const { return blendDistance_; }
  void SetBlendDistance(float distance) { blendDistance_ = distance < 0 ? 0 : distance; }

  const std::shared_ptr<PostProcessProfile>& sharedProfile() const { return sharedProfile_; }
  void SetSharedProfile(std::shared_ptr<PostProcessProfile> profile) { sharedProfile_ = std::move(profile); }
  // The volume's own profile (copied from the shared one on first access);
  // null while there is neither.
  std::shared_ptr<PostProcessProfile> profile();
  void SetProfile(std::shared_ptr<PostProcessProfile> profile) { ownProfile_ = std::move(profile); }
  bool HasInstantiatedProfile() const { return ownProfile_ != nullptr; }
  // What the volume blends with: its own profile, else the shared one.
  const std::shared_ptr<PostProcessProfile>& profileInUse() const {
    return ownProfile_ ? ownProfile_ : sharedProfile_;
  }

  // The bloom intensity of the profile the volume blends with; none when it
  // has no profile or the profile no bloom.
  std::optional<float> bloomIntensity() const;
  // Overrides the bloom intensity in the volume's own profile (copied from
  // the shared one first, as profile() does); false, changing nothing, when
  // there is no profile or it holds no bloom.
  bool SetBloomIntensity(float value);

  // Enabled volumes on active objects, in the order they were enabled.
  static const std::vector<PostProcessVolume*>& activeVolumes();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterRenderTypes();
  bool isGlobal_ = true;
  float weight_ = 1;
  float priority_ = 0;
  float blendDistance_ = 0;
  std::shared_ptr<PostProcessProfile> sharedProfile_;
  std::shared_ptr<PostProcessProfile> ownProfile_;
};

// What a camera's post-processing layer is initialised with: the shaders
// the effects need, by name (data only).
class PostProcessResources {
 public:
  explicit PostProcessResources(std::string name) : name_(std::move(name)) {}
  // From a text asset {"shaders": [...]}; none, with an error logged, for
  // anything else.
  static std::shared_ptr<PostProcessResources> FromAsset(const std::shared_ptr<Asset>& asset);

  const std::string& name() const { return name_; }
  std::vector<std::string> shaders;

 private:
  std::string name_;
};

class PostProcessLayer : public Component {
 public:
  void Init(std::shared_ptr<PostProcessResources> resources) { resources_ = std::move(resources); }
  bool isInitialized() const { return resources_ != nullptr; }
  const std::shared_ptr<PostProcessResources>& resources() const { return resources_; }

  int volumeLayer() const { return volumeLayer_; }
  void SetVolumeLayer(int mask) { volumeLayer_ = mask; }
  SceneObject* volumeTrigger() const { return volumeTrigger_.get(); }
  void SetVolumeTrigger(SceneObject* trigger) { volumeTrigger_ = trigger; }

  // The settings this camera renders with now (see the header comment).
  PostProcessBlend Blend() const;

 protected:
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend void RegisterRenderTypes();
  std::shared_ptr<PostProcessResources> resources_;
  int volumeLayer_ = 0;
  Ref<SceneObject> volumeTrigger_;
};

template <class T>
std::optional<T>& PostProcessProfile::Slot() {
  if constexpr (std::is_same_v<T, Bloom>)
    return bloom_;
  else if constexpr (std::is_same_v<T, ColorGrading>)
    return colorGrading_;
  else if constexpr (std::is_same_v<T, DepthOfField>)
    return depthOfField_;
  else {
    static_assert(std::is_same_v<T, Vignette>, "not a post-processing effect");
    return vignette_;
  }
}

template <class T>
T* PostProcessProfile::GetSetting() {
  auto& slot = Slot<T>();
  return slot ? &*slot : nullptr;
}

template <class T>
T& PostProcessProfile::AddSettings() {
  auto& slot = Slot<T>();
  if (!slot) {
    slot.emplace();
    slot->enabled.Override(true);
  }
  return *slot;
}

template <class T>
void PostProcessProfile::RemoveSettings() {
  Slot<T>().reset();
}

}  // namespace engine
