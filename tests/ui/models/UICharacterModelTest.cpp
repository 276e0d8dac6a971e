// The UI character model: placing models for UI cameras, the UI material,
// dressing from outfits with adornments, and both riding paths.

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "qz/Tools.h"

namespace modeltest {
namespace {

using engine::SceneObject;
using engine::Vector3;

// A role body: a skeleton with a head bone, an animator with the riding
// parameters.
std::string BodyJson(const std::string& name) {
  // The controller is named "role", which is the stem of the role.controller.json entry in the
  // "characters" bundle. Bone names must match those the part templates bind to ("Head", "Neck"),
  // since parts and body come from separate templates.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Animator", "fields": {"controller": "role"}}],
            "children": [{"name": "Bip001", "children": [{"name": "Head"}, {"name": "Neck"}]}]})";
}

// The state and clip names ride_idle_1 and ride_run_1 matter: the mount panel test looks up
// replacement clips under the first of them.
const char* kController = R"({"parameters": [{"name": "actionType", "type": "Int", "default": 0},
                                             {"name": "interrupt", "type": "Bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [{"name": "idle", "clip": "idle"},
             {"name": "ride_idle_1", "clip": "ride_idle_1"}, {"name": "ride_run_1", "clip": "ride_run_1"}]}]})";
// One clip body serves every animation entry. Clips are told apart by their file names alone,
// which is what the riding tests compare.
const char* kClip = R"({"length": 1, "frameRate": 30, "loop": true})";

// Fixture with a player of sex 1 wearing nothing, one bundle each for bodies and parts, the mount
// and the two sexes' riding clips, and a camera to place models under. Placement is asynchronous,
// so the helpers start a request and step frames until its callback has delivered the model.
class UICharacterModelTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    SetPlayer(1);
    // "pet" and "pet2" differ in one respect that the shader test needs: there is a material
    // called pet2_b, but none called pet_b. The "plain" material has another shader, as the
    // counterexample to "painted".
    AddBundle("characters",
              {{"templates/man.json", BodyJson("man")},
               {"templates/woman.json", BodyJson("woman")},
               {"templates/hair_m.json", PartJson("hair_m", 3, {"Head"})},
               {"templates/top_m.json", PartJson("top_m", 3, {"Neck"})},
               {"templates/15001.json", R"({"name": "necklace"})"},
               {"templates/15002.json", R"({"name": "scarf"})"},
               {"templates/pet.json", R"({"name": "pet", "children": [{"name": "body", "components":
                  [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["painted", "plain"]}}]}]})"},
               {"templates/pet2.json", R"({"name": "pet2", "components":
                  [{"type": "SkinnedMeshRenderer", "fields": {"materials": ["painted"]}}]})"},
               {"pet2_b.mat.json", R"({"shader": "Character/Hand Painted/Alt"})"},
               {"painted.mat.json", R"({"shader": "Character/Hand Painted"})"},
               {"plain.mat.json", R"({"shader": "Standard"})"},
               {"role.controller.json", kController},
               {"idle.anim.json", kClip},
               {"ride_idle_1.anim.json", kClip},
               {"ride_run_1.anim.json", kClip}});
    // The seats hang below "saddle", not directly under the root, so a search of the mount's
    // immediate children would not find them.
    AddBundle("mount_model", {{"templates/3001.json", R"({"name": "3001", "children": [
        {"name": "saddle", "children": [{"name": "seat_1"}, {"name": "seat_2"}, {"name": "seat_3"}]}]})"}});
    // The number in a clip name is a mount id: mount 5 rides on its own clips, and mount 6 borrows
    // those of mount 7.
    AddBundle("character/man/animation",
              {{"ride_5_idle_1.anim.json", kClip}, {"ride_5_run_1.anim.json", kClip}, {"ride_7_idle_1.anim.json", kClip}});
    AddBundle("character/woman/animation", {{"ride_5_idle_1.anim.json", kClip}});
    // Rows with part type 1 or 3 are body parts and rows with 8 or 9 are adornments, which also
    // name the bone they hang from. All four are for sex 1, so the initial parts test can ask for
    // sex 2 and see only its own rows.
    AddClothes(11001, "hair_m", {1}, 1);
    AddClothes(11002, "top_m", {3}, 1);
    AddClothes(15001, "15001", {8}, 1, 0, "Neck");
    AddClothes(15002, "top_m", {9}, 1, 0, "Head");  // an adornment whose model is a body part's
    camera_ = SceneObject::Create("Camera", SceneObject::Create("Holder"));
    camera_->SetLocalPosition({3, 3, 3});
    camera_->SetLocalScale({2, 2, 2});
    camera_->AddComponent<engine::Camera>();
  }

  // Creates a UI model and steps until its callback ran.
  UICharacterModel* Place(const std::string& asset, bool worldPos, bool special = false, float offset = 100) {
    // The ASSERT inside StepUntil leaves only StepUntil, so if the callback never ran this helper
    // still returns, with null.
    UICharacterModel* made = nullptr;
    UICharacterModel::CreateUIModel("characters", asset, "UI" + asset, camera_, {1, 2, 3}, {0, 90, 0}, {2, 2, 2},
                                    worldPos, [&](UICharacterModel* m) { made = m; }, offset, special);
    StepUntil([&] { return made != nullptr; });
    return made;
  }
  UICharacterModel* Mount() {
    UICharacterModel* mount = nullptr;
    UICharacterModel::CreateUIModel("mount_model", "3001", "3001", camera_, {}, {}, Vector3::one(), false,
                                    [&](UICharacterModel* m) { mount = m; }, 100, false);
    StepUntil([&] { return mount != nullptr; });
    // The static reference is set here, before the test calls any riding method on the mount.
    UICharacterModel::Mount = engine::Ref<UICharacterModel>(mount);
    return mount;
  }
  // The object a visible rider hangs from; null if there is no rider, if it is hidden or if it has
  // no parent. A rider not yet seated can give the camera here, so tests that care which seat it
  // is compare the name as well.
  static SceneObject* SeatOf(const engine::Ref<UICharacterModel>& rider) {
    return rider && rider->gameObject()->activeSelf() ? rider->gameObject()->parent() : nullptr;
  }

  SceneObject* camera_ = nullptr;
};

TEST_F(UICharacterModelTest, ModelsSitBeforeADetachedCameraWithOrWithoutWorldPlacement) {
  // The camera starts under a moved and scaled holder; the first placement
  // detaches it, so the second sees it at (100, 0, 0) unscaled.
  for (bool worldPos : {true, false}) {
    UICharacterModel* model = Place("man", worldPos);
    ASSERT_TRUE(model);
    SceneObject* object = model->gameObject();
    EXPECT_EQ(object->name(), "UIman");
    EXPECT_EQ(object->parent(), camera_);
    EXPECT_EQ(camera_->parent(), nullptr);
    // The x of 100 is the default offset of Place; the camera's earlier position and scale are
    // both dropped.
    EXPECT_EQ(camera_->localPosition(), (Vector3{100, 0, 0}));
    EXPECT_EQ(camera_->localScale(), Vector3::one());
    // Local scale is the requested 2 in both passes, even in the first, where the camera itself
    // was still scaled by 2 when the model was parented.
    EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));
    // Layer 12 is the one the base fixture names kLayerName. The head two levels down has it too,
    // so the whole hierarchy is moved, and the camera's mask is narrowed to that single layer.
    EXPECT_EQ(object->layer(), 12);
    EXPECT_EQ(object->Find("Bip001/Head")->layer(), 12);
    EXPECT_EQ(camera_->GetComponent<engine::Camera>()->cullingMask(), 1 << 12);
    if (worldPos) {
      // Placed at (1, 2, 3) in the world, then parented keeping that place:
      // relative to the camera at (3, 3, 3) scaled 2.
      const Vector3 local = object->localPosition();
      // (1-3)/2 = -1, (2-3)/2 = -0.5 and (3-3)/2 = 0. The values also fix the order of steps: the
      // model is parented before the camera is moved. Against a camera already at (100, 0, 0) and
      // unscaled, x would be -99.
      EXPECT_NEAR(local.x, -1, 1e-4f);
      EXPECT_NEAR(local.y, -0.5f, 1e-4f);
      EXPECT_NEAR(local.z, 0, 1e-4f);
    } else {
      EXPECT_EQ(object->localPosition(), (Vector3{1, 2, 3}));
    }
  }
}

TEST_F(UICharacterModelTest, OnlyHandPaintedMaterialsTakeTheUiShader) {
  // The base fixture clears this static around each test, so it has to be set here, ahead of the
  // placement that applies it.
  ModelPlayer::UiShader = std::make_shared<engine::Shader>("uicharacter", "Custom/UICharacter");
  UICharacterModel* model = Place("pet", false, true);  // no "pet_b": the own materials stay
  auto* renderer = model->gameObject()->Find("body")->GetComponent<engine::SkinnedMeshRenderer>();
  const auto materials = renderer->sharedMaterials();
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0]->shader(), ModelPlayer::UiShader);
  EXPECT_EQ(engine::Color32::FromColor(materials[0]->GetColor("_SColor")), (engine::Color32{184, 212, 231, 255}));
  // Compared as a float because 1.75 lies above 1 and would not survive the conversion to 8-bit
  // channels used for the other colour.
  EXPECT_FLOAT_EQ(materials[0]->GetColor("_LightColor").r, 1.75f);
  EXPECT_EQ(materials[1]->shader()->shaderName(), "Standard");
  EXPECT_FALSE(materials[1]->HasProperty("_SColor"));

  UICharacterModel* special = Place("pet2", false, true);  // "pet2_b" replaces the material
  auto* own = special->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  // The shader of pet2_b was "Character/Hand Painted/Alt", so a material qualifies without its
  // shader name being exactly "Character/Hand Painted".
  EXPECT_EQ(own->sharedMaterial()->shader(), ModelPlayer::UiShader);  // the copy is hand-painted too
  EXPECT_NE(own->sharedMaterial()->name(), "painted");
}

TEST_F(UICharacterModelTest, SceneModelsTakeTheirLayerAndKeepTheirMaterials) {
  // The layer is passed by name, so the name must exist before the model is created. Layer names
  // are reset around each test.
  engine::LayerMask::SetLayerName(14, "RoleModel");
  UICharacterModel* made = nullptr;
  UICharacterModel::CreateSceneModel("characters", "pet", "ScenePet", camera_, {0, 0, 5}, {}, Vector3::one(),
                                     {7, 8, 9}, [&](UICharacterModel* m) { made = m; }, "RoleModel");
  StepUntil([&] { return made != nullptr; });
  EXPECT_EQ(made->gameObject()->name(), "ScenePet");
  EXPECT_EQ(made->gameObject()->Find("body")->layer(), 14);
  EXPECT_EQ(camera_->parent(), nullptr);
  EXPECT_EQ(camera_->position(), (Vector3{7, 8, 9}));
  EXPECT_EQ(camera_->GetComponent<engine::Camera>()->cullingMask(), 1 << 14);
  auto* renderer = made->gameObject()->Find("body")->GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterials()[0]->shader()->shaderName(), "Character/Hand Painted");
}

TEST_F(UICharacterModelTest, ALostCameraLogsAndCallsNothingBack) {
  bool called = false;
  UICharacterModel::CreateUIModel("characters", "man", "UIman", camera_, {}, {}, Vector3::one(), false,
                                  [&](UICharacterModel*) { called = true; }, 0, false);
  // Destroyed before any frame is stepped, so the load can only complete after the camera is gone.
  engine::DestroyImmediate(camera_);
  StepFrames(5);
  EXPECT_FALSE(called);
  // The log line proves that the load did arrive. Without it, an uncalled callback could just mean
  // that five frames were too few.
  EXPECT_TRUE(log().Contains("CreateUIModel-callback,camera == null"));
}

TEST_F(UICharacterModelTest, DressingCombinesTheBodyAndHangsAdornmentsOnce) {
  UICharacterModel* model = Place("man", false);
  // Nine slots by position: the last three feed abornFashionObjs 0 to 2, so 15001 in the eighth
  // slot ends up at index 1 and 15002 at index 2.
  model->UpdateAllDisplayFashion("characters", {11001, 0, 11002, 0, 0, 0, 0, 15001, 15002});
  // Waits for both, because the combined body and the adornment are separate results and one being
  // ready says nothing about the other.
  StepUntil([&] { return model->fashionLoaded && model->abornFashionObjs[1]; });
  auto* body = model->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  // Three vertices from hair_m and three from top_m, merged into one mesh on the root.
  EXPECT_EQ(body->sharedMesh()->vertexCount(), 6);
  SceneObject* necklace = model->abornFashionObjs[1].get();
  EXPECT_EQ(necklace->name(), "15001");
  EXPECT_EQ(necklace->parent()->name(), "Neck");
  EXPECT_EQ(necklace->layer(), 12);
  EXPECT_FALSE(model->abornFashionObjs[2]);  // its model is the top's: shown once, as the top

  // Unchanged, the necklace stays the same object; "0" removes it.
  model->UpdateAbornFashion({"0", "15001", "0"});
  EXPECT_EQ(model->abornFashionObjs[1].get(), necklace);
  model->UpdateAbornFashion({"0", "0", "0"});
  Step();
  EXPECT_FALSE(model->abornFashionObjs[1]);

  // Announced before the call that logs it. The unknown id costs only its own slot: the necklace,
  // removed just above, is loaded and hung again at index 1.
  ExpectError("时装99999未在bundle中找到");
  model->UpdateAbornFashion({"99999", "15001", "0"});
  StepUntil([&] { return static_cast<bool>(model->abornFashionObjs[1]); });
  EXPECT_FALSE(model->abornFashionObjs[0]);
}

TEST_F(UICharacterModelTest, AHiddenModelIsDressedAtOnceADisabledOneOnceEnabled) {
  UICharacterModel* hidden = Place("man", false);
  hidden->gameObject()->SetActive(false);
  // Takes template names, where UpdateAllDisplayFashion takes clothes ids. An inactive object does
  // not hold the dressing back, but a disabled component does, as the second half shows.
  hidden->UpdateDressFashion({"hair_m", "top_m"});
  StepUntil([&] { return hidden->fashionLoaded; });
  ASSERT_TRUE(hidden->gameObject()->GetComponent<engine::SkinnedMeshRenderer>());

  UICharacterModel* disabled = Place("woman", false);
  disabled->SetEnabled(false);
  disabled->UpdateDressFashion({"hair_m", "top_m"});
  StepFrames(5);
  // The request is kept rather than dropped: enabling the component is enough to finish it, with
  // no second call.
  EXPECT_FALSE(disabled->fashionLoaded);
  disabled->SetEnabled(true);
  StepUntil([&] { return disabled->fashionLoaded; });
  EXPECT_TRUE(disabled->gameObject()->GetComponent<engine::SkinnedMeshRenderer>());
}

TEST_F(UICharacterModelTest, InitialPartsAreTheFirstOfEachTypeInTableOrder) {
  AddClothes(21001, "hair_a", {1}, 2);
  AddClothes(21002, "hair_b", {1}, 2);
  AddClothes(21003, "face_a", {2}, 2, 0);  // not initial
  AddClothes(21004, "back_a", {7}, 2);     // an adornment type
  AddClothes(21005, "face_b", {2}, 2);
  AddClothes(21006, "shoes", {5}, 1);      // the other sex
  // Of the sex 2 rows, hair_a wins type 1 over the later hair_b. For type 2, face_a is passed over
  // because its imit is 0, leaving face_b. Type 7 gives nothing.
  EXPECT_EQ(UICharacterModel::GetInitialFashionsName(2), (std::vector<std::string>{"hair_a", "face_b"}));
  EXPECT_EQ(UICharacterModel::CheckRepeat({"a", "b", "a", "c", "b"}), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(UICharacterModelTest, PreviewRidersBySexAndSeatCount) {
  struct Case {
    int32_t sex;
    int32_t count;
    const char* boySeat;
    const char* girlSeat;
  };
  // With one rider, only the player's own sex sits, in seat_1. With two, the boy takes seat_1 and
  // the girl seat_2, whatever the player's sex.
  const Case cases[] = {{1, 1, "seat_1", nullptr}, {2, 1, nullptr, "seat_1"}, {1, 2, "seat_1", "seat_2"},
                        {2, 2, "seat_1", "seat_2"}};
  for (const Case& c : cases) {
    SetPlayer(c.sex);
    UICharacterModel* mount = Mount();
    mount->UpRide(c.count, 1);
    // Both riders are created even when only one will be seated, so the wait is for both. The
    // extra frame gives the seating time to follow.
    StepUntil([&] { return UICharacterModel::Boy && UICharacterModel::Girl; });
    Step();
    SceneObject* boySeat = SeatOf(UICharacterModel::Boy);
    SceneObject* girlSeat = SeatOf(UICharacterModel::Girl);
    if (c.boySeat) {
      ASSERT_TRUE(boySeat);
      EXPECT_EQ(boySeat->name(), c.boySeat) << c.sex << "/" << c.count;
      EXPECT_EQ(UICharacterModel::Boy->gameObject()->GetComponent<engine::Animator>()->GetInteger("actionType"), 46);
    }
    if (c.girlSeat) {
      ASSERT_TRUE(girlSeat);
      EXPECT_EQ(girlSeat->name(), c.girlSeat) << c.sex << "/" << c.count;
    } else {
      EXPECT_FALSE(girlSeat) << c.sex << "/" << c.count;
    }
    if (!c.boySeat) {
      EXPECT_FALSE(boySeat) << c.sex << "/" << c.count;
    }
    // The riders are held in statics and outlive their mount. Left in place, they would satisfy
    // the next case's wait at once and carry this case's state into it.
    mount->DownRide();
    engine::DestroyImmediate(mount->gameObject());
    for (auto* r : {&UICharacterModel::Boy, &UICharacterModel::Girl})
      if (*r) engine::DestroyImmediate((*r)->gameObject());
  }
}

TEST_F(UICharacterModelTest, SeatingTwiceDoesNothingUntilADismount) {
  UICharacterModel* mount = Mount();
  mount->UpRide(2, 1);
  StepUntil([&] { return SeatOf(UICharacterModel::Girl) != nullptr; });
  // Serves as a probe: had the repeated UpRide seated the riders again, the girl would have a
  // parent afterwards.
  UICharacterModel::Girl->gameObject()->SetParent(nullptr);  // moved away by someone else
  mount->UpRide(2, 1);
  StepFrames(3);
  EXPECT_EQ(UICharacterModel::Girl->gameObject()->parent(), nullptr);
  mount->DownRide();
  // Dismounting resets the count and hides the riders without destroying them, so the same objects
  // can be seated again by the next UpRide.
  EXPECT_EQ(mount->RoleCount, 0);
  EXPECT_FALSE(UICharacterModel::Boy->gameObject()->activeSelf());
  mount->UpRide(2, 1);
  StepFrames(3);
  ASSERT_TRUE(SeatOf(UICharacterModel::Girl));
  EXPECT_EQ(SeatOf(UICharacterModel::Girl)->name(), "seat_2");
}

TEST_F(UICharacterModelTest, AWaitForRidersEndsWithItsMount) {
  UICharacterModel* mount = Mount();
  mount->UpRide(1, 1);
  // Comes straight after UpRide, with no frame between, so the riders are still loading when the
  // mount goes.
  engine::DestroyImmediate(mount->gameObject());
  StepFrames(10);  // the riders arrive after their mount is gone: nobody is seated
  ASSERT_TRUE(UICharacterModel::Boy);
  // Riders are created under the camera and moved to a seat later; this one stays where it was
  // created.
  EXPECT_EQ(UICharacterModel::Boy->gameObject()->parent(), camera_);
}

TEST_F(UICharacterModelTest, MountPanelRidingLoadsTheClipsOfItsClipMount) {
  AddMount(5, "3001", 1, 0);  // no base mount: its own clips
  AddMount(6, "3001", 2, 7);  // shares mount 7's clips
  UICharacterModel* mount = Mount();
  mount->SetMountID(5);
  mount->UpRideByMountsPanel();
  // Being seated and having the clips are separate steps, so the wait also needs cor_loadrideclip
  // to be empty. It gets 60 frames instead of the default 30.
  StepUntil([&] { return SeatOf(UICharacterModel::Boy) && mount->cor_loadrideclip.empty(); }, 60);
  auto* animator = UICharacterModel::Boy->gameObject()->GetComponent<engine::Animator>();
  auto overrides = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  ASSERT_TRUE(overrides);
  ASSERT_TRUE(overrides->Get("ride_idle_1"));
  // The override is keyed by the controller's own clip name, while the clip behind it comes from
  // the animation bundle under the mount's number.
  EXPECT_EQ(overrides->Get("ride_idle_1")->name(), "ride_5_idle_1");
  // Mount 5 has one seat and the player is of sex 1, so only the boy shows. The other two riders
  // exist but stay hidden.
  EXPECT_FALSE(UICharacterModel::Girl->gameObject()->activeSelf());
  EXPECT_FALSE(UICharacterModel::Other->gameObject()->activeSelf());

  mount->DownRideByMountsPanel();
  Step();
  // Unlike DownRide, which hides the riders, the panel's dismount gets rid of them, and the
  // reference is empty a frame later.
  EXPECT_FALSE(UICharacterModel::Boy);
  mount->DownRideByMountsPanel();  // nobody rides: nothing

  mount->SetMountID(6);
  mount->UpRideByMountsPanel();
  StepUntil([&] { return SeatOf(UICharacterModel::Girl) && mount->cor_loadrideclip.empty(); }, 60);
  auto* boyAnimator = UICharacterModel::Boy->gameObject()->GetComponent<engine::Animator>();
  auto shared = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(boyAnimator->runtimeAnimatorController());
  ASSERT_TRUE(shared && shared->Get("ride_idle_1"));
  // Mount 6 has base mount 7, so the clip number is 7 and not 6. Only the boy is checked, as the
  // woman's bundle holds no clip for mount 7.
  EXPECT_EQ(shared->Get("ride_idle_1")->name(), "ride_7_idle_1");

  ExpectError("坐骑404不存在");
  mount->SetMountID(404);
  // No row has id 404, so the call logs an error and must leave the count of riders untouched.
  const int32_t before = mount->RoleCount;
  mount->UpRideByMountsPanel();
  EXPECT_EQ(mount->RoleCount, before);
}

TEST_F(UICharacterModelTest, RoleBodiesAreScaledAndReportWhenDressed) {
  // UI_scale stays at its default of 1, so the 1.5 expected below can only come from scale.
  AddUnit(1, "man", 1.5f);
  SceneObject* parent = SceneObject::Create("PlayerPos");
  UICharacterModel* dressed = nullptr;
  // The outfit has three slots here instead of nine. The callback is held back until the body is
  // dressed, which is why fashionLoaded can be checked without another wait.
  UICharacterModel::CreateRoleModel(1, {11001, 0, 11002}, parent, [&](UICharacterModel* m) { dressed = m; });
  StepUntil([&] { return dressed != nullptr; });
  EXPECT_EQ(dressed->gameObject()->parent(), parent);
  EXPECT_EQ(dressed->gameObject()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  EXPECT_TRUE(dressed->fashionLoaded);
  // The combined mesh takes its name from the body object, which keeps the "(Clone)" ending of an
  // instantiated template.
  EXPECT_EQ(dressed->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh()->name, "combine:man(Clone)");
}

}  // namespace
}  // namespace modeltest
