// Occlusion culling on scripted scenes: the Halton samples, the switch and
// attaching (once, skipping excluded names and layers), an object behind
// another, the 3 s minimum show, ground meshes near the own character, a
// camera change mid-batch, and the level of detail by distance.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "qz/Tools.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::SceneObject;
using engine::Vector3;

class OcclusionTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Screen::SetSize(64, 64);  // 256 screen samples: two batches
    IOCcam::EnableIOC = true;
    MakeCurrentMapScene();
  }
  void TearDown() override {
    IOCcam::m_Instance = {};
    IOCcam::EnableIOC = true;
    WorldTest::TearDown();
  }
  // The camera rig: "MainCamera" at the origin looking along +z, and the
  // occlusion camera beside it.
  IOCcam* MakeRig() {
    auto* rig = SceneObject::Create("CameraRig");
    camera_ = SceneObject::Create("MainCamera", rig)->AddComponent<engine::Camera>();
    camera_->SetFarClipPlane(1000);
    return SceneObject::Create("IOC", rig)->AddComponent<IOCcam>();
  }
  // A box of `size` with a collider; its renderer on the object itself or
  // on a child "Lod_0" (with "Lod_1"/"Lod_2" children when asked).
  SceneObject* Box(const char* name, Vector3 at, float size, int levels = 0) {
    SceneObject* object = SceneObject::Create(name);
    object->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize({size, size, size});
    auto draw = [size](SceneObject* where) {
      auto mesh = std::make_shared<engine::Mesh>();
      std::vector<Vector3> v;
      for (int i = 0; i < 8; ++i)
        v.push_back(Vector3{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f} * size);
      mesh->SetVertices(v);
      where->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
      where->AddComponent<engine::MeshRenderer>();
    };
    if (levels == 0) {
      draw(object);
    } else {
      for (int i = 0; i < levels; ++i) draw(SceneObject::Create("Lod_" + std::to_string(i), object));
    }
    return object;
  }
  static bool Drawn(SceneObject* object) { return object->GetComponent<engine::MeshRenderer>()->enabled(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(OcclusionTest, World_Occlusion_HaltonRadicalInverse) {
  struct Case {
    int32_t index, base;
    float value;
  } cases[] = {{0, 2, 0}, {1, 2, 0.5f}, {2, 2, 0.25f}, {3, 2, 0.75f}, {6, 2, 0.375f},
               {1, 3, 1 / 3.0f}, {2, 3, 2 / 3.0f}, {3, 3, 1 / 9.0f}, {5, 3, 7 / 9.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(IOCcam::HaltonSequence(c.index, c.base), c.value) << c.index;
}

TEST_F(OcclusionTest, World_Occlusion_AttachingHonoursSwitchExclusionsAndAddsOnce) {
  SceneObject* bridge = Box("qiao", {0, 0, 0}, 1);
  SceneObject* house = Box("house", {3, 0, 0}, 1);
  SceneObject* shed = Box("shed", {6, 0, 0}, 1);
  shed->SetLayer(4);
  house->SetParent(bridge);
  shed->SetParent(bridge);

  IOCcam::EnableIOC = false;
  Qz::Tools::AddIOClod(bridge, 1 << 4);
  EXPECT_FALSE(house->GetComponent<IOClod>());
  IOCcam::EnableIOC = true;
  Qz::Tools::AddIOClod(bridge, 1 << 4);
  Qz::Tools::AddIOClod(bridge, 1 << 4);
  EXPECT_FALSE(bridge->GetComponent<IOClod>());  // an excluded name
  EXPECT_EQ(house->GetComponents<IOClod>().size(), 1u);
  EXPECT_FALSE(shed->GetComponent<IOClod>());  // an excluded layer
  Qz::Tools::RemoveIOClod(bridge);
  Step();
  EXPECT_FALSE(house->GetComponent<IOClod>());
}

TEST_F(OcclusionTest, World_Occlusion_ObjectBehindAnotherStaysHiddenWhileItsRayShowsTheFrontOne) {
  IOCcam* cam = MakeRig();
  Step();  // the camera starts
  SceneObject* front = Box("front", {0, 0, 20}, 10);
  SceneObject* back = Box("back", {0, 0, 40}, 4);
  IOClod* frontLod = front->AddComponent<IOClod>();
  IOClod* backLod = back->AddComponent<IOClod>();
  EXPECT_TRUE(frontLod->hidden);
  EXPECT_TRUE(backLod->hidden);
  EXPECT_EQ(cam->m_IOCLods.size(), 2u);
  Frames(30);
  EXPECT_FALSE(frontLod->hidden);
  EXPECT_TRUE(Drawn(front));
  EXPECT_TRUE(backLod->hidden);
  EXPECT_FALSE(Drawn(back));

  // Taking the front one away lets a ray reach the back one.
  engine::DestroyImmediate(front);
  Frames(30);
  EXPECT_FALSE(backLod->hidden);
  EXPECT_EQ(cam->m_IOCLods.size(), 1u);
}

TEST_F(OcclusionTest, World_Occlusion_ShownObjectStaysThreeSecondsAndNearGroundIsNeverHidden) {
  MakeRig();
  Step();
  SceneObject* box = Box("box", {0, 0, 20}, 4);
  IOClod* lod = box->AddComponent<IOClod>();
  SceneObject* ground = Box("ground", {-16, -4, -300}, 4);  // behind the camera
  ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
  MakeOwnCharacter({0, 0, -260});  // within 128 units of (x + 32, z + 32)
  IOClod* groundLod = ground->AddComponent<IOClod>();
  Frames(20);
  ASSERT_FALSE(lod->hidden);

  // Looking away: the box is held for 3 s after it was last seen.
  camera_->gameObject()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  const double turned = engine::Time::realtimeSinceStartup();
  while (!lod->hidden && engine::Time::realtimeSinceStartup() < turned + 10) Step();
  EXPECT_TRUE(lod->hidden);
  EXPECT_GE(engine::Time::realtimeSinceStartup() - turned, IOClod::kMinShowSeconds - 0.1);
  EXPECT_FALSE(Drawn(box));

  EXPECT_FALSE(groundLod->hidden);
  EXPECT_TRUE(Drawn(ground));
}

TEST_F(OcclusionTest, World_Occlusion_CameraChangeMidBatchDiscardsItsHits) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "camera changed" : "same camera");
    IOCcam* cam = MakeRig();
    // A wall filling the view whose renderer sits under "Lod_0": only the
    // camera's rays show it.
    SceneObject* wall = Box("wall", {0, 0, 300}, 400, 1);
    IOClod* lod = wall->AddComponent<IOClod>();
    EXPECT_TRUE(lod->hidden);  // no camera instance started yet, but one exists
    Step();  // the camera starts and casts its first batch
    if (change) {
      auto* other = SceneObject::Create("Other")->AddComponent<engine::Camera>();
      cam->m_CurrentCamera = other;
    }
    Step();  // the batch's hits are read
    EXPECT_EQ(lod->hidden, change);
    Frames(4);
    EXPECT_FALSE(lod->hidden);
    engine::DestroyImmediate(cam->gameObject()->parent());
    engine::DestroyImmediate(wall);
    Step();
  }
}

TEST_F(OcclusionTest, World_Occlusion_LevelByDistanceWithBothDistancesZero) {
  MakeRig();
  Step();
  SceneObject* three = Box("three", {0, 0, 50}, 4, 3);
  SceneObject* two = Box("two", {0, 0, 60}, 4, 2);
  IOClod* threeLod = three->AddComponent<IOClod>();
  IOClod* twoLod = two->AddComponent<IOClod>();
  threeLod->UnHide(5.0f);
  twoLod->UnHide(5.0f);
  EXPECT_EQ(threeLod->currentLod, 2);
  EXPECT_TRUE(three->FindChild("Lod_2")->activeSelf());
  EXPECT_FALSE(three->FindChild("Lod_0")->activeSelf());
  EXPECT_EQ(twoLod->currentLod, 1);
  EXPECT_TRUE(two->FindChild("Lod_1")->activeSelf());
  EXPECT_FALSE(two->FindChild("Lod_0")->activeSelf());

  threeLod->Lod0_Distance = 10;
  threeLod->Lod1_Distance = 20;
  for (auto [distance, level] : {std::pair{5.0f, 0}, std::pair{15.0f, 1}, std::pair{25.0f, 2}}) {
    threeLod->ShowLod(distance);
    EXPECT_EQ(threeLod->currentLod, level) << distance;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(three->FindChild("Lod_" + std::to_string(i))->activeSelf(), i == level) << distance;
  }
}

}  // namespace
}  // namespace worldtest
