// [guides][FirstIllustratedGuide] Guide 6 over the real HUD and a small
// handbook window: the handbook button (or the switch first), the entry
// 2 s after the window opens, its tap reporting at once and the last talk
// closing the guide 3 s later, one report whatever follows.
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "engine/core/Time.h"
#include "guides/scripts/FirstIllustratedGuide.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

class HandbookTestWindow : public MainWin {};

constexpr const char* kHandbookBundle = "guide_handbook_ui";

class FirstIllustratedGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<HandbookTestWindow>("WinIllustration");
    using S = StoryWindows;
    // The file is named Illustration while the root object inside it is Handbook. The deep chain
    // ends in PetGroup/13080031, the target that the entry's step checks, and each level has to
    // stay for the guide's path to resolve.
    const std::map<std::string, std::string> files{
        {"templates/Illustration.json",
         S::Node("Handbook", S::Node("Illustration", S::Node("CorrespondencesPanel", S::Node("InitPanel", S::Node("Mask", S::Node("PetGroup", S::Node("13080031")))))))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kHandbookBundle, kHandbookBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kHandbookBundle, packed);
  }
  void StartGuide() {
    AddGuide(FirstIllustratedGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
  }
  // Arms the entry only once the manager returns the window, because the button to arm does not
  // exist before that. A window that never comes gives null, which ToEntry asserts on.
  MainWin* OpenHandbook() {
    manager().CreateWindow(kHandbookBundle, "Illustration", "WinIllustration")->Open();
    if (!Pump([] { return WindowManager::Instance()->GetWindow("WinIllustration") != nullptr; })) return nullptr;
    MainWin* win = WindowManager::Instance()->GetWindow("WinIllustration");
    StoryWindows::Arm(win, FirstIllustratedGuide::kEntry, &taps_);
    return win;
  }
  static GuideStep HandbookButton() {
    return {.name = "the handbook button", .shows = Shows::Hand, .target = "ButtonGroup/BT_Illustration",
            .callback = Takes::Callback, .talk = "-1004535", .pos = engine::Vector2{0, -184}};
  }
  // Up to the entry's hand.
  void ToEntry(GuideStepRunner& run) {
    ASSERT_TRUE(run.Run({HandbookButton()}));
    engine::PointerEventData tap;
    // The callback is called directly in place of a tap on the HUD's button, so the handbook
    // window comes from OpenHandbook and its opening time is under the test's control.
    run.window()->currcallBack(tap);
    ASSERT_NE(OpenHandbook(), nullptr);
    // These two runs bracket the 2 s delay. Nothing may show for the first 1.8 s, then the entry's
    // hand must come within another 0.4 s, so by 2.2 s. The limit is given in frames, hence the
    // division by kFrameSeconds.
    ASSERT_TRUE(run.Run({{.name = "1.8 s on", .in = run.Wait(1.8), .shows = Shows::None}}));
    ASSERT_TRUE(run.Run({{.name = "the entry", .shows = Shows::Hand, .target = "PetGroup/13080031",
                          .callback = Takes::Callback, .talk = "-1004536", .pos = engine::Vector2{206, 169}}},
                        static_cast<int>(0.4 / kFrameSeconds)));
  }
  int taps_ = 0;
};

TEST_F(FirstIllustratedGuideTest, TheEntrysTapReportsAtOnceAndTheLastTalkClosesIt3SecondsLater) {
  StartGuide();
  GuideStepRunner run(*this, FirstIllustratedGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToEntry(run));
  double tapped = 0;
  // run.Tap() only builds the action, and the second pair of brackets performs it. The time is
  // taken straight after, so that later waits can be measured from the tap itself.
  ASSERT_TRUE(run.Run({{.name = "tap it",
                        .in = [&] {
                          run.Tap()();
                          tapped = engine::Time::time();
                        },
                        .shows = Shows::None, .talk = "-1004537", .pos = engine::Vector2{-260, 0}}}));
  // The entry's own button received the tap as well as the guide.
  EXPECT_EQ(taps_, 1);
  // The report is counted while the last talk is still up, which separates reporting from closing:
  // the guide goes on running after the server has heard of it.
  EXPECT_EQ(Completions(FirstIllustratedGuide::kGuideId), 1) << "reported on the tap";
  // The report's round trip on loopback takes a varying number of frames:
  // the last talk's 3 s count from the tap, not from here.
  Wait(tapped + 2.5 - engine::Time::time());
  run.ExpectEnd(Ends::LeftRunning);
  // One more second makes 3.5 s since the tap, past the talk's 3 s, so the guide must have closed.
  Wait(1);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstIllustratedGuideTest, BackOnTheHudWithinTheLastTalkStillOneReport) {
  StartGuide();
  GuideStepRunner run(*this, FirstIllustratedGuide::kGuideId);
  ASSERT_NO_FATAL_FAILURE(ToEntry(run));
  ASSERT_TRUE(run.Run({{.name = "tap it", .in = run.Tap()}}));
  // No wait comes between the tap and this close, so the HUD returns while the last talk's 3 s are
  // still running and the guide has already reported. That return must not lead to a second
  // report.
  manager().CloseWindow(WindowManager::Instance()->GetWindow("WinIllustration"));
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstIllustratedGuideTest, FoldedAwayTheSwitchThenTheHandbookButtonOnceTheButtonsStand) {
  WinHome* home = WinHome::OpenedHome.get();
  // Taps the switch only if the buttons are still out, since a second tap would unfold them, then
  // waits for the movement to end before the guide starts.
  if (!home->IsClickSwitchBtn()) { ASSERT_TRUE(Driver().Tap(home->gameObject()->Find(FirstIllustratedGuide::kSwitch))); }
  ASSERT_TRUE(Pump([home] { return home->IsClickSwitchBtn() && !home->IsSwitchBtnIsMoving(); }));
  StartGuide();
  GuideStepRunner run(*this, FirstIllustratedGuide::kGuideId);
  // No frame limit is passed here: after the switch's tap the buttons need time to slide back
  // before the hand may point at one of them.
  ASSERT_TRUE(run.Run({{.name = "the switch", .shows = Shows::Hand, .target = "RightDown/BT_Switch",
                        .callback = Takes::Callback, .talk = "-1004534", .pos = engine::Vector2{448.9f, -196.6f}},
                       {.name = "tap it", .in = run.Tap()},
                       HandbookButton()}));
  // Read as soon as the handbook button's step has passed, so a hand that came during the slide
  // would be caught with the buttons still moving.
  EXPECT_FALSE(home->IsSwitchBtnIsMoving()) << "pointed once the buttons stand";
}

}  // namespace
