// Frames of a battle with 30 units (pets and monsters of two sides) on a
// flat map. Each frame every unit gets a move, a stop, an attribute change
// and an HP frame: the packets, as the battle connection hands them over,
// go through the connection's handler table to the session (dispatch
// included), which decodes them into its reused records and applies them to
// the units or hands them to the show manager; then the session's update
// and the frame's components run. Goal: under 0.3 ms a frame and no
// allocation per frame in the steady state. Beside it, protobuf's decode of
// the same frames alone, their floor, with the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/system/LayerMask.h"
#include "fixtures/gameserver/GameServer.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/NetSettle.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/battle/Battle.h"
#include "protocol/ids/BattleIds.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/FlatWorld.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"
#include "world/MapScene.h"

namespace {

constexpr int kUnits = 30;
constexpr float kFrame = 1.0f / 30;

// The flat map on the battle clock, as the running client's map world reads
// its scene's time during a battle: the show manager's queues come due by it.
struct FlatWorld : bench::FlatWorld {
  const Battle* battle = nullptr;
  int64_t NowTime() const override { return battle ? battle->NowTime() : bench::FlatWorld::NowTime(); }
};

// A bundle of templates, each {"name": <name>} plus `children`.
void OpenBundle(const std::string& bundle, std::initializer_list<std::pair<const char*, const char*>> templates) {
  const auto folder = std::filesystem::temp_directory_path() / ("bench_battle_" + bundle);
  std::filesystem::create_directories(folder / "templates");
  for (const auto& [name, children] : templates)
    std::ofstream(folder / "templates" / (std::string(name) + ".json"))
        << R"({"name": ")" << name << R"(", "children": [)" << children << "]}";
  auto bytes = engine::BundlePacker::PackFolder(folder, bundle, nullptr, nullptr);
  BundleLoader::bundlesLoaded.Set(bundle, engine::AssetBundle::LoadFromMemory(*bytes));
}

void OpenBundles() {
  OpenBundle("unit", {{"unit", R"({"name": "FX_glow"})"}});
  OpenBundle("characters", {{"shadow", ""}});
  OpenBundle("battle", {{"FX_guangquan_green", ""}, {"FX_guangquan_green_2", ""}, {"FX_guangquan_bule_2", ""},
                        {"FX_guangquan_red", ""}});
}

using Packet = std::shared_ptr<Net::NetPacket>;

// A received packet as the connection hands it to the handlers.
Packet Received(PbID::MessageId id, const google::protobuf::Message& message) {
  auto packet = Net::NetPacket::NewPBPacket(id, message);
  packet->Pack();
  packet->DecodeHeader();
  return packet;
}

struct Fight {
  engine::Runtime runtime{engine::ManualClock{}};
  fixtures::GameServer server;
  std::shared_ptr<Battle> battle;
  std::vector<std::vector<Packet>> frames;  // per phase: every unit's four frames
  Fight() {
    GlobalEvent::InitEventStrings();  // the units and the player listen to events by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    for (auto [layer, name] : {std::pair{8, "Ground"}, {13, "RoleModel"}, {15, "RoleAgent"}})
      engine::LayerMask::SetLayerName(layer, name);
    auto flat = std::make_unique<FlatWorld>();
    FlatWorld* world = flat.get();
    ActorWorld::Install(std::move(flat));
    OpenBundles();
    auto unit = std::make_shared<Config::UnitItem>();
    unit->id = 1;
    unit->modelName = "unit";
    unit->scale = 1;
    unit->radius = 0.4f;
    unit->height = 1;
    Config::UnitItem::UnitConfigDic.Set(1, unit);
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = 1;
    pet->pet_model = 1;
    Config::PetData::PetDataConfigDic.Set(1, pet);
    auto monster = std::make_shared<Config::MonsterData>();
    monster->monster_id = 1;
    monster->prop_model = 1;
    Config::MonsterData::MonsterDataConfigDic.Set(1, monster);
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;

    engine::SceneObject* holder = engine::SceneObject::Create("MapScene");
    holder->SetActive(false);  // the session only needs the scene's slot
    auto* scene = holder->AddComponent<MapScene>();
    Battle::Install();
    Pb::Battle_Started_Notify notice;
    notice.set_server("127.0.0.1:" + std::to_string(server.port(ClientType::Battle)));
    notice.set_battletype(2);
    notice.set_battlegroundid(1);
    notice.set_token("bench");
    battle = Battle::Create(*scene, notice);
    world->battle = battle.get();
    for (int i = 0; i < kUnits; ++i) {
      Pb::Battle_UnitData data;
      data.set_id(100 + i);
      data.set_type(i % 2 == 0 ? 2 : 4);
      data.set_protoid(1);
      data.set_roleid(i % 2 == 0 ? 2 : 0);
      data.set_team(i % 2);
      data.set_hp(1000);
      data.set_hpmax(1000);
      data.set_speed(4);
      data.mutable_pos()->set_x(static_cast<float>(i % 6) * 2);
      data.mutable_pos()->set_z(static_cast<float>(i / 6) * 2);
      BattleUnits::AddFightCharacter(data);
    }
    // The battle link up first (the login's answer below sends on it): each
    // frame waits until the network settles, as a stepped run's frames do.
    Net::NetSettle::Enable(std::chrono::milliseconds(20), std::chrono::milliseconds(2000));
    for (int frame = 0; frame < 300 && !ClientNetManager::Singleton().GetClient(ClientType::Battle)->connected();
         ++frame) {
      Net::NetSettle::Settle({});
      Frame();
    }
    Net::NetSettle::Disable();
    // Connected (a battle-ground state that opens nothing: the units are
    // made above) and logged in, so the show manager takes the HP frames.
    Pb::Battle_Connect_Response connect;
    connect.mutable_statedata()->set_state(4);
    DispatchOne(Received(PbID::Message::BattleConnect, connect));
    Pb::Battle_Info info;
    info.set_time(1000000);
    info.set_endtime(1180000);
    DispatchOne(Received(PbID::Message::BattleLoaded, info));
    for (int phase = 0; phase < 8; ++phase) {
      std::vector<Packet> frame;
      for (int i = 0; i < kUnits; ++i) {
        const int64_t id = 100 + i;
        Pb::Map_UnitMove move;
        move.set_id(id);
        move.set_speed(4);
        move.mutable_nextpos()->set_x(static_cast<float>(i % 6) * 2 + static_cast<float>(phase % 2));
        move.mutable_nextpos()->set_z(static_cast<float>(i / 6) * 2);
        frame.push_back(Received(PbID::Message::BattleUnitMove, move));
        Pb::Map_UnitStop stop;
        stop.set_id(id);
        stop.set_speed(4);
        stop.mutable_pos()->set_x(static_cast<float>(i % 6) * 2);
        stop.mutable_dir()->set_z(1);
        frame.push_back(Received(PbID::Message::BattleUnitStop, stop));
        Pb::Fight_UnitAttrsChange attrs;
        auto* entry = attrs.add_unitattr();
        entry->set_key(id);
        auto* attr = entry->mutable_value()->add_attrs();
        attr->set_key(phase % 2 == 0 ? 40 : 39);
        attr->set_value(phase % 4 < 2 ? 1 : 0);
        frame.push_back(Received(PbID::Message::BattleUnitAttrChange, attrs));
        Pb::Fight_HPChange hp;
        hp.set_id(id);
        hp.set_sourceid(100 + (i + 1) % kUnits);
        hp.set_hp(900 - phase);
        hp.set_value(10);
        hp.set_sourcebuffid(1);  // a buff's damage: no skill hit effect to show
        frame.push_back(Received(PbID::Message::BattleHpchange, hp));
      }
      frames.push_back(std::move(frame));
    }
    runtime.StepFrames(30, kFrame);  // the bodies arrive
    // One pass of every phase: the reused records reach their sizes.
    for (int phase = 0; phase < 8; ++phase) {
      Dispatch(phase);
      Frame();
    }
  }
  ~Fight() {
    if (battle) battle->CloseBattle();
    battle = nullptr;
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Model::User::Me = nullptr;
  }
  // One frame: the session's update (the map scene's, which stands
  // inactive here), then the frame's components.
  void Frame() {
    battle->update();
    runtime.Step(kFrame);
  }
  // Through the battle connection's handler table, as its pump does.
  static void DispatchOne(const Packet& packet) {
    auto& handlers = ClientNetManager::Singleton().GetClient(ClientType::Battle)->Handlers;
    auto it = handlers.find(packet->opcode());
    if (it == handlers.end()) return;
    for (const auto& handler : it->second) handler(packet);
  }
  void Dispatch(int phase) {
    for (const Packet& packet : frames[static_cast<size_t>(phase)]) DispatchOne(packet);
  }
  void DecodeOnly(int phase) {
    static Pb::Map_UnitMove move;
    static Pb::Map_UnitStop stop;
    static Pb::Fight_UnitAttrsChange attrs;
    static Pb::Fight_HPChange hp;
    for (const Packet& packet : frames[static_cast<size_t>(phase)]) {
      switch (static_cast<PbID::MessageId>(packet->opcode())) {
        case PbID::Message::BattleUnitMove: packet->DecodePB(move); break;
        case PbID::Message::BattleUnitStop: packet->DecodePB(stop); break;
        case PbID::Message::BattleUnitAttrChange: packet->DecodePB(attrs); break;
        default: packet->DecodePB(hp); break;
      }
    }
    benchmark::DoNotOptimize(hp.hp());
  }
};

Fight& TheFight() { return bench::Shared<Fight>(); }

void BM_BattleFrameWith30Units(benchmark::State& state) {
  Fight& fight = TheFight();
  int phase = 0;
  size_t allocations = 0;
  int64_t frames = 0, pingFrames = 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    const int64_t pingSent = fight.battle->_pingsendtime;
    fight.Dispatch(phase++ % 8);
    fight.Frame();
    // The clock probe (every 30 s of battle time, re-sent 10 s later while
    // unanswered) allocates its packet; every other frame must not.
    if (fight.battle->_pingsendtime != pingSent) {
      ++pingFrames;
    } else {
      allocations += bench::AllocationCount() - before;
    }
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["ping_frames"] = static_cast<double>(pingFrames);
  state.counters["units"] = static_cast<double>(BattleUnits::Count());
  if (fight.battle->closed) state.SkipWithError("the battle closed");
  if (allocations != 0) state.SkipWithError("a battle frame allocated");
}
BENCHMARK(BM_BattleFrameWith30Units)->Unit(benchmark::kMicrosecond);

// The frames' dispatch alone; beside it, untimed, protobuf's decode of the
// same 120 frames, and the ratio of the two (1 is the floor).
void BM_120FramesDispatched(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fight& fight = TheFight();
  int phase = 0;
  Clock::duration dispatched{}, floor{};
  for (auto _ : state) {
    const int p = phase++ % 8;
    const auto t0 = Clock::now();
    fight.Dispatch(p);
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto t2 = Clock::now();
    fight.DecodeOnly(p);
    floor += Clock::now() - t2;
    fight.Frame();  // untimed: the queues drain as in a running battle
    state.ResumeTiming();
    dispatched += t1 - t0;
  }
  if (floor.count() > 0)
    state.counters["vs_protobuf_decode"] = static_cast<double>(dispatched.count()) / static_cast<double>(floor.count());
}
BENCHMARK(BM_120FramesDispatched)->Unit(benchmark::kMicrosecond);

}  // namespace
