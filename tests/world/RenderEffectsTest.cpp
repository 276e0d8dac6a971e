// Small rendering effects: the blur's down-sampled targets and its lazy
// material, the footprint camera, the camera follower, and the sky switches
// with and without the sky's parts.

#include <gtest/gtest.h>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/sky/SkyWeather.h"
#include "world/effects/RenderEffects.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

// Builds small scenes by hand, runs the effects on them and checks the draws, material values,
// transforms and active flags that result. The blur and footprint tests call or add a component
// and read its output; the follower test goes through a template loaded from a bundle, and the sky
// test calls static switches on a sky it assembles part by part. Step() advances a frame where a
// result needs one. The follower test also depends on static state in Main, the instance and the
// launch flag, which it puts back at its end.
class RenderEffectsTest : public WorldTest {};

TEST_F(RenderEffectsTest, World_Effects_BlurLoadsItsShaderLazilyAndDrawsAtAQuarter) {
  AddBundle("shaders", {{"RadialBlurShader2.shader.json", R"({"name": "RadialBlurShader2", "properties": {}})"}});
  auto* blur = engine::SceneObject::Create("MainCamera")->AddComponent<RadialBlurEffect2>();
  engine::RenderTexture source(1280, 720, 24), destination(1280, 720, 24);

  // No shader: every access answers none and starts a load of its own; the
  // step is a plain copy.
  EXPECT_FALSE(blur->_Material());
  // No frame has run yet, so the count is exactly the number of requests: one from the call above,
  // and a second when OnRenderImage asks for the material itself.
  EXPECT_EQ(blur->routineCount(), 1u);
  blur->OnRenderImage(source, destination);
  EXPECT_EQ(blur->routineCount(), 2u);
  // lastDraws holds the draws of the latest OnRenderImage only: one for the copy here, three for
  // the blurred image later, not four.
  ASSERT_EQ(blur->lastDraws.size(), 1u);
  EXPECT_EQ(blur->lastDraws[0].to, &destination);
  // The load finishes over later frames. The loop is bounded at ten, so a load that never ends
  // fails the assertion below instead of hanging.
  for (int i = 0; i < 10 && !blur->shader; ++i) Step();
  ASSERT_TRUE(blur->shader);
  auto material = blur->_Material();
  ASSERT_TRUE(material);

  blur->OnRenderImage(source, destination);
  ASSERT_EQ(blur->lastDraws.size(), 3u);
  // A quarter of each side: 1280 / 4 = 320 and 720 / 4 = 180. Only the third draw reaches the
  // full-size destination.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(blur->lastDraws[static_cast<size_t>(i)].toWidth, 320);
    EXPECT_EQ(blur->lastDraws[static_cast<size_t>(i)].toHeight, 180);
  }
  EXPECT_EQ(blur->lastDraws[1].pass, 0);
  EXPECT_EQ(blur->lastDraws[2].pass, 1);
  EXPECT_EQ(blur->lastDraws[2].to, &destination);
  EXPECT_FLOAT_EQ(material->GetFloat("_BlurFactor"), 0.1f);
  EXPECT_FLOAT_EQ(material->GetFloat("_LerpFactor"), 2);
  EXPECT_EQ(material->GetVector("_BlurCenter"), (engine::Vector4{0.5f, 0.5f, 0, 0}));
  EXPECT_EQ(material->GetTexture("_BlurTex")->width(), 320);
  EXPECT_EQ(engine::RenderTexture::temporaryPoolSize(), 2u);  // both targets given back
}

TEST_F(RenderEffectsTest, World_Effects_FootprintCameraLooksDownIntoItsProjector) {
  auto* parent = engine::SceneObject::Create("player");
  auto* object = engine::SceneObject::Create("footprint", parent);
  auto* projector = object->AddComponent<engine::Projector>();
  projector->SetOrthographicSize(6);
  projector->SetMaterial(std::make_shared<engine::Material>("footprint", nullptr));
  // The projector gets its size and material first, because the checks below expect the camera to
  // be configured as soon as AddComponent returns, with no frame in between.
  auto* footprint = object->AddComponent<FootPrintCameraGeneator>();
  // The test never adds a camera; the footprint component puts one on its own object.
  auto* camera = object->GetComponent<engine::Camera>();
  ASSERT_TRUE(camera);
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
  EXPECT_EQ(camera->targetTexture()->width(), 256);
  EXPECT_EQ(camera->targetTexture()->format(), engine::RenderTextureFormat::ARGB4444);
  EXPECT_EQ(camera->replacementShader(), "Unlit/ReplaceShadowRender");
  EXPECT_EQ(projector->material()->GetTexture("_ShadowTex"), footprint->_renderTex);
  Step();
  // The position is local, so the camera hangs 15 above the player object wherever that stands.
  EXPECT_EQ(object->localPosition(), (engine::Vector3{0, 15, 0}));
}

// A Main without its start-up: only its main camera.
class CameraMain : public Main {
 protected:
  // Registers the instance and does nothing else, so code that reaches Main through its singleton
  // finds the camera set on this object.
  void Awake() override { Main::_instance = engine::Ref<Main>(this); }
  void Start() override {}
  void Update() override {}
  void OnDestroy() override {
    // Clears the singleton only while it still points here, so a Main registered later is not
    // wiped out.
    if (Main::_instance.get() == this) Main::_instance = {};
  }
};

TEST_F(RenderEffectsTest, World_Effects_AFollowerFromATemplateKeepsItsOffsetToTheMainCameraOnlyAfterTheLaunch) {
  AddBundle("fx_follow", {{"templates/Aura.json", R"({"name": "Aura", "components": [{"type": "FollowMainCamera"}]})"},
                          {"templates/Halo.json", R"({"name": "Halo", "components": [{"type": "FollowMainCamera",
                              "fields": {"offset": [1, -1, 3]}}]})"}});
  auto* main = engine::SceneObject::Create("Main")->AddComponent<CameraMain>();
  auto* camera = engine::SceneObject::Create("MainCamera")->AddComponent<engine::Camera>();
  main->SetMainCamera(camera);
  camera->gameObject()->SetPosition({10, 5, -4});
  struct Case {
    const char* name;
    bool fromLaunch;
    engine::Vector3 expected;
  };
  // The camera stands at {10, 5, -4}. Aura has no offset field and shows the default {0, 2, 0},
  // giving {10, 7, -4}; Halo adds its own {1, -1, 3}, giving {11, 4, -1}. Without the launch flag
  // the object stays where it was put.
  const Case cases[] = {
      {"Aura", false, {7, 7, 7}},
      {"Aura", true, {10, 7, -4}},
      {"Halo", true, {11, 4, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fromLaunch ? " launched" : " bare"));
    // Set before the template is instantiated, so the component sees this case's value from its
    // first moment.
    Main::fromLaunch = c.fromLaunch;
    auto tmpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("fx_follow", c.name);
    ASSERT_TRUE(tmpl);
    engine::SceneObject* object = engine::Instantiate(tmpl);
    ASSERT_TRUE(object->GetComponent<FollowMainCamera>());
    object->SetPosition({7, 7, 7});
    Step();
    Step();
    EXPECT_EQ(object->position(), c.expected);
    // It keeps following: the camera moves, the object follows the same frame.
    if (c.fromLaunch) {
      camera->gameObject()->SetPosition({0, 0, 0});
      Step();
      // With the camera at the origin the object's position equals the bare offset: for Halo {11,
      // 4, -1} - {10, 5, -4} = {1, -1, 3}.
      const engine::Vector3 moved = c.expected - engine::Vector3{10, 5, -4};
      EXPECT_EQ(object->position(), moved);
      // The expected values of the next case are counted from this camera position.
      camera->gameObject()->SetPosition({10, 5, -4});
    }
    engine::DestroyImmediate(object);
  }
  Main::fromLaunch = false;
  engine::DestroyImmediate(main->gameObject());
}

TEST_F(RenderEffectsTest, World_Effects_SkySwitchesSkipAbsentParts) {
  // No sky system, and a sky system without its parts: nothing happens.
  SkyWeatherPatch::SwitchCloud(nullptr, false);
  auto* sky = engine::SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  SkyWeatherPatch::SwitchCloud(sky, false);
  SkyWeatherPatch::SwitchSky(sky, true);
  SkyWeatherPatch::SwitchStar(sky, false);

  auto* cloud = engine::SceneObject::Create("Cloud")->AddComponent<engine::MeshRenderer>();
  auto* star = engine::SceneObject::Create("Stars")->AddComponent<engine::MeshRenderer>();
  sky->SetCloudRenderer(cloud);
  sky->SetStarRenderer(star);
  auto advanced = std::make_shared<engine::Shader>("sky", SkyWeatherPatch::kAdvancedSkyShader);
  auto procedural = std::make_shared<engine::Shader>("procedural", SkyWeatherPatch::kProceduralSkyShader);
  // SwitchSky is handed only the sky and a flag, so both shaders have to be registered before it
  // can change from one to the other.
  engine::Shader::Register(advanced);
  engine::Shader::Register(procedural);
  // The material starts on the advanced shader, so switching off has to change it for the check to
  // pass.
  sky->SetSkyMaterial(std::make_shared<engine::Material>("sky", advanced));
  SkyWeatherPatch::SwitchCloud(sky, false);
  SkyWeatherPatch::SwitchStar(sky, false);
  SkyWeatherPatch::SwitchSky(sky, false);
  EXPECT_FALSE(cloud->gameObject()->activeSelf());
  EXPECT_FALSE(star->gameObject()->activeSelf());
  EXPECT_EQ(sky->skyMaterial()->shader(), procedural);
  SkyWeatherPatch::SwitchSky(sky, true);
  SkyWeatherPatch::SwitchCloud(sky, true);
  // Compares shader pointers: the registered object itself must come back, not an equal copy.
  EXPECT_EQ(sky->skyMaterial()->shader(), advanced);
  EXPECT_TRUE(cloud->gameObject()->activeSelf());
}

}  // namespace
}  // namespace worldtest
