#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace engine::test {
namespace {

constexpr double kFrame = 0.125;

// "strike" (1 s, once) calls OnA, OnB, OnC at 0.25, 0.5, 0.75 and OnHit at
// its start; "step" (1 s, looping) calls OnStep at 0.5. Each event carries
// its own label as its argument.
constexpr const char* kStrikeEvents = R"([
  {"time": 0.75, "functionName": "OnC", "stringParameter": "C"},
  {"time": 0.25, "functionName": "OnA", "stringParameter": "A"},
  {"time": 0.5, "functionName": "OnB", "stringParameter": "B"},
  {"time": 0, "functionName": "OnHit", "intParameter": 7}])";
constexpr const char* kStepEvents = R"([{"time": 0.5, "functionName": "OnStep", "stringParameter": "step"}])";

constexpr const char* kController = R"({
  "parameters": [{"name": "go", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "step", "clip": "step",
     "transitions": [{"to": "strike", "duration": 0, "conditions": [{"parameter": "go", "mode": "If"}]}]},
    {"name": "strike", "clip": "strike"}]}]})";

class AnimationEventTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    bundle_ = MakeBundle("events", {Clip("strike", 1, false, kStrikeEvents), Clip("step", 1, true, kStepEvents),
                                    {AssetKind::AnimatorController, "c", kController}});
    ASSERT_TRUE(bundle_);
  }
  std::pair<Animator*, EventLog*> Make(const char* name) {
    SceneObject* body = SceneObject::Create(name);
    auto* events = body->AddComponent<EventLog>();
    auto* animator = body->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(bundle_->LoadAsset<AnimatorController>("c"));
    return {animator, events};
  }
  std::shared_ptr<AssetBundle> bundle_;
};

TEST_F(AnimationEventTest, OneFrameSteppingOverThreeEventsFiresEachOnceInClipOrder) {
  auto [animator, events] = Make("body");
  animator->Play("strike");
  Step(0.875);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"7", "A", "B", "C"}));
  Step(kFrame);
  Step(1);
  EXPECT_EQ(events->calls.size(), 4u);  // the clip does not loop: nothing fires again
}

TEST_F(AnimationEventTest, LoopingClipsFireOncePerPass) {
  auto [animator, events] = Make("body");
  StepFrames(3, kFrame);  // 0.375
  EXPECT_TRUE(events->calls.empty());
  Step(kFrame);  // reaches 0.5 exactly
  EXPECT_EQ(events->calls.size(), 1u);
  Step(kFrame);
  EXPECT_EQ(events->calls.size(), 1u);
  Step(2);  // 0.625 -> 2.625: the passes at 1.5 and 2.5
  EXPECT_EQ(events->calls.size(), 3u);
}

TEST_F(AnimationEventTest, AnEventThatDestroysItsObjectEndsItsCallsAndOthersPlayOn) {
  auto [doomed, doomed_events] = Make("doomed");
  auto [other, other_events] = Make("other");
  doomed_events->destroyOn = "A";
  Ref<Animator> doomed_ref(doomed);
  doomed->Play("strike");
  other->Play("strike");
  Step(0.875);
  EXPECT_FALSE(doomed_ref);
  EXPECT_EQ(other_events->calls, (std::vector<std::string>{"7", "A", "B", "C"}));
  Step(kFrame);
}

TEST_F(AnimationEventTest, AnEventThatReplacesTheControllerEndsTheStep) {
  auto [animator, events] = Make("body");
  auto other = std::make_shared<AnimatorController>(*bundle_->LoadAsset<AnimatorController>("c"));
  // "A" replaces the controller: B and C of the old states do not fire.
  animator->Play("strike");
  Step(0);
  class Swap : public Component {
   public:
    Swap() { Receive("OnA", &Swap::OnA); }
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> next;

   private:
    void OnA(std::any) { animator->SetRuntimeAnimatorController(next); }
  };
  auto* swap = animator->gameObject()->AddComponent<Swap>();
  swap->animator = animator;
  swap->next = other;
  Step(0.875);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"7", "A"}));
  EXPECT_EQ(animator->runtimeAnimatorController(), other);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("step"));
}

TEST_F(AnimationEventTest, ACallNobodyReceivesIsLoggedAndTheRestFire) {
  SceneObject* body = SceneObject::Create("bare");
  auto* animator = body->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(bundle_->LoadAsset<AnimatorController>("c"));
  auto* late = body->AddComponent<EventLog>();
  late->SetEnabled(true);
  animator->Play("strike");
  Step(0.375);
  DestroyImmediate(late);
  Step(0.25);
  EXPECT_TRUE(log().Contains("AnimationEvent 'OnB' of clip 'strike' has no receiver"));
}

TEST_F(AnimationEventTest, EventsOfBothStatesFireDuringATransition) {
  auto [animator, events] = Make("body");
  animator->Play("step", 0, 0.375f);
  animator->Update(0);
  animator->CrossFadeInFixedTime("strike", 0.5f);
  Step(0.25);  // step 0.375 -> 0.625 crosses OnStep; strike 0 -> 0.25 fires OnHit and OnA
  EXPECT_EQ(events->calls, (std::vector<std::string>{"step", "7", "A"}));
}

}  // namespace
}  // namespace engine::test
