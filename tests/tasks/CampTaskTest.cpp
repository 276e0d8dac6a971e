// The camp experience task window on the sample package's "CampTask",
// with the camp controller against the fake server: the panel's
// opening, the task and finished views, the refresh (asked first above
// difficulty 2), the costs over gold, diamonds and an item, the instant
// finish and the hand-in result, and the condition lines.

#include <gtest/gtest.h>

#include "protocol/camp/camp.pb.h"
#include "tasks/SideTasksFixture.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using sidetasks::kCampTask;
using sidetasks::kPass;
using TT = Config::Task::TaskType;

// Fixture for the camp window. A test puts the camp record in place with JoinCamp, holds the task
// with CampTask, and then calls OpenCamp. The window draws from the user's model and the config
// rows, so both have to be ready before it opens. Requests go to the fake server, whose answers
// are registered ahead of the tap that triggers them.
class CampTaskTest : public sidetasks::SideTasksTest {
 protected:
  void SetUp() override {
    SideTasksTest::SetUp();
    // A fatal assertion inside the base SetUp returns from that function alone, so this check
    // keeps the lines below from using a user model that was not set up.
    if (HasFatalFailure()) return;
    CampRow();
    Model::User::Me->Gold = 1000;
    Model::User::Me->Diamond = 100;
  }
  // Holds the task in the given state and then edits its config row in place. The title, stars and
  // reward are read from that row, so this comes before OpenCamp, and a later call overwrites the
  // grade of an earlier one.
  std::shared_ptr<Model::Task> CampTask(Model::Task::TaskStateType state, int32_t difficulty = 2) {
    auto task = Held(kCampTask, state, TT::试炼);
    auto row = Config::Task::GetTask(kCampTask);
    // The grade is stored as a string id counting downwards: difficulty 2 gives "-940721" and
    // difficulty 3 gives "-940722".
    row->difficulty_id = std::to_string(-940719 - difficulty);  // grade 1 is -940720
    row->Setname("camp trial");
    row->task_reward = 9801;
    return task;
  }
  WinCampTask* OpenCamp() { return OpenWindow<WinCampTask>("camp_ui", "CampTask", "WinCampTask"); }
  // Returns the newest message box, or null when none is open. The list keeps ownership, so the
  // pointer is good only while the box stays open.
  static MessageBox* Box() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
};

TEST_F(CampTaskTest, OpeningWithoutATaskAsksForOneAndDrawsTheAnswer) {
  AllowError("阵营任务id：");  // the answer's task id, logged as an error line
  // The record carries task id 0, which is what makes the opening window ask the server, even
  // though the task is already held in the model.
  JoinCamp(1, 0);
  CampTask(Model::Task::任务进行中);
  Pb::Camp_OpenExpTaskPannel_Resp answer;
  answer.set_taskid(kCampTask);
  Answer(sidetasks::M::CampOpenExpTaskPanelReq, answer);
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(sidetasks::M::CampOpenExpTaskPanelReq, 1));
  // The answer names the task; the task itself arrives as its state notice.
  ASSERT_TRUE(Pump([] { return Model::User::Me->m_CampData->CampTaskData->TaskId == kCampTask; }));
  Pb::Task_TaskStateChanged_Notify notice;
  auto* entry = notice.add_tasksstate();
  entry->set_key(kCampTask);
  entry->mutable_value()->set_taskid(kCampTask);
  entry->mutable_value()->set_state(static_cast<int32_t>(Model::Task::任务进行中));
  // Pushed only after TaskId has arrived, so the redraw caused by the notice can match the changed
  // task to the camp's own.
  ASSERT_TRUE(tasks_->Push(PbID::ToUInt(sidetasks::M::TaskTaskStateChanged), notice));
  ASSERT_TRUE(Pump([&] { return LabelOf(win->tasktitle->Find("Text")) == "camp trial"; }));
  EXPECT_EQ(LabelOf(win->tasktitle->Find("Text")), "camp trial");
  EXPECT_EQ(LabelOf(win->taskDesc->Find("rewardDesc")), Localization::StrFormat("-300025", 2, 1.5));
  EXPECT_TRUE(Shown(win->ReceiveTask));
  EXPECT_FALSE(Shown(win->ReceiveAward));
}

TEST_F(CampTaskTest, CountAtTheTaskNumberStillShowsTheTaskAndOneAboveTheFinishedView) {
  // The record counts the tasks done; the model's Count is the current one.
  for (int32_t count : {10, 11}) {
    SCOPED_TRACE(count);
    // With 9 tasks done the current one is number 10 and is still shown; with 10 done the current
    // one would be 11, and the finished view takes over.
    JoinCamp(count - 1, kCampTask);
    CampTask(Model::Task::任务进行中, 3);
    WinCampTask* win = OpenCamp();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Shown(win->NoTaskTip), count == 11);
    EXPECT_EQ(Shown(win->Taskcontent), count == 10);
    if (count == 10) { EXPECT_EQ(win->starContent->childCount(), 4u); }  // the template and three stars
    win->Close();
    ASSERT_TRUE(Gone("WinCampTask"));
  }
}

TEST_F(CampTaskTest, WithoutTheCampsRowTheWindowShowsTheNoTaskView) {
  // The camp is 7, which has no row in the table. The failed lookup logs the error allowed below
  // and the window falls back to the no-task view, although a task is held.
  JoinCamp(1, kCampTask, 7);
  CampTask(Model::Task::任务进行中);
  AllowError("CampExpTaskData配表找不到这个id");
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->NoTaskTip));
  EXPECT_FALSE(Shown(win->Taskcontent));
}

TEST_F(CampTaskTest, ARefreshAboveDifficultyTwoAsksFirstAndAtTwoGoesAtOnce) {
  Pb::Camp_RefreshExpTask_Resp refreshed;
  refreshed.set_camptaskid(kCampTask);
  Answer(sidetasks::M::CampRefreshExpTaskReq, refreshed);
  for (int32_t difficulty : {2, 3}) {
    SCOPED_TRACE(difficulty);
    JoinCamp(1, kCampTask);
    CampTask(Model::Task::任务进行中, difficulty);
    WinCampTask* win = OpenCamp();
    ASSERT_NE(win, nullptr);
    // The count runs on over both rounds, so each round measures from its own starting point.
    const size_t before = Sent(sidetasks::M::CampRefreshExpTaskReq);
    // Despite its name the flag does not forbid a refresh: at difficulty 3 it is true, and the tap
    // leads to a question whose OK still sends the request.
    EXPECT_EQ(win->NoCanRefreshTask, difficulty > 2);
    ASSERT_TRUE(Tap(win->RefTask.get()));
    if (difficulty == 3) {
      ASSERT_TRUE(Pump([] { return Box() != nullptr; }));
      // Half a second gives a request sent too early time to show up before its absence is
      // checked.
      StepFor(0.5);
      EXPECT_EQ(Sent(sidetasks::M::CampRefreshExpTaskReq), before);
      ASSERT_TRUE(Tap(Box()->gameObject()->Find("group/btn_ok")));
    }
    EXPECT_TRUE(WaitSent(sidetasks::M::CampRefreshExpTaskReq, before + 1));
    StepFor(0.3);  // the answer
    win->Close();
    ASSERT_TRUE(Gone("WinCampTask"));
  }
}

TEST_F(CampTaskTest, EachCostIsCheckedAgainstGoldDiamondsOrTheItemHeld) {
  // A cost of {1, 1, n} is n gold, {1, 2, n} is n diamonds, and {2, id, n} is n of the item with
  // that id. The last two fields say whether the request goes out and whether WinGetWay opens.
  struct Case {
    const char* what;
    Config::Array<int32_t> cost;
    int64_t gold, diamonds;
    int32_t held;
    bool sent, getWay;
  };
  // The cases come in pairs, one below the price and exactly at it, such as 499 and 500 against
  // 500 gold. The other balances are 0, so a check against the wrong one would refuse the "enough"
  // case.
  const Case cases[] = {
      {"gold short", {1, 1, 500}, 499, 0, 0, false, false},
      {"gold enough", {1, 1, 500}, 500, 0, 0, true, false},
      {"diamonds short", {1, 2, 20}, 0, 19, 0, false, false},
      {"diamonds enough", {1, 2, 20}, 0, 20, 0, true, false},
      {"item short", {2, kPass, 2}, 0, 0, 1, false, true},
      {"item enough", {2, kPass, 2}, 0, 0, 2, true, false},
  };
  // A refresh is answered with the same task.
  Pb::Camp_RefreshExpTask_Resp refreshed;
  refreshed.set_camptaskid(kCampTask);
  Answer(sidetasks::M::CampRefreshExpTaskReq, refreshed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Config::CampExpTaskData::GetCampTasksecurityData(1);
    // The row is shared by all cases, so the price is replaced before the window opens and draws
    // its cost cell.
    row->Refresh_consume = c.cost;
    Model::User::Me->Gold = c.gold;
    Model::User::Me->Diamond = c.diamonds;
    Hold(kPass, c.held);
    JoinCamp(1, kCampTask);
    CampTask(Model::Task::任务进行中);
    WinCampTask* win = OpenCamp();
    ASSERT_NE(win, nullptr);
    // Gold leaves the cell as drawn; diamonds and items show have/need.
    const std::string cell = LabelOf(win->RefItme->Find("Diamonds/Text"));
    if (c.cost[0] != 1 || c.cost[1] != 1) EXPECT_NE(cell.find("/<color=#0263bd>"), std::string::npos) << cell;
    else EXPECT_EQ(cell, "");
    const size_t before = Sent(sidetasks::M::CampRefreshExpTaskReq);
    // The task has difficulty 2, so no question comes between this call and the request, and the
    // outcome rests on the cost check.
    win->RefreshCampTask();
    if (c.sent) {
      ASSERT_TRUE(WaitSent(sidetasks::M::CampRefreshExpTaskReq, before + 1));
      // Waits for the answer too, so that it does not arrive after the window has closed or in the
      // middle of the next case.
      ASSERT_TRUE(Pump([&] { return Answered(sidetasks::M::CampRefreshExpTaskReq) >= before + 1; }));
    }
    StepFor(0.3);
    EXPECT_EQ(Sent(sidetasks::M::CampRefreshExpTaskReq), before + (c.sent ? 1 : 0));
    EXPECT_EQ(Windows().GetWindow("WinGetWay") != nullptr, c.getWay);
    if (MainWin* way = Windows().GetWindow("WinGetWay")) way->Close();
    win->Close();
    ASSERT_TRUE(Gone("WinCampTask"));
    ASSERT_TRUE(Gone("WinGetWay"));
  }
}

TEST_F(CampTaskTest, TheHandInResultTipsTheRewardsAnnouncesTheTaskAndShowsTheBanner) {
  JoinCamp(1, kCampTask);
  CampTask(Model::Task::任务可提交);
  Pb::Task_SubmitCampExpTask_Response answer;
  answer.set_taskid(kCampTask);
  auto* item = answer.add_items();
  item->set_key(10020001);
  item->set_value(2);
  answer.set_roleexp(0);
  answer.set_petexp(50);
  Answer(sidetasks::M::TaskSubmitCampExpTask, answer);
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Shown(win->ReceiveAward));
  ASSERT_TRUE(Tap(win->ReceiveAward.get()));
  ASSERT_TRUE(Pump([&] { return Windows().GetWindow("WinTaskFinish") != nullptr; }));
  // The item and the 50 pet experience make one tip apiece, in that order; the role experience of
  // 0 adds none.
  EXPECT_EQ(rewardTips_, (std::vector<int64_t>{10020001, 101}));
  EXPECT_EQ(chats_, 1);
  const auto sent = Requests<Pb::Task_SubmitCampExpTask_Request>(sidetasks::M::TaskSubmitCampExpTask);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].isdoublesubmit());
}

TEST_F(CampTaskTest, AHandInResultWhoseTaskHasNoRowTellsNothing) {
  JoinCamp(1, kCampTask);
  CampTask(Model::Task::任务可提交);
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  auto answer = std::make_shared<Pb::Task_SubmitCampExpTask_Response>();
  answer->set_taskid(424242);
  answer->set_petexp(50);
  // The result goes straight to the handler. Its 50 pet experience would make a tip, so the empty
  // lists show that the handler stops at the missing row before telling any reward.
  win->OnTaskSubmitCampExpTask(answer);
  EXPECT_TRUE(rewardTips_.empty());
  EXPECT_EQ(chats_, 0);
}

TEST_F(CampTaskTest, EachInstantFinishTapGoesOutAnsweredOrNotAndARefusalKeepsTheWindow) {
  JoinCamp(1, kCampTask);
  CampTask(Model::Task::任务进行中);
  // Held until released, then refused.
  fixtures::TaskScript::Answer held;
  held.held = true;
  held.errcode = 7002;
  tasks_->SetAnswer(PbID::ToUInt(sidetasks::M::TaskFastCanSubmitCampExpTask), held);
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->ImCompletion.get()));
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskFastCanSubmitCampExpTask, 1));
  ASSERT_TRUE(Tap(win->ImCompletion.get()));  // the first still unanswered
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskFastCanSubmitCampExpTask, 2));
  // Release reports how many held answers it let go. Two means that the second tap was not
  // swallowed while the first request was open.
  EXPECT_EQ(tasks_->Release(PbID::ToUInt(sidetasks::M::TaskFastCanSubmitCampExpTask)), 2);
  StepFor(0.5);
  EXPECT_NE(Windows().GetWindow("WinCampTask"), nullptr);
}

TEST_F(CampTaskTest, AFocusChangeRedrawsAndStartsTheContinuationAnew) {
  JoinCamp(1, kCampTask);
  CampTask(Model::Task::任务进行中);
  MissonItem::SelectTask = Held(kCampTask + 1, Model::Task::任务进行中, TT::跑环);  // leads nowhere here
  WinCampTask* win = OpenCamp();
  ASSERT_NE(win, nullptr);
  // The continuation started by the opening has to end first; otherwise the check after the
  // broadcast could be seeing the old run.
  ASSERT_TRUE(Pump([&] { return !win->continuing(); }));
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  // No frame passes after the broadcast, so the restart has to happen inside the focus handler
  // itself.
  EXPECT_TRUE(win->continuing());
  StepFor(1.2);
  EXPECT_FALSE(win->continuing());
  EXPECT_NE(Windows().GetWindow("WinCampTask"), nullptr);
}

TEST(CampTaskText, SplitTextHighlightsOnePairOfMarks) {
  struct Case {
    const char* text;
    int64_t num;
    std::string shown;
  };
  // A 0 in square brackets gives way to the number passed in, while another value stays: with 3,
  // "[0]" shows 3 but "[5]" shows 5. Angle brackets keep their own text. A mark left open, or a
  // second pair, returns the text unchanged.
  const Case cases[] = {
      {"击败[0]只野怪", 3, "击败<color=#00CCFF>3</color>只野怪"},
      {"收集[5]株草药", 3, "收集<color=#00CCFF>5</color>株草药"},
      {"前往<湖边>", 0, "前往<color=#00CCFF>湖边</color>"},
      {"没有标记", 3, "没有标记"},
      {"只有开头[0", 3, "只有开头[0"},
      {"只有开头<湖边", 3, "只有开头<湖边"},
      {"两对[0]和[1]", 3, "两对[0]和[1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(WinCampTask::SplitText(c.text, c.num), c.shown) << c.text;
}

}  // namespace
