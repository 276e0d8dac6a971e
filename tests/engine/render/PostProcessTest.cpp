// Post-processing as data: profile entries, volume weights and priorities
// blended for a camera's layer, and profile instancing.

#include "engine/render/PostProcess.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/assets/JsonRead.h"
#include "engine/assets/SerializedFields.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"

namespace engine::test {
namespace {

// A layer number, given to objects as it is. The post-process layer takes a bit mask instead, so
// there it is shifted: 1 << 8 is 256.
constexpr int kPostProcessingLayer = 8;

class PostProcessTest : public RenderTest {
 protected:
  // Gives each test a camera object whose layer blends volumes on layer 8 alone, until a test
  // changes the mask.
  PostProcessTest() {
    SceneObject* camera = SceneObject::Create("Main Camera");
    layer = camera->AddComponent<PostProcessLayer>();
    layer->SetVolumeLayer(1 << kPostProcessingLayer);
    layer->SetVolumeTrigger(camera);
  }
  // Builds an active volume whose name also names its profile. The profile goes in as the shared
  // one, so the volume has no copy of its own until something asks for it. The defaults put it on
  // the layer that the camera's mask selects.
  static PostProcessVolume* Volume(const char* name, const char* profileJson, float weight, float priority = 0,
                                   int objectLayer = kPostProcessingLayer) {
    SceneObject* object = SceneObject::Create(name);
    object->SetLayer(objectLayer);
    auto* volume = object->AddComponent<PostProcessVolume>();
    volume->SetSharedProfile(PostProcessProfile::FromJson(name, profileJson));
    volume->SetWeight(weight);
    volume->SetPriority(priority);
    return volume;
  }

  PostProcessLayer* layer = nullptr;
};

TEST_F(PostProcessTest, ProfileEntriesOverrideOnlyWhatTheyName) {
  auto profile = PostProcessProfile::FromJson("BattleProfile", R"({
      "bloom": {"intensity": 2.5, "color": [1, 0.5, 0, 1]},
      "vignette": {"enabled": false, "center": [0.4, 0.6]},
      "depthOfField": {}})");
  const Bloom* bloom = profile->GetSetting<Bloom>();
  ASSERT_NE(bloom, nullptr);
  // Naming an effect is enough to switch it on, as the empty depthOfField entry also shows. It
  // takes an explicit "enabled": false to have the effect present but off.
  EXPECT_TRUE(bloom->enabled);
  EXPECT_TRUE(bloom->intensity.overrideState);
  EXPECT_EQ(bloom->intensity, 2.5f);
  EXPECT_FALSE(bloom->threshold.overrideState);
  EXPECT_EQ(bloom->threshold, 1);  // the default stays
  EXPECT_EQ(bloom->color.value, (Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(profile->GetSetting<Vignette>()->enabled);
  EXPECT_EQ(profile->GetSetting<Vignette>()->center.value.x, 0.4f);
  EXPECT_TRUE(profile->GetSetting<DepthOfField>()->enabled);
  // An effect that the text does not name is absent from the profile, which differs from being
  // present and disabled.
  EXPECT_FALSE(profile->HasSettings<ColorGrading>());

  // Text of nothing but white space reads as an empty profile, while other text that is not JSON
  // throws, as the last entry below does.
  EXPECT_FALSE(PostProcessProfile::FromJson("empty", " \n")->HasSettings<Bloom>());  // no effects

  // One fault each: an array instead of an object, a misspelt field, an unknown effect, a string
  // for a number, a vector that is too short, and text that does not parse.
  for (const char* bad : {R"([])", R"({"bloom": {"intensty": 1}})", R"({"fog": {}})",
                          R"({"bloom": {"intensity": "high"}})", R"({"vignette": {"center": [1]}})", "not json"})
    EXPECT_THROW(PostProcessProfile::FromJson("bad", bad), JsonReadError) << bad;
}

TEST_F(PostProcessTest, ProfilesAndResourcesReadFromTextAssets) {
  // FromAsset takes the profile's name from the asset. Unlike FromJson it does not throw on bad
  // input but logs the reason and returns null.
  auto profile = PostProcessProfile::FromAsset(std::make_shared<TextAsset>("battle", R"({"bloom": {"intensity": 2}})"));
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->name(), "battle");
  EXPECT_EQ(profile->GetSetting<Bloom>()->intensity, 2);

  auto resources =
      PostProcessResources::FromAsset(std::make_shared<TextAsset>("PostProcessResources", R"({"shaders": ["uber"]})"));
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->shaders, std::vector<std::string>{"uber"});

  struct Case {
    std::shared_ptr<Asset> asset;
    const char* error;
  } cases[] = {
      {nullptr, "post-process profile is not a text asset"},
      {std::make_shared<Texture2D>("battle", 2, 2), "post-process profile is not a text asset"},
      {std::make_shared<TextAsset>("battle", R"({"bloom": 1})"), "post-process profile does not read"},
  };
  for (const Case& c : cases) {
    // The first two rows expect the same message, so without clearing the log the second would
    // pass on the first one's entry.
    log->Clear();
    EXPECT_EQ(PostProcessProfile::FromAsset(c.asset), nullptr);
    EXPECT_TRUE(log->Contains(c.error)) << c.error;
  }
  // Resources fail in the same manner as profiles: a shader entry that is not a string yields null
  // and a log line.
  EXPECT_EQ(PostProcessResources::FromAsset(std::make_shared<TextAsset>("r", R"({"shaders": [1]})")), nullptr);
  EXPECT_TRUE(log->Contains("post-process resources do not read"));
}

TEST_F(PostProcessTest, AVolumeMovesOverriddenValuesByItsWeight) {
  PostProcessVolume* volume =
      Volume("postprocess", R"({"bloom": {"intensity": 4, "color": [0, 0, 0, 1]}, "colorGrading": {"saturation": -40}})",
             0);
  struct Case {
    float weight;
    bool bloomOn;
    float intensity;
    float red;
    float saturation;
  } cases[] = {
      {0, false, 0, 1, 0},  // weight 0: the volume takes no part
      {0.25f, true, 1, 0.75f, -10},
      {0.5f, true, 2, 0.5f, -20},
      {1, true, 4, 0, -40},
      {3, true, 4, 0, -40},  // clamped to 1
  };
  for (const Case& c : cases) {
    volume->SetWeight(c.weight);
    // Each call blends afresh from the defaults, so the same volume can be given a new weight row
    // after row without results piling up.
    const PostProcessBlend blend = layer->Blend();
    EXPECT_EQ(blend.bloom.enabled.value, c.bloomOn) << c.weight;
    EXPECT_FLOAT_EQ(blend.bloom.intensity, c.intensity) << c.weight;
    EXPECT_FLOAT_EQ(blend.bloom.color.value.r, c.red) << c.weight;
    EXPECT_FLOAT_EQ(blend.colorGrading.saturation, c.saturation) << c.weight;
    EXPECT_FLOAT_EQ(blend.bloom.threshold, 1) << c.weight;  // never overridden
    EXPECT_FALSE(blend.vignette.enabled) << c.weight;       // in no profile
  }
}

TEST_F(PostProcessTest, VolumesApplyFromLowToHighPriority) {
  PostProcessVolume* base = Volume("base", R"({"vignette": {"intensity": 1}})", 1, 0);
  // Half weight makes the order visible. At full weight on both, the volume applied last would
  // simply win.
  PostProcessVolume* top = Volume("top", R"({"vignette": {"intensity": 0.5}})", 0.5f, 1);
  EXPECT_FLOAT_EQ(layer->Blend().vignette.intensity, 0.75f);  // 1, then halfway to 0.5
  base->SetPriority(2);
  EXPECT_FLOAT_EQ(layer->Blend().vignette.intensity, 1);  // 0.25, then all the way to 1
  // With equal priorities base goes first again because it was enabled first, so the result is the
  // same as in the first check.
  top->SetPriority(2);  // equal: the order they were enabled in
  EXPECT_FLOAT_EQ(layer->Blend().vignette.intensity, 0.75f);
}

TEST_F(PostProcessTest, OnlyEnabledGlobalVolumesOnTheLayersMaskCount) {
  const char* profile = R"({"bloom": {"intensity": 1}})";
  // Sits on layer 0, which the mask 1 << 8 leaves out. The other volumes are on the right layer
  // and each fails for one different reason: not global, disabled, inactive, or without a profile.
  PostProcessVolume* other = Volume("other layer", profile, 1, 0, 0);
  PostProcessVolume* local = Volume("local", profile, 1);
  local->SetIsGlobal(false);
  PostProcessVolume* off = Volume("off", profile, 1);
  off->SetEnabled(false);
  PostProcessVolume* hidden = Volume("hidden", profile, 1);
  hidden->gameObject()->SetActive(false);
  PostProcessVolume* empty = Volume("empty", profile, 1);
  empty->SetSharedProfile(nullptr);
  EXPECT_FALSE(layer->Blend().bloom.enabled);

  // Adds bit 0 for layer 0 and keeps bit 8, so the volume on the default layer is the one that
  // switches bloom on.
  layer->SetVolumeLayer(layer->volumeLayer() | 1);
  EXPECT_TRUE(layer->Blend().bloom.enabled);  // now the default layer's volume counts
  other->gameObject()->SetLayer(kPostProcessingLayer);
  // An empty mask matches no layer, so moving the volume to layer 8 does not help it.
  layer->SetVolumeLayer(0);
  EXPECT_FALSE(layer->Blend().bloom.enabled);
}

TEST_F(PostProcessTest, OwnProfileCopiesTheSharedOneOnce) {
  PostProcessVolume* volume = Volume("postprocess", R"({"bloom": {"intensity": 2}})", 1);
  auto shared = volume->sharedProfile();
  EXPECT_FALSE(volume->HasInstantiatedProfile());
  // The first call to profile() clones the shared profile, and later calls return that same clone.
  // Code that just wants to read should use another accessor, as this one changes the volume's
  // state.
  auto own = volume->profile();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "postprocess (Instance)");
  EXPECT_EQ(volume->profile(), own);
  own->GetSetting<Bloom>()->intensity.Override(6);
  // The edit went to the clone, so the shared profile keeps its 2 for whoever else uses it.
  EXPECT_EQ(shared->GetSetting<Bloom>()->intensity, 2);
  EXPECT_FLOAT_EQ(layer->Blend().bloom.intensity, 6);  // the volume blends its own copy

  // A copy of the object shares the shared profile, not the copy.
  SceneObject* copy = Instantiate(volume->gameObject());
  // The clone's intensity of 6 therefore stays with the original volume, and the copied object
  // starts from the shared 2.
  auto* copied = copy->GetComponent<PostProcessVolume>();
  EXPECT_EQ(copied->sharedProfile(), shared);
  EXPECT_FALSE(copied->HasInstantiatedProfile());

  // Swapping profiles and putting the saved one back, as cutscenes do.
  auto saved = volume->profile();
  // Replaces the volume's own profile. The pointer held in saved keeps the edited clone alive
  // until it is put back.
  volume->SetProfile(PostProcessProfile::FromJson("DramaProfile", R"({"depthOfField": {"focusDistance": 3}})"));
  // The copied object is itself an active global volume on the same layer with bloom in its
  // profile, so left active it would keep bloom enabled in the blend.
  copy->SetActive(false);
  EXPECT_TRUE(layer->Blend().depthOfField.enabled);
  EXPECT_FALSE(layer->Blend().bloom.enabled);
  volume->SetProfile(saved);
  EXPECT_FLOAT_EQ(layer->Blend().bloom.intensity, 6);
}

TEST_F(PostProcessTest, BloomIntensityIsReadAndWrittenOnTheVolumesOwnProfile) {
  PostProcessVolume* volume = Volume("postprocess", R"({"bloom": {"intensity": 2}})", 1);
  auto shared = volume->sharedProfile();
  EXPECT_EQ(volume->bloomIntensity(), 2.0f);
  EXPECT_FALSE(volume->HasInstantiatedProfile());  // reading copies nothing
  // Writing makes the volume's own clone first if there is none yet, then overrides the value
  // there.
  ASSERT_TRUE(volume->SetBloomIntensity(0.5f));
  EXPECT_EQ(volume->bloomIntensity(), 0.5f);
  EXPECT_FLOAT_EQ(layer->Blend().bloom.intensity, 0.5f);
  EXPECT_EQ(shared->GetSetting<Bloom>()->intensity, 2);  // other users of the asset keep theirs

  // No bloom in the profile, or no profile at all: nothing to read or write.
  PostProcessVolume* plain = Volume("plain", R"({"vignette": {"intensity": 1}})", 1);
  // No value, rather than 0, tells a caller that there is no bloom at all, since 0 is a valid
  // intensity.
  EXPECT_EQ(plain->bloomIntensity(), std::nullopt);
  EXPECT_FALSE(plain->SetBloomIntensity(3));
  // A failed write must not add a bloom effect to the profile as a side effect.
  EXPECT_FALSE(plain->profileInUse()->HasSettings<Bloom>());
  plain->SetSharedProfile(nullptr);
  EXPECT_EQ(plain->bloomIntensity(), std::nullopt);
  EXPECT_FALSE(plain->SetBloomIntensity(3));
}

// Stands in for the reference resolver that Apply requires. The shared profile below is written
// inline as a JSON object, so reading it needs no reference.
class NoReferences : public FieldReadContext {
 public:
  Object* Resolve(const nlohmann::json&, std::string* error) const override {
    *error = "no references here";
    return nullptr;
  }
};

TEST_F(PostProcessTest, VolumesAndLayersComeFromTemplates) {
  // Needed before components can be added by their type name.
  RegisterRenderTypes();
  SceneObject* object = SceneObject::Create("postprocess");
  auto* volume = static_cast<PostProcessVolume*>(object->AddComponent("PostProcessVolume"));
  auto* added = static_cast<PostProcessLayer*>(object->AddComponent("PostProcessLayer"));
  ASSERT_TRUE(volume && added);
  // Five top-level keys make five applied fields; the inline profile counts as one, whatever it
  // holds.
  EXPECT_EQ(SerializedFields::Apply(*volume,
                                    nlohmann::json::parse(R"({"isGlobal": false, "weight": 0.3, "priority": 5,
                                                              "blendDistance": 2, "sharedProfile":
                                                              {"name": "main", "vignette": {"intensity": 0.4}}})"),
                                    NoReferences(), "test"),
            5);
  // 256 is 1 << 8, the mask form of layer 8.
  SerializedFields::Apply(*added, nlohmann::json::parse(R"({"volumeLayer": 256})"), NoReferences(), "test");
  EXPECT_FALSE(volume->isGlobal());
  EXPECT_FLOAT_EQ(volume->weight(), 0.3f);
  EXPECT_EQ(volume->priority(), 5);
  EXPECT_EQ(volume->blendDistance(), 2);
  ASSERT_NE(volume->sharedProfile(), nullptr);
  EXPECT_EQ(volume->sharedProfile()->name(), "main");
  EXPECT_FLOAT_EQ(volume->sharedProfile()->GetSetting<Vignette>()->intensity, 0.4f);
  // A profile that does not read is a field fault: logged, the field stays.
  SerializedFields::Apply(*volume, nlohmann::json::parse(R"({"sharedProfile": {"bloom": {"glow": 1}}})"),
                          NoReferences(), "test");
  EXPECT_TRUE(log->Contains("glow"));
  // The faulty profile was discarded whole, so the one read earlier is still in place.
  EXPECT_EQ(volume->sharedProfile()->name(), "main");
  EXPECT_EQ(added->volumeLayer(), 256);
  // Adding the component and applying its fields does not initialise it; that takes a call to Init
  // with the resources.
  EXPECT_FALSE(added->isInitialized());
  added->Init(std::make_shared<PostProcessResources>("PostProcessResources"));
  EXPECT_TRUE(added->isInitialized());
}

}  // namespace
}  // namespace engine::test
