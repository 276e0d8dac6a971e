// Ground, water and terrain heights on fixture geometry: thin boxes on the
// project's layers and a flat terrain.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "qz/ProjectLayers.h"
#include "world/MapGround.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::Vector3;

class GroundTest : public WorldTest {
 protected:
  // A slab whose top face is at `top`, 10 x 10 around (x, z).
  engine::SceneObject* Slab(float x, float z, float top, int32_t layer) {
    auto* object = engine::SceneObject::Create("slab");
    object->SetLayer(layer);
    object->SetPosition({x, top - 0.05f, z});
    object->AddComponent<engine::BoxCollider>()->SetSize({10, 0.1f, 10});
    return object;
  }
  // A flat terrain of height `height` covering [x, x + 20] x [z, z + 20].
  engine::Terrain* FlatTerrain(float x, float z, float height) {
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(5);
    data->SetSize({20, 100, 20});
    engine::Grid2D<float> heights(5, 5);
    for (auto& h : heights.cells) h = height / 100;
    data->SetHeights(0, 0, heights);
    auto* object = engine::SceneObject::Create("terrain");
    object->SetPosition({x, 0, z});
    auto* terrain = object->AddComponent<engine::Terrain>();
    terrain->SetTerrainData(data);
    return terrain;
  }
};

TEST_F(GroundTest, World_Ground_HighestOfTheHitsWithinTheRay) {
  using L = Qz::ProjectLayers;
  Slab(0, 0, 0, L::Ground);
  Slab(0, 0, 1.5f, L::Building);
  Slab(0, 0, 2.2f, L::Tree);  // not a ground layer
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({0, 0.2f, 0}, false), 1.5f);
  // A roof 10 units up is out of reach from 2.5 above the point, not from high above.
  Slab(0, 0, 10, L::Smallthings);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({0, 0.2f, 0}, false), 1.5f);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({0, 0.2f, 0}, true), 10);
}

TEST_F(GroundTest, World_Ground_MoreHitsThanTheBufferStillGiveTheHighest) {
  for (int i = 0; i < 12; ++i) Slab(0, 0, 0.1f * static_cast<float>(i), Qz::ProjectLayers::Ground);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({0, 1.5f, 0}, false), 1.1f);
}

TEST_F(GroundTest, World_Ground_HigherTerrainWinsAndTheFarRayFindsDistantGround) {
  Slab(5, 5, 1, Qz::ProjectLayers::Ground);
  FlatTerrain(0, 0, 3);
  EXPECT_NEAR(MapGround::GetGroundPos({5, 0, 5}, false), 3, 1e-4);
  // The terrain stops counting while meshes draw it instead.
  MapGround::ActiveTerrains().front()->SetDrawHeightmap(false);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({5, 0, 5}, false), 1);
  // Nothing within 120 units below: the far ray from 99999 up.
  Slab(100, 100, -500, Qz::ProjectLayers::Ground);
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({100, 0, 100}, false), -500);
  // Nothing at all: the point's own height.
  EXPECT_FLOAT_EQ(MapGround::GetGroundPos({300, 7, 300}, false), 7);
}

TEST_F(GroundTest, World_Ground_RightGroundPosSnapsOnlyWithinTheOffset) {
  Slab(0, 0, 2, Qz::ProjectLayers::Ground);
  EXPECT_FLOAT_EQ(MapGround::GetRightGroundPos({0, 2.6f, 0}, 0.5f).y, 2.6f);
  EXPECT_FLOAT_EQ(MapGround::GetRightGroundPos({0, 2.4f, 0}, 0.5f).y, 2);
}

TEST_F(GroundTest, World_Ground_WaterAndTerrainGroundSeeTheirOwnLayers) {
  using L = Qz::ProjectLayers;
  Slab(0, 0, 0, L::Ground);
  Slab(0, 0, 1, L::Water);
  Slab(0, 0, 1.4f, L::DeepWater);
  EXPECT_FLOAT_EQ(MapGround::GetWaterPos({0, 0, 0}), 1.4f);
  EXPECT_FLOAT_EQ(MapGround::GetTerrainGroundPos({0, 0.5f, 0}), 0);
  EXPECT_EQ(MapGround::GetWaterPos({50, 0, 50}), MapGround::kNone);
  EXPECT_EQ(MapGround::GetTerrainGroundPos({50, 0, 50}), MapGround::kNone);
}

}  // namespace
}  // namespace worldtest
