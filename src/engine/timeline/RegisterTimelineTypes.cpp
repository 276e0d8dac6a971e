/*
 * Connects timelines to the engine's registries: two JSON field readers turn a timeline name and a
 * table entry into a director's members, and one function registers the bundle decoder, the clip
 * asset classes and the director's fields. The readers are template specializations, so they must
 * stay above the Field calls that instantiate them. Each reader returns false with an error text
 * when the value has the wrong shape.
 */
#include "engine/timeline/RegisterTimelineTypes.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/SerializedFields.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

template <>
struct FieldJson<std::shared_ptr<TimelineAsset>> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, std::shared_ptr<TimelineAsset>& out, const FieldReadContext&,
                   std::string* error) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return detail::Fail(error, "is not a timeline name");
    const std::string name = v.get<std::string>();
    // Bundles are tried in list order and the first that yields the name wins, so when two hold
    // the same name the earlier one supplies it. The bundle has to be loaded before the template
    // is read.
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
      if (auto asset = bundle->LoadAsset<TimelineAsset>(name)) {
        out = std::move(asset);
        return true;
      }
    }
    return detail::Fail(error, "names the timeline '" + name + "', which no open bundle holds");
  }
};

template <>
struct FieldJson<DirectorReference> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& v, DirectorReference& out, const FieldReadContext& context,
                   std::string* error) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string())
      return detail::Fail(error, "is not {\"name\": ..., \"object\": ...}");
    out.name = v["name"].get<std::string>();
    // An entry without an object keeps its name and gets an empty reference.
    if (!v.contains("object")) {
      out.object = nullptr;
      return true;
    }
    return FieldJson<Ref<Object>>::Read(v["object"], out.object, context, error);
  }
};

void RegisterTimelineTypes() {
  // Set before the registrations, so a repeated call returns at once; a plain bool is enough on
  // the main thread.
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  AssetDecoders::Register(AssetKind::TimelineAsset, &TimelineAsset::Decode);
  PlayableAssetTypes::Register<AnimationPlayableAsset>("AnimationPlayableAsset");
  PlayableAssetTypes::Register<AudioPlayableAsset>("AudioPlayableAsset");
  SerializedFields::Register<PlayableDirector>("PlayableDirector")
      .Field("playableAsset", &PlayableDirector::asset_)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("initialTime", &PlayableDirector::initialTime)
      .Field("bindings", &PlayableDirector::bindings_)
      .Field("exposedReferences", &PlayableDirector::references_);
}

}  // namespace engine
