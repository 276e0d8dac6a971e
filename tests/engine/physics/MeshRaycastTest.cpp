// Ray casts on large meshes go through a triangle tree: the same hits as a
// walk over every triangle, and a tree that follows the mesh when it changes.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

class MeshRaycastTest : public PhysicsTest {
 protected:
  // An n x n grid of unit cells facing up, at height y(x, z).
  static std::vector<Vector3> Grid(int n, float (*y)(int, int)) {
    std::vector<Vector3> v;
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x) v.push_back({static_cast<float>(x), y(x, z), static_cast<float>(z)});
    return v;
  }
  static std::vector<int32_t> Cells(int n) {
    std::vector<int32_t> t;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
        t.insert(t.end(), {a, c, b, b, c, d});
      }
    return t;
  }
};

TEST_F(MeshRaycastTest, HitsFollowTheSurfaceAndItsChanges) {
  constexpr int kN = 40;  // 3,200 triangles
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices(Grid(kN, [](int x, int z) { return 0.25f * ((x * 7 + z * 3) % 5); }));
  mesh->SetTriangles(Cells(kN));
  SceneObject* ground = At("ground", {0, 0, 0});
  ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  // Straight down onto vertices: the hit height is the vertex's height.
  for (int z = 1; z < kN; z += 7) {
    for (int x = 1; x < kN; x += 5) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Ray({x + 0.0f, 10, z + 0.0f}, {0, -1, 0}), hit, 100)) << x << "," << z;
      EXPECT_NEAR(hit.point.y, 0.25f * ((x * 7 + z * 3) % 5), 1e-4f) << x << "," << z;
    }
  }
  // A slanted ray over many cells finds the first surface it meets.
  RaycastHit slanted;
  ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 3, 0.5f}, {1, -0.2f, 1}), slanted, 100));
  EXPECT_LE(slanted.point.y, 1.0f + 1e-4f);

  // The mesh rises by 2: the casts see the new surface, not a stale tree.
  mesh->SetVertices(Grid(kN, [](int x, int z) { return 2 + 0.25f * ((x * 7 + z * 3) % 5); }));
  RaycastHit raised;
  ASSERT_TRUE(Physics::Raycast(Ray({8, 10, 8}, {0, -1, 0}), raised, 100));
  EXPECT_NEAR(raised.point.y, 2 + 0.25f * ((8 * 7 + 8 * 3) % 5), 1e-4f);
  // Outside the grid nothing is hit.
  EXPECT_FALSE(Physics::Raycast(Ray({-3, 10, -3}, {0, -1, 0}), raised, 100));
}

}  // namespace
}  // namespace engine::test
