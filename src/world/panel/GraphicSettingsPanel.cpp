/*
 * Binds the graphics settings window and the small quick bar to GraphicSettings and the engine's
 * quality state. The panel's Awake finds its controls and calls ResetUI, which gives each control
 * its current value and a handler that stores the new value and, where needed, applies it at once.
 * The quick bar offers the quality levels, the weather menu and the way into the panel, and can be
 * dragged to either side of the screen. The two work in turn: the panel switches the bar off while
 * it is open, then switches it on and refreshes it when destroyed.
 */
#include "world/panel/GraphicSettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "boot/main/Main.h"
#include "boot/update/Updater.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/effects/RenderEffects.h"
#include "world/terrain/TerrainCullingSystem.h"

namespace {

using Level = GraphicSettings::Level;

// Replaces whatever was bound before, so binding twice does not run an action twice. A missing
// root, object or button is passed over without a message, which lets a template leave buttons
// out.
void OnClick(engine::SceneObject* root, const char* path, std::function<void()> action) {
  engine::SceneObject* object = root ? root->Find(path) : nullptr;
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(engine::Delegate<void()>(std::move(action)));
}

const char* Bool(bool value) { return value ? "True" : "False"; }

std::string CommonUi() { return WindowFileNames::BundlePathName(static_cast<int>(BundlePath::commonui)).value_or(""); }

}  // namespace

// ================================================================ the panel

void GraphicSettingsPanel::Register() {
  engine::ComponentRegistry::Register<GraphicSettingsPanel>(kClassName);
  engine::ComponentRegistry::Register<GraphicSettingsQuick>("GraphicSettingsQuick");
}

// Does nothing without a window manager. The window is created under kClassName, the same name
// Register uses for the component.
void GraphicSettingsPanel::OpenPanel() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(CommonUi(), WindowFileNames::MainWinFileName(static_cast<int>(MainWinFile::GraphicSetting)).value_or(""), kClassName);
  info->SetShowCoverBack(false);
  info->Open();
}

void GraphicSettingsPanel::Awake() {
  Main::DoGC();
  // The bar is hidden while the panel is open; OnDestroy brings it back.
  if (GraphicSettingsQuick* bar = GraphicSettingsQuick::Instance.get()) bar->gameObject()->SetActive(false);
  Instance = this;
  engine::SceneObject* root = gameObject();
  settingsRoot = root->Find(kContentPath);
  infoPanel = root->Find("info");
  // The click handlers hold this reference instead of a bare this, so a click that arrives after
  // the panel is gone finds null and does nothing.
  engine::Ref<GraphicSettingsPanel> self = this;
  OnClick(root, "background/close", [self] {
    if (GraphicSettingsPanel* panel = self.get()) panel->Close();
  });
  OnClick(root, "otherBtns/item2/btnReset", [] { GraphicSettings::Reset(); });
  OnClick(root, "otherBtns/item1/btnInfo", [self] {
    if (GraphicSettingsPanel* panel = self.get(); panel && panel->infoPanel) panel->infoPanel->SetActive(true);
  });
  if (engine::SceneObject* info = infoPanel.get()) {
    OnClick(info, "background/close", [self] {
      if (GraphicSettingsPanel* panel = self.get(); panel && panel->infoPanel) panel->infoPanel->SetActive(false);
    });
    // The info page starts closed. Its text is filled once here, so later changes do not show
    // until the panel is opened again.
    info->SetActive(false);
    if (engine::SceneObject* text = info->Find("background/textbg/Text"))
      if (auto* label = text->GetComponent<engine::Text>()) label->SetText(GetSysInfo());
  }
  // SetupToggleGroup throws when a template does not fit its values. Catching it here keeps the
  // panel open and closable, with the controls after the faulty group left unbound.
  try {
    ResetUI();
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

void GraphicSettingsPanel::OnDestroy() {
  // Cleared only when it refers to this panel or to nothing live, so a newer panel keeps its own
  // entry.
  if (Instance.get() == this || !Instance) Instance = {};
  if (GraphicSettingsQuick* bar = GraphicSettingsQuick::Instance.get()) {
    bar->gameObject()->SetActive(true);
    // The quality level may have changed while the bar was hidden, so its buttons are set again.
    bar->UpdateUI();
  }
  MainWin::OnDestroy();
}

// Paths are relative to the content object found in Awake, not to the window root. Null comes back
// when either the content or the control is missing, and the Setup methods then skip that control.
engine::SceneObject* GraphicSettingsPanel::Control(const std::string& path) const {
  engine::SceneObject* root = settingsRoot.get();
  return root ? root->Find(path) : nullptr;
}

// The order matters: old listeners go first, then the value is set, then the new handler is added.
// Setting the value therefore never runs a handler of this toggle, and filling the panel does not
// apply a setting.
void GraphicSettingsPanel::SetupToggle(const std::string& path, bool isOn, std::function<void(bool)> handler) {
  engine::SceneObject* object = Control(path);
  auto* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) return;
  toggle->onValueChanged.RemoveAllListeners();
  toggle->SetIsOn(isOn);
  toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(std::move(handler)));
}

// Ties the toggles, inactive ones included, to values by position: the first toggle found stands
// for values[0] and so on. Reordering the toggles in the template therefore changes what they set.
// Fewer toggles than values is accepted, and the surplus values cannot be chosen.
void GraphicSettingsPanel::SetupToggleGroup(const std::string& path, const std::vector<int32_t>& values,
                                            int32_t current, std::function<void(int32_t)> handler) {
  engine::SceneObject* object = Control(path);
  if (!object) return;
  std::vector<engine::Toggle*> toggles = object->GetComponentsInChildren<engine::Toggle>(true);
  // One handler is shared by all toggles of the group, while each listener keeps its own value.
  auto shared = std::make_shared<std::function<void(int32_t)>>(std::move(handler));
  for (size_t i = 0; i < toggles.size(); ++i) {
    // A template with more toggles than values is broken: the binding
    // stops here, and so does the rest of the panel's.
    if (i >= values.size())
      throw std::out_of_range(
          Qz::Format("GraphicSettings: {0} has {1} toggles for {2} values", path, toggles.size(), values.size()));
    engine::Toggle* toggle = toggles[i];
    const int32_t value = values[i];
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOn(current == value);
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>([shared, value](bool on) {
      // Changing the choice switches one toggle off and another on; reacting only to on makes the
      // handler run for the newly chosen value alone.
      if (on && *shared) (*shared)(value);
    }));
  }
}

void GraphicSettingsPanel::SetupDropDown(const std::string& path, const std::vector<int32_t>& values, int32_t current,
                                         std::function<void(int32_t)> handler) {
  engine::SceneObject* object = Control(path);
  auto* dropdown = object ? object->GetComponent<engine::Dropdown>() : nullptr;
  if (!dropdown) return;
  const auto found = std::find(values.begin(), values.end(), current);
  // Setting the index first lets a handler bound by an earlier reset hear it.
  // A value missing from the list selects nothing new: this drop-down has no
  // "no entry" state, and an index of -1 would clamp to the first entry and
  // hand that entry's value to the earlier handler, changing the setting.
  if (found != values.end()) dropdown->SetValue(static_cast<int>(found - values.begin()));
  // From here on only the new handler listens, so repeated resets do not pile up listeners.
  dropdown->onValueChanged.RemoveAllListeners();
  dropdown->onValueChanged.AddListener(engine::Delegate<void(int)>([values, handler = std::move(handler)](int index) {
    // The listener keeps its own copy of values, since the caller's list is gone by the time the
    // user picks an entry. An index outside the list is ignored.
    if (index >= 0 && static_cast<size_t>(index) < values.size() && handler) handler(values[static_cast<size_t>(index)]);
  }));
}

void GraphicSettingsPanel::SetupNumberModify(const std::string& path, int32_t min, int32_t max, int32_t step,
                                             int32_t divRatio, int32_t value, std::function<void(int32_t)> handler) {
  engine::SceneObject* object = Control(path);
  // A control that is not active in the hierarchy is left as it is, including any stepper it
  // already carries.
  if (!object || !object->activeInHierarchy()) return;
  // The old steppers are removed at once, before the new one is added, so the object does not
  // carry two steppers with different handlers.
  for (NumModifyComponent* old : object->GetComponents<NumModifyComponent>()) engine::DestroyImmediate(old);
  auto* stepper = object->AddComponent<NumModifyComponent>();
  stepper->Setup(min, max, step, divRatio, value, std::move(handler));
}

// Fills and binds every control of the panel. It can run again on an open panel, because each
// Setup method first clears what an earlier run had bound.
void GraphicSettingsPanel::ResetUI() {
  using engine::QualitySettings;
  using TerrainType = MyQualitySetting::TerrainType;
  // Asks for the setting on each call. The handlers copy this function rather than a reference to
  // the setting, so they write to the one that is current when the user acts.
  auto q = []() -> MyQualitySetting& { return GraphicSettings::qualitySetting(); };
  // The steppers work in whole numbers, so a stored 63.9 is shown as 63. The setting itself keeps
  // its fraction until the user changes the value.
  auto whole = [](float v) { return static_cast<int32_t>(v); };  // toward zero
  engine::Ref<GraphicSettingsPanel> self = this;

  SetupToggle("FPS/Panel/toggle_fps", GraphicSettings::showfps, [](bool v) { GraphicSettings::showfps = v; });
  // Unlike the switches stored in the quality setting, this one is written to the player
  // preferences here, as 1 or 0.
  SetupToggle("FPS/Panel/toggle_ioc", GraphicSettings::enableioc, [](bool v) {
    GraphicSettings::SetIOCEnable(v);
    engine::PlayerPrefs::SetInt(GraphicSettings::kEnableIOCKey, v ? 1 : 0);
  });
  SetupToggleGroup("quality/toggle_quality", {0, 1, 2, 3}, static_cast<int32_t>(GraphicSettings::quality_level),
                   [](int32_t v) { GraphicSettings::SetQualityAsync(static_cast<Level>(v)); });
  SetupDropDown("resolution_shader/resolution/Dropdown_resolution",
                {-1, -10, -50, -60, -70, -80, -100, 640, 720, 900, 1080, 1440}, q().resolutionY, [q](int32_t v) {
                  q().resolutionY = v;
                  GraphicSettings::UpdateResolution(v);
                });
  // The flag has no update of its own: the stored resolution is applied again so that the new
  // value takes effect.
  SetupToggle("resolution_shader/toggle_ui", q().scaleUI, [q](bool v) {
    q().scaleUI = v;
    GraphicSettings::UpdateResolution(q().resolutionY);
  });
  SetupDropDown("resolution_shader/shaderlod/Dropdown_shader", {200, 300, 400, 500, 600, 1000, 2000}, q().shaderLod,
                [q](int32_t v) {
                  q().shaderLod = v;
                  engine::ShaderGlobals::SetGlobalMaximumLOD(v);
                });
  SetupToggleGroup("AA/toggle_AA", {0, 2, 4, 8}, QualitySettings::antiAliasing(), [](int32_t v) {
    QualitySettings::SetAntiAliasing(v);
    // The quality setting uses 0 for no anti-aliasing, while the texture is given at least 1
    // sample: 0 becomes 1, and 4 stays 4.
    if (GraphicSettings::sceneTexture) GraphicSettings::sceneTexture->SetAntiAliasing(std::max(1, v));
  });
  SetupToggle("Switches/Panel/toggle_depth", q().useDepthCamera, [q](bool v) {
    q().useDepthCamera = v;
    GraphicSettings::UpdateDepthCameraEnable();
  });
  SetupToggle("Switches/Panel/toggle_post", q().usePostEffect, [q](bool v) {
    q().usePostEffect = v;
    GraphicSettings::UpdatePosetEffectEnable();
  });
  // The choice is stored even when no sky system exists; only the immediate switch is skipped. The
  // star and sky toggles below work the same way.
  SetupToggle("Switches/Panel/toggle_cloud", q().showCloud, [q](bool v) {
    q().showCloud = v;
    if (engine::SkyWeather* sky = engine::SkyWeather::instance()) SkyWeatherPatch::SwitchCloud(sky, v);
  });
  SetupToggle("Switches/Panel/toggle_star", q().showStar, [q](bool v) {
    q().showStar = v;
    if (engine::SkyWeather* sky = engine::SkyWeather::instance()) SkyWeatherPatch::SwitchStar(sky, v);
  });
  SetupToggle("Switches/Panel/toggle_sky", q().showSky, [q](bool v) {
    q().showSky = v;
    if (engine::SkyWeather* sky = engine::SkyWeather::instance()) SkyWeatherPatch::SwitchSky(sky, v);
  });
  // The values run downwards, so the first toggle sets limit 2 and the last sets 0.
  SetupToggleGroup("TextureQuality/toggle_texture", {2, 1, 0}, QualitySettings::masterTextureLimit(),
                   [](int32_t v) { QualitySettings::SetMasterTextureLimit(v); });
  SetupToggleGroup("VSync/toggle_vsync", {0, 1, 2}, QualitySettings::vSyncCount(), [q](int32_t v) {
    q().vsync = v;
    QualitySettings::SetVSyncCount(v);
    // The target frame rate depends on the vsync choice, so the two are changed together.
    engine::Application::SetTargetFrameRate(GraphicSettings::TargetFrameRate(v));
  });
  SetupToggleGroup("shadows/toggle_shadows", {0, 1, 2, 3}, q().shadowLevel, [q](int32_t v) {
    q().shadowLevel = v;
    GraphicSettings::UpdateShadow();
  });
  SetupNumberModify("shadowdistance_lod/shadowdistance", 0, 192, 16, 1, whole(QualitySettings::shadowDistance()),
                    [](int32_t v) { QualitySettings::SetShadowDistance(static_cast<float>(v)); });
  // The bias is a fraction but the stepper counts whole numbers, so it is scaled by 100 both ways:
  // a bias of 1.5 goes in as 150, and 155 comes back as 1.55.
  SetupNumberModify("shadowdistance_lod/lod", 0, 200, 5, 100,
                    static_cast<int32_t>(QualitySettings::lodBias() * 100),
                    [](int32_t v) { QualitySettings::SetLodBias(static_cast<float>(v) / 100); });
  // Makes the handler for one distance field. The member pointer names the field and q supplies
  // the setting at call time, so one function serves the far clip, player, building and tree
  // distances, and each change updates the cull distances.
  auto cull = [q](float MyQualitySetting::*field) {
    return [q, field](int32_t v) {
      q().*field = static_cast<float>(v);
      GraphicSettings::UpdateLayerCullDistances();
    };
  };
  SetupNumberModify("Camera/farClip", 128, 2048, 64, 1, whole(q().farClipPlane), cull(&MyQualitySetting::farClipPlane));
  SetupNumberModify("Camera/playerdistance", 0, 250, 10, 1, whole(q().playerCullDistances),
                    cull(&MyQualitySetting::playerCullDistances));
  SetupNumberModify("Camera/buildingdistance", 0, 500, 20, 1, whole(q().buildingCullDistances),
                    cull(&MyQualitySetting::buildingCullDistances));
  // This handler and the next only store the number; no update call follows, unlike the distances
  // above.
  SetupNumberModify("Player/playerlimit", 0, 100, 5, 1, q().playerNum, [q](int32_t v) { q().playerNum = v; });
  SetupNumberModify("Player/npclimit", 0, 100, 5, 1, q().npcNum, [q](int32_t v) { q().npcNum = v; });
  SetupNumberModify("Trees/treedistance", 0, 500, 10, 1, whole(q().treeDistance), cull(&MyQualitySetting::treeDistance));
  SetupNumberModify("Trees/treelod0", 0, 250, 10, 1, whole(q().treeLod0Distance),
                    [q](int32_t v) { q().treeLod0Distance = static_cast<float>(v); });
  SetupNumberModify("Trees/treelod1", 0, 500, 10, 1, whole(q().treeLod1Distance),
                    [q](int32_t v) { q().treeLod1Distance = static_cast<float>(v); });
  SetupNumberModify("Trees2/treebillboard", 80, 800, 20, 1, whole(q().treeBillboardDistance),
                    [q](int32_t v) { q().treeBillboardDistance = static_cast<float>(v); });
  SetupNumberModify("Trees2/treelod0", 0, 100, 5, 1, q().treeLod0Num, [q](int32_t v) { q().treeLod0Num = v; });
  SetupNumberModify("Trees2/treelod1", 0, 200, 5, 1, q().treeLod1Num, [q](int32_t v) { q().treeLod1Num = v; });
  // The type is stored first, so the terrain routine starts with the new value already in place.
  // The routine runs on the panel; if the panel is gone, the type is still stored but no routine
  // starts.
  SetupToggleGroup("TerrainType/toggle_terrain", {0, 1, 2}, static_cast<int32_t>(q().terrainType), [q, self](int32_t v) {
    q().terrainType = static_cast<TerrainType>(v);
    if (GraphicSettingsPanel* panel = self.get()) panel->StartRoutine(GraphicSettings::UpdateTerrain());
  });
  // Like cull, but divides by scale before storing and then refreshes the terrain quality. Scale 1
  // keeps the number; the density below uses 100, so 48 is stored as 0.48.
  auto terrain = [q](float MyQualitySetting::*field, float scale) {
    return [q, field, scale](int32_t v) {
      q().*field = static_cast<float>(v) / scale;
      TerrainCullingSystem::UpdateAllQualitySet();
    };
  };
  SetupNumberModify("Terrain2/pixelerror", 8, 200, 8, 1, whole(q().heightmapPixelError),
                    terrain(&MyQualitySetting::heightmapPixelError, 1));
  SetupNumberModify("Terrain2/detaildistance", 0, 256, 16, 1, whole(q().detailObjectDistance),
                    terrain(&MyQualitySetting::detailObjectDistance, 1));
  SetupNumberModify("Terrain2/detailObjectDensity", 0, 100, 4, 100,
                    static_cast<int32_t>(q().detailObjectDensity * 100),
                    terrain(&MyQualitySetting::detailObjectDensity, 100));
  // Needs its own handler because the distance also goes to the shaders as a global value, besides
  // the setting and the terrain.
  SetupNumberModify("Terrain3/basemapDistance", 0, 256, 16, 1, whole(q().basemapDistance), [q](int32_t v) {
    q().basemapDistance = static_cast<float>(v);
    engine::ShaderGlobals::SetFloat("_BasemapDistance", static_cast<float>(v));
    TerrainCullingSystem::UpdateAllQualitySet();
  });
  SetupNumberModify("Terrain3/baseMapResolution", -1, 3, 1, -1, q().baseMapResolution, [q](int32_t v) {
    q().baseMapResolution = v;
    TerrainCullingSystem::UpdateAllQualitySet();
  });
}

// Builds the text of the info page: versions first, then device, system, resolution, processor,
// memory and graphics card, one line each except that both version pairs share the first line.
std::string GraphicSettingsPanel::GetSysInfo() {
  using engine::SystemInfo;
  std::string text;
  const auto& built = Updater::bundleVersion;
  // The original game and resource versions stay blank when there is no bundle version. The
  // current versions are added behind them only when a cached version exists.
  text += Qz::Format("原始游戏版本:{0}  原始资源版本:{1}", built ? built->appVersion : "", built ? built->resVersion : "");
  if (const auto& cached = Updater::cachedVersion)
    text += Qz::Format("游戏版本:{0}  资源版本:{1}", cached->appVersion, cached->resVersion);
  text += "\n";
  text += Qz::Format("设备:{0} 【{1}】", SystemInfo::deviceName(), SystemInfo::deviceModel()) + "\n";
  text += Qz::Format("系统:{0} ", SystemInfo::operatingSystem()) + "\n";
  // Shows the size kept in GraphicSettings, not the present Screen size.
  text += Qz::Format("分辨率:{0}x{1}", GraphicSettings::screenOriginWidth, GraphicSettings::screenOriginHeight) + "\n";
  text += Qz::Format("处理器:{0}, {1} core, {2}MHz", SystemInfo::processorType(), SystemInfo::processorCount(),
                     SystemInfo::processorFrequency()) +
          "\n";
  text += Qz::Format("内存:{0}MB", SystemInfo::systemMemorySize()) + "\n";
  text += Qz::Format("显卡:{0}, {1}MB, ID:{2}", SystemInfo::graphicsDeviceName(), SystemInfo::graphicsMemorySize(),
                     SystemInfo::graphicsDeviceID()) +
          "\n";
  text += Qz::Format("显卡厂商: {0}, ID:{1} ", SystemInfo::graphicsDeviceVendor(), SystemInfo::graphicsDeviceVendorID()) +
          "\n";
  text += Qz::Format(
              "显卡支持:DeviceType={0}, API版本={1}, 着色器级别={2}, Instancing={3}, ArrayTexture={4},maxTextureSize={5},"
              "ComputeShader={6}",
              SystemInfo::graphicsDeviceType(), SystemInfo::graphicsDeviceVersion(), SystemInfo::graphicsShaderLevel(),
              Bool(SystemInfo::supportsInstancing()), Bool(SystemInfo::supports2DArrayTextures()),
              SystemInfo::maxTextureSize(), Bool(SystemInfo::supportsComputeShaders())) +
          "\n";
  return text;
}

// ================================================================ the quick bar

void GraphicSettingsQuick::Awake() {
  Instance = this;
  // Kept for OnEndDrag, which moves the pivot; it may be null and is tested there.
  tran = GetComponent<engine::RectTransform>();
  engine::SceneObject* root = gameObject();
  engine::Ref<GraphicSettingsQuick> self = this;
  OnClick(root, "Switch", [self] {
    if (GraphicSettingsQuick* bar = self.get()) bar->Setexpand(!bar->expand());
  });
  // Paired by index with kQualityButtons, so both lists must stay in the same order and have four
  // entries; a swap would make a button set another button's level.
  const Level levels[4] = {Level::Ultra, Level::High, Level::Medium, Level::Low};
  for (int i = 0; i < 4; ++i) {
    const Level level = levels[i];
    OnClick(root, kQualityButtons[i], [self, level] {
      if (GraphicSettingsQuick* bar = self.get()) bar->SetQuality(level);
    });
  }
  OnClick(root, "Set", [] { GraphicSettingsPanel::OpenPanel(); });
  OnClick(root, "Weather", [self] {
    if (GraphicSettingsQuick* bar = self.get()) bar->SwitchWeather();
  });
  // The bar starts folded. This also writes the first caption, and UpdateUI then marks the current
  // level.
  Setexpand(false);
  UpdateUI();
}

void GraphicSettingsQuick::OnDestroy() {
  if (Instance.get() == this || !Instance) Instance = {};
  MainWin::OnDestroy();
}

// Shows or hides everything but the Switch button, which has to stay visible because it is the way
// to unfold the bar again. Buttons missing from the template are skipped.
void GraphicSettingsQuick::Setexpand(bool value) {
  _expand = value;
  for (const char* name : {"QualityUltra", "QualityGood", "QualityNormal", "QualityLow", "Set", "Weather"})
    if (engine::SceneObject* button = gameObject()->Find(name)) button->SetActive(value);
  RefreshCaption();
}

// The caption depends on two states. On the left the word for quality comes first and the arrows
// follow, on the right it is the other way round, and folding turns the arrows. Hence both
// Setexpand and OnEndDrag call this after changing their state.
void GraphicSettingsQuick::RefreshCaption() {
  engine::SceneObject* caption = gameObject()->Find("Switch/Text");
  auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  if (_expand)
    text->SetText(onleft ? "画质 >>" : "<< 画质");
  else
    text->SetText(onleft ? "画质 <<" : ">> 画质");
}

// Makes the button of the current level unclickable and all others clickable. All are enabled
// first, so the button of the previous level does not stay locked.
void GraphicSettingsQuick::UpdateUI() {
  auto button = [this](const char* name) -> engine::Button* {
    engine::SceneObject* object = gameObject()->Find(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  };
  for (const char* name : kQualityButtons)
    if (engine::Button* b = button(name)) b->SetInteractable(true);
  // Level 1, and any number outside 0 to 3, leaves this default in place.
  const char* current = "QualityNormal";
  switch (engine::QualitySettings::GetQualityLevel()) {
    case 0: current = "QualityLow"; break;
    case 2: current = "QualityGood"; break;
    case 3: current = "QualityUltra"; break;
    default: break;
  }
  if (engine::Button* b = button(current)) b->SetInteractable(false);
}

void GraphicSettingsQuick::SetQuality(GraphicSettings::Level level) { GraphicSettings::SetQualityAsync(level); }

void GraphicSettingsQuick::SwitchWeather() {
  showweather = !showweather;
  if (engine::SkyWeather* sky = engine::SkyWeather::instance()) sky->SetMenuToggle(!sky->menuToggle());
  // lockCamera is a counter shared with dragging, so each side must take back exactly what it
  // added. With the weather menu open it is 1, during a drag 2, and after the drag 1 again.
  if (Main* main = Main::Existing()) main->lockCamera += showweather ? 1 : -1;
}

// Turns a screen point into the canvas's local coordinates, so that drag distances are measured in
// the units the bar is placed in.
engine::Vector2 GraphicSettingsQuick::CanvasPoint(engine::Vector2 screen) const {
  WindowManager* manager = WindowManager::Instance().get();
  engine::Canvas* canvas = manager ? manager->_Canvas.get() : nullptr;
  auto* rect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  // The screen point itself is the answer when there is no manager, canvas or rectangle to convert
  // with.
  engine::Vector2 local = screen;
  if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, manager->UICamera.get(), &local);
  return local;
}

// Records where the bar and the pointer are at the start. OnDrag works from these values, so it
// relies on this having run first.
void GraphicSettingsQuick::OnBeginDrag(engine::PointerEventData& eventData) {
  if (Main* main = Main::Existing()) main->lockCamera += 1;
  const engine::Vector3 local = gameObject()->localPosition();
  startPos = {local.x, local.y};
  startMousePos = eventData.position;
  startMousePosRect = CanvasPoint(startMousePos);
}

void GraphicSettingsQuick::OnDrag(engine::PointerEventData& eventData) {
  const engine::Vector2 now = CanvasPoint(eventData.position);
  const engine::Vector3 local = gameObject()->localPosition();
  // Moves by the whole way since the drag began instead of adding small steps, so rounding does
  // not build up. From a start at 100, 50, a pointer going from 10, 10 to 30, 5 puts the bar at
  // 120, 45. The depth is kept.
  gameObject()->SetLocalPosition({startPos.x + (now.x - startMousePosRect.x), startPos.y + (now.y - startMousePosRect.y),
                                  local.z});
}

// Releases the camera count taken in OnBeginDrag, then docks the bar to the half of the screen it
// was dropped in: button order, pivot, alignment and caption all follow onleft.
void GraphicSettingsQuick::OnEndDrag(engine::PointerEventData& eventData) {
  if (Main* main = Main::Existing()) main->lockCamera -= 1;
  (void)eventData;
  // The bar's screen x: where its object lies as the interface camera sees it.
  float screenX = eventData.position.x;
  WindowManager* manager = WindowManager::Instance().get();
  // Without an interface camera the pointer's x from the event stands in for the bar's own.
  if (manager && manager->UICamera) screenX = manager->UICamera->WorldToScreenPoint(gameObject()->position()).x;
  // The exact middle counts as left: on a screen 1920 wide, 960 is left and 961 is right.
  onleft = screenX <= static_cast<float>(engine::Screen::width() / 2);
  if (engine::SceneObject* button = gameObject()->Find("Switch")) {
    if (onleft)
      button->SetAsFirstSibling();
    else
      button->SetAsLastSibling();
  }
  // The pivot goes to the bottom corner on the docked side, matching the child alignment set
  // below.
  if (engine::RectTransform* rect = tran.get()) rect->SetPivot(onleft ? engine::Vector2{0, 0} : engine::Vector2{1, 0});
  if (auto* layout = GetComponent<engine::LayoutGroup>())
    layout->SetChildAlignment(onleft ? engine::TextAnchor::LowerLeft : engine::TextAnchor::LowerRight);
  // Has to come after onleft is updated, as the caption is chosen by side.
  RefreshCaption();
}
