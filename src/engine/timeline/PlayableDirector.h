#pragma once
// engine::PlayableDirector: plays a TimelineAsset on its object.
//
// Ownership and order. A director is a component; while enabled on an
// active object it is listed with the timeline system, which advances every
// playing director once a frame in the runtime's AfterUpdate phase, by the
// engine clock (GameTime), the unscaled clock (UnscaledGameTime) or not at
// all (Manual: Evaluate only), times the speed of the graph's root playable.
//
// The graph. Play builds it the first time: one playable per clip, made by
// the clip's asset (PlayableAsset.h), each behaviour getting its create
// notice as it is made; then the graph starts (graph-start notices) and the
// clips under the playhead get their play notices. A frame then moves the
// playhead: clips it left get their pause notice (effective state Paused),
// clips it stepped over entirely get play, one prepare / process at their
// end and pause, clips it entered get their play notice; markers it passed
// make their named call; activation tracks set their object active while a
// clip is under the playhead; then every clip under the playhead gets
// PrepareData, PrepareFrame (all clips) and ProcessFrame (all clips) with
// its weight, its local time (its playable's time) and the object bound to
// its track. At the end of the timeline the wrap mode decides: Hold keeps
// the playhead at the end (clips ending there stay under it), Loop starts
// again from 0 (clips ending there are left, the ones at 0 entered), None
// stops: the clips are left, the graph stops and is torn down, `stopped`
// is raised with time() at the duration (where it stays; Play starts again
// from initialTime).
//
// Pause: the clips under the playhead get pause notices, the graph its
// graph-stop notices, then `paused`. Resume: graph-start notices, play
// notices for the clips under the playhead. Stop: like Pause (when
// playing), then destroy notices; the playhead goes back to initialTime
// (0) and `stopped` is raised. Disabling the director pauses it without
// `paused` and enabling resumes it; destroying it tears the graph down.
// Activation tracks apply their post-playback state when the graph is torn
// down.
//
// Callbacks hold weak handles: every notice, named call and event may
// pause, stop or destroy the director or the objects it touches; the
// director checks after each one and ends the frame's work when its state
// changed or it is gone. An exception from a behaviour is logged and the
// rest plays.
//
// Bindings (track name -> object) and exposed references (name -> object)
// are kept by Ref; the director is the graph's resolver. Template fields:
//   {"type": "PlayableDirector", "fields": {
//     "playableAsset": "<timeline asset name>", "playOnAwake": true,
//     "extrapolationMode": 2, "timeUpdateMode": 1, "initialTime": 0,
//     "bindings": [{"name": "FX", "object": {"$ref": "FX"}}],
//     "exposedReferences": [{"name": "hero", "object": {"$ref": "Hero"}}]}}
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SteppedList.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

void RegisterTimelineTypes();

enum class DirectorWrapMode : uint8_t { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode : uint8_t { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };

// A named object of a director's tables (bindings, exposed references).
struct DirectorReference {
  std::string name;
  Ref<Object> object;
};

class PlayableDirector : public Component, public ExposedPropertyTable {
 public:
  PlayableDirector() = default;
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  const std::shared_ptr<TimelineAsset>& playableAsset() const { return asset_; }
  // A new asset tears down the graph of the old one (without `stopped`).
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);

  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  double initialTime = 0;

  double time() const { return time_; }
  // Moves the playhead; the next frame (or Evaluate) plays from there.
  void SetTime(double time);
  double duration() const;
  PlayState state() const { return state_; }
  // The graph while built, or nullptr.
  PlayableGraph* playableGraph() const { return graph_.get(); }

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Pause();
  void Resume();
  void Stop();
  // Processes the current time now (builds the graph when needed).
  void Evaluate();
  void RebuildGraph();

  void SetGenericBinding(std::string_view trackName, Object* object);
  Object* GetGenericBinding(std::string_view trackName) const;
  void SetReferenceValue(std::string_view name, Object* object);
  void ClearReferenceValue(std::string_view name);
  Object* GetReferenceValue(std::string_view name, bool& idValid) const override;

  // The playable of clip `clip` of track `track` while the graph is built.
  Playable GetClipPlayable(size_t track, size_t clip) const;

  Event<PlayableDirector*> played;
  Event<PlayableDirector*> paused;
  Event<PlayableDirector*> stopped;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const RefRemap& remap) override;

 private:
  friend class TimelineSystem;
  friend void RegisterTimelineTypes();
  struct ClipRun {
    size_t track = 0;
    size_t clip = 0;
    Playable playable;
    bool inside = false;
  };
  struct TrackRun {
    Ref<Object> binding;
    bool savedActive = false;
    bool wasActive = false;  // activation tracks: what the track last set
  };

  void Tick(float deltaTime);
  void Build();
  // Notices to the clips under the playhead and the graph; false when a
  // callback changed the director's state or destroyed it.
  bool StartGraph();
  bool StopGraph(bool complete);
  void Teardown(bool raiseStopped, bool resetTime);
  bool Advance(double from, double to, bool holdEnd, bool fresh, float dt, bool looped);
  bool Inside(const TimelineClip& clip, double time, bool holdEnd) const;
  FrameData Frame(float dt, float weight, PlayState state, bool looped) const;
  // Runs `call` guarded; false when the director must stop its work.
  template <class F>
  bool Guarded(uint64_t epoch, F&& call);
  bool Intact(uint64_t epoch) const;

  std::shared_ptr<TimelineAsset> asset_;
  std::vector<DirectorReference> bindings_;
  std::vector<DirectorReference> references_;
  std::unique_ptr<PlayableGraph> graph_;
  std::vector<ClipRun> clips_;
  std::vector<TrackRun> tracks_;
  double time_ = 0;
  PlayState state_ = PlayState::Paused;
  uint64_t epoch_ = 0;
  uint64_t frame_id_ = 0;
  bool fresh_ = true;  // the next frame includes its start time
  bool resume_on_enable_ = false;
  bool played_once_ = false;
  uint32_t system_index_ = ~0u;
};

// Advances the listed directors once a frame (see PlayableDirector).
class TimelineSystem {
 public:
  static void StepAll();
  static size_t count();

 private:
  friend class PlayableDirector;
  static void Add(PlayableDirector& director);
  static SteppedList<PlayableDirector>& List();
  static void Remove(PlayableDirector& director);
};

}  // namespace engine
