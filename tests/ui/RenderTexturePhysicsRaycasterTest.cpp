// The physics raycaster for cameras that draw into a picture on the screen.

#include <memory>

#include "PointerTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "ui/pointer/RenderTexturePhysicsRaycaster.h"

namespace ui_test {
namespace {

using engine::Vector2;
using engine::Vector3;

class RenderTexturePhysicsRaycasterTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    RenderTexturePhysicsRaycaster::Over3DObject = false;
    cameraObject = engine::SceneObject::Create("ModelCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    raycaster = cameraObject->AddComponent<RenderTexturePhysicsRaycaster>();
  }
  // A 1 x 1 x 1 box `distance` along the camera's ray through `screen`.
  engine::SceneObject* BoxOnRay(const char* name, Vector2 screen, float distance, int layer = 0) {
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetPosition(ray.GetPoint(distance));
    object->SetLayer(layer);
    object->AddComponent<engine::BoxCollider>();
    return object;
  }
  std::vector<engine::RaycastResult> Cast(Vector2 position) {
    engine::PointerEventData data;
    data.position = position;
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(data, results);
    return results;
  }

  engine::SceneObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  RenderTexturePhysicsRaycaster* raycaster = nullptr;
};

TEST_F(RenderTexturePhysicsRaycasterTest, APointerIsScaledIntoTheRenderTargetOfTheEventCamera) {
  engine::Screen::SetSize(2048, 1024);
  camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(1024, 512, 24));
  engine::SceneObject* seen = BoxOnRay("Seen", {500, 300}, 10);
  BoxOnRay("Unscaled", {1000, 600}, 5);  // where the unscaled point would look
  const auto results = Cast({1000, 600});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].gameObject.get(), seen);
  EXPECT_EQ(results[0].screenPosition, (Vector2{1000, 600}));
  EXPECT_EQ(results[0].depth, 0);
  EXPECT_EQ(results[0].sortingOrder, 0);
  EXPECT_TRUE(RenderTexturePhysicsRaycaster::Over3DObject);
  EXPECT_NEAR(raycaster->hitList[0].distance, 10 - 0.5f, 0.05f);

  // Without a target the camera draws on the screen and the pointer is used
  // as it is: the same spot of the view.
  camera->SetTargetTexture(nullptr);
  const auto direct = Cast({1000, 600});
  ASSERT_EQ(direct.size(), 1u);
  EXPECT_EQ(direct[0].gameObject.get(), seen);
}

TEST_F(RenderTexturePhysicsRaycasterTest, CollidersOnTheRayAreAppendedNearestFirstAfterTheOthersResults) {
  engine::SceneObject* far = BoxOnRay("Far", {960, 540}, 30);
  engine::SceneObject* near = BoxOnRay("Near", {960, 540}, 10);
  BoxOnRay("Culled", {960, 540}, 5, 8);
  camera->SetCullingMask(~(1 << 8));
  engine::PointerEventData data;
  data.position = {960, 540};
  std::vector<engine::RaycastResult> results(1);  // another raycaster's hit
  raycaster->Raycast(data, results);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[1].gameObject.get(), near);
  EXPECT_EQ(results[2].gameObject.get(), far);
  EXPECT_EQ(results[1].index, 1);
  EXPECT_EQ(results[2].index, 2);
  EXPECT_LT(results[1].distance, results[2].distance);
  EXPECT_EQ(results[1].module.get(), raycaster);
  EXPECT_EQ(results[1].worldNormal, (Vector3{0, 0, -1}));
  ASSERT_EQ(raycaster->hitList.size(), 2u);
  EXPECT_LT(raycaster->hitList[0].distance, raycaster->hitList[1].distance);

  // The mask of the raycaster narrows the camera's.
  raycaster->m_EventMask = ~(1 << 0);
  EXPECT_EQ(raycaster->finalEventMask(), ~(1 << 8) & ~(1 << 0));
  EXPECT_TRUE(Cast({960, 540}).empty());
}

TEST_F(RenderTexturePhysicsRaycasterTest, TheFrameFlagIsClearedByTheFirstRaycastOfAFrameOnly) {
  BoxOnRay("Model", {960, 540}, 10);
  Step();
  Cast({960, 540});
  Cast({0, 0});  // a miss in the same frame keeps the hit's flag
  EXPECT_TRUE(RenderTexturePhysicsRaycaster::Over3DObject);
  StepFrames(2);  // no raycast: the flag stays
  EXPECT_TRUE(RenderTexturePhysicsRaycaster::Over3DObject);
  Cast({0, 0});
  EXPECT_FALSE(RenderTexturePhysicsRaycaster::Over3DObject);
  EXPECT_EQ(raycaster->lastRaycastFrame, static_cast<int>(engine::Time::frameCount()));
}

TEST_F(RenderTexturePhysicsRaycasterTest, TheEventCameraIsTheSetOneThenTheOwnOneThenTheMainCamera) {
  EXPECT_EQ(raycaster->eventCamera(), camera);
  EXPECT_EQ(raycaster->m_EventCamera.get(), camera);  // remembered

  engine::SceneObject* elsewhere = engine::SceneObject::Create("Raycaster");
  auto* lone = elsewhere->AddComponent<RenderTexturePhysicsRaycaster>();
  EXPECT_EQ(lone->eventCamera(), nullptr);
  EXPECT_EQ(lone->finalEventMask(), -1);
  engine::PointerEventData data;
  std::vector<engine::RaycastResult> results;
  lone->Raycast(data, results);  // no camera: nothing, no frame record
  EXPECT_EQ(lone->lastRaycastFrame, -1);

  cameraObject->SetTag("MainCamera");
  EXPECT_EQ(lone->eventCamera(), camera);
  EXPECT_EQ(lone->m_EventCamera.get(), nullptr);  // the main camera is not remembered
  camera->SetCullingMask(0x0F);
  lone->m_EventMask = 0x3C;
  EXPECT_EQ(lone->finalEventMask(), 0x0C);
}

}  // namespace
}  // namespace ui_test
