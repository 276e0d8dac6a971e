/*
 * Opens the story windows with sample parameters, taps through them and checks the shown text, the
 * closing and what follows from it: events, the HUD's return and the task messages the server
 * gets. Open brings a window to the state after its first frame, Sent reads the ids the server
 * received and Closed watches a window that may already be gone. Timing is counted in stepped
 * frames, so the order and number of steps between taps matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "DramaFixture.h"
#include "drama/WinNarrationTalk.h"
#include "drama/WinPlotTalk.h"
#include "drama/WinSpeakDramaEnter.h"
#include "drama/WinSpokenTitle.h"
#include "engine/ui/Text.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task_records.pb.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTask.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace dramatest {
namespace {

using engine::SceneObject;

class TalkWindowsTest : public DramaFixture {
 protected:
  template <class W>
  W* Open(const std::string& asset, std::any param) {
    manager().CreateWindow("commonui", asset, engine::detail::TypeOf<W>().name)->SetParam(std::move(param)).Open();
    // The wait ends at any window of type W, so tests that reopen one step two frames after
    // closing the last. It is an EXPECT because a fatal assertion cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<W>() != nullptr; }));
    W* win = manager().GetWindow<W>();
    Step();  // its Start
    return win;
  }
  static std::string Shown(TalkRevealWindow* win) { return win->descText()->text(); }
  bool Tap(SceneObject* object) { return ui().Tap(object); }
  // Gives task ids for submits and talk ids for NPC talks; another id gives an empty list, just as
  // if nothing had arrived.
  std::vector<int32_t> Sent(PbID::MessageId id, bool taskIdField = true) const {
    std::vector<int32_t> out;
    if (id == PbID::Message::TaskSubmit)
      for (const auto& m : server_->ReceivedAs<Pb::Task_Submit>(ClientType::Game, id)) out.push_back(m.taskid());
    if (id == PbID::Message::TaskNpcTalk)
      for (const auto& m : server_->ReceivedAs<Pb::Task_NpcTalk>(ClientType::Game, id)) out.push_back(m.talkid());
    (void)taskIdField;
    return out;
  }
  // A window destroyed after closing leaves the reference null, so null counts as closed.
  bool Closed(const engine::Ref<MainWin>& win) { return !win || win->closedOrClosing; }
};

TEST_F(TalkWindowsTest, ANarrationFollowsTheClickSequenceAndClosesWithTheHudOffMeanwhile) {
  // Must be there before the window opens, since opening is what turns its HUD off.
  WinHome* home = WiredHome();
  ASSERT_NE(home, nullptr);
  SceneObject* hud = home->_masterControl.get();
  ASSERT_TRUE(hud && hud->activeSelf());
  auto* win = Open<WinNarrationTalk>("NarrationTalk", std::any(int32_t(2001)));
  EXPECT_FALSE(hud->activeSelf());
  engine::Ref<MainWin> ref(win);
  int closedEvents = 0;
  Messenger::AddGlobalListener<>(WinNarrationTalk::kCloseEvent, Messenger::Callback<>([&] { ++closedEvents; }));
  SceneObject* target = win->gameObject();
  EXPECT_FALSE(win->IsStop());
  ASSERT_TRUE(Tap(target));  // line 1 revealing: whole
  EXPECT_EQ(Shown(win), "第一行");
  EXPECT_TRUE(win->IsStop());
  ASSERT_TRUE(Tap(target));  // line 2 starts
  EXPECT_FALSE(win->IsStop());
  // This line is left to finish by itself, so both ways to a whole line are covered.
  ASSERT_TRUE(StepUntil([&] { return win->IsStop(); }));
  EXPECT_EQ(Shown(win), "第二行字");
  ASSERT_TRUE(Tap(target));  // line 3 starts
  ASSERT_TRUE(Tap(target));  // line 3 whole
  EXPECT_EQ(Shown(win), "第三行");
  EXPECT_FALSE(Closed(ref));
  EXPECT_FALSE(hud->activeSelf());
  ASSERT_TRUE(Tap(target));
  EXPECT_TRUE(Closed(ref));
  EXPECT_EQ(closedEvents, 1);
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(TalkWindowsTest, TwentyCharactersRevealInThreeSecondsAndAFrame) {
  auto* win = Open<WinNarrationTalk>("NarrationTalk", std::any(int32_t(2002)));
  const double start = engine::Time::time();
  // Twenty characters in 3 s is 0.15 s each. Steps of 0.01 s keep the frame error inside the 0.05
  // tolerance, and 400 of them, 4 s, bound the loop if the reveal never ends.
  for (int i = 0; i < 400 && !win->IsStop(); ++i) Step(0.01);
  ASSERT_TRUE(win->IsStop());
  EXPECT_NEAR(engine::Time::time() - start, 3.0, 0.05);
  EXPECT_EQ(Shown(win), "一二三四五六七八九十一二三四五六七八九十");
}

TEST_F(TalkWindowsTest, APlotTalkPerformsItsTasksStepWithTheTalkIdItsOpenerGave) {
  Pb::TaskState state;
  state.set_taskid(1000);
  state.set_state(4);
  Model::User::Me->m_TaskManager->AddOrUpdateTask(state, false);
  // Not through Open, because CurrTask has to be set in the open callback.
  manager()
      .CreateWindow(BundlePath::commonui, MainWinFile::PlotTalk, "WinPlotTalk")
      ->SetParam(std::any(std::vector<std::any>{std::string("交任务"), int32_t(0)}))
      .SetOpenWindowCallBack(
          WindowManager::Winopencallback([](MainWin* w) { static_cast<WinPlotTalk*>(w)->CurrTask = 1000; }))
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPlotTalk>() != nullptr; }));
  auto* win = manager().GetWindow<WinPlotTalk>();
  engine::Ref<MainWin> ref(win);
  Step();
  EXPECT_EQ(Shown(win), "交任务");
  ASSERT_TRUE(Tap(win->gameObject()->Find("bg")));
  EXPECT_TRUE(Closed(ref));
  // The window closes before the message is known to have arrived, so the server's side needs its
  // own wait.
  ASSERT_TRUE(Pump([&] { return !Sent(PbID::Message::TaskSubmit).empty(); }));
  EXPECT_EQ(Sent(PbID::Message::TaskSubmit), (std::vector<int32_t>{1000}));

  // In progress: the talk-done message carries the opener's talk id.
  state.set_state(3);
  // The task's state picks the message the window sends on closing: 4 submits the task, 3 reports
  // the talk.
  Model::User::Me->m_TaskManager->AddOrUpdateTask(state, false);
  StepFrames(2);
  manager()
      .CreateWindow(BundlePath::commonui, MainWinFile::PlotTalk, "WinPlotTalk")
      ->SetParam(std::any(std::vector<std::any>{std::string("对话"), int32_t(0), int32_t(77)}))
      .SetOpenWindowCallBack(
          WindowManager::Winopencallback([](MainWin* w) { static_cast<WinPlotTalk*>(w)->CurrTask = 1000; }))
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPlotTalk>() != nullptr; }));
  win = manager().GetWindow<WinPlotTalk>();
  Step();
  ASSERT_TRUE(Tap(win->gameObject()->Find("bg")));
  ASSERT_TRUE(Pump([&] { return !Sent(PbID::Message::TaskNpcTalk).empty(); }));
  EXPECT_EQ(Sent(PbID::Message::TaskNpcTalk), (std::vector<int32_t>{77}));
}

// The number of clicks is the number of ids plus one: with {5, 6} the third click submits, with no
// ids the first does.
TEST_F(TalkWindowsTest, ATitleCardSubmitsAfterOneClickPerTalkId) {
  struct Case {
    std::vector<int32_t> ids;
    int clicksToSubmit;
  };
  for (const Case& c : {Case{{5, 6}, 3}, Case{{}, 1}}) {
    SCOPED_TRACE(c.ids.size());
    // The first case's submit would otherwise satisfy the second case's wait and spoil its exact
    // comparison.
    server_->ClearReceived();
    auto* win = Open<WinSpokenTitle>("spokenTitle", std::any(std::vector<std::any>{int32_t(3002), c.ids}));
    engine::Ref<MainWin> ref(win);
    for (int click = 1; click <= c.clicksToSubmit; ++click) {
      EXPECT_FALSE(Closed(ref)) << click;
      ASSERT_TRUE(Tap(win->gameObject()->Find("bg")));
    }
    EXPECT_TRUE(Closed(ref));
    ASSERT_TRUE(Pump([&] { return !Sent(PbID::Message::TaskSubmit).empty(); }));
    EXPECT_EQ(Sent(PbID::Message::TaskSubmit), (std::vector<int32_t>{3002}));
    StepFrames(2);
  }
}

TEST_F(TalkWindowsTest, TheEnterChoiceShowsTheHandForLevelsFiveToTen) {
  for (int level : {4, 5, 10, 11}) {
    SCOPED_TRACE(level);
    Model::User::Me->SetLv(level);
    auto* win = Open<WinSpeakDramaEnter>("SpeakDramaEnter", {});
    EXPECT_EQ(win->HandShown(), level >= 5 && level <= 10);
    win->HideHand(false);
    EXPECT_FALSE(win->HandShown());
    win->HideHand(true);
    // Passing true shows the hand, up to level 10 and with no lower bound: at level 4 it is hidden
    // on opening but appears here.
    EXPECT_EQ(win->HandShown(), level <= 10);
    win->Close();
    StepFrames(2);
  }
}

TEST_F(TalkWindowsTest, EnterClicksWithinTwoSecondsReachTheCallbackOnce) {
  auto* win = Open<WinSpeakDramaEnter>("SpeakDramaEnter", {});
  int entered = 0;
  win->SetClickCallBack(WinSpeakDramaEnter::nonParamDelegate([&] { ++entered; }));
  SceneObject* enter = win->gameObject()->Find("bg/Button");
  // The last accepted click starts at time 0: within the run's first two
  // seconds no click counts.
  ASSERT_LE(engine::Time::time(), 2.0);
  ASSERT_TRUE(Tap(enter));
  EXPECT_EQ(entered, 0);
  StepFrames(70);
  // This is the first accepted click; the tap right after it and the one 30 frames later fall
  // within its two seconds. The tap after 40 more, 70 in all, counts again.
  ASSERT_TRUE(Tap(enter));
  ASSERT_TRUE(Tap(enter));
  StepFrames(30);
  ASSERT_TRUE(Tap(enter));
  EXPECT_EQ(entered, 1);
  StepFrames(40);
  ASSERT_TRUE(Tap(enter));
  EXPECT_EQ(entered, 2);
}

TEST_F(TalkWindowsTest, ARingTaskEntersByItselfAndTheBattleStartClosesTheChoice) {
  Pb::TaskState record;
  record.set_taskid(1000);
  auto task = std::make_shared<Model::Task>(record);
  task->TaskType = Config::Task::跑环;
  // The HUD's tracker follows the ring task, as after a tap on its row.
  ASSERT_NE(WiredHome(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WinTask::_Instance.get() != nullptr; }));
  MissonItem::SelectTask = task;
  StepFrames(70);  // past the run's first two seconds, when no enter counts
  auto* win = Open<WinSpeakDramaEnter>("SpeakDramaEnter", {});
  int entered = 0;
  win->SetClickCallBack(WinSpeakDramaEnter::nonParamDelegate([&] { ++entered; }));
  StepFrames(25);
  // The automatic entry falls between the 25th and the 35th frame after Open returns.
  EXPECT_EQ(entered, 0);
  StepFrames(10);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(win->AutoCheckRunning());

  // A new window's check stops with the battle start that closes it.
  win->Close();
  StepFrames(2);
  win = Open<WinSpeakDramaEnter>("SpeakDramaEnter", {});
  engine::Ref<MainWin> ref(win);
  win->SetClickCallBack(WinSpeakDramaEnter::nonParamDelegate([&] { ++entered; }));
  EXPECT_TRUE(win->AutoCheckRunning());
  Messenger::Broadcast(GlobalEvent_Type::战斗_开始);
  EXPECT_TRUE(Closed(ref));
  // More than the 35 frames the first window needed, so an unchanged count shows that the check
  // ended with the window.
  StepFrames(40);
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace dramatest
