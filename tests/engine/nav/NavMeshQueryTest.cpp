// Path requests, nearest points, raycasts, area masks and gates on a baked
// test floor (NavFixture.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "NavFixture.h"

namespace engine::test {
namespace {

constexpr int kRoad = 3;
constexpr int kAllButRoad = ~(1 << kRoad);

class NavMeshQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav = LoadTestFloor();
    ASSERT_TRUE(nav);
  }
  ScopedLogCapture log;
  std::shared_ptr<NavMesh> nav;
};

TEST_F(NavMeshQueryTest, PathGoesAroundTheWallAndThroughTheLink) {
  NavPath path;
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {17, 0, 0}, NavMesh::kAllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_NEAR(path.corners.front().x, -8, 0.3f);
  EXPECT_NEAR(path.corners.back().x, 17, 0.3f);
  // Around the wall: some corner clears its end at |z| = 5.
  EXPECT_TRUE(std::any_of(path.corners.begin(), path.corners.end(),
                          [](Vector3 c) { return std::abs(c.z) >= 5 && c.x > -2 && c.x < 2; }));
  // Through the link: the corner at its start names it, the next is its end.
  const NavLinkInfo* bridge = nav->FindLink("Bridge");
  ASSERT_TRUE(bridge);
  auto at = std::find(path.linkAt.begin(), path.linkAt.end(), bridge->id);
  ASSERT_NE(at, path.linkAt.end());
  const size_t i = static_cast<size_t>(at - path.linkAt.begin());
  ASSERT_LT(i + 1, path.corners.size());
  EXPECT_NEAR(path.corners[i].x, 9, 0.5f);
  EXPECT_NEAR(path.corners[i + 1].x, 15, 0.5f);
  EXPECT_GT(path.Length(), 25.0f + 2.0f);  // longer than the straight line
}

TEST_F(NavMeshQueryTest, ClosedLinkGivesAPartialPathEndingAtTheGap) {
  const uint32_t bridge = nav->FindLink("Bridge")->id;
  ASSERT_TRUE(nav->SetLinkOpen(bridge, false));
  EXPECT_FALSE(nav->IsLinkOpen(bridge));
  NavPath path;
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {17, 0, 0}, NavMesh::kAllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  // At the edge of the floor (x = 10, less the agent's clearance).
  EXPECT_GT(path.corners.back().x, 9.0f);
  EXPECT_LE(path.corners.back().x, 10.0f);
  EXPECT_TRUE(std::all_of(path.linkAt.begin(), path.linkAt.end(), [](uint32_t id) { return id == 0; }));

  ASSERT_TRUE(nav->SetLinkOpen(bridge, true));
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {17, 0, 0}, NavMesh::kAllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_FALSE(nav->SetLinkOpen(9999, false));  // no such link
}

TEST_F(NavMeshQueryTest, AreaMasksAndClosedAreasKeepPathsOffTheRoad) {
  NavPath path;
  // The end lies on the road, two units from any other tag.
  EXPECT_TRUE(nav->CalculatePath({-8, 0, 0}, {8, 0, 8}, NavMesh::kAllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_FALSE(nav->CalculatePath({-8, 0, 0}, {8, 0, 8}, kAllButRoad, &path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());

  nav->SetAreaOpen(kRoad, false);
  EXPECT_FALSE(nav->IsAreaOpen(kRoad));
  EXPECT_FALSE(nav->CalculatePath({-8, 0, 0}, {8, 0, 8}, NavMesh::kAllAreas, &path));
  nav->SetAreaOpen(kRoad, true);
  EXPECT_TRUE(nav->CalculatePath({-8, 0, 0}, {8, 0, 8}, NavMesh::kAllAreas, &path));

  NavHit hit;
  ASSERT_TRUE(nav->SamplePosition({0, 0, 8}, 3, NavMesh::kAllAreas, &hit));
  EXPECT_EQ(hit.tag, kRoad);
  ASSERT_TRUE(nav->SamplePosition({0, 0, 8}, 3, kAllButRoad, &hit));
  EXPECT_EQ(hit.tag, 0);
  EXPECT_LE(hit.position.z, 6.01f);
}

TEST_F(NavMeshQueryTest, NearestPointWithinADistanceOrNone) {
  struct Case {
    Vector3 point;
    float distance;
    bool found;
  } cases[] = {
      {{-5, 0, -5}, 0.1f, true},  // on the mesh
      {{-5, 1, -5}, 1.5f, true},  // above it
      {{0, 0, 0}, 2.0f, true},    // inside the wall: its side is 1.3 away
      {{0, 0, 0}, 0.5f, false},
      {{12, 0, 0}, 1.0f, false},  // in the gap, 2 from either side
      {{50, 0, 50}, 5.0f, false},
      // Far enough to overflow squared distances, or not a number at all.
      {{-5, 0, 3e19f}, 1.0f, false},
      {{std::numeric_limits<float>::quiet_NaN(), 0, -5}, 1.0f, false},
      {{-5, 0, -5}, std::numeric_limits<float>::infinity(), false},
  };
  for (const Case& c : cases) {
    NavHit hit;
    const bool found = nav->SamplePosition(c.point, c.distance, NavMesh::kAllAreas, &hit);
    EXPECT_EQ(found, c.found) << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.distance;
    if (found) {
      EXPECT_LE(hit.distance, c.distance);
    }
  }
  NavHit hit;
  ASSERT_TRUE(nav->SamplePosition({0, 0, 0}, 2.0f, NavMesh::kAllAreas, &hit));
  EXPECT_NEAR(std::abs(hit.position.x), 1.3f, 0.25f);
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndPassesOpenGround) {
  NavHit hit;
  EXPECT_TRUE(nav->Raycast({-8, 0, 0}, {8, 0, 0}, NavMesh::kAllAreas, &hit));
  EXPECT_NEAR(hit.position.x, -1.3f, 0.25f);
  EXPECT_NEAR(hit.distance, 6.7f, 0.25f);
  EXPECT_NEAR(hit.normal.x, -1, 0.1f);

  EXPECT_FALSE(nav->Raycast({-8, 0, -8}, {8, 0, -8}, NavMesh::kAllAreas, &hit));
  EXPECT_NEAR(hit.position.x, 8, 0.01f);
  EXPECT_NEAR(hit.distance, 16, 0.01f);
  // Masks apply: the road blocks a ray that may not cross it.
  EXPECT_TRUE(nav->Raycast({-8, 0, 4}, {-8, 0, 9}, kAllButRoad, &hit));
  EXPECT_NEAR(hit.position.z, 6, 0.25f);
}

TEST_F(NavMeshQueryTest, ActiveMeshIsSharedAndReplaceable) {
  NavMesh::SetActive(nav);
  EXPECT_EQ(NavMesh::active().get(), nav.get());
  NavMesh::SetActive(nullptr);
  EXPECT_FALSE(NavMesh::active());
}

}  // namespace
}  // namespace engine::test
