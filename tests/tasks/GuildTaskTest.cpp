// The family task window on the sample package's "Guild_Task": the task
// and no-task views by round, the instant finish by the passes held, one
// hand-in per state however often tips, banners and other windows change
// the focus, and go.

#include <gtest/gtest.h>

#include "tasks/SideTasksFixture.h"

namespace {

using sidetasks::kFamilyTask;
using sidetasks::kPass;
using TT = Config::Task::TaskType;

class GuildTaskTest : public sidetasks::SideTasksTest {
 protected:
  void SetUp() override {
    SideTasksTest::SetUp();
    if (HasFatalFailure()) return;
    Bands();
  }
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
    win->Close();
    ASSERT_TRUE(Gone("WinGuildTask"));
  }
}

TEST_F(GuildTaskTest, ALevelOutsideEveryBandShowsTheNoTaskView) {
  Model::User::Me->SetLv(45);
  Family(1, kFamilyTask);
  Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->NoTaskTip));
}

TEST_F(GuildTaskTest, ExactlyEnoughPassesSendTheInstantFinish) {
  Hold(kPass, 2);
  Family(2, kFamilyTask);
  Held(kFamilyTask, Model::Task::任务进行中, TT::家族);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(LabelOf(win->FastFinishBtn->Find("Button/Text")), "<color=#02be02>2</color>/2");
  EXPECT_TRUE(win->CanFastFinish);
  // The cost cell's tap makes no click sound, the button's a common one.
  EXPECT_EQ(ClickKind(win->FastFinishBtn->Find("Button")), UIPointerEventTrigger::UIType::Other);
  EXPECT_EQ(ClickKind(win->FastFinishBtn.get()), UIPointerEventTrigger::UIType::CommonButton);
  Unanswered(sidetasks::M::TaskFamilyFastComplete);
  ASSERT_TRUE(Tap(win->FastFinishBtn.get()));
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskFamilyFastComplete, 1));
  // Unanswered so far: a second tap sends again.
  ASSERT_TRUE(Tap(win->FastFinishBtn.get()));
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskFamilyFastComplete, 2));
}

TEST_F(GuildTaskTest, EveryRedrawStartsTheContinuationAnewAndAHandInAnsweredOrNotMayGoAgain) {
  Family(2, kFamilyTask);
  MissonItem::SelectTask = Held(kFamilyTask, Model::Task::任务可提交, TT::家族);
  // The answer brings tips, a chat line and the banner, but no new state;
  // its redraw starts the continuation again, which hands in again.
  Pb::TaskFamily_Submit_Resp answer;
  answer.set_taskid(kFamilyTask);
  answer.set_exp(10);
  Answer(sidetasks::M::TaskFamilySubmit, answer);
  WinGuildTask* win = OpenGuild();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskFamilySubmit, 1));
  ASSERT_TRUE(Pump([&] { return !rewardTips_.empty(); }));
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskFamilySubmit, 2));
  // Unanswered from now on: the next hand-in ends the run, and the button
  // (under the finish banner, so pressed through its handler) sends again.
  Unanswered(sidetasks::M::TaskFamilySubmit);
  const size_t before = Sent(sidetasks::M::TaskFamilySubmit);
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskFamilySubmit, before + 1));
  win->OnClickReceiveAwardBtn();
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskFamilySubmit, before + 2));
}

TEST_F(GuildTaskTest, CloseAndInstantFinishForgetTheTrackedTaskAfterTheContinuationRan) {
  struct Case {
    const char* what;
    const char* button;
  };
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
    ASSERT_NE(MissonItem::SelectTask, nullptr);
    engine::SceneObject* button = c.button ? win->top->Find(c.button) : win->FastFinishBtn.get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(MissonItem::SelectTask, nullptr);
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
  ASSERT_TRUE(win->continuing());
  ASSERT_TRUE(Tap(win->Goto.get()));
  EXPECT_TRUE(Gone("WinGuildTask"));
  EXPECT_EQ(MissonItem::SelectTask, task);
}

}  // namespace
