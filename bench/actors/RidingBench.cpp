// Frames of a map with 100 riders, each carrying two guests on its mount and
// trailed by three air-drop followers, and a captain with 20 team members
// following it. Each frame the riders walk, the guests are carried to their
// owners, the followers keep their places and the members are steered.
// Goal: under 1 ms a frame and no allocation in the steady state.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchRoles.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/FollowSummon.h"
#include "actors/Player.h"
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
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/map/map.pb.h"
#include "support/AllocationCounter.h"
#include "support/BenchProcess.h"
#include "support/FlatWorld.h"
#include "support/Sounds.h"
#include "tables/ActivityTables.h"
#include "tables/BattleTables.h"
#include "tables/ConstantTables.h"
#include "tables/MountTables.h"

namespace {

// Measures runtime frames in which only the riders and the captain get orders: a fresh target each
// frame, after which one runtime step moves the whole crowd. Map's constructor fills the tables
// and bundles first, then adds the players through CharacterManager and turns them into riders,
// guests, carriers and a team with OnDataUpdate messages. The benchmark warms that map up, counts
// allocations across the whole timed loop, and afterwards tallies passengers and followers, so a
// setup that did not take shows in the counters.
constexpr int kRiders = 100;
constexpr int kMembers = 20;
constexpr float kFrame = 1.0f / 30;
constexpr int32_t kMount = 3;
constexpr int32_t kCrate = 7;
constexpr int64_t kFollowerUnit = 501;

struct FlatWorld : bench::FlatWorld {
  // Every role stays shown: the frames measure riding, carrying and
  // following, not roles coming into view (which loads their bodies).
  ActorQuality Quality() const override {
    // The map holds 322 players: the own one, 100 riders with 200 guests, the captain and 20
    // members. Limits of 1000 stay above that count and above the map's distances, so raise them
    // if the crowd grows past them.
    ActorQuality all;
    all.playerDistance = 1000;
    all.playerNum = 1000;
    all.maxPlayerName = 1000;
    all.playerCullDistances = 1000;
    return all;
  }
};

using benchroles::Pack;
using benchroles::Role;

struct Map {
  // Declared first, so it exists before the constructor body creates scene objects and is
  // destroyed last, after the destructor body has taken the registry down.
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<Player*> riders;
  Player* captain = nullptr;
  Map() {
    GlobalEvent::InitEventStrings();  // the riders' events go by name
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAnimTypes();
    engine::RegisterNavTypes();
    for (auto [layer, name] : {std::pair{8, "Ground"}, {9, "Building"}, {13, "RoleModel"}, {15, "RoleAgent"}})
      engine::LayerMask::SetLayerName(layer, name);
    engine::SceneObject::Create("Main");
    engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
    ActorWorld::Install(std::make_unique<FlatWorld>());
    benchroles::SetOwnPlayerUnit();
    // The air drop resolves in steps: crate 7 names unit 501, whose modelName "101" is the
    // template packed into "pets" below. Change one of these and the others must follow.
    auto follower = std::make_shared<Config::UnitItem>();
    follower->id = kFollowerUnit;
    follower->modelName = "101";
    follower->scale_follow = 1;
    follower->move_type.Assign(std::vector<int32_t>{1});
    Config::UnitItem::UnitConfigDic.Set(kFollowerUnit, follower);
    auto crate = std::make_shared<Config::AirDropItemData>();
    crate->id = kCrate;
    crate->unitsID = static_cast<int32_t>(kFollowerUnit);
    crate->follow_limit = 3;
    Config::AirDropItemData::AirDropItemDic.Set(kCrate, crate);
    auto mount = std::make_shared<Config::MountsMainData>();
    mount->Mounts_id = kMount;
    mount->Fly_Type = 1;
    mount->clothes = 3;
    mount->Speed = 12000;
    Config::MountsMainData::MountsMainDataConfigDic.Set(kMount, mount);
    Pack("characters", {{"templates/body.json", R"({"name": "body", "children": [{"name": "HUD"}]})"},
                        {"templates/shadow.json", R"({"name": "shadow"})"}});
    // The nodes seat_1 to seat_3 match the mountteampos values 1 to 3 sent below.
    Pack("mount_model", {{"templates/3.json",
                          R"({"name": "m3", "children": [{"name": "seat_1"}, {"name": "seat_2"}, {"name": "seat_3"}]})"}});
    Pack("pets", {{"templates/101.json", R"({"name": "101"})"}});
    Pack("particleeffect", {{"templates/FX_jiasu.json", R"({"name": "FX_jiasu"})"}});
    Pack("pet_effect", {{"templates/chuxianbaiyan.json", R"({"name": "chuxianbaiyan"})"}});
    bench::LoadFootsteps();
    // The air drop's opening level, which the carriers' prompt checks read.
    auto airDrop = std::make_shared<Config::UnlockPreviewData>();
    airDrop->type = 21;
    airDrop->unlock_limt = 1;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(airDrop->type, airDrop);
    // Me carries ID 1 before the registry adds role 1, the own player.
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->ID = 1;
    auto& registry = CharacterManager::Singleton();
    registry.AddPlayer(Role(1, 0, 0));
    using M = Player::UserModType;
    for (int i = 0; i < kRiders; ++i) {
      const float x = static_cast<float>(i % 10) * 8 - 40, z = static_cast<float>(i / 10) * 8 - 40;
      // Three ids in a row per rider keep the groups apart: rider 2 is 1006 with guests 1007 and
      // 1008, and the last guest is 1299, well below the captain's 5000.
      const int64_t owner = 1000 + i * 3;
      Player* rider = registry.AddPlayer(Role(owner, x, z));
      riders.push_back(rider);
      // Seat 1 is the rider itself and goes first, so the update that brings the mount precedes
      // those of its guests, which send horse 0 and name the rider as owner.
      for (int seat = 1; seat <= 3; ++seat) {
        const int64_t id = owner + seat - 1;
        Player* p = seat == 1 ? rider : registry.AddPlayer(Role(id, x, z));
        auto msg = Role(id, x, z);
        msg.set_horse(seat == 1 ? kMount : 0);
        msg.set_mountteamownerid(owner);
        msg.set_mountteampos(seat);
        p->OnDataUpdate(msg, M::BaseUserModMark_RidePassenger);
      }
      auto carry = Role(owner, x, z);
      (*carry.mutable_airdropstate()->mutable_items())[kCrate] = 3;
      rider->OnDataUpdate(carry, M::BaseUserModMark_CarryAirDrop);
    }
    captain = registry.AddPlayer(Role(5000, 0, 60));
    auto list = Role(5000, 0, 60);
    list.set_followid(5000);
    list.set_followstate(1);
    // The members are added while the list is being filled, so all 20 are in the registry when the
    // captain's single update names them. They start 5 units behind the captain, clear of the
    // riders' grid, which ends at z = 32.
    for (int i = 0; i < kMembers; ++i) {
      registry.AddPlayer(Role(6000 + i, static_cast<float>(i) - 10, 55));
      list.add_followmems(6000 + i);
    }
    captain->OnDataUpdate(list, M::BaseUserModMark_TeamFollow);
    runtime.StepFrames(90, kFrame);  // bodies, mounts and followers arrive
  }
  // The players go while the actor world and the user still stand; those two are dropped
  // afterwards.
  ~Map() {
    CharacterManager::Destroy();
    ActorWorld::Reset();
    Model::User::Me = nullptr;
  }
};

Map& TheMap() {
  return bench::Shared<Map>();
}

void BM_FramesWithRidersGuestsFollowersAndATeam(benchmark::State& state) {
  Map& map = TheMap();
  int frame = 0;
  // Warm-up: the walks begin and every container reaches its size.
  for (int i = 0; i < 60; ++i, ++frame) {
    for (Player* r : map.riders) r->SetnextPos(r->position() + engine::Vector3{frame % 120 < 60 ? 1.0f : -1.0f, 0, 0});
    map.captain->SetnextPos(map.captain->position() + engine::Vector3{0, 0, frame % 120 < 60 ? 1.0f : -1.0f});
    map.runtime.Step(kFrame);
  }
  const size_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    // Targets are relative to the current position and flip every 60 frames, so the crowd paces
    // back and forth instead of drifting off. The warm-up used frames 0 to 59, so the timed loop
    // opens with the step -1.
    const float step = frame % 120 < 60 ? 1.0f : -1.0f;
    for (Player* r : map.riders) r->SetnextPos(r->position() + engine::Vector3{step, 0, 0});
    map.captain->SetnextPos(map.captain->position() + engine::Vector3{0, 0, step});
    map.runtime.Step(kFrame);
    ++frame;
    ++frames;
  }
  // Read before the tallies below, so whatever they allocate stays out of the figure.
  const size_t allocations = bench::AllocationCount() - before;
  int seated = 0, followers = 0;
  for (Player* r : map.riders) {
    // Relies on every rider having its mount by now.
    seated += r->m_RideMount->PassengersCount();
    followers += static_cast<int>(r->FollowersInOrder().size());
  }
  state.counters["seated"] = seated;
  state.counters["followers"] = followers;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FramesWithRidersGuestsFollowersAndATeam)->Unit(benchmark::kMicrosecond);

}  // namespace
