/*
 * Plays a timeline by turning its asset into a graph with one run per clip, then moving a playhead
 * over it and telling the clips' behaviours what happened. The system's step calls Tick, which
 * applies speed and wrap mode and calls Advance, the one place where the playhead moves during
 * play. Behaviours may call back into the director, so state changes raise epoch_, and Guarded
 * reports after each notice whether the epoch still matches. When it does not, the loops of Build,
 * StartGraph and Advance return at once, because the runs they walk may be gone.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {


SceneObject* ObjectOf(Object* bound) {
  if (auto* object = dynamic_cast<SceneObject*>(bound)) return object;
  if (auto* component = dynamic_cast<Component*>(bound)) return component->gameObject();
  return nullptr;
}

// The pointer goes into the vector, so it holds only until the table grows or shrinks; null means
// no entry has the name.
Ref<Object>* Find(std::vector<DirectorReference>& table, std::string_view name) {
  for (auto& entry : table)
    if (entry.name == name) return &entry.object;
  return nullptr;
}

}  // namespace

// Copies settings and tables but no graph, runs or play state, so the copy starts at initialTime
// with nothing built. Its tables refer to the source's objects until RemapReferences replaces
// them.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Component(other),
      ExposedPropertyTable(),
      playOnAwake(other.playOnAwake),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      initialTime(other.initialTime),
      asset_(other.asset_),
      bindings_(other.bindings_),
      references_(other.references_),
      time_(other.initialTime) {}

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::RemapReferences(const RefRemap& remap) {
  for (auto& entry : bindings_) entry.object = remap(entry.object);
  for (auto& entry : references_) entry.object = remap(entry.object);
}

// --- Tables ------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(std::string_view trackName, Object* object) {
  if (Ref<Object>* slot = Find(bindings_, trackName))
    *slot = Ref<Object>(object);
  else
    bindings_.push_back({std::string(trackName), Ref<Object>(object)});
  // A built graph works from its own copy of each binding, so that copy is updated too. Without a
  // graph tracks_ is empty and the loop does nothing.
  if (asset_)
    for (size_t t = 0; t < asset_->tracks.size() && t < tracks_.size(); ++t)
      if (asset_->tracks[t].name == trackName) tracks_[t].binding = Ref<Object>(object);
}

Object* PlayableDirector::GetGenericBinding(std::string_view trackName) const {
  for (const auto& entry : bindings_)
    if (entry.name == trackName) return entry.object.get();
  return nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* object) {
  if (Ref<Object>* slot = Find(references_, name))
    *slot = Ref<Object>(object);
  else
    references_.push_back({std::string(name), Ref<Object>(object)});
}

void PlayableDirector::ClearReferenceValue(std::string_view name) {
  // Removes the entry itself, so idValid becomes false on the next lookup; setting a null object
  // instead keeps the name known.
  std::erase_if(references_, [&](const DirectorReference& e) { return e.name == name; });
}

Object* PlayableDirector::GetReferenceValue(std::string_view name, bool& idValid) const {
  for (const auto& entry : references_) {
    if (entry.name == name) {
      idValid = true;
      return entry.object.get();
    }
  }
  idValid = false;
  return nullptr;
}

// Gives an invalid handle for a clip without a run: no graph, a muted or signal track, or an asset
// that could not make a playable.
Playable PlayableDirector::GetClipPlayable(size_t track, size_t clip) const {
  for (const auto& run : clips_)
    if (run.track == track && run.clip == clip) return run.playable;
  return {};
}

// --- State -------------------------------------------------------------------

double PlayableDirector::duration() const { return IsAlive(asset_) ? asset_->duration() : 0; }

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  // The old asset must still be in place here, because Teardown reads its tracks to apply their
  // post-playback states. No stopped event is raised, and the time returns to initialTime.
  if (graph_) Teardown(false, true);
  asset_ = std::move(asset);
}

// Sends no notices itself; clips are entered and left at the next Advance. fresh_ makes that step
// include what lies exactly at the new time, and the new epoch ends any notice loop this was
// called from.
void PlayableDirector::SetTime(double time) {
  time_ = std::max(0.0, time);
  fresh_ = true;
  ++epoch_;
}

bool PlayableDirector::Intact(uint64_t epoch) const {
  return epoch == epoch_ && IsAlive(asset_) && !isBeingDestroyed() && gameObject() &&
         !gameObject()->isBeingDestroyed();
}

// Runs one call to outside code and tells whether the caller may go on. A std::exception is logged
// and does not count as a reason to stop, so one failing clip leaves the others playing. On false
// the caller must return without touching members, as the director itself may have been destroyed.
template <class F>
bool PlayableDirector::Guarded(uint64_t epoch, F&& call) {
  Ref<PlayableDirector> self(this);
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(std::string("PlayableDirector on '") + (self ? objectName() : std::string("?")) +
                   "': a clip's behaviour threw: " + e.what());
  }
  // self is tested first because Intact reads members of this object.
  return self && Intact(epoch);
}

FrameData PlayableDirector::Frame(float dt, float weight, PlayState state, bool looped) const {
  FrameData info;
  info.frameId = frame_id_;
  info.deltaTime = dt;
  info.weight = weight;
  info.effectiveSpeed = graph_ ? static_cast<float>(graph_->GetRootPlayable().GetSpeed()) : 1;
  info.effectivePlayState = state;
  info.timeLooped = looped;
  return info;
}

// A clip covers [start, end), so of two adjoining clips only the later one is inside at the seam.
// With holdEnd, a clip that reaches the timeline's end also counts at that exact time: in a 10 s
// timeline, a clip from 8 to 10 is inside at 10, one from 5 to 8 is not inside at 8.
bool PlayableDirector::Inside(const TimelineClip& clip, double time, bool holdEnd) const {
  if (time < clip.start) return false;
  if (time < clip.end()) return true;
  return holdEnd && time == clip.end() && clip.end() >= duration();
}

void PlayableDirector::Build() {
  graph_ = std::make_unique<PlayableGraph>(this);
  clips_.clear();
  tracks_.assign(asset_->tracks.size(), {});
  // Read, not raised: the callers raise epoch_ before Build and, on an early return, may find the
  // graph only partly filled.
  const uint64_t epoch = epoch_;
  Ref<PlayableDirector> self(this);
  for (size_t t = 0; t < asset_->tracks.size(); ++t) {
    const TrackAsset& track = asset_->tracks[t];
    if (Ref<Object>* bound = Find(bindings_, track.name)) tracks_[t].binding = *bound;
    if (SceneObject* object = ObjectOf(tracks_[t].binding.get())) {
      // Remembered so that the Revert post-playback state can restore it in Teardown.
      tracks_[t].savedActive = object->activeSelf();
      tracks_[t].wasActive = object->activeSelf();
    }
    // Checked after the binding is stored, because signal tracks get no runs but Advance still
    // needs their bound object.
    if (track.muted || track.type == TrackType::Signal) continue;
    for (size_t c = 0; c < track.clips.size(); ++c) {
      Playable playable;
      if (track.type == TrackType::Activation) {
        // An activation clip has no behaviour; its run exists for the inside flag that Advance
        // turns into SetActive.
        playable = graph_->CreatePlayable(nullptr, track.clips[c].duration);
      } else {
        PlayableAsset* clip_asset = asset_->ClipAsset(t, c);
        if (!clip_asset) continue;
        if (!Guarded(epoch, [&] { playable = clip_asset->CreatePlayable(*graph_, gameObject()); })) return;
        if (!playable.IsValid()) continue;
        // The clip's length on the timeline replaces whatever duration the asset gave its
        // playable.
        playable.node_->duration = track.clips[c].duration;
      }
      // Added before OnPlayableCreate, so a teardown started from that notice also reaches this
      // behaviour with OnPlayableDestroy.
      clips_.push_back({t, c, playable, false});
      if (auto behaviour = playable.GetBehaviour())
        if (!Guarded(epoch, [&] { behaviour->OnPlayableCreate(playable); })) return;
    }
  }
}

// Used for both first play and resume. Every behaviour gets OnGraphStart before the first
// OnBehaviourPlay, hence two loops. Returns false when a notice changed the director's state.
bool PlayableDirector::StartGraph() {
  const uint64_t epoch = epoch_;
  graph_->playing_ = true;
  for (auto& run : clips_)
    if (auto behaviour = run.playable.GetBehaviour())
      if (!Guarded(epoch, [&] { behaviour->OnGraphStart(run.playable); })) return false;
  const bool hold = extrapolationMode == DirectorWrapMode::Hold;
  for (auto& run : clips_) {
    if (!Inside(asset_->tracks[run.track].clips[run.clip], time_, hold)) continue;
    // Marking the run here keeps the next Advance from treating the clip as newly entered and
    // sending OnBehaviourPlay twice.
    run.inside = true;
    run.playable.node_->playState = PlayState::Playing;
    run.playable.node_->time = asset_->tracks[run.track].clips[run.clip].ToLocalTime(time_);
    if (auto behaviour = run.playable.GetBehaviour()) {
      const FrameData info = Frame(0, 1, PlayState::Playing, false);
      if (!Guarded(epoch, [&] { behaviour->OnBehaviourPlay(run.playable, info); })) return false;
    }
  }
  return true;
}

bool PlayableDirector::StopGraph(bool complete) {
  // Makes repeated stops harmless: a Teardown after Pause sends no second OnBehaviourPause or
  // OnGraphStop. The flag is cleared before the notices, so a nested call returns here as well.
  if (!graph_ || !graph_->playing_) return true;
  const uint64_t epoch = epoch_;
  graph_->playing_ = false;
  // A pause on request ends when a notice changes the director's state; a
  // teardown tells every behaviour (they are held here, so that is safe).
  auto notify = [&](auto&& call) { return Guarded(epoch, call) || complete; };
  for (auto& run : clips_) {
    // The inside flag stays set through a pause, so the run still counts as under the playhead for
    // Evaluate.
    if (!run.inside) continue;
    run.playable.node_->playState = PlayState::Paused;
    if (auto behaviour = run.playable.GetBehaviour()) {
      const FrameData info = Frame(0, 1, PlayState::Paused, false);
      if (!notify([&] { behaviour->OnBehaviourPause(run.playable, info); })) return false;
    }
  }
  for (auto& run : clips_)
    if (auto behaviour = run.playable.GetBehaviour())
      if (!notify([&] { behaviour->OnGraphStop(run.playable); })) return false;
  return Intact(epoch);
}

// Ends playback and discards the graph. raiseStopped decides whether listeners hear of it;
// resetTime is false where the position has to survive, as in RebuildGraph or at the natural end.
void PlayableDirector::Teardown(bool raiseStopped, bool resetTime) {
  if (!graph_) return;
  ++epoch_;
  const uint64_t epoch = epoch_;
  Ref<PlayableDirector> self(this);
  state_ = PlayState::Paused;
  // Has to run while graph_ and clips_ are still members, since StopGraph works on those.
  StopGraph(true);
  // The graph goes even when a notice changed the director's state: take
  // it out first so a nested call sees none.
  std::unique_ptr<PlayableGraph> graph = std::move(graph_);
  std::vector<ClipRun> clips = std::move(clips_);
  std::vector<TrackRun> tracks = std::move(tracks_);
  clips_.clear();
  tracks_.clear();
  for (auto& run : clips)
    if (auto behaviour = run.playable.GetBehaviour()) {
      // The result is ignored on purpose: each behaviour is told, whatever an earlier one did. The
      // local graph is still alive here, so the handles stay valid until the reset below.
      Guarded(epoch, [&] { behaviour->OnPlayableDestroy(run.playable); });
    }
  graph.reset();
  if (asset_) {
    // Both sizes are checked because a notice may have put another asset in place since the runs
    // were built.
    for (size_t t = 0; t < tracks.size() && t < asset_->tracks.size(); ++t) {
      if (asset_->tracks[t].type != TrackType::Activation) continue;
      SceneObject* object = ObjectOf(tracks[t].binding.get());
      if (!object) continue;
      switch (asset_->tracks[t].postPlaybackState) {
        case ActivationPostPlayback::Active: object->SetActive(true); break;
        case ActivationPostPlayback::Inactive: object->SetActive(false); break;
        case ActivationPostPlayback::Revert: object->SetActive(tracks[t].savedActive); break;
        case ActivationPostPlayback::LeaveAsIs: break;
      }
    }
  }
  if (resetTime) time_ = initialTime;
  fresh_ = true;
  // Raised last, when the old graph is gone and the time is settled, so a handler can call Play
  // again.
  if (raiseStopped && self && !isBeingDestroyed()) stopped(this);
}

void PlayableDirector::Play() {
  if (!IsAlive(asset_)) {
    Log::Warning("PlayableDirector on '" + objectName() + "': Play without a timeline");
    return;
  }
  if (state_ == PlayState::Playing) return;
  if (!graph_) {
    // A timeline that ran to its end leaves time_ there, so the next Play starts over from
    // initialTime. played_once_ exempts the very first Play, which keeps a time set beforehand.
    if (time_ >= duration() && played_once_) time_ = initialTime;
    ++epoch_;
    const uint64_t epoch = epoch_;
    Build();
    // A notice sent by Build may have stopped, retargeted or destroyed the director.
    if (!Intact(epoch)) return;
  }
  played_once_ = true;
  // Set before the notices go out, so a behaviour that calls Play finds it playing already, and
  // one that calls Pause takes effect.
  state_ = PlayState::Playing;
  ++epoch_;
  const uint64_t epoch = epoch_;
  // The played event is skipped when a notice has changed the state in the meantime.
  if (!StartGraph() || !Intact(epoch)) return;
  played(this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  SetPlayableAsset(std::move(asset));
  Play();
}

// Keeps the graph and the time, so Resume or Play continues from the same place.
void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  ++epoch_;
  const uint64_t epoch = epoch_;
  if (!StopGraph(false) || !Intact(epoch)) return;
  paused(this);
}

// Works only on an existing graph. Unlike Play it never builds one and raises no played event.
void PlayableDirector::Resume() {
  if (state_ == PlayState::Playing || !graph_) return;
  state_ = PlayState::Playing;
  ++epoch_;
  StartGraph();
}

void PlayableDirector::Stop() {
  // With nothing built there is nothing to announce, so only the time is rewound and no stopped
  // event is raised.
  if (!graph_) {
    time_ = initialTime;
    return;
  }
  Teardown(true, true);
}

void PlayableDirector::RebuildGraph() {
  // Must be read before Teardown, which sets the state to Paused.
  const bool was_playing = state_ == PlayState::Playing;
  if (graph_) Teardown(false, false);
  if (!IsAlive(asset_)) return;
  ++epoch_;
  Build();
  // The graph already exists, so Play skips building and goes straight to starting it; the time
  // was kept by the Teardown above.
  if (was_playing && graph_) Play();
}

void PlayableDirector::Evaluate() {
  if (!IsAlive(asset_)) return;
  if (!graph_) {
    ++epoch_;
    const uint64_t epoch = epoch_;
    Build();
    if (!Intact(epoch) || !graph_) return;
  }
  // From and to are equal, so the playhead stays put. The first call after SetTime fires markers
  // exactly at time_; repeating it fires none, because the span (t, t] is empty.
  Advance(time_, time_, extrapolationMode == DirectorWrapMode::Hold, fresh_, 0, false);
}

// --- Frames ------------------------------------------------------------------

bool PlayableDirector::Advance(double from, double to, bool holdEnd, bool fresh, float dt, bool looped) {
  // One step of the playhead, in fixed order: clips left, clips stepped over, clips entered,
  // markers, activation, then the frame notices. Leaving comes first so that with clips 0 to 2 and
  // 2 to 4, a step to 2 pauses the first before it plays the second. Returns false as soon as a
  // notice has changed the director's state.
  const uint64_t epoch = epoch_;
  ++frame_id_;
  time_ = to;
  // Cleared before any notice, so a SetTime made by a behaviour sets it again and is honoured by
  // the next step.
  fresh_ = false;
  const auto& tracks = asset_->tracks;
  auto clip_of = [&](const ClipRun& run) -> const TimelineClip& { return tracks[run.track].clips[run.clip]; };

  // Left, stepped over, entered.
  for (auto& run : clips_) {
    if (!run.inside || Inside(clip_of(run), to, holdEnd)) continue;
    run.inside = false;
    run.playable.node_->playState = PlayState::Paused;
    if (auto behaviour = run.playable.GetBehaviour()) {
      const FrameData info = Frame(dt, 0, PlayState::Paused, looped);
      if (!Guarded(epoch, [&] { behaviour->OnBehaviourPause(run.playable, info); })) return false;
    }
  }
  for (auto& run : clips_) {
    const TimelineClip& clip = clip_of(run);
    if (run.inside || Inside(clip, to, holdEnd)) continue;
    // Stepped over: the whole clip lies in the span this frame moved over.
    const bool after_from = fresh ? clip.start >= from : clip.start > from;
    if (!after_from || clip.start > to || clip.end() > to) continue;
    auto behaviour = run.playable.GetBehaviour();
    if (!behaviour) continue;
    run.playable.node_->time = clip.ToLocalTime(clip.end());
    const FrameData playing = Frame(dt, clip.WeightAt(clip.end()), PlayState::Playing, looped);
    const FrameData leaving = Frame(dt, 0, PlayState::Paused, looped);
    Object* bound = tracks_[run.track].binding.get();
    if (!Guarded(epoch, [&] { behaviour->OnBehaviourPlay(run.playable, playing); })) return false;
    if (!Guarded(epoch, [&] { behaviour->PrepareData(run.playable, playing); })) return false;
    if (!Guarded(epoch, [&] { behaviour->PrepareFrame(run.playable, playing); })) return false;
    if (!Guarded(epoch, [&] { behaviour->ProcessFrame(run.playable, playing, bound); })) return false;
    if (!Guarded(epoch, [&] { behaviour->OnBehaviourPause(run.playable, leaving); })) return false;
  }
  for (auto& run : clips_) {
    const TimelineClip& clip = clip_of(run);
    if (run.inside || !Inside(clip, to, holdEnd)) continue;
    run.inside = true;
    run.playable.node_->playState = PlayState::Playing;
    run.playable.node_->time = clip.ToLocalTime(to);
    if (auto behaviour = run.playable.GetBehaviour()) {
      const FrameData info = Frame(dt, clip.WeightAt(to), PlayState::Playing, looped);
      if (!Guarded(epoch, [&] { behaviour->OnBehaviourPlay(run.playable, info); })) return false;
    }
  }

  // Markers passed, as named calls on the bound object (or this one's).
  for (size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t].muted || tracks[t].type != TrackType::Signal) continue;
    for (const TimelineMarker& marker : tracks[t].markers) {
      // After a step from 1.0 to 1.5, a marker at 1.5 has fired and the next step excludes it. A
      // fresh step also takes the marker at its start. When the playhead moves backward, no marker
      // satisfies both bounds.
      const bool passed = (fresh ? marker.time >= from : marker.time > from) && marker.time <= to;
      if (!passed) continue;
      SceneObject* target = ObjectOf(tracks_[t].binding.get());
      if (!target) target = gameObject();
      std::any arg;
      if (marker.hasArgument) arg = marker.argument;
      if (!Guarded(epoch, [&] { target->SendMessage(marker.method, std::move(arg)); })) return false;
    }
  }

  // Activation tracks.
  for (size_t t = 0; t < tracks.size(); ++t) {
    if (tracks[t].muted || tracks[t].type != TrackType::Activation) continue;
    SceneObject* object = ObjectOf(tracks_[t].binding.get());
    if (!object) continue;
    bool active = false;
    // Clips of the same track may overlap, so one of them under the playhead is enough to keep the
    // object active.
    for (const auto& run : clips_) active = active || (run.track == t && run.inside);
    // Compared with the object's real state at each step, so a change made elsewhere is overridden
    // while the graph advances, and SetActive runs only on a difference.
    if (active != object->activeSelf()) {
      if (!Guarded(epoch, [&] { object->SetActive(active); })) return false;
    }
  }

  // The frame of every clip under the playhead.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& run : clips_) {
      if (!run.inside) continue;
      auto behaviour = run.playable.GetBehaviour();
      if (!behaviour) continue;
      const TimelineClip& clip = clip_of(run);
      run.playable.node_->time = clip.ToLocalTime(to);
      const FrameData info = Frame(dt, clip.WeightAt(to), PlayState::Playing, looped);
      if (pass == 0) {
        if (!Guarded(epoch, [&] { behaviour->PrepareData(run.playable, info); })) return false;
        if (!Guarded(epoch, [&] { behaviour->PrepareFrame(run.playable, info); })) return false;
      } else {
        Object* bound = tracks_[run.track].binding.get();
        if (!Guarded(epoch, [&] { behaviour->ProcessFrame(run.playable, info, bound); })) return false;
      }
    }
  }
  return true;
}

void PlayableDirector::Tick(float deltaTime) {
  if (state_ != PlayState::Playing || !graph_ || !IsAlive(asset_)) return;
  // Held for the frame: a callback may set another timeline.
  const std::shared_ptr<TimelineAsset> held = asset_;
  const double speed = graph_->GetRootPlayable().GetSpeed();
  const float dt = static_cast<float>(deltaTime * speed);
  const double end = duration();
  const double from = time_;
  double to = from + dt;
  const bool fresh = fresh_;
  // A frozen (speed 0) or reversed timeline also comes here, even at its end, so it neither wraps
  // nor stops. Moving backward is clamped at 0.
  if (to < end || dt <= 0) {
    Advance(from, std::max(0.0, to), false, fresh, dt, false);
    return;
  }
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      // The state stays Playing, so later frames step from end to end: clips reaching the end keep
      // getting ProcessFrame, while markers there do not fire again.
      Advance(from, end, true, fresh, dt, false);
      return;
    case DirectorWrapMode::Loop: {
      // A zero length would make the fmod below return NaN.
      if (end <= 0) {
        Advance(from, 0, false, fresh, dt, false);
        return;
      }
      // Finishes the old pass before the new one begins. With end 10, from 9.8 and dt 0.5, this
      // covers 9.8 to 10 and the second step 0 to 0.3, fresh so that clips and markers at 0 count.
      // If a notice in the first step changed the state, the second is not taken.
      if (!Advance(from, end, false, fresh, dt, false)) return;
      // However long the frame, it wraps once: with end 2, from 1.5 and dt 5, rest is fmod(4.5, 2)
      // = 0.5.
      const double rest = std::fmod(to - end, end);
      Advance(0, rest, false, true, dt, true);
      return;
    }
    case DirectorWrapMode::None: {
      if (!Advance(from, end, false, fresh, dt, false)) return;
      // The time is left at the end, which is what Play checks in order to start over.
      Teardown(true, false);
      return;
    }
  }
}

// --- Lifecycle -----------------------------------------------------------------

void PlayableDirector::Awake() {
  time_ = initialTime;
  if (playOnAwake && IsAlive(asset_)) Play();
}

void PlayableDirector::OnEnable() {
  TimelineSystem::Add(*this);
  // Set only when disabling interrupted playback, so a director paused on request stays paused. If
  // it was stopped meanwhile, Resume finds no graph and does nothing.
  if (resume_on_enable_) {
    resume_on_enable_ = false;
    Resume();
  }
}

void PlayableDirector::OnDisable() {
  TimelineSystem::Remove(*this);
  // During destruction the notices are left to OnDestroy, whose Teardown sends them.
  if (state_ == PlayState::Playing && !isBeingDestroyed()) {
    resume_on_enable_ = true;
    state_ = PlayState::Paused;
    ++epoch_;
    // All behaviours are told, but no paused event is raised, since this is not a pause on
    // request.
    StopGraph(true);
  }
}

// Behaviours get their closing notices, but listeners get no stopped event for a director that is
// going away.
void PlayableDirector::OnDestroy() { Teardown(false, false); }

// --- The system ------------------------------------------------------------------

SteppedList<PlayableDirector>& TimelineSystem::List() {
  // Created on first use; the list keeps its index for a director in that director's own
  // system_index_.
  static SteppedList<PlayableDirector> list(
      [](PlayableDirector& director) -> uint32_t& { return director.system_index_; },
      &TimelineSystem::StepAll);
  return list;
}

void TimelineSystem::Add(PlayableDirector& director) { List().Add(director); }

void TimelineSystem::Remove(PlayableDirector& director) { List().Remove(director); }

size_t TimelineSystem::count() { return List().count(); }

void TimelineSystem::StepAll() {
  // Read once before the loop, so all directors of a step move by the same amounts.
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  List().StepAll([&](PlayableDirector& director) {
    if (!director.isActiveAndEnabled()) return;
    switch (director.timeUpdateMode) {
      // Such a director gets no Tick; its owner moves it with SetTime and Evaluate.
      case DirectorUpdateMode::Manual: break;
      case DirectorUpdateMode::UnscaledGameTime: director.Tick(unscaled); break;
      // DSPClock has no clock of its own here and follows scaled game time.
      case DirectorUpdateMode::DSPClock:
      case DirectorUpdateMode::GameTime: director.Tick(scaled); break;
    }
  });
}

}  // namespace engine
