/*
 * Drives a PlayableDirector through small JSON timelines, frame by frame, and compares the notices
 * its clips receive with the expected lists. Probe clips write each notice to a log, and Take()
 * hands over what has gathered since the last call, so a bare Take() discards notices that a test
 * does not care about. Besides clips, the tests cover wrap modes, pausing and stopping, update
 * modes, activation and signal tracks, callbacks that change the director in mid-frame, and
 * timelines with errors. Step sizes are binary fractions, so the summed times are exact.
 */
#include <gtest/gtest.h>

#include "TimelineTestSupport.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// One custom clip from 0.5 to 1.5 s with 0.25 s ease in and out, starting
// at local time 2; the timeline lasts 2 s.
constexpr const char* kOneClip = R"({"duration": 2, "tracks": [
  {"type": "PlayableTrack", "name": "Custom",
   "clips": [{"start": 0.5, "duration": 1, "easeIn": 0.25, "easeOut": 0.25, "clipIn": 2,
              "asset": {"type": "ProbeAsset", "label": "A", "target": "hero"}}]}]})";

TEST_F(TimelineTest, ACustomClipBoundThroughAnExposedReferenceSeesPlayWeightsTimesAndPause) {
  PlayableDirector* director = Director(kOneClip);
  SceneObject* hero = SceneObject::Create("Hero");
  SceneObject* bound = SceneObject::Create("Bound");
  director->SetReferenceValue("hero", hero);
  director->SetGenericBinding("Custom", bound);
  ProbeBehaviour* probe = nullptr;
  // The clip's behaviour is made while Play runs, so the hook is set before and the pointer is
  // checked after.
  ProbeAsset::configure = [&](ProbeBehaviour& b) { probe = &b; };
  int played = 0;
  director->played += Delegate<void(PlayableDirector*)>([&](PlayableDirector*) { ++played; });
  director->Play();
  EXPECT_EQ(Take(), (Lines{"A:create", "A:start"}));
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->target.get(), hero);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(director->state(), PlayState::Playing);

  StepFrames(2, 0.25);  // 0.5: the clip starts
  // Local time is clipIn plus the time since the clip's start: 2 + 0 = 2. The weight is 0 because
  // easing in has only begun.
  EXPECT_EQ(Take(), (Lines{"A:play t=2", "A:prepare", "A:process w=0 t=2 on Bound"}));
  StepFrames(3, 0.25);  // 0.75, 1, 1.25
  // At 0.75 the 0.25 s of easing in are over, so the weight is 1, and local time is 2 + 0.25.
  EXPECT_EQ(Take(), (Lines{"A:prepare", "A:process w=1 t=2.25 on Bound", "A:prepare",
                           "A:process w=1 t=2.5 on Bound", "A:prepare", "A:process w=1 t=2.75 on Bound"}));
  Step(0.125);  // 1.375: easing out
  // 0.125 s of the 0.25 s ease-out remain, so the weight is 0.5. Local time is 2.875, which the
  // log prints as 2.88.
  EXPECT_EQ(Take(), (Lines{"A:prepare", "A:process w=0.5 t=2.88 on Bound"}));
  Step(0.125);  // 1.5: the playhead leaves it
  // The clip's end is exclusive: at exactly 1.5 it gets its pause notice and no further process.
  EXPECT_EQ(Take(), (Lines{"A:pause paused"}));
  EXPECT_DOUBLE_EQ(director->time(), 1.5);
}

TEST_F(TimelineTest, AFrameSteppingOverAWholeClipPlaysAndPausesIt) {
  PlayableDirector* director = Director(kOneClip);
  director->Play();
  Take();
  Step(1.75);
  // The frame goes from 0 to 1.75 and never lands inside the clip. It is still played once, at its
  // last local time 2 + 1 = 3 with the weight 0 of a finished ease-out, and then paused. Nothing
  // is bound here, so no object is named.
  EXPECT_EQ(Take(), (Lines{"A:play t=3", "A:prepare", "A:process w=0 t=3", "A:pause paused"}));
}

TEST_F(TimelineTest, WrapModesDecideTheEnd) {
  struct Case {
    DirectorWrapMode wrap;
    double time;
    PlayState state;
    int stops;
    bool graph;
    Lines last;  // the notices of the frame past the end
  };
  // Past the end, Hold stays at 2 and keeps playing. Loop wraps 2.5 to 0.5, exactly the clip's
  // start, so the clip plays anew. None stops the director and destroys the graph, but leaves the
  // time at 2.
  const Case cases[] = {
      {DirectorWrapMode::Hold, 2, PlayState::Playing, 0, true, {}},
      {DirectorWrapMode::Loop, 0.5, PlayState::Playing, 0, true, {"A:play t=2", "A:prepare", "A:process w=0 t=2"}},
      {DirectorWrapMode::None, 2, PlayState::Paused, 1, false, {"A:stop", "A:destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wrap));
    PlayableDirector* director = Director(kOneClip, c.wrap);
    int stops = 0;
    // When playback runs out, listeners still see the end time, unlike after Stop(), which sets it
    // to 0 first.
    director->stopped += Delegate<void(PlayableDirector*)>([&](PlayableDirector* d) {
      ++stops;
      EXPECT_GE(d->time(), d->duration());
    });
    director->Play();
    // 1.75 is already past the clip, so its pause notice is discarded here and does not appear in
    // the lists of the last frame.
    StepFrames(7, 0.25);  // 1.75
    Take();
    Step(0.75);  // 2.5: past the end
    EXPECT_EQ(Take(), c.last);
    EXPECT_DOUBLE_EQ(director->time(), c.time);
    EXPECT_EQ(director->state(), c.state);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(director->playableGraph() != nullptr, c.graph);
    // The director goes before the next case, so that it does not advance and log along with the
    // new one; the notices of its destruction are discarded.
    DestroyImmediate(director->gameObject());
    Take();
  }
}

TEST_F(TimelineTest, PlayAfterTheEndStartsAgainFromTheInitialTime) {
  PlayableDirector* director = Director(kOneClip);
  director->initialTime = 0.75;
  director->Play();
  Step(2.5);
  EXPECT_FALSE(director->playableGraph());
  // The finished director rests at the timeline's end. Play() has to notice this and go back to
  // initialTime instead of going on from 2.
  EXPECT_DOUBLE_EQ(director->time(), 2);
  Take();
  director->Play();
  EXPECT_DOUBLE_EQ(director->time(), 0.75);
  // 0.75 lies inside the clip, so the play notice comes from Play() itself, at 2 + 0.25, without
  // waiting for a frame.
  EXPECT_EQ(Take(), (Lines{"A:create", "A:start", "A:play t=2.25"}));
}

TEST_F(TimelineTest, PauseResumeAndStopOnRequest) {
  PlayableDirector* director = Director(kOneClip);
  int stops = 0, pauses = 0;
  director->stopped += Delegate<void(PlayableDirector*)>([&](PlayableDirector* d) {
    ++stops;
    EXPECT_EQ(d->time(), 0);
    EXPECT_EQ(d->state(), PlayState::Paused);
  });
  director->paused += Delegate<void(PlayableDirector*)>([&](PlayableDirector*) { ++pauses; });
  director->Play();
  StepFrames(3, 0.25);  // 0.75, inside
  Take();
  director->Pause();
  // Pausing stops the behaviours but keeps the graph, so there is no destroy notice, and Resume
  // below starts them again without a create.
  EXPECT_EQ(Take(), (Lines{"A:pause paused", "A:stop"}));
  EXPECT_EQ(pauses, 1);
  StepFrames(4, 0.25);
  EXPECT_DOUBLE_EQ(director->time(), 0.75);
  // Paused frames neither move the time nor reach the clip.
  EXPECT_TRUE(Take().empty());
  director->Resume();
  EXPECT_EQ(Take(), (Lines{"A:start", "A:play t=2.25"}));
  director->Stop();
  EXPECT_EQ(Take(), (Lines{"A:pause paused", "A:stop", "A:destroy"}));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(director->playableGraph());
  // Play builds a new graph from the start.
  director->Play();
  EXPECT_EQ(Take(), (Lines{"A:create", "A:start"}));
}

TEST_F(TimelineTest, TheRootSpeedFreezesAndUnscaledDirectorsIgnoreTheTimeScale) {
  PlayableDirector* director = Director(kOneClip);
  director->Play();
  // Speed 0 on the root playable freezes the time, though the director itself is not paused.
  director->playableGraph()->GetRootPlayable(0).SetSpeed(0);
  StepFrames(4, 0.25);
  EXPECT_DOUBLE_EQ(director->time(), 0);
  director->playableGraph()->GetRootPlayable(0).SetSpeed(1);
  director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
  Time::SetTimeScale(0);
  StepFrames(2, 0.125);
  // The time scale is global, so it is put back before the checks.
  Time::SetTimeScale(1);
  // Two frames of 0.125 s count in full although the time scale was 0 during them.
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  director->timeUpdateMode = DirectorUpdateMode::Manual;
  StepFrames(2, 0.125);
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  // In manual mode frames leave the time at 0.25; only SetTime moves it, and Evaluate then brings
  // the clips up to date.
  director->SetTime(1);
  Take();
  director->Evaluate();
  // Time 1 is half a second into the clip and clear of both eases: local time 2 + 0.5, weight 1.
  EXPECT_EQ(Take(), (Lines{"A:play t=2.5", "A:prepare", "A:process w=1 t=2.5"}));
}

TEST_F(TimelineTest, ActivationTracksAndMarkersActOnTheirBindings) {
  PlayableDirector* director = Director(R"({"duration": 2, "tracks": [
    {"type": "ActivationTrack", "name": "FX", "postPlaybackState": "Revert", "clips": [{"start": 0.25, "duration": 0.5}]},
    {"type": "SignalTrack", "name": "Signals",
     "markers": [{"time": 0.5, "method": "OnSignal", "argument": "b"}, {"time": 0, "method": "OnSignal", "argument": "a"},
                 {"time": 0.6, "method": "OnSignal", "argument": "c"}]},
    {"type": "SignalTrack", "name": "Own", "markers": [{"time": 0.75, "method": "OnSignal", "argument": "own"}]}]})");
  SceneObject* fx = SceneObject::Create("FX");
  // Inactive before Play(), so this is the state that "Revert" has to remember.
  fx->SetActive(false);
  auto* signals = SceneObject::Create("Receiver")->AddComponent<SignalLog>();
  auto* own = director->gameObject()->AddComponent<SignalLog>();
  director->SetGenericBinding("FX", fx);
  director->SetGenericBinding("Signals", signals->gameObject());
  director->Play();
  Step(0.25);
  EXPECT_TRUE(fx->activeSelf());
  // The marker at time 0 is not lost: the first frame that moves away from 0 fires it.
  EXPECT_EQ(signals->got, (Lines{"a"}));
  Step(0.5);  // one frame over 0.5 and 0.6, to 0.75
  // One frame can pass several markers, and they fire in order of time.
  EXPECT_EQ(signals->got, (Lines{"a", "b", "c"}));
  EXPECT_EQ(own->got, (Lines{"own"}));  // an unbound signal track calls the director's object
  // The activation clip ends at 0.75, and like other clips it no longer covers its end. The marker
  // at that same time does fire.
  EXPECT_FALSE(fx->activeSelf());
  // Revert: the object gets back the state it had when the graph was built.
  fx->SetActive(true);
  // The object was switched on by hand just before, so finding it off can only come from the
  // revert.
  director->Stop();
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(TimelineTest, ACallbackThatDestroysTheDirectorEndsItsWorkThatFrame) {
  PlayableDirector* director = Director(R"({"tracks": [
    {"type": "SignalTrack", "name": "Own", "markers": [{"time": 0.25, "method": "OnSignal", "argument": "x"}]},
    {"type": "PlayableTrack", "name": "Custom",
     "clips": [{"start": 0, "duration": 1, "asset": {"type": "ProbeAsset", "label": "A"}},
               {"start": 0, "duration": 1, "asset": {"type": "ProbeAsset", "label": "B"}}]}]})");
  auto* own = director->gameObject()->AddComponent<SignalLog>();
  // The raw pointer must not be used after the destruction; the Ref turns false and can be tested.
  Ref<PlayableDirector> ref(director);
  own->then = [&] { DestroyImmediate(director->gameObject()); };
  director->Play();
  Step(0.125);
  Take();
  Step(0.125);  // the marker destroys the director before any clip's frame
  EXPECT_FALSE(ref);
  // Between the signal and the pauses there is no prepare or process: the rest of the frame is
  // dropped. Both clips are still closed in full, each step for all clips before the next one.
  EXPECT_EQ(Take(), (Lines{"signal:x", "A:pause paused", "B:pause paused", "A:stop", "B:stop", "A:destroy",
                           "B:destroy"}));
  Step(0.125);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TimelineTest, ANoticeThatPausesTheDirectorStopsTheFrameAndResumeGoesOn) {
  PlayableDirector* director = Director(R"({"tracks": [
    {"type": "PlayableTrack", "name": "Custom",
     "clips": [{"start": 0.25, "duration": 1, "asset": {"type": "ProbeAsset", "label": "Wait"}},
               {"start": 0.25, "duration": 1, "asset": {"type": "ProbeAsset", "label": "Next"}}]}]})");
  bool gate = true;
  ProbeAsset::configure = [&](ProbeBehaviour& b) {
    if (b.label == "Wait")
      b.onNotice = [&](const std::string& notice) {
        // The gate lets only the first play notice pause the director. Without it, the play notice
        // after Resume would pause it again.
        if (notice == "play" && gate) {
          gate = false;
          director->Pause();
        }
      };
  };
  director->Play();
  Take();
  Step(0.25);
  EXPECT_EQ(director->state(), PlayState::Paused);
  // Pausing from within the first clip's notice ends the pass before "Next" is played. That clip
  // therefore gets a stop but no pause, as it never had a play.
  EXPECT_EQ(Take(), (Lines{"Wait:play t=0", "Wait:pause paused", "Wait:stop", "Next:stop"}));
  director->Resume();
  // Both clips are under the playhead now: both get their play notice.
  EXPECT_EQ(Take(), (Lines{"Wait:start", "Next:start", "Wait:play t=0", "Next:play t=0"}));
  Step(0.25);
  // All clips are prepared before any is processed. They have no ease, so the weight is 1 from the
  // start.
  EXPECT_EQ(Take(), (Lines{"Wait:prepare", "Next:prepare", "Wait:process w=1 t=0.25", "Next:process w=1 t=0.25"}));
}

TEST_F(TimelineTest, BadReferencesAreLoggedAndTheRestPlays) {
  // The errors are announced before the director is built, because loading the timeline already
  // logs them.
  ExpectError("track 'Custom' clip 0 names the clip class 'Missing', which is not registered");
  ExpectError("track 'Custom' clip 1 (ProbeAsset): refuses to load");
  ExpectError("track 'Odd' has the unknown type 'LightTrack'");
  PlayableDirector* director = Director(R"({"tracks": [
    {"type": "LightTrack", "name": "Odd"},
    {"type": "PlayableTrack", "name": "Custom",
     "clips": [{"start": 0, "duration": 1, "asset": {"type": "Missing"}},
               {"start": 0, "duration": 1, "asset": {"type": "ProbeAsset", "fail": true}},
               {"start": 0, "duration": 1, "asset": {"type": "ProbeAsset", "label": "C"}}]}]})");
  // The track of unknown type is left out as a whole, while "Custom" stays even though two of its
  // three clips fail.
  ASSERT_EQ(director->playableAsset()->tracks.size(), 1u);
  director->Play();
  Step(0.5);
  EXPECT_EQ(Take(), (Lines{"C:create", "C:start", "C:play t=0", "C:prepare", "C:process w=1 t=0.5"}));
  Step(0.75);
  // The JSON gives no duration, so the timeline ends with its last clip at 1. The playhead would
  // be at 1.25, and the director has stopped.
  EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(TimelineTest, MalformedTimelinesDoNotDecode) {
  // Each row pairs a faulty timeline with a part of the message it must cause, so a refusal for
  // some other reason does not pass.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tracks": [{"clips": [{"start": -1}]}]})", "start is negative"},
      {R"({"tracks": [{"clips": [{"begin": 1}]}]})", "begin"},
      {R"({"tracks": [{"markers": [{"time": 1}]}]})", "method is missing"},
      {R"({"tracks": [{"postPlaybackState": "Maybe"}]})", "postPlaybackState 'Maybe' is unknown"},
      {R"({"tracks": {}})", "tracks"},
  };
  RegisterTimelineTypes();
  for (const auto& [json, why] : cases) {
    SCOPED_TRACE(json);
    BundleWriter writer("bad");
    std::string error;
    // Adding the text succeeds even for these timelines; the fault is reported by Validate on the
    // finished bundle.
    ASSERT_TRUE(writer.Add(AssetKind::TimelineAsset, "t", std::string_view(json), &error));
    auto bytes = writer.Finish(&error);
    EXPECT_FALSE(AssetBundle::Validate(bytes, &error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine::test
