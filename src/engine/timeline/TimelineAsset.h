#pragma once
// engine::TimelineAsset: tracks of clips and markers, stored in bundles as
// "<name>.playable.json":
//   {"duration": 6,
//    "tracks": [
//      {"type": "ActivationTrack", "name": "FX", "postPlaybackState": "Revert",
//       "clips": [{"start": 0, "duration": 2}]},
//      {"type": "AnimationTrack", "name": "Hero",
//       "clips": [{"start": 0, "duration": 1.5, "easeIn": 0.25, "clipIn": 0.5,
//                  "asset": {"type": "AnimationPlayableAsset", "clip": "run"}}]},
//      {"type": "AudioTrack", "name": "Music",
//       "clips": [{"start": 1, "duration": 3, "asset": {"type": "AudioPlayableAsset", "clip": "bgm"}}]},
//      {"type": "SignalTrack", "name": "Signals",
//       "markers": [{"time": 2, "method": "OnSignal", "argument": "boom"}]},
//      {"type": "PlayableTrack", "name": "Custom",
//       "clips": [{"start": 1, "duration": 2, "easeOut": 0.5,
//                  "asset": {"type": "ParamPlayableAsset", "serializedParam": {...}}}]}]}
// "duration" defaults to the end of the last clip or marker. A clip takes
// "start", "duration" (seconds), "easeIn", "easeOut" (seconds over which its
// weight rises from 0 and falls back to 0, linearly), "clipIn" (local time
// at its start), "timeScale" (1), "displayName" and, except on activation
// tracks, "asset": the clip asset's class ("type") and fields
// (PlayableAsset.h). A track may be "muted". Activation tracks take
// "postPlaybackState": "Active", "Inactive", "Revert" or "LeaveAsIs" (the
// default). Markers take "time", "method" (the named call made on the bound
// object, or the director's object when the track is not bound) and an
// optional string "argument".
//
// Faults: a malformed entry (wrong JSON types, unknown keys, negative
// times) does not decode; an unknown track type is logged and left out. The
// clip assets are made the first time a director plays the timeline: a
// class no one registered, or fields the class refuses, are logged then,
// once per clip, and that clip is left out.
//
// Threads: main thread only.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/timeline/PlayableAsset.h"

namespace engine {

class AssetBundle;

enum class TrackType : uint8_t { Activation, Animation, Audio, Signal, Playable };
enum class ActivationPostPlayback : uint8_t { Active, Inactive, Revert, LeaveAsIs };

struct TimelineClip {
  double start = 0;
  double duration = 0;
  double easeIn = 0;
  double easeOut = 0;
  double clipIn = 0;
  double timeScale = 1;
  std::string displayName;
  nlohmann::json asset;  // the clip asset's class and fields (null: none)

  double end() const { return start + duration; }
  // The weight at timeline time `time` (ease in / out).
  float WeightAt(double time) const;
  // The clip's local time at timeline time `time`.
  double ToLocalTime(double time) const { return clipIn + (time - start) * timeScale; }
};

struct TimelineMarker {
  double time = 0;
  std::string method;
  std::string argument;
  bool hasArgument = false;
};

struct TrackAsset {
  TrackType type = TrackType::Playable;
  std::string name;
  bool muted = false;
  ActivationPostPlayback postPlaybackState = ActivationPostPlayback::LeaveAsIs;
  std::vector<TimelineClip> clips;
  std::vector<TimelineMarker> markers;  // by time
};

class TimelineAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::TimelineAsset;

  explicit TimelineAsset(std::string name) : Asset(kKind, std::move(name)) {}

  std::vector<TrackAsset> tracks;
  // Seconds; the explicit duration, else the end of the last clip or marker.
  double duration() const;
  void SetDuration(double seconds) { fixed_duration_ = seconds; }

  // The clip asset of clip `clip` of track `track`, made on first use (see
  // above); none for a clip without one or whose asset failed.
  PlayableAsset* ClipAsset(size_t track, size_t clip);

  static std::shared_ptr<Asset> Decode(AssetBundle& bundle, const std::string& name, std::string_view bytes,
                                       std::string* error);

 protected:
  void ReleaseData() override;

 private:
  struct Made {
    bool tried = false;
    std::unique_ptr<PlayableAsset> asset;
  };
  double fixed_duration_ = -1;
  std::vector<std::vector<Made>> made_;
};

}  // namespace engine
