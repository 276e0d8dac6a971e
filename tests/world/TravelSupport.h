#pragma once
// The riding and travel tests' stack: a map scene on the fake servers with
// the ride script, the own player standing on a flat navigation mesh over a
// ground floor, the sample mounts (three-seat land, flying with and
// without "fly_1") and the bundles the rides and gates load.

#include <map>
#include <string>

#include "actors/FirstControl.h"
#include "engine/nav/NavAreaCost.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "engine/physics/BoxCollider.h"
#include "fixtures/gameserver/RideScript.h"
#include "protocol/ids/MapIds.h"
#include "qz/Tools.h"
#include "support/PackedBundle.h"
#include "tables/ConfigManager.h"
#include "tables/MountTables.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "engine/assets/AssetBundle.h"
#include "world/MapFixture.h"
#include "world/MapTransferBusShip.h"
#include "world/MapTravelHooks.h"

namespace maptest {

class TravelFixture : public MapFixture {
 protected:
  static constexpr int32_t kLandMount = 3;
  static constexpr int32_t kFlyMount = 4;

  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    engine::ComponentRegistry::Register<WinBlackTransitionMask>("WinBlackTransitionMask");
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    AddRoleBodies();
    // The sample package's mounts (rows and "mount_model", which the game's
    // loader opened with the package).
    Config::ConfigManager::Load<Config::MountsMainData>(false);
    ASSERT_TRUE(Config::MountsMainData::GetMountData(kLandMount));
    ASSERT_TRUE(Config::MountsMainData::GetMountData(kFlyMount));
    ride_ = std::make_unique<fixtures::RideScript>(*server_, kRoleId);
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    InstallMesh();
    auto* floor = engine::SceneObject::Create("floor");
    floor->SetLayer(Qz::Tools::Layers().Ground);
    floor->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 80});
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    ASSERT_TRUE(Pump([&] { return Me() && Me()->mainBody; }));
    me_ = Me();
    Step();
    server_->ClearReceived();
  }
  void TearDown() override {
    // Loads still under way (the riders' ride clips) end on open bundles.
    StepFrames(5);
    for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
    engine::NavMesh::SetActive(nullptr);
    MapFixture::TearDown();
    ride_.reset();
  }

  static Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }

  // Two walkable squares 20 wide, 40 apart along x (a gate joins them),
  // unless `joined`.
  static void InstallMesh(bool joined = true) {
    engine::NavBuildInput input;
    if (joined) {
      input.vertices = {{-40, 0, -40}, {40, 0, -40}, {40, 0, 40}, {-40, 0, 40}};
      input.triangles = {0, 2, 1, 0, 3, 2};
      input.triangleTags = {0, 0};
    } else {
      input.vertices = {{-30, 0, -10}, {-10, 0, -10}, {-10, 0, 10}, {-30, 0, 10},
                        {10, 0, -10},  {30, 0, -10},  {30, 0, 10},  {10, 0, 10}};
      input.triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
      input.triangleTags = {0, 0, 0, 0};
    }
    std::string error;
    auto bytes = engine::NavMeshBuilder::Build(input, &error);
    ASSERT_TRUE(bytes) << error;
    engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "travel"));
  }

  // The test's bundle replaces one of that name already loaded (the sample
  // package's), which the engine would refuse to load beside it.
  void Pack(const std::string& name, const std::map<std::string, std::string>& files) {
    if (auto* loaded = BundleLoader::bundlesLoaded.Find(name); loaded && *loaded) (*loaded)->Unload(false);
    const auto folder = persistentFolder().parent_path() / ("travel-" + name + std::to_string(packs_++));
    auto bundle = engine::testing::PackBundle(folder, name, files);
    ASSERT_TRUE(bundle);
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }

  Player* me_ = nullptr;
  std::unique_ptr<fixtures::RideScript> ride_;
  int packs_ = 0;
};

}  // namespace maptest
