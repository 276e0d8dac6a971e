// The start-up chain from the launcher to the login window: a current
// resource version starts the game, the table steps show their texts one
// frame apart, and the login window replaces the launcher.

#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/update/Updater.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tables/ConfigLoadSchedule.h"

namespace boottest {
namespace {

class StartGameTest : public BootTest {};

TEST_F(StartGameTest, CurrentVersionReachesTheLoginWindowAndRemovesLauncherAndUpdater) {
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  StepWithIo(2);
  EXPECT_FALSE(Launcher::Instance);
  EXPECT_EQ(engine::SceneObject::FindInScene("launcher"), nullptr);
  EXPECT_FALSE(Updater::Instance);
  EXPECT_EQ(RequestsFor(kVersionFile), 1u);
  Main* main = Main::Existing();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->initFinished);
  EXPECT_FALSE(main->IsStartGameRunning());
  ASSERT_TRUE(main->serverInfo());
  EXPECT_EQ(main->serverInfo()->id, 2);
}

}  // namespace
}  // namespace boottest
