// When the road may picture a window: a window is at rest only once what it
// slides in has come. The club emblem window shows its dark backdrop at once
// and its panel a frame later, sliding up from below: on no frame may the
// window look at rest while its panel is still missing.

#include <gtest/gtest.h>

#include <string>

#include "app/AppRegistration.h"
#include "app/ScriptedPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/picture/PictureRenderer.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

class WindowRestTest : public engine::testing::SamplePackageFixture {};

TEST_F(WindowRestTest, AWindowIsNotAtRestWhileItsPanelWaitsAFrameToSlideIn) {
  App::Register();
  UsePackage(PackageFolder::Build);
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  manager().CreateWindow("challengeclub_ui", "ClubEmblem", "WinClubEmblem")->SetShowCoverBack(false).Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinClubEmblem") != nullptr; }));
  engine::SceneObject* window = manager().GetWindow("WinClubEmblem")->gameObject();
  engine::SceneObject* panel = window->FindChild("BG");
  ASSERT_NE(panel, nullptr);

  bool rested = false;
  for (int frame = 0; frame < 60 && !rested; ++frame) {
    Step();
    if (!engine::PictureRenderer::ShowsAnything(*window)) continue;
    const std::string moving = play::SlidesUnder(window);
    if (!panel->activeInHierarchy()) {
      EXPECT_NE(moving, "") << "frame " << frame << ": at rest without its panel";
    }
    rested = moving.empty();
  }
  EXPECT_TRUE(rested) << "the panel's slide never ended";
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_TRUE(engine::PictureRenderer::ShowsAnything(*panel));
}

}  // namespace
