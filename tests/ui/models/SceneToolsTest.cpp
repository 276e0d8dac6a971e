// The bounds, screen-space and scene-object tools.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "ModelTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/TextureTools.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qz/Tools.h"
#include "support/UiBuilder.h"
#include "tables/LocalizationData.h"
#include "ui/models/InternalTools.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace modeltest {
namespace {

using engine::Bounds;
using engine::SceneObject;
using engine::Vector3;
using Qz::Tools;

constexpr float kLowest = -3.4028235e38f;

class SceneToolsTest : public ModelTest {
 protected:
  // The window hooks the tools read are the window framework's registered
  // statics: the base's reset puts them back.
  void SetUp() override {
    WindowManager::Register();
    ModelTest::SetUp();
  }
  void TearDown() override {
    engine::NavMesh::SetActive(nullptr);
    engine::Physics::ResetSettings();
    ModelTest::TearDown();
  }
  // A mesh renderer over a unit cube centred `meshOffset` from its object.
  static engine::MeshRenderer* Cube(const char* name, Vector3 position, Vector3 meshOffset = {}) {
    SceneObject* object = SceneObject::Create(name);
    object->SetPosition(position);
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
      v.push_back(meshOffset + Vector3{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    mesh->SetVertices(v);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    return object->AddComponent<engine::MeshRenderer>();
  }
};

TEST_F(SceneToolsTest, BoundsReachTheFirstPivotAndSkipEmptySlots) {
  engine::MeshRenderer* far = Cube("far", {0, 0, 0}, {5, 0, 0});  // pivot 5 units beside its mesh
  const std::array<engine::Ref<engine::Renderer>, 2> one{engine::Ref<engine::Renderer>(far), {}};
  const Bounds box = Tools::GetBounds(one);
  EXPECT_FLOAT_EQ(box.min().x, 0.0f);
  EXPECT_FLOAT_EQ(box.max().x, 5.5f);
  // The children's box starts from the first renderer's own box instead.
  EXPECT_FLOAT_EQ(Tools::GetChildRendererBounds(far->gameObject()).min().x, 4.5f);

  const std::array<engine::Ref<engine::Renderer>, 2> none{};
  EXPECT_EQ(Tools::GetBounds(none), Bounds());
  EXPECT_EQ(Tools::GetBounds(static_cast<const SceneObject*>(nullptr)), Bounds());
}

// The rectangle is Main's camera's (its tests show it projected): a camera
// tagged as the main one is not asked.
TEST_F(SceneToolsTest, ScreenRectangleNeedsMainsCameraThroughTheLaunchChain) {
  SceneObject* eye = SceneObject::Create("eye");
  eye->SetTag("MainCamera");
  eye->SetPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();
  Cube("box", {0, 0, 0});
  const Bounds box(Vector3{}, Vector3{2, 2, 2});
  EXPECT_EQ(Tools::ScreentRectWithObject(box), (engine::Rect{0, 0, 0, 0}));  // not started through the launcher
  WindowHooks::fromLaunch = [] { return true; };
  EXPECT_EQ(Tools::ScreentRectWithObject(box), (engine::Rect{0, 0, 0, 0}));  // no Main
  EXPECT_EQ(Tools::WorldToScreenPoint({1, 2, 3}, nullptr), (engine::Vector2{0, 0}));
}

TEST_F(SceneToolsTest, CornerRaysStartAtTheCameraAndPointAtCornersThenCentre) {
  SceneObject* eye = SceneObject::Create("eye");
  eye->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  std::array<engine::Ray, 10> rays{};
  rays[9] = engine::Ray({7, 7, 7}, {1, 0, 0});
  Tools::BoundsToRay(Bounds(Vector3{0, 0, 0}, Vector3{}), camera, rays);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(rays[i].origin, (Vector3{0, 0, -10}));
    EXPECT_NEAR(rays[i].direction.z, 1.0f, 1e-6f);
  }
  EXPECT_EQ(rays[9].origin, (Vector3{7, 7, 7}));  // beyond the ninth: left alone
  Tools::BoundsToRay(Bounds(Vector3{0, 0, 0}, Vector3{2, 2, 2}), camera, rays);
  EXPECT_LT(rays[0].direction.x, 0);  // corner 0 is (-, -, -)
  EXPECT_GT(rays[3].direction.x, 0);  // corner 3 is (+, -, +)
  EXPECT_GT(rays[4].direction.y, 0);  // corner 4 is (-, +, -)
}

TEST_F(SceneToolsTest, ChildLookupsSeeTheObjectItselfAndInactiveChildren) {
  SceneObject* root = SceneObject::Create("Head");
  SceneObject* hidden = SceneObject::Create("attach_hat", root);
  hidden->SetActive(false);
  SceneObject::Create("Head", hidden);
  EXPECT_EQ(Tools::GetChildByName(root, "Head", false), root);
  EXPECT_EQ(Tools::GetChildByName(root, "Head", true), root);
  EXPECT_EQ(Tools::GetChildByName(root, "attach_hat", false), hidden);
  EXPECT_EQ(Tools::GetChildByName(nullptr, "Head", true), nullptr);
  EXPECT_EQ(Tools::GetChildContainStr(root, "attach_").size(), 1u);
  EXPECT_TRUE(Tools::GetChildContainStr(nullptr, "attach_").empty());
  EXPECT_EQ(Tools::GetChildrenByName(root, "ea")->size(), 2u);
  EXPECT_FALSE(Tools::GetChildrenByName(nullptr, "ea").has_value());

  Tools::ChangeLayers(root, 7);
  EXPECT_EQ(root->Find("attach_hat/Head")->layer(), 7);
}

TEST_F(SceneToolsTest, TouchPadAloneIsNotOverTheInterface) {
  AddEventSystem();
  SceneObject* canvas = engine::testing::MakeCanvas();
  engine::testing::MakeImage(canvas, "New TouchPad", {0, 0}, {1920, 1080});
  EXPECT_FALSE(Tools::IsPointerOverSceneObject({960, 540}));
  engine::testing::MakeImage(canvas, "BT_Bag", {0, 0}, {100, 100});
  EXPECT_TRUE(Tools::IsPointerOverSceneObject({960, 540}));
}

TEST_F(SceneToolsTest, ClosestHitAndHighestHit) {
  std::array<engine::RaycastHit, 3> hits{};
  hits[0].point = {1, 0, 0};
  hits[1].point = {-1, 0, 0};  // as near as the first: the first wins
  hits[2].point = {3, 0, 0};
  EXPECT_EQ(Tools::GetClosePos(hits, {0, 0, 0}), (Vector3{1, 0, 0}));
  EXPECT_EQ(Tools::GetClosePos({}, {4, 5, 6}), (Vector3{4, 5, 6}));

  SceneObject* ground = SceneObject::Create("ground");
  ground->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
  SceneObject* roof = SceneObject::Create("roof");
  roof->SetPosition({0, 3, 0});
  roof->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
  const engine::Ray down({0, 10, 0}, {0, -1, 0});
  std::array<engine::RaycastHit, 4> buffer{};
  EXPECT_FLOAT_EQ(Tools::RaycastMaxY(down, buffer, 100, engine::Physics::AllLayers), 3.5f);
  EXPECT_EQ(Tools::RaycastMaxY(down, buffer, 0, engine::Physics::AllLayers), kLowest);
  EXPECT_EQ(Tools::RaycastMaxY(down, buffer, std::numeric_limits<float>::quiet_NaN(), engine::Physics::AllLayers),
            kLowest);
  EXPECT_EQ(Tools::RaycastMaxY(engine::Ray({50, 10, 0}, {0, -1, 0}), buffer, 100, engine::Physics::AllLayers),
            kLowest);
}

TEST_F(SceneToolsTest, AsyncRaycastYieldsTheNearestHitOnceTheBatchCompletes) {
  SceneObject* near = SceneObject::Create("near");
  near->SetPosition({0, 0, 5});
  near->AddComponent<engine::BoxCollider>();
  SceneObject* far = SceneObject::Create("far");
  far->SetPosition({0, 0, 9});
  far->AddComponent<engine::BoxCollider>();
  auto hit = std::make_shared<engine::RaycastHit>();
  // Five hits asked for, room for one: still only the first is written.
  auto handle = runtime().StartRoutine(Tools::AsyncRaycast({0, 0, 0}, {0, 0, 1}, 50, -1, 5, hit));
  // The cast runs on a worker thread; the routine polls it once a frame, so
  // step frames until it has ended (no waiting for time). Its first step
  // already checks the batch, and a worker that finished by then hands the
  // hit over at once, so nothing is said about the hit before the steps.
  StepUntil([&] { return !handle.IsRunning(); }, 10000000);
  ASSERT_TRUE(hit->collider);
  EXPECT_EQ(hit->transform()->name(), "near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(SceneToolsTest, NavMeshTagsAddCollidersAndRaiseGroundEachTime) {
  engine::MeshRenderer* floor = Cube("floor", {0, 0, 0});
  SceneObject* object = floor->gameObject();
  object->SetLayer(Tools::Layers().Ground);
  Tools::AddNavMeshTag(object, true, true);
  Tools::AddNavMeshTag(object, true, true);
  EXPECT_NEAR(object->localPosition().y, 0.02f, 1e-6f);
  EXPECT_EQ(object->GetComponents<engine::Collider>().size(), 1u);
  object->SetLayer(Tools::Layers().IgnoreRaycast);
  Tools::AddNavMeshTag(object, true, true);
  EXPECT_NEAR(object->localPosition().y, 0.02f, 1e-6f);
}

TEST_F(SceneToolsTest, VerticalTabsByLanguage) {
  SceneObject* canvas = engine::testing::MakeCanvas();
  auto* text = SceneObject::Create("label", canvas)->AddComponent<engine::Text>();
  text->rectTransform()->SetSizeDelta({40, 120});
  const int saved = LocalizationData::language;
  LocalizationData::language = 1;
  Tools::AdjustTabByLang("背包", text);  // no text of that id: the key itself
  EXPECT_EQ(text->text(), "背\n包");
  Tools::AdjustTabByLang("", text);
  EXPECT_EQ(text->text(), "");
  LocalizationData::language = 10;
  Tools::AdjustTabByLang("Bag", text);
  EXPECT_EQ(text->text(), "Bag");
  EXPECT_EQ(text->rectTransform()->sizeDelta(), (engine::Vector2{120, 40}));
  Tools::AdjustTabByLang("Bag", text);
  EXPECT_EQ(text->rectTransform()->sizeDelta(), (engine::Vector2{40, 120}));
  EXPECT_NEAR(text->gameObject()->localEulerAngles().z, 270, 1e-3f);
  LocalizationData::language = saved;
}

TEST_F(SceneToolsTest, TerrainNormalCountsTheEdgeAndSamplesAtThePointOverTheSizePlusAHalf) {
  auto data = std::make_shared<engine::TerrainData>();
  data->SetHeightmapResolution(33);
  data->SetSize({100, 10, 100});
  engine::Grid2D<float> heights(33, 33);
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) heights.at(y, x) = (x / 32.0f) * (x / 32.0f);  // steeper along x
  data->SetHeights(0, 0, heights);
  SceneObject* land = SceneObject::Create("land");
  land->AddComponent<engine::Terrain>()->SetTerrainData(data);
  // The point is read as x / size + 0.5, not from the terrain's corner:
  // (25, 25) samples the terrain at three quarters, where it is steeper.
  const Vector3 quarter = Tools::GetTerrainNormal(25, 25);
  EXPECT_NEAR(quarter.x, data->GetInterpolatedNormal(0.75f, 0.75f).x, 1e-5f);
  EXPECT_LT(quarter.x, data->GetInterpolatedNormal(0.25f, 0.25f).x - 0.01f);
  // A terrain placed elsewhere is read the same way: past its far side the
  // sample clamps to the edge.
  land->SetPosition({200, 0, 300});
  const Vector3 onEdge = Tools::GetTerrainNormal(300, 400);
  EXPECT_LT(onEdge.x, 0);  // a slope rising along x leans back along x
  EXPECT_GT(onEdge.y, 0);
  EXPECT_NEAR(Tools::GetTerrainNormal(250, 350).x, data->GetInterpolatedNormal(1, 1).x, 1e-5f);
  EXPECT_EQ(Tools::GetTerrainNormal(199, 350), Vector3());
}

TEST_F(SceneToolsTest, WalkablePositionFromTheNavigationMesh) {
  engine::NavBuildInput input;
  input.AddMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3}, engine::Matrix4x4::identity(),
                0);
  std::string error;
  auto baked = engine::NavMeshBuilder::Build(input, &error);
  ASSERT_TRUE(baked) << error;
  Vector3 pos{9, 9, 9};
  EXPECT_FALSE(Tools::GetWalkablePos(pos, {}, {0, 0, 0}));  // no navigation mesh yet
  EXPECT_EQ(pos, Vector3());
  engine::NavMesh::SetActive(engine::NavMesh::Load(*baked, "small floor"));
  EXPECT_TRUE(Tools::GetWalkablePos(pos, {}, {1, 3, 1}));
  EXPECT_NEAR(pos.x, 1, 0.3f);
  EXPECT_NEAR(pos.y, 0, 0.3f);
  EXPECT_FALSE(Tools::GetWalkablePos(pos, {}, {40, 0, 40}));
}

TEST_F(SceneToolsTest, TextureArrayTakesEveryLayerAndTheFirstTexturesSettings) {
  EXPECT_EQ(Tools::CreateTextureArray({}, false), nullptr);
  auto a = std::make_shared<engine::PixelTexture2D>("a", 4, 4, engine::TextureFormat::RGBA32, true);
  a->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{10, 20, 30, 255}));
  a->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto b = std::make_shared<engine::PixelTexture2D>("b", 4, 4, engine::TextureFormat::RGBA32, true);
  b->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{200, 0, 0, 255}));
  auto array = Tools::CreateTextureArray({a, b}, true);
  ASSERT_TRUE(array);
  EXPECT_EQ(array->name, "new:textureArray");
  EXPECT_EQ(array->depth(), 2);
  EXPECT_EQ(array->mipmapCount(), 3);
  EXPECT_TRUE(array->linear());
  EXPECT_EQ(array->wrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_EQ(array->Level(1, 2).at(0, 0), (engine::Color32{200, 0, 0, 255}));
  EXPECT_EQ(array->Level(0, 0).at(3, 3), (engine::Color32{10, 20, 30, 255}));

  auto copy = Tools::ToCompressedTexture(*b, false);
  EXPECT_EQ(copy->format(), engine::TextureFormat::ARGB32);
  EXPECT_EQ(copy->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_EQ(copy->mipmapCount(), 1);
  EXPECT_EQ(copy->GetPixels32()[5], (engine::Color32{200, 0, 0, 255}));
}

TEST_F(SceneToolsTest, DisabledOrSeenRenderersCount) {
  EXPECT_FALSE(Tools::IsDisbaleOrVisible({}));
  engine::MeshRenderer* behind = Cube("behind", {0, 0, -20});
  std::vector<engine::Renderer*> renderers{nullptr, behind};
  SceneObject* eye = SceneObject::Create("eye");
  eye->AddComponent<engine::Camera>();  // looks along +z from the origin
  EXPECT_FALSE(Tools::IsDisbaleOrVisible(renderers));
  engine::MeshRenderer* ahead = Cube("ahead", {0, 0, 10});
  renderers.push_back(ahead);
  EXPECT_TRUE(Tools::IsDisbaleOrVisible(renderers));
  renderers.pop_back();
  behind->SetEnabled(false);
  EXPECT_TRUE(Tools::IsDisbaleOrVisible(renderers));
}

TEST_F(SceneToolsTest, SpritesFromPictureBytesAndTheCachedLogo) {
  auto picture = std::make_shared<engine::PixelTexture2D>("p", 6, 4);
  const auto png = picture->EncodeToPNG();
  auto sprite = Tools::GetSprite(png);
  EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 6, 4}));
  EXPECT_EQ(sprite->normalizedPivot(), (engine::Vector2{0, 0}));

  EXPECT_EQ(Tools::GetLogoSprite(), nullptr);  // no file yet: nothing kept
  std::ofstream(persistentFolder() / "override_Logo.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto logo = Tools::GetLogoSprite();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->texture()->name(), "new:logo");
  EXPECT_EQ(logo->normalizedPivot(), (engine::Vector2{0, 0}));
  EXPECT_EQ(Tools::GetLogoSprite(), logo);
  // Once found it stays for the run, wherever the persistent folder points.
  const std::string folder = engine::Application::persistentDataPath();
  engine::Application::SetPersistentDataPath((persistentFolder() / "elsewhere").string());
  EXPECT_EQ(Tools::GetLogoSprite(), logo);
  engine::Application::SetPersistentDataPath(folder);
}

// A logo found by one test is forgotten with the statics: the next test of
// the binary starts without one.
TEST_F(SceneToolsTest, TheCachedLogoGoesWithTheStatics) {
  std::filesystem::create_directories(persistentFolder());
  std::ofstream(persistentFolder() / "override_Logo.bytes", std::ios::binary) << "any bytes";
  const auto first = Tools::GetLogoSprite();
  ASSERT_TRUE(first);
  ResetRegisteredStatics();
  engine::Application::SetPersistentDataPath(persistentFolder().string());
  const auto again = Tools::GetLogoSprite();
  EXPECT_TRUE(again);
  EXPECT_NE(again, first);  // read anew from the file
}

}  // namespace
}  // namespace modeltest
