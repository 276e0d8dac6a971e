// The model combination: parts by name from the bundle "characters",
// vertex colours by array position, bones matched by name in the
// container, the combined material's texture slots, attachments on the
// container's bones, and the atlas variants.

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "qz/Tools.h"

namespace modeltest {
namespace {

using engine::SceneObject;
using engine::SkinnedMeshRenderer;

// Builds a small character and runs part combinations against it. The bundle "characters" offers
// hair (3 vertices), top (6) and shoes (3), and the container "man" has the bones Bip001, Spine
// and Head. It has no Foot, so the shoes and their spur find no bone of that name. Tests go
// through Combine and then read the result from the renderer on the container.
class CombineFashionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    AddBundle("characters",
              {{"templates/hair.json", PartJson("hair", 3, {"Head"}, {{"attach_bow", "Head"}})},
               {"templates/top.json", PartJson("top", 6, {"Spine", "Head"})},
               {"templates/shoes.json", PartJson("shoes", 3, {"Foot"}, {{"attach_spur", "Foot"}})}});
    container_ = SceneObject::Create("man");
    // Layer 9 is set on the container so that the attachment test can tell that copies take over
    // its layer.
    container_->SetLayer(9);
    SceneObject* hips = SceneObject::Create("Bip001", container_);
    SceneObject::Create("Spine", hips);
    SceneObject::Create("Head", hips);
  }

  // Runs the combination and steps until it finished.
  void Combine(std::vector<std::string> names) {
    // Reset before each run, so the wait below ends on this run's callback and a test can check
    // that it came exactly once.
    finished_ = 0;
    Qz::Tools::CombineFashion(container_, std::move(names), [this] { ++finished_; });
    StepUntil([this] { return finished_ > 0; });
  }
  // Looked up anew at each call, because a combination may put a new renderer or mesh on the
  // container. It is null until a combination has produced one.
  SkinnedMeshRenderer* Combined() const { return container_->GetComponent<SkinnedMeshRenderer>(); }
  // The colour of every vertex of the combined mesh, one entry each.
  std::vector<float> Colours() const {
    std::vector<float> out;
    for (const auto& c : Combined()->sharedMesh()->colors()) {
      // All four channels must hold the same value, which is why one float per vertex is enough
      // for the comparisons.
      EXPECT_TRUE(c.r == c.g && c.g == c.b && c.b == c.a);
      out.push_back(c.r);
    }
    return out;
  }

  SceneObject* container_ = nullptr;
  int finished_ = 0;
};

TEST_F(CombineFashionTest, PartsTakeTheColourOfTheirPositionAndTheContainersBones) {
  Combine({"hair", "top", "hair"});  // a repeated name loads once
  ASSERT_EQ(finished_, 1);
  SkinnedMeshRenderer* combined = Combined();
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->sharedMesh()->name, "combine:man");
  // Hair at position 0 gives three vertices of 0.005 and top at position 1 gives six of 0.13. The
  // second "hair" adds none, so there are nine entries and not twelve.
  EXPECT_EQ(Colours(), (std::vector<float>{0.005f, 0.005f, 0.005f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f, 0.13f}));
  // Hair's Head, then top's Spine and Head: the container's own transforms.
  ASSERT_EQ(combined->bones().size(), 3u);
  EXPECT_EQ(combined->bones()[0].get(), container_->Find("Bip001/Head"));
  EXPECT_EQ(combined->bones()[1].get(), container_->Find("Bip001/Spine"));
  EXPECT_EQ(combined->bones()[2].get(), container_->Find("Bip001/Head"));
}

TEST_F(CombineFashionTest, AMissingNameShiftsTheRestToTheFront) {
  Combine({"cape", "top", "hair"});
  // No part is called "cape", so it takes up no position: top moves to 0 with its six vertices at
  // 0.005, and hair to 1 with three at 0.13.
  EXPECT_EQ(Colours(), (std::vector<float>{0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.005f, 0.13f, 0.13f, 0.13f}));
}

TEST_F(CombineFashionTest, DressingAgainReplacesTheCombinedMesh) {
  Combine({"hair", "top"});
  auto first = Combined()->sharedMesh();
  Combine({"top"});  // top now at position 0: coloured anew
  // Parentheses matter here: they build six entries of 0.005, where braces would build the two
  // entries 6 and 0.005.
  EXPECT_EQ(Colours(), (std::vector<float>(6, 0.005f)));
  ASSERT_EQ(Combined()->bones().size(), 2u);
  EXPECT_EQ(Combined()->bones()[0].get(), container_->Find("Bip001/Spine"));
  // Six indices are top's two triangles alone, so nothing of the earlier hair is left in the mesh.
  EXPECT_EQ(Combined()->sharedMesh()->triangles().size(), 6u);
  // A combined mesh someone still holds is left as it was.
  Combine({"hair"});
  // The shared pointer keeps this three-vertex hair mesh alive through the next combination, which
  // must build its nine vertices (6 + 3) in another mesh.
  auto held = Combined()->sharedMesh();
  Combine({"top", "hair"});
  EXPECT_EQ(held->vertexCount(), 3);
  EXPECT_EQ(Combined()->sharedMesh()->vertexCount(), 9);
  (void)first;
}

TEST_F(CombineFashionTest, AttachmentsAreCopiedOntoSameNamedBonesOnTheContainersLayer) {
  Combine({"hair", "shoes"});  // the container has no "Foot": the spur is left out
  SceneObject* bow = nullptr;
  // The name is compared by its beginning, so a copy is found even if its name carries a suffix.
  for (int i = 0; i < container_->Find("Bip001/Head")->childCount(); ++i)
    if (container_->Find("Bip001/Head")->GetChild(i)->name().rfind("attach_bow", 0) == 0)
      bow = container_->Find("Bip001/Head")->GetChild(i);
  // Stops the test here if no copy was found, as the lines below dereference the pointer.
  ASSERT_TRUE(bow);
  // The local values are compared, so the placement relative to the bone has to survive the
  // copying, wherever the bone itself stands.
  EXPECT_EQ(bow->localPosition(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(bow->localScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(bow->layer(), 9);
  EXPECT_TRUE(Qz::Tools::GetChildContainStr(container_, "attach_spur").empty());

  // Dressing again replaces the copies instead of adding more.
  Combine({"hair"});
  Step();  // the old copies go at the end of the frame
  EXPECT_EQ(Qz::Tools::GetChildContainStr(container_, "attach_bow").size(), 1u);

  // Dressing with no names at all still takes the copies off and finishes.
  Combine({});
  EXPECT_EQ(finished_, 1);
  Step();
  EXPECT_TRUE(Qz::Tools::GetChildContainStr(container_, "attach_bow").empty());
}

TEST_F(CombineFashionTest, ADestroyedContainerOrAMissingBundleCombinesNothing) {
  // Called directly and not through Combine, whose wait is for a callback that must not come in
  // this test.
  Qz::Tools::CombineFashion(container_, {"hair"}, [this] { ++finished_; });
  // Destroyed before any frame has run, so the combination has to notice that its container is
  // gone when it resumes.
  engine::DestroyImmediate(container_);
  StepFrames(5);
  EXPECT_EQ(finished_, 0);

  // A new container is needed because the first one was destroyed above.
  container_ = SceneObject::Create("woman");
  BundleLoader::bundlesLoaded.Clear();
  // Announced before the call that logs it.
  ExpectError("没有找到Bundle:characters");
  Qz::Tools::CombineFashion(container_, {"hair"}, [this] { ++finished_; });
  StepFrames(5);
  EXPECT_EQ(finished_, 0);
  EXPECT_FALSE(container_->GetComponent<SkinnedMeshRenderer>());
}

TEST_F(CombineFashionTest, TheCombinedMaterialTakesEachPartsMainTextureInTurn) {
  auto shader = std::make_shared<engine::Shader>("Character/Hand Painted");
  auto texture = [](const char* name) { return std::make_shared<engine::Texture2D>(name, 4, 4); };
  std::vector<engine::Ref<SkinnedMeshRenderer>> parts;
  for (const char* name : {"face", "legs"}) {
    auto* renderer = SceneObject::Create(name)->AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    renderer->SetSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>(std::string(name) + "_mat", shader);
    material->SetTexture("_MainTex", texture(name));
    renderer->SetSharedMaterial(material);
    parts.emplace_back(renderer);
  }
  // This overload takes renderers that already exist and finishes within the call, so the result
  // is read without stepping any frames.
  Qz::Tools::CombineObject(container_, parts);
  auto material = Combined()->sharedMaterial();
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->IsKeywordEnabled("_COMBINED_ON"));
  // The first part's texture goes to the plain slot and the second part's to the slot with the
  // suffix 1.
  EXPECT_EQ(material->GetTexture("_MainTex")->name(), "face");
  EXPECT_EQ(material->GetTexture("_MainTex1")->name(), "legs");
  EXPECT_FALSE(parts[0]->sharedMaterial()->IsKeywordEnabled("_COMBINED_ON"));  // a copy was changed
  // The part meshes keep their colours for the next combination.
  EXPECT_FLOAT_EQ(parts[1]->sharedMesh()->colors()[0].r, 0.13f);

  // No present part leaves the model as it was.
  auto* before = Combined();
  // The list holds two empty references, so it has entries but no part to combine.
  Qz::Tools::CombineObject(container_, std::vector<engine::Ref<SkinnedMeshRenderer>>(2));
  EXPECT_EQ(Combined(), before);
}

TEST_F(CombineFashionTest, AtlasVariantRemapsUvsIntoPackedRectanglesAndRestoresTheParts) {
  auto shader = std::make_shared<engine::Shader>("Standard");
  std::vector<engine::Ref<SkinnedMeshRenderer>> parts;
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  for (int i = 0; i < 2; ++i) {
    auto* renderer = SceneObject::Create("part" + std::to_string(i))->AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // U runs from 0 to 1 within each part, so the distance between the first and third vertex
    // later shows the width of its rectangle in the atlas.
    mesh->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}});
    renderer->SetSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>("m", shader);
    // The pictures are 8 x 8, which the expected block size below relies on.
    auto picture = std::make_shared<engine::PixelTexture2D>("t" + std::to_string(i), 8, 8);
    material->SetTexture("_MainTex", picture);
    renderer->SetSharedMaterial(material);
    parts.emplace_back(renderer);
    meshes.push_back(mesh);
  }
  const std::vector<std::string> names{"_MainTex"};
  Qz::Tools::CombineObject(container_, parts, &names, 64);
  SkinnedMeshRenderer* combined = Combined();
  ASSERT_TRUE(combined);
  // The cast gives access to the atlas width and at the same time proves that the slot holds a
  // pixel texture.
  auto atlas = std::dynamic_pointer_cast<engine::PixelTexture2D>(combined->sharedMaterial()->GetTexture("_MainTex"));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->name(), "new:combinedtexture");
  const auto& uvs = combined->sharedMesh()->GetUVs(0);
  ASSERT_EQ(uvs.size(), 6u);
  // Each part's (1, 1) lands at the far corner of its own 8 x 8 block.
  const float block = 8.0f / atlas->width();
  EXPECT_NEAR(uvs[2].x - uvs[0].x, block, 1e-5f);
  EXPECT_NEAR(uvs[5].x - uvs[3].x, block, 1e-5f);
  // Entries 0 to 2 belong to the first part and 3 to 5 to the second. Different starting values
  // show that the two blocks do not share a left edge.
  EXPECT_NE(uvs[0].x, uvs[3].x);
  // The part meshes have their own coordinates back.
  EXPECT_EQ(meshes[1]->GetUVs(0)[2], (engine::Vector2{1, 1}));
}

TEST_F(CombineFashionTest, StaticVariantPlacesEachMeshWhereItsRendererStands) {
  SceneObject* root = SceneObject::Create("scenery");
  // The root stands away from the origin, so vertices left in world space would fail the checks
  // below.
  root->SetPosition({10, 0, 0});
  std::vector<engine::Ref<engine::MeshRenderer>> parts;
  for (float x : {11.0f, 14.0f}) {
    SceneObject* piece = SceneObject::Create("piece");
    piece->SetPosition({x, 0, 0});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    parts.emplace_back(piece->AddComponent<engine::MeshRenderer>());
  }
  // No texture names are given and the pieces have no material, so this run is about geometry
  // alone.
  Qz::Tools::CombineObject(root, parts, nullptr, 64);
  auto* filter = root->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->sharedMesh()->name, "combine:scenery");
  // Vertex 0 of each piece is its own origin, so the result is the offset from the root: 11 - 10 =
  // 1, and for the second piece, whose vertices start at index 3, 14 - 10 = 4.
  EXPECT_FLOAT_EQ(filter->sharedMesh()->vertices()[0].x, 1.0f);
  EXPECT_FLOAT_EQ(filter->sharedMesh()->vertices()[3].x, 4.0f);
  EXPECT_TRUE(root->GetComponent<engine::MeshRenderer>());
}

TEST(PetNpcBundleTest, ModelNamesMapToPetOrNpcBundles) {
  struct Case {
    const char* name;
    const char* bundle;
    const char* depend;
  };
  // The dependency number is the id divided by 20 and cut towards zero: 1001 gives 50, 99999 gives
  // 4999, -5 gives 0. The bundle changes to "npcs" at 100000, but the dependency prefix changes
  // one id later, at 100001. Spaces and a sign are accepted around a number. Names that are not a
  // number, or too large like 99999999999, come back unchanged.
  const Case cases[] = {
      {"1001", "pets", "pet/dep/50"},      {"99999", "pets", "pet/dep/4999"}, {"100000", "npcs", "pet/dep/5000"},
      {"100001", "npcs", "npc/dep/5000"}, {"-5", "pets", "pet/dep/0"},       {" +42 ", "pets", "pet/dep/2"},
      {"monster", "monster", "monster"},  {"12a", "12a", "12a"},             {"99999999999", "99999999999", "99999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Qz::Tools::GetPetNpcBundleNameByName(c.name), c.bundle) << c.name;
    EXPECT_EQ(Qz::Tools::GetPetNpcDependBundle(c.name), c.depend) << c.name;
  }
}

}  // namespace
}  // namespace modeltest
