/*
 * Reads post-process profiles from JSON and mixes those of the enabled volumes into one set of
 * effect values for a layer. FromAsset fetches the text and FromJson fills in the effects whose
 * blocks are present, overriding just the parameters that are written there. Volumes enter a
 * shared list when enabled and leave it when disabled. Blend filters that list, sorts it by
 * priority and mixes each volume over the result so far, skipping parameters that are not
 * overridden.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRead.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// The list does not own the volumes, so each must leave it through OnDisable before it is
// destroyed. Its order is the order of enabling, which settles ties of priority in Blend. Being a
// local static, it exists from its first use.
std::vector<PostProcessVolume*>& Volumes() {
  static std::vector<PostProcessVolume*> volumes;
  return volumes;
}

// --- reading profile entries

void ReadBool(const JsonReader& r, const char* key, PostProcessParameter<bool>& p) {
  // An absent key leaves the parameter as its settings type made it, so a profile can set one
  // value of an effect and leave the others to other volumes. The float, colour and vector readers
  // work the same way.
  if (r.Has(key)) p.Override(r.Bool(key, p.value));
}
void ReadFloat(const JsonReader& r, const char* key, PostProcessParameter<float>& p) {
  if (r.Has(key)) p.Override(r.Float(key, p.value));
}
void ReadColor(const JsonReader& r, const char* key, PostProcessParameter<Color>& p) {
  if (r.Has(key)) p.Override(r.ColorValue(key, p.value));
}
void ReadVector2(const JsonReader& r, const char* key, PostProcessParameter<Vector2>& p) {
  if (r.Has(key)) p.Override(r.Vector2Value(key, p.value));
}

// A block: the effect is in the profile and on unless "enabled" says not.
template <class T>
T* Block(PostProcessProfile& profile, const JsonReader& top, const char* key, std::initializer_list<const char*> keys,
         std::unique_ptr<JsonReader>* reader) {
  const nlohmann::json* block = top.Object(key);
  // The reader is not touched in this case and may still belong to an earlier block, so callers
  // may use it only when the result is not null.
  if (!block) return nullptr;
  *reader = std::make_unique<JsonReader>(*block, top.where() + "." + key);
  (*reader)->AllowOnly(keys);
  // The settings belong to the profile; the pointer returned below only refers to them.
  T& settings = profile.AddSettings<T>();
  ReadBool(**reader, "enabled", settings.enabled);
  return &settings;
}

// --- blending

template <class T>
void Mix(PostProcessParameter<T>& into, const PostProcessParameter<T>& from, float t) {
  // Whatever volumes of lower priority left in the result stays.
  if (!from.overrideState) return;
  if constexpr (std::is_same_v<T, float>) {
    // A weighted step from the current result toward the new value: from 2 toward 10 with t 0.25
    // gives 4. Colours and vectors do the same for each component.
    into.value = into.value + (from.value - into.value) * t;
  } else if constexpr (std::is_same_v<T, Color>) {
    into.value = Color{into.value.r + (from.value.r - into.value.r) * t, into.value.g + (from.value.g - into.value.g) * t,
                       into.value.b + (from.value.b - into.value.b) * t, into.value.a + (from.value.a - into.value.a) * t};
  } else if constexpr (std::is_same_v<T, Vector2>) {
    into.value = Vector2{into.value.x + (from.value.x - into.value.x) * t, into.value.y + (from.value.y - into.value.y) * t};
  } else {
    // The new value is taken whole, however small the weight: a volume at weight 0.1 still
    // switches an effect on or off.
    into.value = from.value;  // switches and whole numbers do not blend
  }
  // Marks the result as set by some volume, which tells it apart from an untouched default.
  into.overrideState = true;
}

// Each parameter is mixed on its own. A parameter added to an effect needs a line in its MixInto
// and one in FromJson, or it will be missing from the blend or from the profile.
void MixInto(Bloom& a, const Bloom& b, float t) {
  Mix(a.enabled, b.enabled, t);
  Mix(a.intensity, b.intensity, t);
  Mix(a.threshold, b.threshold, t);
  Mix(a.softKnee, b.softKnee, t);
  Mix(a.color, b.color, t);
}
void MixInto(ColorGrading& a, const ColorGrading& b, float t) {
  Mix(a.enabled, b.enabled, t);
  Mix(a.temperature, b.temperature, t);
  Mix(a.tint, b.tint, t);
  Mix(a.postExposure, b.postExposure, t);
  Mix(a.saturation, b.saturation, t);
  Mix(a.contrast, b.contrast, t);
  Mix(a.colorFilter, b.colorFilter, t);
}
void MixInto(DepthOfField& a, const DepthOfField& b, float t) {
  Mix(a.enabled, b.enabled, t);
  Mix(a.focusDistance, b.focusDistance, t);
  Mix(a.aperture, b.aperture, t);
  Mix(a.focalLength, b.focalLength, t);
}
// The centre moves in both coordinates: from (0.5, 0.5) toward (0.7, 0.5) at weight 0.5 it becomes
// (0.6, 0.5).
void MixInto(Vignette& a, const Vignette& b, float t) {
  Mix(a.enabled, b.enabled, t);
  Mix(a.intensity, b.intensity, t);
  Mix(a.smoothness, b.smoothness, t);
  Mix(a.roundness, b.roundness, t);
  Mix(a.color, b.color, t);
  Mix(a.center, b.center, t);
}

}  // namespace

// --- profile

namespace {

// The text of a live text asset, or none with an error naming `what`.
const std::string* TextOf(const std::shared_ptr<Asset>& asset, const char* what) {
  // The kind check is what makes the static_cast below valid. A null asset is reported with an
  // empty name.
  if (!IsAlive(asset) || asset->kind() != AssetKind::TextAsset) {
    Log::Error(std::string(what) + " is not a text asset: " + (asset ? asset->name() : std::string()));
    return nullptr;
  }
  // Points into the asset, so the caller must keep the asset alive while it uses the text.
  return &static_cast<const TextAsset&>(*asset).text();
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::shared_ptr<PostProcessProfile> PostProcessProfile::FromJson(std::string name, std::string_view text) {
  // Blank text is a valid profile without effects, not an error.
  if (Blank(text)) return std::make_shared<PostProcessProfile>(std::move(name));
  // The last argument turns off parse exceptions; bad text comes back as a discarded value, so it
  // is reported as a JsonReadError like the other faults.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw JsonReadError(name + ": not a JSON object");
  // Removed before AllowOnly sees the keys, since it is not in the list given there.
  json.erase("name");  // the name a template gives it inline
  auto profile = std::make_shared<PostProcessProfile>(name);
  const JsonReader top(json, name);
  top.AllowOnly({"bloom", "colorGrading", "depthOfField", "vignette"});
  // One reader is shared by the four blocks below; each Block call that finds its key replaces it.
  std::unique_ptr<JsonReader> r;
  if (Bloom* b = Block<Bloom>(*profile, top, "bloom", {"enabled", "intensity", "threshold", "softKnee", "color"}, &r)) {
    ReadFloat(*r, "intensity", b->intensity);
    ReadFloat(*r, "threshold", b->threshold);
    ReadFloat(*r, "softKnee", b->softKnee);
    ReadColor(*r, "color", b->color);
  }
  if (ColorGrading* c = Block<ColorGrading>(
          *profile, top, "colorGrading",
          {"enabled", "temperature", "tint", "postExposure", "saturation", "contrast", "colorFilter"}, &r)) {
    ReadFloat(*r, "temperature", c->temperature);
    ReadFloat(*r, "tint", c->tint);
    ReadFloat(*r, "postExposure", c->postExposure);
    ReadFloat(*r, "saturation", c->saturation);
    ReadFloat(*r, "contrast", c->contrast);
    ReadColor(*r, "colorFilter", c->colorFilter);
  }
  if (DepthOfField* d = Block<DepthOfField>(*profile, top, "depthOfField",
                                            {"enabled", "focusDistance", "aperture", "focalLength"}, &r)) {
    ReadFloat(*r, "focusDistance", d->focusDistance);
    ReadFloat(*r, "aperture", d->aperture);
    ReadFloat(*r, "focalLength", d->focalLength);
  }
  if (Vignette* v = Block<Vignette>(*profile, top, "vignette",
                                    {"enabled", "intensity", "smoothness", "roundness", "color", "center"}, &r)) {
    ReadFloat(*r, "intensity", v->intensity);
    ReadFloat(*r, "smoothness", v->smoothness);
    ReadFloat(*r, "roundness", v->roundness);
    ReadColor(*r, "color", v->color);
    ReadVector2(*r, "center", v->center);
  }
  return profile;
}

// Turns a JsonReadError from FromJson into a log entry and a null result, so callers must be ready
// for null. Blank text still gives an empty profile.
std::shared_ptr<PostProcessProfile> PostProcessProfile::FromAsset(const std::shared_ptr<Asset>& asset) {
  const std::string* text = TextOf(asset, "post-process profile");
  if (!text) return nullptr;
  try {
    return FromJson(asset->name(), *text);
  } catch (const JsonReadError& e) {
    Log::Error(std::string("post-process profile does not read: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<PostProcessResources> PostProcessResources::FromAsset(const std::shared_ptr<Asset>& asset) {
  const std::string* text = TextOf(asset, "post-process resources");
  if (!text) return nullptr;
  auto resources = std::make_shared<PostProcessResources>(asset->name());
  if (Blank(*text)) return resources;
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  try {
    // Thrown inside the try so that malformed text and bad entries end in the same catch, which
    // logs them.
    if (json.is_discarded() || !json.is_object()) throw JsonReadError(asset->name() + ": not a JSON object");
    const JsonReader reader(json, asset->name());
    reader.AllowOnly({"shaders"});
    // Without this key the list simply stays empty.
    if (const nlohmann::json* shaders = reader.Array("shaders"))
      for (const auto& shader : *shaders) {
        if (!shader.is_string()) throw JsonReadError(asset->name() + ".shaders: holds a value that is not a text");
        resources->shaders.push_back(shader.get<std::string>());
      }
  } catch (const JsonReadError& e) {
    Log::Error(std::string("post-process resources do not read: ") + e.what());
    // Shader names read before the fault are dropped with the object; a half-read list is not
    // returned.
    return nullptr;
  }
  return resources;
}

// --- volume

PostProcessVolume::PostProcessVolume(const PostProcessVolume& other)
    : Component(other),
      isGlobal_(other.isGlobal_),
      weight_(other.weight_),
      priority_(other.priority_),
      blendDistance_(other.blendDistance_),
      // A copy shares the original's shared profile and makes its own copy
      // only when asked.
      sharedProfile_(other.sharedProfile_) {}

std::shared_ptr<PostProcessProfile> PostProcessVolume::profile() {
  // The copy is made on the first request and returned again by later ones. Without a shared
  // profile there is nothing to copy, and the result is null.
  if (!ownProfile_ && sharedProfile_) {
    ownProfile_ = std::make_shared<PostProcessProfile>(*sharedProfile_);
    ownProfile_->SetName(sharedProfile_->name() + " (Instance)");
  }
  return ownProfile_;
}

std::optional<float> PostProcessVolume::bloomIntensity() const {
  const auto& inUse = profileInUse();
  const Bloom* bloom = inUse ? inUse->GetSetting<Bloom>() : nullptr;
  if (!bloom) return std::nullopt;
  // The stored value is given even when the effect is disabled or the parameter is not overridden.
  return bloom->intensity.value;
}

bool PostProcessVolume::SetBloomIntensity(float value) {
  const auto& inUse = profileInUse();
  // Tested before profile() is called, so a volume without bloom gets no copy of its profile.
  if (!inUse || !inUse->HasSettings<Bloom>()) return false;
  // Written to the volume's own copy, so other volumes that share the profile keep their
  // intensity.
  profile()->GetSetting<Bloom>()->intensity.Override(value);
  return true;
}

void PostProcessVolume::OnEnable() { Volumes().push_back(this); }

void PostProcessVolume::OnDisable() {
  auto& list = Volumes();
  // Removal keeps the order of the remaining volumes, and a volume that is not in the list changes
  // nothing.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// This is the live list, not a snapshot: enabling or disabling a volume while walking it
// invalidates iterators.
const std::vector<PostProcessVolume*>& PostProcessVolume::activeVolumes() { return Volumes(); }

// --- layer

void PostProcessLayer::RemapReferences(const RefRemap& remap) { remap.Apply(volumeTrigger_); }

PostProcessBlend PostProcessLayer::Blend() const {
  std::vector<PostProcessVolume*> counted;
  for (PostProcessVolume* volume : Volumes()) {
    const auto& profile = volume->profileInUse();
    // Volumes that are not global take no part, whatever their weight.
    if (!volume->isGlobal() || volume->weight() <= 0 || !profile) continue;
    // volumeLayer_ is a bit mask of layers. With mask 257, which is bits 0 and 8, a volume on
    // layer 8 passes (1 << 8 is 256) and one on layer 3 is skipped.
    if ((volumeLayer_ & (1 << volume->gameObject()->layer())) == 0) continue;
    counted.push_back(volume);
  }
  // Ascending, so the highest priority is mixed last and has the final say. The sort must be
  // stable: among equal priorities the volume enabled later is then mixed later.
  std::stable_sort(counted.begin(), counted.end(),
                   [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority() < b->priority(); });
  PostProcessBlend blend;
  for (const PostProcessVolume* volume : counted) {
    const PostProcessProfile& p = *volume->profileInUse();
    // The weight counts against the result so far, not against the other weights: an intensity of
    // 2 at weight 1 followed by 6 at weight 0.5 gives 4.
    const float w = volume->weight();
    if (const Bloom* s = p.GetSetting<Bloom>()) MixInto(blend.bloom, *s, w);
    if (const ColorGrading* s = p.GetSetting<ColorGrading>()) MixInto(blend.colorGrading, *s, w);
    if (const DepthOfField* s = p.GetSetting<DepthOfField>()) MixInto(blend.depthOfField, *s, w);
    if (const Vignette* s = p.GetSetting<Vignette>()) MixInto(blend.vignette, *s, w);
  }
  return blend;
}

}  // namespace engine
