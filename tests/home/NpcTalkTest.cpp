// The NPC talk end to end and the dialogue: walking up to an NPC opens its
// menu, "talk" starts the task talk in the dialogue, lines type out at their
// pace, the control line hands the task in and the talk's end brings the HUD
// back; the automatic "next", the task list's order, the ring choice and the
// new-pet notices kept until the dialogue closes.
#include <gtest/gtest.h>

#include "NpcTalkFixture.h"
#include "actors/Player.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/platform/Input.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "items/RewardCells.h"
#include "model/Team.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/common/account.pb.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "protocol/pet/NDCPet.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/Dialog.h"

namespace npctest {
namespace {

TEST_F(NpcTalkTest, WalkingUpOpensTheMenuWhoseTalkPlaysTheTaskTalkToItsHandIn) {
  auto row = Row(51, {7});
  row->npc_name = "Elder";
  auto taskRow = std::make_shared<Config::Task>();
  taskRow->id = 7001;
  taskRow->refer_talk = 950;
  Config::Task::TaskConfigs.Set(7001, taskRow);
  MakeTalk(950, {{"51", "Welcome"},                       // 7 characters: at once
                 {"51", "Sixteen chars ok"},               // 16 characters: 1.6 s
                 {"51", "Give it here.", "true"},          // the control line: the hand-in
                 {"51", "Thank you."}});
  NPC* npc = WithBody(Push(51, *row, 3));
  auto task = MakeTask(7001, Model::Task::任务可提交);
  npc->TaskPlugin->taskList[7001] = task;

  // Walking up opens the client's menu with the NPC's buttons.
  Stand(0);
  ASSERT_TRUE(Pump([&] { return Menu() && Menu()->enterTran; }));
  Step();
  EXPECT_EQ(Menu()->npc.get(), npc);
  EXPECT_TRUE(Menu()->enterTran->FindChild("talk")->activeSelf());
  EXPECT_TRUE(Menu()->enterTran->FindChild("shop")->activeSelf());
  EXPECT_FALSE(Menu()->enterTran->FindChild("battle")->activeSelf());

  // A tap on "talk": the hand-in talk, its first line complete at once.
  ASSERT_TRUE(ui().Tap(Menu()->enterTran->FindChild("talk")));
  ASSERT_TRUE(Pump([] { return Dialog() && Dialog()->TalkText() && !Line().empty(); }));
  EXPECT_EQ(Line(), "Welcome");
  EXPECT_FALSE(Dialog()->Typing());
  EXPECT_TRUE(WinHome::Called("ControlHomeActive 0 0"));
  // The open dialogue hides the menu.
  Step();
  EXPECT_FALSE(Menu()->enterTran->activeSelf());

  // A tap on "next": the second line types out in 1.6 s.
  ASSERT_TRUE(ui().Tap(Dialog()->Node("DialogTalk/btnNext")));
  const std::string full = "Sixteen chars ok";
  EXPECT_TRUE(Dialog()->Typing());
  Step(1.4);
  EXPECT_TRUE(Dialog()->Typing());
  EXPECT_NE(Line(), full);
  Step(0.25);
  EXPECT_FALSE(Dialog()->Typing());
  EXPECT_EQ(Line(), full);

  // The control line sends the hand-in and the talk goes on.
  Dialog()->OnClick();
  Step(1);
  EXPECT_EQ(Line(), "Give it here.");
  EXPECT_TRUE(Requests<Pb::Task_Submit>(PbID::Message::TaskSubmit).empty());
  Dialog()->OnClick();
  ASSERT_TRUE(WaitRequests<Pb::Task_Submit>(PbID::Message::TaskSubmit, 1));
  EXPECT_EQ(Requests<Pb::Task_Submit>(PbID::Message::TaskSubmit)[0].taskid(), 7001);
  Step(1);
  EXPECT_EQ(Line(), "Thank you.");

  // Past the last line the dialogue closes, the HUD comes back and the menu
  // shows again.
  WinHome::calls.clear();
  int closes = 0;
  Messenger::Listener listener;
  listener.AddListener<>(WinNpcDialog::kCloseEvent, Messenger::Callback<>([&] { ++closes; }));
  Dialog()->OnClick();
  ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  EXPECT_TRUE(WinHome::Called("ControlHomeActive 1 0"));
  EXPECT_EQ(closes, 1);
  // The camera goes back behind the player, and the menu shows again.
  EXPECT_TRUE(Pump([] { return Menu()->enterTran->activeSelf(); }, 120));
  listener.RemoveAllListener();
}

TEST_F(NpcTalkTest, AFinishedLineAdvancesAfterFiveSecondsUpToLevelFourUnlessTouched) {
  NPC* npc = Push(52, *Row(52, {}), 30);
  (void)npc;
  auto task = MakeTask(7002, Model::Task::任务已完成);
  struct Case {
    const char* what;
    int32_t level;
    bool touch;
    bool advances;
  };
  const Case cases[] = {
      {"level 4", 4, false, true},
      {"level 5", 5, false, false},
      {"level 4, touched", 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model::User::Me->SetLv(c.level);
    ASSERT_TRUE(StartTalk(task, MakeTalk(952, {{"52", "One."}, {"52", "Two."}, {"52", "Three."}})));
    EXPECT_EQ(Line(), "One.");
    if (c.touch) ui().FingerDown(0, {5, 5});
    Step(4.8);
    EXPECT_EQ(Line(), "One.");
    Step(0.3);
    Step();
    EXPECT_EQ(Line(), c.advances ? "Two." : "One.");
    if (c.touch) ui().FingerUp(0, {5, 5});
    // The line "next" has just shown complete waits for a press: "next"
    // ends the count-down after the callback, whether it came from the
    // count-down or from a press.
    if (!c.advances) {
      ASSERT_TRUE(ui().Tap(Dialog()->Node("DialogTalk/btnNext")));
    }
    EXPECT_EQ(Line(), "Two.");
    EXPECT_FALSE(Dialog()->CountDownRunning());
    Step(5.5);
    Step();
    EXPECT_EQ(Line(), "Two.");
    Dialog()->Close();
    ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  }
}

TEST_F(NpcTalkTest, ATrackedRingTasksLineAdvancesAfterOneSecond) {
  Push(53, *Row(53, {}), 30);
  auto ring = MakeTask(7003, Model::Task::任务已完成, Config::Task::跑环);
  auto plot = MakeTask(7004, Model::Task::任务已完成, Config::Task::主线);
  for (const auto& [task, advances] : {std::pair{ring, true}, std::pair{plot, false}}) {
    MissonItem::SelectTask = task;  // tracked, as after a tap on its tracker row
    Model::User::Me->SetLv(20);
    ASSERT_TRUE(StartTalk(task, MakeTalk(953, {{"53", "A long line that types out."}, {"53", "Next."}})));
    // The first run only completes the typing; the restarted one moves on.
    Step(1.05);
    Step();
    EXPECT_EQ(Dialog()->Typing(), !advances);
    Step(1.05);
    Step();
    if (!advances) Step(0.5);  // its typing ends, and nothing more happens
    EXPECT_EQ(Line(), advances ? "Next." : "A long line that types out.") << task->TaskID;
    Dialog()->Close();
    ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  }
}

TEST_F(NpcTalkTest, TheTaskListOrdersByWeightAndLeavesFinishedTasksOut) {
  NPC* npc = Push(54, *Row(54, {}), 30);
  auto& list = npc->TaskPlugin->taskList;
  list[1] = MakeTask(1, Model::Task::任务可提交, Config::Task::主线);    // 930
  list[2] = MakeTask(2, Model::Task::任务可接受, Config::Task::新手);    // 1020
  list[3] = MakeTask(3, Model::Task::任务进行中, Config::Task::日常);    // 601
  list[4] = MakeTask(4, Model::Task::任务已完成, Config::Task::家族战);  // finished: no row
  npc->DialogPlugin->CreateNpcDiaglogWindow();
  ASSERT_TRUE(Pump([] { return Dialog() != nullptr; }));
  Step();
  engine::SceneObject* content = Dialog()->Node("DialogTalk/ShowTask/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_TRUE(Dialog()->Node("DialogTalk/ShowTask")->activeSelf());
  std::vector<std::string> rows;
  for (int i = 1; i < content->childCount(); ++i) rows.push_back(content->GetChild(i)->name());
  EXPECT_EQ(rows, (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(content->GetChild(0)->name(), "item");

  // One task shows no list.
  list.erase(1);
  list.erase(3);
  list.erase(4);
  Dialog()->ShowTaskBtn(true);
  EXPECT_EQ(content->childCount(), 1);
}

TEST_F(NpcTalkTest, ARingLevelStartsTheRingOrTipsTheLevelItNeeds) {
  Push(55, *Row(55, {}), 30);
  for (int32_t kind : {1, 2}) {
    auto ring = std::make_shared<Config::TaskRingType>();
    ring->id = kind;
    ring->acceptLimit = 800 + kind;
    Config::TaskRingType::TaskRingTypeConfigDic.Set(kind, ring);
    auto limit = std::make_shared<Config::GameLimitItem>();
    limit->limit_id = 800 + kind;
    limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, kind == 1 ? 5 : 30}};
    Config::GameLimitItem::GameLimitItemConfigDic.Set(800 + kind, limit);
  }
  Model::User::Me->SetLv(10);
  auto open = [&] {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{int32_t{55}, std::string("Ring?"), int32_t{0}}))
        .Open();
    return Pump([] { return Dialog() != nullptr; });
  };
  ASSERT_TRUE(open());
  Dialog()->ShowRunIvl(true);
  EXPECT_TRUE(Dialog()->Node("DialogTalk/ShowRunLvl")->activeSelf());
  Dialog()->OnclickRun("intermediate");  // level 30 needed
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Localization::StrFormat("-300334", 30));
  EXPECT_NE(Dialog(), nullptr);
  Dialog()->OnclickRun("primary");
  ASSERT_TRUE(WaitRequests<Pb::Task_StartRing>(PbID::Message::TaskStartRing, 1));
  EXPECT_EQ(Requests<Pb::Task_StartRing>(PbID::Message::TaskStartRing)[0].ringtype(), 1);
  ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  Config::TaskRingType::TaskRingTypeConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

TEST_F(NpcTalkTest, NewPetNoticesWaitForTheCloseAndTheNameStaysPlainText) {
  Push(56, *Row(56, {}), 30);
  Model::User::Me->Nick = "<b>Bo</b>";
  Model::User::Me->SetLv(20);
  auto task = MakeTask(7006, Model::Task::任务已完成);
  ASSERT_TRUE(StartTalk(task, MakeTalk(956, {{"56", "Hi [0]"}})));
  Step(4);
  EXPECT_EQ(Line(), "Hi <color=#09FBBF>" + engine::RichText::Escape("<b>Bo</b>") + "</color>");
  EXPECT_EQ(Line().find("<b>"), std::string::npos);

  // The presentation waits (as during a cutscene): the queue keeps what it gets.
  ControlGetNewPetData::Hooks::myDramaPlaying = [] { return true; };
  auto* queue = ControlGetNewPetData::Instance();
  queue->PetsDataQue.clear();
  for (int64_t id : {31, 32}) {
    Pb::Pet_Created_Notify notice;
    notice.add_pets()->set_id(id);
    ASSERT_TRUE(Dialog()->gameObject()->SendMessage(NDCPet::kHoldPetCreated, std::any(notice)));
  }
  EXPECT_TRUE(queue->PetsDataQue.empty());
  // The dialogue holds one notice: the second replaced the first.
  Dialog()->Close();
  ASSERT_EQ(queue->PetsDataQue.size(), 1u);
  EXPECT_EQ(queue->PetsDataQue[0]->id(), 32);
  queue->PetsDataQue.clear();
  ControlGetNewPetData::Hooks::myDramaPlaying = nullptr;
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {

TEST_F(NpcTalkTest, ACutsceneHidesTheShownPanelAndShowsItAgainAfterwards) {
  Push(57, *Row(57, {}), 30);
  Model::User::Me->SetLv(20);
  auto task = MakeTask(7007, Model::Task::任务已完成);
  // A narration line names the speaker -1, which no NPC of the map is.
  ExpectError("该地图上没有找到此npc：-1");
  ASSERT_TRUE(StartTalk(task, MakeTalk(957, {{"-1", "Long ago..."}, {"57", "Hello."}})));
  engine::SceneObject* plot = Dialog()->Node("PlotTalk");
  ASSERT_TRUE(plot->activeSelf());
  EXPECT_FALSE(Dialog()->Node("DialogTalk")->activeSelf());
  Messenger::Broadcast(GlobalEvent_Type::剧情开始, 40);
  EXPECT_FALSE(plot->activeSelf());
  Messenger::Broadcast(GlobalEvent_Type::剧情结束, 40);
  EXPECT_TRUE(plot->activeSelf());
  // The narration starts again: its line comes half a second later.
  Step(0.6);
  Step(2);
  EXPECT_EQ(Dialog()->NarrationText()->text(), "Long ago...");
}

TEST_F(NpcTalkTest, TheChallengePanelFillsByTheRecordAndSendsTheChallengeAfterItsCheck) {
  NPC* npc = WithBody(Push(58, *Row(58, {12}, 40), 3));
  auto challenge = std::make_shared<Config::NpcChallenge>();
  challenge->npc_id = 58;
  challenge->limit_id = 77;
  challenge->reward_id = 91;
  challenge->challenge_num = 3;
  challenge->dialogue = "Fight me.";
  challenge->unit_monster = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{3101, 1},
                                                                  Config::Array<int32_t>{9999, 1}};
  Config::NpcChallenge::NpcChallengeConfigDic.Set(58, challenge);
  auto limit = std::make_shared<Config::GameLimitItem>();
  limit->limit_id = 77;
  limit->limit_tips = "limit77";
  limit->limit_condit = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{4, 10}};
  Config::GameLimitItem::GameLimitItemConfigDic.Set(77, limit);
  auto monster = std::make_shared<Config::MonsterData>();
  monster->monster_id = 3101;
  monster->prop_icon = "13080001";
  Config::MonsterData::MonsterDataConfigDic.Set(3101, monster);
  auto reward = std::make_shared<Config::Game_Reward>();
  reward->reward_id = 91;
  reward->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 10030001, 2}};
  Config::Game_Reward::GameRewardConfigDic.Set(91, reward);
  // The cells show their items: the line-up's monster icon and the reward.
  const auto savedItems = Config::PropData::PropConfigDic;
  for (int32_t id : {13080001, 10030001}) {
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = id;
    item->prop_quality = 2;
    item->prop_icon = "ball_common";
    Config::PropData::PropConfigDic.Set(id, item);
  }
  Model::User::Me->SetLv(20);

  Stand(0);
  ASSERT_TRUE(Pump([&] { return Menu() && Menu()->enterTran; }));
  Step();
  EXPECT_TRUE(Menu()->enterTran->FindChild("Challange")->activeSelf());
  Menu()->OnClick("Challange");
  ASSERT_TRUE(Pump([] { return Dialog() && Dialog()->npcChallengedata; }));
  Step(1);
  EXPECT_EQ(Line(), "Fight me.");
  // "next" opens the panel: the line-up by the monster rows (a missing row
  // stays empty), the first-win reward of an NPC never beaten.
  ExpectError("MountsMainData表没有改数据9999");
  Dialog()->OnClick();
  Step();
  EXPECT_TRUE(Dialog()->Node("NpcChallange")->activeSelf());
  EXPECT_FALSE(Dialog()->Node("DialogTalk")->activeSelf());
  EXPECT_EQ(Dialog()->Node("NpcChallange/bg/top/Text (1)")->GetComponent<engine::Text>()->text(),
            Localization::GetString("-100700").value_or("-100700") + ":");
  EXPECT_EQ(Dialog()->Node("NpcChallange/bg/top/Text (1)/Text")->GetComponent<engine::Text>()->text(), "10");
  const auto cell = [](const char* path) { return Dialog()->Node(path)->GetComponent<ShowRewardGridData>(); };
  ASSERT_NE(cell("NpcChallange/bg/mid/Lineup/grid"), nullptr);
  EXPECT_EQ(cell("NpcChallange/bg/mid/Lineup/grid")->game_prop_id, 13080001);
  EXPECT_EQ(cell("NpcChallange/bg/mid/Lineup/grid (1)")->game_prop_id, 0);
  EXPECT_TRUE(Dialog()->Node("NpcChallange/bg/mid/Lineup/grid (1)/empty")->activeSelf());
  EXPECT_FALSE(Dialog()->Node("NpcChallange/bg/mid/Lineup/grid/empty")->activeSelf());
  EXPECT_EQ(cell("NpcChallange/bg/mid/reward/grid")->game_prop_id, 10030001);
  EXPECT_EQ(cell("NpcChallange/bg/mid/reward/grid")->ActualNum, 2);
  EXPECT_TRUE(Dialog()->Node("NpcChallange/bg/mid/reward/grid")->activeSelf());
  EXPECT_FALSE(Dialog()->Node("NpcChallange/bg/mid/reward/grid (1)")->activeSelf());
  // On screen: the reward's count and icon, the monster's icon, an empty
  // cell's empty look.
  ASSERT_TRUE(Pump([] { return Dialog()->Node("NpcChallange/bg/mid/reward/grid/Item")->activeSelf(); }));
  EXPECT_EQ(Dialog()->Node("NpcChallange/bg/mid/reward/grid/num")->GetComponent<engine::Text>()->text(), "2");
  EXPECT_TRUE(Pump([] { return Dialog()->Node("NpcChallange/bg/mid/Lineup/grid/Item")->activeSelf(); }));
  EXPECT_FALSE(Dialog()->Node("NpcChallange/bg/mid/Lineup/grid (1)/Item")->activeSelf());
  EXPECT_FALSE(Dialog()->Node("NpcChallange/bg/mid/Challange_win")->activeSelf());

  // Start: the level passes the limit, the challenge goes out.
  Dialog()->OnClickChallenge();
  ASSERT_TRUE(WaitRequests<Pb::NpcChallenge>(PbID::Message::NpcChallengeRequest, 1));
  EXPECT_EQ(Requests<Pb::NpcChallenge>(PbID::Message::NpcChallengeRequest)[0].npcid(), 58);

  // In a team led by another player the captain's level counts: the press
  // asks for the captain, and every information answer heard while the
  // panel serves the challenge is checked, asked for or not.
  auto team = std::make_shared<Model::TeamInfo>(nullptr);
  team->TeamID = 5;
  team->CaptainID = 9001;
  Model::User::Me->m_TeamInfoData = team;
  Dialog()->OnClickChallenge();
  ASSERT_TRUE(WaitRequests<Pb::GetOtherUserInfo>(PbID::Message::GetOtherUserInfo, 1));
  EXPECT_EQ(Requests<Pb::GetOtherUserInfo>(PbID::Message::GetOtherUserInfo)[0].id(), 9001);
  struct Answer {
    int32_t lv;
    size_t sent;  // challenges sent so far
    const char* tip;
  };
  const Answer answers[] = {{5, 1, "limit77"}, {12, 2, nullptr}, {14, 3, nullptr}};
  for (const Answer& a : answers) {
    SCOPED_TRACE("captain level " + std::to_string(a.lv));
    const size_t tips = Tips().size();
    Pb::GetOtherUserInfo_Response answer;
    answer.mutable_user()->set_lv(a.lv);
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::GetOtherUserInfo, answer));
    Settle();
    EXPECT_EQ(Requests<Pb::NpcChallenge>(PbID::Message::NpcChallengeRequest).size(), a.sent);
    if (a.tip) {
      ASSERT_EQ(Tips().size(), tips + 1);
      EXPECT_EQ(Tips().back(), a.tip);
    }
  }
  Model::User::Me->m_TeamInfoData = nullptr;
  (void)npc;
  Config::NpcChallenge::NpcChallengeConfigDic.Clear();
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
  Config::MonsterData::MonsterDataConfigDic.Clear();
  Config::Game_Reward::GameRewardConfigDic.Clear();
  Config::PropData::PropConfigDic = savedItems;
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {

TEST_F(NpcTalkTest, APlayerLineWaitsForTheModelAndSpeaksThroughATalkCopy) {
  NPC* npc = WithBody(Push(59, *Row(59, {}), 4));
  Model::User::Me->SetLv(20);
  auto task = MakeTask(7009, Model::Task::任务已完成);
  ASSERT_TRUE(StartTalk(task, MakeTalk(959, {{"59", "Hey."}, {"59", "You there."}, {"0", "Me? [0]"}})));
  Player* me = Me();
  // The NPC's second line re-targets the window, which remembers the NPC.
  Dialog()->OnClick();
  ASSERT_NE(me->mainBody, nullptr);
  // Until the own model has loaded the player's line waits.
  me->loadFashionComplate = false;
  Step(1);  // the NPC's line has typed out
  Dialog()->OnClick();
  StepFrames(10);
  EXPECT_FALSE(Dialog()->Node("DialogTalk/rightTalk")->activeSelf());
  me->loadFashionComplate = me->loadAbornCompate = true;
  ASSERT_TRUE(Pump([] { return Dialog()->Node("DialogTalk/rightTalk")->activeSelf(); }));
  Step(3);
  EXPECT_FALSE(Dialog()->Node("DialogTalk/leftTalk")->activeSelf());
  EXPECT_EQ(Line(), "Me? <color=#40FCFF>Ann</color>");
  engine::SceneObject* copy = me->gameObject()->parent()->FindChild("Talk_" + std::to_string(me->id));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  // The copy stands 2 in front of the NPC that spoke last, facing it.
  const engine::Vector3 ahead = npc->position() + (npc->gameObject()->rotation() * engine::Vector3::forward()) * 2.0f;
  EXPECT_NEAR(copy->position().x, ahead.x, 0.01f);
  EXPECT_NEAR(copy->position().z, ahead.z, 0.01f);
  // Closing takes the copy away.
  Dialog()->Close();
  ASSERT_TRUE(Pump([&] { return me->gameObject()->parent()->FindChild("Talk_" + std::to_string(me->id)) == nullptr; }));
}

}  // namespace
}  // namespace npctest
