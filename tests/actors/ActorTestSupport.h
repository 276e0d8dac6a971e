#pragma once
// The actor tests' fixture: the model tests' runtime and bundle packing,
// plus a map world the test sets (ground, water, quality, rooms, weather,
// clock), the role bundle "characters" (the sample role controller and its
// clips, a body "body" with "HUD" and the three mount points, the shadow),
// the own player record, and a fresh registry around each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "actors/ActorStatics.h"
#include "actors/ActorWorld.h"
#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/Player.h"
#include "engine/assets/AssetBundle.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/system/LayerMask.h"
#include "net/Messenger.h"
#include "protocol/map/map.pb.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"
#include "tables/NpcTables.h"
#include "ui/models/ModelTestSupport.h"

namespace actortest {

struct FakeWorld : ActorWorld {
  std::function<float(engine::Vector3)> ground = [](engine::Vector3) { return 0.0f; };
  std::function<float(engine::Vector3)> water;  // none: no water
  int64_t now = 0;
  bool inBattle = false;
  int32_t mapType = 1;
  int32_t mapId = 0;
  int32_t city = 0;
  ActorQuality quality;
  std::vector<int32_t> rooms;
  std::vector<std::string> roomCalls;  // "enter 5", "out 5"
  std::optional<std::string> weather = std::string("小雨");
  std::vector<std::string> weatherChanges;
  std::optional<float> rain;
  int copyZoneUpdates = 0;
  // The map path journeys asked for.
  struct MapPathTrip {
    engine::Vector3 desPos;
    int32_t mapId;
    float stopDis;
    bool stopMeetMonster;
    std::function<void()> arrived;
  };
  std::vector<MapPathTrip> mapPathTrips;

  bool HasMapScene() const override { return true; }
  float GetGroundPos(engine::Vector3 pos, bool) const override { return ground(pos); }
  float GetTerrainGroundPos(engine::Vector3 pos) const override { return ground(pos); }
  float GetWaterPos(engine::Vector3 pos) const override { return water ? water(pos) : pos.y; }
  int64_t NowTime() const override { return now; }
  bool IsInBattle() const override { return inBattle; }
  int32_t MapType() const override { return mapType; }
  int32_t MapId() const override { return mapId; }
  int32_t NowCityId() const override { return city; }
  ActorQuality Quality() const override { return quality; }
  bool HasRoom(int32_t id) const override { return std::find(rooms.begin(), rooms.end(), id) != rooms.end(); }
  void EnterRoom(int32_t id, bool) override { roomCalls.push_back("enter " + std::to_string(id)); }
  void OutRoom(int32_t id) override { roomCalls.push_back("out " + std::to_string(id)); }
  std::optional<std::string> CurrentWeatherName() const override { return weather; }
  void ChangeWeatherNow(const std::string& name) override {
    weather = name;
    weatherChanges.push_back(name);
  }
  std::optional<float> RainSoundParameter() const override { return rain; }
  void UpdateCopyZone() override { ++copyZoneUpdates; }
  bool GoByMapPath(engine::Vector3 desPos, int32_t mapId, float stopDis, bool stopMeetMonster,
                   std::function<void()> arrived) override {
    mapPathTrips.push_back({desPos, mapId, stopDis, stopMeetMonster, std::move(arrived)});
    return true;
  }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ActorTest : public modeltest::ModelTest {
 protected:
  static constexpr int64_t kMe = 100;

  void SetUp() override {
    // The actors' statics join the ones the base resets before and after.
    RegisterActorStatics();
    ModelTest::SetUp();
    // The game's layers (the tools read them once per process, so every
    // test names them alike).
    for (auto [layer, name] : {std::pair{8, "Ground"}, {9, "Building"}, {10, "Tree"}, {11, "Smallthings"},
                               {13, "RoleModel"}, {15, "RoleAgent"}, {16, "DeepWater"}})
      engine::LayerMask::SetLayerName(layer, name);
    engine::RegisterNavTypes();
    auto world = std::make_unique<FakeWorld>();
    world_ = world.get();
    ActorWorld::Install(std::move(world));
    SetPlayer(1);
    Model::User::Me->ID = kMe;
    Player::playerNamesCount = 0;
    AddUnit(1, "body", 1);
    AddUnit(2, "body", 1);
    for (int64_t sex : {1, 2}) {
      auto row = Config::UnitItem::GetItem(sex);
      row->radius = 0.4f;
      row->height = 2;
      row->type = 1;
    }
    AddBundle("characters", RoleFiles());
    AddBundle("footprint", {{"templates/huansu.json", R"({"name": "huansu"})"}});
  }
  void TearDown() override {
    CharacterManager::Destroy();
    engine::NavMesh::SetActive(nullptr);
    Config::AirDropItemData::AirDropItemDic.Clear();
    Config::DecorateItem::DecorateItemDic.Clear();
    Config::NpcTeamMainData::TeamNpcDataConfigDic.Clear();
    ModelTest::TearDown();
  }

#ifdef MIRVALE_PACKAGE_DIR
  // Opens the sample package's bundle `name` in the loader, as the game
  // does after the update.
  static void OpenPackageBundle(const std::string& name) {
    BundleLoader::bundlesLoaded.Set(name, nullptr);
    auto bundle = engine::AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/" + name);
    ASSERT_TRUE(bundle) << name;
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }
  // Reads the tables from the package's "json" bundle (opened first).
  template <class... Tables>
  static void LoadPackageTables() {
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    (Config::ConfigManager::SyncLoad<Tables>(), ...);
  }
  static void ClosePackageTables() {
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(nullptr));
  }
#endif

  // The role controller and clips of the sample package, the body with its
  // named points, and the shadow.
  static modeltest::Files RoleFiles() {
    modeltest::Files files;
    const std::filesystem::path anim = MIRVALE_SOURCE_DIR "/content/bundles/character/man/animation";
    for (const auto& entry : std::filesystem::directory_iterator(anim))
      if (entry.path().filename().string().find("override") == std::string::npos)
        files[entry.path().filename().string()] = ReadFile(entry.path());
    files["templates/body.json"] =
        R"({"name": "body", "components": [{"type": "Animator", "fields": {"controller": "role_body"}}],
            "children": [{"name": "HUD"}, {"name": "BackPoint"}, {"name": "NeckPoint"}, {"name": "EyePoint"}]})";
    files["templates/shadow.json"] = R"({"name": "shadow"})";
    return files;
  }

  static Pb::WorldMap_RoleData Role(int64_t id, engine::Vector3 pos = {}, int32_t sex = 1) {
    Pb::WorldMap_RoleData role;
    role.set_id(id);
    role.set_sex(sex);
    role.set_speed(8);
    role.set_movetype(1);
    role.set_name("role" + std::to_string(id));
    auto* p = role.mutable_pos();
    p->set_x(pos.x);
    p->set_y(pos.y);
    p->set_z(pos.z);
    for (int i = 0; i < 9; ++i) role.add_dress(0);
    return role;
  }

  Player* Add(Pb::WorldMap_RoleData role) { return CharacterManager::Singleton().AddPlayer(role); }
  Player* AddMe(engine::Vector3 pos = {}) {
    Player* me = Add(Role(kMe, pos));
    StepUntil([&] { return me->mainBody.get() != nullptr; });
    return me;
  }
  // Shows another player's body and waits for it.
  void ShowBody(Player* player) {
    player->ShowOrHidePlayerBody(true);
    StepUntil([&] { return player->mainBody.get() != nullptr; });
  }

  // Counts the broadcasts of named events with a player argument.
  struct EventLog {
    std::vector<std::string> names;
    void Listen(const std::vector<std::string>& events) {
      for (const auto& e : events) {
        listener.AddListener<Player*>(e, engine::Delegate<void(Player*)>([this, e](Player*) { names.push_back(e); }));
      }
    }
    void Listen(std::initializer_list<EventKey<Player*>> events) {
      for (const auto& e : events) {
        listener.AddListener(e, engine::Delegate<void(Player*)>([this, name = std::string(e.name)](Player*) {
          names.push_back(name);
        }));
      }
    }
    Messenger::Listener listener;
    ~EventLog() { listener.RemoveAllListener(); }
  };

  // Makes a flat walkable square of half-side `half` at height 0 the active
  // navigation mesh (the tests' ground path).
  static void InstallFlatNavMesh(float half = 20) {
    engine::NavBuildInput input;
    input.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    input.triangles = {0, 2, 1, 0, 3, 2};
    input.triangleTags = {0, 0};
    std::string error;
    auto bytes = engine::NavMeshBuilder::Build(input, &error);
    ASSERT_TRUE(bytes) << error;
    auto mesh = engine::NavMesh::Load(*bytes, "flat");
    ASSERT_TRUE(mesh);
    engine::NavMesh::SetActive(mesh);
  }

  FakeWorld* world_ = nullptr;
};

}  // namespace actortest
