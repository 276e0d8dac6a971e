// [guides][FirstTaskGuide][ElevenTaskGuide][TwelveTaskGuide] The story task
// guides over the real HUD tracker: the row masks, dramas hiding and
// re-showing the first guide's row, the one mask of the eleventh against the
// mask per dialog close of the twelfth, the fifth's capture stretch in the
// real capture window, and how each ends.
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "GuideStepRunner.h"
#include "StoryWindows.h"
#include "protocol/battle/fight.pb.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "drama/WinNarrationTalk.h"
#include "drama/WinSpeakDramaEnter.h"
#include "guides/scripts/StoryTaskGuides.h"
#include "pets/capture/WinCapturePet.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/windows/WindowFiles.h"

namespace {

using guidetest::Ends;
using guidetest::GuideStepRunner;
using guidetest::GuideTest;
using guidetest::Shows;
using guidetest::Takes;

using guidetest::RowPath;

// Drives the story task guides through tables of steps: a step may fire an input, such as a tap, a
// broadcast or a window opening, and states what the guide must then show. A test starts its guide
// with StartGuide, wraps it in a GuideStepRunner, runs its steps in order and checks how the guide
// ends. Show, Hide and Drama return closures, so a step table can be built first and its inputs
// fire as the steps are reached. Listener counts and tap counters catch what the display can't
// show: handlers left behind or added twice, and taps that never reach the real control.
class StoryTaskGuidesTest : public GuideTest {
 protected:
  // Holds the task of every StartGuide call in these tests. It is filled in the constructor so
  // that it is in place before GuideTest::SetUp runs; a test for a further guide needs its task
  // added here.
  StoryTaskGuidesTest() { held_ = {10000, 10001, 10004, 10006, 10007, 10019, 10020}; }
  void SetUp() override {
    GuideTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the bundle would be prepared on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(guidetest::StoryWindows::Prepare(persistentFolder().parent_path()));
  }
  // Opens a story window and waits for it; `button` gets a tap counter.
  std::function<void()> Show(const char* asset, const char* type, const char* button = nullptr) {
    // Nothing opens until the closure is called, hence the second pair of parentheses where a test
    // uses it outside a step. The names are kept as bare pointers and must outlive the closure, as
    // string literals do. A failed ASSERT in here leaves the closure, not the test.
    return [this, asset, type, button] {
      manager().CreateWindow(guidetest::StoryWindows::kBundle, asset, type)->SetShowCoverBack(false).Open();
      ASSERT_TRUE(Pump([this, type] { return manager().GetWindow(type) != nullptr; }));
      // Arming needs the window's objects, so it comes after the wait. Arm does nothing when the
      // path isn't found, so a wrong `button` shows up as a count that stays at 0.
      if (button) guidetest::StoryWindows::Arm(manager().GetWindow(type), button, &taps_);
    };
  }
  // A window that isn't open is skipped, yet the event still goes out. The close comes before the
  // broadcast, so listeners hear the event after CloseWindow was called.
  std::function<void()> Hide(const char* type, const char* event = nullptr) {
    return [this, type, event] {
      if (MainWin* win = manager().GetWindow(type)) manager().CloseWindow(win);
      if (event) Messenger::Broadcast(event);
    };
  }
  // Shared by all buttons armed through Show and not reset within a test, so reopening a window
  // goes on with the same count.
  int taps_ = 0;
  int ballTaps_ = 0;
  // Focus can change again while the capture window is open; this keeps the ball from getting a
  // second counter, which would double ballTaps_.
  bool armed_ = false;
  void StartGuide(int32_t id, int32_t task) {
    AddGuide(id, {{5, task}}, 100, 1);
    guides().CheckGuideTrigger();
  }
  static std::function<void()> Drama(GlobalEvent_Type type) {
    return [type] { Messenger::Broadcast(type, int32_t{7001}); };
  }
};

TEST_F(StoryTaskGuidesTest, FirstHidesForEachDramaAndShowsTheRowAfterIt) {
  // A baseline, since others may listen to the same event; the checks below look at the difference
  // alone.
  const size_t taskListeners = Messenger::ListenerCount("OnTaskCompleted");
  StartGuide(FirstTaskGuide::kGuideId, 10000);
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  const auto row = [](std::string name) {
    return guidetest::GuideStep{.name = std::move(name), .shows = Shows::Rect, .target = RowPath(10000),
                                .callback = Takes::Callback};
  };
  std::vector<guidetest::GuideStep> steps{row("the row")};
  // Three rounds, to show that hiding and re-showing can be repeated: with the first row and the
  // foreign task this makes 1 + 3 * 2 + 1 = 8 steps, all without a tap.
  for (int drama = 1; drama <= 3; ++drama) {
    steps.push_back({.name = "drama start", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None});
    auto again = row("drama end");
    again.in = Drama(GlobalEvent_Type::剧情结束);
    steps.push_back(again);
  }
  // The event carries 10019 while the guide stands on 10000, so the mask has to stay.
  steps.push_back({.name = "another task", .in = run.Event("OnTaskCompleted", int32_t{10019}), .shows = Shows::Rect});
  ASSERT_TRUE(run.Run(steps));
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners) << "the task is heard from the first tap on";
  // The row has been shown four times by now, once at the start and once after each drama. One
  // listener more after this tap shows that the repeats did not stack handlers.
  ASSERT_TRUE(run.Run({{.name = "tap the row", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10000)}}));
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners + 1) << "the task is heard once";
  ASSERT_TRUE(RemoveTask(10000));
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(Messenger::ListenerCount("OnTaskCompleted"), taskListeners);
  EXPECT_FALSE(WinTask::isOpenTaskGuideHand) << "the tracker's own hand stays off after the guide";
}

// A window in front of the HUD: the first guide masks its row under it,
// the second waits for the HUD to come to the front.
TEST_F(StoryTaskGuidesTest, AWindowInFrontOfTheHudHoldsTheSecondGuideOnly) {
  struct Case {
    int32_t id;
    int32_t task;
    bool pointsUnder;
  };
  for (const Case& c : {Case{FirstTaskGuide::kGuideId, 10000, true}, Case{SecondTaskGuide::kGuideId, 10001, false}}) {
    SCOPED_TRACE("guide " + std::to_string(c.id));
    Show("Narration", "WinNarrationTalk")();
    // Checks the setup itself: if the HUD were still in front, the second guide would have nothing
    // to wait for and the case would prove nothing.
    ASSERT_NE(manager().FocusNormalWin(), static_cast<MainWin*>(WinHome::OpenedHome.get()));
    StartGuide(c.id, c.task);
    Settle(3);
    GuideBase* guide = Running(c.id);
    ASSERT_NE(guide, nullptr);
    // The null check matters: Row gives null for a missing row, and a guide that points at nothing
    // would then compare equal to it.
    EXPECT_EQ(guide->pointed() != nullptr && guide->pointed() == Row(c.task), c.pointsUnder);
    Hide("WinNarrationTalk")();
    // With the window gone both guides must point at their rows: for the first nothing changes,
    // for the second this is the moment it starts pointing.
    EXPECT_TRUE(Pump([&] { return guide->pointed() != nullptr && guide->pointed() == Row(c.task); }));
    // Off the table, so that the next case's passes do not start it again.
    Config::GuideData::GuideDataConfigDic.Clear();
    guide->Close();
    Settle(3);
  }
}

TEST_F(StoryTaskGuidesTest, FirstWhoseTaskIsGoneCompletesAtOnce) {
  AllowError(FirstTaskGuide::kRowMissing);
  // The task goes before the guide starts, and the guide is made due on 10019 instead. So the
  // trigger still fires, and the guide finds no row for its own task 10000.
  ASSERT_TRUE(RemoveTask(10000));
  StartGuide(FirstTaskGuide::kGuideId, 10019);  // due on another task
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  run.ExpectEnd(Ends::Completed);
  EXPECT_EQ(log().Count(FirstTaskGuide::kRowMissing), 1u);
}

TEST_F(StoryTaskGuidesTest, ADramaEndAfterTheTaskWentCompletesTheFirst) {
  AllowError(FirstTaskGuide::kRowMissing);
  StartGuide(FirstTaskGuide::kGuideId, 10000);
  GuideStepRunner run(*this, FirstTaskGuide::kGuideId);
  // The drama start must have hidden the mask before the row is destroyed, so that the drama's end
  // is what sends the guide looking for the row again.
  ASSERT_TRUE(run.Run({{.name = "the row", .shows = Shows::Rect},
                       {.name = "drama start", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None}}));
  // The task goes while the drama plays; the row is not there to come back.
  engine::DestroyImmediate(WinTask::_Instance->gameObject()->Find(
      "MasterControl/ControlChildObj/TaskPanel/Scroll View/Viewport/Content/10000"));
  Drama(GlobalEvent_Type::剧情结束)();
  run.ExpectEnd(Ends::Completed);
}

// Both guides get the same kind of input, so the difference stands out: after its tap the eleventh
// stays without a mask on a dialog close, while the twelfth puts a fresh one on the row each time.
// Each ignores the other's task and ends on its own.
TEST_F(StoryTaskGuidesTest, ElevenMasksOnceAndTwelveAfterEveryDialogClose) {
  StartGuide(ElevenTaskGuide::kGuideId, 10019);
  GuideStepRunner eleven(*this, ElevenTaskGuide::kGuideId);
  ASSERT_TRUE(eleven.Run({
      {.name = "row", .shows = Shows::Rect, .target = RowPath(10019), .callback = Takes::Callback},
      {.name = "tap", .in = eleven.Tap(), .shows = Shows::Rect, .target = RowPath(10019)},
      {.name = "a dialog opens: the mask goes", .in = Show("Dialog", "WinNpcDialog"), .shows = Shows::None},
      {.name = "it closes: no mask returns", .in = Hide("WinNpcDialog", "WinDialogClose"), .shows = Shows::None},
      {.name = "another dialog closes", .in = eleven.Event("WinDialogClose"), .shows = Shows::None},
      {.name = "the other guide's task", .in = eleven.Event("OnTaskCompleted", int32_t{10020})},
  }));
  eleven.ExpectEnd(Ends::LeftRunning);
  ASSERT_TRUE(RemoveTask(10019));
  eleven.ExpectEnd(Ends::Completed);

  StartGuide(TwelveTaskGuide::kGuideId, 10020);
  GuideStepRunner twelve(*this, TwelveTaskGuide::kGuideId);
  std::vector<guidetest::GuideStep> steps{
      {.name = "row", .shows = Shows::Rect, .target = RowPath(10020), .callback = Takes::Callback},
      {.name = "tap", .in = twelve.Tap(), .shows = Shows::Rect, .target = RowPath(10020)}};
  // The close must bring a mask that waits for a tap again, and the tap must leave it standing.
  // Three rounds show that the twelfth has no limit of one or two returns.
  for (int dialog = 1; dialog <= 3; ++dialog) {
    steps.push_back({.name = "dialog " + std::to_string(dialog) + " closes", .in = twelve.Event("WinDialogClose"),
                     .shows = Shows::Rect, .target = RowPath(10020), .callback = Takes::Callback});
    steps.push_back({.name = "tap again", .in = twelve.Tap(), .shows = Shows::Rect, .target = RowPath(10020)});
  }
  steps.push_back({.name = "the other guide's task", .in = twelve.Event("OnTaskCompleted", int32_t{10019}),
                   .shows = Shows::Rect, .target = RowPath(10020)});
  ASSERT_TRUE(twelve.Run(steps));
  twelve.ExpectEnd(Ends::LeftRunning);
  // Done while its mask is up: complete, close, no mask left.
  ASSERT_TRUE(twelve.Run({{.name = "last close", .in = twelve.Event("WinDialogClose"), .shows = Shows::Rect}}));
  ASSERT_TRUE(RemoveTask(10020));
  twelve.ExpectEnd(Ends::Completed);
}

// The row's mask, waiting for a tap. The callback check is what sets a new pointing apart from a
// mask already tapped, as the steps after a tap expect the same rect on the same row. An empty
// `in` sends nothing and just checks what is shown.
guidetest::GuideStep RowStep(std::string name, int32_t task, std::function<void()> in = {}) {
  return {.name = std::move(name), .in = std::move(in), .shows = Shows::Rect, .target = RowPath(task),
          .callback = Takes::Callback};
}

// Follows the whole route: row, drama-entry button, two talks in the battle, and the row again
// after a win. A finish of type 2 must not bring the row back even though it was won; type 3 with
// true does.
TEST_F(StoryTaskGuidesTest, SecondLeadsThroughTheDramaBattleAndBackToTheRow) {
  StartGuide(SecondTaskGuide::kGuideId, 10001);
  GuideStepRunner run(*this, SecondTaskGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      RowStep("the row", 10001),
      {.name = "tap the row", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10001)},
      {.name = "the drama-entry button", .in = Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button"),
       .shows = Shows::Circle, .target = "DramaEnter/bg/Button", .callback = Takes::Callback},
      {.name = "enter", .in = run.Tap(), .shows = Shows::None},
      {.name = "the first skill", .in = Show("Battle", "WinBattle"), .shows = Shows::Hand,
       .target = "list/item0", .talk = "-1004581", .pos = engine::Vector2{473, -120}},
      {.name = "a release", .in = run.Wait(0.2)},
      {.name = "hides all", .in = run.Event("Fight_ReleaseSkillResponse"), .shows = Shows::None, .talk = ""},
      {.name = "restraint",
       .in = [] {
         // The message lives on this closure's stack and is passed by pointer, so it is valid for
         // the length of the broadcast and no longer.
         Pb::Fight_HPChange change;
         change.set_sourceskillid(SecondTaskGuide::kSourceSkill);
         Messenger::Broadcast("BossHPChange", &change);
       },
       .talk = "-1004582", .pos = engine::Vector2{270, -120}},
      {.name = "another battle type", .in = run.Event("BattleFinishNotify", int32_t{2}, true), .shows = Shows::None},
      RowStep("won: the row again", 10001,
              [this] {
                Hide("WinBattle")();
                Messenger::Broadcast("BattleFinishNotify", int32_t{3}, true);
              }),
      {.name = "tap it", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10001)},
  }));
  EXPECT_EQ(taps_, 1) << "the enter tap reached the button";
  ASSERT_TRUE(RemoveTask(10001));
  run.ExpectEnd(Ends::Completed);
}

// The same battle type 3 as in the won case, but with false: the guide closes without reporting
// itself done. The eighth guide completes on this very event.
TEST_F(StoryTaskGuidesTest, SecondClosesUnreportedOnALostStoryBattle) {
  StartGuide(SecondTaskGuide::kGuideId, 10001);
  GuideStepRunner run(*this, SecondTaskGuide::kGuideId);
  run.RunEnding({"lost", {RowStep("the row", 10001), {.name = "tap", .in = run.Tap()},
                                              {.name = "enter", .in = Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button"), .shows = Shows::Circle},
                          {.name = "tap", .in = run.Tap(), .shows = Shows::None},
                          {.name = "lost", .in = run.Event("BattleFinishNotify", int32_t{3}, false)}},
                 Ends::ClosedUnreported});
}

// The bare template has "bg" but no "Button" under it, while the window keeps its class name. The
// guide therefore takes its usual path and fails at the lookup; it must then complete, not wait
// for a tap that can't come.
TEST_F(StoryTaskGuidesTest, SecondCompletesWhenTheDramaEntryWindowHasNoButton) {
  AllowError(DramaRowGuide::kEnterMissing);
  StartGuide(SecondTaskGuide::kGuideId, 10001);
  GuideStepRunner run(*this, SecondTaskGuide::kGuideId);
  run.RunEnding({"no button",
                 {RowStep("the row", 10001), {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10001)},
                  {.name = "a window without the button", .in = Show("DramaEnterBare", "WinSpeakDramaEnter")}},
                 Ends::Completed});
  EXPECT_EQ(log().Count(DramaRowGuide::kEnterMissing), 1u);
}

// Either a drama's end or a narration's close brings the row back after a drama start, so each is
// tried after a start of its own.
TEST_F(StoryTaskGuidesTest, EighthStepsAsideForDramasAndNarrationsAndEndsOnAnyBattleEnd) {
  StartGuide(EighthTaskGuide::kGuideId, 10006);
  GuideStepRunner run(*this, EighthTaskGuide::kGuideId);
  ASSERT_TRUE(run.Run({
      RowStep("the row", 10006),
      {.name = "tap: the mask stays on the row", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10006)},
      {.name = "drama starts", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None},
      RowStep("drama ends", 10006, Drama(GlobalEvent_Type::剧情结束)),
      {.name = "another drama", .in = Drama(GlobalEvent_Type::剧情开始), .shows = Shows::None},
      RowStep("a narration closes", 10006, run.Event(WinNarrationTalk::kCloseEvent)),
      {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10006)},
      {.name = "the drama-entry button", .in = Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button"),
       .shows = Shows::Circle, .target = "DramaEnter/bg/Button"},
      {.name = "opened again",
       .in = [this] {
         // Replaces the window the guide already points into. The open event is sent last, when
         // the new button is there to be found; a guide holding on to the old window's button
         // would fail the step.
         Hide("WinSpeakDramaEnter")();
         Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button")();
         Messenger::Broadcast(WinSpeakDramaEnter::kOpenEvent);
       },
       .shows = Shows::Circle, .target = "DramaEnter/bg/Button", .callback = Takes::Callback},
      {.name = "enter", .in = run.Tap(), .shows = Shows::None},
  }));
  EXPECT_EQ(taps_, 1) << "the tap reached the window open now";
  run.RunEnding({"lost", {{.name = "lost", .in = run.Event("BattleFinishNotify", int32_t{3}, false)}}, Ends::Completed});
}

TEST_F(StoryTaskGuidesTest, NinthLoopsAddingItsHandlersOnEachPass) {
  StartGuide(NinthTaskGuide::kGuideId, 10007);
  GuideStepRunner run(*this, NinthTaskGuide::kGuideId);
  ASSERT_TRUE(run.Run({RowStep("the row", 10007), {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10007)}}));
  // Taken after the first row and its tap, so the handlers of that first pass are already in the
  // baseline and each loop below adds exactly one.
  const size_t closes = Messenger::ListenerCount("WinDialogClose");
  const size_t ends = Messenger::ListenerCount("BattleFinishNotify");
  // The handlers pile up, so the twentieth close is broadcast to closes + 19 listeners. The
  // display must still come out as one mask on the row that takes one tap.
  for (int loop = 0; loop < 20; ++loop)
    ASSERT_TRUE(run.Run({RowStep("a dialog closed: back to the row", 10007, run.Event("WinDialogClose")),
                         {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10007)}}))
        << "loop " << loop;
  EXPECT_EQ(Messenger::ListenerCount("WinDialogClose"), closes + 20) << "once more per pass";
  EXPECT_EQ(Messenger::ListenerCount("BattleFinishNotify"), ends + 20);
  // Runs with the handlers of all the passes in place. A lost battle of type 1 leads back to the
  // row here, where the second and fifth guides close on a lost type 3.
  ASSERT_TRUE(run.Run({
      RowStep("dialog closed", 10007, run.Event("WinDialogClose")),
      {.name = "a battle starts", .in = run.Event(Messenger::EventName(GlobalEvent_Type::战斗_开始)), .shows = Shows::None},
      RowStep("lost: the row", 10007, run.Event("BattleFinishNotify", int32_t{1}, false)),
      {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10007)},
      RowStep("the dialog opens: the row while it is open", 10007, Show("Dialog", "WinNpcDialog")),
      {.name = "tap", .in = run.Tap(), .shows = Shows::None},
      RowStep("the dialog closes: back to the first row", 10007, Hide("WinNpcDialog", "WinDialogClose")),
  }));
  ASSERT_TRUE(RemoveTask(10007));
  run.ExpectEnd(Ends::Completed);
}

TEST_F(StoryTaskGuidesTest, FifthBringsTheRowBackAfterADialogAndAfterTheWonBattle) {
  // A tap counter on the capture window's ball, put there as the window
  // comes to the front (heard before the guide, which points at it then).
  MessengerListener counter;
  // Added before StartGuide so that it stands ahead of the guide's own focus listener. Focus
  // changes before the capture window exists find no window and do nothing.
  counter.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>([this] {
                          MainWin* capture = manager().GetWindow("WinCapturePet");
                          if (capture && !armed_) {
                            guidetest::StoryWindows::Arm(capture, FifthTaskGuide::kBallPath, &ballTaps_);
                            armed_ = true;
                          }
                        }));
  StartGuide(FifthTaskGuide::kGuideId, 10004);
  GuideStepRunner run(*this, FifthTaskGuide::kGuideId);
  // Already includes the counter above, so the one listener more after the enter tap is the
  // guide's own.
  const size_t focusListeners = Messenger::ListenerCount(WindowManager::kFocusChangedEvent);
  ASSERT_TRUE(run.Run({
      RowStep("the row", 10004),
      {.name = "a dialog first", .in = Show("Dialog", "WinNpcDialog"), .shows = Shows::None},
      RowStep("the dialog closes: the row again", 10004, Hide("WinNpcDialog", "WinDialogClose")),
      {.name = "another dialog", .in = Show("Dialog", "WinNpcDialog"), .shows = Shows::None},
      RowStep("and the row once more", 10004, Hide("WinNpcDialog", "WinDialogClose")),
      {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10004)},
      {.name = "the drama-entry button", .in = Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button"),
       .shows = Shows::Circle, .target = "DramaEnter/bg/Button", .callback = Takes::Callback},
      {.name = "enter", .in = run.Tap(), .shows = Shows::None},
  }));
  EXPECT_EQ(Messenger::ListenerCount(WindowManager::kFocusChangedEvent), focusListeners + 1)
      << "the capture window is watched";
  // The battle's capture: the capture window on its sample template, its
  // ball (thrown by a drag) pointed at by a hand, the capture's talk for 2 s.
  if (!engine::ComponentRegistry::Find("WinCapturePet")) WinCapturePet::Register();
  const auto openCapture = [this] {
    manager()
        .CreateWindow(BundlePath::battle_ui, MainWinFile::capture, "WinCapturePet")
        ->SetShowCoverBack(false)
        .Open();
    // Waits for the window to be in front, not just to exist, because the guide finds the ball on
    // the focus change.
    ASSERT_TRUE(Pump([this] { return manager().FocusNormalWin() == manager().GetWindow("WinCapturePet"); }));
  };
  ASSERT_TRUE(run.Run({
      {.name = "the capture window's ball", .in = openCapture, .shows = Shows::Hand, .target = "bottom/shot/ball",
       .talk = "-1004526", .pos = engine::Vector2{249, -127}},
  }));
  EXPECT_EQ(Messenger::ListenerCount(WindowManager::kFocusChangedEvent), focusListeners)
      << "watched until its first focus only";
  // A tap on the ball (the throw pad lies over it, so the tap goes to its
  // trigger): the guide passes it on once more and hides everything.
  ASSERT_TRUE(armed_);
  engine::SceneObject* ball = manager().GetWindow("WinCapturePet")->gameObject()->Find(FifthTaskGuide::kBallPath);
  ASSERT_NE(ball, nullptr);
  // The click runs the trigger's listeners: the counter, put first, makes it 1; then the guide
  // passes the tap on to the same trigger, and the counter makes it 2. The pointer to the ball
  // holds while the capture window is open.
  const auto tapBall = [ball] {
    engine::PointerEventData tap;
    tap.selectedObject = engine::Ref<engine::SceneObject>(ball);
    ball->GetComponent<UIPointerEventTrigger>()->OnPointerClick(tap);
  };
  ASSERT_TRUE(run.Run({{.name = "tap the ball", .in = tapBall, .shows = Shows::None, .talk = ""}}));
  EXPECT_EQ(ballTaps_, 2) << "the player's tap and the one passed on";
  // The waits straddle the 2 s of the talk: at 1.5 s it is still up, at 1.5 + 0.7 = 2.2 s it is
  // gone.
  ASSERT_TRUE(run.Run({
      {.name = "a capture", .in = run.Event("PetCaptrueSuccess"), .shows = Shows::None, .talk = "-1004527",
       .pos = engine::Vector2{249, -127}},
      {.name = "still talking", .in = run.Wait(1.5), .talk = "-1004527"},
      {.name = "the talk goes after 2 s", .in = run.Wait(0.7), .talk = ""},
      {.name = "the capture window closes", .in = Hide("WinCapturePet"), .shows = Shows::None},
      {.name = "another battle type", .in = run.Event("BattleFinishNotify", int32_t{2}, false), .shows = Shows::None},
      RowStep("won: the row", 10004,
              [this] {
                // The drama-entry window has been open since before the battle; it is closed
                // first, then the win is broadcast.
                Hide("WinSpeakDramaEnter")();
                Messenger::Broadcast("BattleFinishNotify", int32_t{3}, true);
              }),
      {.name = "tap", .in = run.Tap(), .shows = Shows::Rect, .target = RowPath(10004)},
      RowStep("the dialog opens: the row while it is open", 10004, Show("Dialog", "WinNpcDialog")),
  }));
  // The task goes while the dialog is open and the row's mask waits untapped, so the guide has to
  // end from the middle of a step.
  ASSERT_TRUE(RemoveTask(10004));
  run.ExpectEnd(Ends::Completed);
}

// Loses the battle before any capture window opens, so the guide must be able to close while it
// still watches for that window's focus.
TEST_F(StoryTaskGuidesTest, FifthClosesUnreportedOnALostStoryBattle) {
  StartGuide(FifthTaskGuide::kGuideId, 10004);
  GuideStepRunner run(*this, FifthTaskGuide::kGuideId);
  run.RunEnding({"lost",
                 {RowStep("the row", 10004), {.name = "tap", .in = run.Tap()},
                  {.name = "enter", .in = Show("DramaEnter", "WinSpeakDramaEnter", "bg/Button"), .shows = Shows::Circle},
                  {.name = "tap", .in = run.Tap(), .shows = Shows::None},
                  {.name = "lost", .in = run.Event("BattleFinishNotify", int32_t{3}, false)}},
                 Ends::ClosedUnreported});
}

}  // namespace
