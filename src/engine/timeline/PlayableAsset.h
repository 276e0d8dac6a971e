#pragma once
// Clip assets of timelines, created by class name.
//
// A clip of a timeline names its asset class and carries the class's
// fields: {"type": "ParamPlayableAsset", "serializedParam": {...}}. The
// class is registered once at start-up:
//   engine::PlayableAssetTypes::Register<FadeAsset>("FadeAsset");
// When a director builds its graph, the timeline makes one object of the
// class per clip (the first time it is played), hands it the clip's JSON
// (Read) and asks it for the clip's playable (CreatePlayable), whose
// behaviour then gets the clip's notices (Playable.h). A class no one
// registered, or fields the class refuses, are logged once per clip and the
// clip is left out; the rest of the timeline plays.
//
// Built in: "AnimationPlayableAsset" {"clip": "<clip name>"} (the clips of
// animation tracks, see TimelineAsset.h) and "AudioPlayableAsset"
// {"clip": "<sound name>", "volume": 1, "loop": false} (audio tracks: no
// sound is made headless; the behaviour tells whether it plays).
//
// Threads: main thread only.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/timeline/Playable.h"

namespace engine {

class AnimationClip;
class SceneObject;

class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  // Reads the clip's fields (the clip's "asset" object); false with a reason.
  virtual bool Read(const nlohmann::json& fields, std::string* error) {
    (void)fields, (void)error;
    return true;
  }
  // The playable of one clip; `owner` is the director's object.
  virtual Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) = 0;
  // The clip's natural length (0: none).
  virtual double duration() const { return 0; }
};

// A clip asset whose playable carries a new B.
template <class B>
class BehaviourPlayableAsset : public PlayableAsset {
 public:
  Playable CreatePlayable(PlayableGraph& graph, SceneObject*) override {
    return graph.CreatePlayable(std::make_shared<B>());
  }
};

class PlayableAssetTypes {
 public:
  using Factory = std::unique_ptr<PlayableAsset> (*)();
  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<PlayableAsset, T>, "clip assets derive from engine::PlayableAsset");
    Add(std::move(name), []() -> std::unique_ptr<PlayableAsset> { return std::make_unique<T>(); });
  }
  // A new object of the class registered under `name`, or none.
  static std::unique_ptr<PlayableAsset> Create(std::string_view name);

 private:
  static void Add(std::string name, Factory factory);
};

// The clip of an animation track: its animation events reach the bound
// object's components as the playhead passes them.
class AnimationPlayableAsset : public PlayableAsset {
 public:
  bool Read(const nlohmann::json& fields, std::string* error) override;
  Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) override;
  double duration() const override;
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }

 private:
  std::shared_ptr<AnimationClip> clip_;
};

class AnimationPlayableBehaviour : public PlayableBehaviour {
 public:
  std::shared_ptr<AnimationClip> clip;
  // Last local time processed (seconds into the clip), -1 before the first.
  double lastTime = -1;
  float weight = 0;
  bool playing = false;
  void OnBehaviourPlay(Playable playable, const FrameData& info) override;
  void OnBehaviourPause(Playable playable, const FrameData& info) override;
  void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override;
};

class AudioPlayableAsset : public PlayableAsset {
 public:
  bool Read(const nlohmann::json& fields, std::string* error) override;
  Playable CreatePlayable(PlayableGraph& graph, SceneObject* owner) override;
  std::string clipName;
  float volume = 1;
  bool loop = false;
};

class AudioPlayableBehaviour : public PlayableBehaviour {
 public:
  std::string clipName;
  float volume = 1;
  bool loop = false;
  bool isPlaying = false;
  float weight = 0;
  void OnBehaviourPlay(Playable playable, const FrameData& info) override;
  void OnBehaviourPause(Playable playable, const FrameData& info) override;
  void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) override;
};

}  // namespace engine
