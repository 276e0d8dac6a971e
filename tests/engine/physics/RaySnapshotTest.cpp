// Ray casts against a snapshot of the colliders: the same nearest hits as
// the scene queries over a random scene, the mask and trigger rules, and
// the scene as it stood at capture time.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/RaySnapshot.h"

namespace engine::test {
namespace {

class RaySnapshotTest : public PhysicsTest {};

TEST_F(RaySnapshotTest, AnswersLikeTheSceneQueries) {
  std::mt19937 random(11);
  // Box heights are scaled to -8..8 and ray directions are flattened to match, so rays that start
  // at height 0 stay among the boxes.
  std::uniform_real_distribution<float> spread(-40, 40), size(0.5f, 4);
  for (int i = 0; i < 300; ++i) {
    const std::string name = "b" + std::to_string(i);
    BoxCollider* box = Box(name.c_str(), {spread(random), spread(random) * 0.2f, spread(random)},
                           {size(random), size(random), size(random)});
    box->gameObject()->SetLayer(i % 3);
    if (i % 17 == 0) box->SetIsTrigger(true);
  }
  const int mask = (1 << 0) | (1 << 2);
  RaySnapshot snapshot;
  // The mask is fixed here for the casts that follow, while the scene query takes it per call.
  // Boxes with i % 3 == 1 are on layer 1, which neither side may report.
  snapshot.Capture(mask);
  std::uniform_real_distribution<float> direction(-1, 1);
  int hits = 0;
  for (int r = 0; r < 500; ++r) {
    const Ray ray({spread(random), 0, spread(random)}, {direction(random), direction(random) * 0.3f, direction(random)});
    std::vector<RaycastHit> expected(2), got(2);
    const int n = Physics::RaycastNonAlloc(ray, expected, 60, mask);
    // Shrinking to n keeps unfilled slots out of the sort. Only the scene's hits are sorted, so
    // the snapshot has to return its own nearest first.
    expected.resize(static_cast<size_t>(n));
    std::sort(expected.begin(), expected.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    ASSERT_EQ(snapshot.Raycast(ray, got, 60), n) << r;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(got[static_cast<size_t>(k)].collider.get(), expected[static_cast<size_t>(k)].collider.get()) << r;
      EXPECT_NEAR(got[static_cast<size_t>(k)].distance, expected[static_cast<size_t>(k)].distance, 1e-4f);
    }
    hits += n;
  }
  // Guards against passing on rays that meet nothing; 500 rays with two slots each give at most
  // 1000 hits.
  EXPECT_GT(hits, 100);
}

TEST_F(RaySnapshotTest, SeesTheSceneOfCaptureTime) {
  BoxCollider* wall = Box("wall", {0, 0, 5}, {1, 1, 1});
  RaySnapshot snapshot;
  snapshot.Capture(Physics::AllLayers);
  wall->gameObject()->SetPosition({0, 0, 20});
  RaycastHit hit[1];
  // The wall now stands at z 20, but the snapshot still holds it at 5 with half a unit of depth,
  // hence 4.5.
  ASSERT_EQ(snapshot.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100), 1);
  EXPECT_NEAR(hit[0].distance, 4.5f, 1e-4f);
  snapshot.Capture(Physics::AllLayers);
  ASSERT_EQ(snapshot.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100), 1);
  EXPECT_NEAR(hit[0].distance, 19.5f, 1e-4f);
  // The near face at 19.5 lies beyond the range of 10.
  EXPECT_EQ(snapshot.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10), 0);
}

}  // namespace
}  // namespace engine::test
