// [guides][CreateFamilyGuide] Guide 26 over the real HUD and small family
// windows: the switch (buttons folded away) or the family button at once,
// the join window's button, the family window's close button, and the ends
// (its tap, the HUD's return from the join window, a join window that
// never comes).
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "guides/scripts/CreateFamilyGuide.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

// Each number makes a separate C++ type, so the two window names below are registered with classes
// of their own.
template <int N>
class FamilyTestWindow : public MainWin {};

constexpr const char* kFamilyBundle = "guide_family_ui";

class CreateFamilyGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone. Without this check the
    // lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<FamilyTestWindow<1>>("WinGuildJoin");
    StoryWindows::RegisterIfMissing<FamilyTestWindow<2>>("WinGuildMain");
    using S = StoryWindows;
    // The nesting spells the paths the steps expect: right/join_btn in the join window, top/close
    // in the family window. Renaming a node here breaks the lookup of the button and the target of
    // its step.
    const std::map<std::string, std::string> files{
        {"templates/GuildJoin.json", S::Node("GuildJoin", S::Node("bg", S::Node("right", S::Node("join_btn"))))},
        {"templates/GuildMain.json", S::Node("GuildMain", S::Node("bg", S::Node("top", S::Node("close"))))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kFamilyBundle, kFamilyBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kFamilyBundle, packed);
  }
  // Runs one guide pass over a single row. A test that needs the buttons folded calls Fold first,
  // so that the guide starts on that HUD.
  void StartGuide() {
    AddGuide(CreateFamilyGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
  }
  // Opens a window and pumps until the manager can return it. If it never comes the result is
  // null, which is why callers assert on it. The button the guide will point at is armed before
  // the window is handed back, so that its taps count in taps_.
  MainWin* Open(const char* file, const char* type) {
    manager().CreateWindow(kFamilyBundle, file, type)->Open();
    if (!Pump([type] { return WindowManager::Instance()->GetWindow(type) != nullptr; })) return nullptr;
    MainWin* win = WindowManager::Instance()->GetWindow(type);
    StoryWindows::Arm(win, type == std::string("WinGuildJoin") ? CreateFamilyGuide::kJoinBtn : CreateFamilyGuide::kCloseBtn,
                      &taps_);
    return win;
  }
  void Fold() {
    WinHome* home = WinHome::OpenedHome.get();
    // The switch toggles, so it is tapped only when the buttons are not folded yet; a tap on a
    // folded HUD would bring them back.
    if (!home->IsClickSwitchBtn()) { ASSERT_TRUE(Driver().Tap(home->gameObject()->Find(CreateFamilyGuide::kSwitch))); }
    // Both conditions are needed: the fold must be set and the movement over, so the test starts
    // from a HUD at rest.
    ASSERT_TRUE(Pump([home] { return home->IsClickSwitchBtn() && !home->IsSwitchBtnIsMoving(); }));
  }
  // The hand's tap as the HUD's button gives it to the guide (the family
  // button itself asks the server first).
  static std::function<void()> HandTap(GuideStepRunner& run) {
    // The runner is captured by reference and its window is read when the step runs, not when the
    // step list is built. The runner must therefore outlive the function.
    return [&run] {
      engine::PointerEventData tap;
      run.window()->currcallBack(tap);
    };
  }
  static GuideStep FamilyButton() {
    return {.name = "the family button", .shows = Shows::Hand, .target = "ButtonGroup/BT_Family",
            .callback = Takes::Callback, .talk = "-1004517", .pos = engine::Vector2{398, -174}};
  }
  static GuideStep JoinButton() {
    return {.name = "the join button", .shows = Shows::Hand, .target = "right/join_btn", .callback = Takes::Callback,
            .talk = "-1004518", .pos = engine::Vector2{398, -174}};
  }
  int taps_ = 0;
};

TEST_F(CreateFamilyGuideTest, FoldedAwayTheSwitchThenTheFamilyButtonAtOnce) {
  Fold();
  StartGuide();
  GuideStepRunner run(*this, CreateFamilyGuide::kGuideId);
  // The 2 is a limit in frames, not seconds. The family button has to follow the switch's tap
  // almost immediately, so a wait added between the two steps would fail here.
  ASSERT_TRUE(run.Run({{.name = "the switch", .shows = Shows::Hand, .target = "RightDown/BT_Switch",
                        .callback = Takes::Callback, .talk = "-1004516", .pos = engine::Vector2{398, -174}},
                       {.name = "tap it", .in = run.Tap()},
                       FamilyButton()}, 2));
}

TEST_F(CreateFamilyGuideTest, TheJoinButtonThenTheFamilyWindowsCloseButton) {
  StartGuide();
  GuideStepRunner run(*this, CreateFamilyGuide::kGuideId);
  ASSERT_TRUE(run.Run({FamilyButton(), {.name = "tap it", .in = HandTap(run)}}));
  // HandTap calls the guide's callback and nothing else, so the test has to open the join window
  // itself. The same goes for the family window after the join button's tap.
  ASSERT_NE(Open("GuildJoin", "WinGuildJoin"), nullptr);
  ASSERT_TRUE(run.Run({JoinButton(), {.name = "tap it", .in = run.Tap()}}));
  ASSERT_NE(Open("GuildMain", "WinGuildMain"), nullptr);
  ASSERT_TRUE(run.Run({{.name = "the close button", .shows = Shows::Hand, .target = "top/close",
                        .callback = Takes::Callback, .talk = "-1004524", .pos = engine::Vector2{485, 145}},
                       {.name = "tap it", .in = run.Tap()}}));
  // One tap on join_btn and one on close make 2. The family button's step adds nothing, as it went
  // through the callback and not through an armed button.
  EXPECT_EQ(taps_, 2) << "the windows' own buttons took the taps";
  run.ExpectEnd(Ends::Completed);
}

TEST_F(CreateFamilyGuideTest, TheJoinWindowClosedReportsOnTheHudsReturn) {
  StartGuide();
  GuideStepRunner run(*this, CreateFamilyGuide::kGuideId);
  ASSERT_TRUE(run.Run({FamilyButton(), {.name = "tap it", .in = HandTap(run)}}));
  MainWin* join = Open("GuildJoin", "WinGuildJoin");
  ASSERT_NE(join, nullptr);
  ASSERT_TRUE(run.Run({JoinButton()}));
  // The join button is showing but has not been tapped, so the end can come only from the window
  // closing.
  manager().CloseWindow(join);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(CreateFamilyGuideTest, AJoinWindowThatNeverComesLeavesItWaiting) {
  StartGuide();
  GuideStepRunner run(*this, CreateFamilyGuide::kGuideId);
  ASSERT_TRUE(run.Run({FamilyButton(), {.name = "tap it", .in = HandTap(run)}}));
  // Two minutes without the join window must neither finish the guide nor drop it.
  Wait(120);
  run.ExpectEnd(Ends::LeftRunning);
}

}  // namespace
