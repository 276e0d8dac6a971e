/*
 * Chooses a quality level from the device's hardware, applies it to the renderer, and lowers the
 * load while the player is idle. Init records the screen size, picks the level and calls Reset,
 * which builds the four settings rows and starts SetQuality as a routine. SetQuality hands the
 * chosen row's values to the shader, camera, resolution, shadow and terrain steps, then refreshes
 * open settings panels. UpdateBatterySavingMode works on top of this: it overrides frame rate,
 * brightness and resolution after idle time and restores them at the next input. All state is
 * static, and ResetStatics puts it back to its starting values.
 */
#include "world/GraphicSettings.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "boot/main/Main.h"
#include "boot/main/StartupComponents.h"
#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/assets/Material.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/WindowManager.h"
#include "engine/sky/SkyWeather.h"
#include "world/MapSceneManager.h"
#include "world/effects/RenderEffects.h"
#include "world/occlusion/IOCcam.h"
#include "world/panel/GraphicSettingsPanel.h"
#include "world/terrain/TerrainToMesh.h"

namespace {

// Matches anywhere in the name and minds upper and lower case.
bool Has(const std::string& name, const char* pattern) { return std::regex_search(name, std::regex(pattern)); }

// Both ends are included. The hardware checks start their ranges at 1, so a reported 0 or negative
// value does not count as a weak device.
bool Between(int32_t value, int32_t lo, int32_t hi) { return value >= lo && value <= hi; }

engine::JavaObject CurrentActivity() {
  return engine::JavaClass(engine::JavaNames::kPlayerClass)
      .GetStatic<engine::JavaObject>(engine::JavaNames::kCurrentActivityField);
}

engine::Camera* DefaultMainCamera() {
  Main* main = Main::Existing();
  return main ? main->DefaultMainCamera.get() : nullptr;
}

engine::Camera* MainCamera() {
  Main* main = Main::Existing();
  return main ? main->m_MainCamera.get() : nullptr;
}

// A layer name that yields no index from 0 to 31 is skipped, which keeps the write inside the
// array.
void SetCullDistance(std::array<float, 32>& distances, const char* layerName, float value) {
  const int32_t layer = engine::LayerMask::NameToLayer(layerName);
  if (layer >= 0 && layer < 32) distances[static_cast<size_t>(layer)] = value;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void GraphicSettings::Init() {
  // Read before any resolution change: all later widths, percentages and the full-size case are
  // worked out from these two numbers.
  screenOriginWidth = engine::Screen::width();
  screenOriginHeight = engine::Screen::height();
  // The path finder's 250 search iterations per frame are the navigation
  // engine's own fixed budget (engine::NavMesh::kSearchIterationsPerFrame).
  quality_level = GetDefaultQuality();
  const int32_t stored = engine::PlayerPrefs::GetInt(kEnableIOCKey, -1);
  // A missing key reads as -1 and counts as on; a stored 0 turns it off.
  SetIOCEnable(stored == 1 || stored == -1);
  if (quality_level == Level::Low) TerrainToMesh::MaxSlope1 = 10;
  // Comes last, since it needs the level and the two device flags that GetDefaultQuality has set.
  Reset();
}

// The first matching rule wins, so the order of the tests matters. Besides the level it may set
// RealLowLowLow or RealHighEnd, which DefaultSettings later uses to adjust the rows.
GraphicSettings::Level GraphicSettings::GetDefaultQuality() {
  using engine::SystemInfo;
  const int32_t graphicsMemory = SystemInfo::graphicsMemorySize();
  if (!SystemInfo::supportsInstancing() || Between(graphicsMemory, 1, 512)) {
    RealLowLowLow = true;
    return Level::Low;
  }
  // One value below its limit is enough for Low, whatever the graphics chip is called.
  if (Between(SystemInfo::systemMemorySize(), 1, 2499) || Between(SystemInfo::processorFrequency(), 1, 1499) ||
      Between(graphicsMemory, 1, 895))
    return Level::Low;
  const std::string& name = SystemInfo::graphicsDeviceName();
  // These names return before the compute shader test and the mobile name patterns.
  if (name.find("GeForce") != std::string::npos || name.find("Radeon") != std::string::npos) return Level::Ultra;
  if (!SystemInfo::supportsComputeShaders()) {
    RealLowLowLow = true;
    return Level::Low;
  }
  if (name.find("Adreno") != std::string::npos) {
    // "Adreno (TM) 640" passes both patterns and gets Ultra; "Adreno (TM) 530" passes the first
    // but not the second, which wants 54 or higher in the 500s, and gets High.
    if (Has(name, R"(Adreno\D*[5-9][3-9]\d)")) {
      if (Has(name, R"(Adreno\D*(5[4-9]|[6-9][3-9])\d)")) {
        RealHighEnd = true;
        return Level::Ultra;
      }
      return Level::High;
    }
    // Picks out the middle models before the broad test below: 430, 512, 620 and 506 are Medium.
    if (Has(name, R"(Adreno\D*43\d)") || Has(name, R"(Adreno\D*[5-9][1]\d)") || Has(name, R"(Adreno\D*[4-9][2]\d)") ||
        Has(name, R"(Adreno\D*50[6-9])"))
      return Level::Medium;
    // What is left from 100 to 599, such as 330 or 505, is Low; a 605 matches nothing above or
    // here and becomes Medium.
    return Has(name, R"(Adreno\D*[1-5]\d\d)") ? Level::Low : Level::Medium;
  }
  if (name.find("Mali") != std::string::npos) {
    if (Has(name, R"(Mali-G[7-9]\d)")) return Level::High;
    if (Has(name, R"(Mali-G[5-6]\d)")) return Level::Medium;
    if (Has(name, R"(Mali-T[8-9][8-9]\d)")) return Level::Medium;
    // Names outside the older number and T series end here: "Mali-G31" is Low and an unknown form
    // is Medium. "Mali-400" and "Mali-T760" go on to the weakest class, while T880 has already
    // returned Medium.
    if (!Has(name, R"(Mali-\d\d)") && !Has(name, R"(Mali-T[1-8]\d\d)"))
      return Has(name, R"(Mali-G\d\d)") ? Level::Low : Level::Medium;
    RealLowLowLow = true;
    return Level::Low;
  }
  if (name.find("PowerVR ") == std::string::npos) return Level::Medium;
  if (Has(name, "Series[8-9]")) return Level::Medium;
  if (Has(name, "Series[7]")) return Level::Low;
  // Reached by a PowerVR name that carries none of the series 7, 8 or 9.
  RealLowLowLow = true;
  return Level::Low;
}

void GraphicSettings::Reset() {
  using engine::QualitySettings;
  switch (quality_level) {
    case Level::Low:
      QualitySettings::SetShadowDistance(48);
      QualitySettings::SetLodBias(RealLowLowLow ? 0.75f : 0.8f);
      QualitySettings::SetMasterTextureLimit(1);
      break;
    case Level::Medium:
      QualitySettings::SetShadowDistance(64);
      QualitySettings::SetLodBias(0.8f);
      QualitySettings::SetMasterTextureLimit(0);
      break;
    case Level::High:
    case Level::Ultra:
      QualitySettings::SetShadowDistance(80);
      QualitySettings::SetLodBias(1.0f);
      QualitySettings::SetMasterTextureLimit(0);
      break;
  }
  QualitySettings::SetAntiAliasing(0);
  // Rebuilds the rows before applying, because SetQuality reads its values from them.
  qualitysettings = DefaultSettings();
  SetQualityAsync(quality_level);
}

// Fills the shared values first and then each row, so a row can override them, as Low does for
// post effects and interface scaling. Rows stand in the order Low, Medium, High, Ultra. The result
// depends on the device flags, memory and current screen height.
std::array<MyQualitySetting, 4> GraphicSettings::DefaultSettings() {
  const bool weak = RealLowLowLow;
  const bool strong = RealHighEnd;
  const int32_t memory = engine::SystemInfo::systemMemorySize();
  std::array<MyQualitySetting, 4> s{};
  const auto common = [](MyQualitySetting& q) {
    q.vsync = 0;
    q.baseMapResolution = 0;
    q.terrainType = MyQualitySetting::TerrainType::Mesh;
    q.treeLod0Distance = 40;
    q.treeLod0Num = 15;
    q.treeLod1Distance = 60;
    q.treeLod1Num = 30;
    q.treeBillboardDistance = 90;
    q.showCloud = q.showStar = q.showSky = true;
    q.useDepthCamera = false;
    q.usePostEffect = true;
    q.scaleUI = false;
  };
  for (auto& q : s) common(q);

  MyQualitySetting& low = s[0];
  // A screen of 720 lines gets 640, one of 721 gets 720; Medium takes over the same value.
  low.resolutionY = engine::Screen::height() < 721 ? 640 : 720;
  low.shaderLod = weak ? 200 : 400;
  low.shadowLevel = 0;
  low.heightmapPixelError = weak ? 160 : 128;
  low.basemapDistance = 64;
  low.detailObjectDistance = 32;
  low.detailObjectDensity = 0.12f;
  low.moreGrassRange = 24;
  low.farClipPlane = weak ? 320 : 384;
  low.playerCullDistances = weak ? 40 : 50;
  low.buildingCullDistances = weak ? 100 : 120;
  low.treeDistance = 300;
  low.playerDistance = 35;
  low.playerNum = weak ? 8 : 9;
  low.maxPlayerName = 25;
  low.npcNum = 10;
  low.usePostEffect = false;
  low.scaleUI = true;

  MyQualitySetting& medium = s[1];
  medium.resolutionY = low.resolutionY;
  medium.shaderLod = 500;
  medium.shadowLevel = 2;
  medium.heightmapPixelError = 80;
  medium.basemapDistance = 96;
  medium.detailObjectDistance = 72;
  medium.detailObjectDensity = 0.2f;
  medium.moreGrassRange = 48;
  medium.farClipPlane = 512;
  medium.playerCullDistances = 70;
  medium.buildingCullDistances = 140;
  medium.treeDistance = 350;
  medium.playerDistance = 45;
  medium.playerNum = 12;
  medium.maxPlayerName = 30;
  medium.npcNum = 12;

  MyQualitySetting& high = s[2];
  high.resolutionY = strong ? 1080 : 900;
  high.shaderLod = 1000;
  // The memory limit of 2100 also decides the grass distance and density below: 2100 gets level 3
  // and the fuller grass, 2099 gets level 2 and the values of Medium.
  high.shadowLevel = memory >= 2100 ? 3 : 2;
  high.heightmapPixelError = 48;
  high.basemapDistance = 128;
  high.detailObjectDistance = memory < 2100 ? 72 : 96;
  high.detailObjectDensity = memory < 2100 ? 0.2f : 0.35f;
  high.moreGrassRange = 48;
  high.farClipPlane = 512;
  high.playerCullDistances = 60;
  high.buildingCullDistances = 160;
  high.treeDistance = 512;
  high.playerDistance = 50;
  high.playerNum = 15;
  high.maxPlayerName = 36;
  high.npcNum = 12;

  MyQualitySetting& ultra = s[3];
  ultra.resolutionY = 1440;
  ultra.shaderLod = 2000;
  ultra.shadowLevel = 3;
  ultra.heightmapPixelError = 24;
  ultra.basemapDistance = 192;
  ultra.detailObjectDistance = 112;
  ultra.detailObjectDensity = 0.4f;
  ultra.moreGrassRange = 64;
  ultra.farClipPlane = 768;
  ultra.playerCullDistances = 100;
  ultra.buildingCullDistances = 200;
  ultra.treeDistance = 640;
  ultra.playerDistance = 60;
  ultra.playerNum = 16;
  ultra.maxPlayerName = 40;
  ultra.npcNum = 15;
  return s;
}

// ---------------------------------------------------------------- applying a level

bool GraphicSettings::Applying() {
  // An application counts as running until its terrain step is over, because SetQuality waits for
  // that.
  return std::any_of(applyHandles_.begin(), applyHandles_.end(),
                     [](const engine::RoutineHandle& h) { return h.IsRunning(); });
}

engine::RoutineHandle GraphicSettings::SetQualityAsync(Level level) {
  // Drops finished handles on each call, so the list does not grow with every change of level. The
  // ones kept let ResetStatics stop work that is still under way.
  std::erase_if(applyHandles_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
  engine::RoutineHandle handle = Main::RunOnMain(SetQuality(level));
  // A routine that has already finished when RunOnMain returns is not recorded.
  if (handle.IsRunning()) applyHandles_.push_back(handle);
  return handle;
}

// The level matters just when vsync is neither 1 nor 2: Low is then held to 24 frames and the
// other levels pass -1.
int32_t GraphicSettings::TargetFrameRate(int32_t vsync) {
  if (vsync == 1) return 60;
  if (vsync == 2) return 30;
  return quality_level == Level::Low ? 24 : -1;
}

engine::Routine GraphicSettings::SetQuality(Level level) {
  // Set before the steps below, as TargetFrameRate reads it to choose the limit.
  quality_level = level;
  engine::QualitySettings::SetQualityLevel(static_cast<int>(level), true);
  UpdateDepthCameraEnable();
  UpdatePosetEffectEnable();
  const MyQualitySetting& q = qualitySetting();
  if (engine::SkyWeather* sky = engine::SkyWeather::instance()) {
    SkyWeatherPatch::SwitchCloud(sky, q.showCloud);
    SkyWeatherPatch::SwitchSky(sky, q.showSky);
    SkyWeatherPatch::SwitchStar(sky, q.showStar);
  }
  engine::ShaderGlobals::SetGlobalMaximumLOD(q.shaderLod);
  engine::QualitySettings::SetVSyncCount(q.vsync);
  engine::Application::SetTargetFrameRate(TargetFrameRate(q.vsync));
  UpdateLayerCullDistances();
  UpdateResolution(q.resolutionY);
  UpdateShadow();
  auto terrain = UpdateTerrain();
  co_await terrain;
  // The panels are looked up after the wait, since they may have opened or closed meanwhile; they
  // then show the finished state.
  if (GraphicSettingsPanel* panel = GraphicSettingsPanel::Instance.get()) panel->ResetUI();
  if (GraphicSettingsQuick* bar = GraphicSettingsQuick::Instance.get()) bar->UpdateUI();
}

void GraphicSettings::UpdateLayerCullDistances() {
  engine::Camera* camera = DefaultMainCamera();
  if (!camera) return;
  const MyQualitySetting& q = qualitySetting();
  // Layer 0 keeps the camera's own far plane, and the other layers start from the row's distance
  // until the named ones are set below.
  layerCullDistances[0] = camera->farClipPlane();
  for (size_t i = 1; i < layerCullDistances.size(); ++i) layerCullDistances[i] = q.farClipPlane;
  // Each named distance is capped by the row's far plane. For Low on a device that is not weak,
  // buildings end at 120 and small things at 0.6 of that, 72, both inside 384.
  SetCullDistance(layerCullDistances, "Tree", std::min(q.treeDistance, q.farClipPlane));
  SetCullDistance(layerCullDistances, "Building", std::min(q.buildingCullDistances, q.farClipPlane));
  SetCullDistance(layerCullDistances, "Smallthings", std::min(0.6f * q.buildingCullDistances, q.farClipPlane));
  SetCullDistance(layerCullDistances, "RoleModel", std::min(q.playerCullDistances, q.farClipPlane));
  camera->SetLayerCullDistances(layerCullDistances);
}

void GraphicSettings::UpdateShadow() {
  using engine::QualitySettings;
  // The search is done once, even if it finds nothing, so later changes of level do not repeat it.
  if (!fastshadowLooked) {
    fastshadowLooked = true;
    fastshadow = engine::SceneObject::FindInScene("/MobileFastShadow");
  }
  const int32_t level = qualitySetting().shadowLevel;
  engine::SceneObject* shadowObject = fastshadow.get();
  // The fast shadow object is active at level 1 alone, where the branches below switch the
  // engine's own shadows off; the two do not run together.
  if (shadowObject) shadowObject->SetActive(level == 1);
  if (level == 3) {
    QualitySettings::SetShadowResolution(engine::ShadowResolution::High);
    QualitySettings::SetShadowProjection(engine::ShadowProjection::StableFit);
    QualitySettings::SetShadows(engine::ShadowQuality::All);
  } else if (level >= 2) {
    QualitySettings::SetShadowResolution(engine::ShadowResolution::Medium);
    QualitySettings::SetShadowProjection(engine::ShadowProjection::StableFit);
    QualitySettings::SetShadows(engine::ShadowQuality::HardOnly);
  } else {
    QualitySettings::SetShadows(engine::ShadowQuality::Disable);
  }
}

void GraphicSettings::UpdateDepthCameraEnable() {
  engine::Camera* camera = DefaultMainCamera();
  auto* depth = camera ? camera->GetComponent<CameraDepthTexture>() : nullptr;
  if (!depth) return;
  // The flag must be set before Apply is called on the component.
  depth->renderDepth = qualitySetting().useDepthCamera;
  Qz::Logger::Log(Qz::Format("CameraDepthTexture.renderDepth = {0}", depth->renderDepth));
  depth->Apply();
}

void GraphicSettings::UpdatePosetEffectEnable() {
  engine::Camera* camera = DefaultMainCamera();
  if (!camera) return;
  const bool on = qualitySetting().usePostEffect;
  // Volume and layer are switched together, and either may be missing on the camera.
  if (auto* volume = camera->GetComponent<engine::PostProcessVolume>()) volume->SetEnabled(on);
  if (auto* layer = camera->GetComponent<engine::PostProcessLayer>()) layer->SetEnabled(on);
}

// ---------------------------------------------------------------- resolution

void GraphicSettings::UpdateResolution(int32_t r) {
  auto manager = WindowManager::Instance();
  // Without a window manager nothing changes, and currentResolution keeps its former value.
  if (!manager) return;
  // Keeps the request as it was given, so a percentage stays negative here.
  currentResolution = r;
  // The texture and its image are set up on the first call; later calls resize the same texture,
  // so the material's link to it stays valid.
  if (!sceneTexture) {
    engine::SceneObject* layer = manager->SceneUI.get();
    engine::SceneObject* imageObject = layer ? layer->Find("SceneRenderTexture") : nullptr;
    if (imageObject) {
      sceneImage = imageObject->GetComponent<engine::Graphic>();
      imageObject->SetActive(false);
    }
    sceneTexture = std::make_shared<engine::RenderTexture>(1280, 640, 24);
    sceneTexture->SetName("new:sceneTexture");
    sceneTexture->SetFilterMode(engine::FilterMode::Bilinear);
    if (engine::Graphic* image = sceneImage.get()) {
      // Works on a copy, so that setting the texture does not alter the material the image came
      // with.
      auto material = image->material() ? std::make_shared<engine::Material>(*image->material())
                                        : std::make_shared<engine::Material>("sceneTexture", nullptr);
      material->SetTexture("_MainTex", sceneTexture);
      image->SetMaterial(material);
      if (auto* raw = dynamic_cast<engine::RawImage*>(image)) raw->SetTexture(sceneTexture);
    }
  }
  // Outside a map the texture is made ready, but screen and cameras are left as they are.
  if (!MapSceneManager::Sington().nowMapScene) return;
  // Frees the old surface before the sample count and size are changed.
  sceneTexture->Release();
  // A quality setting of 0 means no smoothing, while a texture counts its samples from 1.
  sceneTexture->SetAntiAliasing(std::max(1, engine::QualitySettings::antiAliasing()));
  // A negative value is a percentage of the start-up height: -60 on 1080 lines gives 648. The
  // product is taken in 64 bits so that it cannot overflow.
  if (r < 0) r = static_cast<int32_t>((-static_cast<int64_t>(r) * screenOriginHeight) / 100);
  engine::Camera* cameras[2] = {MainCamera(), DefaultMainCamera()};
  engine::Graphic* image = sceneImage.get();
  // At full height or above, the cameras draw straight to the screen and the image that would show
  // the texture is hidden.
  if (r >= screenOriginHeight) {
    for (engine::Camera* camera : cameras)
      if (camera) camera->SetTargetTexture(nullptr);
    if (image) image->gameObject()->SetActive(false);
    engine::Screen::SetResolution(screenOriginWidth, screenOriginHeight, true);
    return;
  }
  // Widths keep the start-up aspect; halves round to the even pixel.
  auto widthFor = [](int32_t lines) {
    // On a start-up screen of 2400 by 1080, 720 lines give a width of 1600.
    return static_cast<int32_t>(
        std::nearbyint(static_cast<double>(lines) / screenOriginHeight * static_cast<double>(screenOriginWidth)));
  };
  const int32_t width = widthFor(r);
  sceneTexture->SetWidth(width);
  sceneTexture->SetHeight(r);
  // Without interface scaling just the scene is drawn smaller; the screen goes back to full size
  // if an earlier level had lowered it.
  if (!qualitySetting().scaleUI) {
    if (engine::Screen::height() < screenOriginHeight)
      engine::Screen::SetResolution(screenOriginWidth, screenOriginHeight, true);
  } else if (r > 863) {
    engine::Screen::SetResolution(width, r, true);
  } else if (screenOriginHeight > 863) {
    // The interface is drawn at screen size, so it is not taken below 864 lines on a screen that
    // has them: 720 on a 1080 screen gives a 720-line scene on an 864-line screen.
    engine::Screen::SetResolution(widthFor(864), 864, true);
  } else {
    engine::Screen::SetResolution(width, r, true);
  }
  // The cameras get the texture once its new size is set, and then the image is shown.
  for (engine::Camera* camera : cameras)
    if (camera) camera->SetTargetTexture(sceneTexture);
  if (image) image->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- idle battery saver

void GraphicSettings::UpdateBatterySavingMode() {
  const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
  // A touch or key restarts the idle clock and undoes what the saver changed, using the values of
  // the current row.
  if (engine::Input::touchCount() > 0 || engine::Input::anyKey()) {
    lastOperationTime = now;
    if (batterySavingMode) {
      batterySavingMode = false;
      const MyQualitySetting& q = qualitySetting();
      engine::QualitySettings::SetVSyncCount(q.vsync);
      engine::Application::SetTargetFrameRate(TargetFrameRate(q.vsync));
      // Resolution is restored just after the deep stage, as the first stage does not change it.
      if (batterySavingModeDeep) {
        batterySavingModeDeep = false;
        UpdateResolution(screenResolutionYBackup);
      }
      // On Android a window brightness of -1 hands control back to the system's setting.
      SetBrightness(-1);
    }
    return;
  }
  const float last = lastOperationTime;
  // The value -1 means that the clock has not started: idle time counts from the first input or
  // from SetNeverSleep.
  if (last == -1) return;
  if (!_NeverSleep && now > last + 600) engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  if (now > last + 5 && NeedUnloadResource) {
    // Cleared before the work, so the cleanup runs once for each time the flag is set, and not on
    // every idle frame.
    NeedUnloadResource = false;
    Qz::Logger::Log("#Streamer# UnloadUnusedAssets");
    Main::DoGC();
    engine::Resources::UnloadUnusedAssets();
  }
  // The first stage returns after its changes, so the deep stage comes at the earliest on the next
  // call.
  if (now > last + BatterySavingIdleTime1 && !batterySavingMode) {
    batterySavingMode = true;
    // Vsync is turned off so that the frame limit set next decides the rate.
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(16);
    SetBrightness(GetBrightness() / 1.5f);
    return;
  }
  if (batterySavingMode && now > last + BatterySavingIdleTime2 && !batterySavingModeDeep) {
    batterySavingModeDeep = true;
    engine::Application::SetTargetFrameRate(12);
    // GetBrightness reads the system setting, not the window's dimmed value, so the two stages do
    // not multiply: a setting of 0.9 gives 0.6 first and 0.45 here.
    SetBrightness(GetBrightness() * 0.5f);
    // Remembers the row's value before lowering it. Above 720 the scene goes to 720, values from
    // -59 to 720 are replaced by 60 percent, and -60 or lower stays.
    screenResolutionYBackup = qualitySetting().resolutionY;
    if (screenResolutionYBackup > 720)
      UpdateResolution(720);
    else if (screenResolutionYBackup >= -59)
      UpdateResolution(-60);
  }
}

// Android lets the window be changed on its UI thread only, so the write is posted there, with
// activity and value captured by copy.
void GraphicSettings::SetBrightness(float brightness) {
  try {
    engine::JavaObject activity = CurrentActivity();
    engine::JavaRunnable write = [activity, brightness]() {
      // Has its own handler, because the outer one does not cover code that runs later on the
      // other thread.
      try {
        engine::JavaObject window = activity.Call<engine::JavaObject>("getWindow");
        engine::JavaObject attributes = window.Call<engine::JavaObject>("getAttributes");
        attributes.Set("screenBrightness", brightness);
        // The changed attributes must be handed back to the window to take effect.
        window.Call("setAttributes", attributes);
      } catch (const std::exception& e) {
        Qz::Logger::LogException(e);
      }
    };
    activity.Call("runOnUiThread", write);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

float GraphicSettings::GetBrightness() {
  try {
    engine::JavaObject resolver = CurrentActivity().Call<engine::JavaObject>("getContentResolver");
    engine::JavaClass settings("android.provider.Settings$System");
    bool automatic = false;
    // If the mode cannot be read, the error is logged and brightness is taken as manual; the read
    // goes on.
    try {
      automatic = settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness_mode")) == 1;
    } catch (const std::exception& e) {
      Qz::Logger::LogException(e);
    }
    // The automatic adjustment runs from -1 to 1 and is mapped to 0 to 1, so an adjustment of 0
    // gives 0.5. The manual value is divided by 255 to reach the same range.
    if (automatic)
      return (settings.CallStatic<float>("getFloat", resolver, std::string("screen_auto_brightness_adj")) + 1) * 0.5f;
    return static_cast<float>(settings.CallStatic<int32_t>("getInt", resolver, std::string("screen_brightness"))) /
           255.0f;
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
    // Any other failure gives a middling value, from which the saver's first stage makes about
    // 0.47.
    return 0.7f;
  }
}

// ---------------------------------------------------------------- switches

void GraphicSettings::SetNeverSleep(bool value) {
  // The hook may be unset, which counts as not tracking; while a task is tracked, a request to
  // stay awake is refused.
  const bool tracking = Hooks::isTrackTask && Hooks::isTrackTask();
  _NeverSleep = value && !tracking;
  // Turning the switch off does not change the timeout here; the idle check gives it back to the
  // system after 600 seconds.
  if (_NeverSleep) engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  // Restarts the idle clock for either value, and starts it if there has been no input yet.
  lastOperationTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void GraphicSettings::SetIOCEnable(bool flag) {
  enableioc = flag;
  // The static flag is set even when no camera instance exists; an existing one is switched at
  // once.
  IOCcam::EnableIOC = flag;
  if (IOCcam* cam = IOCcam::m_Instance.get()) cam->SetEnabled(flag);
}

void GraphicSettings::Hooks::Reset() {
  isTrackTask = nullptr;
}

void GraphicSettings::ResetStatics() {
  // Running applications are stopped first, so that none resumes and writes into the state cleared
  // below.
  for (auto& handle : applyHandles_)
    if (handle.IsRunning()) handle.Stop();
  applyHandles_.clear();
  quality_level = Level::Medium;
  ConvertMeshProcessing = false;
  showfps = false;
  qualitysettings = std::array<MyQualitySetting, 4>{};
  layerCullDistances.fill(0);
  enableioc = false;
  screenOriginWidth = screenOriginHeight = 0;
  // An empty texture makes the next UpdateResolution look up the image and build both again.
  sceneTexture = nullptr;
  sceneImage = nullptr;
  batterySavingMode = batterySavingModeDeep = false;
  lastOperationTime = -1;
  screenResolutionYBackup = -60;
  NeedUnloadResource = false;
  _NeverSleep = false;
  currentResolution = -100;
  fastshadow = nullptr;
  // Cleared with the reference, so that UpdateShadow searches the scene again.
  fastshadowLooked = false;
  RealLowLowLow = RealHighEnd = false;
  terrainMesheObjs.clear();
  terrainMaterials.clear();
  weathermatTemplate = nullptr;
}
