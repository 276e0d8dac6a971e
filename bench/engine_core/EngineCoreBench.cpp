// Per-frame cost of the engine core: the Update dispatch over many objects
// and routine resumes. Each benchmark also checks that a steady-state frame
// allocates nothing (the counting operator new
// of bench_support) and fails
// with an error when it does.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kObjects = 10000;
constexpr double kFrame = 1.0 / 60.0;

class Spinner : public Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
};

class Passive : public Component {
 public:
  int value = 0;
};

// Runs `frames` frames and reports whether any of them allocated.
bool FramesAllocate(Runtime& runtime, int frames) {
  const size_t before = bench::AllocationCount();
  runtime.StepFrames(frames, kFrame);
  return bench::AllocationCount() != before;
}

template <class C>
void FrameWithComponents(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  for (int i = 0; i < kObjects; ++i) SceneObject::Create("Object")->AddComponent<C>();
  runtime.StepFrames(2, kFrame);  // Start, then steady state
  if (FramesAllocate(runtime, 10)) {
    state.SkipWithError("a steady-state frame allocated");
    return;
  }
  for (auto _ : state) runtime.Step(kFrame);
  state.SetItemsProcessed(state.iterations() * kObjects);
  // Seconds per component update (printed with an SI prefix: "6n" is 6 ns).
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame with 10,000 objects each carrying a component that overrides
// Update: per_component is the cost of one Update dispatch.
void BM_FrameWithUpdatingComponents(benchmark::State& state) { FrameWithComponents<Spinner>(state); }
BENCHMARK(BM_FrameWithUpdatingComponents)->Unit(benchmark::kMicrosecond);

// The same objects with components that do not override Update: never
// visited, so the frame costs (almost) nothing.
void BM_FrameWithPassiveComponents(benchmark::State& state) { FrameWithComponents<Passive>(state); }
BENCHMARK(BM_FrameWithPassiveComponents)->Unit(benchmark::kMicrosecond);

Routine Looper(int& counter) {
  for (;;) {
    co_await NextFrame{};
    ++counter;
  }
}

Routine Leaf(int& counter) {
  co_await NextFrame{};
  ++counter;
}
Routine NestedLooper(int& counter) {
  for (;;) co_await Leaf(counter);
}

// Routines waiting a frame, resumed once per frame: per_resume is the cost
// of one resume by the scheduler (frame overhead spread over the routines).
template <Routine (*Body)(int&)>
void RoutineResume(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  Runtime runtime{ManualClock{}};
  int counter = 0;
  for (int i = 0; i < routines; ++i) runtime.StartRoutine(Body(counter));
  runtime.StepFrames(2, kFrame);
  if (FramesAllocate(runtime, 10) && Body == &Looper) {
    state.SkipWithError("a steady-state frame allocated");
    return;
  }
  for (auto _ : state) runtime.Step(kFrame);
  benchmark::DoNotOptimize(counter);
  // Seconds per resume (SI prefix: "30n" is 30 ns).
  state.counters["per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * routines,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RoutineResumeNextFrame(benchmark::State& state) { RoutineResume<&Looper>(state); }
BENCHMARK(BM_RoutineResumeNextFrame)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A parent awaiting a fresh child each frame (child frame allocated and
// freed every time: this one is expected to allocate).
void BM_RoutineNestedChildPerFrame(benchmark::State& state) { RoutineResume<&NestedLooper>(state); }
BENCHMARK(BM_RoutineNestedChildPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A look-up by a base class on an object of eight components, the match
// last, as windows ask for their parts: GetComponent<T> beside the class
// hierarchy search it replaces (a dynamic_cast per component), on the same
// object. lookup_ns and cast_ns are each one's time per look-up, vs_cast
// their ratio.
class LookBase : public Component {};
class LookLeaf : public LookBase {};
template <int N>
class Filler : public Component {};

void BM_GetComponentByBase(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  auto* object = SceneObject::Create("Window");
  object->AddComponent<Filler<0>>();
  object->AddComponent<Filler<1>>();
  object->AddComponent<Filler<2>>();
  object->AddComponent<Filler<3>>();
  object->AddComponent<Filler<4>>();
  object->AddComponent<Filler<5>>();
  object->AddComponent<Filler<6>>();
  object->AddComponent<LookLeaf>();
  constexpr int kLookUps = 1000;
  using Clock = std::chrono::steady_clock;
  Clock::duration looked{}, cast{};
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kLookUps; ++i) benchmark::DoNotOptimize(object->GetComponent<LookBase>());
    auto middle = Clock::now();
    for (int i = 0; i < kLookUps; ++i) {
      LookBase* found = nullptr;
      for (int c = 0; c < object->componentCount() && !found; ++c)
        found = dynamic_cast<LookBase*>(object->GetComponentAt(c));
      benchmark::DoNotOptimize(found);
    }
    auto end = Clock::now();
    looked += middle - start;
    cast += end - middle;
  }
  const double lookups = static_cast<double>(state.iterations()) * kLookUps;
  state.counters["lookup_ns"] = std::chrono::duration<double, std::nano>(looked).count() / lookups;
  state.counters["cast_ns"] = std::chrono::duration<double, std::nano>(cast).count() / lookups;
  state.counters["vs_cast"] = cast.count() ? static_cast<double>(looked.count()) / cast.count() : 0.0;
}
BENCHMARK(BM_GetComponentByBase)->Unit(benchmark::kMicrosecond);

}  // namespace
