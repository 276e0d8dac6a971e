// The security task window and its pool exchange on the sample package's
// "SecurityTask" and "Taskexchange": the task, finished and waiting views,
// the pool shares, the exchange's slider and refusal, the instant finish by
// the pass items held, the hand-in throttle, and the tracked round that
// hands itself in and walks on.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Slider.h"
#include "protocol/task/task.pb.h"
#include "tasks/WinTaskExchange.h"
#include "tasks/SideTasksFixture.h"

namespace {

using sidetasks::kPass;
using sidetasks::kSecurityTask;
using TT = Config::Task::TaskType;
using namespace std::chrono_literals;

class SecurityTaskTest : public sidetasks::SideTasksTest {
 protected:
  static std::string Num(const engine::Ref<engine::SceneObject>& cell) { return LabelOf(cell ? cell->Find("num") : nullptr); }
  void PushPool(int32_t pool, int32_t medals = 2) {
    Pb::Task_SecurityExchangePool_Response answer;
    (*answer.mutable_medalcount())[1] = medals;
    (*answer.mutable_pooldata())[1] = pool;
    ASSERT_TRUE(tasks_->Push(PbID::ToUInt(sidetasks::M::TaskSecurityExchangePool), answer));
  }
};

TEST_F(SecurityTaskTest, TheTaskViewShowsTheRoundsTaskRewardAndButtonsByState) {
  struct Case {
    Model::Task::TaskStateType state;
    bool receive, go;
  };
  for (const Case& c : {Case{Model::Task::任务进行中, false, true}, Case{Model::Task::任务可提交, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Security(1, kSecurityTask, 2);
    Held(kSecurityTask, c.state, TT::治安任务);
    WinSecurityTask* win = OpenSecurity();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(Shown(win->ConductTran));
    EXPECT_EQ(TextOf(win->taskname), "task 9701");
    EXPECT_EQ(Shown(win->ReceiveBtn), c.receive);
    EXPECT_EQ(Shown(win->GotoBtn), c.go);
    EXPECT_EQ(Shown(win->QuickFinishBtn), c.go);
    EXPECT_FALSE(Shown(win->finishBtn));
    // The hard round's reward (9702): one cell named by its item.
    ASSERT_EQ(win->reward_parent->childCount(), 2u);
    EXPECT_EQ(win->reward_parent->GetChild(1)->name(), "10030002");
    // The held bronze medal: its count, its caption and the exchange.
    EXPECT_EQ(TextOf(win->RewardMedalNum), "2");
    EXPECT_EQ(TextOf(win->medalTip), Text("-100216") + ":");
    EXPECT_TRUE(Shown(win->exchangeBtn));
    EXPECT_FALSE(Shown(win->directBuy));
    win->Close();
    ASSERT_TRUE(Gone("WinSecurityTask"));
  }
}

TEST_F(SecurityTaskTest, ARoundPastTheRowsShowsTheFinishedViewAndStillDrawsMedalsAndPool) {
  // The first medal kind held none, the second two: the second is shown.
  Security(4, 0, 1, {{1, 0}, {2, 2}}, {{1, 15}});
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->finishText));
  EXPECT_TRUE(Shown(win->finishBtn));
  EXPECT_FALSE(Shown(win->ConductTran));
  EXPECT_FALSE(Shown(win->GotoBtn));
  EXPECT_FALSE(Shown(win->MedalTran));
  EXPECT_EQ(win->haveMadalType, 2);
  EXPECT_TRUE(win->silverImage && win->silverImage->activeSelf());
  EXPECT_TRUE(Shown(win->exchangeBtn));
  EXPECT_EQ(TextOf(win->AccumulativeNum), Localization::StrFormat("-100719", 15));
  EXPECT_TRUE(Shown(win->reward_grid_1));
  EXPECT_FALSE(Shown(win->noRewardTip));
}

TEST_F(SecurityTaskTest, TheWaitingViewDrawsOnceTheRoundsTaskArrives) {
  Security(1, kSecurityTask);
  Held(kSecurityTask, Model::Task::任务进行中, TT::治安任务);
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  // The next round names a task the list does not hold yet.
  ASSERT_TRUE(tasks_->Push(PbID::ToUInt(sidetasks::M::TaskSecurityTaskStateChanged), SecurityNotice(2, 9702)));
  ASSERT_TRUE(Pump([&] { return win->waiting(); }));
  EXPECT_EQ(TextOf(win->taskname), "task 9701");  // the last drawing stays
  Held(9702, Model::Task::任务进行中, TT::治安任务);
  ASSERT_TRUE(Pump([&] { return !win->waiting(); }));
  EXPECT_EQ(TextOf(win->taskname), "task 9702");
  EXPECT_NE(Windows().GetWindow("WinSecurityTask"), nullptr);
}

TEST_F(SecurityTaskTest, PoolSharesSplitATenthHardUnderTheMedalsMultiple) {
  struct Case {
    int32_t pool, multiple;
    std::string easy, hard;
  };
  // Per unit: 2 of the easy item, 1 of the hard one (the package's constants).
  const Case cases[] = {{0, 1, "", ""},     {9, 1, "18", "0"},   {10, 1, "18", "1"}, {15, 1, "28", "1"},
                        {50, 1, "90", "5"}, {9, 3, "54", "0"},   {10, 3, "54", "3"}, {15, 3, "84", "3"},
                        {50, 3, "270", "15"}};
  Security(4, 0);
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pool) + " x" + std::to_string(c.multiple));
    Vip(1, c.multiple);
    PushPool(c.pool);
    ASSERT_TRUE(Pump([&] { return Model::User::Me->m_TaskSecurityStateData->PoolDataDic[1] == c.pool; }));
    Step();
    EXPECT_EQ(TextOf(win->AccumulativeNum), Localization::StrFormat("-100719", c.pool));
    if (c.pool < 1) {
      EXPECT_TRUE(Shown(win->noRewardTip));
      EXPECT_FALSE(Shown(win->reward_grid_1));
      continue;
    }
    EXPECT_EQ(Num(win->reward_grid_1), c.easy);
    EXPECT_EQ(Num(win->reward_grid_2), c.hard);
  }
}

TEST_F(SecurityTaskTest, TheExchangeSliderStopsAtTheSmallerCountAndRefusesZero) {
  Security(4, 0, 1, {{1, 3}}, {{1, 50}});
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->exchangeBtn.get()));
  WinTaskExchange* exchange = nullptr;
  ASSERT_TRUE(Pump([&] { return (exchange = dynamic_cast<WinTaskExchange*>(Windows().GetWindow("WinTaskExchange"))); }));
  StepFor(1.1);
  EXPECT_EQ(exchange->haveMadalType, 1);
  ASSERT_TRUE(exchange->slider);
  EXPECT_EQ(exchange->slider->maxValue(), 3);
  EXPECT_EQ(TextOf(exchange->MaxNum), "3");
  // At 0 the exchange is refused with a tip and the window stays.
  ASSERT_TRUE(Tap(exchange->exchangeBtn.get()));
  StepFor(0.3);
  const auto tips = Tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Text("-300505")), tips.end());
  EXPECT_NE(Windows().GetWindow("WinTaskExchange"), nullptr);
  EXPECT_EQ(Sent(sidetasks::M::TaskSecurityExchangePool), 0u);
  // Two units of a bronze medal (multiple 1): the preview multiplies by
  // M - 1, so it shows nothing; a silver's 3 would show 2 × 2 × 2.
  exchange->slider->SetValue(2);
  EXPECT_EQ(LabelOf(exchange->ordinary_grids->Find("num")), "0");
  exchange->haveMadalType = 2;
  exchange->slider->SetValue(15);  // clamped to 3
  EXPECT_EQ(TextOf(exchange->currNum), "3");
  EXPECT_EQ(LabelOf(exchange->ordinary_grids->Find("num")), "12");
  EXPECT_EQ(LabelOf(exchange->senior_grids->Find("num")), "0");
  exchange->haveMadalType = 1;
  // The slider moves freely; the count is its value truncated.
  exchange->slider->SetValue(2.7f);
  EXPECT_FLOAT_EQ(exchange->slider->value(), 2.7f);
  EXPECT_EQ(TextOf(exchange->currNum), "2");
  // Each press sends, a second one (through the button's handler) while
  // the window slides away too.
  ASSERT_TRUE(Tap(exchange->exchangeBtn.get()));
  exchange->OnClickExchange();
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskSecurityExchangePool, 2));
  const auto sent = Requests<Pb::Task_SecurityExchangePool>(sidetasks::M::TaskSecurityExchangePool);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type(), 1);
  EXPECT_EQ(sent[0].count(), 2);
  EXPECT_TRUE(Gone("WinTaskExchange"));
}

TEST_F(SecurityTaskTest, TheExchangePreviewSplitsFifteenIntoOneHardAndFourteenEasy) {
  EXPECT_EQ(WinTaskExchange::Preview(15, 3, 2, 1), std::make_pair(int64_t{56}, int64_t{2}));
  EXPECT_EQ(WinTaskExchange::Preview(15, 1, 2, 1), std::make_pair(int64_t{0}, int64_t{0}));
}

TEST_F(SecurityTaskTest, TheInstantFinishTakesExactlyThePassesNeededOrOpensWhereToGetThem) {
  for (int32_t held : {2, 1}) {
    SCOPED_TRACE(held);
    Hold(kPass, held);
    Unanswered(sidetasks::M::TaskFastCompleteScurityTask);
    Security(1, kSecurityTask);
    Held(kSecurityTask, Model::Task::任务进行中, TT::治安任务);
    WinSecurityTask* win = OpenSecurity();
    ASSERT_NE(win, nullptr);
    if (held == 2) {
      // The buttons' taps sound as common buttons; the cost cell, rule and
      // direct-buy taps make no click sound.
      using K = UIPointerEventTrigger::UIType;
      EXPECT_EQ(ClickKind(win->QuickFinishBtn.get()), K::CommonButton);
      EXPECT_EQ(ClickKind(win->quickFinishItem.get()), K::Other);
      EXPECT_EQ(ClickKind(win->_rule_btn.get()), K::Other);
      EXPECT_EQ(ClickKind(win->directBuy.get()), K::Other);
      // The security entry a template carries, added by its class name: its
      // button takes no kind of its own either.
      engine::SceneObject* host = engine::SceneObject::Create("Entry", win->gameObject());
      engine::SceneObject* entry = engine::SceneObject::Create("EntryBtn", host);
      ASSERT_NE(host->AddComponent(SecurityBtn::kClassName), nullptr);
      StepFor(0.1);
      EXPECT_EQ(ClickKind(entry), K::Other);
      engine::DestroyImmediate(host);
    }
    const std::string colour = held >= 2 ? "#02be02" : "#FF0022";
    EXPECT_EQ(LabelOf(win->quickFinishItem->Find("Text")), "<color=" + colour + ">" + std::to_string(held) + "</color>/2");
    const size_t before = Sent(sidetasks::M::TaskFastCompleteScurityTask);
    ASSERT_TRUE(Tap(win->QuickFinishBtn.get()));
    if (held >= 2) {
      EXPECT_TRUE(WaitSent(sidetasks::M::TaskFastCompleteScurityTask, before + 1));
      // Unanswered so far: a second tap sends again.
      ASSERT_TRUE(Tap(win->QuickFinishBtn.get()));
      EXPECT_TRUE(WaitSent(sidetasks::M::TaskFastCompleteScurityTask, before + 2));
    } else {
      ASSERT_TRUE(Pump([&] { return Windows().GetWindow("WinGetWay") != nullptr; }));
      EXPECT_EQ(Sent(sidetasks::M::TaskFastCompleteScurityTask), before);
      Windows().GetWindow("WinGetWay")->Close();
    }
    win->Close();
    ASSERT_TRUE(Gone("WinSecurityTask"));
  }
}

TEST_F(SecurityTaskTest, HandInsGoOutOncePerThreeSecondsAnsweredOrNotAndAnErrorLeavesTheWindowUsable) {
  Security(1, kSecurityTask);
  Held(kSecurityTask, Model::Task::任务可提交, TT::治安任务);
  Unanswered(sidetasks::M::TaskSubmitSecurityTask);
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  // Unanswered: a second tap within the 3 s goes nowhere, one after them
  // goes out.
  ASSERT_TRUE(Tap(win->ReceiveBtn.get()));
  ASSERT_TRUE(Tap(win->ReceiveBtn.get()));
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskSubmitSecurityTask, 1));
  ASSERT_TRUE(Tap(win->ReceiveBtn.get()));  // still inside the 3 s
  StepFor(0.5);
  EXPECT_EQ(Sent(sidetasks::M::TaskSubmitSecurityTask), 1u);
  StepFor(3);
  ASSERT_TRUE(Tap(win->ReceiveBtn.get()));
  EXPECT_TRUE(WaitSent(sidetasks::M::TaskSubmitSecurityTask, 2));
  // Refused: the tip shows, the window keeps its drawing.
  Answer(sidetasks::M::TaskSubmitSecurityTask, Pb::Task_SubmitSecurityTask_Response(), 7001);
  StepFor(3);
  ASSERT_TRUE(Tap(win->ReceiveBtn.get()));
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskSubmitSecurityTask, 3));
  StepFor(0.5);
  EXPECT_TRUE(Shown(win->ReceiveBtn));
}

TEST_F(SecurityTaskTest, ATrackedRoundHandsItselfInAndWalksOnWithOneRequestPerAnswer) {
  Security(1, kSecurityTask);
  auto task = Held(kSecurityTask, Model::Task::任务可提交, TT::治安任务);
  MissonItem::SelectTask = task;
  // The hand-in's answer, then the next round's task and state.
  Pb::Task_TaskStateChanged_Notify next;
  auto* entry = next.add_tasksstate();
  entry->set_key(9702);
  entry->mutable_value()->set_taskid(9702);
  entry->mutable_value()->set_state(3);
  Answer(sidetasks::M::TaskSubmitSecurityTask, Pb::Task_SubmitSecurityTask_Response(), 0,
         {fixtures::TaskScript::Then(PbID::ToUInt(sidetasks::M::TaskTaskStateChanged), next),
          fixtures::TaskScript::Then(PbID::ToUInt(sidetasks::M::TaskSecurityTaskStateChanged), SecurityNotice(2, 9702))});
  auto row = std::make_shared<Config::Task>();
  row->id = 9702;
  row->type = static_cast<int32_t>(TT::治安任务);
  Config::Task::TaskConfigs.Set(9702, row);
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskSubmitSecurityTask, 1));
  // The next round is under way: the window walks on to it and closes.
  EXPECT_TRUE(Gone("WinSecurityTask"));
  StepFor(2);
  EXPECT_EQ(Sent(sidetasks::M::TaskSubmitSecurityTask), 1u);
}

TEST_F(SecurityTaskTest, TheExitLeavesAPendingContinuationWhileTheFinishButtonStopsIt) {
  Security(4, 0);
  for (bool finish : {false, true}) {
    SCOPED_TRACE(finish);
    MissonItem::SelectTask = Held(kSecurityTask, Model::Task::任务进行中, TT::治安任务);
    WinSecurityTask* win = OpenWindow<WinSecurityTask>("task_ui", "SecurityTask", "WinSecurityTask");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Pump([&] { return win->continuing(); }));
    win->OnClick(finish ? WinSecurityTask::Btn_type::finishBtn : WinSecurityTask::Btn_type::exitBtn);
    EXPECT_EQ(MissonItem::SelectTask == nullptr, finish);
    ASSERT_TRUE(Gone("WinSecurityTask"));
  }
}

TEST_F(SecurityTaskTest, AFocusChangeRedrawsAndStartsTheContinuationAnew) {
  Security(1, kSecurityTask);
  MissonItem::SelectTask = Held(kSecurityTask, Model::Task::任务进行中, TT::治安任务);
  MissonItem::SelectTask->TaskType = TT::主线;  // another kind: the continuation does nothing
  WinSecurityTask* win = OpenSecurity();
  ASSERT_NE(win, nullptr);
  ASSERT_FALSE(win->continuing());
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
  EXPECT_TRUE(win->continuing()) << "the same state, drawn again, waits its second again";
  StepFor(1.2);
  EXPECT_FALSE(win->continuing());
  EXPECT_NE(Windows().GetWindow("WinSecurityTask"), nullptr);
}

}  // namespace
