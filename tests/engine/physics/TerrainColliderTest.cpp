// The terrain collider: rays meet the height map where the terrain samples
// it, from above only, and follow changes of the heights.

#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixture.h"
#include "engine/render/Terrain.h"

namespace engine::test {
namespace {

class TerrainColliderTest : public PhysicsTest {
 protected:
  // 5 x 5 samples over 40 x 40 units, 20 high, rising along x, at (100, 3, 100).
  void SetUp() override {
    data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(5);
    data->SetSize({40, 20, 40});
    Grid2D<float> heights(5, 5);
    for (int z = 0; z < 5; ++z)
      for (int x = 0; x < 5; ++x) heights.at(z, x) = 0.1f * static_cast<float>(x);
    data->SetHeights(0, 0, heights);
    object = At("Terrain", {100, 3, 100});
    terrain = object->AddComponent<Terrain>();
    terrain->SetTerrainData(data);
    collider = object->AddComponent<TerrainCollider>();
    collider->SetTerrainData(data);
  }

  std::shared_ptr<TerrainData> data;
  SceneObject* object = nullptr;
  Terrain* terrain = nullptr;
  TerrainCollider* collider = nullptr;
};

TEST_F(TerrainColliderTest, ARayFromAboveMeetsTheSampledHeight) {
  for (Vector3 at : {Vector3{100, 0, 100}, Vector3{115, 0, 107}, Vector3{137.5f, 0, 139}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 100, 0}, {0, -1, 0}, hit)) << at.x << ", " << at.z;
    EXPECT_NEAR(hit.point.y, 3 + terrain->SampleHeight(at), 1e-3f) << at.x << ", " << at.z;
    EXPECT_EQ(hit.collider.get(), collider);
    EXPECT_GT(hit.normal.y, 0);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({120, -50, 120}, {0, 1, 0}, hit));  // from below
  EXPECT_FALSE(Physics::Raycast({99, 100, 120}, {0, -1, 0}, hit));  // beside it
}

TEST_F(TerrainColliderTest, FollowsNewHeightsAndMovesWithItsObject) {
  RaycastHit hit;
  Grid2D<float> flat(5, 5);
  std::fill(flat.cells.begin(), flat.cells.end(), 0.5f);
  data->SetHeights(0, 0, flat);
  ASSERT_TRUE(Physics::Raycast({120, 100, 120}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 13, 1e-3f);

  object->SetPosition({0, 0, 0});
  ASSERT_TRUE(Physics::Raycast({20, 100, 20}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 10, 1e-3f);

  collider->SetEnabled(false);  // the quality settings switch it off while meshes stand in
  EXPECT_FALSE(Physics::Raycast({20, 100, 20}, {0, -1, 0}, hit));
  collider->SetEnabled(true);
  collider->SetTerrainData(nullptr);
  EXPECT_FALSE(Physics::Raycast({20, 100, 20}, {0, -1, 0}, hit));
}

}  // namespace
}  // namespace engine::test
