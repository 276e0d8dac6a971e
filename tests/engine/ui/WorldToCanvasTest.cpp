/*
 * Checks the conversion of world points to canvas coordinates, the test for targets behind a
 * camera, and the quadratic curve. The expected canvas points follow from the camera's view angle
 * and the 16:9 screen that UiTest sets, so changing either means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Bezier.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldToCanvas.h"

namespace engine::uitest {
namespace {

class WorldToCanvasTest : public UiTest {
 protected:
  // At the origin looking along +z, 60 degrees vertical, over the 1920 x 1080 screen.
  Camera* MakeCamera(Vector3 euler = {}) {
    SceneObject* object = SceneObject::Create("Camera");
    object->SetEulerAngles(euler);
    return object->AddComponent<Camera>();
  }
  RectTransform* CanvasRect() { return canvasObject()->GetComponent<RectTransform>(); }
};

TEST_F(WorldToCanvasTest, WorldPointsLandOnTheCanvasAroundItsCentre) {
  Camera* camera = MakeCamera();
  // Half the height visible at depth 10: 10 x tan 30 is about 5.77, which maps to 540 canvas
  // units. Half of it therefore lands at 270, and the width scales by 16 / 9 to reach 960.
  const float halfHeight = 10 * std::tan(30 * Mathf::Deg2Rad);
  struct Case {
    Vector3 world;
    Vector2 local;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0, 0}},
      {{halfHeight * 16 / 9, halfHeight, 10}, {960, 540}},
      {{0, -halfHeight / 2, 10}, {0, -270}},
  };
  for (const Case& c : cases) {
    // Starts away from zero so that a result left unwritten cannot pass as the {0, 0} case.
    Vector2 local{-1, -1};
    ASSERT_TRUE(WorldToCanvasPoint(camera, c.world, nullptr, CanvasRect(), &local));
    EXPECT_NEAR(local.x, c.local.x, 0.05f) << c.world.x;
    EXPECT_NEAR(local.y, c.local.y, 0.05f) << c.world.y;
  }
  // Through a UI camera over the same screen the point is the same.
  Camera* ui = MakeCamera();
  Vector2 local;
  ASSERT_TRUE(WorldToCanvasPoint(camera, {0, -halfHeight / 2, 10}, ui, CanvasRect(), &local));
  EXPECT_NEAR(local.y, -270, 0.05f);
  // Without a world camera the call reports failure; local is not checked then.
  EXPECT_FALSE(WorldToCanvasPoint(nullptr, {0, 0, 10}, ui, CanvasRect(), &local));
}

TEST_F(WorldToCanvasTest, BehindMeansNinetyDegreesOrMoreOffTheForwardDirection) {
  Camera* camera = MakeCamera({0, 90, 0});  // looking along +x
  const SceneObject& object = *camera->gameObject();
  struct Case {
    Vector3 target;
    bool behind;
  };
  // Facing +x, the sign of x decides. {1, 5, 9} is about 84 degrees off and still in front, while
  // {0, 0, 10} at exactly 90 already counts as behind.
  const Case cases[] = {
      {{10, 0, 0}, false}, {{1, 5, 9}, false}, {{0, 0, 10}, true}, {{-1, 0, 0}, true}, {{-10, 3, -3}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BehindCamera(object, c.target), c.behind) << c.target.x << "," << c.target.z;
}

TEST(QuadraticBezierTest, EndsAtTheEndPointsAndBendsTowardsTheControlPoint) {
  const Vector3 p0{0, 4, 0}, p1{10, 4, 0}, p2{10, 2, 0};
  const Vector3 start = QuadraticBezier(p0, p1, p2, 0), end = QuadraticBezier(p0, p1, p2, 1);
  const Vector3 mid = QuadraticBezier(p0, p1, p2, 0.5f);
  EXPECT_FLOAT_EQ(start.x, 0);
  EXPECT_FLOAT_EQ(end.y, 2);
  // 0.25 p0 + 0.5 p1 + 0.25 p2
  EXPECT_FLOAT_EQ(mid.x, 7.5f);
  // 0.25 x 4 + 0.5 x 4 + 0.25 x 2 = 3.5.
  EXPECT_FLOAT_EQ(mid.y, 3.5f);
}

}  // namespace
}  // namespace engine::uitest
