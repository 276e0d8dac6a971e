// [guides][FirstWorldMapGuide] Guide 7 over the real HUD and its mini map,
// with small world map and information windows: the mini map's button, the
// pet area 3 s after the tap, the go-and-catch button, and the ends (its
// tap, the world map closed, no world map at all).
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "guides/scripts/FirstWorldMapGuide.h"
#include "world/WinMinMap.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

// Walks the world map guide from the mini map's button to the go-and-catch button over two bare
// windows. These are empty MainWin classes, told apart by the template number so that each
// registered name has its own type, and their nodes come from a bundle packed in SetUp. The test
// opens them itself through Open, which also arms the button whose taps land in taps_. ToPetArea
// leads up to the second mark, from where a test taps on or closes the map.
template <int N>
class WorldMapTestWindow : public MainWin {};

constexpr const char* kWorldMapBundle = "guide_worldmap_ui";

class FirstWorldMapGuideTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    StoryWindows::RegisterIfMissing<WorldMapTestWindow<1>>("WinWorldMap");
    StoryWindows::RegisterIfMissing<WorldMapTestWindow<2>>("WInRewardItemInfo");
    using S = StoryWindows;
    // The nesting has to match the paths in kPetArea and kGoCatch, by which the buttons are looked
    // up.
    const std::map<std::string, std::string> files{
        {"templates/WorldMap.json", S::Node("WorldMap", S::Node("Mask", S::Node("Map", S::Node("PetArea", S::Node("13080141")))))},
        {"templates/RewardInfo.json", S::Node("RewardInfo", S::Node("bg", S::Node("BT_GotoCatch")))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kWorldMapBundle, kWorldMapBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kWorldMapBundle, packed);
  }
  void StartGuide() {
    AddGuide(FirstWorldMapGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
  }
  // file picks the template in the bundle, type the registered window class. The window needs some
  // frames to appear; null means it did not come within the Pump, so callers check the result.
  MainWin* Open(const char* file, const char* type, const char* button) {
    manager().CreateWindow(kWorldMapBundle, file, type)->Open();
    if (!Pump([type] { return WindowManager::Instance()->GetWindow(type) != nullptr; })) return nullptr;
    MainWin* win = WindowManager::Instance()->GetWindow(type);
    StoryWindows::Arm(win, button, &taps_);
    return win;
  }
  // Runs the guide's callback without touching the HUD's own button, so taps_ does not move. The
  // window is looked up when the step runs, not when the list is built, and run must outlive the
  // returned function.
  static std::function<void()> HandTap(GuideStepRunner& run) {
    return [&run] {
      engine::PointerEventData tap;
      run.window()->currcallBack(tap);
    };
  }
  // Up to the pet area's hand, the world map opened as the mini map's
  // button opens it.
  MainWin* ToPetArea(GuideStepRunner& run) {
    // EXPECT, because googletest's ASSERT macros need a function returning void; after a failed
    // step the walk goes on.
    EXPECT_TRUE(run.Run({{.name = "the mini map", .shows = Shows::Hand, .target = "MasterControl/BT_MinMap",
                          .callback = Takes::Callback, .talk = "-1004551", .pos = engine::Vector2{273, 229}},
                         {.name = "tap it", .in = HandTap(run)}}));
    MainWin* world = Open("WorldMap", "WinWorldMap", FirstWorldMapGuide::kPetArea);
    // Brackets the 3 s delay: no hand through 2.8 s, then 0.4 s for it to come, 3.2 s together.
    // The frames Open spent come on top, as the delay runs from the tap.
    EXPECT_TRUE(run.Run({{.name = "2.8 s on", .in = run.Wait(2.8), .shows = Shows::None}}));
    EXPECT_TRUE(run.Run({{.name = "the pet area", .shows = Shows::Hand, .target = "PetArea/13080141",
                          .callback = Takes::Callback, .talk = "-1004552", .pos = engine::Vector2{210, 59}}},
                        static_cast<int>(0.4 / kFrameSeconds)));
    return world;
  }
  int taps_ = 0;
};

TEST_F(FirstWorldMapGuideTest, TheMiniMapThePetAreaAndTheGoAndCatchButton) {
  ASSERT_TRUE(Pump([] { return WinHome::OpenedHome->GetWinPlug<WinMinMap>() != nullptr; }));
  StartGuide();
  GuideStepRunner run(*this, FirstWorldMapGuide::kGuideId);
  ASSERT_NE(ToPetArea(run), nullptr);
  ASSERT_TRUE(run.Run({{.name = "tap the area", .in = run.Tap()}}));
  ASSERT_NE(Open("RewardInfo", "WInRewardItemInfo", FirstWorldMapGuide::kGoCatch), nullptr);
  ASSERT_TRUE(run.Run({{.name = "go and catch", .shows = Shows::Hand, .target = "bg/BT_GotoCatch",
                        .callback = Takes::Callback, .talk = "-1004553", .pos = engine::Vector2{-153, 79}},
                       {.name = "tap it", .in = run.Tap()}}));
  // One tap on the pet area and one on go-and-catch; the mini map's went through HandTap and is
  // not counted.
  EXPECT_EQ(taps_, 2);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstWorldMapGuideTest, TheWorldMapClosedAtThePetAreaReports) {
  ASSERT_TRUE(Pump([] { return WinHome::OpenedHome->GetWinPlug<WinMinMap>() != nullptr; }));
  StartGuide();
  GuideStepRunner run(*this, FirstWorldMapGuide::kGuideId);
  MainWin* world = ToPetArea(run);
  ASSERT_NE(world, nullptr);
  manager().CloseWindow(world);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(FirstWorldMapGuideTest, NoWorldMapAfterTheTapLeavesItOpenWithNothingShown) {
  ASSERT_TRUE(Pump([] { return WinHome::OpenedHome->GetWinPlug<WinMinMap>() != nullptr; }));
  StartGuide();
  GuideStepRunner run(*this, FirstWorldMapGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the mini map", .shows = Shows::Hand}, {.name = "tap it", .in = HandTap(run)}}));
  // 3.5 s is past the 3 s mark, so the missing hand is due to the missing map, not to too short a
  // wait.
  ASSERT_TRUE(run.Run({{.name = "3.5 s on", .in = run.Wait(3.5), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
  // Completions pumps for a report before it counts, so 0 is not just an early look.
  EXPECT_EQ(Completions(FirstWorldMapGuide::kGuideId), 0);
}

}  // namespace
