/*
 * Exercises the renderer components through their public calls: materials and meshes copied on
 * first access, world bounds, visibility through cameras, fields read from JSON, and bones
 * remapped by Instantiate. The tests run on the shared fixture, so scene objects live in its
 * runtime, statics are reset around each test and `log` is its capture. The small builders make
 * fresh assets on each call, so a test may change what it gets without touching another. Within a
 * test the order of calls matters, because later checks build on the copies, cameras and
 * components made earlier.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "RenderFixture.h"
#include "engine/assets/SerializedFields.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::test {
namespace {

// Each call also makes a new Shader, so two materials with the same shader pointer can only be
// related by copying. The grey set here is the value the shared material must still hold after its
// copy turns white.
std::shared_ptr<Material> MakeMaterial(const char* name) {
  auto material = std::make_shared<Material>(name, std::make_shared<Shader>("toon", "Character/Hand Painted"));
  material->SetColor("_HColor", {0.5f, 0.5f, 0.5f, 1});
  return material;
}

// Two opposite corners are enough for a box of size 1 centred on the origin. Colour lists set on
// this mesh need two entries, one per vertex.
std::shared_ptr<Mesh> UnitCube() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "cube";
  mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  return mesh;
}

using RendererTest = RenderTest;

TEST_F(RendererTest, MaterialAccessCopiesTheSharedMaterialOncePerRenderer) {
  auto shared = MakeMaterial("body");
  SceneObject* a = SceneObject::Create("a");
  auto* first = a->AddComponent<MeshRenderer>();
  auto* second = SceneObject::Create("b")->AddComponent<MeshRenderer>();
  first->SetSharedMaterials({shared, MakeMaterial("hair")});
  second->SetSharedMaterial(shared);

  // The first material() call swaps slot 0 for a copy that this renderer owns, and later calls
  // hand back that same copy.
  std::shared_ptr<Material> own = first->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->name(), "body (Instance)");
  EXPECT_EQ(own->shader(), shared->shader());
  EXPECT_EQ(first->material(), own);  // made once
  // From here on sharedMaterial() returns the copy too; the source is reached only through
  // `shared` and the second renderer.
  EXPECT_EQ(first->sharedMaterial(), own);
  EXPECT_EQ(first->sharedMaterials()[1]->name(), "hair");  // other slots stay shared
  // Both a colour and a keyword are changed, as either could leak to the source if the copy shared
  // its state.
  own->SetColor("_HColor", Color::white());
  own->EnableKeyword("_COMBINED_ON");
  EXPECT_EQ(shared->GetColor("_HColor"), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(shared->IsKeywordEnabled("_COMBINED_ON"));
  EXPECT_EQ(second->sharedMaterial(), shared);

  // A copy of the object shares the original's copy until it asks for its own.
  SceneObject* clone = Instantiate(a);
  auto* cloned = clone->GetComponent<MeshRenderer>();
  // Instantiate passes on the pointer but not the ownership of the copy, so the clone's first
  // material() copies once more. The name gains a second suffix, and the white set on `own` is
  // carried over.
  EXPECT_EQ(cloned->sharedMaterial(), own);
  std::shared_ptr<Material> clone_own = cloned->material();
  EXPECT_NE(clone_own, own);
  EXPECT_EQ(clone_own->name(), "body (Instance) (Instance)");
  EXPECT_EQ(clone_own->GetColor("_HColor"), Color::white());

  // materials() copies every slot; assigning makes a slot shared again.
  std::vector<std::shared_ptr<Material>> all = first->materials();
  // Slot 0 already held this renderer's own copy and is returned as it is; only slot 1 is copied
  // now.
  EXPECT_EQ(all[0], own);
  EXPECT_EQ(all[1]->name(), "hair (Instance)");
  // Assigning ends the ownership of slot 0, so the next material() must copy again instead of
  // returning `shared`.
  first->SetSharedMaterial(shared);
  EXPECT_NE(first->material(), shared);
  EXPECT_EQ(SceneObject::Create("c")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(RendererTest, MeshFilterCopiesItsMeshOnFirstAccess) {
  auto mesh = UnitCube();
  auto* filter = SceneObject::Create("f")->AddComponent<MeshFilter>();
  filter->SetSharedMesh(mesh);
  const std::shared_ptr<Mesh> own = filter->mesh();
  EXPECT_NE(own, mesh);
  EXPECT_EQ(own->name, "cube Instance");
  own->SetColors({Color::black(), Color::black()});
  // The source's empty colour list shows that the vertex data was copied, not just the mesh's
  // name.
  EXPECT_TRUE(mesh->colors().empty());
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(filter->sharedMesh(), own);
}

TEST_F(RendererTest, BoundsAreTheDrawnBoxInWorldSpace) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetPosition({10, 0, 0});
  SceneObject* object = SceneObject::Create("model", parent);
  object->SetLocalPosition({0, 2, 0});
  // The unit cube becomes 2 x 4 x 2, and the quarter turn about z swaps x and y, giving the 4 x 2
  // x 2 expected below. The centre is the parent's (10, 0, 0) plus the local (0, 2, 0).
  object->SetLocalScale({2, 4, 2});
  object->SetLocalEulerAngles({0, 0, 90});  // height now along x
  auto* renderer = object->AddComponent<MeshRenderer>();
  ExpectNear(renderer->bounds().center, {10, 2, 0});
  ExpectNear(renderer->bounds().size(), {0, 0, 0});  // no mesh filter: a point at the pivot
  object->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
  ExpectNear(renderer->bounds().center, {10, 2, 0});
  ExpectNear(renderer->bounds().size(), {4, 2, 2});

  // A skinned renderer places its local bounds by its root bone.
  SceneObject* skin = SceneObject::Create("skin");
  SceneObject* hips = SceneObject::Create("Bip001 Pelvis", skin);
  hips->SetLocalPosition({0, 1, 0});
  auto* skinned = skin->AddComponent<SkinnedMeshRenderer>();
  // With neither a mesh nor a root bone, the box sits at the object's own origin.
  ExpectNear(skinned->bounds().center, {0, 0, 0});
  skinned->SetSharedMesh(UnitCube());
  skinned->SetRootBone(hips);
  ExpectNear(skinned->bounds().center, {0, 1, 0});
  // Explicit local bounds replace those of the mesh. Their centre (0, 0, 1) is offset by the bone
  // at (0, 1, 0), giving (0, 1, 1).
  skinned->SetLocalBounds(Bounds({0, 0, 1}, {2, 2, 2}));
  ExpectNear(skinned->bounds().center, {0, 1, 1});
  ExpectNear(skinned->bounds().size(), {2, 2, 2});

  // A line holds its points, in world or local space, grown by half its width.
  SceneObject* border = SceneObject::Create("border");
  border->SetPosition({0, 0, 100});
  auto* line = border->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {4, 0, 2}});
  line->SetStartWidth(0.2f);
  line->SetEndWidth(0.5f);
  // The wider end counts: half of 0.5 is 0.25 on every side. The object's z of 100 plays no part
  // while points are in world space.
  ExpectNear(line->bounds().min(), {-0.25f, -0.25f, -0.25f});
  ExpectNear(line->bounds().max(), {4.25f, 0.25f, 2.25f});
  line->SetUseWorldSpace(false);
  // The same points are now relative to the object, so the centre (2, 0, 1) moves to z 101.
  ExpectNear(line->bounds().center, {2, 0, 101});
  // Growing the line from two points to three adds a zero point; index 3 is then the first one
  // past the end.
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), (Vector3{}));
  EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
}

TEST_F(RendererTest, VisibleWhenEnabledActiveAndSeenByACamera) {
  SceneObject* model = SceneObject::Create("model");
  model->SetPosition({0, 0, 20});
  model->SetLayer(8);
  model->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
  auto* renderer = model->AddComponent<MeshRenderer>();
  EXPECT_FALSE(renderer->isVisible());  // no camera
  Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  EXPECT_TRUE(renderer->isVisible());
  // The mask holds only bit 5, while the model is on layer 8.
  camera->SetCullingMask(1 << 5);
  EXPECT_FALSE(renderer->isVisible());
  Camera* ui = SceneObject::Create("UICamera")->AddComponent<Camera>();
  // One camera whose mask holds the model's layer is enough, even though the first still excludes
  // it.
  ui->SetCullingMask(1 << 8);
  EXPECT_TRUE(renderer->isVisible());
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible());
  renderer->SetEnabled(true);
  // This takes away the only camera that sees layer 8; the first one is still active but does not
  // count.
  ui->gameObject()->SetActive(false);
  EXPECT_FALSE(renderer->isVisible());
}

class NoReferences : public FieldReadContext {
 public:
  // Fails every lookup. It writes through `error` unchecked, so a caller must pass a valid
  // pointer.
  Object* Resolve(const nlohmann::json&, std::string* error) const override {
    *error = "no references here";
    return nullptr;
  }
};

TEST_F(RendererTest, TypesAreRegisteredWithTheirSerializedFields) {
  RegisterRenderTypes();
  RegisterRenderTypes();  // a second call does nothing
  for (const char* name : {"Camera", "Light", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer"})
    EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;

  SceneObject* object = SceneObject::Create("RankCamera");
  // The cast relies on the name being registered for exactly this class, hence the registration at
  // the top.
  auto* camera = static_cast<Camera*>(object->AddComponent("Camera"));
  const int set = SerializedFields::Apply(
      *camera,
      nlohmann::json::parse(R"({"fieldOfView": 40, "clearFlags": 2, "cullingMask": 256, "rect": [0, 0, 0.5, 1],
                                "orthographic": true, "backgroundColor": [0, 0, 0, 0]})"),
      NoReferences(), "test");
  // Apply returns how many fields it set; all six keys above must be recognised.
  EXPECT_EQ(set, 6);
  EXPECT_EQ(camera->fieldOfView(), 40);
  EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->cullingMask(), 256);
  // The rect is a fraction of the fixture's 800 x 600 screen: half the width and the full height
  // give 400 x 600.
  EXPECT_EQ(camera->pixelRect(), (Rect{0, 0, 400, 600}));

  auto* light = static_cast<Light*>(object->AddComponent("Light"));
  SerializedFields::Apply(*light, nlohmann::json::parse(R"({"type": 1, "shadows": 2, "renderMode": 2, "range": 3})"),
                          NoReferences(), "test");
  EXPECT_EQ(light->type(), LightType::Directional);
  EXPECT_EQ(light->shadows(), LightShadows::Soft);
  EXPECT_EQ(light->renderMode(), LightRenderMode::ForceVertex);

  auto* line = static_cast<LineRenderer*>(object->AddComponent("LineRenderer"));
  SerializedFields::Apply(*line, nlohmann::json::parse(R"({"positions": [[1, 2, 3], [4, 5, 6]], "loop": true,
                                                           "shadowCastingMode": 0, "receiveShadows": false})"),
                          NoReferences(), "test");
  EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_TRUE(line->loop());
  EXPECT_EQ(line->shadowCastingMode(), ShadowCastingMode::Off);
  EXPECT_FALSE(line->receiveShadows());
  // Covers all three Apply calls above: none may have logged a message that mentions a field.
  EXPECT_FALSE(log->Contains("field"));
}

TEST_F(RendererTest, CopiedSkinnedRenderersUseTheCopiedBones) {
  SceneObject* role = SceneObject::Create("man");
  SceneObject* hips = SceneObject::Create("Bip001 Pelvis", role);
  SceneObject* head = SceneObject::Create("Bip001 Head", hips);
  SceneObject* outside = SceneObject::Create("elsewhere");
  auto* skinned = role->AddComponent<SkinnedMeshRenderer>();
  // Two bones lie inside the tree to be copied and one outside, so both outcomes of the remapping
  // show up in one list.
  skinned->SetBones({hips, head, outside});
  skinned->SetRootBone(hips);

  SceneObject* copy = Instantiate(role);
  auto* copied = copy->GetComponent<SkinnedMeshRenderer>();
  // Stops the test here on a wrong count, since the lines below index the list.
  ASSERT_EQ(copied->bones().size(), 3u);
  EXPECT_EQ(copied->bones()[0].get(), copy->Find("Bip001 Pelvis"));
  EXPECT_EQ(copied->bones()[1].get(), copy->Find("Bip001 Pelvis/Bip001 Head"));
  EXPECT_EQ(copied->bones()[2].get(), outside);  // outside the copied tree: unchanged
  EXPECT_EQ(copied->rootBone().get(), copy->Find("Bip001 Pelvis"));
}

}  // namespace
}  // namespace engine::test
