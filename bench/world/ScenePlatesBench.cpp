// The name plates' placement pass at crowd size: 300 plates of mixed kinds
// (120 players, 90 NPCs, 30 each of follow summons, player shows and
// collection points) under one plate window, all in view. Each timed frame
// runs the engine frame, whose late update places every plate (visibility,
// anchor, facing, near scaling, the own plate's air drops and camp icon);
// every 10th frame also orders the plates by distance. The subjects' own
// components are switched off, so the frame is the pass. Goal: under
// 0.3 ms a frame, no allocation in the steady state.
//
// The pass stands on no library: the sort is the standard one over 300
// pointers, so there is no floor to report beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/FollowSummon.h"
#include "actors/MapPlayerShow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/Bundles.h"
#include "support/FlatWorld.h"
#include "tables/BossTables.h"
#include "tables/MapObjectTables.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "world/Collection.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinSceneName.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kPlayers = 120, kNpcs = 90, kEach = 30;

using engine::SceneObject;
using engine::Vector3;

SceneObject* Child(SceneObject* parent, const std::string& name) {
  auto* child = SceneObject::Create(name, parent);
  child->AddComponent<engine::RectTransform>();
  return child;
}

SceneObject* WithText(SceneObject* parent, const std::string& name) {
  SceneObject* child = Child(parent, name);
  child->AddComponent<engine::Text>();
  return child;
}

// The plate templates with the children the pass and the records touch.
SceneObject* PlateWindow() {
  auto* window = SceneObject::Create("scenename");
  SceneObject* role = Child(Child(window, "rolenames"), "templete");
  WithText(role, "name")->GetComponent<engine::RectTransform>()->SetSizeDelta({80, 24});
  SceneObject* up = Child(role, "Up");
  WithText(up, "sociaty");
  WithText(up, "score");
  Child(up, "TeamLogo");
  Child(up, "Title")->AddComponent<engine::Image>();
  SceneObject* airDrop = Child(up, "AirDrop");
  for (int i = 0; i < 4; ++i) WithText(Child(airDrop, "Image" + std::to_string(i)), "Text");
  Child(role, "Camp")->AddComponent<engine::Image>();
  Child(role, "battle")->AddComponent<engine::Image>();
  SceneObject* npc = Child(Child(window, "npcnames"), "templete");
  WithText(npc, "name");
  WithText(npc, "title");
  WithText(Child(npc, "talk"), "content");
  Child(npc, "point");
  for (const char* group : {"petfollownames", "mapplayershownames", "collectionnames"}) {
    SceneObject* templ = Child(Child(window, group), "templete");
    WithText(templ, "name");
    WithText(templ, "title");
    WithText(templ, "sociaty");
  }
  return window;
}

// A model at `at` with a drawable part and its "HUD" anchor above it.
template <class Part = engine::MeshRenderer>
SceneObject* Model(SceneObject* owner, Vector3 at) {
  auto* model = SceneObject::Create("model", owner);
  model->SetPosition(at);
  model->AddComponent<Part>();
  SceneObject::Create("HUD", model)->SetPosition(at + Vector3{0, 2, 0});
  return model;
}

// The place of subject i, spread over a 40 x 40 square in front of the camera.
Vector3 Spot(int i) { return {static_cast<float>(i % 20) * 2 - 20, 0, static_cast<float>(i / 20 % 20) * 2 + 5}; }

struct Crowd {
  engine::Runtime runtime{engine::ManualClock{}};
  WinSceneName* names = nullptr;

  Crowd() {
    GlobalEvent::InitEventStrings();  // the plates and the actors listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::SceneObject::Create("Main");
    ActorWorld::Install(std::make_unique<bench::FlatWorld>());
    Model::User::Me = std::make_shared<Model::User>(1);
    auto* scene = SceneObject::Create("MapScene")->AddComponent<MapScene>();
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
    auto* eye = SceneObject::Create("eye");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 10, -30});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(500);
    auto* follow = SceneObject::Create("follow");
    follow->SetPosition({0, 10, -30});
    auto* third = follow->AddComponent<ThirdCamera>();
    third->SetEnabled(false);
    FirstControl::thirdCamera = engine::Ref<ThirdCamera>(third);
    // The camp's plate icon, and the club table as loaded (its club 0 for
    // players in no club).
    bench::PackPictures(Localization::GetLangBundle(), {"role_1"});
    Config::Rows<Config::RoadHall> halls;
    Config::RoadHall::InitConfigs(halls);
    names = PlateWindow()->AddComponent<WinSceneName>();

    auto& registry = CharacterManager::Singleton();
    int spot = 0;
    for (int i = 0; i < kPlayers; ++i) {
      auto* player = SceneObject::Create("player")->AddComponent<Player>();
      player->SetEnabled(false);
      player->id = player->userid = i + 1;
      player->nickName = "player" + std::to_string(i);
      player->mainBody = engine::Ref<SceneObject>(Model(player->gameObject(), Spot(spot++)));
      if (i % 4 == 0) player->CampID = 1;
      if (i % 8 == 0) player->MapAirDropItemDic = {{1, 2}, {3, 5}};
      registry.players[player->id] = engine::Ref<Player>(player);
      if (i == 0) registry.myCharacter = engine::Ref<Player>(player);
      names->CreateRoleName(player);
    }
    for (int i = 0; i < kNpcs; ++i) {
      auto row = std::make_shared<Config::NPCData>(7000 + i);
      row->npc_type = 4;
      Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
      auto* npc = SceneObject::Create("npc")->AddComponent<NPC>();
      npc->SetEnabled(false);
      npc->config = row;
      npc->mainBody = engine::Ref<SceneObject>(Model(npc->gameObject(), Spot(spot++)));
      names->CreateNpcName(npc);
    }
    for (int i = 0; i < kEach; ++i) {
      auto* summon = SceneObject::Create("summon")->AddComponent<FollowSummon>();
      summon->SetEnabled(false);
      summon->nickName = "summon";
      summon->mainBody =
          engine::Ref<SceneObject>(Model<engine::SkinnedMeshRenderer>(summon->gameObject(), Spot(spot++)));
      names->FollowSummonCreate(summon);
      auto* show = SceneObject::Create("show")->AddComponent<MapPlayerShow>();
      show->SetEnabled(false);
      show->nickName = "show";
      show->mainBody = engine::Ref<SceneObject>(Model(show->gameObject(), Spot(spot++)));
      names->CreatePlayerShowName(show);
      auto row = std::make_shared<Config::CollectionData>();
      row->collection_id = 800 + i;
      auto* point = SceneObject::Create("point")->AddComponent<Collection>();
      point->SetEnabled(false);
      point->collection = row;
      point->collection_id = row->collection_id;
      point->collection_pos = Spot(spot++);
      point->Name_HUD_POS = point->collection_pos + Vector3{0, 1, 0};
      point->CollectionFxNormal = engine::Ref<SceneObject>(Model(point->gameObject(), point->collection_pos));
      names->CreatCollectionName(point);
    }
    for (int i = 0; i < 30; ++i) runtime.Step(kFrame);  // plates shown, sorted, texts settled
  }
  ~Crowd() {
    FirstControl::thirdCamera = {};
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Config::NPCData::NPCDataConfigDic.Clear();
    Model::User::Me = nullptr;
  }
};

Crowd& TheCrowd() {
  return bench::Shared<Crowd>();
}

void BM_PlatePlacementPass(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  size_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    crowd.runtime.Step(kFrame);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  if (crowd.names->allUIObjs.size() != static_cast<size_t>(kPlayers + kNpcs + 3 * kEach))
    state.SkipWithError("not every plate was placed");
  state.counters["plates"] = static_cast<double>(crowd.names->allUIObjs.size());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PlatePlacementPass)->Unit(benchmark::kMicrosecond);

}  // namespace
