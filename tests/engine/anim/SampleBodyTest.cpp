/*
 * Plays a packaged role body through its animator and checks which state its two layers report as
 * parameters change. The fixture opens the animation and character bundles, instantiates the body
 * and keeps its Animator; the tests then set parameters, step frames and read the states back.
 * Layer 0 shows the idle, run and attack states, layer 1 the riding ones. The second test replaces
 * the controller while a riding state plays.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"

namespace engine::test {
namespace {

// The sample package's role body: the template "man" of bundle
// "characters" plays the controller "role_body" of
// "character/man/animation".
class SampleBodyTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    RegisterAnimTypes();
    const std::string package = MIRVALE_PACKAGE_DIR;
    animation_ = AssetBundle::LoadFromFile(package + "/character/man/animation");
    characters_ = AssetBundle::LoadFromFile(package + "/characters");
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use animator_
    // without checking it again.
    ASSERT_TRUE(animation_ && characters_);
    body_ = Instantiate(characters_->LoadAsset<SceneObjectTemplate>("man"));
    ASSERT_TRUE(body_);
    animator_ = body_->GetComponent<Animator>();
    ASSERT_TRUE(animator_);
  }
  bool In(int layer, const char* state) { return animator_->GetCurrentAnimatorStateInfo(layer).IsName(state); }

  std::shared_ptr<AssetBundle> animation_, characters_;
  SceneObject* body_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(SampleBodyTest, TheBodyIdlesRunsActsOnTheTriggerAndRides) {
  EXPECT_TRUE(animator_->isInitialized());
  EXPECT_EQ(animator_->cullingMode(), AnimatorCullingMode::CullUpdateTransforms);
  EXPECT_EQ(animator_->runtimeAnimatorController()->name(), "role_body");
  EXPECT_EQ(animator_->layerCount(), 2);
  StepFrames(3, 0.1);
  EXPECT_TRUE(In(0, "idle"));
  EXPECT_TRUE(In(1, "none"));

  animator_->SetInteger("actionType", 2);
  StepFrames(3, 0.1);
  EXPECT_TRUE(In(0, "run"));
  animator_->SetInteger("actionType", 0);
  animator_->SetBool("interrupt", true);
  StepFrames(3, 0.1);
  EXPECT_TRUE(In(0, "idle"));
  animator_->SetBool("interrupt", false);

  animator_->SetTrigger("attack");
  StepFrames(2, 0.1);
  EXPECT_TRUE(In(0, "attack_act"));
  // With the two steps above this makes 1.4 seconds since the trigger, and no parameter is touched
  // in between.
  StepFrames(12, 0.1);  // its exit time brings it back
  EXPECT_TRUE(In(0, "idle"));

  animator_->SetInteger("actionType", 49);  // ride_run_2
  StepFrames(3, 0.1);
  EXPECT_TRUE(In(1, "ride_run_2"));
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(1).length, 1);
}

TEST_F(SampleBodyTest, TheOverrideControllerSwapsTheRidingClipsOfMountFive) {
  auto ride5 = animation_->LoadAsset<AnimatorOverrideController>("role_body_ride_5");
  ASSERT_TRUE(ride5);
  int overridden = 0;
  // A pair that carries a clip adds 1; a null clip counts as no override.
  for (const auto& [original, clip] : ride5->GetOverrides()) overridden += clip != nullptr;
  EXPECT_EQ(overridden, 6);
  animator_->SetInteger("actionType", 49);
  StepFrames(3, 0.1);
  ASSERT_TRUE(In(1, "ride_run_2"));
  animator_->SetRuntimeAnimatorController(ride5);
  // A step of zero seconds brings in the new controller without moving time on, so the length read
  // below changes through the swapped clip alone: 0.6 instead of 1.
  animator_->Update(0);
  EXPECT_TRUE(In(1, "ride_run_2"));  // same state machines: the state stays
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(1).length, 0.6f);
}

}  // namespace
}  // namespace engine::test
