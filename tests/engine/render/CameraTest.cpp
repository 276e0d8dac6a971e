/*
 * Checks Camera's coordinate conversions, its registry of enabled cameras, rendering into a
 * texture, and culling. Conversions go from world to viewport to screen pixels and back, with the
 * depth along the view carried in z so that they can be inverted. Most tests use the 800 x 600
 * screen; a target texture replaces that size. The registry is shared by all cameras, and its
 * order decides which one is main.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "RenderFixture.h"

namespace engine::test {
namespace {

class CameraTest : public RenderTest {
 protected:
  // Position and Euler angles, in degrees, are set before the camera is added. The camera belongs
  // to its scene object and goes when that object is destroyed.
  Camera* MakeCamera(const char* name, Vector3 position = {}, Vector3 euler = {}) {
    SceneObject* object = SceneObject::Create(name);
    object->SetPosition(position);
    object->SetEulerAngles(euler);
    return object->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ProjectsThroughTheScreenAndBackForBothProjections) {
  Camera* camera = MakeCamera("Camera", {3, 2, -10}, {10, 25, 0});
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    camera->SetOrthographic(ortho);
    camera->SetOrthographicSize(4);
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{5, -3, 8}, Vector3{-20, 4, 40}}) {
      const Vector3 screen = camera->WorldToScreenPoint(world);
      ExpectNear(camera->ScreenToWorldPoint(screen), world);
      const Vector3 viewport = camera->WorldToViewportPoint(world);
      ExpectNear(camera->ViewportToWorldPoint(viewport), world);
      EXPECT_NEAR(screen.x, viewport.x * 800, 1e-2f);
      // Viewport and screen differ only in the scale of x and y; both carry the same depth in z.
      EXPECT_NEAR(screen.z, viewport.z, 1e-5f);
    }
  }
}

TEST_F(CameraTest, ScreenPixelsOfKnownPoints) {
  // At the origin looking along +z, 60 degrees vertical, 800 x 600.
  Camera* camera = MakeCamera("Camera");
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 300, 10});
  // Half the view's height at depth 10: half of 60 degrees is 30, and 10 * tan(30) is about 5.77.
  // Times the 4:3 aspect, the half width is about 7.70, so that point lands on the top right
  // corner (800, 600), with y counted upwards.
  const float half_height = 10 * std::tan(30 * Mathf::Deg2Rad);
  ExpectNear(camera->WorldToScreenPoint({half_height * 4 / 3, half_height, 10}), {800, 600, 10}, 1e-2f);
  ExpectNear(camera->WorldToScreenPoint({0, -half_height / 2, 10}), {400, 150, 10}, 1e-2f);

  // Orthographic: the size is half the view's height, whatever the depth.
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3);
  // Size 3 gives a half width of 3 * 4 / 3 = 4, so (4, 3) is the corner at depth 50 as at any
  // other.
  ExpectNear(camera->WorldToScreenPoint({4, 3, 50}), {800, 600, 50}, 1e-2f);

  // A target texture gives the pixel size; the viewport rect offsets it.
  camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100, 24));
  camera->SetRect({0.5f, 0, 0.5f, 1});
  // The normalised rect scales by the 200 x 100 texture: x = 0.5 * 200 = 100, width 100, height
  // 100. The aspect comes from this rect, not from the whole texture, and the view's centre moves
  // to (150, 50).
  EXPECT_EQ(camera->pixelRect(), (Rect{100, 0, 100, 100}));
  EXPECT_EQ(camera->aspect(), 1);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {150, 50, 5}, 1e-3f);

  // Behind the camera the point comes out mirrored and with negative depth.
  camera->SetOrthographic(false);
  camera->SetRect({0, 0, 1, 1});
  const Vector3 behind = camera->WorldToScreenPoint({1, 1, -10});
  // In front of the camera (1, 1) would fall right of the centre at x = 100. Dividing by a
  // negative depth flips it to the left.
  EXPECT_LT(behind.x, 100);
  EXPECT_LT(behind.z, 0);
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlane) {
  Camera* camera = MakeCamera("Camera", {0, 5, 0}, {90, 0, 0});  // looking down
  const Ray centre = camera->ScreenPointToRay({400, 300, 0});
  ExpectNear(centre.origin, {0, 5 - camera->nearClipPlane(), 0});
  ExpectNear(centre.direction, {0, -1, 0});
  // Depth 5 from a camera 5 above the origin is the plane y = 0. Walking the ray by the distance
  // to that point must arrive at it, which needs a direction of unit length.
  const Vector3 ground = camera->ScreenToWorldPoint({700, 100, 5});
  const Ray through = camera->ScreenPointToRay({700, 100, 0});
  const Vector3 hit = through.GetPoint((ground - through.origin).magnitude());
  ExpectNear(hit, ground);
  camera->SetOrthographic(true);
  // Orthographic rays are parallel, so even the corner pixel looks straight down.
  ExpectNear(camera->ScreenPointToRay({0, 0, 0}).direction, {0, -1, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* ui = MakeCamera("UICamera");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("MainCamera");
  first->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);  // the tag is read on each call
  Camera* second = MakeCamera("Other");
  second->gameObject()->SetTag("MainCamera");
  // Re-enabling moves a camera to the end of the list.
  first->SetEnabled(false);
  first->SetEnabled(true);
  // Both cameras carry the tag, and first now stands behind second in the list.
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  second->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  // Deactivating the object takes its camera off the list just as disabling the camera does.
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, second}));
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, RenderClearsItsRectOrDrawsOnTopAndCallsTheHook) {
  auto target = std::make_shared<RenderTexture>(8, 4, 24);
  Camera* scene = MakeCamera("Scene");
  scene->SetTargetTexture(target);
  scene->SetClearFlags(CameraClearFlags::SolidColor);
  scene->SetBackgroundColor({1, 0, 0, 1});
  scene->Render();
  EXPECT_TRUE(target->IsCreated());
  // (7, 3) is the far corner of the 8 x 4 target, so the clear covered all of it.
  EXPECT_EQ(target->pixels().at(7, 3), (Color32{255, 0, 0, 255}));

  // An overlay that clears only depth keeps the picture and draws over it;
  // one with a viewport rect clears only its part.
  Camera* overlay = MakeCamera("Overlay");
  overlay->SetTargetTexture(target);
  overlay->SetClearFlags(CameraClearFlags::Depth);
  int hooked = 0;
  // The hook is shared by all cameras, hence the filter. It holds this test's locals by reference
  // and may run only while they exist.
  Camera::SetDrawHook([&](Camera& camera, RenderTexture& into) {
    if (&camera != overlay) return;
    ++hooked;
    into.pixels().at(0, 0) = {0, 0, 255, 255};
  });
  overlay->SetEnabled(false);
  overlay->Render();  // a disabled camera renders when asked
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(target->pixels().at(0, 0), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(target->pixels().at(1, 0), (Color32{255, 0, 0, 255}));

  scene->SetRect({0.5f, 0, 0.5f, 1});
  scene->SetBackgroundColor({0, 1, 0, 1});
  scene->Render();
  // The rect starts at column 0.5 * 8 = 4: column 3 keeps the old red and column 4 turns green.
  EXPECT_EQ(target->pixels().at(3, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target->pixels().at(4, 2), (Color32{0, 255, 0, 255}));
}

TEST_F(CameraTest, CanSeeFollowsFrustumMaskAndLayerCullDistance) {
  Camera* camera = MakeCamera("Camera");
  camera->SetFarClipPlane(100);
  const int layer = 9;
  // Each box is judged by its extent, not its centre. At depth 20 the half width of the view is 20
  // * tan(30) * 4 / 3, about 15.4, so a box at x = -15 crosses the left side while one at -45 lies
  // outside.
  struct Case {
    const char* what;
    Vector3 centre;
    bool seen;
  } cases[] = {
      {"ahead", {0, 0, 50}, true},
      {"behind", {0, 0, -5}, false},
      {"closer than the near plane", {0, 0, 0.1f}, true},  // the box reaches past it
      {"beyond the far plane", {0, 0, 102}, false},
      {"just left of the frustum", {-45, 0, 20}, false},
      {"straddling the left side", {-15, 0, 20}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(camera->CanSee(Bounds(c.centre, {2, 2, 2}), layer), c.seen) << c.what;

  // Clears only bit 9, so the box in plain view is hidden by its layer alone; -1 below sets every
  // bit again.
  camera->SetCullingMask(~(1 << layer));
  EXPECT_FALSE(camera->CanSee(Bounds({0, 0, 50}, {2, 2, 2}), layer));
  camera->SetCullingMask(-1);
  std::array<float, Camera::kLayerCount> distances{};
  distances[layer] = 30;
  camera->SetLayerCullDistances(distances);
  EXPECT_FALSE(camera->CanSee(Bounds({0, 0, 50}, {2, 2, 2}), layer));
  // Layer 9 stops at 30 and loses the box at 50. Layer 10 has distance 0, which means no limit of
  // its own, so the far plane at 100 applies.
  EXPECT_TRUE(camera->CanSee(Bounds({0, 0, 50}, {2, 2, 2}), layer + 1));
}

}  // namespace
}  // namespace engine::test
