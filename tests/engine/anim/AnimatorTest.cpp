#include <gtest/gtest.h>

#include <functional>

#include "AnimTestSupport.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

constexpr double kFrame = 0.125;  // exact in binary, so normalized times compare exactly

// idle -> run on actionType 2; run -> idle on interrupt (0.25 s); any state
// -> attack on the trigger "attack" (not to itself); attack -> idle at its
// end (exit time 1, 0.125 s); "hit" is reached by Play only.
constexpr const char* kController = R"({
  "parameters": [{"name": "actionType", "type": "Int"}, {"name": "interrupt", "type": "Bool"},
                 {"name": "attack", "type": "Trigger"}, {"name": "speed", "type": "Float"}],
  "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
    {"name": "idle", "clip": "idle",
     "transitions": [{"to": "run", "duration": 0, "conditions": [{"parameter": "actionType", "mode": "Equals", "threshold": 2}]}]},
    {"name": "run", "clip": "run",
     "transitions": [{"to": "idle", "duration": 0.25, "fixedDuration": true,
                      "conditions": [{"parameter": "interrupt", "mode": "If"}]}]},
    {"name": "attack", "clip": "attack",
     "transitions": [{"to": 0, "hasExitTime": true, "exitTime": 1, "duration": 0.125, "fixedDuration": true}]},
    {"name": "hit", "clip": "hit"}],
   "anyStateTransitions": [{"to": "attack", "duration": 0, "canTransitionToSelf": false,
                            "conditions": [{"parameter": "attack", "mode": "If"}]}]}]})";

class AnimatorTest : public engine::testing::RuntimeFixture {
 public:
  void SetUp() override {
    RuntimeFixture::SetUp();
    bundle_ = MakeBundle("anim_test", {Clip("idle", 1, true), Clip("run", 0.5f, true), Clip("attack", 1, false),
                                       Clip("hit", 0.5f, false), Clip("run_fast", 0.25f, true),
                                       {AssetKind::AnimatorController, "role", kController}});
    ASSERT_TRUE(bundle_);
    controller_ = bundle_->LoadAsset<AnimatorController>("role");
    ASSERT_TRUE(controller_);
  }
  Animator* MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller) {
    auto* animator = SceneObject::Create("body")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(std::move(controller));
    return animator;
  }
  void Frames(int n) { StepFrames(n, kFrame); }

  std::shared_ptr<AssetBundle> bundle_;
  std::shared_ptr<AnimatorController> controller_;
};

std::string StateName(const AnimatorStateInfo& info) {
  for (const char* name : {"idle", "run", "attack", "hit"})
    if (info.IsName(name)) return name;
  return "?";
}

TEST_F(AnimatorTest, ParameterChangesAndFramesGiveStatesTimesAndTransitions) {
  struct Case {
    const char* what;
    std::function<void(Animator&, AnimatorTest&)> act;
    const char* state;
    float normalizedTime;
    bool inTransition;
    const char* next;  // destination while in transition
  };
  const auto frames = [](int n) { return [n](Animator&, AnimatorTest& t) { t.Frames(n); }; };
  const std::vector<Case> cases = {
      {"the default state plays", frames(3), "idle", 0.375f, false, ""},
      {"a looping state's time grows past 1",
       frames(10), "idle", 1.25f, false, ""},
      {"an int condition switches at once with zero duration",
       [](Animator& a, AnimatorTest& t) { a.SetInteger("actionType", 2); t.Frames(1); }, "run", 0, false, ""},
      {"the new state advances from the next frame",
       [](Animator& a, AnimatorTest& t) { a.SetInteger("actionType", 2); t.Frames(3); }, "run", 0.5f, false, ""},
      {"a timed transition blends both states",
       [](Animator& a, AnimatorTest& t) {
         a.SetInteger("actionType", 2);
         t.Frames(2);
         a.SetBool("interrupt", true);
         t.Frames(2);
       }, "run", 0.75f, true, "idle"},
      {"and ends after its duration",
       [](Animator& a, AnimatorTest& t) {
         a.SetInteger("actionType", 2);
         t.Frames(2);
         a.SetBool("interrupt", true);
         a.SetInteger("actionType", 0);
         t.Frames(4);
       }, "idle", 0.375f, false, ""},
      {"a trigger fires the any-state transition",
       [](Animator& a, AnimatorTest& t) { a.SetTrigger("attack"); t.Frames(1); }, "attack", 0, false, ""},
      {"the any-state transition leaves from any state",
       [](Animator& a, AnimatorTest& t) {
         a.SetInteger("actionType", 2);
         t.Frames(2);
         a.SetTrigger("attack");
         t.Frames(3);
       }, "attack", 0.25f, false, ""},
      {"a reset trigger fires nothing",
       [](Animator& a, AnimatorTest& t) { a.SetTrigger("attack"); a.ResetTrigger("attack"); t.Frames(2); },
       "idle", 0.25f, false, ""},
      {"exit time starts the way back at the clip's end",
       [](Animator& a, AnimatorTest& t) { a.SetTrigger("attack"); t.Frames(9); }, "attack", 1, true, "idle"},
      {"a state that does not loop keeps counting past its end while leaving",
       [](Animator& a, AnimatorTest& t) { a.SetTrigger("attack"); t.Frames(10); }, "idle", 0.125f, false, ""},
      {"Play jumps at the next step",
       [](Animator& a, AnimatorTest& t) { a.Play("hit"); t.Frames(1); }, "hit", 0.25f, false, ""},
      {"Play of the state already playing goes on without a time",
       [](Animator& a, AnimatorTest& t) { t.Frames(2); a.Play("idle"); t.Frames(1); }, "idle", 0.375f, false, ""},
      {"and starts it again with one",
       [](Animator& a, AnimatorTest& t) { t.Frames(2); a.Play("idle", 0, 0); t.Frames(1); }, "idle", 0.125f, false,
       ""},
      {"Play by full path with a start time",
       [](Animator& a, AnimatorTest& t) { a.Play("Base Layer.run", 0, 0.5f); t.Frames(1); }, "run", 0.75f, false, ""},
      {"CrossFade runs a transition of a part of the source length",
       [](Animator& a, AnimatorTest& t) { a.CrossFade("hit", 0.5f); t.Frames(2); }, "idle", 0.25f, true, "hit"},
      {"CrossFadeInFixedTime ends after its seconds (a requested fade steps both states from its first frame)",
       [](Animator& a, AnimatorTest& t) { a.CrossFadeInFixedTime("hit", 0.25f); t.Frames(3); }, "hit", 0.75f, false,
       ""},
      {"speed scales the step",
       [](Animator& a, AnimatorTest& t) { a.SetSpeed(2); t.Frames(2); }, "idle", 0.5f, false, ""},
      {"an override controller's clip changes the state's length",
       [](Animator& a, AnimatorTest& t) {
         auto over = std::make_shared<AnimatorOverrideController>(t.controller_);
         ASSERT_TRUE(over->Set("run", t.bundle_->LoadAsset<AnimationClip>("run_fast")));
         a.SetRuntimeAnimatorController(over);
         a.SetInteger("actionType", 2);
         t.Frames(2);
       }, "run", 0.5f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Animator* animator = MakeAnimator(controller_);
    Step(0);  // the frame that enables it
    c.act(*animator, *this);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(StateName(info), c.state);
    EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime);
    EXPECT_EQ(animator->IsInTransition(0), c.inTransition);
    if (c.inTransition) {
      EXPECT_EQ(StateName(animator->GetNextAnimatorStateInfo(0)), c.next);
    }
    DestroyImmediate(animator->gameObject());
  }
}

TEST_F(AnimatorTest, TriggersAreConsumedOnlyByTheTransitionTheyFire) {
  Animator* animator = MakeAnimator(controller_);
  animator->SetTrigger("attack");
  EXPECT_TRUE(animator->IsTriggerSet("attack"));
  Step(kFrame);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FALSE(animator->IsTriggerSet("attack"));
  // Inside "attack" the any-state transition may not go to itself: the
  // trigger stays set until a transition uses it.
  animator->SetTrigger("attack");
  Frames(3);
  EXPECT_TRUE(animator->IsTriggerSet("attack"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
  // Back in idle (exit time) it fires at once and is gone.
  Frames(7);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
  EXPECT_FALSE(animator->IsTriggerSet("attack"));
}

TEST_F(AnimatorTest, InfoAndParametersReadBackAndUnknownNamesChangeNothing) {
  Animator* animator = MakeAnimator(controller_);
  EXPECT_TRUE(animator->isInitialized());
  const AnimatorStateInfo idle = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(idle.shortNameHash, Animator::StringToHash("idle"));
  EXPECT_EQ(idle.fullPathHash, Animator::StringToHash("Base Layer.idle"));
  EXPECT_FLOAT_EQ(idle.length, 1);
  EXPECT_TRUE(idle.loop);
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("idle"));
  animator->SetInteger(Animator::StringToHash("actionType"), 7);
  EXPECT_EQ(animator->GetInteger("actionType"), 7);
  animator->SetFloat("speed", 0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
  animator->SetInteger("missing", 1);
  animator->SetBool("actionType", true);  // an int, not a bool
  EXPECT_TRUE(log().Contains("parameter 'missing' does not exist"));
  EXPECT_TRUE(log().Contains("parameter 'actionType' is a int, not a bool"));
  EXPECT_EQ(animator->GetInteger("actionType"), 7);
  animator->Play("nowhere");
  EXPECT_TRUE(log().Contains("no state 'nowhere'"));
  EXPECT_EQ(animator->layerCount(), 1);
  EXPECT_EQ(animator->GetLayerName(0), "Base Layer");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);
  // Out-of-range layers read as nothing.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).shortNameHash, 0);
  EXPECT_FALSE(animator->IsInTransition(-1));
}

TEST_F(AnimatorTest, UpdateZeroAppliesRequestsAndAnOverrideOverTheSameControllerKeepsTheState) {
  Animator* animator = MakeAnimator(controller_);
  Frames(2);
  animator->SetInteger("actionType", 2);
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

  auto over = std::make_shared<AnimatorOverrideController>(controller_);
  animator->SetRuntimeAnimatorController(over);
  ASSERT_TRUE(over->Set("run", bundle_->LoadAsset<AnimationClip>("run_fast")));
  EXPECT_FALSE(over->Set("no_such_clip", nullptr));
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
  EXPECT_EQ(animator->GetInteger("actionType"), 2);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
  EXPECT_EQ(over->Get("run")->name(), "run_fast");
  // None gives the original back.
  over->Set("run", nullptr);
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

  // Another controller starts afresh.
  auto other = std::make_shared<AnimatorController>(*controller_);
  animator->SetRuntimeAnimatorController(other);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_EQ(animator->GetInteger("actionType"), 0);
}

TEST_F(AnimatorTest, AnimatorsStepOnTheEngineClockUnlessUnscaledAndStopWhenDisabled) {
  Animator* scaled = MakeAnimator(controller_);
  Animator* unscaled = MakeAnimator(controller_);
  unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  unscaled->SetCullingMode(AnimatorCullingMode::CullCompletely);
  Animator* disabled = MakeAnimator(controller_);
  disabled->SetEnabled(false);
  Time::SetTimeScale(0.5f);
  Frames(2);
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
  EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_EQ(unscaled->cullingMode(), AnimatorCullingMode::CullCompletely);
  EXPECT_FLOAT_EQ(disabled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(AnimatorSystem::count(), 2u);
}

TEST_F(AnimatorTest, AControllerDestroyedWithItsBundleStopsTheAnimator) {
  Animator* animator = MakeAnimator(controller_);
  Frames(1);
  bundle_->Unload(true);
  Frames(2);
  EXPECT_FALSE(animator->isInitialized());
  EXPECT_EQ(animator->layerCount(), 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(AnimatorTest, TheCurrentClipIsToldAndPlayingItAtTimeOneJumpsToItsEnd) {
  Animator* animator = MakeAnimator(controller_);
  Frames(1);
  auto clips = animator->GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip->name(), "idle");
  EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());
  animator->Play("attack", 0);
  Frames(1);
  ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
  // Played at normalized time 1, the non-looping attack has ended: its exit
  // transition to idle runs at once.
  animator->Play(animator->GetCurrentAnimatorClipInfo(0)[0].clip->name(), 0, 1);
  Frames(1);
  EXPECT_TRUE(animator->IsInTransition(0) || animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_TRUE(MakeAnimator(nullptr)->GetCurrentAnimatorClipInfo(0).empty());
}

}  // namespace
}  // namespace engine::test
