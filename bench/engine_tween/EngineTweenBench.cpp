// Per-frame cost of the tweening library with 1,000 tweens: stepping
// transform tweens, stepping sequences, and making and finishing tweens
// every frame from the pool. Each benchmark checks that its steady state
// allocates nothing (the counting operator new
// of bench_support) and fails
// with an error when it does.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

bool FramesAllocate(Runtime& runtime, int frames) {
  const size_t before = bench::AllocationCount();
  runtime.StepFrames(frames, kFrame);
  return bench::AllocationCount() != before;
}

void PerTween(benchmark::State& state, int tweens) {
  state.SetItemsProcessed(state.iterations() * tweens);
  // Seconds per tween step (SI prefix: "40n" is 40 ns).
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1,000 objects, each with an endless yoyo move and an OnUpdate callback:
// one frame steps them all.
void BM_FrameWithThousandTweens(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  int updates = 0;
  for (int i = 0; i < kTweens; ++i) {
    SceneObject* object = SceneObject::Create("Tweened");
    DOLocalMoveY(object, 100, 1 + i % 7 * 0.25f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&updates] { ++updates; });
  }
  runtime.StepFrames(2, kFrame);
  if (FramesAllocate(runtime, 10)) {
    state.SkipWithError("a steady-state frame allocated");
    return;
  }
  for (auto _ : state) runtime.Step(kFrame);
  benchmark::DoNotOptimize(updates);
  PerTween(state, kTweens);
}
BENCHMARK(BM_FrameWithThousandTweens)->Unit(benchmark::kMicrosecond);

// 250 looping sequences of three tweens and a callback (1,000 items).
void BM_FrameWithSequences(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  int calls = 0;
  for (int i = 0; i < kTweens / 4; ++i) {
    SceneObject* object = SceneObject::Create("Sequenced");
    DOTween::Sequence()
        .Append(DOLocalMoveX(object, 10, 0.5f))
        .Join(DOScale(object, 2, 0.5f))
        .AppendInterval(0.1f)
        .Append(DOLocalRotate(object, {0, 0, 90}, 0.4f))
        .AppendCallback([&calls] { ++calls; })
        .SetLoops(-1, LoopType::Restart);
  }
  runtime.StepFrames(2, kFrame);
  if (FramesAllocate(runtime, 120)) {
    state.SkipWithError("a steady-state frame allocated");
    return;
  }
  for (auto _ : state) runtime.Step(kFrame);
  benchmark::DoNotOptimize(calls);
  PerTween(state, kTweens);
}
BENCHMARK(BM_FrameWithSequences)->Unit(benchmark::kMicrosecond);

// Every frame 1,000 zero-length tweens are made and finished: with
// recycling on (Arg 1) their records come from the pool and the frame
// allocates nothing; with it off (Arg 0) every tween allocates its record.
void BM_MakeAndFinishThousandTweensPerFrame(benchmark::State& state) {
  const bool recycle = state.range(0) != 0;
  Runtime runtime{ManualClock{}};
  DOTween::Init(recycle);
  DOTween::SetTweensCapacity(kTweens, 10);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < kTweens; ++i) objects.push_back(SceneObject::Create("Pooled"));
  int completed = 0;
  auto frame = [&] {
    for (SceneObject* object : objects) DOScale(object, 1, 0).OnComplete([&completed] { ++completed; });
    runtime.Step(kFrame);
  };
  for (int i = 0; i < 3; ++i) frame();
  if (recycle) {
    const size_t before = bench::AllocationCount();
    for (int i = 0; i < 10; ++i) frame();
    if (bench::AllocationCount() != before) {
      state.SkipWithError("a steady-state frame allocated");
      return;
    }
  }
  for (auto _ : state) frame();
  benchmark::DoNotOptimize(completed);
  PerTween(state, kTweens);
}
BENCHMARK(BM_MakeAndFinishThousandTweensPerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
