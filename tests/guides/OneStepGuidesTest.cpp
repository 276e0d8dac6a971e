// [guides][OneStepGuides] The ride, automatic-fight and automatic-encounter
// guides: one talk and one hand each, the ride button's talk following its
// "Up" part, the battle window awaited and its hidden button closing the
// guide, and the monster area's end reporting the encounter guide.
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "guides/scripts/OneStepGuides.h"
#include "net/GlobalEvent.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

template <int N>
class OneStepTestWindow : public MainWin {};

constexpr const char* kOneStepBundle = "guide_onestep_ui";

class OneStepGuidesTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<OneStepTestWindow<1>>("WinJoyStick");
    StoryWindows::RegisterIfMissing<OneStepTestWindow<2>>("WinBattle");
    using S = StoryWindows;
    const std::map<std::string, std::string> files{
        {"templates/joystick.json", S::Node("joystick", S::Node("BT_Ride", S::Node("Up") + ", " + S::Node("Down")))},
        {"templates/battle.json", S::Node("battle", S::Node("offset", S::Node("right", S::Node("btn_auto", S::Node("Auto")))))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kOneStepBundle, kOneStepBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kOneStepBundle, packed);
  }
  MainWin* Open(const char* file, const char* type) {
    manager().CreateWindow(kOneStepBundle, file, type)->Open();
    if (!Pump([type] { return WindowManager::Instance()->GetWindow(type) != nullptr; })) return nullptr;
    return WindowManager::Instance()->GetWindow(type);
  }
  // Each case of a table runs the guide afresh: the role forgets that it
  // completed it.
  void RideCase(bool up, const char* talk) {
    StartGuide(MountsGuide::kGuideId);
    GuideStepRunner run(*this, MountsGuide::kGuideId);
    ASSERT_TRUE(run.Run({{.name = "no joystick yet", .in = run.Wait(1), .shows = Shows::None}}));
    run.ExpectEnd(Ends::LeftRunning);
    MainWin* stick = Open("joystick", "WinJoyStick");
    ASSERT_NE(stick, nullptr);
    stick->gameObject()->Find("BT_Ride/Up")->SetActive(up);
    int taps = 0;
    StoryWindows::Arm(stick, MountsGuide::kRideBtn, &taps);
    ASSERT_TRUE(run.Run({{.name = "the ride button", .shows = Shows::Hand, .target = "joystick/BT_Ride",
                          .callback = Takes::Callback, .talk = talk, .pos = engine::Vector2{448.9f, -196.6f}},
                         {.name = "tap it", .in = run.Tap()}}));
    EXPECT_EQ(taps, 1) << "the ride button's own handler ran";
    run.ExpectEnd(Ends::Completed);
  }
  void EncounterCase(const std::function<void(GuideStepRunner&)>& end) {
    // The start-fight half of the button shows in a monster area.
    WinHome::OpenedHome->gameObject()->Find(AutoCaptureGuide::kAutoMeetBtn)->SetActive(true);
    StartGuide(AutoCaptureGuide::kGuideId);
    GuideStepRunner run(*this, AutoCaptureGuide::kGuideId);
    ASSERT_TRUE(run.Run({{.name = "the encounter button", .shows = Shows::Hand,
                          .target = "BT_AutoMeetMonster/Down", .callback = Takes::Callback, .talk = "-1004514",
                          .pos = engine::Vector2{398, -174}}}));
    end(run);
    run.ExpectEnd(Ends::Completed);
  }
  void StartGuide(int32_t id) {
    auto& done = Model::User::Me->CompleteGuidesList;
    done.erase(std::remove(done.begin(), done.end(), id), done.end());
    AddGuide(id, {{3}});
    guides().CheckGuideTrigger();
  }
};

// Each ride case in its own test: the fake server hears guide 15 once per
// role.
TEST_F(OneStepGuidesTest, OnFootTheRideButtonMounts) { RideCase(true, "-1004571"); }
TEST_F(OneStepGuidesTest, MountedTheRideButtonDismounts) { RideCase(false, "-1004570"); }

TEST_F(OneStepGuidesTest, TheAutomaticFightWaitsForABattleWindow) {
  StartGuide(AutoFightGuide::kGuideId);
  GuideStepRunner run(*this, AutoFightGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "outside a battle", .in = run.Wait(2), .shows = Shows::None}}));
  EXPECT_EQ(run.window(), nullptr) << "no mask window before the battle";
  MainWin* battle = Open("battle", "WinBattle");
  ASSERT_NE(battle, nullptr);
  int taps = 0;
  StoryWindows::Arm(battle, AutoFightGuide::kAutoBtn, &taps);
  ASSERT_TRUE(run.Run({{.name = "the automatic button", .shows = Shows::Hand, .target = "btn_auto/Auto",
                        .callback = Takes::Callback, .talk = "-1004515", .pos = engine::Vector2{398, -174}},
                       {.name = "tap it", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
}

TEST_F(OneStepGuidesTest, AHiddenAutomaticButtonClosesItUnreported) {
  MainWin* battle = Open("battle", "WinBattle");
  ASSERT_NE(battle, nullptr);
  battle->gameObject()->Find(AutoFightGuide::kAutoBtn)->SetActive(false);
  StartGuide(AutoFightGuide::kGuideId);
  GuideStepRunner run(*this, AutoFightGuide::kGuideId);
  run.ExpectEnd(Ends::ClosedUnreported);
}

// The battle window goes before its root ever showed: the wait for it ends
// and the guide stays, reported by nothing but its later ends.
TEST_F(OneStepGuidesTest, ABattleWindowGoneBeforeItShowedLeavesTheAutomaticFightGuideRunning) {
  MainWin* battle = Open("battle", "WinBattle");
  ASSERT_NE(battle, nullptr);
  battle->gameObject()->SetActive(false);
  StartGuide(AutoFightGuide::kGuideId);
  GuideStepRunner run(*this, AutoFightGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the root hidden", .in = run.Wait(0.5), .shows = Shows::None}}));
  manager().CloseWindow(battle);
  ASSERT_TRUE(run.Run({{.name = "the window gone", .in = run.Wait(1), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
}

TEST_F(OneStepGuidesTest, TheEncounterButtonsTapReports) {
  EncounterCase([](GuideStepRunner& run) { run.Tap()(); });
}

TEST_F(OneStepGuidesTest, LeavingTheMonsterAreaReports) {
  EncounterCase([](GuideStepRunner&) { Messenger::Broadcast(GlobalEvent_Type::地图_离开刷怪区域); });
}

TEST_F(OneStepGuidesTest, OffTheHudTheHudGuidesCloseUnreported) {
  // The battle window stands over the HUD.
  ASSERT_NE(Open("battle", "WinBattle"), nullptr);
  for (int32_t id : {MountsGuide::kGuideId, AutoCaptureGuide::kGuideId}) {
    SCOPED_TRACE(id);
    StartGuide(id);
    GuideStepRunner run(*this, id);
    run.ExpectEnd(Ends::ClosedUnreported);
  }
}

}  // namespace
