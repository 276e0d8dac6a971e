/*
 * Holds the registry that maps class names to factories, and the two built-in clip assets. An
 * asset's Read takes its settings from JSON, CreatePlayable copies them into a new behaviour on a
 * graph node, and that behaviour then follows the play, frame and pause notices. The animation
 * behaviour turns the movement between two frames into calls on the bound object, whereas the
 * audio one just records its state.
 */
#include "engine/timeline/PlayableAsset.h"

#include <any>
#include <cmath>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/JsonRead.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A function-local static exists from its first use, so registration works even during static
// initialization. std::less<> lets find take a string_view without building a string.
std::map<std::string, PlayableAssetTypes::Factory, std::less<>>& Factories() {
  static std::map<std::string, PlayableAssetTypes::Factory, std::less<>> factories;
  return factories;
}

// The object a track's binding names: a scene object, or a component's.
SceneObject* ObjectOf(Object* bound) {
  if (auto* object = dynamic_cast<SceneObject*>(bound)) return object;
  if (auto* component = dynamic_cast<Component*>(bound)) return component->gameObject();
  return nullptr;
}

}  // namespace

// Registering a name again replaces the earlier factory.
void PlayableAssetTypes::Add(std::string name, Factory factory) { Factories()[std::move(name)] = factory; }

std::unique_ptr<PlayableAsset> PlayableAssetTypes::Create(std::string_view name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

// --- Animation clips ---------------------------------------------------------

bool AnimationPlayableAsset::Read(const nlohmann::json& fields, std::string* error) {
  try {
    JsonReader reader(fields, "AnimationPlayableAsset");
    reader.AllowOnly({"type", "clip"});
    const std::string name = reader.String("clip", "");
    // The first open bundle that yields the clip wins, so list order decides between equal names.
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
      if ((clip_ = bundle->LoadAsset<AnimationClip>(name))) break;
    if (!clip_) {
      *error = "names the clip '" + name + "', which no open bundle holds";
      return false;
    }
    return true;
  } catch (const JsonReadError& e) {
    *error = e.what();
    return false;
  }
}

Playable AnimationPlayableAsset::CreatePlayable(PlayableGraph& graph, SceneObject*) {
  auto behaviour = std::make_shared<AnimationPlayableBehaviour>();
  behaviour->clip = clip_;
  return graph.CreatePlayable(behaviour, duration());
}

double AnimationPlayableAsset::duration() const { return clip_ ? clip_->length() : 0; }

void AnimationPlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) {
  playing = true;
  // A negative time marks the first frame after entry, so that events at the very point of entry
  // are not missed.
  lastTime = -1;
}

void AnimationPlayableBehaviour::OnBehaviourPause(Playable, const FrameData&) { playing = false; }

void AnimationPlayableBehaviour::ProcessFrame(Playable playable, const FrameData& info, Object* playerData) {
  weight = info.weight;
  const double now = playable.GetTime();
  const double from = lastTime;
  // Stored before the early return below, so after a backward jump, which fires nothing, the next
  // frame measures from the new position.
  lastTime = now;
  SceneObject* target = ObjectOf(playerData);
  if (!clip || !target || clip->events().empty() || now < from) return;
  // Events in (from, now]; at the first frame inside the clip, [start, now].
  // The weak reference ends the calls when one of them destroys the target.
  Ref<SceneObject> alive(target);
  const double length = clip->length();
  for (const AnimationEvent& e : clip->events()) {
    double at = e.time;
    if (clip->isLooping() && length > 0) {
      // The pass the playhead is in.
      at += std::floor(now / length) * length;
      if (at > now) at -= length;
    }
    // In the first pass of a looping clip the step back can give a time before the clip began
    // (event 1.5, length 2, now 0.6 gives -0.5); at >= 0 rejects it.
    const bool reached = from < 0 ? at <= now && at >= 0 : at > from && at <= now;
    if (!reached) continue;
    std::any arg;
    switch (e.argument) {
      case AnimationEvent::Argument::None: break;
      case AnimationEvent::Argument::String: arg = e.stringParameter; break;
      case AnimationEvent::Argument::Int: arg = e.intParameter; break;
      case AnimationEvent::Argument::Float: arg = e.floatParameter; break;
    }
    alive->SendMessage(e.functionName, std::move(arg));
    if (!alive || alive->isBeingDestroyed()) return;
  }
}

// --- Audio clips ---------------------------------------------------------------

bool AudioPlayableAsset::Read(const nlohmann::json& fields, std::string* error) {
  try {
    JsonReader reader(fields, "AudioPlayableAsset");
    reader.AllowOnly({"type", "clip", "volume", "loop"});
    clipName = reader.String("clip", "");
    volume = reader.Float("volume", 1);
    loop = reader.Bool("loop", false);
    return true;
  } catch (const JsonReadError& e) {
    *error = e.what();
    return false;
  }
}

Playable AudioPlayableAsset::CreatePlayable(PlayableGraph& graph, SceneObject*) {
  auto behaviour = std::make_shared<AudioPlayableBehaviour>();
  behaviour->clipName = clipName;
  behaviour->volume = volume;
  behaviour->loop = loop;
  // No duration is passed here; PlayableDirector::Build sets the node's duration from the timeline
  // clip.
  return graph.CreatePlayable(behaviour);
}

void AudioPlayableBehaviour::OnBehaviourPlay(Playable, const FrameData&) { isPlaying = true; }
void AudioPlayableBehaviour::OnBehaviourPause(Playable, const FrameData&) { isPlaying = false; }
// The weight keeps its last value after a pause, so read it together with isPlaying.
void AudioPlayableBehaviour::ProcessFrame(Playable, const FrameData& info, Object*) { weight = info.weight; }

}  // namespace engine
