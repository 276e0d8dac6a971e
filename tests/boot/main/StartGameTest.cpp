// The start-up chain from the launcher to the login window: a current
// resource version starts the game, the table steps show their texts one
// frame apart, and the login window replaces the launcher.

#include <gtest/gtest.h>

#include <filesystem>

#include "BootTestSupport.h"
#include "actors/Player.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/update/Updater.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "tables/ConfigLoadSchedule.h"
#include "tables/ConfigManager.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GraphicSettings.h"

namespace boottest {
namespace {

// Runs the whole start from the launcher in stepped frames and checks what has been reached at
// chosen points. The tests prepare their files and static values first, then call StartLauncher
// and step until a window, a box, a log line or a running flag shows how far the chain has come.
// Files must be in place before StartLauncher, because the chain reads them on its way. Two tests
// leave the normal path: one has its SDK id refused and ends in a box, the other calls StartGame
// again while the first call is still at work.
class StartGameTest : public BootTest {};

TEST_F(StartGameTest, CurrentVersionReachesTheLoginWindowAndRemovesLauncherAndUpdater) {
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  // The login window being open is not yet the end of the hand-over, so two more steps pass before
  // the launcher and the updater are expected to be gone.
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

// The start-game routine reaches the features above Main through the steps
// the app registers: the graphics settings are set up as the routine
// starts, and the two character shaders of the package reach the player
// actor.
TEST_F(StartGameTest, TheGraphicSettingsAndThePlayerActorTakeTheirStartGameSteps) {
  // Both shaders are static and outlive a test. Cleared here, they can be non-null below only if
  // this start set them, and clearing them again at the end keeps them from the tests that follow.
  Player::XRayShader = nullptr;
  Player::UiShader = nullptr;
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  // Without this check the two comparisons below would also hold for a screen of size 0 and
  // settings that were never set up.
  ASSERT_GT(engine::Screen::width(), 0);
  EXPECT_EQ(GraphicSettings::screenOriginWidth, engine::Screen::width());
  EXPECT_EQ(GraphicSettings::screenOriginHeight, engine::Screen::height());
  ASSERT_NE(Player::XRayShader, nullptr);
  EXPECT_EQ(Player::XRayShader->shaderName(), "Custom/CharacterXRay");
  ASSERT_NE(Player::UiShader, nullptr);
  EXPECT_EQ(Player::UiShader->shaderName(), "Custom/UICharacter");
  Player::XRayShader = nullptr;
  Player::UiShader = nullptr;
}

// The channel's logo travels from the package through the launcher's copy
// to the login window.
TEST_F(StartGameTest, TheLoginWindowShowsThePackagesOverrideLogo) {
  // An ordinary icon serves as the logo. It has to be in the package before the launcher starts,
  // since the launcher makes the copy checked below.
  std::filesystem::copy_file(std::filesystem::path(MIRVALE_CONTENT_DIR) / "bundles/ui/icon_close.png",
                             package() / "override_Logo.bytes");
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  ASSERT_TRUE(std::filesystem::exists(Persistent("override_Logo.bytes")));
  auto* login = dynamic_cast<WinLogin*>(WindowManager::Instance()->GetWindow("WinLogin"));
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(login->Logo);
  // The logo object may become active some frames after the window opens, so its sprite is read
  // only after this wait.
  ASSERT_TRUE(StepUntil([login] { return login->Logo->gameObject()->activeSelf(); }));
  auto sprite = login->Logo->sprite();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->texture()->name(), "new:logo");
}

// Records each change of the centre text with its frame, then compares the records with the
// schedule. A step whose text equals the one before it would add no record, and the counts would
// differ.
TEST_F(StartGameTest, TheTableStepsRunOneAFrameAndEachShowsItsDots) {
  // The centre text at the end of each frame, while it changes.
  struct Shown {
    int64_t frame;
    std::string text;
  };
  std::vector<Shown> shown;
  runtime().AddFrameHook(engine::FramePhase::EndOfFrame, [&shown] {
    Updater* updater = Updater::Instance.get();
    engine::Text* center = updater ? updater->txtCenter.get() : nullptr;
    // Before the updater exists and after it is gone there is no text to read. An unchanged text
    // is skipped too, so the stored frame is the first one that showed it.
    if (!center || (!shown.empty() && shown.back().text == center->text())) return;
    shown.push_back({engine::Time::frameCount(), center->text()});
  });
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return log().Contains("DoGC"); }));

  const auto& steps = Config::ConfigLoadSchedule::Steps();
  // The number is fixed on purpose of the comparison: a step added to or taken from the schedule
  // needs a change here as well.
  ASSERT_EQ(steps.size(), 16u);
  const std::string loading = Main::TextOf(Main::kTextLoading);
  // Other centre texts are dropped, but the kept lines hold their real frame numbers, so a gap
  // between two steps still shows.
  std::vector<Shown> loadingLines;
  for (const Shown& line : shown)
    if (line.text.starts_with(loading)) loadingLines.push_back(line);
  ASSERT_EQ(loadingLines.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(loadingLines[i].text, loading + steps[i].dots);
    if (i > 0) {
      // If the first line appears in frame 40, the sixteenth must appear in frame 55.
      EXPECT_EQ(loadingLines[i].frame, loadingLines[i - 1].frame + 1);
    }
  }
  EXPECT_TRUE(Config::ConfigManager::AllLoaded());
}

TEST_F(StartGameTest, ARefusedSdkIdEndsTheStartInTheErrorBox) {
  ExpectError("SDK id refused");
  ExpectError("the SDK login cannot start");
  WriteFile(Persistent("channel.txt"), "Dvr\nDvr\nzintu_cn.x\nRMB\ntest\n");
  // The file name repeats the id and the channel word written just above, so these lines have to
  // change together.
  WriteUpdateFile("channels/zintu_cn.x_Dvr_review.json", "1.0.0");
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return !Boxes().empty(); }));
  EXPECT_NE(Boxes()[0]->message().find("SDK login failed"), std::string::npos) << Boxes()[0]->message();
  EXPECT_FALSE(Main::Existing()->IsStartGameRunning());
  EXPECT_FALSE(engine::Application::quitRequested());
  // Showing the box does not quit by itself. The quit request, with exit code 1, comes only after
  // OK is clicked.
  Boxes()[0]->OnClickOK();
  StepWithIo(1);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  EXPECT_FALSE(WindowOpen("WinLogin"));
}

TEST_F(StartGameTest, SecondStartWhileRunningIsRefused) {
  ExpectError("c_StartGame != null");
  WriteUpdateFile(kReviewFile, "1.0.0");  // straight to the game
  ASSERT_NE(StartLauncher(), nullptr);
  // The second call has to arrive while the routine is running, otherwise it would not meet the
  // refusal.
  ASSERT_TRUE(StepUntil([] { return Main::Existing() && Main::Existing()->IsStartGameRunning(); }));
  Main::Existing()->StartGame();
  EXPECT_EQ(log().Count("c_StartGame != null"), 1u);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  // The refused call still writes its entry line, hence two of them, but it stops before the
  // login, which is logged once.
  EXPECT_EQ(log().Count("Main.StartGame"), 2u);
  EXPECT_EQ(log().Count("SDKInterface.Login()"), 1u);
}

}  // namespace
}  // namespace boottest
