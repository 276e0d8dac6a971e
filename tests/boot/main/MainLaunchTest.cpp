// The launch routine's review check: which source decides (the channel
// review file or the publication-review record), where the start goes from
// there, and the retry rules while the update server fails.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BootTestSupport.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/platform/Application.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace boottest {
namespace {

class MainLaunchTest : public BootTest {
 protected:
  // A persistent channel file of that SDK type (the launcher keeps it).
  void UseSdkType(const std::string& type) {
    WriteFile(Persistent("channel.txt"), "Dvr\n" + type + "\nzintu_cn\nRMB\ntest\n");
  }
  // Review-file fetches so far: each attempt logs its address on a line of its own.
  size_t ReviewAttempts() {
    size_t count = 0;
    for (const auto& line : log().Lines())
      if (line.text.rfind("http://", 0) == 0 && line.text.find("zintu_cn_Dvr_review.json?") != std::string::npos)
        ++count;
    return count;
  }
};

struct ReviewCase {
  const char* name;
  const char* sdkType;
  const char* psRecord;    // served at the "configs/psUrl" address; null: the package has no psUrl
  const char* reviewFile;  // the channel review file's body
  bool fetchesRecord;
  bool fetchesReviewFile;
  bool runsUpdateCheck;  // went through the updater (fetched the version file)
  bool underBanShu;
  friend void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewSourceTest : public MainLaunchTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewSourceTest, DecidesBetweenGameAndUpdater) {
  const ReviewCase& c = GetParam();
  UseSdkType(c.sdkType);
  WriteUpdateFile(kReviewFile, c.reviewFile);
  if (c.psRecord) {
    update().WriteFile("ps.json", c.psRecord);
    WriteFile(package() / "configs/psUrl", update().baseUrl() + "/ps.json\n");
  }
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));

  EXPECT_EQ(update().RequestsFor("/ps.json").size(), c.fetchesRecord ? 1u : 0u);
  EXPECT_EQ(RequestsFor(kReviewFile), c.fetchesReviewFile ? 1u : 0u);
  EXPECT_EQ(RequestsFor(kVersionFile), c.runsUpdateCheck ? 1u : 0u);
  EXPECT_EQ(SDKInterface::IsBanShuReview(), c.underBanShu);
  // The marker of a start out of ban-shu review follows the flag.
  EXPECT_EQ(Launcher::IsReviewPassed(), !c.underBanShu);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ReviewSourceTest,
    ::testing::Values(
        ReviewCase{"ChannelFileAboveCachedVersionOpensUpdater", "Dvr", nullptr, "99.0.0", false, true, true, false},
        ReviewCase{"ChannelFileAtCachedVersionStartsGame", "Dvr", nullptr, "1.0.0", false, true, false, false},
        ReviewCase{"NoSdkIgnoresTheRecord", "NoSDK", R"({"P": true})", "99.0.0", false, true, true, false},
        ReviewCase{"OtherSdkWithoutRecordAddressOpensUpdater", "Other", nullptr, "1.0.0", false, false, true,
                   false},
        ReviewCase{"RecordWithPStartsGameUnderBanShu", "Other", R"({"P": true, "V": "99.0.0"})", "1.0.0", true,
                   false, false, true},
        ReviewCase{"RecordBelowItsVersionOpensUpdater", "Other", R"({"P": false, "V": "99.0.0"})", "1.0.0", true,
                   false, true, false},
        ReviewCase{"RecordAtItsVersionStartsGameUnderBanShu", "Other", R"({"P": false, "V": "1.0.0"})", "99.0.0",
                   true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainLaunchTest, BanShuFlagRemovesTheReviewPassedMarker) {
  UseSdkType("Other");
  WriteFile(Persistent(Launcher::kReviewPassedFile), "");
  update().WriteFile("ps.json", R"({"P": true})");
  WriteFile(package() / "configs/psUrl", update().baseUrl() + "/ps.json");
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return Main::Existing() && Main::Existing()->IsStartGameRunning(); }));
  EXPECT_FALSE(Launcher::IsReviewPassed());
  ASSERT_TRUE(Main::psInfo);
  EXPECT_TRUE(Main::psInfo->P);
}

TEST_F(MainLaunchTest, ServerDownKeepsTheTipAndAsksAtTheSeventhFailureThenEveryTenth) {
  update().SetRefusing(true);
  ASSERT_NE(StartLauncher(), nullptr);
  // Failures 1-3 wait 2 s, 4-6 wait 4 s: no box yet.
  ASSERT_TRUE(StepUntil([this] { return ReviewAttempts() == 6; }, 0.25));
  StepWithIo(8, 0.25);
  EXPECT_EQ(ReviewAttempts(), 6u);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(TipTexts().size(), 1u);
  EXPECT_NE(TipTexts()[0].find(Main::TextOf(Main::kRetryTip)), std::string::npos);

  ASSERT_TRUE(StepUntil([this] { return !Boxes().empty(); }, 0.25));
  EXPECT_EQ(ReviewAttempts(), 7u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]->text_ok(), Main::TextOf(Main::kRetryBoxOk));
  EXPECT_EQ(Boxes()[0]->text_cancel(), Main::TextOf(Main::kRetryBoxCancel));
  // The box waits for the player.
  StepWithIo(40, 0.25);
  EXPECT_EQ(ReviewAttempts(), 7u);

  Boxes()[0]->OnClickOK();
  ASSERT_TRUE(StepUntil([this] { return ReviewAttempts() == 8; }));
  ASSERT_TRUE(StepUntil([this] { return !Boxes().empty(); }, 0.25));
  EXPECT_EQ(ReviewAttempts(), 17u);
  EXPECT_EQ(TipTexts().size(), 1u);

  Boxes()[0]->OnClickCancel();
  StepWithIo(2, 0.25);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(ReviewAttempts(), 17u);
}

TEST_F(MainLaunchTest, WithoutABoxToAskTheCheckGoesOnTrying) {
  ExpectError("MessageBox unavailable");
  ExpectError("no message box to ask whether to go on");
  update().SetRefusing(true);
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return Main::Existing() && Main::Existing()->initFinished; }));
  WindowManager::Instance()->MessageBoxTemplate = nullptr;
  ASSERT_TRUE(StepUntil([this] { return ReviewAttempts() == 8; }, 0.25));
  update().SetRefusing(false);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }, 0.25));
}

TEST_F(MainLaunchTest, RecoveryAfterFailuresClosesTheTipAndGoesOn) {
  update().SetRefusing(true);
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return ReviewAttempts() == 2; }, 0.25));
  EXPECT_EQ(TipTexts().size(), 1u);
  update().SetRefusing(false);
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }, 0.25));
  EXPECT_EQ(ReviewAttempts(), 3u);
  EXPECT_EQ(RequestsFor(kReviewFile), 1u);
  EXPECT_TRUE(TipTexts().empty());
}

// A cached version file that breaks after the launcher's check: the review
// check compares the built-in version, once, instead of fetching for ever.
TEST_F(MainLaunchTest, UnreadableCachedVersionFallsBackToTheBuiltInOne) {
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([] { return Main::fromLaunch; }));
  WriteFile(Persistent("checkversion.json"), "{");
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }));
  EXPECT_EQ(ReviewAttempts(), 1u);
  EXPECT_EQ(RequestsFor(kVersionFile), 1u);
  EXPECT_FALSE(SDKInterface::IsReview());
}

// A body that cannot be read (a Wi-Fi login page answering 200) is a failed
// attempt: the retry tip comes, the next fetch waits its 2 s, and the box
// asks at the seventh in a row; a readable body then decides.
TEST_F(MainLaunchTest, UnreadableBodyCountsAsAFailedAttempt) {
  ExpectError("unreadable answer");
  update().ServeWrongBody(UpdatePath(kReviewFile), "<html>Wi-Fi login</html>");
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return ReviewAttempts() == 1; }, 0.1));
  ASSERT_TRUE(StepUntil([this] { return TipTexts().size() == 1; }, 0.1));
  EXPECT_NE(TipTexts()[0].find(Main::TextOf(Main::kRetryTip)), std::string::npos);
  // Within 1.5 s of game time no second fetch (a failure waits 2 s).
  for (int frame = 0; frame < 15; ++frame) StepWithIo(1, 0.1, 50);
  EXPECT_EQ(ReviewAttempts(), 1u);
  ASSERT_TRUE(StepUntil([this] { return !Boxes().empty(); }, 0.25));
  EXPECT_EQ(ReviewAttempts(), 7u);
  update().ServeWrongBody(UpdatePath(kReviewFile), "1.0.0");
  Boxes()[0]->OnClickOK();
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }, 0.1));
  EXPECT_EQ(ReviewAttempts(), 8u);
  EXPECT_TRUE(SDKInterface::IsReview());
  EXPECT_TRUE(TipTexts().empty());
}

// A server that takes the connection and does not answer: the fetch ends
// after its time-out as a failed attempt (the tip), and the next one decides.
TEST_F(MainLaunchTest, AnAnswerThatNeverComesCountsAsAFailedAttempt) {
  update().SetDelay(std::chrono::seconds(5));
  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return TipTexts().size() == 1; }, 0.5));
  EXPECT_EQ(ReviewAttempts(), 1u);
  EXPECT_TRUE(log().Contains("Request timeout"));
  update().SetDelay(std::chrono::milliseconds(0));
  ASSERT_TRUE(StepUntil([] { return WindowOpen("WinLogin"); }, 0.1));
  EXPECT_EQ(ReviewAttempts(), 2u);
  EXPECT_TRUE(TipTexts().empty());
}

}  // namespace
}  // namespace boottest
