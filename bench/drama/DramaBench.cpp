// Dramas on the hot path.
//
// DramaFrame: one engine frame while the own drama's timeline of 60 clips
// (camera, sex and action clips on 12 tracks, all under the playhead) plays
// beside six other players' dramas of 10 clips each: every clip gets its
// per-frame notices. The steady state must not allocate (target: under
// 50 us a frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drama/DramaManager.h"
#include "drama/RegisterDramaTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "engine/timeline/TimelineAsset.h"
#include "net/GlobalEvent.h"
#include "support/AllocationCounter.h"
#include "ui/params/RegisterParamTypes.h"

namespace {

using namespace engine;

// Writes timelines as JSON, packs each into an in-memory bundle, loads it back as an asset and
// plays it through a director bound to a small scene. One large and six small dramas are started
// and stepped past their opening; a stretch of frames is then checked for allocations, and only
// after that are single frames timed. The clips name their scene objects by exposed names, which
// must match the names bound on the director. The bundles are held in one list for the whole run.
constexpr double kFrame = 1.0 / 30;
// Long enough that no run reaches the end: at 30 frames a second it lasts 3,000,000 frames, and
// each call of the benchmark starts its dramas afresh.
constexpr double kLength = 100000;

// The strings and exposed arguments are pasted in right after the type name, so each must be empty
// or begin with its own comma. The three closing braces end the parameter, the asset and the clip.
std::string Clip(const std::string& type, const std::string& strings, const std::string& exposed) {
  return R"({"start": 0, "duration": )" + std::to_string(kLength) +
         R"(, "asset": {"type": "ParamPlayableAsset", "serializedParam": {"typeName": ")" + type + R"(")" + strings +
         exposed + "}}}";
}

std::shared_ptr<TimelineAsset> Timeline(std::vector<std::shared_ptr<AssetBundle>>& keep, int clips) {
  const std::string kinds[] = {
      Clip("DramaHidePlayer", R"(, "stringParams": {"labels": ["playerLayer"], "values": ["9"]})",
           R"(, "exposedObjectParams": {"labels": ["camera"], "values": [{"exposedName": "cam"}]})"),
      Clip("DramaShowRightSex", "",
           R"(, "exposedObjectParams": {"labels": ["man", "woman"], "values": [{"exposedName": "man"}, {"exposedName": "woman"}]})"),
      Clip("DramaPlayerAction", R"(, "stringParams": {"labels": ["aniname"], "values": ["6"]})",
           R"(, "exposedObjectParams": {"labels": ["parentObj"], "values": [{"exposedName": "stage"}]})")};
  std::string json = R"({"duration": )" + std::to_string(kLength) + R"(, "tracks": [)";
  const int perTrack = 5;
  // Tracks are filled five clips at a time, so 60 clips make 12 tracks and 10 make 2. A count that
  // isn't a multiple of five leaves a shorter last track: 7 gives 5 and 2.
  for (int t = 0; t * perTrack < clips; ++t) {
    json += (t ? "," : "") + std::string(R"({"type": "PlayableTrack", "name": "T)") + std::to_string(t) +
            R"(", "clips": [)";
    // Adding the track number shifts the pattern, so track 0 starts with a camera clip and track 1
    // with a sex clip. Over 60 clips this comes to 20 of each kind.
    for (int c = 0; c < perTrack && t * perTrack + c < clips; ++c) json += (c ? "," : "") + kinds[(t + c) % 3];
    json += "]}";
  }
  json += "]}";
  // The list grows by one with each timeline, so its size gives every bundle a name of its own,
  // from bench_drama_0 to bench_drama_6.
  BundleWriter writer("bench_drama_" + std::to_string(keep.size()));
  std::string error;
  writer.Add(AssetKind::TimelineAsset, "t", std::string_view(json), &error);
  // The caller's list keeps the bundle alive after this function returns, beyond the loading of
  // the asset.
  keep.push_back(AssetBundle::LoadFromMemory(writer.Finish(&error)));
  return keep.back()->LoadAsset<TimelineAsset>("t");
}

// The actor's controller: the parameters the action clips set, and one state.
std::shared_ptr<AnimatorController> ActorController() {
  auto controller = std::make_shared<AnimatorController>("actor");
  // These names are hashed the same way as the state below; only the action clips have a use for
  // them.
  controller->parameters = {
      {"actionType", Animator::StringToHash("actionType"), AnimatorControllerParameterType::Int},
      {"interrupt", Animator::StringToHash("interrupt"), AnimatorControllerParameterType::Bool}};
  controller->clips = {{"idle", std::make_shared<AnimationClip>("idle", 1, true)}};
  AnimatorControllerLayer base;
  base.name = "Base Layer";
  base.states = {AnimatorState{"idle", Animator::StringToHash("idle"), 0, 1, 0, -1, {}, {}}};
  controller->layers = {base};
  return controller;
}

PlayableDirector* Drama(std::vector<std::shared_ptr<AssetBundle>>& keep, const std::string& name, int clips) {
  SceneObject* root = SceneObject::Create(name);
  // The leading colons are needed: inside this namespace, plain Drama means the function being
  // defined, not the component type.
  root->AddComponent<::Drama>();
  SceneObject* cam = SceneObject::Create("Cam", root);
  auto* camera = cam->AddComponent<Camera>();
  SceneObject* man = SceneObject::Create("Man", root);
  SceneObject* woman = SceneObject::Create("Woman", root);
  SceneObject* stage = SceneObject::Create("Stage", root);
  // The animator sits on a child of the stage, and the stage is what the action clip is given as
  // its parentObj.
  SceneObject::Create("Actor", stage)->AddComponent<Animator>()->SetRuntimeAnimatorController(ActorController());
  SceneObject* timeline = SceneObject::Create("Timeline", root);
  auto* director = timeline->AddComponent<PlayableDirector>();
  // Playback is left to the Play call below, which comes after all four references are bound, so
  // the clips' names can be resolved from the first frame.
  director->playOnAwake = false;
  director->SetReferenceValue("cam", camera);
  director->SetReferenceValue("man", man);
  director->SetReferenceValue("woman", woman);
  director->SetReferenceValue("stage", stage);
  director->Play(Timeline(keep, clips));
  return director;
}

void DramaFrame(benchmark::State& state) {
  Runtime runtime{ManualClock{}};
  GlobalEvent::InitEventStrings();  // the dramas' end is an event by name
  RegisterRenderTypes();
  RegisterAnimTypes();
  RegisterTimelineTypes();
  RegisterParamTypes();
  RegisterDramaTypes();
  std::vector<std::shared_ptr<AssetBundle>> keep;
  std::vector<PlayableDirector*> directors{Drama(keep, "Drama_my_1", 60)};
  for (int uid = 1; uid <= 6; ++uid) directors.push_back(Drama(keep, "Drama_u" + std::to_string(uid) + "_2", 10));
  runtime.StepFrames(30, kFrame);  // past the action resets and the first-frame work

  // The check covers 60 frames and stays outside the timed loop. A single allocation anywhere in
  // them is enough to fail the benchmark.
  const size_t before = bench::AllocationCount();
  runtime.StepFrames(60, kFrame);
  if (bench::AllocationCount() != before) {
    // The error has to be followed by a return, since the timed loop must not be entered as if the
    // run were valid.
    state.SkipWithError("a steady drama frame allocated");
    return;
  }
  for (auto _ : state) runtime.Step(kFrame);
  state.counters["clips"] = 60 + 6 * 10;
  // Reads 7 while the own drama and the six others are all still running; a lower figure means the
  // timed frames had less work than intended.
  state.counters["playing"] = static_cast<double>(
      std::count_if(directors.begin(), directors.end(), [](PlayableDirector* d) { return d->state() == PlayState::Playing; }));
}
BENCHMARK(DramaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
