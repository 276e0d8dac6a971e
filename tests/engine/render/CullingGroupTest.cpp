// Culling groups: visibility by the camera's frustum, distance bands from a
// reference point, the callback on changes only, and groups created or
// disposed of inside a callback.

#include <gtest/gtest.h>

#include "engine/render/CullingGroup.h"
#include "RenderFixture.h"

namespace engine::test {
namespace {

class CullingGroupTest : public RenderTest {
 protected:
  Camera* MakeCamera() {
    auto* camera = SceneObject::Create("cam")->AddComponent<Camera>();
    camera->SetFarClipPlane(500);
    return camera;
  }
};

TEST_F(CullingGroupTest, Engine_CullingGroup_VisibilityBandsAndChanges) {
  Camera* camera = MakeCamera();
  camera->SetCullingMask(1 << 9);  // the mask does not matter to spheres
  CullingGroup group;
  group.SetTargetCamera(camera);
  group.SetBoundingSpheres({{{0, 0, 50}, 5}, {{0, 0, -50}, 5}, {{0, 0, 300}, 5}});
  group.SetBoundingSphereCount(3);
  group.SetBoundingDistances({100, 200});
  group.SetDistanceReferencePoint(camera->gameObject());
  std::vector<CullingGroupEvent> events;
  group.onStateChanged = [&](const CullingGroupEvent& e) { events.push_back(e); };
  runtime.Step(0.1);
  EXPECT_TRUE(events.empty());  // the first measure reports nothing
  EXPECT_TRUE(group.IsVisible(0));
  EXPECT_FALSE(group.IsVisible(1));
  EXPECT_TRUE(group.IsVisible(2));
  EXPECT_EQ(group.GetDistance(0), 0);
  EXPECT_EQ(group.GetDistance(2), 2);

  camera->gameObject()->SetRotation(Quaternion::Euler(0, 180, 0));
  runtime.Step(0.1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].hasBecomeInvisible());
  EXPECT_TRUE(events[1].hasBecomeVisible());
  EXPECT_EQ(events[2].index, 2);
  runtime.Step(0.1);
  EXPECT_EQ(events.size(), 3u);  // nothing changed

  camera->gameObject()->SetPosition({0, 0, 250});
  runtime.Step(0.1);
  // Sphere 0 is now 195 units away (band 1), sphere 1 295 (band 2),
  // sphere 2 still behind the camera but 45 units away.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[3].index, 0);
  EXPECT_EQ(events[3].previousDistance, 0);
  EXPECT_EQ(events[3].currentDistance, 1);
  EXPECT_EQ(events[4].currentDistance, 2);
  EXPECT_EQ(events[5].previousDistance, 2);
  EXPECT_EQ(events[5].currentDistance, 0);
}

TEST_F(CullingGroupTest, Engine_CullingGroup_HandlersMayDisposeAndDestroyedCameraSeesNothing) {
  Camera* camera = MakeCamera();
  auto first = std::make_unique<CullingGroup>();
  auto second = std::make_unique<CullingGroup>();
  for (auto* group : {first.get(), second.get()}) {
    group->SetTargetCamera(camera);
    group->SetBoundingSpheres({{{0, 0, 50}, 5}});
    group->SetBoundingSphereCount(1);
  }
  int secondCalls = 0;
  first->onStateChanged = [&](const CullingGroupEvent&) { second.reset(); };
  second->onStateChanged = [&](const CullingGroupEvent&) { ++secondCalls; };
  runtime.Step(0.1);
  EXPECT_TRUE(first->IsVisible(0));
  Destroy(camera->gameObject());
  runtime.Step(0.1);
  runtime.Step(0.1);
  EXPECT_FALSE(first->IsVisible(0));
  EXPECT_FALSE(second);
  EXPECT_EQ(secondCalls, 0);
}

}  // namespace
}  // namespace engine::test
