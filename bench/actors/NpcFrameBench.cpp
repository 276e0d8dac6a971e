// Frames of a map with 300 server NPCs, 40 of them walking their rows'
// paths (flying legs, so no navigation mesh is needed), every NPC with its
// plug-ins on: each frame runs the NPCs' per-frame work, the walking
// routines and the entrance checks, which every NPC makes on its own eighth
// frame. The own player stands among them, so some NPCs are in range and
// hold the entrance window's state.
// Goal: under 0.5 ms a frame and no allocation in the steady state.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRoles.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/FlatWorld.h"
#include "support/Sounds.h"
#include "tables/BattleTables.h"
#include "tables/NpcTables.h"

namespace {

constexpr int kNpcs = 300;
constexpr int kWalkers = 40;
constexpr float kFrame = 1.0f / 30;

using bench::FlatWorld;

struct Map {
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<NPC*> npcs;
  Map() {
    GlobalEvent::InitEventStrings();  // the NPCs listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::SceneObject::Create("Main");
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    // Every NPC gets its body: walkers only walk once they have one.
    benchroles::Pack("npcs", {{"templates/100000.json",
                               R"({"name": "100000", "children": [{"name": "HUD"}, {"name": "buff01Point"}]})"}});
    // The own player's body.
    benchroles::SetOwnPlayerUnit();
    benchroles::Pack("characters", {{"templates/body.json", R"({"name": "body", "children": [{"name": "HUD"}]})"},
                                    {"templates/shadow.json", R"({"name": "shadow"})"}});
    bench::LoadFootsteps();
    ActorWorld::Install(std::make_unique<FlatWorld>());
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto& registry = CharacterManager::Singleton();
    Pb::WorldMap_RoleData me;
    me.set_id(1);
    me.set_sex(1);
    me.set_speed(6);
    me.set_movetype(1);
    for (int i = 0; i < 9; ++i) me.add_dress(0);
    registry.AddPlayer(me);
    for (int i = 0; i < kNpcs; ++i) {
      const bool walker = i < kWalkers;
      auto row = std::make_shared<Config::NPCData>(5000 + i);
      row->npc_type = walker ? 11 : 4;
      row->shop_type = {7};
      row->unit_warning = 3;
      row->height = 2;
      row->radius = 0.5f;
      row->npc_body = 100000;
      const float x = static_cast<float>(i % 20) * 2 - 20, z = static_cast<float>(i / 20) * 2 - 15;
      if (walker) {
        row->unit_MoveType = 2;
        row->unit_speed = 2;
        row->unit_MoveType1 = {{x, 0, z, 0, 1.5f}, {x + 1.5f, 0, z, 0, 1.5f}, {x + 1.5f, 0, z + 1.5f, 0, 1.5f}};
      }
      Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
      Pb::WorldMap_NpcFullData full;
      full.mutable_basedata()->set_mapnpcid(i + 1);
      full.mutable_basedata()->set_protoid(row->tesk_id);
      full.mutable_basedata()->mutable_pos()->set_x(x);
      full.mutable_basedata()->mutable_pos()->set_z(z);
      npcs.push_back(registry.CreateServerNpc(full));
    }
    runtime.StepFrames(300, kFrame);  // bodies in, walks under way, caches warm
  }
  ~Map() {
    CharacterManager::Destroy();
    BundleLoader::bundlesLoaded.Clear();
    ActorWorld::Reset();
    Config::NPCData::NPCDataConfigDic.Clear();
    Model::User::Me = nullptr;
  }
};

void BM_FramesWith300Npcs(benchmark::State& state) {
  Map& map = bench::Shared<Map>();
  std::vector<engine::Vector3> start;
  for (NPC* npc : map.npcs) start.push_back(npc->position());
  size_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    map.runtime.Step(kFrame);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  int moved = 0;  // the walkers, when the frames walked them
  for (size_t i = 0; i < map.npcs.size(); ++i)
    moved += engine::Vector3::Distance(map.npcs[i]->position(), start[i]) > 0.01f;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["moved"] = moved;
}
BENCHMARK(BM_FramesWith300Npcs)->Unit(benchmark::kMicrosecond);

}  // namespace
