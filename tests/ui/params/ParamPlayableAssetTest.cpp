/*
 * Checks clips whose behaviour class and field values come from a stored parameter bag, mostly by
 * playing them on a timeline. The fixture registers a sample clip class, packs timeline JSON into
 * an in-memory bundle and gives the loaded asset to a director. The director's graph then holds a
 * wrapper behaviour for a clip, and the tests reach through it to the real behaviour to see which
 * fields were filled. Errors a test provokes are announced with ExpectError before the code that
 * logs them runs.
 */
#include <gtest/gtest.h>

#include "ParamTestTypes.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "support/RuntimeFixture.h"
#include "ui/params/ParamPlayableAsset.h"
#include "ui/params/ParamTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "ui/params/SerializedParamTools.h"

namespace params_test {
namespace {

using engine::PlayableDirector;
using engine::SceneObject;

// The sample drama's parameter-driven clip class.
class SampleParamClip : public engine::PlayableBehaviour {
 public:
  float speed = 0;
  std::string line;
  // The non-empty default makes it visible that a field with no stored value keeps what
  // construction gave it.
  std::string kept = "default";
  engine::Ref<SceneObject> actor;
  // Counts the play notices that reach the real behaviour, which the wrapper has to pass on.
  int plays = 0;
  void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override { ++plays; }
};

class ParamPlayableAssetTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    RegisterParamTestTypes();
    RegisterParamTypes();
    engine::RegisterAnimTypes();
    engine::RegisterTimelineTypes();
    // This name is what a bag's `typeName` must hold, and the field names are the labels its
    // values are stored under.
    ParamTypes::Register<SampleParamClip>("SampleParamClip")
        .Field("speed", &SampleParamClip::speed)
        .Field("line", &SampleParamClip::line)
        .Field("kept", &SampleParamClip::kept)
        .Field("actor", &SampleParamClip::actor);
  }
  // A director on a timeline of one custom track whose clips carry these
  // assets, each 0 to 1 s.
  PlayableDirector* Director(const std::vector<std::string>& assets) {
    std::string clips;
    for (const auto& asset : assets)
      clips += (clips.empty() ? "" : ",") + std::string(R"({"start": 0, "duration": 1, "asset": )") + asset + "}";
    const std::string json = R"({"tracks": [{"type": "PlayableTrack", "name": "Custom", "clips": [)" + clips + "]}]}";
    // The number of bundles already held makes the name unique within a test: the first is
    // params_timeline_0, the next params_timeline_1.
    engine::BundleWriter writer("params_timeline_" + std::to_string(bundles_.size()));
    std::string error;
    EXPECT_TRUE(writer.Add(engine::AssetKind::TimelineAsset, "t", std::string_view(json), &error)) << error;
    // The fixture keeps the bundle until the test ends, so it outlives this function along with
    // the director that uses its asset.
    bundles_.push_back(engine::AssetBundle::LoadFromMemory(writer.Finish(&error)));
    auto* director = SceneObject::Create("Drama")->AddComponent<PlayableDirector>();
    director->SetPlayableAsset(bundles_.back()->LoadAsset<engine::TimelineAsset>("t"));
    return director;
  }
  // `clip` is the position in the list given to Director; track 0 is the only track there. A null
  // result can mean that the wrapper made no behaviour, or that there is no wrapper, and only the
  // second also fails the expectation.
  static const std::shared_ptr<engine::PlayableBehaviour>& RealOf(PlayableDirector* director, size_t clip) {
    auto* adapter = director->GetClipPlayable(0, clip).GetBehaviour<ParamPlayableBehaviour>();
    EXPECT_TRUE(adapter);
    // The function returns a reference, so the empty result must outlive the call; a local pointer
    // would dangle.
    static const std::shared_ptr<engine::PlayableBehaviour> none;
    return adapter ? adapter->real() : none;
  }
  std::vector<std::shared_ptr<engine::AssetBundle>> bundles_;
};

#ifdef MIRVALE_PACKAGE_DIR
TEST_F(ParamPlayableAssetTest, TheSampleDramaFillsItsParameterClipThroughTheDirector) {
  // The sample drama also contains a clip of a class that this fixture does not register, so
  // loading it logs this line.
  ExpectError("track 'Custom' clip 0 names the clip class 'SampleSpinAsset', which is not registered");
  const std::string package = MIRVALE_PACKAGE_DIR;
  // Only the null check reads this bundle, but the local keeps it loaded for the whole test, while
  // the drama is instantiated and played.
  auto animation = engine::AssetBundle::LoadFromFile(package + "/character/man/animation");
  auto dramas = engine::AssetBundle::LoadFromFile(package + "/dramas");
  ASSERT_TRUE(animation && dramas);
  SceneObject* drama = engine::Instantiate(dramas->LoadAsset<engine::SceneObjectTemplate>("Drama_sample"));
  ASSERT_TRUE(drama);
  auto* director = drama->GetComponent<PlayableDirector>();
  ASSERT_TRUE(director);
  const auto& tracks = director->playableAsset()->tracks;
  // An index one past the end stands for "no such track". If two tracks were called "Params", the
  // later one would win.
  size_t params = tracks.size();
  for (size_t t = 0; t < tracks.size(); ++t)
    if (tracks[t].name == "Params") params = t;
  auto* adapter = director->GetClipPlayable(params, 0).GetBehaviour<ParamPlayableBehaviour>();
  ASSERT_TRUE(adapter);
  EXPECT_EQ(adapter->graph, director->playableGraph());
  auto* clip = dynamic_cast<SampleParamClip*>(adapter->real().get());
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->speed, 1.5f);
  EXPECT_EQ(clip->line, "hello");
  EXPECT_EQ(clip->kept, "default");  // nothing stored: the construction default
  EXPECT_EQ(clip->actor.get(), drama->Find("Hero"));
  // The test never calls Play, so the one notice shows that the drama had started by itself by the
  // time Instantiate returned.
  EXPECT_EQ(clip->plays, 1);  // the wrapper forwards the notices
  StepFrames(10, 0.25);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);  // played to its end
}
#endif

TEST_F(ParamPlayableAssetTest, WrappersThatCannotMakeTheirClipStayEmptyAndTheTimelinePlaysOn) {
  ExpectError("the clip class Nowhere does not exist");
  ExpectError("Tests.FadeClip is not a clip behaviour class");
  ExpectError("realBehaviour == null");
  ExpectError("ParamPlayableAsset.OnAfterDeserialize: the stored parameters of SampleParamClip do not fit together");
  ExpectError("解析SerializedParam出错");
  ExpectError("speed");  // the labels of the unfit arrays, a line each
  ExpectError("line");
  ExpectError("a timeline holds no scene references");
  // The checks below use these positions: 0 an unknown class, 1 a registered class that is no clip
  // behaviour, 2 a bag without a type name, 3 two labels with one value, 4 a scene reference, 5 a
  // valid clip.
  PlayableDirector* director = Director({
      R"({"type": "ParamPlayableAsset", "serializedParam": {"typeName": "Nowhere"}})",
      R"({"type": "ParamPlayableAsset", "serializedParam": {"typeName": "Tests.FadeClip"}})",
      R"({"type": "ParamPlayableAsset", "serializedParam": {}})",
      R"({"type": "ParamPlayableAsset", "serializedParam": {"typeName": "SampleParamClip",
           "stringParams": {"labels": ["speed", "line"], "values": ["2"]}}})",
      R"({"type": "ParamPlayableAsset", "serializedParam": {"typeName": "SampleParamClip",
           "objectParams": {"labels": ["actor"], "values": [{"$ref": "Hero"}]}}})",
      R"({"type": "ParamPlayableAsset", "serializedParam": {"typeName": "SampleParamClip",
           "stringParams": {"labels": ["line"], "values": ["ok"]}}})",
  });
  director->Play();
  EXPECT_FALSE(RealOf(director, 0));
  EXPECT_FALSE(RealOf(director, 1));
  EXPECT_FALSE(RealOf(director, 2));
  // Arrays that do not fit: the class is made and keeps its defaults.
  auto* unfilled = dynamic_cast<SampleParamClip*>(RealOf(director, 3).get());
  ASSERT_TRUE(unfilled);
  // The label "speed" did have a value, "2", but it is not applied: a container whose arrays do
  // not fit is dropped whole.
  EXPECT_FLOAT_EQ(unfilled->speed, 0);
  // The clip with a scene reference was left out; the last one plays.
  EXPECT_FALSE(director->GetClipPlayable(0, 4).IsValid());
  auto* last = dynamic_cast<SampleParamClip*>(RealOf(director, 5).get());
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, "ok");
  // Five steps of 0.25 make 1.25, past the end of the clips at 1, so the director has stopped by
  // itself.
  StepFrames(5, 0.25);
  EXPECT_EQ(director->state(), engine::PlayState::Paused);
}

TEST_F(ParamPlayableAssetTest, WithoutAGraphObjectFieldsLogTheMissingResolver) {
  ExpectError("没有resolver无法解析SampleParamClip的Object属性actor");
  ParamPlayableAsset asset;
  asset.serializedParam.typeName = "SampleParamClip";
  // The value goes straight into the live map, so no stored arrays have to be rebuilt before the
  // wrapper reads it.
  asset.serializedParam.stringParams.fields.Set("line", "alone");
  // The null graph leaves the wrapper without a resolver. The error for `actor` comes although the
  // bag stores no value for it, and `line` is still filled.
  ParamPlayableBehaviour adapter(nullptr, &asset);
  auto* clip = dynamic_cast<SampleParamClip*>(adapter.real().get());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->line, "alone");
  EXPECT_FALSE(clip->actor);
}

}  // namespace
}  // namespace params_test
