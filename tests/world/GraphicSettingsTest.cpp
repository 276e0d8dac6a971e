// Graphics quality: device detection, the presets reaching the engine and
// the camera, the scaled scene resolution, the idle battery saver with the
// scripted Java bridge, the never-sleep switch and serialized applies.

#include <gtest/gtest.h>

#include "boot/main/StartupComponents.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "ui/windows/WindowManager.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using Level = GraphicSettings::Level;

// Drives GraphicSettings through its static calls and reads back what reached the engine's quality
// settings, the camera, the scene texture and the screen. Inputs are device descriptions, levels,
// resolutions, idle time and scripted Java answers. Two builders supply what the calls act on, a
// window manager with a scene image and an inactive Main holding the camera, and some tests call
// first without them to show that nothing happens. The bridge and Main are static as well, so
// tear-down removes both before the base fixture cleans up.
class GraphicSettingsTest : public WorldTest {
 protected:
  void TearDown() override {
    engine::AndroidBridge::Install(nullptr);
    // Java calls queued for the UI thread can still be waiting when a test ends. Dropping them
    // keeps them from being delivered during a later test.
    engine::AndroidBridge::ClearPending();
    Main::_instance = {};
    WorldTest::TearDown();
  }
  // A window manager with the scene layer and its "SceneRenderTexture".
  void MakeWindowManager() {
    auto* object = engine::SceneObject::Create("WindowManager");
    auto* sceneUI = engine::SceneObject::Create("SceneUI", object);
    engine::SceneObject::Create("SceneRenderTexture", sceneUI)->AddComponent<engine::RawImage>();
    // Added last, when the scene layer and its image are already in the tree.
    object->AddComponent<WindowManager>();
  }
  // A Main (inactive: none of its start-up runs) whose default main camera
  // the settings reach.
  engine::Camera* MainWithCamera() {
    auto* mainObject = engine::SceneObject::Create("Main");
    // Has to come before AddComponent, since adding Main to an active object would set off its
    // start-up.
    mainObject->SetActive(false);
    Main* main = mainObject->AddComponent<Main>();
    // Assigned by hand because the inactive Main runs nothing that could do it. The settings find
    // the camera through this instance.
    Main::_instance = main;
    auto* camera = engine::SceneObject::Create("MainCamera")->AddComponent<engine::Camera>();
    // Differs from the 512 of the High preset, so the cull test can tell the camera's own far
    // plane from the configured distance.
    camera->SetFarClipPlane(1000);
    main->DefaultMainCamera = camera;
    return camera;
  }
};

TEST_F(GraphicSettingsTest, World_GraphicSettings_DetectionTable) {
  // The flags are separate from the level. The NVIDIA row is Ultra without being strong, and
  // Mali-G31 is Low without being weak while Mali-T720 is both. Nor does a higher model number
  // mean a higher level: Adreno 620 is Medium where 540 is Ultra.
  struct Case {
    const char* gpu;
    Level level;
    bool strong, weak;
  } cases[] = {
      {"Adreno (TM) 630", Level::Ultra, true, false},  {"Adreno (TM) 540", Level::Ultra, true, false},
      {"Adreno (TM) 530", Level::High, false, false},  {"Adreno (TM) 512", Level::Medium, false, false},
      {"Adreno (TM) 506", Level::Medium, false, false}, {"Adreno (TM) 430", Level::Medium, false, false},
      {"Adreno (TM) 620", Level::Medium, false, false}, {"Adreno (TM) 505", Level::Low, false, false},
      {"Mali-G76 MP10", Level::High, false, false},    {"Mali-G52", Level::Medium, false, false},
      {"Mali-G31", Level::Low, false, false},          {"Mali-T880", Level::Medium, false, false},
      {"Mali-T720", Level::Low, false, true},          {"NVIDIA GeForce GTX", Level::Ultra, false, false},
      {"PowerVR Rogue Series8XE", Level::Medium, false, false},
      {"PowerVR Rogue Series7XT", Level::Low, false, false},
      {"PowerVR SGX", Level::Low, false, true},        {"Unknown GPU", Level::Medium, false, false},
  };
  for (const Case& c : cases) {
    engine::DeviceDescription device;
    device.graphicsDeviceName = c.gpu;
    device.graphicsMemorySize = 0;  // unknown: passes the memory test
    engine::SystemInfo::SetDescription(device);
    // Both flags are static. Clearing them for each row keeps one GPU's result from being counted
    // for the next.
    GraphicSettings::RealHighEnd = GraphicSettings::RealLowLowLow = false;
    EXPECT_EQ(GraphicSettings::GetDefaultQuality(), c.level) << c.gpu;
    EXPECT_EQ(GraphicSettings::RealHighEnd, c.strong) << c.gpu;
    EXPECT_EQ(GraphicSettings::RealLowLowLow, c.weak) << c.gpu;
  }
  engine::DeviceDescription small;
  small.graphicsDeviceName = "Adreno (TM) 630";
  // The same GPU is Ultra in the table, so the drop to Low comes from the 2048 MB of system
  // memory.
  small.systemMemorySize = 2048;
  engine::SystemInfo::SetDescription(small);
  EXPECT_EQ(GraphicSettings::GetDefaultQuality(), Level::Low);
  // Memory goes back up to 4096, which leaves missing instancing as the reason for Low in the
  // second check.
  small.systemMemorySize = 4096;
  small.supportsInstancing = false;
  engine::SystemInfo::SetDescription(small);
  EXPECT_EQ(GraphicSettings::GetDefaultQuality(), Level::Low);
  EXPECT_TRUE(GraphicSettings::RealLowLowLow);
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_InitAppliesTheDetectedPresetToEngineAndCamera) {
  engine::DeviceDescription device;
  // The detection table gives Medium for this GPU, and the values checked after Init are that
  // preset's, with engine level 1 among them.
  device.graphicsDeviceName = "Adreno (TM) 512";
  engine::SystemInfo::SetDescription(device);
  GraphicSettings::Init();
  EXPECT_EQ(GraphicSettings::quality_level, Level::Medium);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(engine::ShaderGlobals::globalMaximumLOD(), 500);
  EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance(), 64);
  EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::HardOnly);
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  EXPECT_TRUE(GraphicSettings::enableioc);  // no stored switch counts as on

  // A later level keeps the start-up shadow distance; Low runs at 24 fps.
  GraphicSettings::SetQualityAsync(Level::Low);
  // There is no step after SetQualityAsync, so despite its name these values have arrived by the
  // time it returns.
  EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance(), 64);
  EXPECT_EQ(engine::Application::targetFrameRate(), 24);
  // Low switches shadows off by their mode, while the distance of 64 stays as it was.
  EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::Disable);
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_CullDistancesReachTheCamera) {
  GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
  GraphicSettings::quality_level = Level::High;
  GraphicSettings::UpdateLayerCullDistances();  // no camera: skipped
  // The skipped call leaves the shared array untouched too, not just the camera.
  EXPECT_EQ(GraphicSettings::layerCullDistances[1], 0);
  engine::Camera* camera = MainWithCamera();
  // The same call again, now with a camera to reach. The distances are then read from the camera
  // and not from the static array.
  GraphicSettings::UpdateLayerCullDistances();
  const auto& d = camera->layerCullDistances();
  using L = Qz::ProjectLayers;
  // Layer 0 has no distance of its own and falls back to the far plane of 1000, whereas layer 1
  // takes the preset's 512.
  EXPECT_EQ(d[0], 1000);  // the camera's own far plane
  EXPECT_EQ(d[1], 512);
  EXPECT_EQ(d[L::Tree], 512);         // min(512 trees, 512 far)
  EXPECT_EQ(d[L::Building], 160);
  EXPECT_FLOAT_EQ(d[L::Smallthings], 96);
  EXPECT_EQ(d[L::RoleModel], 60);

  // The depth texture is the depth component's to switch: a camera without
  // one keeps its mode.
  GraphicSettings::qualitySetting().useDepthCamera = true;
  GraphicSettings::UpdateDepthCameraEnable();
  EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureMode::None);
  // With the component present the same setting takes effect, so the update has to be called again
  // after it is added.
  auto* depth = camera->gameObject()->AddComponent<CameraDepthTexture>();
  GraphicSettings::UpdateDepthCameraEnable();
  EXPECT_TRUE(depth->renderDepth);
  EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureMode::Depth);
  // Switching off takes the same route through the component and returns the camera's mode to
  // None.
  GraphicSettings::qualitySetting().useDepthCamera = false;
  GraphicSettings::UpdateDepthCameraEnable();
  EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureMode::None);
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_ResolutionScalesTheSceneTarget) {
  engine::Screen::SetSize(1920, 1080);
  // Scaling works from these stored start-up sizes. They stay fixed when Low shrinks the screen
  // itself, so later results do not build on an already reduced size.
  GraphicSettings::screenOriginWidth = 1920;
  GraphicSettings::screenOriginHeight = 1080;
  GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
  MakeCurrentMapScene();
  GraphicSettings::UpdateResolution(-50);  // no window manager: nothing
  EXPECT_EQ(GraphicSettings::sceneTexture, nullptr);
  MakeWindowManager();
  engine::Camera* camera = MainWithCamera();
  GraphicSettings::UpdateResolution(-50);
  ASSERT_NE(GraphicSettings::sceneTexture, nullptr);
  EXPECT_EQ(camera->targetTexture(), GraphicSettings::sceneTexture);
  EXPECT_EQ(GraphicSettings::sceneTexture->name(), "new:sceneTexture");
  EXPECT_EQ(GraphicSettings::sceneTexture->height(), 540);
  // The width follows the height's scale: 540 / 1080 x 1920 = 960.
  EXPECT_EQ(GraphicSettings::sceneTexture->width(), 960);
  engine::Graphic* image = GraphicSettings::sceneImage.get();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->gameObject()->activeSelf());
  // One texture links both ends: the camera renders into it and the image shows it, so the two
  // must be switched together.
  EXPECT_EQ(static_cast<engine::RawImage*>(image)->texture(), GraphicSettings::sceneTexture);
  EXPECT_EQ(GraphicSettings::currentResolution, -50);
  GraphicSettings::UpdateResolution(1440);  // at or above the screen: straight to the screen
  EXPECT_FALSE(image->gameObject()->activeSelf());
  EXPECT_EQ(camera->targetTexture(), nullptr);
  EXPECT_EQ(engine::Screen::height(), 1080);
  // Low scales the whole screen with the scene, never below 864 lines.
  GraphicSettings::quality_level = Level::Low;
  GraphicSettings::UpdateResolution(720);
  // 720 lines would shrink the screen below the limit, so it stops at 864, which is 0.8 of 1080,
  // and the width becomes 0.8 x 1920 = 1536. The scene texture is not held to that limit and gets
  // its 720.
  EXPECT_EQ(engine::Screen::height(), 864);
  EXPECT_EQ(engine::Screen::width(), 1536);
  EXPECT_EQ(GraphicSettings::sceneTexture->height(), 720);
  // A width of an exact half rounds to the even pixel: 540 / 1080 x 2341.
  GraphicSettings::quality_level = Level::Medium;
  // Half of 2341 is 1170.5, which rounding up would turn into 1171.
  GraphicSettings::screenOriginWidth = 2341;
  GraphicSettings::UpdateResolution(540);
  EXPECT_EQ(GraphicSettings::sceneTexture->width(), 1170);
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_IdleBatterySaverAndATouchRestores) {
  // The brightness reads and writes go through the activity's window and
  // the system settings; the bridge answers them as a phone would.
  auto bridge = std::make_shared<engine::ScriptedAndroidBridge>();
  engine::AndroidBridge::Install(bridge);
  constexpr const char* kWindow = "android.view.Window";
  constexpr const char* kParams = "android.view.WindowManager$LayoutParams";
  constexpr const char* kSettings = "android.provider.Settings$System";
  // Scripts are keyed by class name, so the object returned here must carry kWindow for the calls
  // made on it to find the scripts below.
  bridge->Script("android.app.Activity", "getWindow",
                 [=](const engine::JavaCall&) -> engine::JavaValue { return engine::AndroidBridge::MakeObject(kWindow); });
  bridge->Script(kWindow, "getAttributes",
                 [=](const engine::JavaCall&) -> engine::JavaValue { return engine::AndroidBridge::MakeObject(kParams); });
  bridge->Script(kWindow, "setAttributes", [](const engine::JavaCall&) -> engine::JavaValue { return {}; });
  bridge->Script(kParams, "screenBrightness", [](const engine::JavaCall&) -> engine::JavaValue { return {}; });
  bridge->Script("android.app.Activity", "getContentResolver", [](const engine::JavaCall&) -> engine::JavaValue {
    return engine::AndroidBridge::MakeObject("android.content.ContentResolver");
  });
  // One script answers both integer settings, told apart by the name in args[1]. Mode 0 means
  // manual, and 204 / 255 = 0.8 is the brightness the later checks start from.
  bridge->Script(kSettings, "getInt", [](const engine::JavaCall& call) -> engine::JavaValue {
    const bool mode = std::get<std::string>(call.args[1]) == "screen_brightness_mode";
    return int32_t{mode ? 0 : 204};  // manual, 0.8
  });
  // Field writes are recorded like calls, with the new value in args[0]. The list is rebuilt at
  // each use because more writes arrive with every delivery.
  auto brightnessWrites = [&] {
    std::vector<float> out;
    for (const auto& call : bridge->CallsTo(kParams, "screenBrightness")) out.push_back(std::get<float>(call.args[0]));
    return out;
  };
  engine::Screen::SetSize(1600, 900);
  GraphicSettings::screenOriginWidth = 1600;
  GraphicSettings::screenOriginHeight = 900;
  GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
  GraphicSettings::quality_level = Level::High;
  // Equal to the screen height, so the test starts at full resolution and 900 is the value to be
  // restored.
  GraphicSettings::qualitySetting().resolutionY = 900;
  MakeCurrentMapScene();
  MakeWindowManager();
  GraphicSettings::SetNeverSleep(false);  // idle timing starts now

  // Time and the saver advance separately: Step moves the clock by a second, and the saver looks
  // at it when UpdateBatterySavingMode is called. 26 idle seconds are enough for the first stage.
  for (int i = 0; i < 26; ++i) {
    Step(1);
    GraphicSettings::UpdateBatterySavingMode();
  }
  EXPECT_TRUE(GraphicSettings::batterySavingMode);
  EXPECT_EQ(engine::Application::targetFrameRate(), 16);
  // Vertical sync goes off along with the lower target, so that the 16 frames set the pace and not
  // the display.
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  // 15 more seconds, 41 in all, bring the deep stage, which lowers the frame rate again and also
  // the resolution.
  for (int i = 0; i < 15; ++i) {
    Step(1);
    GraphicSettings::UpdateBatterySavingMode();
  }
  EXPECT_TRUE(GraphicSettings::batterySavingModeDeep);
  EXPECT_EQ(engine::Application::targetFrameRate(), 12);
  EXPECT_EQ(GraphicSettings::currentResolution, 720);
  // Holds the resolution from before the deep stage, which the key press below brings back.
  EXPECT_EQ(GraphicSettings::screenResolutionYBackup, 900);
  engine::AndroidBridge::DeliverPending();  // the UI thread's writes
  // One write for each stage. The size is asserted first because the next lines index the list.
  ASSERT_EQ(brightnessWrites().size(), 2u);
  EXPECT_NEAR(brightnessWrites()[0], 0.8f / 1.5f, 1e-5);
  // Both stages dim from the original 0.8: 0.8 / 1.5 is about 0.533 and 0.8 x 0.5 is 0.4. Dimming
  // from the first stage's value would give about 0.267.
  EXPECT_NEAR(brightnessWrites()[1], 0.8f * 0.5f, 1e-5);

  engine::Input::InjectKeyDown(engine::KeyCode::Space);
  // A step of zero seconds lets the key be seen without adding idle time. It has to lie between
  // the injection and the update.
  Step(0);
  GraphicSettings::UpdateBatterySavingMode();
  EXPECT_FALSE(GraphicSettings::batterySavingMode);
  EXPECT_FALSE(GraphicSettings::batterySavingModeDeep);
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  EXPECT_EQ(GraphicSettings::currentResolution, 900);
  engine::AndroidBridge::DeliverPending();
  EXPECT_EQ(brightnessWrites().back(), -1);  // the system's own brightness again
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_BrightnessReadsTheModeTheAdjustmentOrTheManualValue) {
  // A failed mode read falls back to the manual value; any other failed read
  // gives 0.7.
  ExpectError("java.lang.SecurityException: no access");
  constexpr const char* kSettings = "android.provider.Settings$System";
  // The flags say which read throws and whether the mode is automatic. Manual brightness is 204 /
  // 255 = 0.8. The automatic adjustment of 0.5 is moved from the range -1 to 1 into 0 to 1: (0.5 +
  // 1) x 0.5 = 0.75.
  struct Case {
    const char* name;
    bool modeFails, automatic, adjustFails, manualFails;
    float expected;
  } cases[] = {
      {"manual", false, false, false, false, 0.8f},
      {"automatic", false, true, false, false, (0.5f + 1) * 0.5f},
      {"mode read fails", true, false, false, false, 0.8f},
      {"adjustment read fails", false, true, true, false, 0.7f},
      {"manual read fails", false, false, false, true, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row installs its own bridge, so no script from the row before can answer.
    auto bridge = std::make_shared<engine::ScriptedAndroidBridge>();
    engine::AndroidBridge::Install(bridge);
    bridge->Script("android.app.Activity", "getContentResolver", [](const engine::JavaCall&) -> engine::JavaValue {
      return engine::AndroidBridge::MakeObject("android.content.ContentResolver");
    });
    bridge->Script(kSettings, "getInt", [c](const engine::JavaCall& call) -> engine::JavaValue {
      const bool mode = std::get<std::string>(call.args[1]) == "screen_brightness_mode";
      // Mode and manual value come through the same getInt, so the setting's name decides which
      // failure flag applies.
      if (mode ? c.modeFails : c.manualFails) throw engine::JavaException("java.lang.SecurityException", "no access");
      return int32_t{mode ? (c.automatic ? 1 : 0) : 204};
    });
    // The adjustment is the one float setting, which lets this script fail without touching the
    // two integer reads.
    bridge->Script(kSettings, "getFloat", [c](const engine::JavaCall&) -> engine::JavaValue {
      if (c.adjustFails) throw engine::JavaException("java.lang.SecurityException", "no access");
      return 0.5f;
    });
    EXPECT_NEAR(GraphicSettings::GetBrightness(), c.expected, 1e-5);
  }
}

TEST_F(GraphicSettingsTest, World_GraphicSettings_NeverSleepStaysOffWhileATaskIsTracked) {
  GraphicSettings::SetNeverSleep(true);
  EXPECT_TRUE(GraphicSettings::NeverSleep());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  GraphicSettings::Hooks::isTrackTask = [] { return true; };
  // The hook is consulted when the switch is set, so the request is repeated after installing it.
  // This time asking for true leaves the switch off.
  GraphicSettings::SetNeverSleep(true);
  EXPECT_FALSE(GraphicSettings::NeverSleep());
}

}  // namespace
}  // namespace worldtest
