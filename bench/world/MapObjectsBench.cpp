// Frames of a map with 100 collection points and 100 chests around the
// own player, who walks back and forth along a row of them. Every frame the
// points run their 5-frame proximity check and the chests their 6-frame
// one, the hand buttons hand over to the nearer object as the player
// passes, and the two windows place their hands over their targets through
// the follow camera. Goal: under 0.2 ms a frame and no allocation in the
// steady state.
//
// Standing still allocates nothing. A walk re-opens windows, as the
// hand-over rule says: the object that lost its window to a nearer one
// closes it when the player leaves its own range, and the nearer object
// opens a new one on its next check. The button templates are kept once
// loaded (a re-open used to decode its template's text again, about half
// of a walk's allocations) and the engine's destroy walk keeps its lists;
// what a re-open still allocates is the window framework's own: the
// window's record and its load, the objects and components made from the
// template (a re-open every 14 frames or so), since a closed window is
// destroyed and the next open makes a new copy.
//
// The frame stands on no library (the projection and the checks are our
// own arithmetic), so there is no floor to report beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/NoDestroy.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "model/Explore.h"
#include "net/GlobalEvent.h"
#include "model/User.h"
#include "protocol/activity/explore.pb.h"
#include "support/AllocationCounter.h"
#include "support/FlatWorld.h"
#include "support/Sounds.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/MapObjects.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kPoints = 100, kChests = 100;

using engine::SceneObject;
using engine::Vector3;

void Pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  const auto folder = std::filesystem::temp_directory_path() / ("bench_mapobjects_" + name);
  std::filesystem::create_directories(folder / "templates");
  for (const auto& [file, text] : files) std::ofstream(folder / file) << text;
  auto bytes = engine::BundlePacker::PackFolder(folder, name, nullptr, nullptr);
  if (bytes) BundleLoader::bundlesLoaded.Set(name, engine::AssetBundle::LoadFromMemory(*bytes));
}

std::string Button(const std::string& name) {
  return R"({"name": ")" + name +
         R"(", "rectTransform": {}, "children": [{"name": "templete", "rectTransform": {}, "children": [{"name": "hand", "active": false}]}]})";
}

// Object i of a kind: two rows of 50 along x, 2 units apart, 1 unit either
// side of the player's walk (points on the left, chests on the right).
Vector3 Spot(int i, float side) { return {static_cast<float>(i % 50) * 2 - 50, 0.5f, side * (1 + static_cast<float>(i / 50) * 2)}; }

struct Map {
  engine::Runtime runtime{engine::ManualClock{}};
  Player* me = nullptr;
  std::vector<Collection*> points;
  std::vector<Chest*> chests;

  Map() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterUiTypes();
    // The points listen for movement and path-finding events by their names.
    GlobalEvent::InitEventStrings();
    WindowManager::Register();
    RegisterMapObjects();
    SceneObject::Create("Main");
    SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    ActorWorld::Install(std::make_unique<bench::FlatWorld>());
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->m_ExploreData = std::make_shared<Model::Explore>(Pb::Probe());
    auto* scene = SceneObject::Create("MapScene")->AddComponent<MapScene>();
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);

    // The follow camera high behind the walk, looking along +z.
    auto* eye = SceneObject::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 12, -20});
    eye->AddComponent<engine::Camera>()->SetFarClipPlane(500);
    auto* third = eye->AddComponent<ThirdCamera>();
    third->SetEnabled(false);
    FirstControl::thirdCamera = engine::Ref<ThirdCamera>(third);

    auto* ui = SceneObject::Create("UIRoot");
    for (const char* layer : {"SceneUI", "NormalUI", "IndependentUI", "TopUI", "FloatUI"}) SceneObject::Create(layer, ui);
    bench::LoadAmbience();
    ui->AddComponent<WindowManager>();

    Pack("collection_model", {{"templates/collectionnames.json", Button("collectionnames")},
                              {"templates/caoyao.json", R"({"name": "caoyao", "children": [{"name": "HUD"}]})"}});
    Pack("chest_model", {{"templates/chestEnter.json", Button("chestEnter")},
                         {"templates/FX_caijiwu.json", R"({"name": "FX_caijiwu"})"},
                         {"templates/FX_baoxiang.json", R"({"name": "FX_baoxiang"})"}});

    auto* body = SceneObject::Create("me");
    me = body->AddComponent<Player>();
    me->SetEnabled(false);
    me->id = me->userid = 1;
    CharacterManager::Singleton().players[1] = engine::Ref<Player>(me);
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(me);

    auto row = std::make_shared<Config::CollectionData>();
    row->collection_id = 900;
    row->action_id = "collection";
    row->collection_model = "caoyao";
    std::vector<Config::Array<float>> region;
    for (int i = 0; i < kPoints; ++i) {
      const Vector3 p = Spot(i, -1);
      region.push_back(Config::Array<float>{p.x, p.y, p.z});
    }
    row->region = Config::Array<Config::Array<float>>(region);
    row->collection_time = 2;
    row->collection_scale = {1, 1, 1};
    for (int i = 0; i < kPoints; ++i) points.push_back(Collection::CreateCollection(row, i));
    for (int i = 0; i < kChests; ++i) {
      auto chestRow = std::make_shared<Config::ChestItem>();
      chestRow->chest_id = 1000 + i;
      chestRow->chest_model = 3;
      const Vector3 p = Spot(i, 1);
      chestRow->region = Config::Array<float>{p.x, p.z};
      chestRow->rotation = Config::Array<float>{0, 0, 0};
      auto* chest = SceneObject::Create("chest")->AddComponent<Chest>();
      chest->Init(chestRow);
      chests.push_back(chest);
    }
    for (int i = 0; i < 60; ++i) runtime.Step(kFrame);  // models, effects and both windows arrive
  }
  // The walk: 4 units a second along the rows, turning at their ends.
  void Walk(int frame) {
    const int leg = 750;  // 100 units at 4/s, in frames
    const int t = frame % (2 * leg);
    const float x = -50 + 100 * static_cast<float>(t < leg ? t : 2 * leg - t) / leg;
    me->gameObject()->SetPosition({x, 0, 0});
  }
};

// Kept to the end of the process: its window manager is not torn down (the
// manager's end is a warning of its own).
Map& TheMap() {
  static engine::NoDestroy<Map> map;
  return *map;
}

// Argument 1: the player walks (hand-overs, windows closed and opened
// again as the objects leave range); 0: the player stands between two
// points and two chests (the checks and the placement only).
void BM_FramesWithPointsAndChestsAroundThePlayer(benchmark::State& state) {
  Map& map = TheMap();
  const bool walking = state.range(0) == 1;
  int frame = 0;
  // Warm-up: one whole walk there and back, so every hand-over has run once.
  for (; frame < 1500; ++frame) {
    map.Walk(frame);
    map.runtime.Step(kFrame);
  }
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || !manager->GetWindow<WinEnterCollection>() || !manager->GetWindow<WinEnterChest>()) {
    state.SkipWithError("the hand buttons did not open");
    return;
  }
  size_t allocations = 0, handOvers = 0;
  int64_t frames = 0;
  const Collection* lastPoint = nullptr;
  if (!walking) {
    map.me->gameObject()->SetPosition({1, 0, 0});
    for (int i = 0; i < 30; ++i) map.runtime.Step(kFrame);
  }
  for (auto _ : state) {
    if (walking) map.Walk(frame++);
    const size_t before = bench::AllocationCount();
    map.runtime.Step(kFrame);
    allocations += bench::AllocationCount() - before;
    ++frames;
    if (WinEnterCollection* hand = manager->GetWindow<WinEnterCollection>(); hand && hand->Target() != lastPoint) {
      lastPoint = hand->Target();
      ++handOvers;
    }
  }
  state.counters["objects"] = static_cast<double>(map.points.size() + map.chests.size());
  state.counters["hand_overs"] = static_cast<double>(handOvers);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FramesWithPointsAndChestsAroundThePlayer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
