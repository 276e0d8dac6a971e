// The sample map as the build packs it: the scene "sample" of bundle
// "map/sample" and the navigation mesh baked from it into bundle
// "map/sample_navmesh".

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshTag.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RegisterRenderTypes.h"
#include "support/RuntimeFixture.h"

#ifdef MIRVALE_PACKAGE_DIR

namespace engine::test {
namespace {

// Loads the packed navigation mesh of the sample map and checks that it gives the expected paths
// and nearest points, then lets an agent walk the packed scene on it. SetUp registers the render
// and nav types before any scene is loaded, then opens the mesh bundle and builds the mesh from
// the bytes of its text asset. The first test queries that mesh directly. The second loads the
// scene from its own bundle, makes the mesh active and steps frames until the agent arrives.
class SampleMapNavTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    RegisterRenderTypes();
    RegisterNavTypes();
    navBundle = AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/map/sample_navmesh");
    ASSERT_TRUE(navBundle);
    auto text = navBundle->LoadAsset<TextAsset>("sample");
    ASSERT_TRUE(text);
    nav = NavMesh::Load(text->bytes(), "map/sample_navmesh");
    ASSERT_TRUE(nav);
  }
  void TearDown() override {
    // The active mesh is static state that outlives a single test, so it is cleared here, before
    // the runtime goes down, and the next test starts without one.
    NavMesh::SetActive(nullptr);
    RuntimeFixture::TearDown();
  }
  std::shared_ptr<AssetBundle> navBundle;
  std::shared_ptr<NavMesh> nav;
};

TEST_F(SampleMapNavTest, BakedPathGoesAroundTheWallAndThroughTheLink) {
  NavPath path;
  ASSERT_TRUE(nav->CalculatePath({-8, 0, 0}, {17, 0, 0}, NavMesh::kAllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_TRUE(std::any_of(path.corners.begin(), path.corners.end(),
                          [](Vector3 c) { return std::abs(c.z) >= 5 && c.x > -2 && c.x < 2; }));
  const NavLinkInfo* bridge = nav->FindLink("Map/Bridge");
  ASSERT_TRUE(bridge);
  EXPECT_NEAR(bridge->end.x, 15, 0.01f);
  EXPECT_NE(std::find(path.linkAt.begin(), path.linkAt.end(), bridge->id), path.linkAt.end());

  // The road strip carries its tag; a point off the mesh finds the nearest
  // point within a distance, or none.
  NavHit hit;
  ASSERT_TRUE(nav->SamplePosition({0, 0, 8}, 1, NavMesh::kAllAreas, &hit));
  EXPECT_EQ(hit.tag, 3);
  ASSERT_TRUE(nav->SamplePosition({12, 1.5f, 0}, 3, NavMesh::kAllAreas, &hit));
  // The gap runs from x = 10 to 14. From its middle, 1.5 up, an edge is at least 2.5 away (2
  // across, 1.5 down), so a distance of 3 can find either side.
  EXPECT_TRUE(hit.position.x < 10.01f || hit.position.x > 13.99f);
  EXPECT_FALSE(nav->SamplePosition({12, 0, 0}, 1, NavMesh::kAllAreas, &hit));
}

TEST_F(SampleMapNavTest, AnAgentInTheLoadedSceneWalksToTheIslandAndArrivesOnce) {
  auto sceneBundle = AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/map/sample");
  ASSERT_TRUE(sceneBundle);
  SceneManager::LoadScene("sample");
  Step();
  const LoadedScene scene = SceneManager::GetActiveScene();
  ASSERT_EQ(scene.name(), "sample");
  SceneObject* map = scene.GetRootObjects().at(0);
  auto* ground = map->Find("Ground")->GetComponent<MeshFilter>();
  ASSERT_TRUE(ground && ground->sharedMesh());
  EXPECT_EQ(ground->sharedMesh()->vertexCount(), 4);
  auto* link = map->Find("Bridge")->GetComponent<NavMeshLink>();
  ASSERT_TRUE(link);
  EXPECT_EQ(link->end().get(), map->Find("BridgeEnd"));
  EXPECT_EQ(map->Find("Road")->GetComponent<NavMeshTag>()->tag(), 3);

  // The agent is never handed the mesh, so it has to be active before the destination is set.
  NavMesh::SetActive(nav);
  SceneObject* walker = SceneObject::Create("Walker");
  walker->SetPosition({-8, 0, 0});
  auto* agent = walker->AddComponent<NavAgent>();
  agent->SetMaxSpeed(5);
  int reached = 0;
  // Counts the calls instead of setting a flag, so a second call would show as 2.
  agent->SetOnReachedEnd(Delegate<void()>(Ref<SceneObject>(walker), [&] { ++reached; }));
  agent->SetDestination({17, 0, 0});
  bool crossed = false;
  for (int frame = 0; frame < 900 && !agent->reachedEndOfPath(); ++frame) {
    Step();
    // The agent is on the link for only part of the walk, so the state is sampled after each step
    // and kept once seen.
    crossed = crossed || agent->traversingOffMeshLink();
  }
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_TRUE(crossed);
  EXPECT_EQ(agent->currentLink().name, "Map/Bridge");
  // Keeps stepping after the arrival, to catch a callback that fires again while the agent stands
  // at its end.
  StepFrames(60);
  EXPECT_EQ(reached, 1);
  EXPECT_LT(Vector3::Distance(walker->position(), {17, 0, 0}), 0.25f);
}

}  // namespace
}  // namespace engine::test

#endif
