// [guides][ActivityGuides] The activity centre's guides over the real HUD
// and the real activity window: the hand on the activities button, the
// row moved to the top and its start button pointed at once the window is
// initialized, and the ends (the row's tap, the HUD's return, the window
// closed early, the arena's hidden button).
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "activity/schedule/ActivityItem.h"
#include "activity/schedule/RegisterSchedule.h"
#include "activity/schedule/WinActivity.h"
#include "guides/scripts/ActivityGuides.h"
#include "home/WinStronger.h"
#include "tables/ActivityTables.h"
#include "ui/windows/WindowFiles.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

const std::vector<ActivityRowGuide::Kind> kKinds{SecurityTaskGuide::kKind, FirstArneraGuide::kKind,
                                                 PavilionChallengePerGuide::kKind, PavilionChallengeAllGuide::kKind,
                                                 FirstLighthouseGuide::kKind};

class ActivityGuidesTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    ActivitySchedule::Register();
    // Two rows ahead of each guided one, so the move to the top shows.
    for (int32_t id : {900, 901, 1, 4, 22, 23, 36}) AddRow(id);
  }
  void TearDown() override {
    for (int32_t id : added_) Config::ActivityOverview::ActivityConfigDic.Remove(id);
    GuideTest::TearDown();
  }
  void AddRow(int32_t id) {
    if (Config::ActivityOverview::ActivityConfigDic.Find(id)) return;
    auto row = std::make_shared<Config::ActivityOverview>();
    row->id = id;
    row->main_type = "1";
    row->name = "-1004525";
    row->info = "-1004525";
    // The ordering puts rows with more points first.
    row->active_point = id >= 900 ? 50 : 1;
    row->limit = 1;
    Config::ActivityOverview::ActivityConfigDic.Set(id, row);
    added_.push_back(id);
  }
  void StartGuide(int32_t id) {
    AddGuide(id, {{3}});
    guides().CheckGuideTrigger();
  }
  static engine::SceneObject* Activities() {
    return WinHome::OpenedHome->gameObject()->Find(ActivityRowGuide::kActivitiesBtn);
  }
  static WinActivity* Centre() { return WindowManager::Instance()->GetWindow<WinActivity>(); }
  static GuideStep Button() {
    return {.name = "the activities button", .shows = Shows::Hand, .target = "ButtonGroup/BT_Activities",
            .callback = Takes::Callback, .talk = "-1004525", .pos = engine::Vector2{206, 169}};
  }
  static GuideStep RowStart(const ActivityRowGuide::Kind& kind) {
    return {.name = "row " + std::to_string(kind.activityId), .shows = Shows::Hand,
            .target = std::to_string(kind.activityId) + "/Starttask", .callback = Takes::Callback,
            .talk = kind.rowTalk, .pos = engine::Vector2{398, -174}};
  }
  std::vector<int32_t> added_;
};

TEST_F(ActivityGuidesTest, EachGuidePointsAtTheButtonThenAtItsRowMovedToTheTop) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.guideId);
    StartGuide(kind.guideId);
    GuideStepRunner run(*this, kind.guideId);
    ASSERT_TRUE(run.Run({Button(), {.name = "tap it", .in = run.Tap(), .shows = Shows::None}, RowStart(kind)}));
    ActivityItem* row = Centre()->GetThisActivityToGuide(kind.activityId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gameObject()->GetSiblingIndex(), 0) << "the row moved to the top";
    // The player leaves the window without the row's tap: done on the HUD.
    manager().CloseWindow(Centre());
    run.ExpectEnd(Ends::Completed);
    EXPECT_EQ(Completions(kind.guideId), 1);
    Config::GuideData::GuideDataConfigDic.Remove(kind.guideId);
  }
}

TEST_F(ActivityGuidesTest, TheRowsTapReportsOnce) {
  StartGuide(SecurityTaskGuide::kKind.guideId);
  GuideStepRunner run(*this, SecurityTaskGuide::kKind.guideId);
  ASSERT_TRUE(run.Run({Button(), {.name = "tap it", .in = run.Tap()}, RowStart(SecurityTaskGuide::kKind),
                       {.name = "tap the row", .in = run.Tap()}}));
  run.ExpectEnd(Ends::Completed);
  if (Centre()) manager().CloseWindow(Centre());
  Settle(5);
  EXPECT_EQ(Completions(SecurityTaskGuide::kKind.guideId), 1);
}

TEST_F(ActivityGuidesTest, TheRowComesAtTheFirstRetryAfterTheWindowIsInitialized) {
  StartGuide(PavilionChallengePerGuide::kKind.guideId);
  GuideStepRunner run(*this, PavilionChallengePerGuide::kKind.guideId);
  ASSERT_TRUE(run.Run({Button()}));
  manager().CreateWindow(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity")->Open();
  ASSERT_TRUE(Pump([] { return Centre() && Centre()->IsInitialize; }));
  // The window reports itself unbuilt before the guide looks.
  Centre()->IsInitialize = false;
  // The window covers the HUD now: the hand's tap goes to the guide as the
  // button's would.
  engine::PointerEventData tap;
  run.window()->currcallBack(tap);
  ASSERT_TRUE(run.Run({{.name = "1 s unbuilt", .in = run.Wait(1), .shows = Shows::None}}));
  Centre()->IsInitialize = true;
  // The next look comes within 0.5 s and a frame.
  ASSERT_TRUE(run.Run({RowStart(PavilionChallengePerGuide::kKind)}, static_cast<int>(0.6 / kFrameSeconds)));
}

TEST_F(ActivityGuidesTest, TheWindowClosedBeforeTheRowCameIsWaitedForAgain) {
  // The centre has no row 1 this time: the guide waits in the window.
  const auto row1 = *Config::ActivityOverview::ActivityConfigDic.Find(1);
  Config::ActivityOverview::ActivityConfigDic.Remove(1);
  StartGuide(SecurityTaskGuide::kKind.guideId);
  GuideStepRunner run(*this, SecurityTaskGuide::kKind.guideId);
  ASSERT_TRUE(run.Run({Button(), {.name = "tap it", .in = run.Tap(), .shows = Shows::None}}));
  ASSERT_TRUE(Pump([] { return Centre() && Centre()->IsInitialize; }));
  ASSERT_TRUE(run.Run({{.name = "no row", .in = run.Wait(2), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
  manager().CloseWindow(Centre());
  ASSERT_TRUE(run.Run({{.name = "no window", .in = run.Wait(5), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
  EXPECT_EQ(Completions(SecurityTaskGuide::kKind.guideId), 0);
  // The window opened again, now with the row: the guide goes on in it.
  Config::ActivityOverview::ActivityConfigDic.Set(1, row1);
  manager().CreateWindow(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity")->Open();
  ASSERT_TRUE(run.Run({RowStart(SecurityTaskGuide::kKind)}));
}

TEST_F(ActivityGuidesTest, APavilionGuideWaitsOnForItsRowAfterTheWindowClosed) {
  const PavilionChallengePerGuide::Kind& kind = PavilionChallengePerGuide::kKind;
  const auto row = *Config::ActivityOverview::ActivityConfigDic.Find(kind.activityId);
  Config::ActivityOverview::ActivityConfigDic.Remove(kind.activityId);
  StartGuide(kind.guideId);
  GuideStepRunner run(*this, kind.guideId);
  ASSERT_TRUE(run.Run({Button(), {.name = "tap it", .in = run.Tap(), .shows = Shows::None}}));
  ASSERT_TRUE(Pump([] { return Centre() && Centre()->IsInitialize; }));
  manager().CloseWindow(Centre());
  ASSERT_TRUE(run.Run({{.name = "closed, no row", .in = run.Wait(3), .shows = Shows::None}}));
  run.ExpectEnd(Ends::LeftRunning);
  // Opened again with the row: the row's start button is pointed at.
  Config::ActivityOverview::ActivityConfigDic.Set(kind.activityId, row);
  manager().CreateWindow(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity")->Open();
  ASSERT_TRUE(run.Run({RowStart(kind)}, static_cast<int>(3 / kFrameSeconds)));
  EXPECT_EQ(Completions(kind.guideId), 0);
}

TEST_F(ActivityGuidesTest, TheArenaGivesUpOnAButtonHidden5SecondsTheLightHouseWaits) {
  Activities()->SetActive(false);
  StartGuide(FirstArneraGuide::kKind.guideId);
  GuideStepRunner arena(*this, FirstArneraGuide::kKind.guideId);
  Wait(4.5);
  arena.ExpectEnd(Ends::LeftRunning);
  Wait(1);
  arena.ExpectEnd(Ends::ClosedUnreported);
  StartGuide(FirstLighthouseGuide::kKind.guideId);
  GuideStepRunner lighthouse(*this, FirstLighthouseGuide::kKind.guideId);
  Wait(10);
  lighthouse.ExpectEnd(Ends::LeftRunning);
  Activities()->SetActive(true);
  ASSERT_TRUE(lighthouse.Run({Button()}));
}

TEST_F(ActivityGuidesTest, NotStartedUnderAnotherWindow) {
  manager().CreateWindow(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity")->Open();
  ASSERT_TRUE(Pump([] { return Centre() && Centre()->IsInitialize; }));
  StartGuide(SecurityTaskGuide::kKind.guideId);
  GuideStepRunner run(*this, SecurityTaskGuide::kKind.guideId);
  run.ExpectEnd(Ends::ClosedUnreported);
  EXPECT_EQ(Completions(SecurityTaskGuide::kKind.guideId), 0);
}

TEST_F(ActivityGuidesTest, AfterALostBattleThePowerUpButtonThenAPetOfThePowerUpWindow) {
  if (!engine::ComponentRegistry::Find(WinStronger::kClassName)) WinStronger::Register();
  // The power-up table has no row for the role's level.
  AllowError("power_up: no recommendation");
  StartGuide(FirstBattleFailGuide::kGuideId);
  GuideStepRunner run(*this, FirstBattleFailGuide::kGuideId);
  ASSERT_TRUE(run.Run({{.name = "the power-up button", .shows = Shows::Hand, .target = "RightGroup/BT_Intensify",
                        .callback = Takes::Callback, .talk = "-1005505", .pos = engine::Vector2{392, -101}}}));
  // The role has no battle pets, so the HUD's button only tips: the window
  // is opened as a role with pets would have it, and the hand's tap goes
  // to the guide.
  engine::PointerEventData tap;
  run.window()->currcallBack(tap);
  manager().CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::Stronger, WinStronger::kClassName)->Open();
  ASSERT_TRUE(run.Run({{.name = "a pet of the list", .shows = Shows::Hand, .target = "Center0/Petlist",
                        .talk = "-1005506", .pos = engine::Vector2{215, 137}}}));
  // Back on the HUD once the window was reached: done.
  manager().CloseWindow(WindowManager::Instance()->GetWindow<WinStronger>());
  run.ExpectEnd(Ends::Completed);
}

}  // namespace
