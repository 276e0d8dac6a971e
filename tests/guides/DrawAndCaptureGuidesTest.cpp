// [guides][DrawAndCaptureGuides] The first draw, first capture and super
// ball guides, made directly (no table id makes them): the player's
// first-draw mark, the draw's steps, the capture's throw button and last
// talk, the super ball's end with the capture window, and nothing started
// for them by a pass.
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "engine/platform/PlayerPrefs.h"
#include "guides/scripts/DrawAndCaptureGuides.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;

template <int N>
class DrawTestWindow : public MainWin {};

constexpr const char* kDrawBundle = "guide_draw_ui";
// An id of no table row: the guides are made by hand here.
constexpr int32_t kDirectId = 991;

// A button beside the others.
std::string Placed(const char* name, int x) {
  // Both buttons are 120 wide. Centres at -200 and 200 are 400 apart, which leaves a gap of 280,
  // so a tap on one cannot land on the other. The Image has raycastTarget set so that the pointer
  // can hit it.
  return std::string(R"({"name": ")") + name + R"(", "rectTransform": {"sizeDelta": [120, 120], "anchoredPosition": [)" +
         std::to_string(x) + R"(, 0]}, "components": [{"type": "Image", "fields": {"raycastTarget": true}}]})";
}

class DrawAndCaptureGuidesTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<DrawTestWindow<1>>("WinGashapon");
    StoryWindows::RegisterIfMissing<DrawTestWindow<2>>("WinCapturePet");
    using S = StoryWindows;
    // Siblings are joined with a comma because Node places its second argument inside a JSON list.
    // Under bottom, shot (with its ball) and superball stand side by side, which gives the targets
    // shot/ball and bottom/superball.
    const std::map<std::string, std::string> files{
        {"templates/Gashapon.json", S::Node("Gashapon", Placed("Single", -200) + ", " + Placed("Back", 200))},
        {"templates/Capture.json",
         S::Node("Capture", S::Node("offset", S::Node("bottom", S::Node("shot", S::Node("ball")) + ", " +
                                                                    S::Node("superball"))))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kDrawBundle, kDrawBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kDrawBundle, packed);
    // The first-draw mark lives in PlayerPrefs, which outlasts a test. Clearing it before and
    // after keeps one test's mark from deciding another's HasKey check.
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    GuideTest::TearDown();
  }
  template <class G>
  G* Make() {
    // The row is added for the guide's constructor to take; no pass is run, and Start is called by
    // hand. The returned pointer owns nothing, and the tests here ignore it and follow the guide
    // through kDirectId.
    auto row = AddGuide(kDirectId, {{9}});
    auto guide = std::make_shared<G>(row);
    guide->Start();
    return guide.get();
  }
  // Unlike a helper that arms a fixed button, this leaves arming to the test, since the gacha
  // window needs a separate counter for each of its two buttons.
  MainWin* Open(const char* file, const char* type) {
    manager().CreateWindow(kDrawBundle, file, type)->Open();
    if (!Pump([type] { return WindowManager::Instance()->GetWindow(type) != nullptr; })) return nullptr;
    return WindowManager::Instance()->GetWindow(type);
  }
};

TEST_F(DrawAndCaptureGuidesTest, TheFirstDrawMarksThePlayerThenTheSingleDrawThenTheBack) {
  Make<FirstGashponGuide>();
  GuideStepRunner run(*this, kDirectId);
  MainWin* gacha = Open("Gashapon", "WinGashapon");
  ASSERT_NE(gacha, nullptr);
  int draws = 0, backs = 0;
  StoryWindows::Arm(gacha, "Single", &draws);
  StoryWindows::Arm(gacha, "Back", &backs);
  // The guide moves on two messages and two taps. GashponStart brings the hand to Single, the
  // draw's tap hides it, the reward window's destroy message brings it to Back, and the second tap
  // ends the guide.
  ASSERT_TRUE(run.Run({{.name = "created", .in = run.Event("GashponStart"), .shows = Shows::Hand,
                        .target = "Gashapon/Single", .talk = "-1004533", .pos = engine::Vector2{249, -127}},
                       {.name = "draw", .in = run.Tap(), .shows = Shows::None},
                       {.name = "the reward goes", .in = run.Event("WinGashaponRewardShowDestroy"),
                        .shows = Shows::Hand, .target = "Gashapon/Back", .talk = "-1004524",
                        .pos = engine::Vector2{-232, 169}},
                       {.name = "back", .in = run.Tap()}}));
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(backs, 1);
  // The key is the mark's prefix followed by the user's ID, so the mark belongs to one player and
  // not to the whole device.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(FirstGashponGuide::kMark + std::to_string(Model::User::Me->ID)));
  run.ExpectEnd(Ends::Completed);
}

TEST_F(DrawAndCaptureGuidesTest, AGachaWindowBehindAnotherShowsNothingAndItsCloseEndsTheGuide) {
  Make<FirstGashponGuide>();
  GuideStepRunner run(*this, kDirectId);
  ASSERT_NE(Open("Gashapon", "WinGashapon"), nullptr);
  // Opened second, the capture window lies over the gacha window, so GashponStart arrives while
  // the gacha window is not in front.
  ASSERT_NE(Open("Capture", "WinCapturePet"), nullptr);
  ASSERT_TRUE(run.Run({{.name = "behind", .in = run.Event("GashponStart"), .shows = Shows::None}}));
  // A few more frames give a late hand the chance to appear before the test checks that there is
  // no guide window. The missing mark below shows that the first draw was not used up.
  Settle(5);
  EXPECT_EQ(run.window(), nullptr);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FirstGashponGuide::kMark + std::to_string(Model::User::Me->ID)));
  // The message alone ends the guide; both windows are still open at this point.
  Messenger::Broadcast("GashponClose");
  run.ExpectEnd(Ends::Completed);
}

TEST_F(DrawAndCaptureGuidesTest, TheCapturesThrowButtonThenTheLastTalkFor2Seconds) {
  Make<FirstCaptureGuide>();
  GuideStepRunner run(*this, kDirectId);
  ASSERT_NE(Open("Capture", "WinCapturePet"), nullptr);
  // The waits sit on either side of the guide's own times. At 3.2 s the first talk must be gone,
  // and 1.5 s after the catch the last talk must still be up.
  ASSERT_TRUE(run.Run({{.name = "the throw button", .shows = Shows::Hand, .target = "shot/ball",
                        .talk = "-1004526", .pos = engine::Vector2{249, -127}},
                       {.name = "3 s on", .in = run.Wait(3.2), .shows = Shows::None, .talk = ""},
                       {.name = "caught", .in = run.Event("PetCaptrueSuccess"), .talk = "-1004527"},
                       {.name = "1.5 s on", .in = run.Wait(1.5), .talk = "-1004527"}}));
  run.ExpectEnd(Ends::LeftRunning);
  // 1.5 s and 0.7 s make 2.2 s since the catch, just past the talk's 2 s. With the check before
  // it, this pins the end between 1.5 s and 2.2 s.
  Wait(0.7);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(DrawAndCaptureGuidesTest, TheSuperBallEndsWithTheCaptureWindowOnly) {
  Make<UseSuperballGuid>();
  GuideStepRunner run(*this, kDirectId);
  MainWin* capture = Open("Capture", "WinCapturePet");
  ASSERT_NE(capture, nullptr);
  ASSERT_TRUE(run.Run({{.name = "the super ball", .shows = Shows::Hand, .target = "bottom/superball",
                        .talk = "-1004583", .pos = engine::Vector2{0, -127}}}));
  // A second window is opened and closed while the hand is up, to show that the guide looks at
  // which window closed and does not end on just any close.
  MainWin* other = Open("Gashapon", "WinGashapon");
  ASSERT_NE(other, nullptr);
  other->Close();
  Settle(3);
  run.ExpectEnd(Ends::LeftRunning);
  capture->Close();
  run.ExpectEnd(Ends::Completed);
}

TEST_F(DrawAndCaptureGuidesTest, NoPassMakesThem) {
  // A due row of an id no class holds: the pass makes nothing.
  AddGuide(kDirectId, {{3}});
  // The row has the same {{3}} that the family and handbook tests start their guides with, so a
  // null result here comes from the id and not from a row that is not due.
  guides().CheckGuideTrigger();
  EXPECT_EQ(Running(kDirectId), nullptr);
}

}  // namespace
