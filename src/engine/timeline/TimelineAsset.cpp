/*
 * Decodes a timeline from JSON, answers time questions about it (clip weight, total length) and
 * makes its clip assets on demand. Decode only stores each clip's asset fields; ClipAsset later
 * turns them into an object and caches it by track and clip index. That cache runs parallel to the
 * track list, so tracks and clips must not be reordered or removed once an asset is made, except
 * by ReleaseData, which drops both together.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <optional>

#include "engine/assets/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

double NonNegative(const JsonReader& r, const char* key, double fallback) {
  const double value = r.Float(key, static_cast<float>(fallback));
  // Written as a negated comparison so that NaN is refused too; `value < 0` would let it through.
  if (!(value >= 0)) throw JsonReadError(r.where() + "." + key + " is negative");
  return value;
}

std::optional<TrackType> TrackTypeOf(std::string_view text) {
  if (text == "ActivationTrack") return TrackType::Activation;
  if (text == "AnimationTrack") return TrackType::Animation;
  if (text == "AudioTrack") return TrackType::Audio;
  if (text == "SignalTrack") return TrackType::Signal;
  if (text == "PlayableTrack") return TrackType::Playable;
  return std::nullopt;
}

}  // namespace

// Takes the smaller of the two ramps, so overlapping eases never add up. With start 0, duration 2
// and both eases 2, time 0.5 gives min(0.25, 0.75) = 0.25 and the peak is 0.5 at time 1. The `> 0`
// tests avoid dividing by zero. Without eases the weight is 1 even outside the clip, so the caller
// has to check that the clip is under the playhead.
float TimelineClip::WeightAt(double time) const {
  const double in = time - start;
  const double out = end() - time;
  double weight = 1;
  if (easeIn > 0 && in < easeIn) weight = std::min(weight, in / easeIn);
  if (easeOut > 0 && out < easeOut) weight = std::min(weight, out / easeOut);
  return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

double TimelineAsset::duration() const {
  // A negative value means no explicit duration was set, so an explicit 0 counts. Otherwise muted
  // tracks still lengthen the timeline, and one without clips or markers lasts 0.
  if (fixed_duration_ >= 0) return fixed_duration_;
  double end = 0;
  for (const auto& track : tracks) {
    for (const auto& clip : track.clips) end = std::max(end, clip.end());
    for (const auto& marker : track.markers) end = std::max(end, marker.time);
  }
  return end;
}

// Returns a pointer the timeline keeps owning; it stays valid when the cache grows, because only
// the unique_ptr moves.
PlayableAsset* TimelineAsset::ClipAsset(size_t track, size_t clip) {
  if (track >= tracks.size() || clip >= tracks[track].clips.size()) return nullptr;
  if (made_.size() != tracks.size()) made_.resize(tracks.size());
  auto& row = made_[track];
  if (row.size() != tracks[track].clips.size()) row.resize(tracks[track].clips.size());
  Made& made = row[clip];
  if (made.tried) return made.asset.get();
  // Marked before anything can fail, so a failed clip returns null on later calls without being
  // logged again.
  made.tried = true;
  const nlohmann::json& fields = tracks[track].clips[clip].asset;
  // A clip without asset fields, as on an activation track, is no fault and yields null without a
  // log.
  if (!fields.is_object()) return nullptr;
  const std::string where = "TimelineAsset '" + name() + "': track '" + tracks[track].name + "' clip " +
                            std::to_string(clip);
  // The type check comes first because get<std::string>() throws on a value that is not a string.
  const std::string type = fields.contains("type") && fields["type"].is_string() ? fields["type"].get<std::string>()
                                                                                 : std::string();
  auto asset = PlayableAssetTypes::Create(type);
  if (!asset) {
    Log::Error(where + " names the clip class '" + type + "', which is not registered; the clip is left out");
    return nullptr;
  }
  std::string error;
  if (!asset->Read(fields, &error)) {
    Log::Error(where + " (" + type + "): " + error + "; the clip is left out");
    return nullptr;
  }
  made.asset = std::move(asset);
  return made.asset.get();
}

// Destroys the clip assets too, so pointers obtained from ClipAsset end here.
void TimelineAsset::ReleaseData() {
  tracks.clear();
  made_.clear();
}

std::shared_ptr<Asset> TimelineAsset::Decode(AssetBundle&, const std::string& name, std::string_view bytes,
                                             std::string* error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  auto timeline = std::make_shared<TimelineAsset>(name);
  // Any reader error below abandons the whole timeline; the partly filled object is freed on
  // return.
  try {
    JsonReader r(json, "timeline");
    r.AllowOnly({"duration", "tracks"});
    if (r.Has("duration")) timeline->SetDuration(NonNegative(r, "duration", 0));
    if (const nlohmann::json* tracks = r.Array("tracks")) {
      for (size_t t = 0; t < tracks->size(); ++t) {
        const std::string tw = "timeline.tracks[" + std::to_string(t) + "]";
        if (!(*tracks)[t].is_object()) throw JsonReadError(tw + " is not an object");
        JsonReader tr((*tracks)[t], tw);
        tr.AllowOnly({"type", "name", "muted", "postPlaybackState", "clips", "markers"});
        TrackAsset track;
        const std::string type = tr.String("type", "");
        track.name = tr.String("name", "Track " + std::to_string(t));
        track.muted = tr.Bool("muted", false);
        const std::string post = tr.String("postPlaybackState", "LeaveAsIs");
        if (post == "Active") track.postPlaybackState = ActivationPostPlayback::Active;
        else if (post == "Inactive") track.postPlaybackState = ActivationPostPlayback::Inactive;
        else if (post == "Revert") track.postPlaybackState = ActivationPostPlayback::Revert;
        else if (post != "LeaveAsIs") throw JsonReadError(tw + ".postPlaybackState '" + post + "' is unknown");
        if (const nlohmann::json* clips = tr.Array("clips")) {
          for (size_t c = 0; c < clips->size(); ++c) {
            const std::string cw = tw + ".clips[" + std::to_string(c) + "]";
            if (!(*clips)[c].is_object()) throw JsonReadError(cw + " is not an object");
            JsonReader cr((*clips)[c], cw);
            cr.AllowOnly({"start", "duration", "easeIn", "easeOut", "clipIn", "timeScale", "displayName", "asset"});
            TimelineClip clip;
            clip.start = NonNegative(cr, "start", 0);
            clip.duration = NonNegative(cr, "duration", 0);
            // Each ease is capped at the clip's length on its own: duration 1 with easeIn 3 gives
            // 1. Their sum may still exceed the duration, which WeightAt handles.
            clip.easeIn = std::min(NonNegative(cr, "easeIn", 0), clip.duration);
            clip.easeOut = std::min(NonNegative(cr, "easeOut", 0), clip.duration);
            clip.clipIn = NonNegative(cr, "clipIn", 0);
            clip.timeScale = NonNegative(cr, "timeScale", 1);
            clip.displayName = cr.String("displayName", "");
            if (const nlohmann::json* asset = cr.Object("asset")) clip.asset = *asset;
            track.clips.push_back(std::move(clip));
          }
        }
        if (const nlohmann::json* markers = tr.Array("markers")) {
          for (size_t m = 0; m < markers->size(); ++m) {
            const std::string mw = tw + ".markers[" + std::to_string(m) + "]";
            if (!(*markers)[m].is_object()) throw JsonReadError(mw + " is not an object");
            JsonReader mr((*markers)[m], mw);
            mr.AllowOnly({"time", "method", "argument"});
            TimelineMarker marker;
            marker.time = NonNegative(mr, "time", 0);
            marker.method = mr.String("method", "");
            // Keeps an empty argument apart from an absent one, since both read as an empty
            // string.
            marker.hasArgument = mr.Has("argument");
            marker.argument = mr.String("argument", "");
            if (marker.method.empty()) throw JsonReadError(mw + ".method is missing");
            track.markers.push_back(std::move(marker));
          }
          // Stable, so markers at the same time keep their order in the file.
          std::stable_sort(track.markers.begin(), track.markers.end(),
                           [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // Checked only after clips and markers are read, so a malformed clip fails the decode even
        // on a track of unknown type.
        auto kind = TrackTypeOf(type);
        if (!kind) {
          Log::Error("TimelineAsset '" + name + "': track '" + track.name + "' has the unknown type '" + type +
                     "'; left out");
          // Later tracks move up one index, while default names and error texts keep the file's
          // position: if track 1 is left out, an unnamed third track is "Track 2" at index 1.
          continue;
        }
        track.type = *kind;
        timeline->tracks.push_back(std::move(track));
      }
    }
  } catch (const JsonReadError& e) {
    *error = e.what();
    return nullptr;
  }
  return timeline;
}

}  // namespace engine
