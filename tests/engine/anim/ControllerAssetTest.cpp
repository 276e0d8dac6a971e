#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace engine::test {
namespace {

class ControllerAssetTest : public engine::testing::RuntimeFixture {};

TEST_F(ControllerAssetTest, BadReferencesAreLoggedEachAndTheRestPlays) {
  constexpr const char* kBroken = R"({
    "parameters": [{"name": "n", "type": "Int"}, {"name": "f", "type": "Float"}],
    "layers": [{"name": "Base Layer", "defaultState": "absent", "states": [
      {"name": "a", "clip": "gone",
       "transitions": [{"to": 9, "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 1}]},
                       {"to": "nowhere", "hasExitTime": true},
                       {"to": "b", "conditions": [{"parameter": "unknown", "mode": "If"}]},
                       {"to": "b", "conditions": [{"parameter": "n", "mode": "If"}]},
                       {"to": "b"},
                       {"to": "b", "duration": 0, "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 2}]}]},
      {"name": "b", "clip": "b", "blend": {"parameter": "n", "motions": [{"clip": "b"}]}}]},
     {"name": "Empty"}]})";
  for (const char* fault : {"state 'a' names the clip 'gone', which no open bundle holds",
                            "goes to state 9, out of range (the layer has 2)",
                            "goes to 'nowhere', which is no state of the layer",
                            "tests 'unknown', which is no parameter",
                            "tests 'n' with If, which its type cannot take",
                            "has neither exit time nor a condition",
                            "blends by 'n', which is not a float parameter",
                            "names the default state 'absent', which it lacks",
                            "layer 'Empty' has no state"})
    ExpectError(fault);
  auto bundle = MakeBundle("broken", {Clip("b", 0.5f, true), {AssetKind::AnimatorController, "c", kBroken}});
  auto controller = bundle->LoadAsset<AnimatorController>("c");
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->layers.size(), 2u);
  EXPECT_EQ(controller->layers[0].states[0].transitions.size(), 1u);
  EXPECT_EQ(controller->layers[1].defaultState, -1);

  auto* animator = SceneObject::Create("body")->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // The first state (the default named nothing) has no clip: one second.
  Step(0.5);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("a"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  animator->SetInteger("n", 2);
  Step(0.25);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("b"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
}

TEST_F(ControllerAssetTest, MalformedEntriesDoNotDecode) {
  struct Case {
    AssetKind kind;
    const char* json;
    const char* why;
  };
  const Case cases[] = {
      {AssetKind::AnimationClip, R"({"length": -1})", "clip.length is negative"},
      {AssetKind::AnimationClip, R"({"events": [{"time": "x"}]})", "clip.events[0].time"},
      {AssetKind::AnimatorController, R"({"layers": [{"states": [{"clip": "x"}]}]})", "name is missing"},
      {AssetKind::AnimatorController, R"({"parameters": [{"name": "p", "type": "Vector"}]})", "type is not Float"},
      {AssetKind::AnimatorController, R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": true}]}]}]})",
       "to is not a state name or index"},
      {AssetKind::AnimatorOverrideController, R"({"overrides": {}})", "overrides"},
      {AssetKind::AnimatorController, "[1]", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RegisterAnimTypes();
    BundleWriter writer("bad");
    std::string error;
    ASSERT_TRUE(writer.Add(c.kind, "x", std::string_view(c.json), &error));
    auto bytes = writer.Finish(&error);
    EXPECT_FALSE(AssetBundle::Validate(bytes, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

TEST_F(ControllerAssetTest, ClipEventsOutsideTheClipAreLeftOutAndTheRestSorted) {
  auto bundle = MakeBundle("clips", {Clip("c", 1, false,
                                          R"([{"time": 0.9, "functionName": "Late"},
                                              {"time": 2, "functionName": "Past"},
                                              {"time": 0.1, "functionName": ""},
                                              {"time": 0.2, "functionName": "Early", "floatParameter": 1.5}])")});
  auto clip = bundle->LoadAsset<AnimationClip>("c");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0].functionName, "Early");
  EXPECT_EQ(clip->events()[0].argument, AnimationEvent::Argument::Float);
  EXPECT_EQ(clip->events()[1].functionName, "Late");
  EXPECT_EQ(clip->events()[1].argument, AnimationEvent::Argument::None);
  EXPECT_TRUE(log().Contains("event 'Past' at 2.000000 lies outside the clip"));
  EXPECT_TRUE(log().Contains("event 2 names no function"));
}

TEST_F(ControllerAssetTest, OverrideControllersFromBundlesReplaceClipsByName) {
  constexpr const char* kBase = R"({"layers": [{"states": [{"name": "run", "clip": "run"}]}]})";
  ExpectError("the override of 'run' names the clip 'lost', which no open bundle holds");
  ExpectError("its controller has no clip 'walk'");
  ExpectError("names the controller 'absent', which no open bundle holds");
  auto bundle = MakeBundle(
      "over", {Clip("run", 1, true), Clip("gallop", 0.25f, true),
               {AssetKind::AnimatorController, "base", kBase},
               {AssetKind::AnimatorOverrideController, "fast",
                R"({"controller": "base", "overrides": [{"original": "run", "override": "gallop"},
                                                        {"original": "walk", "override": "gallop"}]})"},
               {AssetKind::AnimatorOverrideController, "lost",
                R"({"controller": "base", "overrides": [{"original": "run", "override": "lost"}]})"},
               {AssetKind::AnimatorOverrideController, "orphan", R"({"controller": "absent"})"}});
  auto fast = bundle->LoadAsset<AnimatorOverrideController>("fast");
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->overridesCount(), 1);
  EXPECT_EQ(fast->GetOverrides()[0].second->name(), "gallop");
  ASSERT_EQ(fast->animationClips().size(), 1u);
  EXPECT_EQ(fast->animationClips()[0]->name(), "gallop");
  auto lost = bundle->LoadAsset<AnimatorOverrideController>("lost");
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->animationClips()[0]->name(), "run");
  auto orphan = bundle->LoadAsset<AnimatorOverrideController>("orphan");
  ASSERT_TRUE(orphan);
  auto* animator = SceneObject::Create("body")->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(orphan);
  Step(0.1f);
  EXPECT_FALSE(animator->isInitialized());

  // An override over an override asks its controller for the rest.
  auto outer = std::make_shared<AnimatorOverrideController>(fast);
  EXPECT_EQ(outer->animationClips()[0]->name(), "gallop");
  animator->SetRuntimeAnimatorController(outer);
  Step(0.125f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

}  // namespace
}  // namespace engine::test
