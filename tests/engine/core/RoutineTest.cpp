// Routines: waits against the stepped clock, nesting, ownership, order,
// exceptions, and the compiler fault the Routine header warns about.

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "TestSupport.h"
#include "engine/core/Routine.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using RoutineTest = EngineTest;

Routine WaitThenNote(float seconds, std::string text) {
  co_await WaitForSeconds(seconds);
  Note(text + " at " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
  runtime.StartRoutine(WaitThenNote(0.4f, "0.4s"));
  for (int frame = 1; frame <= 3; ++frame) {
    runtime.Step(0.1);
    EXPECT_TRUE(Trace().empty()) << "frame " << frame;
  }
  runtime.Step(0.1);  // t = 0.4
  EXPECT_THAT(Trace(), ElementsAre("0.4s at 4"));

  // Steps that jump over the due time resume on the first frame after it.
  Trace().clear();
  runtime.StartRoutine(WaitThenNote(0.4f, "jump"));
  runtime.Step(0.3);
  EXPECT_TRUE(Trace().empty());
  runtime.Step(0.3);
  EXPECT_THAT(Trace(), ElementsAre("jump at 6"));
}

TEST_F(RoutineTest, ScaledAndRealtimeWaitsFollowTheirClocks) {
  auto scaled = [&]() -> Routine {
    co_await WaitForSeconds(1);
    Note("scaled");
  };
  auto realtime = [&]() -> Routine {
    co_await WaitForSecondsRealtime(1);
    Note("realtime");
  };
  runtime.StartRoutine(scaled);
  runtime.StartRoutine(realtime);
  Time::SetTimeScale(0.5f);
  runtime.StepFrames(2, 0.5);
  EXPECT_THAT(Trace(), ElementsAre("realtime"));
  runtime.StepFrames(2, 0.5);
  EXPECT_THAT(Trace(), ElementsAre("realtime", "scaled"));
}

TEST_F(RoutineTest, SharedWaitObjectServesManyRoutinesAtOnce) {
  static const WaitForSeconds wait_one{1};
  auto ticker = [](std::string name) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await wait_one;
      Note(name + std::to_string(i));
    }
  };
  runtime.StartRoutine(ticker("a"));
  runtime.Step(0.5);
  runtime.StartRoutine(ticker("b"));  // its first second ends at 1.5
  runtime.StepFrames(5, 0.5);
  EXPECT_THAT(Trace(), ElementsAre("a0", "b0", "a1", "b1"));
}

TEST_F(RoutineTest, NextFrameEndOfFrameUntilAndWhile) {
  bool ready = false;
  int count = 3;
  auto until = [&] { return ready; };
  auto counting = [&] { return --count > 0; };
  auto body = [&]() -> Routine {
    Note("start " + std::to_string(Time::frameCount()));
    co_await Yield;
    Note("next " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    Note("end " + std::to_string(Time::frameCount()));
    co_await WaitUntil(until);
    Note("until " + std::to_string(Time::frameCount()));
    co_await WaitWhile(counting);
    Note("while " + std::to_string(Time::frameCount()));
  };
  runtime.StartRoutine(body);
  runtime.StepFrames(3, 0.1);
  ready = true;
  runtime.StepFrames(4, 0.1);
  EXPECT_THAT(Trace(), ElementsAre("start 0", "next 1", "end 1", "until 4", "while 6"));
}

class Op : public AsyncOperation {
 public:
  void Finish() { Complete(); }
};

TEST_F(RoutineTest, AsyncOperationResumesOnTheFrameStepAfterItIsDone) {
  auto op = std::make_shared<Op>();
  Op by_reference;
  auto body = [&]() -> Routine {
    co_await op;
    Note("shared " + std::to_string(Time::frameCount()));
    co_await by_reference;
    Note("reference " + std::to_string(Time::frameCount()));
    co_await by_reference;  // already done: no wait
    Note("again " + std::to_string(Time::frameCount()));
  };
  runtime.StartRoutine(body);
  runtime.Step(0.1);
  runtime.AddFrameHook(FramePhase::BeginFrame, [&] {
    if (Time::frameCount() == 2) op->Finish();  // like a web pump
  });
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("shared 2"));
  by_reference.Finish();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("shared 2", "reference 3", "again 3"));
}

Routine Child(int depth) {
  if (depth > 0) {
    Note("child waits");
    co_await NextFrame{};
  }
  Note("child done " + std::to_string(depth));
}

TEST_F(RoutineTest, AwaitingAChildRunsItToItsEnd) {
  auto parent = []() -> Routine {
    co_await Child(0);
    co_await Child(1);
    Routine named = Child(0);
    co_await named;
    Note("parent done");
  };
  runtime.StartRoutine(parent);
  EXPECT_THAT(Trace(), ElementsAre("child done 0", "child waits"));
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("child done 0", "child waits", "child done 1", "child done 0", "parent done"));
}

Routine Instant(int& counter) {
  ++counter;
  co_return;
}

TEST_F(RoutineTest, HundredThousandChildrenFinishingAtOnceDoNotGrowTheStack) {
  int counter = 0;
  auto parent = [&]() -> Routine {
    for (int i = 0; i < 100000; ++i) co_await Instant(counter);
    Note("done");
  };
  RoutineHandle handle = runtime.StartRoutine(parent);
  EXPECT_EQ(counter, 100000);
  EXPECT_THAT(Trace(), ElementsAre("done"));
  EXPECT_FALSE(handle.IsRunning());
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsThatRoutineOnly) {
  auto* object = SceneObject::Create("Host");
  auto* host = AddTracer(object, "host");
  RoutineHandle bad = host->StartRoutine(Throws());
  auto survivor = []() -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await NextFrame{};
      Note("survivor");
    }
  };
  RoutineHandle good = host->StartRoutine(survivor);
  auto catcher = []() -> Routine {
    try {
      co_await Throws();
    } catch (const std::runtime_error& e) {
      Note(std::string("caught ") + e.what());
    }
  };
  runtime.StartRoutine(catcher);
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_THAT(Trace(), ElementsAre("host.Start", "host.Update", "survivor", "caught routine failed", "host.LateUpdate"));
  auto lines = log->Matching("routine failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Exception);
  EXPECT_NE(lines[0].text.find("on \"Host\""), std::string::npos) << lines[0].text;
}

// Counts frames; a local whose destructor shows when the frame is destroyed.
struct Sentinel {
  std::string name;
  ~Sentinel() { Note(name + " destroyed"); }
};
Routine Forever(std::string name) {
  Sentinel sentinel{name};
  for (;;) {
    co_await NextFrame{};
    Note(name);
  }
}

TEST_F(RoutineTest, OwnedRoutinesStopWithTheirOwnerButNotWhenOnlyDisabled) {
  auto* object = SceneObject::Create("Owner");
  auto* component = AddTracer(object, "c");
  auto* other = SceneObject::Create("Other");
  RoutineHandle by_component = component->StartRoutine(Forever("component"));
  RoutineHandle by_ref = runtime.StartRoutine(Forever("ref"), Ref<Object>(other));
  RoutineHandle free_one = runtime.StartRoutine(Forever("free"));
  EXPECT_EQ(component->routineCount(), 1u);
  EXPECT_EQ(runtime.routineCount(), 3u);

  component->SetEnabled(false);
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("component", "ref", "free"));

  Trace().clear();
  object->SetActive(false);
  EXPECT_THAT(Trace(), ElementsAre("component destroyed"));
  EXPECT_FALSE(by_component.IsRunning());
  object->SetActive(true);
  EXPECT_TRUE(log->Matching("inactive").empty());
  DestroyImmediate(other);
  EXPECT_FALSE(by_ref.IsRunning());
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("component destroyed", "ref destroyed", "free"));

  // Refused on an inactive object.
  object->SetActive(false);
  EXPECT_FALSE(component->StartRoutine(Forever("refused")).IsRunning());
  EXPECT_TRUE(log->Contains("the object \"Owner\" is inactive"));

  free_one.Stop();
  EXPECT_FALSE(free_one.IsRunning());
  EXPECT_EQ(runtime.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesOfOneComponentResumeInStartOrderAndStopByHandle) {
  auto* host = AddTracer(SceneObject::Create("Host"), "h");
  std::vector<RoutineHandle> handles;
  for (const char* name : {"first", "second", "third"}) handles.push_back(host->StartRoutine(Forever(name)));
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("h.Start", "h.Update", "first", "second", "third", "h.LateUpdate"));
  host->StopRoutine(handles[1]);
  Trace().clear();
  runtime.Step(0.1);
  EXPECT_THAT(Trace(), ElementsAre("h.Update", "first", "third", "h.LateUpdate"));
  host->StopAllRoutines();
  EXPECT_EQ(host->routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsOwner) {
  auto* object = SceneObject::Create("Self");
  auto* host = AddTracer(object, "h");
  RoutineHandle self;
  auto stopper = [&]() -> Routine {
    Sentinel sentinel{"stopper"};
    co_await NextFrame{};
    self.Stop();
    Note("still runs until it suspends");
    co_await NextFrame{};
    Note("never");
  };
  self = runtime.StartRoutine(stopper);
  auto killer = [object]() -> Routine {
    Sentinel sentinel{"killer"};
    co_await NextFrame{};
    DestroyImmediate(object);
    co_await NextFrame{};
    Note("never");
  };
  host->StartRoutine(killer);
  Trace().clear();
  runtime.StepFrames(2, 0.1);
  EXPECT_THAT(Trace(), ElementsAre("h.Start", "h.Update", "still runs until it suspends", "stopper destroyed",
                                   "h.OnDisable", "h.OnDestroy", "killer destroyed"));
}

// --- The g++ 12 co_await temporary fault (see Routine.h) ---------------------

// Counts constructions and destructions of a value captured by a lambda.
struct Counted {
  static inline int made = 0;
  static inline int gone = 0;
  Counted() { ++made; }
  Counted(const Counted&) { ++made; }
  Counted(Counted&&) noexcept { ++made; }
  ~Counted() { ++gone; }
};

#if defined(__SANITIZE_ADDRESS__)
#define ROUTINE_FRAMES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROUTINE_FRAMES_ON_HEAP 1
#endif
#endif

// A local that lives across the suspension sits in the routine's frame.
Routine NoteFrameAddress(const void** where) {
  int local = 0;
  *where = &local;
  co_await NextFrame{};
  ++local;
}

TEST_F(RoutineTest, AnEndedRoutinesFrameIsReusedByTheNextOfItsSize) {
#ifdef ROUTINE_FRAMES_ON_HEAP
  GTEST_SKIP() << "frames go straight to the heap under AddressSanitizer";
#endif
  const void* first = nullptr;
  const void* second = nullptr;
  runtime.StartRoutine(NoteFrameAddress(&first));
  runtime.Step(0.1);  // ends and frees its frame
  runtime.StartRoutine(NoteFrameAddress(&second));
  EXPECT_EQ(first, second);

  // Frames too large for the pool come from the heap and are freed there.
  void* big = Routine::promise_type::operator new(64 * 1024);
  Routine::promise_type::operator delete(big, 64 * 1024);
}

Routine Idle() { co_await NextFrame{}; }

// A routine destroyed after its thread's pool (a thread-local made before
// the pool outlives it), and one made and destroyed even later, go to the
// heap instead of touching the destroyed pool.
TEST(RoutineFramePoolTest, FramesMadeOrFreedAfterTheThreadsPoolEndedUseTheHeap) {
  std::thread([] {
    struct Late {
      Routine kept;
      ~Late() {
        kept = Routine{};
        Routine again = Idle();
      }
    };
    thread_local Late late;  // made first, so destroyed after the pool
    late.kept = Idle();      // makes the pool
    { Routine freed = Idle(); }  // leaves a free frame in the pool
  }).join();
}

// The faulty pattern: a capturing lambda created inside the co_await
// expression. A correct compiler destroys every Counted it made once.
Routine FaultyPattern() {
  Counted counted;
  co_await WaitUntil([counted] { return true; });
}

// The rule's safe pattern: the lambda is named first.
Routine SafePattern() {
  Counted counted;
  auto ready = [counted] { return true; };
  co_await WaitUntil(ready);
}

int RunAndCount(Routine (*pattern)()) {
  Counted::made = Counted::gone = 0;
  {
    Runtime runtime{ManualClock{}};
    runtime.StartRoutine(pattern());
  }
  return Counted::gone - Counted::made;
}

// The one watch on the fault: the safe pattern destroys what it made once;
// the faulty pattern runs in a child process (it is undefined behaviour where
// the fault exists) and destroys a capture twice exactly on the compilers
// known to have the fault, g++ before 13. When this fails after a compiler
// change, revisit the rule in Routine.h.
TEST(RoutineToolchainDeathTest, GccBefore13DestroysALambdaCreatedInCoAwaitTwice) {
  EXPECT_EQ(RunAndCount(&SafePattern), 0);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
  constexpr int kExpected = 1;
#else
  constexpr int kExpected = 0;
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(RunAndCount(&FaultyPattern) > 0 ? 1 : 0), ::testing::ExitedWithCode(kExpected), "");
}

}  // namespace
}  // namespace engine::test
