// Frames of a map with 200 other players walking to the map server's
// targets, and the own player. Each frame every player gets one move notice,
// decoded into one reused record (as the map scene's handler does) and
// applied; then the frame runs its actors (walking, ground and water
// checks, the display limit, the animation passes). The display limit shows
// the quality preset's 30 players with bodies; the rest walk body-less.
// Goal: under 1 ms a frame and no allocation per notice. The notices alone
// run beside protobuf's decode of the same bytes, their floor, with the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRoles.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/system/LayerMask.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/map/map.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/FlatWorld.h"
#include "support/Sounds.h"
#include "tables/BattleTables.h"

namespace {

constexpr int kPlayers = 200;
constexpr float kFrame = 1.0f / 30;

// A flat map with no water.
using bench::FlatWorld;

const char* kController = R"({"parameters": [{"name": "actionType", "type": "Int"}, {"name": "interrupt", "type": "Bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
    {"name": "idle", "clip": "idle", "transitions": [{"to": "run", "conditions": [{"parameter": "actionType", "mode": "Equals", "threshold": 2}]}]},
    {"name": "run", "clip": "run", "transitions": [{"to": "idle", "conditions": [{"parameter": "interrupt", "mode": "If"}]}]}]}]})";

void OpenRoleBundle() {
  benchroles::Pack("characters",
                   {{"role_body.controller.json", kController},
                    {"idle.anim.json", R"({"length": 1, "loop": true})"},
                    {"run.anim.json", R"({"length": 0.8, "loop": true})"},
                    {"templates/body.json",
                     R"({"name": "body", "components": [{"type": "Animator", "fields": {"controller": "role_body"}}], "children": [{"name": "HUD"}]})"},
                    {"templates/shadow.json", R"({"name": "shadow"})"}});
}

using benchroles::Role;

Pb::Map_UnitMove& Reused() {
  static Pb::Map_UnitMove move;
  return move;
}

struct Map {
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<Player*> players;
  std::vector<std::vector<std::string>> notices;  // per frame phase, per player: the encoded move
  Map() {
    GlobalEvent::InitEventStrings();  // the players listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    for (auto [layer, name] : {std::pair{8, "Ground"}, {9, "Building"}, {13, "RoleModel"}, {15, "RoleAgent"}})
      engine::LayerMask::SetLayerName(layer, name);
    engine::SceneObject::Create("Main");
    ActorWorld::Install(std::make_unique<FlatWorld>());
    benchroles::SetOwnPlayerUnit();
    OpenRoleBundle();
    bench::LoadFootsteps();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto& registry = CharacterManager::Singleton();
    auto me = Role(1, 0, 0);
    registry.AddPlayer(me);
    for (int i = 0; i < kPlayers; ++i) {
      auto role = Role(1000 + i, static_cast<float>(i % 20) * 3 - 30, static_cast<float>(i / 20) * 3 - 15);
      players.push_back(registry.AddPlayer(role));
    }
    // Targets that keep every player walking: a circle of radius 4 around
    // its start, one point per notice.
    for (int phase = 0; phase < 16; ++phase) {
      std::vector<std::string> frame;
      for (int i = 0; i < kPlayers; ++i) {
        Pb::Map_UnitMove move;
        move.set_id(1000 + i);
        move.set_speed(6);
        move.set_movetype(1);
        const float a = static_cast<float>(phase) / 16 * 6.2831853f;
        move.mutable_nextpos()->set_x(static_cast<float>(i % 20) * 3 - 30 + 4 * std::cos(a));
        move.mutable_nextpos()->set_z(static_cast<float>(i / 20) * 3 - 15 + 4 * std::sin(a));
        frame.push_back(move.SerializeAsString());
      }
      notices.push_back(std::move(frame));
    }
    runtime.StepFrames(60, kFrame);  // bodies of the shown players arrive
    Reused().mutable_nextpos();     // the reused record's target, made once
  }
  ~Map() {
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Model::User::Me = nullptr;
  }
};

Map& TheMap() {
  return bench::Shared<Map>();
}

// The map scene's reused move record: its fields reset in place (the target
// to the zero vector it means when absent), then the bytes merged.
void DecodeInto(Pb::Map_UnitMove& move, const std::string& bytes) {
  move.set_id(0);
  move.set_speed(0);
  move.set_movetype(0);
  auto* next = move.mutable_nextpos();
  next->set_x(0);
  next->set_y(0);
  next->set_z(0);
  move.MergeFromString(bytes);
}

void ApplyNotices(Map& map, int phase, size_t& allocations) {
  auto& registry = CharacterManager::Singleton();
  Pb::Map_UnitMove& move = Reused();
  const size_t before = bench::AllocationCount();
  for (const std::string& bytes : map.notices[static_cast<size_t>(phase)]) {
    DecodeInto(move, bytes);
    if (Player* player = registry.GetPlayer(move.id())) player->OnUnitMove(move);
  }
  allocations += bench::AllocationCount() - before;
}

void BM_FramesWith200WalkingPlayers(benchmark::State& state) {
  Map& map = TheMap();
  int frame = 0;
  size_t noticeAllocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // A new target for every player every frame; the circle turns every 15 frames.
    ApplyNotices(map, (frame / 15) % 16, noticeAllocations);
    map.runtime.Step(kFrame);
    ++frame;
    ++frames;
  }
  int walking = 0, bodies = 0;
  for (Player* p : map.players) {
    walking += p->moveTime > 0 || p->mainBody == nullptr;
    bodies += p->mainBody != nullptr;
  }
  state.counters["notice_allocs"] = static_cast<double>(noticeAllocations) / static_cast<double>(frames * kPlayers);
  state.counters["walking"] = walking;
  state.counters["bodies"] = bodies;
  if (noticeAllocations != 0) state.SkipWithError("a move notice allocated");
}
BENCHMARK(BM_FramesWith200WalkingPlayers)->Unit(benchmark::kMicrosecond);

// protobuf's decode alone of one phase's 200 notices into the reused
// record, as the handling decodes them: the floor under the handling.
void DecodeOnly(Map& map, int phase) {
  Pb::Map_UnitMove& move = Reused();
  for (const std::string& bytes : map.notices[static_cast<size_t>(phase)]) {
    DecodeInto(move, bytes);
    benchmark::DoNotOptimize(move.id());
  }
}

// The notices alone, decoded and applied; beside them, untimed, protobuf's
// decode of the same notices, and the ratio of the two (1 is the floor).
void BM_200NoticesApplied(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Map& map = TheMap();
  size_t allocations = 0;
  int phase = 0;
  Clock::duration applied{}, floor{};
  for (auto _ : state) {
    const int p = phase++ % 16;
    const auto t0 = Clock::now();
    ApplyNotices(map, p, allocations);
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto t2 = Clock::now();
    DecodeOnly(map, p);
    floor += Clock::now() - t2;
    state.ResumeTiming();
    applied += t1 - t0;
  }
  if (floor.count() > 0)
    state.counters["vs_protobuf_decode"] = static_cast<double>(applied.count()) / static_cast<double>(floor.count());
  if (allocations != 0) state.SkipWithError("a move notice allocated");
}
BENCHMARK(BM_200NoticesApplied)->Unit(benchmark::kMicrosecond);

void BM_200NoticesDecodedOnly(benchmark::State& state) {
  Map& map = TheMap();
  int phase = 0;
  for (auto _ : state) DecodeOnly(map, phase++ % 16);
}
BENCHMARK(BM_200NoticesDecodedOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
