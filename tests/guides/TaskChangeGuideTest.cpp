// [guides][TaskChangeGuide] Guide 21 over the real HUD and the real task
// window: the switch and then the task button, the three talks on the task
// window's main tab once the window has built that tab, the last ending the
// guide 5 s later, and the ends on the HUD's return or its hiding.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "guides/scripts/TaskChangeGuide.h"
#include "net/Messenger.h"
#include "engine/assets/AssetBundle.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tasks/WinTaskPanel.h"
#include "ui/windows/WindowFiles.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStep;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

class TaskChangeGuideTest : public GuideTest {
 protected:
  TaskChangeGuideTest() { held_ = {10021}; }
  void SetUp() override {
    GuideTest::SetUp();
    if (HasFatalFailure()) return;
    // The test's tasks belong to no hall of the task window.
    AllowError("没有找到这个任务所属道馆id");
    // The task window reads the package's own templates and constants.
    if (const auto* held = BundleLoader::bundlesLoaded.Find("task_ui"); held && *held) (*held)->Unload(false);
    auto own = engine::AssetBundle::LoadFromFile((package() / "task_ui").string());
    ASSERT_TRUE(own);
    BundleLoader::bundlesLoaded.Set("task_ui", own);
  }
  void StartGuide() {
    AddGuide(TaskChangeGuide::kGuideId, {{3}});
    guides().CheckGuideTrigger();
  }
  // The task window is open and has built its left column's main tab.
  static bool PanelTabBuilt() {
    WinTaskPanel* panel = WinTaskPanel::Opened();
    return panel && panel->left_tip_item && panel->left_tip_item->FindChild(TaskChangeGuide::kMainTab);
  }
  std::function<void()> FoldButtons() {
    return [this] {
      WinHome* home = WinHome::OpenedHome.get();
      if (!home->IsClickSwitchBtn()) { ASSERT_TRUE(Driver().Tap(home->gameObject()->Find(TaskChangeGuide::kSwitch))); }
      ASSERT_TRUE(Pump([home] { return home->IsClickSwitchBtn() && !home->IsSwitchBtnIsMoving(); }));
    };
  }
  static GuideStep TaskButton(std::string name) {
    return {.name = std::move(name), .shows = Shows::Hand, .target = "ButtonGroup/BT_Task",
            .callback = Takes::Callback, .talk = "-1004577", .pos = engine::Vector2{398, -174}};
  }
  // The task window covers the HUD: its talks point at the window's main tab.
  static GuideStep PanelTalk(std::string name, const char* talk) {
    return {.name = std::move(name),
            .shows = Shows::Hand,
            .target = "BtnArr/item/1",
            .callback = Takes::Callback,
            .talk = talk,
            .pos = engine::Vector2{264, -190}};
  }
  // Up to the first talk over the open task window.
  std::vector<GuideStep> ToPanel(GuideStepRunner& run) {
    return {TaskButton("the task button"),
            {.name = "tap it", .in = run.Tap(), .shows = Shows::None},
            {.name = "the panel's main tab", .in = [this] { ASSERT_TRUE(Pump(PanelTabBuilt)); }},
            PanelTalk("first talk", "-1004578")};
  }
};

TEST_F(TaskChangeGuideTest, TheSwitchThenTheTaskButtonThenThreeTalks) {
  FoldButtons()();
  StartGuide();
  GuideStepRunner run(*this, TaskChangeGuide::kGuideId);
  std::vector<GuideStep> steps{
      {.name = "the switch", .shows = Shows::Hand, .target = "RightDown/BT_Switch", .callback = Takes::Callback,
       .talk = "-1004516", .pos = engine::Vector2{398, -174}},
      {.name = "tap the switch", .in = run.Tap()},
      TaskButton("the task button at once"),
      {.name = "the slide ends, the hand with the button",
       .in = [this] { ASSERT_TRUE(Pump([] { return !WinHome::OpenedHome->IsSwitchBtnIsMoving(); })); },
       .shows = Shows::Hand, .target = "ButtonGroup/BT_Task"},
      {.name = "tap it", .in = run.Tap(), .shows = Shows::None},
      {.name = "before the pages", .shows = Shows::None},
  };
  ASSERT_TRUE(run.Run(steps));
  // The first talk waits 0.5 s after the panel's main tab is built.
  ASSERT_TRUE(Pump(PanelTabBuilt));
  ASSERT_TRUE(run.Run({{.name = "not yet", .shows = Shows::None}}, 1));
  // The player's own taps on the tab reach the second talk and the last.
  // The first talk's hand is still going from the tab: no second hand, the
  // talk and the tab's tap all the same.
  const auto tapTab = [this] {
    ASSERT_TRUE(Driver().Tap(WinTaskPanel::Opened()->left_tip_item->Find(TaskChangeGuide::kMainTab)));
  };
  ASSERT_TRUE(
      run.Run({PanelTalk("first talk", "-1004578"),
               {.name = "tap", .in = run.Tap()},
               {.name = "second talk",
                .shows = Shows::None,
                .callback = Takes::Callback,
                .talk = "-1004579",
                .pos = engine::Vector2{264, -190}},
               {.name = "tap", .in = tapTab},
               {.name = "last talk", .shows = Shows::None, .talk = "-1004580", .pos = engine::Vector2{264, -190}},
               {.name = "4 s on", .in = run.Wait(4), .talk = "-1004580"}}));
  run.ExpectEnd(Ends::LeftRunning);
  Wait(1.5);
  run.ExpectEnd(Ends::Completed);
}

TEST_F(TaskChangeGuideTest, ClosingTheTaskWindowAfterTheFirstTalkReportsAtOnce) {
  StartGuide();
  GuideStepRunner run(*this, TaskChangeGuide::kGuideId);
  ASSERT_TRUE(run.Run(ToPanel(run)));
  manager().CloseWindow(WinTaskPanel::Opened());
  run.ExpectEnd(Ends::Completed);
}

// A hidden task button is still the guide's button: the hand goes on it.
TEST_F(TaskChangeGuideTest, AHiddenTaskButtonIsPointedAtAllTheSame) {
  WinHome::OpenedHome->gameObject()->Find(TaskChangeGuide::kTaskBtn)->SetActive(false);
  StartGuide();
  GuideStepRunner run(*this, TaskChangeGuide::kGuideId);
  ASSERT_TRUE(run.Run({TaskButton("the hidden task button")}));
  run.ExpectEnd(Ends::LeftRunning);
}

TEST_F(TaskChangeGuideTest, AHiddenHudClosesItUnreported) {
  StartGuide();
  GuideStepRunner run(*this, TaskChangeGuide::kGuideId);
  ASSERT_TRUE(
      run.Run({TaskButton("the task button"),
               {.name = "the HUD hides", .in = run.Event(std::string(WinHome::kShowOrHideEvent.name), false)}}));
  run.ExpectEnd(Ends::ClosedUnreported);
}

TEST_F(TaskChangeGuideTest, NotStartedOffTheHud) {
  manager().CreateWindow(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel")->Open();
  ASSERT_TRUE(Pump([] { return WinTaskPanel::Opened() != nullptr; }));
  StartGuide();
  GuideStepRunner run(*this, TaskChangeGuide::kGuideId);
  run.ExpectEnd(Ends::ClosedUnreported);
}

}  // namespace
