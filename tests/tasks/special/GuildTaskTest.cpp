// The family task window on the sample package's "Guild_Task": the task
// and no-task views by round, the instant finish by the passes held, one
// hand-in per state however often tips, banners and other windows change
// the focus, and go.

#include <gtest/gtest.h>

#include "tasks/special/SpecialTasksFixture.h"

namespace {

using specialtest::kFamilyTask;
using specialtest::kPass;
using TT = Config::Task::TaskType;

// SetUp runs the shared fixture first and adds the level bands only if that succeeded. Each test
// then puts the round, tasks and, where needed, passes in place before it opens the window,
// because opening it can already send a hand-in. Afterwards the test reads the window's public
// parts or counts the messages sent.
class GuildTaskTest : public specialtest::SpecialTasksTest {
 protected:
  void SetUp() override {
    SpecialTasksTest::SetUp();
    // A fatal assertion leaves only the function it is in, so a failed base SetUp still returns
    // here and has to be checked for.
    if (HasFatalFailure()) return;
    Bands();
  }
  // The result can be null, so callers assert on it before touching the window.
  WinGuildTask* OpenGuild() { return OpenWindow<WinGuildTask>("guild_ui", "Guild_Task", "WinGuildTask"); }
};

TEST_F(GuildTaskTest, RoundFiveShowsItsTaskAndRoundSixTheNoTaskView) {
  struct Case {
    int32_t round;
    bool task;
  };
  for (const Case& c : {Case{1, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.round);
    Family(c.round, kFamilyTask);
    Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
    WinGuildTask* win = OpenGuild();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Shown(win->TaskContent), c.task);
    EXPECT_EQ(Shown(win->NoTaskTip), !c.task);
    if (c.task) {
      EXPECT_EQ(LabelOf(win->TaskContent->Find("tasktitle/Text")), "task 9901");
      // Round 1's reward is 9901, round 5's 9902.
      engine::SceneObject* cells = win->rewards->GetChild(0);
      ASSERT_EQ(cells->childCount(), 2u);
      EXPECT_EQ(cells->GetChild(1)->name(), c.round == 1 ? "10030001" : "10030002");
    }
    // Each round needs a freshly opened window, so this one must be gone before the next pass.
    win->Close();
    ASSERT_TRUE(Gone("WinGuildTask"));
  }
}

TEST_F(GuildTaskTest, ALevelOutsideEveryBandShowsTheNoTaskView) {
  // Round 1 shows its task in the test above, so here the level alone brings up the no-task view.
  Model::User::Me->SetLv(45);
  Family(1, kFamilyTask);
  Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->NoTaskTip));
}

TEST_F(GuildTaskTest, ExactlyEnoughPassesSendTheInstantFinish) {
  // Two passes held against two needed is the lowest count that still allows the finish. The label
  // reads 2/2, with only the held count coloured.
  Hold(kPass, 2);
  Family(2, kFamilyTask);
  Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LabelOf(win->FastFinishBtn->Find("Button/Text")), "<color=#02be02>2</color>/2");
  EXPECT_TRUE(win->CanFastFinish);
  ASSERT_TRUE(Tap(win->FastFinishBtn.get()));
  EXPECT_TRUE(WaitSent(specialtest::M::TaskFamilyFastComplete, 1));
}

TEST_F(GuildTaskTest, UnderFocusChurnTheHandInGoesOutOncePerState) {
  Family(2, kFamilyTask);
  // The tracked task is ready to submit, so opening the window sends the hand-in without a tap.
  MissonItem::SelectTask = Held(kFamilyTask, Model::Task::任务可提交, TT::家族);
  // The answer brings tips, a chat line and the banner, but no new state.
  Pb::TaskFamily_Submit_Resp answer;
  answer.set_taskid(kFamilyTask);
  answer.set_exp(10);
  // The answer has to be in place before the window opens, since opening triggers the request.
  Answer(specialtest::M::TaskFamilySubmit, answer);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(specialtest::M::TaskFamilySubmit, 1));
  // Waiting for the tip makes sure the answer was handled before the focus changes begin.
  ASSERT_TRUE(Pump([&] { return !rewardTips_.empty(); }));
  // More focus changes: a second window opens and closes.
  OpenWindow<WinCampTask>("camp_ui", "CampTask", "WinCampTask")->Close();
  for (int i = 0; i < 5; ++i) Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  // WaitSent is met by the first hand-in, so time has to pass before the exact count can rule out
  // a second one.
  StepFor(4);
  EXPECT_EQ(Sent(specialtest::M::TaskFamilySubmit), 1u);
  EXPECT_EQ(rewardTips_, (std::vector<int64_t>{100}));
  // The next round: a new state, one more hand-in.
  Pb::TaskFamily_StateChanged_Notify next;
  next.mutable_state()->set_round(3);
  // The task id stays the same and the round goes from 2 to 3, so a new round is enough to allow
  // another hand-in. The total then becomes 2.
  next.mutable_state()->set_taskid(kFamilyTask);
  ASSERT_TRUE(tasks_->Push(PbID::ToUInt(specialtest::M::TaskFamilyStateChangedNotify), next));
  ASSERT_TRUE(WaitSent(specialtest::M::TaskFamilySubmit, 2));
  StepFor(3);
  EXPECT_EQ(Sent(specialtest::M::TaskFamilySubmit), 2u);
}

TEST_F(GuildTaskTest, CloseAndInstantFinishForgetTheTrackedTaskAfterTheContinuationRan) {
  struct Case {
    const char* what;
    const char* button;
  };
  // A null button path stands for the instant finish button, which the window holds directly.
  for (const Case& c : {Case{"close", "title/exit"}, Case{"instant finish", nullptr}}) {
    SCOPED_TRACE(c.what);
    Hold(kPass, 2);
    Family(2, kFamilyTask);
    Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
    // A tracked ring task: the continuation runs out without pressing anything.
    MissonItem::SelectTask = Held(kFamilyTask + 1, Model::Task::任务进行中, TT::跑环);
    WinGuildTask* win = OpenGuild();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Pump([&] { return !win->continuing(); }));
    // The task is still tracked once the continuation has ended, so the null found after the tap
    // comes from the button.
    ASSERT_NE(MissonItem::SelectTask, nullptr);
    engine::SceneObject* button = c.button ? win->top->Find(c.button) : win->FastFinishBtn.get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(MissonItem::SelectTask, nullptr);
    // If the window is still open after the tap, it is closed here so that the next case starts
    // without it.
    if (!Gone("WinGuildTask")) win->Close();
    ASSERT_TRUE(Gone("WinGuildTask"));
  }
}

TEST_F(GuildTaskTest, GoClosesTheWindowAndKeepsTheTrackedTask) {
  Family(2, kFamilyTask);
  auto task = Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
  MissonItem::SelectTask = task;
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  // Unlike the test above, the tap comes while the continuation is still running, and the tracked
  // task must survive the closing.
  ASSERT_TRUE(win->continuing());
  ASSERT_TRUE(Tap(win->Goto.get()));
  EXPECT_TRUE(Gone("WinGuildTask"));
  EXPECT_EQ(MissonItem::SelectTask, task);
}

}  // namespace
