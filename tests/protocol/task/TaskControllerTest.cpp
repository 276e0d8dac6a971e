// The task controller against the fake game server on loopback: the state
// notices by task type, removals, hand-ins, the ring, daily, security,
// honour and family messages, error answers, and every request it sends.

#include <gtest/gtest.h>

#include <algorithm>

#include "TaskTestSupport.h"
#include "battle/dungeon/DungeonHooks.h"
#include "model/Pet.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/map/map.pb.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/task/task.pb.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace tasktest {
namespace {

namespace M = PbID::Message;
using fixtures::TaskScript;
// Turns the enum into the plain number that pushed and received packets carry as their id.
constexpr uint32_t Id(PbID::MessageId id) { return PbID::ToUInt(id); }

// Drops the entries that begin with `prefix` and keeps the rest in order. `rfind(prefix, 0)` can
// match only at position 0, so an entry that merely contains the prefix further on stays.
std::vector<std::string> Without(const std::vector<std::string>& trace, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : trace)
    if (e.rfind(prefix, 0) != 0) out.push_back(e);
  return out;
}

class TaskControllerTest : public TaskTest {
 protected:
  // Task 102 has no configuration here, and the unknown-task test depends on that gap. Tests that
  // need other ids or types add them themselves.
  void SetUp() override {
    // Branch tasks without targets; the main-line task 300 can be handed in.
    for (int32_t id : {101, 103, 104}) AddTask(id, 3, {});
    AddTask(300, 2, {});
    TaskTest::SetUp();
  }
  // Pushes one notice and waits until `view` has been called at least once more. With an empty
  // name there is no call to wait for, so it only lets the queues settle. False means the push
  // failed or the call did not come.
  bool PushStates(const std::vector<Pb::TaskState>& states, const std::string& view) {
    // The count is taken before the push; taken afterwards, it could already include the call
    // being waited for and the wait would run out.
    const int before = viewCalls(view);
    if (!script_->PushStates(states)) return false;
    if (view.empty()) {
      Settle();
      return true;
    }
    return Pump([&] { return viewCalls(view) > before; });
  }
  // Returns the raw bodies the server got under one id on the game connection, in the order it
  // lists them. Callers compare the size before and after a send, since earlier requests stay in
  // the list.
  std::vector<std::string> Received(PbID::MessageId id) const {
    std::vector<std::string> out;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == Id(id)) out.emplace_back(p.body.begin(), p.body.end());
    return out;
  }
  // Follows User::Me on each call, so it needs the user that must exist once the base SetUp has
  // run.
  Model::TaskManager& tasks() { return *Model::User::Me->m_TaskManager; }
};

TEST_F(TaskControllerTest, AnUnknownTaskIsLoggedAndEndsTheNotice) {
  // Both messages are announced before the push, because the controller may log them as soon as
  // the notice arrives.
  ExpectError("没有这个任务：102");
  ExpectError("任务配置未找到：102");
  ASSERT_TRUE(script_->PushStates({TaskScript::State(101, 2), TaskScript::State(102, 2), TaskScript::State(103, 2)}));
  ASSERT_TRUE(Pump([&] { return log().Contains("没有这个任务：102"); }));
  // The wait above ends at the log line for 102. These extra rounds give the handler time to go on
  // to 103 if it were going to, so the null check for 103 means something.
  Settle(4);
  // The entry ahead of the unknown one stays applied: the notice is cut short, not rolled back.
  EXPECT_NE(tasks().GetTask(101), nullptr);
  EXPECT_EQ(tasks().GetTask(102), nullptr);
  EXPECT_EQ(tasks().GetTask(103), nullptr);
  EXPECT_EQ(viewCalls(NDCTask::kRecTaskTaskStateChanged), 1);
  EXPECT_EQ(log().Count("没有这个任务："), 1u);
  // The task before the unknown one notifies the whole notice, then its record.
  const auto order = Without(trace(), "event:");
  EXPECT_EQ(order, (std::vector<std::string>{"RecTaskTaskStateChanged", "TaskFinish"}));
}

TEST_F(TaskControllerTest, EachTaskTypeTellsItsOwnViewsAndEvents) {
  struct Case {
    int32_t type;
    int32_t state;
    // The exact trace in order. An empty list means the state is stored without telling anyone, as
    // for type 8 in state 3, which is announced only at state 4.
    std::vector<std::string> trace;
  };
  const std::vector<Case> cases = {
      {8, 4, {"AchieveReach"}},
      {8, 3, {}},
      {9, 3, {"HonourReach"}},
      {10, 3, {"event:144", "RevRechangeTasksStateResponse"}},
      {6, 3, {"RecRunTaskStateChanged", "RecTaskTaskStateChanged", "TaskFinish"}},
      {12, 3, {"RevCampTasksStateResponse", "RecTaskTaskStateChanged", "TaskFinish"}},
      {13, 3, {"event:RecTaskFamilyStateChanged", "RecTaskTaskStateChanged", "TaskFinish"}},
      {3, 3, {"RecTaskTaskStateChanged", "TaskFinish"}},
  };
  int32_t id = 700;
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " state " + std::to_string(c.state));
    // Every case uses a fresh id, starting at 701, so each notice is the first one for its task
    // and never an update of a task already held.
    ++id;
    AddTask(id, c.type, {});
    ClearTrace();
    ASSERT_TRUE(script_->PushStates({TaskScript::State(id, c.state)}));
    // The wait is on the model and not on a view, because the silent case has no view call to wait
    // for.
    ASSERT_TRUE(Pump([&] { return tasks().GetTask(id) != nullptr; }));
    Settle(2);
    auto seen = trace();
    // Chat events are taken out before comparing, as the table lists only the views and events
    // that depend on the task type.
    seen.erase(std::remove(seen.begin(), seen.end(), "event:CreateChat"), seen.end());
    EXPECT_EQ(seen, c.trace);
    ASSERT_NE(tasks().GetTask(id), nullptr);
    if (c.type == 8) {
      // Only state 4 makes an achievement collectable; state 3 must answer false although the
      // model holds the task.
      EXPECT_EQ(tasks().RPPCheckAchieveCanReceiveAny(id), c.state == 4);
    }
  }
}

TEST_F(TaskControllerTest, TheFlyMountWindowOpensOnlyWhenTask10009GetsUnderWay) {
  AddTask(10009, 1, {});
  AddTask(10010, 1, {});
  struct Case {
    int32_t id, state, windows;
  };
  // The order matters, because the window count is never reset between cases: the first two must
  // leave it at 0, and only the last, the right task in state 3, may bring it to 1.
  for (const Case& c : {Case{10009, 2, 0}, Case{10010, 3, 0}, Case{10009, 3, 1}}) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.state));
    ASSERT_TRUE(PushStates({TaskScript::State(c.id, c.state)}, "RecTaskTaskStateChanged"));
    // The view call alone does not prove that no window will follow, so the queues are given time
    // before the count is read.
    Settle(4);
    EXPECT_EQ(WindowCount("WinBuyFlyMount"), c.windows);
  }
}

TEST_F(TaskControllerTest, ARemovalFinishesAndDropsTheTaskByTheEntrysIdNotItsKey) {
  // The model must hold 101 first, otherwise there would be nothing to finish or drop.
  ASSERT_TRUE(PushStates({TaskScript::State(101, 3)}, "RecTaskTaskStateChanged"));
  Pb::Task_TasksStateRemoved_Notify removal;
  auto* entry = removal.add_tasktasksstateremovednotify();
  entry->set_key(555);  // not read
  entry->mutable_value()->set_id(101);
  entry->mutable_value()->set_state(2);  // not read
  // The mirror image of the first entry: its key is a task that is held and its id is not. A
  // handler that went by keys would look up 555 and 101 instead of 101 and 999.
  auto* unknown = removal.add_tasktasksstateremovednotify();
  unknown->set_key(101);
  unknown->mutable_value()->set_id(999);  // not held: skipped
  ASSERT_TRUE(PushUntilView(Id(M::TaskTaskStateRemoved), removal, NDCTask::kRecTaskStateRemoved));
  EXPECT_EQ(tasks().GetTask(101), nullptr);
  // The notice has two entries but the view is told once, after the whole notice.
  EXPECT_EQ(viewCalls(NDCTask::kRecTaskStateRemoved), 1);
  EXPECT_NE(std::find(trace().begin(), trace().end(), "event:OnTaskCompleted 101"), trace().end());
}

TEST_F(TaskControllerTest, AHandInAnswerPostsOneChatLineATipPerRewardAndOneFinishWindow) {
  Pb::Task_Submit_Response answer;
  answer.set_taskid(101);
  // Item 7 comes before item 5, so the tips checked below also show that the order of the answer
  // is kept and not sorted by id.
  for (auto [item, count] : {std::pair{7, 2}, std::pair{5, 1}}) {
    auto* e = answer.add_items();
    e->set_key(item);
    e->set_value(count);
  }
  answer.set_roleexp(30);
  answer.set_petexp(12);
  const size_t chats = SystemChatCount();
  // The answer has to be in the script before the request goes out, since the server replies from
  // it.
  script_->SetAnswer(Id(M::TaskSubmit), answer);
  NDCTask::SendTaskSubmit(101);
  ASSERT_TRUE(Pump([&] { return viewCalls(NDCTask::kRecTaskSubmit) == 1; }));
  Settle(4);
  EXPECT_EQ(SystemChatCount(), chats + 1);
  // Item rewards come first, then the experience gains under the ids 100 for the role (30) and 101
  // for the pet (12).
  EXPECT_EQ(rewardTips_, (std::vector<std::pair<int64_t, int64_t>>{{7, 2}, {5, 1}, {100, 30}, {101, 12}}));
  EXPECT_EQ(WindowCount("WinTaskFinish"), 1);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "event:TaskFinish 101"), 1);
  // A second answer while the finish window stands opens no other.
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmit), answer, NDCTask::kRecTaskSubmit));
  EXPECT_EQ(WindowCount("WinTaskFinish"), 1);
}

TEST_F(TaskControllerTest, TheFinishEventNamesTheLastHandInAskedFor) {
  Pb::Task_Submit_Response first;
  first.set_taskid(103);
  Pb::Task_Submit_Response second;
  second.set_taskid(104);
  // Held answers keep the server quiet, so both requests are on record before either answer is
  // pushed by hand.
  TaskScript::Answer held;
  held.held = true;
  script_->SetAnswer(Id(M::TaskSubmit), held);
  NDCTask::SendTaskSubmit(103);
  NDCTask::SendTaskSubmit(104);
  ASSERT_TRUE(Pump([&] { return script_->heldCount(Id(M::TaskSubmit)) == 2; }));
  // One field remembers the hand-in, and each send overwrites it, so 103 is already forgotten
  // here.
  EXPECT_EQ(task()->_submitid, 104);
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmit), first, NDCTask::kRecTaskSubmit));
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmit), second, NDCTask::kRecTaskSubmit));
  std::vector<std::string> finished;
  for (const auto& e : trace())
    if (e.rfind("event:TaskFinish", 0) == 0) finished.push_back(e);
  // The first answer carries task 103, yet its event says 104: the event takes the remembered id
  // and not the one in the answer.
  EXPECT_EQ(finished, (std::vector<std::string>{"event:TaskFinish 104", "event:TaskFinish 104"}));
}

TEST_F(TaskControllerTest, TheWorldLevelCapLineComesOnlyAtTheCapWithAFullBar) {
  auto lv20 = std::make_shared<Config::PlayerLv>();
  lv20->lvl_exp = 900;
  // The row under 21 holds the 900 experience that fills the bar of a level 20 player, so the
  // lookup is one above the current level.
  Config::PlayerLv::PlayerLvConfigDic.Set(21, lv20);
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  ASSERT_NE(level, nullptr);
  // The level cap is read from the world level controller's stored answer, which is filled in
  // directly here without a request.
  level->WorldLevelGetInfoResponse = std::make_shared<Pb::WorldLevel_GetInfo_Response>();
  level->WorldLevelGetInfoResponse->set_curlimitlv(20);
  ASSERT_TRUE(PushStates({TaskScript::State(300, 4)}, "RecTaskTaskStateChanged"));
  struct Case {
    int32_t exp;
    size_t lines;
  };
  // One line is the ordinary hand-in message, the second is the cap line. The answer's own 5
  // experience does not count towards the bar: 899 + 5 would pass 900, yet only one line is
  // expected.
  for (const Case& c : {Case{899, 1}, Case{900, 2}}) {
    SCOPED_TRACE(c.exp);
    // Level and experience are set before the push, because the handler compares them when the
    // answer arrives.
    Model::User::Me->EXP = c.exp;
    Model::User::Me->m_Lv = 20;
    Pb::Task_Submit_Response answer;
    answer.set_taskid(300);
    answer.set_roleexp(5);
    const size_t before = SystemChatCount();
    ASSERT_TRUE(PushUntilView(Id(M::TaskSubmit), answer, NDCTask::kRecTaskSubmit));
    EXPECT_EQ(SystemChatCount(), before + c.lines);
  }
  // The level table is static, so the row would otherwise still be there for later tests.
  Config::PlayerLv::PlayerLvConfigDic.Clear();
}

TEST_F(TaskControllerTest, AnAchievementHandInOpensTheAchievementFinishAndTakesItsState) {
  AddTask(801, 8, {});
  ASSERT_TRUE(PushStates({TaskScript::State(801, 4)}, "AchieveReach"));
  // The answer brings the task's new state along, and the model must move from 4 to 5 on that
  // alone, with no separate state notice.
  Pb::Task_Submit_Response answer;
  answer.set_taskid(801);
  *answer.mutable_taskstate() = TaskScript::State(801, 5);
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmit), answer, NDCTask::kRecTaskSubmit));
  Settle(4);
  ASSERT_EQ(WindowCount("WinTaskFinish"), 1);
  // Starts false, so the check also fails when no finish window is in the list. The window type is
  // shared with ordinary tasks; only the bundle and asset tell the achievement version apart.
  bool achieveTemplate = false;
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info->Type() == "WinTaskFinish") achieveTemplate = info->Bundle() == "achieve_ui" && info->Asset() == "AchieveFinish";
  EXPECT_TRUE(achieveTemplate);
  EXPECT_EQ(tasks().GetTask(801)->TaskState, Model::Task::任务已完成);
}

TEST_F(TaskControllerTest, RingDailySecurityAndHonourNoticesMergeOrReplaceAsTheirFieldsSay) {
  auto& me = *Model::User::Me;
  // Ring: a goal notice replaces or adds one goal; the base state replaces.
  Pb::TaskRingState ring;
  ring.mutable_basestate()->set_state(1);
  Pb::TaskRingGoalState kept;
  kept.set_id(1);
  kept.set_count(2);
  (*ring.mutable_goalstate())[1] = kept;
  // The record starts with goal 1 at count 2, so the merge below can be told from a replacement:
  // goal 2 is added and goal 1 keeps its 2.
  me.m_TaskRingStateData = std::make_shared<Model::TaskRingState>(ring);
  Pb::Task_RingGoalStateChanged_Notify goal;
  goal.mutable_goalstate()->set_id(2);
  goal.mutable_goalstate()->set_count(1);
  ASSERT_TRUE(PushUntilView(Id(M::TaskRingGoalStateChanged), goal, NDCTask::kRecTaskRingGoalStateChanged));
  EXPECT_EQ(me.m_TaskRingStateData->GoalStateDic.size(), 2u);
  EXPECT_EQ(me.m_TaskRingStateData->GoalStateDic.at(1)->ResidualCount, 2);
  EXPECT_NE(std::find(trace().begin(), trace().end(), "event:28"), trace().end());
  Pb::Task_RefreshRingStar_Response star;
  // This answer carries only the star, so just that one value of the base state changes. It is 10
  // here so that the next step can show it being lost.
  star.set_star(10);
  ASSERT_TRUE(PushUntilView(Id(M::TaskRefreshRingStar), star, NDCTask::kRecTaskRefreshRingStar));
  EXPECT_EQ(me.m_TaskRingStateData->baseState->CurrentStar, 10);
  // A finished run (state 2, step at the total) opens the ring page.
  Pb::Task_RingBaseStateChanged_Notify done;
  done.mutable_basestate()->set_state(2);
  done.mutable_basestate()->set_step(100);
  done.mutable_basestate()->set_totalstep(100);
  ASSERT_TRUE(PushUntilView(Id(M::TaskRingBaseStateChanged), done, NDCTask::kRecTaskRingBaseStateChanged));
  Settle(4);
  // The finished base state named no star, so the 10 set above falls to 0. That shows the base
  // state is replaced and not merged.
  EXPECT_EQ(me.m_TaskRingStateData->baseState->CurrentStar, 0);
  EXPECT_EQ(WindowCount("WinTaskPanel"), 1);
  // The window parameter must hold exactly an int; std::any_cast throws for any other stored type,
  // even one that converts.
  EXPECT_EQ(std::any_cast<int>(WindowParam("WinTaskPanel")), 3);
  // A new run replaces the whole ring record, goals too.
  Pb::Task_StartRing_Response started;
  started.mutable_ringstate()->mutable_basestate()->set_state(1);
  started.mutable_ringstate()->mutable_basestate()->set_step(5);
  ASSERT_TRUE(PushUntilView(Id(M::TaskStartRing), started, NDCTask::kRecTaskStartRing));
  EXPECT_EQ(me.m_TaskRingStateData->baseState->CurrentStep, 5);
  EXPECT_TRUE(me.m_TaskRingStateData->GoalStateDic.empty());

  // Daily: goals merge, vitalities replace (also to 0), tasks replace.
  Pb::TaskDailyState daily;
  daily.add_tasks(1);
  (*daily.mutable_daygoalstate())[1] = 2;
  (*daily.mutable_daygoalstate())[2] = 1;
  daily.set_vitality(40);
  me.m_TaskDailyStateData = std::make_shared<Model::TaskDailyState>(daily);
  // The notice names goal 2 only. Merged into {1: 2, 2: 1} it gives {1: 2, 2: 2}, while the task
  // list, which held 1, becomes just 9.
  Pb::Task_DailyStateChanged_Notify all;
  all.mutable_dailystate()->add_tasks(9);
  (*all.mutable_dailystate()->mutable_daygoalstate())[2] = 2;
  ASSERT_TRUE(PushUntilView(Id(M::TaskDailyStateChanged), all, NDCTask::kRecTaskDailyStateChanged));
  EXPECT_EQ(me.m_TaskDailyStateData->TaskList, std::vector<int32_t>{9});
  EXPECT_EQ(me.m_TaskDailyStateData->DayGoalStateDic, (std::map<int32_t, int32_t>{{1, 2}, {2, 2}}));
  Pb::Task_DailyWeekGoalChanged_Notify week;
  week.set_goalid(2);
  week.set_state(1);
  ASSERT_TRUE(PushUntilView(Id(M::TaskDailyWeekGoalChanged), week, NDCTask::kRecTaskDailyWeekGoalChanged));
  EXPECT_EQ(me.m_TaskDailyStateData->WeekGoalStateDic.at(2), 1);
  Pb::Task_DailyVitalityChanged_Notify vitality;
  vitality.set_vitality(60);
  ASSERT_TRUE(PushUntilView(Id(M::TaskDailyVitalityChanged), vitality, NDCTask::kRecTaskDailyVitalityChanged));
  EXPECT_EQ(me.m_TaskDailyStateData->Vitality, 60);
  // The notice does not set the weekly value, and an unset number reads as 0, so it is written as
  // 0 and not left alone.
  EXPECT_EQ(me.m_TaskDailyStateData->WeekVitality, 0);

  // Security: the state replaces the record; medals and pools replace whole.
  Pb::Task_SecurityTaskStateChanged_Notify security;
  security.mutable_state()->set_round(2);
  security.mutable_state()->set_taskid(101);
  (*security.mutable_state()->mutable_medalcount())[1] = 2;
  (*security.mutable_state()->mutable_pooldata())[1] = 5;
  ASSERT_TRUE(PushUntilView(Id(M::TaskSecurityTaskStateChanged), security, NDCTask::kSecurityTaskFinish));
  EXPECT_EQ(me.m_TaskSecurityStateData->Round, 2);
  // This answer fills in pools only. Its empty medal map still counts as the new value, so the two
  // medals from the state above disappear.
  Pb::Task_SecurityExchangePool_Response exchange;
  (*exchange.mutable_pooldata())[2] = 1;
  ASSERT_TRUE(PushUntilView(Id(M::TaskSecurityExchangePool), exchange, NDCTask::kRecTaskSecurityExchangePool));
  EXPECT_TRUE(me.m_TaskSecurityStateData->MedalCountDic.empty());
  EXPECT_EQ(me.m_TaskSecurityStateData->PoolDataDic, (std::map<int32_t, int32_t>{{2, 1}}));
  // Unlike the exchange answer, this notice touches medals alone: {3: 1} becomes the whole medal
  // map and the pools stay at {2: 1}.
  Pb::Task_SecurityBuyMedalSuc_Notify bought;
  (*bought.mutable_medalcount())[3] = 1;
  ASSERT_TRUE(PushUntilView(Id(M::TaskSecurityBuyMedalSuc), bought, NDCTask::kRecTaskSecurityBuyMedalSuc));
  EXPECT_EQ(me.m_TaskSecurityStateData->MedalCountDic, (std::map<int32_t, int32_t>{{3, 1}}));
  EXPECT_EQ(me.m_TaskSecurityStateData->PoolDataDic, (std::map<int32_t, int32_t>{{2, 1}}));

  // Honour: the level is set, the uncollected list replaced whole.
  me.NeverReceiveHonourIDList = {1, 2, 3};
  Pb::Task_HonourUpgrade_Response promoted;
  promoted.set_currenthonourlevel(5);
  promoted.add_neverreceivedids(4);
  ASSERT_TRUE(PushUntilView(Id(M::TaskHonourSubmitRequest), promoted, NDCTask::kRecTaskHonourSubmitRequest));
  EXPECT_EQ(me.CurrentHonourLevel, 5);
  EXPECT_EQ(me.NeverReceiveHonourIDList, std::vector<int32_t>{4});
  // No ids are listed, and since the list is replaced whole, an empty one clears the remaining 4.
  Pb::Task_HonourCollectWelfare_Response welfare;
  welfare.set_currenthonourlevel(5);
  ASSERT_TRUE(PushUntilView(Id(M::TaskHonourCollectWelfare), welfare, NDCTask::kRecTaskHonourCollectWelfare));
  EXPECT_TRUE(me.NeverReceiveHonourIDList.empty());
  // The trace is not cleared anywhere in this test, so this says only that both events came at
  // some point, not which message raised them.
  for (const char* e : {"event:104", "event:103"})
    EXPECT_NE(std::find(trace().begin(), trace().end(), e), trace().end()) << e;

  // Family: the notice replaces the record.
  Pb::TaskFamily_StateChanged_Notify family;
  family.mutable_state()->set_round(3);
  family.mutable_state()->set_taskid(101);
  ASSERT_TRUE(PushUntilView(Id(M::TaskFamilyStateChangedNotify), family, NDCTask::kRecTaskFamilyStateChangedNotify));
  EXPECT_EQ(me.m_TaskFamilyStateData->Round, 3);
}

TEST_F(TaskControllerTest, ErrorAnswersTipForThreeSecondsAndChangeNothingSaveTheExceptions) {
  auto& me = *Model::User::Me;
  // A value other than 0, so that a handler storing an empty body's default level would be noticed
  // at the end of the loop.
  me.CurrentHonourLevel = 2;
  struct Case {
    PbID::MessageId id;
    std::string view;
  };
  for (const Case& c : {Case{M::TaskHonourUnlockRequest, "RecTaskHonourUnlockRequest"},
                        Case{M::TaskSubmit, "RecTaskSubmit"}, Case{M::TaskAccept, "RecTaskAccept"}}) {
    SCOPED_TRACE(c.view);
    const auto tips = TipTexts().size();
    // The body is empty and the error code is set, so the tip is the only sign that the message
    // was handled and is what the wait looks for.
    ASSERT_TRUE(PushRawUntil(Id(c.id), {}, [&] { return TipTexts().size() > tips; }, 300334));
    // Gives a wrong view call or a second tip time to show up before both are ruled out.
    Settle(4);
    EXPECT_EQ(viewCalls(c.view), 0);
    EXPECT_EQ(TipTexts().size(), tips + 1);
  }
  EXPECT_EQ(me.CurrentHonourLevel, 2);
  // 70050: logged, still used.
  ExpectError("GetTasksStateResponse:7");
  Pb::Task_TasksState_response honour;
  honour.set_tasktype(9);
  // The last argument is the error code, and the logged text ends with it. The view is still
  // called, so the code does not stop the handling.
  ASSERT_TRUE(PushUntilView(Id(M::TaskGetTasksState), honour, NDCTask::kGetHonorStateResponse, 7));
  // 70800: applied whatever the code, recorded once, announced each time.
  Pb::NoviceGuideComplete_ReqOrRes guide;
  guide.set_guideid(77);
  for (int i = 0; i < 2; ++i) {
    // Counted anew in each round, because the event of the first push stays in the trace and would
    // satisfy the second wait at once.
    const auto before = std::count(trace().begin(), trace().end(), "event:NoviceGuideComplete");
    ASSERT_TRUE(script_->Push(Id(M::TaskUserGuideRequest), guide, 5));
    ASSERT_TRUE(Pump([&] { return std::count(trace().begin(), trace().end(), "event:NoviceGuideComplete") > before; }));
  }
  // Two pushes raise two events but leave a single entry for guide 77, so the list holds no
  // duplicates.
  EXPECT_EQ(std::count(me.CompleteGuidesList.begin(), me.CompleteGuidesList.end(), 77), 1);
  // 220007: the view hears "none" before the tip.
  const auto tips = TipTexts().size();
  ASSERT_TRUE(PushUntilView(Id(M::CampReceiveJoinCampTaskReq), Pb::Camp_JoinTask_ReceiveResponse(),
                            "RecCampReceiveJoinCampTaskReq", 4));
  for (auto* view : views_)
    if (view->name == "RecCampReceiveJoinCampTaskReq") {
      // Calling back() on an empty vector is undefined, so the test stops here if the view
      // recorded no argument.
      ASSERT_FALSE(view->args.empty());
      EXPECT_FALSE(view->args.back().has_value());
    }
  Settle(2);
  EXPECT_EQ(TipTexts().size(), tips + 1);
  // 70802: the error is logged, then the body is taken as on success.
  me.m_NPCChallengeinfoData = nullptr;
  ExpectError("GetTasksStateResponse:3");
  ASSERT_TRUE(PushRawUntil(
      Id(M::NpcChallengeResult), {}, [&] { return viewCalls(NDCTask::kChallengeView) == 1; }, 3));
  EXPECT_TRUE(log().Contains("GetTasksStateResponse:3"));
  ASSERT_NE(me.m_NPCChallengeinfoData, nullptr);
}

TEST_F(TaskControllerTest, RechargeStatesReplaceOnlyTasksTheModelHolds) {
  AddTask(1001, 10, {});
  AddTask(1002, 10, {});
  // Only 1001 gets into the model. Task 1002 has a configuration but no state, and that is the
  // difference this test is about.
  ASSERT_TRUE(PushStates({TaskScript::State(1001, 3)}, "RevRechangeTasksStateResponse"));
  // The push above has already raised event:144 once, and the count at the end must see only the
  // one from the answer.
  ClearTrace();
  Pb::Task_TasksState_response answer;
  answer.set_tasktype(10);
  for (int32_t id : {1001, 1002}) {
    auto* e = answer.add_tasksstate();
    e->set_key(id);
    *e->mutable_value() = TaskScript::State(id, 4);
  }
  ASSERT_TRUE(PushUntilView(Id(M::TaskGetTasksState), answer, NDCTask::kRevRechangeTasksStateResponse));
  EXPECT_EQ(tasks().AllTasksDataDic.Get(1001)->TaskState, Model::Task::任务可提交);
  // A configured task that the model does not hold is skipped, not added, although the answer
  // lists it with a valid state.
  EXPECT_FALSE(tasks().AllTasksDataDic.ContainsKey(1002));
  // The event comes once for the whole answer, however many states it lists.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "event:144"), 1);
}

TEST_F(TaskControllerTest, SecurityAnswersNameTheLastHandInAskedFor) {
  AddTask(901, 7, {});
  AddTask(902, 7, {});
  TaskScript::Answer held;
  // As with ordinary hand-ins, the answers are held so that both requests are out and the
  // remembered id is already 902.
  held.held = true;
  script_->SetAnswer(Id(M::TaskSubmitSecurityTask), held);
  NDCTask::SendTaskSubmitSecurityTask(901);
  NDCTask::SendTaskSubmitSecurityTask(902);
  ASSERT_TRUE(Pump([&] { return script_->heldCount(Id(M::TaskSubmitSecurityTask)) == 2; }));
  EXPECT_EQ(task()->_currSecurityId, 902);
  // The answer carries experience but no task id, so the chat line can only name the task the
  // client remembers.
  Pb::Task_SubmitSecurityTask_Response answer;
  answer.set_exp(50);
  const size_t chats = SystemChatCount();
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmitSecurityTask), answer, NDCTask::kRecTaskSubmitSecurityTask));
  EXPECT_NE(LastSystemChat().find("Task 902"), std::string::npos) << LastSystemChat();
  // The same answer again: the remembered id is not cleared by the first one, so the line names
  // 902 both times.
  ASSERT_TRUE(PushUntilView(Id(M::TaskSubmitSecurityTask), answer, NDCTask::kRecTaskSubmitSecurityTask));
  EXPECT_NE(LastSystemChat().find("Task 902"), std::string::npos) << LastSystemChat();
  EXPECT_EQ(SystemChatCount(), chats + 2);
  // A quick finish names the same last hand-in, with its tip and window.
  ASSERT_TRUE(PushUntilView(Id(M::TaskFastCompleteScurityTask), answer, NDCTask::kRecTaskFastCompleteScurityTask));
  EXPECT_NE(LastSystemChat().find("Task 902"), std::string::npos) << LastSystemChat();
  EXPECT_EQ(SystemChatCount(), chats + 3);
  // One tip for each of the three answers, each giving 50 experience under the role's id 100.
  EXPECT_EQ(std::count(rewardTips_.begin(), rewardTips_.end(), std::pair<int64_t, int64_t>{100, 50}), 3);
  Settle(4);
  EXPECT_EQ(WindowCount("WinTaskFinish"), 1);
}

TEST_F(TaskControllerTest, RequestsGoUnderTheirIdsWithTheirBodies) {
  using Send = std::function<void()>;
  struct Case {
    const char* what;
    Send send;
    PbID::MessageId id;
    // The expected bytes of the message. A plain literal ends at its first zero byte, which is why
    // the award choice, with a 00 inside, is built with its length of 8. There 12 02 00 02 is
    // field 2 holding the packed list 0, 2.
    std::string body;
  };
  const std::vector<Case> cases = {
      {"accept", [] { NDCTask::SendTaskAccept(101); }, M::TaskAccept, "\x08\x65"},
      {"submit", [] { NDCTask::SendTaskSubmit(101); }, M::TaskSubmit, "\x08\x65"},
      {"talk", [] { NDCTask::SendTaskNpcTalk(3); }, M::TaskNpcTalk, "\x08\x03"},
      {"abandon",
       [] {
         Pb::Task_Abandon m;
         m.set_taskid(4);
         NDCTask::SendTaskAbandon(m);
       },
       M::TaskAbandon, "\x08\x04"},
      {"start ring",
       [] {
         Pb::Task_StartRing m;
         m.set_ringtype(2);
         NDCTask::SendTaskStartRing(m);
       },
       M::TaskStartRing, "\x08\x02"},
      {"ring card 0",
       [] {
         // Only the goal is set, so only field 1 is written; the card, left at its default, adds
         // no bytes.
         Pb::Task_TakeRingGoalBonus m;
         m.set_goalid(1);
         NDCTask::SendTaskTakeRingGoalBonus(m);
       },
       M::TaskTakeRingGoalBonus, "\x08\x01"},
      {"fast ring", [] { NDCTask::SendTaskFastCompleteRingTask(); }, M::TaskFastCompleteRingTask, ""},
      {"start security", [] { NDCTask::SendTaskStartSecurityTask(); }, M::TaskStartSecurityTask, ""},
      {"submit security", [] { NDCTask::SendTaskSubmitSecurityTask(901); }, M::TaskSubmitSecurityTask, ""},
      {"fast security", [] { NDCTask::SendTaskFastCompleteScurityTask(); }, M::TaskFastCompleteScurityTask, ""},
      {"exchange",
       [] {
         // Reads as field 1 = 2 (08 02) and field 2 = 3 (10 03).
         Pb::Task_SecurityExchangePool m;
         m.set_type(2);
         m.set_count(3);
         NDCTask::SendTaskSecurityExchangePool(m);
       },
       M::TaskSecurityExchangePool, "\x08\x02\x10\x03"},
      {"day chest",
       [] {
         Pb::Task_TakeDailyDayGoalBouns m;
         m.set_goalid(5);
         NDCTask::SendTaskTakeDailyDayGoalBouns(m);
       },
       M::TaskTakeDailyDayGoalBouns, "\x08\x05"},
      {"honour up", [] { NDCTask::SendTaskHonourSubmitRequest(); }, M::TaskHonourSubmitRequest, ""},
      {"honour welfare",
       [] {
         Pb::Task_HonourCollectWelfare_Request m;
         m.set_honourid(12);
         NDCTask::SendTaskHonourCollectWelfare(m);
       },
       M::TaskHonourCollectWelfare, "\x08\x0c"},
      {"honour unlock", [] { NDCTask::SendTaskHonourUnlockRequest(); }, M::TaskHonourUnlockRequest, ""},
      {"states",
       [] {
         Pb::Task_TasksState_request m;
         m.set_tasktype(10);
         NDCTask::SendGetTasksState(m);
       },
       M::TaskGetTasksState, "\x08\x0a"},
      {"family", [] { NDCTask::SendTaskFamilySubmit(); }, M::TaskFamilySubmit, ""},
      {"family fast", [] { NDCTask::SendTaskFamilyFastComplete(); }, M::TaskFamilyFastComplete, ""},
      {"drama done", [] { NDCTask::SendTaskDramaAniFinish(6); }, M::TriggerFinishDramaAnim, "\x08\x06"},
      {"story battle",
       [] {
         Pb::DramaInfo m;
         m.set_id(101);
         NDCTask::SendCreateDramaBattle(m);
       },
       M::TaskCreateDramaBattle, "\x08\x65"},
      {"award choice", [] { NDCTask::SendTaskTargetTaskSelectAward(1, {0, 2}, 1); }, M::TaskTargetTaskSelectAward,
       std::string("\x08\x01\x12\x02\x00\x02\x18\x01", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An id may have been sent before this case, so the check waits for one more than that and
    // then reads the last body.
    const size_t before = Received(c.id).size();
    c.send();
    ASSERT_TRUE(Pump([&] { return Received(c.id).size() > before; }));
    EXPECT_EQ(Received(c.id).back(), c.body);
  }
  // Set by the ordinary submit case near the top of the table. The security hand-in of 901 sends
  // an empty body and keeps its id in a field of its own, so it must not disturb this one.
  EXPECT_EQ(task()->_submitid, 101);
  EXPECT_NE(std::find(trace().begin(), trace().end(), "event:TaskCreateDramaBattle"), trace().end());
}

TEST_F(TaskControllerTest, AGuideIsReportedOnceAndRecordedAtOnce) {
  auto& done = Model::User::Me->CompleteGuidesList;
  // Counts guide requests only; other messages on the game connection do not change it.
  auto sent = [&] {
    size_t n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == Id(M::TaskUserGuideRequest) ? 1 : 0;
    return n;
  };
  // The dungeon screens report through the controller's installed hook.
  DungeonHooks::CompleteGuide(41);
  // The second report must be swallowed: the first has already put 41 on the list, before any
  // answer from the server.
  DungeonHooks::CompleteGuide(41);
  ASSERT_TRUE(Pump([&] { return sent() == 1; }));
  // The wait above ends at the first request, so these rounds leave time for an unwanted second
  // one to arrive.
  Settle(4);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(std::count(done.begin(), done.end(), 41), 1);
  // Both reports went to the installed hook, so nothing has collected in this list.
  EXPECT_TRUE(DungeonHooks::calls.empty());
  // Without a game connection nothing goes, yet the guide is recorded.
  ExpectError("大厅断开");
  // Closing without reconnecting matters: after an ordinary drop the link would come back and the
  // guide request could still go out.
  ClientNetManager::Singleton().CloseClientAndNotReconnect(ClientType::Game);
  Settle(4);
  const size_t before = sent();
  NDCTask::SendCompleteGuide(42);
  NDCTask::SendTaskAccept(101);
  Settle(4);
  EXPECT_EQ(sent(), before);
  // The guide is put on the list whether or not the request could be sent, so it will not be
  // reported again later.
  EXPECT_EQ(std::count(done.begin(), done.end(), 42), 1);
}

// A request made while the game link is down is not dropped: the link holds
// it and sends it once it is back.
TEST_F(TaskControllerTest, ARequestMadeWhileTheLinkIsDownGoesOutOnceItIsBack) {
  ExpectError("NetClient.OnClose");
  ExpectError("大厅断开");
  // Refusing comes before the drop; the other way round, the client could reconnect at once and
  // the request would never meet a link that is down.
  server_->SetRefuseConnections(ClientType::Game, true);
  account_->Drop();
  // Waits until the client itself has noticed the loss. A request made earlier could still be
  // written to the dying connection.
  ASSERT_TRUE(Pump([] {
    auto client = ClientNetManager::Singleton().FindClient(ClientType::Game);
    return client && !client->connected();
  }));
  const size_t before = Received(M::TaskAccept).size();
  NDCTask::SendTaskAccept(101);
  Settle(4);
  // Nothing may reach the server while it refuses connections; otherwise the later arrival would
  // prove nothing about holding requests.
  EXPECT_EQ(Received(M::TaskAccept).size(), before);
  server_->SetRefuseConnections(ClientType::Game, false);
  // Has its own limit of 3000, because the client must first reconnect before the held request can
  // be sent.
  ASSERT_TRUE(Pump([&] { return Received(M::TaskAccept).size() > before; }, 3000));
  // The held request arrives with its body unchanged: field 1 = 101.
  EXPECT_EQ(Received(M::TaskAccept).back(), "\x08\x65");
}

}  // namespace
}  // namespace tasktest

namespace tasktest {
namespace {

TEST_F(TaskControllerTest, TheScriptLogsBothWaysWithTheirTimes) {
  NDCTask::SendTaskAccept(101);
  ASSERT_TRUE(Pump([&] { return viewCalls(NDCTask::kRecTaskAccept) == 1; }));
  // Picks the log lines for id 70004 and cuts off the time, as it differs from run to run: a line
  // such as "+12ms up 70004" becomes "up 70004". The 3 skips the length of "ms ".
  const auto accepts = [&] {
    std::vector<std::string> accept;
    for (const auto& line : script_->Log())
      if (line.find(" 70004") != std::string::npos) accept.push_back(line.substr(line.find("ms ") + 3));
    return accept;
  };
  // The script writes the request's line and its answer's, in either order.
  ASSERT_TRUE(Pump([&] { return accepts().size() >= 2; }));
  auto lines = accepts();
  // Sorting makes the comparison independent of which line was written first; "down" sorts before
  // "up".
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"down 70004 err=0", "up 70004"}));
  // Checks that the first line starts with "+", the mark of the time that the filter above has
  // removed from the compared lines.
  EXPECT_EQ(script_->Log().front().rfind("+", 0), 0u);
}

}  // namespace
}  // namespace tasktest
