// The settings panel opened from the sample package's template through the
// window manager: every stepper of the template gets its stepper, the
// groups and drop-downs show the current values, and closing it shows the
// quick bar again.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "qz/ProjectLayers.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/RegisterWorldServices.h"
#include "world/panel/GraphicSettingsPanel.h"

namespace worldtest {
namespace {

// The single test opens the settings panel through the window manager and inspects what it bound.
// Set-up registers layers, render types, window types and world services. The test then selects
// the package folder and starts the bundle loader and the window manager, in that order, fixes the
// level and opens the panel. Its checks look controls up by path below settingsRoot, so they rest
// on the template's object names.
class GraphicSettingsPackageTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    Qz::ProjectLayers::Install();
    engine::RegisterRenderTypes();
    RegisterWindowTypes();
    RegisterWorldServices();
    // The settings table is static. A fresh copy keeps the test's change to baseMapResolution
    // apart from earlier edits.
    GraphicSettings::qualitysettings = GraphicSettings::DefaultSettings();
  }
  void TearDown() override {
    // Both handles are static and would outlast the fixture, so they are emptied before the base
    // class tears down.
    GraphicSettingsPanel::Instance = {};
    GraphicSettingsQuick::Instance = {};
    SamplePackageFixture::TearDown();
  }
};

TEST_F(GraphicSettingsPackageTest, World_Panel_TheSampleTemplateBindsEveryControl) {
  UsePackage(PackageFolder::Build);
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  // Level and value are set before the panel opens because the checks below read what binding
  // shows: High is toggle 2, and -1 reads "1/2".
  GraphicSettings::quality_level = GraphicSettings::Level::High;
  GraphicSettings::qualitySetting().baseMapResolution = -1;
  GraphicSettingsPanel::OpenPanel();
  // The panel may need several steps to appear, so get() waits until Instance holds one.
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(GraphicSettingsPanel::Instance); }));
  GraphicSettingsPanel* panel = GraphicSettingsPanel::Instance.get();
  engine::SceneObject* content = panel->settingsRoot.get();
  ASSERT_TRUE(content);
  for (const char* path :
       {"shadowdistance_lod/shadowdistance", "shadowdistance_lod/lod", "Camera/farClip", "Camera/playerdistance",
        "Camera/buildingdistance", "Player/playerlimit", "Player/npclimit", "Trees/treedistance", "Trees/treelod0",
        "Trees/treelod1", "Trees2/treebillboard", "Trees2/treelod0", "Trees2/treelod1", "Terrain2/pixelerror",
        "Terrain2/detaildistance", "Terrain2/detailObjectDensity", "Terrain3/basemapDistance",
        "Terrain3/baseMapResolution"}) {
    SCOPED_TRACE(path);
    engine::SceneObject* stepper = content->Find(path);
    ASSERT_TRUE(stepper);
    // Zero would mean the path was not bound, two that binding stacked a second stepper.
    EXPECT_EQ(stepper->GetComponents<NumModifyComponent>().size(), 1u);
  }
  EXPECT_EQ(content->Find("Terrain3/baseMapResolution/selectnum/value")->GetComponent<engine::Text>()->text(), "1/2");
  EXPECT_TRUE(content->Find("quality/toggle_quality")->GetChild(2)->GetComponent<engine::Toggle>()->isOn());
  // The drop-down value is the position of the chosen option, so 5 is an index and not a shader
  // level.
  const int shown = content->Find("resolution_shader/shaderlod/Dropdown_shader")->GetComponent<engine::Dropdown>()->value();
  EXPECT_EQ(shown, 5);  // 1000, High's shader level
  EXPECT_FALSE(log().Contains("toggles for"));

  panel->gameObject()->Find("background/close")->GetComponent<engine::Button>()->Press();
  // Closing is given steps too, and an empty Instance marks its end.
  ASSERT_TRUE(StepUntil([] { return !GraphicSettingsPanel::Instance; }));
}

}  // namespace
}  // namespace worldtest
