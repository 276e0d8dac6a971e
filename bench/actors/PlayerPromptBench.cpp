// Frames of a map with 100 players of another camp, all escorting and all
// within 8 units of the own player, who walks slowly back and forth among
// them. Every frame each player runs its prompt check on its own frame
// phase (one in six frames), so the robbing prompt moves to whichever
// escort is nearest, and the prompt places itself 1.75 units above its
// player through the follow camera (the projection, the behind-the-camera
// test and the screen-to-canvas step). Goal: under 50 us a frame on one
// core. The players' other per-frame work (walking, bodies) runs in the
// same frames and is reported separately by the actor benchmarks; the
// "frame" figure here is the whole frame, the "prompt" figure the two
// prompt passes alone.
//
// The frame stands on no library (the projection and the checks are our
// own arithmetic), so there is no floor to report beside it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRoles.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "actors/WinPlayerEnter.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NoDestroy.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "support/FlatWorld.h"
#include "support/Sounds.h"
#include "tables/BattleTables.h"
#include "tables/CampTables.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int kEscorts = 100;
constexpr float kFrame = 1.0f / 30;

using engine::SceneObject;

const char* kController = R"({"parameters": [{"name": "actionType", "type": "Int"}, {"name": "interrupt", "type": "Bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [{"name": "idle", "clip": "idle"}]}]})";

const char* kPrompt = R"({"name": "playerAttack", "rectTransform": {}, "children": [{"name": "template",
  "rectTransform": {}, "children": [{"name": "name", "rectTransform": {}, "children": [{"name": "Text",
  "rectTransform": {}, "components": [{"type": "Text"}]}]}, {"name": "transport", "rectTransform": {}},
  {"name": "airdrop", "rectTransform": {}}]}]})";

struct Map {
  engine::Runtime runtime{engine::ManualClock{}};
  Player* me = nullptr;
  std::vector<Player*> escorts;

  Map() {
    GlobalEvent::InitEventStrings();  // the players listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    engine::RegisterUiTypes();
    WindowManager::Register();
    engine::ComponentRegistry::Register<WinPlayerEnter>("WinPlayerEnter");
    for (auto [layer, name] : {std::pair{8, "Ground"}, {9, "Building"}, {13, "RoleModel"}, {15, "RoleAgent"}})
      engine::LayerMask::SetLayerName(layer, name);
    SceneObject::Create("Main");
    SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    ActorWorld::Install(std::make_unique<bench::FlatWorld>());
    benchroles::SetOwnPlayerUnit();
    benchroles::Pack("characters", {{"role_body.controller.json", kController},
                                    {"idle.anim.json", R"({"length": 1, "loop": true})"},
                                    {"templates/body.json",
                                     R"({"name": "body", "components": [{"type": "Animator", "fields": {"controller": "role_body"}}], "children": [{"name": "HUD"}]})"},
                                    {"templates/shadow.json", R"({"name": "shadow"})"}});
    benchroles::Pack("commonui", {{"templates/playerAttack.json", kPrompt}});
    // The escorts' carriage and its ride clip.
    const std::string ride = std::to_string(CampTrans::kRideId);
    benchroles::Pack("mount_model", {{"templates/" + ride + ".json",
                                      R"({"name": "carriage", "children": [{"name": "seat_0"}, {"name": "seat_1"}]})"}});
    benchroles::Pack("character/man/animation", {{"ride_" + ride + ".anim.json", R"({"length": 1, "loop": true})"}});
    // The escorts' camp, whose box rides on the carriage.
    auto camp = std::make_shared<Config::CampBaseData>();
    camp->Camp_id = 2;
    camp->Camp_BoxModle = 100001;
    Config::CampBaseData::CampBaseDataConfigDic.Set(camp->Camp_id, camp);
    benchroles::Pack("npcs", {{"templates/100001.json", R"({"name": "box", "children": [{"name": "HUD"}]})"}});
    bench::LoadFootsteps();
    bench::LoadAmbience();

    // The follow camera high behind the own player, looking along +z.
    auto* eye = SceneObject::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 10, -16});
    eye->AddComponent<engine::Camera>()->SetFarClipPlane(500);
    eye->AddComponent<ThirdCamera>()->SetEnabled(false);

    auto* ui = SceneObject::Create("UIRoot");
    for (const char* layer : {"SceneUI", "NormalUI", "IndependentUI", "TopUI", "FloatUI"}) SceneObject::Create(layer, ui);
    ui->AddComponent<WindowManager>();

    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto& registry = CharacterManager::Singleton();
    me = registry.AddPlayer(benchroles::Role(1, 0, 0));
    me->CampID = 1;
    // Ten rings of ten escorts of camp 2, 2.5 to 7 units out.
    for (int i = 0; i < kEscorts; ++i) {
      const float r = 2.5f + 0.5f * static_cast<float>(i / 10);
      const float a = static_cast<float>(i % 10) / 10 * 6.2831853f + static_cast<float>(i / 10) * 0.3f;
      Player* p = registry.AddPlayer(benchroles::Role(1000 + i, r * std::cos(a), r * std::sin(a) + 2));
      p->CampID = 2;
      p->m_CampTransData = std::make_unique<CampTrans>(p);
      p->m_CampTransData->IsInCampTrans = true;
      escorts.push_back(p);
    }
    runtime.StepFrames(90, kFrame);  // bodies, and the prompt's template
  }
  // The walk: 0.5 units a second along x, turning at +-1.5, so the nearest
  // escort changes every few frames and all stay within 8 units.
  void Walk(int frame) {
    const int leg = 180;
    const int t = frame % (2 * leg);
    const float x = -1.5f + 3 * static_cast<float>(t < leg ? t : 2 * leg - t) / leg;
    me->gameObject()->SetPosition({x, 0, 0});
  }
};

// Kept to the end of the process: its window manager is not torn down (the
// manager's end is a warning of its own).
Map& TheMap() {
  static engine::NoDestroy<Map> map;
  return *map;
}

void BM_FramesWith100EscortsInRange(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Map& map = TheMap();
  int frame = 0;
  for (; frame < 360; ++frame) {
    map.Walk(frame);
    map.runtime.Step(kFrame);
  }
  WindowManager* manager = WindowManager::Instance().get();
  WinPlayerEnter* prompt = manager ? manager->GetWindow<WinPlayerEnter>() : nullptr;
  if (!prompt) {
    state.SkipWithError("the robbing prompt did not open");
    return;
  }
  size_t handOvers = 0;
  int64_t frames = 0, shownFrames = 0;
  Clock::duration promptTime{};
  const Player* last = prompt->player.get();
  for (auto _ : state) {
    map.Walk(frame++);
    map.runtime.Step(kFrame);
    // The prompt's two passes alone, again, untimed by the loop: the checks
    // of the sixth of the players whose phase this is, and the placement.
    state.PauseTiming();
    const auto t0 = Clock::now();
    for (Player* p : map.escorts)
      if (p->id % 6 == frame % 6) p->CheckShowActionEnter();
    prompt->Place();
    promptTime += Clock::now() - t0;
    state.ResumeTiming();
    ++frames;
    shownFrames += prompt->shown();
    if (prompt->player.get() != last) {
      last = prompt->player.get();
      ++handOvers;
    }
  }
  state.counters["escorts"] = kEscorts;
  state.counters["hand_overs"] = static_cast<double>(handOvers);
  state.counters["prompt_us"] =
      std::chrono::duration<double, std::micro>(promptTime).count() / static_cast<double>(frames);
  // The share of frames in which the prompt stood over its player (a player
  // past the display limit has no body, and the prompt hides over it).
  state.counters["shown"] = static_cast<double>(shownFrames) / static_cast<double>(frames);
}
BENCHMARK(BM_FramesWith100EscortsInRange)->Unit(benchmark::kMicrosecond);

}  // namespace
