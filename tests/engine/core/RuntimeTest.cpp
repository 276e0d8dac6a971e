// The frame: its fixed order, hooks, clocks, Time, and the runtime's end.

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using RuntimeTest = EngineTest;

// Starting a routine runs it up to its first wait, so this one leaves no note when started and one
// "routine" in each later frame. It has no way out of its loop, so it lives until the runtime
// goes. The lifetime test counts on that to have a routine still waiting at destruction.
Routine TraceRoutine() {
  for (;;) {
    co_await NextFrame{};
    Note("routine");
  }
}

Routine TraceEndOfFrame() {
  for (;;) {
    co_await WaitForEndOfFrame{};
    Note("endOfFrameRoutine");
  }
}

// LateUpdate makes a Tracer and hands it straight to Destroy. The Tracer wakes inside
// AddComponent, but its OnDisable and OnDestroy come later, which lets the trace show where in the
// frame pending destructions are carried out.
class Frame : public Component {
 protected:
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override {
    Note("LateUpdate");
    Destroy(SceneObject::Create("Temp")->AddComponent<Tracer>());
  }
};

TEST_F(RuntimeTest, FrameRunsItsStepsInTheDocumentedOrder) {
  // Must be set before the step: the Tracer made in LateUpdate notes its Awake under this tag
  // while AddComponent is still running.
  Tracer::next_tag = "temp";
  runtime.AddFrameHook(FramePhase::BeginFrame, [] { Note("BeginFrame"); });
  runtime.AddFrameHook(FramePhase::AfterUpdate, [] { Note("AfterUpdate"); });
  runtime.AddFrameHook(FramePhase::Tweens, [] { Note("Tweens"); });
  runtime.AddFrameHook(FramePhase::AfterLateUpdate, [] { Note("AfterLateUpdate"); });
  runtime.AddFrameHook(FramePhase::EndOfFrame, [] { Note("EndOfFrame"); });
  SceneObject::Create("F")->AddComponent<Frame>();
  runtime.StartRoutine(TraceRoutine());
  runtime.StartRoutine(TraceEndOfFrame());
  runtime.Step(0.1);
  // The place of a step does not depend on when it was registered: the EndOfFrame hook was added
  // before the end-of-frame routine was started, yet runs after it. The pending destruction comes
  // last, after the hooks.
  EXPECT_THAT(Trace(), ElementsAre("BeginFrame", "Start", "Update", "routine", "AfterUpdate", "Tweens", "LateUpdate",
                                   "temp.Awake", "temp.OnEnable", "AfterLateUpdate", "endOfFrameRoutine", "EndOfFrame",
                                   "temp.OnDisable", "temp.OnDestroy"));
}

TEST_F(RuntimeTest, FrameHooksCanBeRemovedOwnedAndSurviveExceptions) {
  int a = 0, b = 0, owned = 0;
  // Declared ahead of the hook and captured by reference, because AddFrameHook returns the id only
  // after the lambda has been built. A captured copy would still hold 0.
  Runtime::HookId id_a = 0;
  id_a = runtime.AddFrameHook(FramePhase::BeginFrame, [&] {
    ++a;
    runtime.RemoveFrameHook(id_a);  // removes itself while running
    runtime.AddFrameHook(FramePhase::BeginFrame, [&] { ++b; });  // runs from the next frame
  });
  // The exception costs only this hook's call. The Tweens hook below still runs in the same frame,
  // so owned reaches 1.
  runtime.AddFrameHook(FramePhase::BeginFrame, [] { throw std::runtime_error("hook failed"); });
  auto* owner = SceneObject::Create("Owner");
  // The last argument ties the hook to an object. Once the owner is destroyed the hook stops being
  // called without a RemoveFrameHook, so owned stays at 1 in the second frame.
  runtime.AddFrameHook(FramePhase::Tweens, [&] { ++owned; }, Ref<Object>(owner));
  runtime.Step(0.1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(owned, 1);
  EXPECT_TRUE(log->Contains("Exception in frame hook (BeginFrame): hook failed"));
  DestroyImmediate(owner);
  runtime.Step(0.1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(owned, 1);
}

// A hook that takes itself and other hooks of its phase off passes over
// nobody. A hook removed before its turn does not run: removing is what
// its owner does before its state goes.
TEST_F(RuntimeTest, AHookRemovingItselfAndOthersPassesOverNobody) {
  std::vector<std::string> calls;
  std::map<std::string, Runtime::HookId> ids;
  for (const char* name : {"A", "B", "C", "D"}) {
    const std::string tag = name;
    // The tag is captured by value because it ends with each turn of the loop. The ids are
    // captured by reference, so B finds D's id although D is registered after B.
    ids[tag] = runtime.AddFrameHook(FramePhase::AfterUpdate, [&, tag] {
      calls.push_back(tag);
      if (tag != "B") return;
      runtime.RemoveFrameHook(ids["B"]);
      runtime.RemoveFrameHook(ids["A"]);  // already ran this frame
      runtime.RemoveFrameHook(ids["D"]);  // not yet
      runtime.AddFrameHook(FramePhase::AfterUpdate, [&] { calls.push_back("E"); });
    });
  }
  runtime.Step(0.1);
  // C runs although two entries ahead of it were removed during the phase, and E waits for the
  // next frame although it was added during this one.
  EXPECT_THAT(calls, ElementsAre("A", "B", "C"));
  calls.clear();
  runtime.Step(0.1);
  EXPECT_THAT(calls, ElementsAre("C", "E"));
}

TEST_F(RuntimeTest, TimeFollowsTheManualClockAndTimeScale) {
  runtime.Step(0.5);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);
  Time::SetTimeScale(0.5f);
  runtime.Step(0.5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  // Scaled time adds up each frame's scaled delta: 0.5 + 0.5 * 0.5 = 0.75. The scale set after the
  // first frame does not change what that frame already added.
  EXPECT_DOUBLE_EQ(Time::time(), 0.75);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
  // The clock can run ahead of frames (a long frame).
  runtime.manualClock()->Advance(2.0);
  // Realtime reads the clock itself, so it moves from 1.0 to 3.0 before any frame has run. The
  // next frame then takes the whole 2 seconds as its unscaled delta.
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 3.0);
  runtime.RunFrame();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(RuntimeTest, RunStopsOnQuitRequestAndFramesDoNotNest) {
  int frames = 0;
  runtime.AddFrameHook(FramePhase::EndOfFrame, [&] {
    if (++frames == 3) runtime.RequestQuit();
  });
  runtime.Run(-1, 10);
  EXPECT_EQ(frames, 3);
  // Three frames of a tenth of a second each. The check is a near one because 0.1 has no exact
  // binary form and the error adds up.
  EXPECT_NEAR(Time::time(), 0.3, 1e-6);
  // A frame cannot run inside a frame.
  runtime.AddFrameHook(FramePhase::BeginFrame, [&] { runtime.RunFrame(); });
  runtime.Step(0.1);
  EXPECT_TRUE(log->Contains("a frame is already running"));
}

// A plain TEST and not the fixture, which already holds a runtime: a second one at the same time
// throws, as checked below.
TEST(RuntimeLifetimeTest, DestroyingTheRuntimeDestroysEverythingAndResetsTime) {
  ScopedLogCapture log;
  Trace().clear();
  // Taken as a baseline, so the later check asks only that this runtime's objects are gone, not
  // that no object exists at all.
  const size_t live_before = ObjectDB::LiveCount();
  {
    Runtime runtime{ManualClock{}};
    EXPECT_EQ(Runtime::Current(), &runtime);
    EXPECT_THROW(Runtime{ManualClock{}}, std::logic_error);
    auto* kept = SceneObject::Create("Kept");
    DontDestroyOnLoad(kept);
    AddTracer(kept, "kept");
    AddTracer(SceneObject::Create("Plain"), "plain");
    runtime.StartRoutine(TraceRoutine());
    runtime.StepFrames(3, 0.25);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_DOUBLE_EQ(Time::time(), 0.75);
    Trace().clear();
  }
  // Kept was created first but goes last: ordinary roots are destroyed before the kept ones.
  EXPECT_THAT(Trace(), ElementsAre("plain.OnDisable", "plain.OnDestroy", "kept.OnDisable", "kept.OnDestroy"));
  EXPECT_EQ(ObjectDB::LiveCount(), live_before);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Runtime::Current(), nullptr);
  EXPECT_THROW(SceneObject::Create("NoRuntime"), std::logic_error);

  Runtime steady;  // the executable's clock: no manual stepping
  EXPECT_EQ(steady.manualClock(), nullptr);
  EXPECT_THROW(steady.Step(0.1), std::logic_error);
  steady.RunFrame();
  EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
}  // namespace engine::test
