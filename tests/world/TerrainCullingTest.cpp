// Terrain zone culling: the sphere column over the zone, the wait for a
// main camera, trees and foliage switched by view and by the own
// character's distance, a new main camera, grass by distance and the
// preset's terrain values on every terrain.

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "world/terrain/TerrainCullingSystem.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

class TerrainCullingTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto* mainObject = engine::SceneObject::Create("Main");
    mainObject->SetActive(false);
    main_ = mainObject->AddComponent<Main>();
    Main::_instance = main_;
    GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
  }
  void TearDown() override {
    Main::_instance = {};
    WorldTest::TearDown();
  }
  engine::Camera* MakeCamera(engine::Vector3 at, float yaw) {
    auto* camera = engine::SceneObject::Create("MainCamera")->AddComponent<engine::Camera>();
    camera->gameObject()->SetPosition(at);
    camera->gameObject()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    camera->SetFarClipPlane(1000);
    return camera;
  }
  // Zone (x, z) with one terrain child (64 wide, with a collider).
  TerrainCullingSystem* MakeZone(int32_t x, int32_t z) {
    auto* zone = engine::SceneObject::Create("x" + std::to_string(x) + "_z" + std::to_string(z));
    zone->SetPosition({x * 64.0f, 0, z * 64.0f});
    auto* ground = engine::SceneObject::Create("Terrain", zone);
    auto* terrain = ground->AddComponent<engine::Terrain>();
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(65);
    data->SetSize({64, 100, 64});
    terrain->SetTerrainData(data);
    ground->AddComponent<engine::TerrainCollider>()->SetTerrainData(data);
    auto* culling = zone->AddComponent<TerrainCullingSystem>();
    culling->zone.pos = {x, z};
    return culling;
  }
  engine::Terrain* TerrainOf(TerrainCullingSystem* culling) {
    return culling->gameObject()->GetComponentInChildren<engine::Terrain>(true);
  }
  Main* main_ = nullptr;
};

TEST_F(TerrainCullingTest, World_TerrainCulling_WaitsForCameraThenBuildsSphereColumn) {
  TerrainCullingSystem* culling = MakeZone(0, 0);
  engine::Camera* away = MakeCamera({32, 10, -100}, 180);
  for (int i = 0; i < 5; ++i) Step();
  // No main camera yet: no query, nothing hidden, the collider still there.
  EXPECT_FALSE(culling->group);
  EXPECT_TRUE(TerrainOf(culling)->drawTreesAndFoliage());
  EXPECT_FLOAT_EQ(culling->sphereSize, 48);

  main_->SetMainCamera(away);
  for (int i = 0; i < 4; ++i) Step();
  ASSERT_TRUE(culling->group);
  ASSERT_EQ(culling->heightSphereNumber, 2);
  EXPECT_EQ(culling->spheres[0].position, (engine::Vector3{32, 0, 32}));
  EXPECT_EQ(culling->spheres[1].position, (engine::Vector3{32, 24, 32}));
  EXPECT_FLOAT_EQ(culling->spheres[1].radius, 48);
  EXPECT_EQ(culling->mainCamera.get(), away);
  EXPECT_FALSE(TerrainOf(culling)->gameObject()->GetComponent<engine::TerrainCollider>());
  // Looking away with nobody near: trees and foliage stop.
  EXPECT_FALSE(TerrainOf(culling)->drawTreesAndFoliage());

  // Turning toward the zone brings them back.
  away->gameObject()->SetRotation(engine::Quaternion::identity());
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(TerrainOf(culling)->drawTreesAndFoliage());
}

TEST_F(TerrainCullingTest, World_TerrainCulling_NearPlayerKeepsTreesAndNewCameraFollows) {
  TerrainCullingSystem* near = MakeZone(0, 0);
  TerrainCullingSystem* far = MakeZone(4, 0);
  main_->SetMainCamera(MakeCamera({32, 10, -100}, 180));
  MakeOwnCharacter({100, 0, 100});  // 96 units from zone (0, 0)'s centre
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(TerrainOf(near)->drawTreesAndFoliage());
  EXPECT_FALSE(TerrainOf(far)->drawTreesAndFoliage());

  engine::Camera* second = MakeCamera({288, 10, -100}, 0);
  main_->SetMainCamera(second);
  Step();
  EXPECT_EQ(far->mainCamera.get(), second);
  EXPECT_EQ(far->group->targetCamera(), second);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(TerrainOf(far)->drawTreesAndFoliage());
}

TEST_F(TerrainCullingTest, World_TerrainCulling_GrassThinsByDistanceAndPresetReachesEveryTerrain) {
  GraphicSettings::quality_level = GraphicSettings::Level::Medium;  // range 48, density 0.2
  TerrainCullingSystem* near = MakeZone(0, 0);
  TerrainCullingSystem* far = MakeZone(3, 0);
  main_->SetMainCamera(MakeCamera({64, 10, 64}, 0));
  for (int i = 0; i < 5; ++i) Step();
  Step(1.0);  // the grass check runs at most once a second
  EXPECT_FLOAT_EQ(TerrainOf(near)->detailObjectDensity(), 0.2f);
  EXPECT_FLOAT_EQ(TerrainOf(far)->detailObjectDensity(), 0.1f);
  // The camera moves near the far zone: the next check (a second later) thickens it.
  main_->MainCamera()->gameObject()->SetPosition({256, 10, 64});
  Step(0.5);
  EXPECT_FLOAT_EQ(TerrainOf(far)->detailObjectDensity(), 0.1f);
  Step(0.6);
  EXPECT_FLOAT_EQ(TerrainOf(far)->detailObjectDensity(), 0.2f);

  // A loose terrain without a culling component, with a material template.
  auto* loose = engine::SceneObject::Create("Loose")->AddComponent<engine::Terrain>();
  auto data = std::make_shared<engine::TerrainData>();
  data->SetSize({128, 50, 128});
  loose->SetTerrainData(data);
  auto material = std::make_shared<engine::Material>("terrain", nullptr);
  material->EnableKeyword("Qz_TRIPLANAR_ON");
  loose->SetMaterialTemplate(material);
  // The zones' terrains and the loose one have meshes; a bare terrain
  // keeps the engine drawing whatever the terrain type.
  auto* stand = engine::SceneObject::Create("stand-in");
  GraphicSettings::terrainMesheObjs["Terrain"] = {stand};
  GraphicSettings::terrainMesheObjs["Loose"] = {stand};
  auto* bare = engine::SceneObject::Create("Bare")->AddComponent<engine::Terrain>();
  bare->SetTerrainData(std::make_shared<engine::TerrainData>());
  for (auto [level, type] : {std::pair{GraphicSettings::Level::Ultra, MyQualitySetting::TerrainType::Builtin},
                             std::pair{GraphicSettings::Level::Low, MyQualitySetting::TerrainType::Mesh}}) {
    GraphicSettings::quality_level = level;
    MyQualitySetting& q = GraphicSettings::qualitySetting();
    q.terrainType = type;
    q.baseMapResolution = -1;
    TerrainCullingSystem::UpdateAllQualitySet();
    for (engine::Terrain* t : {TerrainOf(near), TerrainOf(far), loose}) {
      SCOPED_TRACE(t->gameObject()->name());
      EXPECT_FLOAT_EQ(t->heightmapPixelError(), q.heightmapPixelError);
      EXPECT_FLOAT_EQ(t->basemapDistance(), q.basemapDistance);
      EXPECT_FLOAT_EQ(t->detailObjectDistance(), q.detailObjectDistance);
      EXPECT_FLOAT_EQ(t->detailObjectDensity(), q.detailObjectDensity);
      EXPECT_EQ(t->terrainData()->baseMapResolution(), static_cast<int32_t>(t->terrainData()->size().x / 2));
      EXPECT_EQ(t->drawHeightmap(), type == MyQualitySetting::TerrainType::Builtin);
    }
    EXPECT_TRUE(bare->drawHeightmap());
  }
  EXPECT_FALSE(material->IsKeywordEnabled("Qz_TRIPLANAR_ON"));
  EXPECT_TRUE(material->HasProperty("Qz_TRIPLANAR"));
}

}  // namespace
}  // namespace worldtest
