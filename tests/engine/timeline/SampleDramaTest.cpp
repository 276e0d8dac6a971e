/*
 * Plays a drama from the asset package from start to end, with the real loading path in place of
 * JSON written in the test. The clip class and the signal receiver are defined here: the asset
 * reads its fields and creates a behaviour, the behaviour finds its target through the graph's
 * resolver and moves it, and the receiver collects marker calls. Types must be registered before
 * the bundles are loaded and the template is instantiated.
 */
#include <gtest/gtest.h>

#include "TimelineTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"

namespace engine::test {
namespace {

// The sample drama's custom clip class: moves its target (an exposed
// reference) along x by `turns` x the clip's local time, and counts its
// notices.
class SampleSpinBehaviour : public PlayableBehaviour {
 public:
  std::string targetName;
  float turns = 0;
  Ref<SceneObject> target;
  std::vector<float> weights;
  int plays = 0, pauses = 0;

  // Resolves the name once, when the playable is created. A name that leads to no SceneObject
  // leaves the target empty, because dynamic_cast gives null, and ProcessFrame then moves nothing.
  void OnPlayableCreate(Playable playable) override {
    bool valid = false;
    target = Ref<SceneObject>(
        dynamic_cast<SceneObject*>(playable.GetGraph()->GetResolver()->GetReferenceValue(targetName, valid)));
  }
  void OnBehaviourPlay(Playable, const FrameData&) override { ++plays; }
  void OnBehaviourPause(Playable, const FrameData&) override { ++pauses; }
  void ProcessFrame(Playable playable, const FrameData& info, Object*) override {
    // Recorded before the target is looked at, so the list has one entry per processed frame even
    // without a target.
    weights.push_back(info.weight);
    if (target) target->SetLocalPosition({turns * static_cast<float>(playable.GetTime()), 0, 0});
  }
};

class SampleSpinAsset : public PlayableAsset {
 public:
  // Instantiation creates the behaviour out of the test's reach, so the latest one is noted here.
  static inline SampleSpinBehaviour* last = nullptr;
  // Missing fields fall back to an empty name and 0 turns, so reading does not fail for them.
  bool Read(const nlohmann::json& fields, std::string*) override {
    target = fields.value("target", "");
    turns = fields.value("turns", 0.0f);
    return true;
  }
  // Each call makes a new behaviour, so playables from the same asset share no counters.
  Playable CreatePlayable(PlayableGraph& graph, SceneObject*) override {
    auto behaviour = std::make_shared<SampleSpinBehaviour>();
    behaviour->targetName = target;
    behaviour->turns = turns;
    last = behaviour.get();
    return graph.CreatePlayable(behaviour);
  }
  std::string target;
  float turns = 0;
};

class DramaSignals : public Component {
 public:
  // Registers the handler under the name by which a signal marker calls it.
  DramaSignals() { Receive("OnDramaSignal", &DramaSignals::OnDramaSignal); }
  std::vector<std::string> got;

 private:
  void OnDramaSignal(std::string text) { got.push_back(text); }
};

TEST_F(TimelineTest, TheSampleDramaPlaysItsTracksOnTheTemplatesObjects) {
  RegisterAnimTypes();
  RegisterTimelineTypes();
  PlayableAssetTypes::Register<SampleSpinAsset>("SampleSpinAsset");
  // The engine alone has no ParamPlayableAsset: that clip is left out.
  ExpectError("track 'Params' clip 0 names the clip class 'ParamPlayableAsset', which is not registered");
  const std::string package = MIRVALE_PACKAGE_DIR;
  auto animation = AssetBundle::LoadFromFile(package + "/character/man/animation");
  auto dramas = AssetBundle::LoadFromFile(package + "/dramas");
  // Both bundles must load, since everything below depends on objects from them.
  ASSERT_TRUE(animation && dramas);

  SceneObject* drama = Instantiate(dramas->LoadAsset<SceneObjectTemplate>("Drama_sample"));
  ASSERT_TRUE(drama);
  auto* director = drama->GetComponent<PlayableDirector>();
  ASSERT_TRUE(director);
  EXPECT_EQ(director->state(), PlayState::Playing);  // plays on awake
  EXPECT_DOUBLE_EQ(director->duration(), 2);
  SceneObject* fx = drama->Find("FX");
  SceneObject* hero = drama->Find("Hero");
  ASSERT_TRUE(fx && hero);
  // The director is playing already, but no frame has run yet, so the receiver is in place before
  // a marker can fire.
  auto* signals = hero->AddComponent<DramaSignals>();
  SampleSpinBehaviour* spin = SampleSpinAsset::last;
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->target.get(), hero);
  int stops = 0;
  director->stopped += Delegate<void(PlayableDirector*)>([&](PlayableDirector*) { ++stops; });

  StepFrames(4, 0.25);  // 1.0
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(signals->got, (std::vector<std::string>{"halfway"}));
  EXPECT_EQ(spin->plays, 1);
  // x is turns times local time: 2 x 0.75 = 1.5 after one second of playing.
  EXPECT_FLOAT_EQ(hero->localPosition().x, 2 * 0.75f);
  // One entry for each of the four frames; the clip starts on the first of them, at the foot of
  // its ease-in, with weight 0.
  EXPECT_EQ(spin->weights, (std::vector<float>{0, 1, 1, 1}));
  StepFrames(4, 0.25);  // 2.0: the end
  EXPECT_FALSE(fx->activeSelf());  // reverted
  EXPECT_EQ(spin->pauses, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(director->state(), PlayState::Paused);
}

}  // namespace
}  // namespace engine::test
