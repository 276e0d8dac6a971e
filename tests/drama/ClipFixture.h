/*
 * Builds timelines from JSON text in memory: Clip writes one clip, and Director joins clips into
 * tracks, packs them into a bundle, loads it back and returns a director that waits for Play.
 * Exposed names are bound on that director before Play, and Real is called after it to reach the
 * drama object behind a clip. Frame makes the data for notices that a test sends by hand.
 */
#pragma once
// Clip tests: the drama stack without a map, and directors on timelines
// written by the test (one bundle per timeline), so each case shows its
// clips and times. Clips made here belong to no drama.

#include <memory>
#include <string>
#include <vector>

#include "DramaFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "ui/params/ParamPlayableAsset.h"

namespace dramatest {

class ClipFixture : public DramaFixture {
 protected:
  // A parameter clip: {"typeName": type, "stringParams": strings, exposed}.
  static std::string Clip(double start, double duration, const std::string& type,
                          const std::vector<std::pair<std::string, std::string>>& strings = {},
                          const std::vector<std::pair<std::string, std::string>>& exposed = {}) {
    nlohmann::json sp = {{"typeName", type}};
    if (!strings.empty()) {
      // Parallel arrays: label i names value i, so both grow in the same pass. {"Hour", "7"} gives
      // labels ["Hour"] and values ["7"]. Without strings the key is left out.
      nlohmann::json labels = nlohmann::json::array(), values = nlohmann::json::array();
      for (const auto& [k, v] : strings) labels.push_back(k), values.push_back(v);
      sp["stringParams"] = {{"labels", labels}, {"values", values}};
    }
    if (!exposed.empty()) {
      nlohmann::json labels = nlohmann::json::array(), values = nlohmann::json::array();
      // The value is a name, not an object. For {"parentObj", "stage"} the test has to call
      // SetReferenceValue("stage", ...) on the director.
      for (const auto& [k, v] : exposed) labels.push_back(k), values.push_back({{"exposedName", v}});
      sp["exposedObjectParams"] = {{"labels", labels}, {"values", values}};
    }
    nlohmann::json clip = {{"start", start}, {"duration", duration},
                           {"asset", {{"type", "ParamPlayableAsset"}, {"serializedParam", sp}}}};
    return clip.dump();
  }
  // A director (not yet playing) on a timeline of `tracks`, each a list of clips.
  engine::PlayableDirector* Director(const std::vector<std::vector<std::string>>& tracks, double duration,
                                     const std::string& object = "Timeline") {
    std::string json = R"({"duration": )" + std::to_string(duration) + R"(, "tracks": [)";
    for (size_t t = 0; t < tracks.size(); ++t) {
      // Tracks are named T0, T1 and so on; the clips are pasted in unescaped, so each must already
      // be valid JSON.
      json += (t ? "," : "") + std::string(R"({"type": "PlayableTrack", "name": "T)") + std::to_string(t) +
              R"(", "clips": [)";
      for (size_t c = 0; c < tracks[t].size(); ++c) json += (c ? "," : "") + tracks[t][c];
      json += "]}";
    }
    json += "]}";
    // Numbered by the bundles made so far, so two timelines of one test get different names.
    engine::BundleWriter writer("clip_timeline_" + std::to_string(bundles_.size()));
    std::string error;
    EXPECT_TRUE(writer.Add(engine::AssetKind::TimelineAsset, "t", std::string_view(json), &error)) << error;
    bundles_.push_back(engine::AssetBundle::LoadFromMemory(writer.Finish(&error)));
    auto* director = engine::SceneObject::Create(object)->AddComponent<engine::PlayableDirector>();
    // Keeps the timeline still until the test has bound its references and calls Play.
    director->playOnAwake = false;
    director->SetPlayableAsset(bundles_.back()->LoadAsset<engine::TimelineAsset>("t"));
    return director;
  }
  // Gives null when the clip there is of another type, so tests check the result. The adapter
  // keeps the ownership.
  template <class T>
  static T* Real(engine::PlayableDirector* director, size_t track, size_t clip) {
    auto* adapter = director->GetClipPlayable(track, clip).GetBehaviour<ParamPlayableBehaviour>();
    return adapter ? dynamic_cast<T*>(adapter->real().get()) : nullptr;
  }
  static engine::FrameData Frame(engine::PlayState state) {
    engine::FrameData info;
    info.effectivePlayState = state;
    return info;
  }

  // Held as long as the fixture, because the directors use assets loaded from these bundles.
  std::vector<std::shared_ptr<engine::AssetBundle>> bundles_;
};

}  // namespace dramatest
