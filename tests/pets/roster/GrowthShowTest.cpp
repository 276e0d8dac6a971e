// [pets][roster][WinPetEvoEffect][WinPetUpgradeSuccessEffect] The growth
// shows on the sample package against the fake game server: the pet
// window's answers, the evolution show on the stepped clock with its
// overlay and the counted hide of the interface, and the success window's
// count-up and snapshot.
#include <gmock/gmock.h>

#include <cmath>

#include "PetShowTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "engine/system/LayerMask.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/pet/pet.pb.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ::testing::Contains;
using Type = WinPetUpgradeSuccessEffect::Upgrade_Effect_Type;

// With both per factors at 1.0, the gains the tests expect are plain differences of the base
// values: an hp base of 100 before and 220 after shows as [+120].
Pb::Pet_BattleAttrs Attrs(int32_t id, double hp, double att) {
  Pb::Pet_BattleAttrs a;
  a.set_id(id);
  a.set_finalhpbase(hp);
  a.set_finalhpper(1.0);
  a.set_finalattbase(att);
  a.set_finalattper(1.0);
  return a;
}

// The tests open the pet window, push a server answer and then step the clock by hand. Effect(),
// Overlay() and Success() look their window up afresh on every call, because the shows open and
// close these windows while a test runs; a pointer kept across steps may outlive its window.
class GrowthShowTest : public rostertest::PetShowTest {
 protected:
  // Returns void because the ASSERT_ macros need that. Effect() and HubShown() both start from
  // WinPet::Find(), so this has to run before either can give a useful answer.
  void OpenHub() {
    auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    hub->Open();
    ASSERT_TRUE(StepUntil([&] { return WinPet::Find() != nullptr; }));
    StepWithIo(3);
  }
  // Pet 5 (kind 1) evolves into kind 2.
  void Evolve(bool heterochrome = false) {
    // The push is followed by two waits: first for the show and its overlay with the skip button,
    // then for both models. After a successful return the callers use Effect(), Overlay() and
    // Model() without null checks.
    Pb::Pet_Evo_Response r;
    r.set_id(5);
    r.set_protoid(2);
    // The flag lives on the pet and not in the answer, so it is set before the push, in time for
    // the models to be built. It is written on every call, so a plain Evolve() also clears it.
    Model::User::Me->GetPet(5)->isHeterochrome = heterochrome;
    *r.mutable_oldattrs() = Attrs(5, 100, 100);
    *r.mutable_newattrs() = Attrs(5, 150, 120);
    r.set_oldpower(500);
    r.set_newpower(700);
    ASSERT_TRUE(Push(30013, r));
    ASSERT_TRUE(Pump([&] { return Effect() && Overlay() && Overlay()->skip_btn; }));
    ASSERT_TRUE(Pump([&] { return Model("model0") && Model("model1"); }));
  }
  WinPetEvoEffect* Effect() {
    // Null without a pet window, and also when the window holds no effect or one of another type,
    // since dynamic_cast passes null through.
    WinPet* hub = WinPet::Find();
    return hub ? dynamic_cast<WinPetEvoEffect*>(hub->winPetEvoEffect.get()) : nullptr;
  }
  WinPetEvoEffectEnd* Overlay() { return manager().GetWindow<WinPetEvoEffectEnd>(); }
  WinPetUpgradeSuccessEffect* Success() { return manager().GetWindow<WinPetUpgradeSuccessEffect>(); }
  // The method shares its name with the Model namespace. Model::User still resolves inside the
  // class, because a name before :: is looked up among namespaces and types only.
  SceneObject* Model(const char* name) {
    WinPetEvoEffect* e = Effect();
    // Every missing link gives null, so the method can serve as a wait condition. Hidden children
    // have to be found too: the tests read activeSelf() as false through it.
    SceneObject* platform = e ? e->role_platform_tran.get() : nullptr;
    return platform ? platform->FindChild(name) : nullptr;
  }
  // Steps until `seconds` of the show have passed.
  void ShowAt(double seconds) {
    while (Effect() && Effect()->Elapsed() < seconds) Step();
  }
  // Knows two states of animator layer 0; any other comes back as "?", so a failed comparison
  // prints a readable value.
  static std::string State(SceneObject* model) {
    auto* anim = model->GetComponent<engine::Animator>();
    for (const char* name : {"pet_idle", "pet_pose"})
      if (anim->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "?";
  }
  // Needs an open pet window. Hiding the interface switches its "bg" child off, while the window
  // itself stays open and can still be found.
  bool HubShown() { return WinPet::Find()->gameObject()->Find("bg")->activeSelf(); }
};

// The old form is alone on the platform at 3 s, both forms are hidden at 5 s, the new form poses
// from 8 s, and at 10 s the show ends and the overlay swaps its skip button for the closing note.
TEST_F(GrowthShowTest, TheShowKeepsItsTimelineAndEndsAfterTenSeconds) {
  OpenHub();
  Evolve();
  // The interface stays hidden as long as a token lives, so one show must hold exactly one.
  EXPECT_EQ(PetEvoHideToken::LiveCount(), 1);
  EXPECT_FALSE(HubShown());
  EXPECT_THAT(*calls_, Contains("HideHome"));
  EXPECT_THAT(*calls_, Contains("Sound event:/UI/宠物进化"));
  // ShowAt stops on the first frame at or past the given time, so a check after it may run
  // slightly late but not early.
  ShowAt(3.0);
  EXPECT_TRUE(Model("model0")->activeSelf());
  EXPECT_FALSE(Model("model1")->activeSelf());
  EXPECT_EQ(Model("model0")->GetComponent<engine::Animator>()->GetInteger("actionType"), 2);
  ShowAt(5.0);
  EXPECT_FALSE(Model("model0")->activeSelf());
  EXPECT_FALSE(Model("model1")->activeSelf());
  ShowAt(8.0);
  // Extra frames after the 8 s mark let the new form be switched on and its animator enter the
  // pose before the state is read.
  Step();
  Step();
  EXPECT_TRUE(Model("model1")->activeSelf());
  EXPECT_EQ(State(Model("model1")), "pet_pose");
  EXPECT_TRUE(Overlay()->skip_btn->activeSelf());
  EXPECT_FALSE(Effect()->IsEnd);
  ShowAt(10.1);
  Step();
  EXPECT_TRUE(Effect()->IsEnd);
  EXPECT_FALSE(Overlay()->skip_btn->activeSelf());
  EXPECT_TRUE(Overlay()->info_text->activeSelf());
  auto* note = Overlay()->info_text->GetComponent<engine::Graphic>();
  // The note's alpha is compared across a single frame, so the fade must already be running
  // downwards here.
  const float a0 = note->color().a;
  Step();
  EXPECT_LT(note->color().a, a0);
}

// Two runs: a skip at 2 s, before the new form has appeared, must show it and start its pose; a
// skip at 9 s, after the pose began, must not start another.
TEST_F(GrowthShowTest, SkipShowsTheNewFormJumpsEveryAnimatorToItsEndAndPosesOnlyOnce) {
  OpenHub();
  Evolve();
  ShowAt(2.0);
  Overlay()->Skip();
  Step();
  EXPECT_TRUE(Effect()->IsEnd);
  EXPECT_FALSE(Model("model0")->activeSelf());
  EXPECT_TRUE(Model("model1")->activeSelf());
  EXPECT_EQ(State(Model("model1")), "pet_pose");
  auto* show = Effect()->gameObject()->Find("jinghua1")->GetComponent<engine::Animator>();
  // normalizedTime reaches 1 at the end of a clip, so this value after only 2 s of show proves the
  // jump.
  EXPECT_GE(show->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
  EXPECT_FALSE(Overlay()->skip_btn->activeSelf());
  EXPECT_TRUE(Overlay()->info_text->activeSelf());
  EXPECT_TRUE(HubShown() == false);

  // Skipped between 8 and 10 s: the pose already ran and does not start again.
  Overlay()->CloseByTap();
  StepWithIo(3);
  // The tap on the overlay opened the success window. It is closed here so that the second
  // evolution starts from the pet window alone.
  manager().CloseWindow(Success());
  StepWithIo(3);
  Evolve();
  ShowAt(8.2);
  Step();
  // The pose must be running before the skip; without this check, the idle state found below would
  // prove nothing about a second pose.
  ASSERT_EQ(State(Model("model1")), "pet_pose");
  ShowAt(9.0);
  Overlay()->Skip();
  Step();
  Step();
  // Jumped to the end of the pose, back to idle, and no second pose.
  EXPECT_EQ(State(Model("model1")), "pet_idle");
  EXPECT_EQ(Model("model1")->GetComponent<engine::Animator>()->GetInteger("actionType"), 0);
}

TEST_F(GrowthShowTest, ATapBringsTheInterfaceBackEndsTheSceneAndOpensTheEvolutionSuccessWindow) {
  OpenHub();
  Evolve();
  ShowAt(1.0);
  SceneObject* scene = Effect()->gameObject();
  // The Ref turns false once the scene object is destroyed, which a raw pointer could not show.
  engine::Ref<SceneObject> sceneRef(scene);
  Overlay()->CloseByTap();
  StepWithIo(2);
  EXPECT_FALSE(sceneRef);
  EXPECT_EQ(PetEvoHideToken::LiveCount(), 0);
  EXPECT_TRUE(HubShown());
  EXPECT_THAT(*calls_, Contains("ShowHome"));
  // Waited for with Pump, as the success window can arrive some frames after the scene has gone.
  ASSERT_TRUE(Pump([&] { return Success() != nullptr; }));
  EXPECT_EQ(Success()->upgrade_Effect_Type, Type::EVOLVEMENT);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(GrowthShowTest, AnOverlayClosedByAMapChangeEndsTheShowAndBringsTheInterfaceBack) {
  OpenHub();
  Evolve();
  engine::Ref<SceneObject> sceneRef(Effect()->gameObject());
  manager().CloseWindow(Overlay());  // what a map change does to the open windows
  StepWithIo(3);
  EXPECT_FALSE(sceneRef);
  EXPECT_EQ(PetEvoHideToken::LiveCount(), 0);
  EXPECT_TRUE(HubShown());
  EXPECT_THAT(*calls_, Contains("ShowHome"));
  // This is what sets a forced close apart from a tap: the clean-up is the same, but no success
  // window follows.
  EXPECT_EQ(Success(), nullptr);
}

TEST_F(GrowthShowTest, AHeterochromeFormWearsTheColourVariantOnEverySkinnedMesh) {
  OpenHub();
  // The snapshot stands for the form before the evolution. With its flag off and the pet's flag
  // on, the old model must keep _Kind 0 while the new one gets 3.
  Model::User::Me->GetPet(5)->SavePetBefore()->isHeterochrome = false;
  Evolve(true);
  // The argument true includes inactive children. It is needed here because the new form is still
  // hidden this early in the show.
  for (auto* renderer : Model("model1")->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Kind"), 3);
  for (auto* renderer : Model("model0")->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Kind"), 0);
  EXPECT_EQ(Model("model1")->layer(), engine::LayerMask::NameToLayer("TerrainProjector"));
}

// --- The success window ---

TEST(UpgradeSuccessSteps, TheCountUpStepGrowsWithTheTotal) {
  struct Case {
    float max, step;
  };
  // Many cases sit on both sides of a bound: 49 still steps by 3 and 50 by 5, 99999 by 1500 and
  // 100000 by 5000. The step sets the length of the count: a total of 120 with step 10 takes 12
  // frames.
  for (const Case& c : {Case{0, 3}, Case{49, 3}, Case{50, 5}, Case{120, 10}, Case{500, 30}, Case{1000, 50},
                        Case{5000, 150}, Case{10000, 500}, Case{50000, 1500}, Case{99999, 1500}, Case{100000, 5000},
                        Case{999999, 5000}, Case{1000000, 50000}, Case{10000000, 500000}, Case{90000000, 500000},
                        Case{100000000, 5000000}, Case{1e10f, 5e8f}}) {
    EXPECT_EQ(WinPetUpgradeSuccessEffect::GetAddNum(c.max), c.step) << c.max;
  }
}

class UpgradeSuccessTest : public GrowthShowTest {
 protected:
  void StarUp(double oldHp, double newHp, double oldAtt, double newAtt, int64_t oldPower, int64_t newPower) {
    Pb::Pet_UpgradeStar_Response r;
    r.set_id(5);
    // One above the pet's present star, so the answer is a rise whatever the sample pet starts
    // with.
    r.set_star(Model::User::Me->GetPet(5)->StarLv + 1);
    *r.mutable_oldattrs() = Attrs(5, oldHp, oldAtt);
    *r.mutable_newattrs() = Attrs(5, newHp, newAtt);
    r.set_oldpower(oldPower);
    r.set_newpower(newPower);
    ASSERT_TRUE(Push(30011, r));
    // The type is part of the condition because a success window of another kind may already be
    // open; without it the wait could end on that older window.
    ASSERT_TRUE(Pump([&] { return Success() && Success()->winPetParent && Success()->upgrade_Effect_Type == Type::UPGRADE_STAR; }));
  }
  std::string Gain(int slot) { return LabelOf(Success()->property_text1s[static_cast<size_t>(slot)].get()); }
};

TEST_F(UpgradeSuccessTest, GainsCountUpFrameByFrameAndZeroGainsShowAtOnce) {
  OpenHub();
  StarUp(100, 220, 100, 149, 500, 500);
  WinPetUpgradeSuccessEffect* win = Success();
  EXPECT_THAT(*calls_, Contains("Sound event:/UI/old/UImusic/PM_UIAudio_Upgrade"));
  // The show starts with one second of title and cells.
  while (!win->property_text1s[0]->activeSelf()) Step();
  std::vector<std::string> hp;
  while (hp.empty() || hp.back() != "[+120]") {
    hp.push_back(Gain(0));
    Step();
  }
  // The step for 120 is 10, so the label runs [+10], [+20] and on to [+120]: 12 samples, one per
  // frame.
  EXPECT_EQ(hp.size(), 12u);
  EXPECT_EQ(hp.front(), "[+10]");
  std::vector<std::string> att;
  while (att.empty() || att.back() != "[+49]") {
    att.push_back(Gain(1));
    Step();
  }
  // The step for 49 is 3. Sixteen steps reach 48, and the seventeenth would give 51 but is held at
  // the total of 49.
  EXPECT_EQ(att.size(), 17u);
  EXPECT_EQ(att[15], "[+48]");
  // The other slots gained nothing and show it at once.
  Step();
  EXPECT_EQ(Gain(2), "[+0]");
  StepSeconds(0.5);
  // Power did not rise: the old power, and the gain label is never written
  // (it keeps the template's empty text).
  EXPECT_TRUE(win->tip_obj->activeSelf());
  EXPECT_EQ(LabelOf(win->chaonengli_text0.get()), std::to_string(win->power_before));
  EXPECT_EQ(win->power, win->power_before);
  EXPECT_EQ(LabelOf(win->chaonengli_text1.get()), "");
  EXPECT_FALSE(win->IsPlayAnmi);
  // With the show over, this call closes the window; while IsPlayAnmi is still true it would only
  // cut the show short.
  win->EndPlayAnmi();
  StepWithIo(3);
  EXPECT_EQ(Success(), nullptr);
}

// IsSwitchEvoPropertyState decides what a tap does once the show is over: 0, the panel has not
// come and the tap is ignored; 1, the tap starts the switch; 2, the switch is running and the tap
// is ignored; 3, the second panel stands and the tap closes the window.
TEST_F(UpgradeSuccessTest, AnEvolutionWindowIgnoresTapsUntilItsPanelHasComeAndSwitchesPanelsOnATap) {
  OpenHub();
  WinPetUpgradeSuccessEffect::Show(Type::EVOLVEMENT, 5);
  ASSERT_TRUE(Pump([&] { return Success() && Success()->winPetParent; }));
  WinPetUpgradeSuccessEffect* win = Success();
  rostertest::ExpectNoClickKind({win->gameObject()});
  EXPECT_TRUE(win->property_bg0->activeSelf());
  EXPECT_FALSE(win->property_bg->activeSelf());
  win->EndPlayAnmi();  // cuts the show short
  EXPECT_FALSE(win->IsPlayAnmi);
  win->EndPlayAnmi();  // state 0: nothing
  // Gives a wrongly started close a frame to show itself before the window is checked.
  Step();
  EXPECT_EQ(win->IsSwitchEvoPropertyState, 0);
  EXPECT_EQ(Success(), win);
  StepSeconds(0.5);
  EXPECT_EQ(win->IsSwitchEvoPropertyState, 1);
  win->EndPlayAnmi();
  EXPECT_EQ(win->IsSwitchEvoPropertyState, 2);
  win->EndPlayAnmi();  // during the switch: nothing
  StepSeconds(1.1);
  EXPECT_EQ(win->IsSwitchEvoPropertyState, 3);
  EXPECT_TRUE(win->property_bg->activeSelf());
  EXPECT_FALSE(win->property_bg0->activeSelf());
  win->EndPlayAnmi();
  StepWithIo(3);
  EXPECT_EQ(Success(), nullptr);
}

TEST_F(UpgradeSuccessTest, AStarUpAnswerDuringALevelUpWindowShowsTheStarUpsOwnGains) {
  OpenHub();
  Model::Pet* pet = Model::User::Me->GetPet(5);
  // A level-up window is open: its snapshot is one level behind.
  pet->SavePetBefore()->Lv = pet->Lv - 1;
  WinPetUpgradeSuccessEffect::Show(Type::UPGRADE, 5);
  ASSERT_TRUE(Pump([&] { return Success() && Success()->winPetParent; }));
  // The star-up answer: the controller writes the old values into the
  // snapshot, the window closes the level-up window and opens its own.
  StarUp(100, 180, 100, 130, 500, 640);
  // Fetched only after StarUp, since the level-up window opened earlier has been replaced by then.
  WinPetUpgradeSuccessEffect* win = Success();
  // The gains come from the answer's own values: 180 - 100 = 80 and 130 - 100 = 30.
  EXPECT_EQ(win->save_pet_property_values_add[0], 80);
  EXPECT_EQ(win->save_pet_property_values_add[1], 30);
  // Two taps: the first ends the running show, the second closes the window.
  win->EndPlayAnmi();
  win->EndPlayAnmi();
  StepWithIo(3);
  // Closed by its tap, the window brings the snapshot up to the pet.
  EXPECT_EQ(pet->SavePetBefore()->Power, pet->Power);
  EXPECT_EQ(pet->SavePetBefore()->StarLv, pet->StarLv);
}

}  // namespace
