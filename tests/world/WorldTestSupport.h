#pragma once
// The world-service tests' fixture: a manual-clock runtime with the render,
// physics and sky types and the project's layers, a map row, a small map
// scene component (TestMapScene) that owns a MapWorld and records the NPC
// loads of its cells, bundles packed from small source trees, and the
// statics of the world classes reset around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/sky/RegisterSkyTypes.h"
#include "engine/system/LayerMask.h"
#include "model/UserStatics.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetStatics.h"
#include "qz/ProjectLayers.h"
#include "support/PackedBundle.h"
#include "support/RuntimeFixture.h"
#include "tables/DungeonTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/tips/TipHooks.h"
#include "world/GraphicSettings.h"
#include "world/MapGround.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"
#include "world/RegisterWorldServices.h"

namespace worldtest {

// The map scene as the world services see it.
class TestMapScene : public engine::Component, public MapSceneView {
 public:
  TestMapScene() : world(*this) {}
  MapWorld world;
  Config::Ptr<Config::MapData> map;
  engine::Ref<engine::SceneObject> initPos;
  // "load x_z" / "unload x_z" for each cell's NPC holder, in call order.
  std::vector<std::string> npcCalls;

  engine::Component* SceneComponent() override { return this; }
  const Config::MapData* MapConfig() const override { return map.get(); }
  engine::SceneObject* InitPosObject() const override { return initPos.get(); }
  void LoadNpcModel(engine::SceneObject* npcs) override { npcCalls.push_back("load " + npcs->parent()->name()); }
  void DestroyNPCModel(engine::SceneObject* npcs) override {
    npcCalls.push_back("unload " + npcs->parent()->name());
  }
};

// A map scene that only stands as the current one: none of its own steps
// run.
class CurrentMapScene : public MapScene {
 protected:
  void OnCreate() override {}
  void OnEnable() override {}
  void OnFrame() override {}
  void OnMapDestroy() override {}
};

class WorldTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    // The bus and the player record go back with the runtime's resets.
    Net::RegisterNetStatics();
    Model::RegisterUserStatics();
    RuntimeFixture::SetUp();
    GlobalEvent::InitEventStrings();
    Qz::ProjectLayers::Install();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterSkyTypes();
    ResetStatics();
    // After the reset: what it installs (the follow camera's answers) stays.
    RegisterWorldServices();
  }
  void TearDown() override {
    for (int i = 0; i < 200 && engine::AssetBundle::PendingOperations() > 0; ++i) Step();
    ResetStatics();
    RuntimeFixture::TearDown();
    BundleLoader::bundlesLoaded.Clear();
    engine::AssetBundle::UnloadAllAssetBundles(false);
  }
  void ResetStatics() {
    // Every registered library's statics (RegisterWorldServices lists the
    // world's).
    engine::ResetStatics();
    Config::ChestItem::ChestItemConfigDic.Clear();
    Config::ChestItem::ChestItemByMapDic.Clear();
    Config::PostCardData::PostCardConfigDic.Clear();
    Config::CityData::CityDataConfigDic.Clear();
    Config::CityData::CityDataConfigDic_ByMapAndColor.Clear();
    Config::WeatherZone::WeatherZoneConfigDic.Clear();
    Config::CopyMapData::CopyMapDataConfigDic.Clear();
  }

  // A map scene on map `mapId` of type `mapType` (1 global).
  TestMapScene* MakeScene(int32_t mapId = 1, int32_t mapType = 1) {
    auto* object = engine::SceneObject::Create("MapScene");
    auto* scene = object->AddComponent<TestMapScene>();
    scene->map = std::make_shared<Config::MapData>();
    scene->map->map_id = mapId;
    scene->map->map_type = mapType;
    scene->world.pools.CreateHolders();
    return scene;
  }

  // Packs `files` into bundle `name` and opens it as the loader would have.
  void AddBundle(const std::string& name, const std::map<std::string, std::string>& files) {
    const auto folder = persistentFolder().parent_path() / ("bundle-" + std::to_string(bundles_++));
    auto bundle = engine::testing::PackBundle(folder, name, files);
    ASSERT_TRUE(bundle);
    BundleLoader::bundlesLoaded.Set(name, bundle);
  }

  // A map scene is current (the map scene manager's).
  static MapScene* MakeCurrentMapScene() {
    auto* scene = engine::SceneObject::Create("CurrentMapScene")->AddComponent<CurrentMapScene>();
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
    return scene;
  }

  // The own character, filed as such with the actor registry, which the
  // world services follow.
  engine::SceneObject* MakeOwnCharacter(engine::Vector3 at) {
    auto* body = engine::SceneObject::Create("Player-1");
    body->SetPosition(at);
    CharacterManager::Singleton().myCharacter = engine::Ref<Player>(body->AddComponent<Player>());
    return body;
  }

 private:
  int bundles_ = 0;
};

}  // namespace worldtest
