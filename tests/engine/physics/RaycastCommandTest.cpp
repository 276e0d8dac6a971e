// Batched ray casts: hits as the scene stood when the batch was scheduled,
// nearest first, never more slots than the batch reserved.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/RaycastCommand.h"

namespace engine::test {
namespace {

class RaycastCommandTest : public PhysicsTest {};

TEST_F(RaycastCommandTest, HitsAreNearestFirstAndBoundedByMaxHits) {
  Box("near", {0, 0, 5}, {1, 1, 1});
  Box("far", {0, 0, 10}, {1, 1, 1});
  Box("farther", {0, 0, 15}, {1, 1, 1});
  const std::vector<RaycastCommand> commands{
      RaycastCommand({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, 2),  // three in line, room for two
      RaycastCommand({5, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, 1),  // misses everything
  };
  RaycastBatch batch = ScheduleRaycastBatch(commands);
  batch.Complete();
  ASSERT_TRUE(batch.isCompleted());
  ASSERT_EQ(batch.hitsPerCommand(), 2);
  const auto& hits = batch.results();
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].transform()->name(), "near");
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
  EXPECT_EQ(hits[1].transform()->name(), "far");
  EXPECT_FALSE(hits[2].collider);
  EXPECT_FALSE(hits[3].collider);
}

TEST_F(RaycastCommandTest, SeesTheSceneOfSchedulingTimeAndHonoursTheMask) {
  BoxCollider* box = Box("wall", {0, 0, 5}, {1, 1, 1});
  box->gameObject()->SetLayer(3);
  const RaycastCommand masked({0, 0, 0}, {0, 0, 1}, 100, ~(1 << 3), 1);
  const RaycastCommand open({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, 1);
  RaycastBatch hidden = ScheduleRaycastBatch(std::span<const RaycastCommand>(&masked, 1));
  RaycastBatch seen = ScheduleRaycastBatch(std::span<const RaycastCommand>(&open, 1));
  // Moving the wall after scheduling does not change what the batch saw.
  box->gameObject()->SetPosition({0, 50, 5});
  hidden.Complete();
  seen.Complete();
  EXPECT_FALSE(hidden.results()[0].collider);
  ASSERT_TRUE(seen.results()[0].collider);
  ExpectNear(seen.results()[0].point, {0, 0, 4.5f});
}

TEST_F(RaycastCommandTest, MeshShapesAreCopiedForTheWorker) {
  SceneObject* wall = At("quad", {0, 0, 3});
  auto mesh = Quad();
  wall->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  const RaycastCommand command({0, 0, 0}, {0, 0, 1}, 10, Physics::AllLayers, 1);
  RaycastBatch batch = ScheduleRaycastBatch(std::span<const RaycastCommand>(&command, 1));
  mesh->Clear();  // the scene's mesh changes under the running batch
  batch.Complete();
  ASSERT_TRUE(batch.results()[0].collider);
  EXPECT_NEAR(batch.results()[0].distance, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
