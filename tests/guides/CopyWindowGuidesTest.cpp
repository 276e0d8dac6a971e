// [guides][CopyWindowGuides] The copy and light-house window guides: the
// first copy's highlight on the HUD's copy page (reported at once, closed
// 5 s later, the player's mark set only once it showed) and the window
// guides that point a hand at one button of their window no earlier than
// 0.5 s after they start.
#include <gtest/gtest.h>

#include <map>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "battle/dungeon/DungeonHooks.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/platform/PlayerPrefs.h"
#include "guides/scripts/CopyWindowGuides.h"
#include "tables/MapTables.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapGuideEvents.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::StoryWindows;
using guidetest::Takes;

// The number only makes each instantiation a type of its own, so that three window class names can
// each be registered with a separate type.
template <int N>
class CopyTestWindow : public MainWin {};

// Serves as the folder, the bundle's name, its key among the loaded bundles and the argument of
// CreateWindow, so all four stay in step.
constexpr const char* kCopyBundle = "guide_copy_ui";

// Ties a guide's kind, which gives the window class, the button's path and the talk, to the test
// template that stands in for its window. The file is the template's name without "templates/" and
// ".json".
struct WindowCase {
  WindowButtonGuide::Kind kind;
  const char* file;
  bool direct;  // started by its screen rather than by a pass
};
// The half-second test takes its window by index 2, so a new entry belongs at the end.
const std::vector<WindowCase> kWindows{
    {FristOpenCopyUi::kKind, "Copy", true},
    {FristGameCopyVictoryGuide::kKind, "CopyWinPop", false},
    {FirstWinLightHouseOpen::kKind, "LightHouse", false},
};

class CopyWindowGuidesTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    // The HUD's own copy page, the windows as small test windows.
    StoryWindows::RegisterIfMissing<WinCopyBattle>("WinCopyBattle");
    // OpenWindow creates and finds each window by its kind's windowClass, so these names have to
    // equal those.
    StoryWindows::RegisterIfMissing<CopyTestWindow<1>>("WinCopy");
    StoryWindows::RegisterIfMissing<CopyTestWindow<2>>("WinCopyVictoryPop");
    StoryWindows::RegisterIfMissing<CopyTestWindow<3>>("WinLightHouse");
    using S = StoryWindows;
    // Each chain ends in the button to be pointed at, for instance DH/BG/Exit below the root
    // CopyWinPop. The names must lead to the kind's control, or the guide finds no button.
    const std::map<std::string, std::string> files{
        {"templates/Copy.json", S::Node("Copy", S::Node("CopyRoot", S::Node("Image", S::Node("RightBottom", S::Node("GoChallenge")))))},
        {"templates/CopyWinPop.json", S::Node("CopyWinPop", S::Node("DH", S::Node("BG", S::Node("Exit"))))},
        {"templates/LightHouse.json", S::Node("LightHouse", S::Node("Bg", S::Node("Right", S::Node("Body", S::Node("Chanllenge")))))},
    };
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / kCopyBundle, kCopyBundle, files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set(kCopyBundle, packed);
    // A copy mark left in the preferences would keep the first copy's guide from being offered, so
    // each test starts without one.
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    // The scene is reached through a singleton, so a changed map would outlast the test. When
    // MapOfType was never called, saved_ is null and the map is left as it is.
    if (saved_) MapSceneManager::Sington().nowMapScene->mapConfig = saved_;
    engine::PlayerPrefs::DeleteAll();
    GuideTest::TearDown();
  }
  // Returns null when the window does not come within the pump; callers assert on that.
  MainWin* OpenWindow(const WindowCase& c) {
    manager().CreateWindow(kCopyBundle, c.file, c.kind.windowClass)->Open();
    if (!Pump([&] { return WindowManager::Instance()->GetWindow(c.kind.windowClass) != nullptr; })) return nullptr;
    return WindowManager::Instance()->GetWindow(c.kind.windowClass);
  }
  // The current map as a copy (type 2) or not.
  void MapOfType(int32_t type) {
    MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    ASSERT_NE(scene, nullptr);
    // Kept on the first call only. A test that sets the copy type and then type 1 would otherwise
    // save its own altered map as the original.
    if (!saved_) saved_ = scene->mapConfig;
    // The type is set on a copy, because the scene shares its configuration by pointer and other
    // holders of it would see the change.
    auto copy = saved_ ? std::make_shared<Config::MapData>(*saved_) : std::make_shared<Config::MapData>();
    copy->map_type = type;
    scene->mapConfig = copy;
  }
  // The HUD's copy page, as the HUD adds it on a copy map.
  WinCopyBattle* AddCopyPage() {
    // The page is not there as soon as it is asked for, so the frames are pumped until the HUD has
    // it; null means it never came.
    WinHome* home = WinHome::OpenedHome.get();
    home->AddWinPlug<WinCopyBattle>(BundlePath::gamecopy_ui, PlugWinFile::CopyBattle, home->gameObject());
    if (!Pump([home] { return home->GetWinPlug<WinCopyBattle>() != nullptr; })) return nullptr;
    return home->GetWinPlug<WinCopyBattle>();
  }
  // The key is per player: an ID of 7 gives "FirstCopy7".
  static std::string CopyMark() { return "FirstCopy" + std::to_string(Model::User::Me->ID); }

  std::shared_ptr<Config::MapData> saved_;
};

TEST_F(CopyWindowGuidesTest, EachWindowGuidePointsAtItsButtonOnceTheWindowComes) {
  for (const auto& c : kWindows) {
    SCOPED_TRACE(c.kind.guideId);
    AddGuide(c.kind.guideId, {{3}});
    // The record is emptied for each case, so that any call found after the start comes from this
    // start alone.
    DungeonHooks::calls.clear();
    if (c.direct)
      DungeonHooks::StartGuide(c.kind.guideId);
    else
      guides().CheckGuideTrigger();
    EXPECT_TRUE(DungeonHooks::calls.empty()) << "the screen's start went through the guides";
    GuideStepRunner run(*this, c.kind.guideId);
    ASSERT_NE(run.window(), nullptr) << "the mask window opens at once";
    // The window comes late; the hand comes at the first end of frame after
    // it, and never before 0.5 s.
    ASSERT_TRUE(run.Run({{.name = "no window yet", .in = run.Wait(1), .shows = Shows::None}}));
    MainWin* win = OpenWindow(c);
    ASSERT_NE(win, nullptr);
    // Arm is given this counter's address, so the window is closed and settled before the loop
    // body ends and the counter goes away.
    int taps = 0;
    StoryWindows::Arm(win, c.kind.control, &taps);
    // A kind may have no talk. A std::string cannot be built from null, so it becomes empty text,
    // and the position is then left out of the step.
    const std::string talk = c.kind.talk ? c.kind.talk : "";
    ASSERT_TRUE(run.Run({{.name = "the button", .shows = Shows::Hand, .target = c.kind.control,
                          .callback = Takes::Callback, .talk = talk,
                          .pos = c.kind.talk ? std::optional(c.kind.talkPos) : std::nullopt},
                         {.name = "tap it", .in = run.Tap()}}));
    EXPECT_EQ(taps, 1) << "the button's own handler ran";
    run.ExpectEnd(Ends::Completed);
    manager().CloseWindow(win);
    Settle(3);
  }
}

// With the window open beforehand, only the guide's own 0.5 s delay holds the hand back. Nothing
// may show at 0.4 s, and the hand must come within the next 0.2 s, that is by about 0.6 s.
TEST_F(CopyWindowGuidesTest, AWindowThereFromTheStartIsPointedAtAfterHalfASecond) {
  const WindowCase& c = kWindows[2];
  ASSERT_NE(OpenWindow(c), nullptr);
  AddGuide(c.kind.guideId, {{3}});
  guides().CheckGuideTrigger();
  GuideStepRunner run(*this, c.kind.guideId);
  ASSERT_TRUE(run.Run({{.name = "0.4 s", .in = run.Wait(0.4), .shows = Shows::None}}));
  ASSERT_TRUE(run.Run({{.name = "the button", .shows = Shows::Hand, .target = c.kind.control}},
                      static_cast<int>(0.2 / kFrameSeconds)));
}

TEST_F(CopyWindowGuidesTest, AWindowThatNeverComesLeavesTheGuideWaiting) {
  AddGuide(FristGameCopyVictoryGuide::kKind.guideId, {{3}});
  guides().CheckGuideTrigger();
  GuideStepRunner run(*this, FristGameCopyVictoryGuide::kKind.guideId);
  // Far longer than the other waits, to show that the guide does not give up on its window within
  // two minutes.
  Wait(120);
  run.ExpectEnd(Ends::LeftRunning);
}

TEST_F(CopyWindowGuidesTest, TheFirstCopyHighlightsThePageReportsAtOnceAndClosesAfter5Seconds) {
  AddGuide(FirstEntryCopy::kGuideId, {{17}});
  guides().CheckGuideTrigger();
  GuideStepRunner run(*this, FirstEntryCopy::kGuideId);
  ASSERT_NE(run.guide(), nullptr);
  // The order matters: the guide is already running, then the map becomes a copy and the page is
  // added, and only then does the broadcast tell the guide to look for the highlight.
  MapOfType(FirstEntryCopy::kCopyMapType);
  ASSERT_NE(AddCopyPage(), nullptr);
  Messenger::Broadcast(MapGuideEvents::kCopyLoaded);
  ASSERT_TRUE(Pump([&] { return run.guide()->pointed() != nullptr; }));
  EXPECT_EQ(run.Now("-1004528").talk, "-1004528");
  EXPECT_EQ(run.Now().pos, (engine::Vector2{200, 0}));
  EXPECT_NE(run.guide()->pointed()->parent()->Find("GuidePos"), nullptr);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(CopyMark()));
  EXPECT_EQ(Completions(FirstEntryCopy::kGuideId), 1) << "reported as the highlight shows";
  // The two waits bracket the 5 s: after 4 s the guide is still open, after 4 + 1.5 = 5.5 s it has
  // closed. The completion was already counted before either wait.
  Wait(4);
  run.ExpectEnd(Ends::LeftRunning);
  Wait(1.5);
  run.ExpectEnd(Ends::Completed);
  // The mark keeps the table from offering it again.
  guides().CheckGuideTrigger();
  EXPECT_EQ(Running(FirstEntryCopy::kGuideId), nullptr);
}

TEST_F(CopyWindowGuidesTest, LeavingTheCopyWithinTheTalkReportsOnlyOnce) {
  AddGuide(FirstEntryCopy::kGuideId, {{17}});
  guides().CheckGuideTrigger();
  GuideStepRunner run(*this, FirstEntryCopy::kGuideId);
  MapOfType(FirstEntryCopy::kCopyMapType);
  ASSERT_NE(AddCopyPage(), nullptr);
  Messenger::Broadcast(MapGuideEvents::kCopyLoaded);
  ASSERT_TRUE(Pump([&] { return run.guide()->pointed() != nullptr; }));
  // Changing the map sends nothing by itself; the focus event after it makes the guide notice that
  // the copy was left. No wait stands between, so this event ends the guide and not the 5 s.
  MapOfType(1);
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  run.ExpectEnd(Ends::Completed);
}

// Off a copy nothing is stored; once the copy page came, the mark is set
// whatever is shown, so the table does not offer the guide again.
TEST_F(CopyWindowGuidesTest, NothingShownClosesUnreportedMarkedOnlyOnceTheCopyPageCame) {
  struct Case {
    std::string name;
    std::function<void()> arrange;
    bool marked;
  };
  // The unmarked case has to come first. The preferences are not cleared between the rounds, so
  // the mark set by the second case would make the first one's check fail.
  const std::vector<Case> cases{
      {"not a copy", [this] { MapOfType(1); }, false},
      {"the copy page without its highlight",
       [this] {
         MapOfType(FirstEntryCopy::kCopyMapType);
         WinCopyBattle* page = AddCopyPage();
         // The assertion leaves only this lambda, which it can do because the lambda returns void;
         // the round itself continues.
         ASSERT_NE(page, nullptr);
         engine::DestroyImmediate(page->gameObject()->Find(FirstEntryCopy::kGuidePos));
       },
       true},
  };
  for (const auto& [name, arrange, marked] : cases) {
    SCOPED_TRACE(name);
    AddGuide(FirstEntryCopy::kGuideId, {{17}});
    guides().CheckGuideTrigger();
    GuideStepRunner run(*this, FirstEntryCopy::kGuideId);
    // Runs once the guide has started, so the guide meets the arranged state when the broadcast
    // comes and not at its start.
    arrange();
    Settle(2);
    Messenger::Broadcast(MapGuideEvents::kCopyLoaded);
    run.ExpectEnd(Ends::ClosedUnreported);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(CopyMark()), marked);
    guides().CheckGuideTrigger();
    EXPECT_EQ(Running(FirstEntryCopy::kGuideId) != nullptr, !marked) << "offered again only while unmarked";
    // The unmarked round ends with the guide offered again and running. It is closed here so that
    // the next round begins with a guide of its own.
    if (GuideBase* again = Running(FirstEntryCopy::kGuideId)) again->Close();
    Settle(2);
  }
}

}  // namespace
