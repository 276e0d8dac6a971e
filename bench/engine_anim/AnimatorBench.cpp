// Per-frame cost of the animation system: one frame of 500 animators in
// steady state (a base layer moving between idle and run on an int, with a
// footstep event in the run clip, and a riding layer), with the parameters
// written every frame as the motion managers do. The target is a frame
// under 100 us; the benchmark fails with an error when a steady-state frame
// allocates (the counting operator new of bench_support).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kAnimators = 500;
constexpr double kFrame = 1.0 / 30.0;

class Feet : public Component {
 public:
  Feet() { Receive("OnFootStep", &Feet::OnFootStep); }
  int steps = 0;

 private:
  void OnFootStep(int) { ++steps; }
};

AnimatorStateTransition When(int32_t to, int32_t parameter, AnimatorConditionMode mode, float threshold,
                             float duration) {
  AnimatorStateTransition t;
  t.destination = to;
  t.hasFixedDuration = true;
  t.duration = duration;
  t.conditions.push_back({mode, parameter, threshold});
  return t;
}

std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>("bench");
  c->parameters = {{"actionType", Animator::StringToHash("actionType"), AnimatorControllerParameterType::Int},
                   {"interrupt", Animator::StringToHash("interrupt"), AnimatorControllerParameterType::Bool}};
  auto idle = std::make_shared<AnimationClip>("idle", 2, true);
  auto run = std::make_shared<AnimationClip>("run", 0.8f, true);
  AnimationEvent step;
  step.time = 0.2f;
  step.functionName = "OnFootStep";
  step.argument = AnimationEvent::Argument::Int;
  run->AddEvent(step);
  auto ride = std::make_shared<AnimationClip>("ride_idle_1", 2, true);
  c->clips = {{"idle", idle}, {"run", run}, {"ride_idle_1", ride}};

  AnimatorControllerLayer base;
  base.name = "Base Layer";
  AnimatorState s_idle{"idle", Animator::StringToHash("idle"), 0, 1, 0, -1, {}, {}};
  s_idle.transitions.push_back(When(1, 0, AnimatorConditionMode::Equals, 2, 0.1f));
  AnimatorState s_run{"run", Animator::StringToHash("run"), 0, 1, 1, -1, {}, {}};
  s_run.transitions.push_back(When(0, 0, AnimatorConditionMode::NotEqual, 2, 0.1f));
  base.states = {s_idle, s_run};
  AnimatorControllerLayer riding;
  riding.name = "Ride Layer";
  AnimatorState none{"none", Animator::StringToHash("none"), 0, 1, -1, -1, {}, {}};
  AnimatorState s_ride{"ride_idle_1", Animator::StringToHash("ride_idle_1"), 0, 1, 2, -1, {}, {}};
  riding.states = {none, s_ride};
  auto to_ride = When(1, 0, AnimatorConditionMode::Equals, 46, 0.1f);
  to_ride.canTransitionToSelf = false;
  riding.anyStateTransitions.push_back(to_ride);
  c->layers = {base, riding};
  return c;
}

void BM_FrameWithFiveHundredAnimators(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  auto controller = MakeController();
  std::vector<Animator*> animators;
  std::vector<Feet*> feet;
  for (int i = 0; i < kAnimators; ++i) {
    SceneObject* body = SceneObject::Create("body");
    feet.push_back(body->AddComponent<Feet>());
    Animator* animator = body->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animators.push_back(animator);
  }
  const int32_t action = Animator::StringToHash("actionType");
  int64_t frame = 0;
  // Every fourth animator runs for 30 frames, then stands for 30.
  auto drive = [&] {
    const bool running = (frame / 30) % 2 == 0;
    for (size_t i = 0; i < animators.size(); i += 4) animators[i]->SetInteger(action, running ? 2 : 0);
    ++frame;
    runtime.Step(kFrame);
  };
  for (int i = 0; i < 120; ++i) drive();
  const size_t before = bench::AllocationCount();
  for (int i = 0; i < 120; ++i) drive();
  if (bench::AllocationCount() != before) {
    state.SkipWithError("a steady-state frame allocated");
    return;
  }
  for (auto _ : state) drive();
  int steps = 0;
  for (Feet* f : feet) steps += f->steps;
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_FrameWithFiveHundredAnimators)->Unit(benchmark::kMicrosecond);

// The animation system's step alone (no runtime frame around it).
void BM_AnimatorSystemStep(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  auto controller = MakeController();
  for (int i = 0; i < kAnimators; ++i) {
    SceneObject* body = SceneObject::Create("body");
    body->AddComponent<Feet>();
    body->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
  }
  runtime.StepFrames(10, kFrame);
  const size_t before = bench::AllocationCount();
  for (int i = 0; i < 30; ++i) AnimatorSystem::StepAll();
  if (bench::AllocationCount() != before) {
    state.SkipWithError("a step allocated");
    return;
  }
  for (auto _ : state) AnimatorSystem::StepAll();
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorSystemStep)->Unit(benchmark::kMicrosecond);

}  // namespace
