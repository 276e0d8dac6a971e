// The map server's NPC notices at crowd size: 300 server NPCs on a flat
// map, and each iteration hands every one of them a move or a stop (they
// alternate round by round) through the map scene's handlers, which decode
// into the scene's reused records and find the NPC in the registry. The
// notices alone are timed; the frame that then moves the NPCs runs after
// them, untimed, and is reported as its own counter (frame_us). Goal: under
// 0.3 ms for the notices and the frame together, and no allocation per
// notice.
//
// ProtobufFloor parses the same 300 notices into one reused record each
// with protobuf alone: the library's share of the handlers' work, reported
// beside them as the ratio x_protobuf_floor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/FlatWorld.h"
#include "tables/NpcTables.h"
#include "world/MapScene.h"

namespace {

constexpr int kNpcs = 300;
constexpr float kFrame = 1.0f / 30;

using bench::FlatWorld;

Pb::Vector3 At(float x, float z) {
  Pb::Vector3 v;
  v.set_x(x);
  v.set_z(z);
  return v;
}

struct Crowd {
  engine::Runtime runtime{engine::ManualClock{}};
  MapScene* scene = nullptr;
  std::vector<std::shared_ptr<Net::NetPacket>> moves, stops;

  Crowd() {
    GlobalEvent::InitEventStrings();  // the NPCs and the player listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::SceneObject::Create("Main");
    ActorWorld::Install(std::make_unique<FlatWorld>());
    Model::User::Me = std::make_shared<Model::User>(1);
    scene = engine::SceneObject::Create("MapScene")->AddComponent<MapScene>();
    auto& registry = CharacterManager::Singleton();
    for (int i = 0; i < kNpcs; ++i) {
      auto row = std::make_shared<Config::NPCData>(6000 + i);
      row->npc_type = 4;
      row->height = 2;
      row->radius = 0.5f;
      row->unit_MoveType = 2;  // flying legs: no navigation mesh needed
      Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
      const float x = static_cast<float>(i % 20) * 3 - 30, z = static_cast<float>(i / 20) * 3 - 22;
      Pb::WorldMap_NpcFullData full;
      full.mutable_basedata()->set_mapnpcid(i + 1);
      full.mutable_basedata()->set_protoid(row->tesk_id);
      *full.mutable_basedata()->mutable_pos() = At(x, z);
      registry.CreateServerNpc(full);

      Pb::Map_UnitMove move;
      move.set_id(i + 1);
      move.set_movetype(2);
      move.set_speed(2);
      *move.mutable_nextpos() = At(x + 1, z);
      moves.push_back(Net::NetPacket::NewPBPacket(PbID::Message::MapNpcMove, move));
      Pb::Map_UnitStop stop;
      stop.set_id(i + 1);
      stop.set_movetype(2);
      stop.set_speed(2);
      *stop.mutable_pos() = At(x, z);
      *stop.mutable_dir() = At(0, 1);
      stops.push_back(Net::NetPacket::NewPBPacket(PbID::Message::MapNpcStop, stop));
    }
    for (int i = 0; i < 60; ++i) Frame(i);  // records grown, legs under way
  }
  ~Crowd() {
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Config::NPCData::NPCDataConfigDic.Clear();
    Model::User::Me = nullptr;
  }
  // Round n's notices, one to each NPC.
  void Notices(int64_t n) {
    const bool moving = n % 2 == 0;
    for (int i = 0; i < kNpcs; ++i) {
      if (moving) scene->OnMapNpcMove(moves[static_cast<size_t>(i)]);
      else scene->OnMapNpcStop(stops[static_cast<size_t>(i)]);
    }
  }
  void Frame(int64_t n) {
    Notices(n);
    runtime.Step(kFrame);
  }
};

Crowd& TheCrowd() {
  return bench::Shared<Crowd>();
}

double gFloorUs = 0;

void BM_ProtobufFloor(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  Pb::Map_UnitMove move;
  Pb::Map_UnitStop stop;
  int64_t rounds = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const bool moving = rounds % 2 == 0;
    for (int i = 0; i < kNpcs; ++i) {
      const auto body = (moving ? crowd.moves : crowd.stops)[static_cast<size_t>(i)]->Body();
      google::protobuf::Message& into = moving ? static_cast<google::protobuf::Message&>(move) : stop;
      benchmark::DoNotOptimize(into.ParseFromArray(body.data(), static_cast<int>(body.size())));
    }
    ++rounds;
  }
  gFloorUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
             static_cast<double>(rounds);
}
BENCHMARK(BM_ProtobufFloor)->Unit(benchmark::kMicrosecond);

void BM_ServerNpcNotices(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Crowd& crowd = TheCrowd();
  size_t allocations = 0;
  int64_t rounds = 0;
  Clock::duration notices{}, frames{};
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    const auto start = Clock::now();
    crowd.Notices(rounds);
    const auto handled = Clock::now();
    allocations += bench::AllocationCount() - before;
    state.PauseTiming();
    crowd.runtime.Step(kFrame);
    frames += Clock::now() - handled;
    state.ResumeTiming();
    notices += handled - start;
    ++rounds;
  }
  const double noticesUs = std::chrono::duration<double, std::micro>(notices).count() / static_cast<double>(rounds);
  state.counters["allocs_per_notice"] = static_cast<double>(allocations) / static_cast<double>(rounds * kNpcs);
  state.counters["frame_us"] = std::chrono::duration<double, std::micro>(frames).count() / static_cast<double>(rounds);
  if (gFloorUs > 0) state.counters["x_protobuf_floor"] = noticesUs / gFloorUs;
}
BENCHMARK(BM_ServerNpcNotices)->Unit(benchmark::kMicrosecond);

}  // namespace
