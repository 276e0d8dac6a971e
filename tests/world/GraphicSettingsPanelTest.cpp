// The settings panel and the quick bar on hand-built templates: the
// resolution drop-down applied at once, the steppers' display and steps,
// a toggle group with a toggle too many, reset to the preset, the device
// text, the bar hidden while the panel is open, the level buttons, and the
// bar docking by where it is dropped.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UiBuilder.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/WindowManager.h"
#include "world/panel/GraphicSettingsPanel.h"
#include "WorldTestSupport.h"

namespace worldtest {
namespace {

using engine::SceneObject;
using Level = GraphicSettings::Level;

// Builds small scene trees in code and runs the panel and the quick bar on them, with no package
// involved. The helpers create objects at slash-separated paths, and MakePanel and MakeBar add the
// component under test after the children it looks up. The tests then press buttons, set toggles
// or drag, and read back the shown text, GraphicSettings and the engine's quality state. That
// state is static, so set-up assigns a known screen size and default settings, and tear-down
// empties both Instance handles.
SceneObject* Path(SceneObject* root, const std::string& path) { return engine::testing::MakePath(root, path); }

engine::Button* AddButton(SceneObject* root, const std::string& path) {
  return Path(root, path)->AddComponent<engine::Button>();
}

// Lays out just the two buttons and the value text. The NumModifyComponent is left to the panel's
// binding, which lets the tests count it to tell bound steppers from unbound ones.
void AddStepper(SceneObject* root, const std::string& path) {
  SceneObject* at = Path(root, path);
  AddButton(at, "selectnum/btn_minus");
  AddButton(at, "selectnum/btn_plus");
  Path(at, "selectnum/value")->AddComponent<engine::Text>();
}

class GraphicSettingsPanelTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The screen and the two origin fields have to agree, since a scaled resolution is worked out
    // from 1080 lines and the device text shows 1920x1080.
    engine::Screen::SetSize(1920, 1080);
    GraphicSettings::screenOriginWidth = 1920;
    GraphicSettings::screenOriginHeight = 1080;
    GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
    MakeCurrentMapScene();
  }
  void TearDown() override {
    GraphicSettingsPanel::Instance = {};
    GraphicSettingsQuick::Instance = {};
    WorldTest::TearDown();
  }
  void MakeWindowManager() {
    auto* object = SceneObject::Create("WindowManager");
    auto* sceneUI = SceneObject::Create("SceneUI", object);
    // The scaled scene is shown on this image. The resolution test needs it in place before the
    // drop-down changes, or no scene texture is made.
    SceneObject::Create("SceneRenderTexture", sceneUI)->AddComponent<engine::RawImage>();
    object->AddComponent<WindowManager>();
  }
  // The panel template with the controls the tests use.
  GraphicSettingsPanel* MakePanel(int qualityToggles = 4) {
    auto* root = SceneObject::Create("GraphicSetting");
    AddButton(root, "background/close");
    AddButton(root, "otherBtns/item2/btnReset");
    AddButton(root, "otherBtns/item1/btnInfo");
    AddButton(root, "info/background/close");
    Path(root, "info/background/textbg/Text")->AddComponent<engine::Text>();
    SceneObject* content = Path(root, GraphicSettingsPanel::kContentPath);
    auto* dropdown = Path(content, "resolution_shader/resolution/Dropdown_resolution")->AddComponent<engine::Dropdown>();
    // Tests choose by position, so the order counts: index 2 is "-50". Negative entries are
    // percentages of the screen's lines, positive ones are line counts.
    dropdown->AddOptions({"-1", "-10", "-50", "-60", "-70", "-80", "-100", "640", "720", "900", "1080", "1440"});
    AddStepper(content, "shadowdistance_lod/lod");
    AddStepper(content, "Terrain3/baseMapResolution");
    AddStepper(content, "Camera/farClip");
    SceneObject* group = Path(content, "quality/toggle_quality");
    // Child order is level order, with Medium at 1 and Ultra at 3. Passing 5 gives the group one
    // toggle more than there are levels.
    for (int i = 0; i < qualityToggles; ++i) SceneObject::Create("t" + std::to_string(i), group)->AddComponent<engine::Toggle>();
    // Added last because binding runs inside this call: the tests read Instance and the shown
    // values without a step in between.
    return root->AddComponent<GraphicSettingsPanel>();
  }
  GraphicSettingsQuick* MakeBar() {
    auto* root = SceneObject::Create("GraphicSettingQuick");
    // The bar is assembled while inactive and switched on at the end, so that its activation meets
    // a complete tree.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::HorizontalLayoutGroup>();
    AddButton(root, "Switch");
    Path(root, "Switch/Text")->AddComponent<engine::Text>();
    for (const char* name : {"QualityUltra", "QualityGood", "QualityNormal", "QualityLow", "Set", "Weather"})
      AddButton(root, name);
    auto* bar = root->AddComponent<GraphicSettingsQuick>();
    root->SetActive(true);
    return bar;
  }
  // The path starts at settingsRoot and must lead to a stepper with a Text, as neither lookup is
  // checked.
  static std::string Shown(GraphicSettingsPanel* panel, const std::string& path) {
    return panel->settingsRoot->Find(path + "/selectnum/value")->GetComponent<engine::Text>()->text();
  }
  // The path is relative to the given root: settingsRoot for steppers, the panel's own object for
  // its close, reset and info buttons.
  static void Press(SceneObject* root, const std::string& path) {
    root->Find(path)->GetComponent<engine::Button>()->Press();
  }
};

TEST_F(GraphicSettingsPanelTest, World_Panel_ControlsShowAndApplyAtOnce) {
  MakeWindowManager();
  // Set before the panel is made, since the stepper takes its first text, "0.80", from the
  // engine's value at binding.
  engine::QualitySettings::SetLodBias(0.8f);
  GraphicSettings::qualitySetting().baseMapResolution = -1;
  GraphicSettingsPanel* panel = MakePanel();
  EXPECT_EQ(GraphicSettingsPanel::Instance.get(), panel);

  // Resolution: -50 on 1,080 lines renders 540 lines at once.
  auto* dropdown = panel->settingsRoot->Find("resolution_shader/resolution/Dropdown_resolution")
                       ->GetComponent<engine::Dropdown>();
  dropdown->SetValue(2);
  EXPECT_EQ(GraphicSettings::qualitySetting().resolutionY, -50);
  ASSERT_TRUE(GraphicSettings::sceneTexture);
  EXPECT_EQ(GraphicSettings::sceneTexture->height(), 540);

  // Level of detail: 0.80 for 0.8, 0.85 after one plus.
  EXPECT_EQ(Shown(panel, "shadowdistance_lod/lod"), "0.80");
  Press(panel->settingsRoot.get(), "shadowdistance_lod/lod/selectnum/btn_plus");
  EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias(), 0.85f);
  EXPECT_EQ(Shown(panel, "shadowdistance_lod/lod"), "0.85");
  // A bias between steps shows truncated, not rounded.
  engine::QualitySettings::SetLodBias(0.756f);
  // The bias was changed behind the panel's back, so the text is stale until ResetUI reads it
  // again. Rounding would show 0.76 here.
  panel->ResetUI();
  EXPECT_EQ(Shown(panel, "shadowdistance_lod/lod"), "0.75");

  // Base-map resolution: 1/2 at -1, 1 at 0, 8 at 3.
  for (auto [value, text] : {std::pair{-1, "1/2"}, std::pair{0, "1"}, std::pair{3, "8"}}) {
    // The shown number is two to the power of the value: -1 gives 1/2, 0 gives 1 and 3 gives 8.
    GraphicSettings::qualitySetting().baseMapResolution = value;
    panel->ResetUI();
    EXPECT_EQ(Shown(panel, "Terrain3/baseMapResolution"), text);
  }
  // A rebinding makes a new stepper rather than stacking them.
  EXPECT_EQ(panel->settingsRoot->Find("Terrain3/baseMapResolution")->GetComponents<NumModifyComponent>().size(), 1u);
}

TEST_F(GraphicSettingsPanelTest, World_Panel_GroupWithTooManyTogglesResetAndDeviceText) {
  // A group with a toggle too many binds its first four and then fails:
  // the controls after it stay unbound, what came before stands.
  GraphicSettings::quality_level = Level::Medium;
  // Announced before the panel is made, because the error is logged while MakePanel runs.
  ExpectError("quality/toggle_quality has 5 toggles for 4 values");
  {
    GraphicSettingsPanel* broken = MakePanel(5);
    EXPECT_TRUE(log().Contains("quality/toggle_quality has 5 toggles for 4 values"));
    SceneObject* group = broken->settingsRoot->Find("quality/toggle_quality");
    EXPECT_TRUE(group->GetChild(1)->GetComponent<engine::Toggle>()->isOn());
    group->GetChild(3)->GetComponent<engine::Toggle>()->SetIsOn(true);
    // Applying a level can span several steps. The limit of 20 keeps an apply that does not finish
    // from hanging the test.
    for (int i = 0; i < 20 && GraphicSettings::Applying(); ++i) Step();
    EXPECT_EQ(GraphicSettings::quality_level, Level::Ultra);
    // MakePanel did lay out this stepper, so the empty list shows that binding stopped before
    // reaching it.
    EXPECT_TRUE(broken->settingsRoot->Find("Camera/farClip")->GetComponents<NumModifyComponent>().empty());
    EXPECT_FALSE(broken->infoPanel->Find("background/textbg/Text")->GetComponent<engine::Text>()->text().empty());
    engine::DestroyImmediate(broken->gameObject());
  }
  // The toggle above left the level at Ultra. Back at Medium, the second panel has to light toggle
  // 1 and leave toggle 3 off.
  GraphicSettings::quality_level = Level::Medium;
  GraphicSettingsPanel* panel = MakePanel();
  SceneObject* group = panel->settingsRoot->Find("quality/toggle_quality");
  EXPECT_TRUE(group->GetChild(1)->GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(group->GetChild(3)->GetComponent<engine::Toggle>()->isOn());

  // Reset puts the presets back.
  const float preset = GraphicSettings::qualitySetting().farClipPlane;
  Press(panel->settingsRoot.get(), "Camera/farClip/selectnum/btn_plus");
  EXPECT_FLOAT_EQ(GraphicSettings::qualitySetting().farClipPlane, preset + 64);
  Press(panel->gameObject(), "otherBtns/item2/btnReset");
  EXPECT_FLOAT_EQ(GraphicSettings::qualitySetting().farClipPlane, preset);

  const std::string info =
      panel->infoPanel->Find("background/textbg/Text")->GetComponent<engine::Text>()->text();
  EXPECT_NE(info.find("内存:4096MB\n"), std::string::npos);
  EXPECT_NE(info.find("分辨率:1920x1080\n"), std::string::npos);
  EXPECT_NE(info.find("Instancing=True"), std::string::npos);
  // The text is filled in while the info panel is still hidden, and the button merely reveals it.
  EXPECT_FALSE(panel->infoPanel->activeSelf());
  Press(panel->gameObject(), "otherBtns/item1/btnInfo");
  EXPECT_TRUE(panel->infoPanel->activeSelf());
}

TEST_F(GraphicSettingsPanelTest, World_QuickBar_LevelsHidingAndDocking) {
  // Comes before MakeBar so that the bar starts with level 2, the one behind QualityGood, as the
  // current one.
  engine::QualitySettings::SetQualityLevel(2, true);
  GraphicSettingsQuick* bar = MakeBar();
  SceneObject* root = bar->gameObject();
  EXPECT_FALSE(root->Find("QualityUltra")->activeSelf());  // collapsed
  EXPECT_EQ(root->Find("Switch/Text")->GetComponent<engine::Text>()->text(), "画质 <<");
  // The current level's button is the one that cannot be pressed. Once Low is applied further
  // down, the lock has moved to QualityLow.
  EXPECT_FALSE(root->Find("QualityGood")->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(root->Find("QualityLow")->GetComponent<engine::Button>()->interactable());
  Press(root, "Switch");
  EXPECT_TRUE(bar->expand());
  EXPECT_EQ(root->Find("Switch/Text")->GetComponent<engine::Text>()->text(), "画质 >>");
  Press(root, "QualityLow");
  for (int i = 0; i < 20 && GraphicSettings::Applying(); ++i) Step();
  EXPECT_EQ(GraphicSettings::quality_level, Level::Low);
  EXPECT_FALSE(root->Find("QualityLow")->GetComponent<engine::Button>()->interactable());

  // Dropped past the middle: docked right, the switch last.
  engine::PointerEventData drag;
  drag.position = {200, 100};
  bar->OnBeginDrag(drag);
  drag.position = {1500, 120};
  bar->OnDrag(drag);
  // The bar moves by the pointer's travel, not to the pointer: 1500 - 200 = 1300 from a start at
  // 0.
  EXPECT_FLOAT_EQ(root->localPosition().x, 1300);
  bar->OnEndDrag(drag);
  EXPECT_FALSE(bar->onleft);
  // The layout group places children in order, so the last child sits at the right edge, where the
  // bar is now docked.
  EXPECT_EQ(root->GetChild(root->childCount() - 1)->name(), "Switch");
  EXPECT_EQ(bar->tran->pivot(), (engine::Vector2{1, 0}));
  EXPECT_EQ(root->GetComponent<engine::HorizontalLayoutGroup>()->childAlignment(), engine::TextAnchor::LowerRight);
  EXPECT_EQ(root->Find("Switch/Text")->GetComponent<engine::Text>()->text(), "<< 画质");

  // The panel hides the bar while it is open.
  GraphicSettingsPanel* panel = MakePanel();
  // No step lies between opening and this check, nor between destroying and the next, so both
  // changes to the bar happen within those calls.
  EXPECT_FALSE(root->activeSelf());
  engine::DestroyImmediate(panel->gameObject());
  EXPECT_TRUE(root->activeSelf());
  // Nothing here clears Instance, so destroying the panel is enough to empty it.
  EXPECT_FALSE(GraphicSettingsPanel::Instance);
}

}  // namespace
}  // namespace worldtest
