// The player's looks: the X-ray shader, adornments, marks, footsteps.
#include "actors/ActorTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

namespace actortest {
namespace {

using engine::SceneObject;
using engine::Vector3;

// CheckXRay is called alike for both players, so the different outcome comes from whose body it
// is: the own body changes to the X-ray shader and the other keeps its painted one.
TEST_F(ActorTest, TheXRayShaderGoesOnTheOwnBodyOnly) {
  Player::XRayShader = std::make_shared<engine::Shader>("characterXRay", "Custom/CharacterXRay");
  auto painted = std::make_shared<engine::Shader>("character", "Character/Hand Painted");
  AddClothes(31, "part31", {1}, 1);
  Player* me = AddMe();
  Player* other = Add(Role(7));
  ShowBody(other);
  for (Player* p : {me, other}) {
    // The fixture's body template has only an Animator, so a renderer is added to have a shader to
    // read. Each player gets a separate material over the same shader; with one shared material, a
    // change on the own body would show on the other too.
    auto* renderer = p->mainBody->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("m", painted);
    renderer->SetSharedMaterials({material});
  }
  // What the fashion combination's callback runs on the body.
  for (Player* p : {me, other}) p->CheckXRay(p->mainBody.get(), false);
  auto shaderOf = [](Player* p) { return p->mainBody->GetComponent<engine::Renderer>()->sharedMaterial()->shader(); };
  EXPECT_EQ(shaderOf(me), Player::XRayShader);
  EXPECT_EQ(shaderOf(other), painted);
  Player::XRayShader = nullptr;
}

// Slot 8 lands at index 1 of the array, that is the slot less 7. The piece with slot 5 has no such
// place, and the checks on indexes 0 and 2 show that it isn't moved to a free one.
TEST_F(ActorTest, AdornmentsHangOnTheirPointsAndABadSlotIsSkipped) {
  AddClothes(14195096, "14195096", {8}, 1, 1, "NeckPoint");
  AddClothes(14195097, "14195097", {5}, 1, 1, "BackPoint");  // first slot not 7..9
  Player* me = AddMe();
  // SetUp already loaded a "characters" bundle, so its entry is emptied before one with the two
  // extra templates takes the name.
  BundleLoader::bundlesLoaded.Set("characters", nullptr);
  auto files = RoleFiles();
  files["templates/14195096.json"] = R"({"name": "a"})";
  files["templates/14195097.json"] = R"({"name": "b"})";
  AddBundle("characters", files);
  // Cleared first, so that the wait below ends on this update's loading and not on an earlier
  // one's.
  me->loadAbornCompate = false;
  me->UpdateAbornFashion({"14195096", "14195097", "0"});
  StepUntil([&] { return me->loadAbornCompate; });
  ASSERT_TRUE(me->AbornFashionObjArray[1]);
  EXPECT_EQ(me->AbornFashionObjArray[1]->parent()->name(), "NeckPoint");
  EXPECT_FALSE(me->AbornFashionObjArray[0]);
  EXPECT_FALSE(me->AbornFashionObjArray[2]);
  // The next update empties the slots; the old adornment goes at the end
  // of the frame.
  const engine::Ref<engine::SceneObject> old(me->AbornFashionObjArray[1].get());
  me->UpdateAbornFashion({"0", "0", "0"});
  EXPECT_FALSE(me->AbornFashionObjArray[1]);
  EXPECT_TRUE(old);
  StepFrames(1);
  EXPECT_FALSE(old);
}

TEST_F(ActorTest, FootstepsAlternateAndMixTheGroundAndTheRain) {
  engine::AudioSystem::LoadBank("footsteps", R"({"events": [{"path": "event:/player/footsteps", "length": 300}]})",
                                true);
  Player* me = AddMe();
  // The first two results fit (rain - 0.1) / 3: 0.89 / 3 = 0.2967 and 3 / 3 = 1. Rain of 0.5 would
  // give 0.133 on that line but must give 0, so light rain is silent.
  world_->rain = 0.99f;
  auto params = me->FootstepParameters();
  EXPECT_EQ(params[3], 1);  // no terrain: cement
  EXPECT_NEAR(params[4], 0.2967f, 1e-4f);
  world_->rain = 3.1f;
  EXPECT_FLOAT_EQ(me->FootstepParameters()[4], 1);
  world_->rain = 0.5f;
  EXPECT_FLOAT_EQ(me->FootstepParameters()[4], 0);

  // The first step plays instance 1 and the second instance 0, so a step can ring out while the
  // next begins. Each step sets all five parameters, hence 10 recorded changes for two steps.
  me->PlayFootStep();
  me->PlayFootStep();
  const auto& recorder = engine::AudioSystem::Recorder();
  auto starts = recorder.Of(engine::AudioAction::Start, "event:/player/footsteps");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].instance, me->sound_footsteps[1].Id());
  EXPECT_EQ(starts[1].instance, me->sound_footsteps[0].Id());
  EXPECT_FLOAT_EQ(me->sound_footsteps[1].GetParameterByName("cement"), 1);
  EXPECT_EQ(recorder.Count(engine::AudioAction::Parameter), 10u);
}

TEST_F(ActorTest, FootstepsReadTheTwoAlphaTexturesClampedToTheEdge) {
  Player* me = AddMe({100, 0, 100});  // beyond the 16 x 16 alpha map
  auto* terrainObject = SceneObject::Create("terrain");
  auto* terrain = terrainObject->AddComponent<engine::Terrain>();
  auto data = std::make_shared<engine::TerrainData>();
  data->terrainLayers.resize(8);
  data->SetAlphamapResolution(16);
  engine::Grid3D maps = data->GetAlphamaps(0, 0, 16, 16);
  // Every cell gets the same weights, so the result doesn't depend on which edge cell the clamped
  // position picks.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      maps.at(y, x, 1) = 0.25f;  // grass
      maps.at(y, x, 7) = 0.5f;   // grass, second texture's alpha
      maps.at(y, x, 5) = 0.125f; // cement
    }
  data->SetAlphamaps(0, 0, maps);
  terrain->SetTerrainData(data);
  auto p = me->FootstepParameters();
  // Layers of one ground kind are summed across both textures: 0.25 from layer 1 and 0.5 from
  // layer 7 make 0.75.
  EXPECT_FLOAT_EQ(p[1], 0.75f);
  EXPECT_FLOAT_EQ(p[3], 0.125f);
  EXPECT_FLOAT_EQ(p[0], 0);
}

TEST_F(ActorTest, FightingWhileCapturingShowsOnlyTheCaptureMark) {
  Player* other = Add(Role(7));
  ShowBody(other);
  AddBundle("battle", {{"templates/FX_qiu_dajia01.json", R"({"name": "fight"})"},
                       {"templates/FX_qiu_kaihe01.json", R"({"name": "capture"})"}});
  auto fighting = Role(7);
  fighting.mutable_fightdata()->set_fightstate(2);
  other->OnDataUpdate(fighting, Player::UserModType::BaseUserModMark_FightData);
  StepUntil([&] { return other->FightTipObj.get() != nullptr; });
  EXPECT_TRUE(other->FightTipObj->activeSelf());
  EXPECT_EQ(other->FightTipObj->parent()->name(), "HUD");
  other->SetCaptureState(true);
  StepUntil([&] { return other->CaptureTipObj.get() != nullptr; });
  EXPECT_TRUE(other->CaptureTipObj->activeSelf());
  // The fight mark is only switched off, not destroyed: its object is still there to be asked.
  EXPECT_FALSE(other->FightTipObj->activeSelf());
}

}  // namespace
}  // namespace actortest
