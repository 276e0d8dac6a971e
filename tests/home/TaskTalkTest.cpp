// The scripted task talk: each control line runs its task's step and the
// talk resumes when the step reports back; battle outcomes keep their lines;
// an error answer drops the battle step; a new talk drops the old one's
// waits; a control line whose task has no target under way stays on its line.
#include <gtest/gtest.h>

#include "NpcTalkFixture.h"
#include "drama/WinShowTimeChoosePet.h"
#include "drama/WinSpeakDramaEnter.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "tables/EffectTables.h"
#include "tables/MapObjectTables.h"
#include "ui/windows/tips/Dialog.h"
#include "world/Collection.h"
#include "world/MapBattle.h"
#include "world/MapGuideEvents.h"
#include "world/MapScene.h"
#include "world/OwnDramas.h"

namespace npctest {
namespace {

using State = Model::Task::TaskStateType;

class TaskTalkTest : public NpcTalkTest {
 protected:
  void SetUp() override {
    NpcTalkTest::SetUp();
    if (HasFatalFailure()) return;
    Model::User::Me->SetLv(20);  // no automatic "next"
    Push(60, *Row(60, {}), 30);
    dramas_ = std::make_unique<OwnDramas>(std::vector<int32_t>{55, 77, 78});
  }
  void TearDown() override {
    dramas_.reset();
    NpcTalkTest::TearDown();
  }

 public:
  std::unique_ptr<OwnDramas> dramas_;

 protected:
  void Next() {
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->OnClick();
    Step();
  }
};

struct StepCase {
  const char* what;
  State state;
  std::vector<int32_t> condition;  // the target under way, when there is one
  // What the step sends first, and the event or call that completes it.
  std::function<bool(TaskTalkTest&)> sent;
  std::function<void()> complete;
};

// The gather walks the talk asks the task pursuit for: (task, gather point).
std::vector<std::pair<int32_t, int32_t>> gatherWalks;
void RecordGatherWalk(int32_t task, int32_t point) { gatherWalks.emplace_back(task, point); }

TEST_F(TaskTalkTest, EachControlLineRunsItsStepAndTheTalkResumesWhenItReportsBack) {
  Messenger::AddGlobalListener<int32_t, int32_t>(TaskTalk::kTrackCollectionEvent,
                                                 Messenger::Callback<int32_t, int32_t>(&RecordGatherWalk));
  const StepCase cases[] = {
      {"acceptable: 70004", State::任务可接受, {},
       [](TaskTalkTest& t) { return t.WaitRequests<Pb::Task_Accept>(PbID::Message::TaskAccept, 1); }, nullptr},
      {"to hand in: 70005", State::任务可提交, {},
       [](TaskTalkTest& t) { return t.WaitRequests<Pb::Task_Submit>(PbID::Message::TaskSubmit, 1); }, nullptr},
      {"talk target: 70007", State::任务进行中, {5, 4711},
       [](TaskTalkTest& t) {
         return t.WaitRequests<Pb::Task_NpcTalk>(PbID::Message::TaskNpcTalk, 1) &&
                t.Requests<Pb::Task_NpcTalk>(PbID::Message::TaskNpcTalk)[0].talkid() == 4711;
       },
       nullptr},
      {"gather: the walk to the gather point", State::任务进行中, {9, 12, 3},
       [](TaskTalkTest&) { return gatherWalks == std::vector<std::pair<int32_t, int32_t>>{{8004, 12}}; },
       [] { Messenger::Broadcast(Collection::kFinishedEvent); }},
      {"story animation: 71002 after it", State::任务进行中, {30, 55},
       [](TaskTalkTest& t) { return t.dramas_->Count(55) == 1; }, [] { OwnDramas::EndOwnDrama(); }},
      {"reward choice with a cutscene", State::任务进行中, {22, 0, 77},
       [](TaskTalkTest& t) { return t.dramas_->Count(77) == 1; },
       [] {
         OwnDramas::EndOwnDrama();
         Messenger::Broadcast(WinShowTimeChoosePet::kFinishEvent);
       }},
  };
  auto point = std::make_shared<Config::CollectionData>();
  point->collection_id = 12;
  Config::CollectionData::CollectionDataConfigDic.Set(12, point);
  int32_t id = 8000;
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    server_->ClearReceived();
    OwnDramas::EndOwnDrama();
    dramas_->Clear();
    gatherWalks.clear();
    auto task = MakeTask(++id, c.state);
    if (!c.condition.empty()) Target(*task, c.condition);
    ASSERT_TRUE(StartTalk(task, MakeTalk(960, {{"60", "Listen."}, {"60", "Do it.", "true"}, {"60", "Done."}})));
    ASSERT_NO_FATAL_FAILURE(Next());
    EXPECT_EQ(Line(), "Do it.");
    ASSERT_NO_FATAL_FAILURE(Next());
    EXPECT_TRUE(c.sent(*this));
    if (c.complete) {
      // The step holds the talk on its line until it reports back.
      EXPECT_EQ(Talk()._talkIndex, 1);
      c.complete();
      Step();
    }
    EXPECT_EQ(Talk()._talkIndex, 2);
    ASSERT_TRUE(Pump([] { return Dialog() && Dialog()->Node("DialogTalk")->activeSelf() && Line() == "Done."; }));
    if (std::string(c.what).starts_with("story animation")) {
      EXPECT_TRUE(WaitRequests<Pb::Trigger_FinishDramaAnim>(PbID::Message::TriggerFinishDramaAnim, 1));
    }
    // Past the last line the talk ends.
    ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  }
}

TEST_F(TaskTalkTest, AStepMarkerRunsItsStepWithoutALine) {
  auto task = MakeTask(8101, State::任务可提交);
  ASSERT_TRUE(StartTalk(task, MakeTalk(961, {{"60", "Hello."}, {"-2", "", "true"}, {"60", "After."}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_TRUE(WaitRequests<Pb::Task_Submit>(PbID::Message::TaskSubmit, 1));
  EXPECT_EQ(Line(), "After.");
}

TEST_F(TaskTalkTest, ALostStoryBattleKeepsTheLoseLinesAndEndsWithTheDefeatWindow) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    server_->ClearReceived();
    auto task = MakeTask(won ? 8201 : 8202, State::任务进行中);
    Target(*task, {11, 0});
    ASSERT_TRUE(StartTalk(task, MakeTalk(962, {{"60", "Fight!", "true"},
                                               {"60", "You won.", "", "win"},
                                               {"60", "You lost.", "", "lose"},
                                               {"60", "Either way."}})));
    ASSERT_NO_FATAL_FAILURE(Next());
    // The battle entry opens; entering sends the battle request.
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinSpeakDramaEnter") != nullptr; }));
    auto* enter = dynamic_cast<WinSpeakDramaEnter*>(WindowManager::Instance()->GetWindow("WinSpeakDramaEnter"));
    ASSERT_NE(enter, nullptr);
    ASSERT_TRUE(enter->clickCallBack);
    enter->clickCallBack();
    ASSERT_TRUE(WaitRequests<Pb::DramaInfo>(PbID::Message::TaskCreateDramaBattle, 1));
    EXPECT_EQ(Requests<Pb::DramaInfo>(PbID::Message::TaskCreateDramaBattle)[0].id(), task->TaskID);
    // Another kind of battle ending changes nothing.
    Messenger::Broadcast("BattleFinishNotify", int32_t{14}, true);
    EXPECT_EQ(Talk()._talkIndex, 0);
    Messenger::Broadcast("BattleFinishNotify", int32_t{3}, won);
    Step(1);
    EXPECT_EQ(Line(), won ? "You won." : "You lost.");
    ASSERT_NO_FATAL_FAILURE(Next());
    Step(1);
    EXPECT_EQ(Line(), "Either way.");
    ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
    EXPECT_EQ(Listed("WinDefeatedPop") != nullptr, !won);
    if (auto defeat = Listed("WinDefeatedPop")) WindowManager::Instance()->CloseWindow(defeat->Win());
    Step();
  }
}

// A guide battle from the enter window: the request carries the condition's
// guide id, the guide battle's skill guide starts, and only the end of a
// guide battle moves the talk on.
TEST_F(TaskTalkTest, AGuideBattleSendsItsGuideIdAndResumesOnAGuideBattlesEnd) {
  std::vector<int32_t> guides;
  Messenger::Listener listener;
  listener.AddListener<int32_t>(MapGuideEvents::kStartGuide,
                                Messenger::Callback<int32_t>([&](int32_t id) { guides.push_back(id); }));
  auto task = MakeTask(8401, State::任务进行中);
  Target(*task, {100, 7});
  ASSERT_TRUE(StartTalk(task, MakeTalk(964, {{"60", "Learn!", "true"}, {"60", "Well done.", "", "win"}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinSpeakDramaEnter") != nullptr; }));
  auto* enter = dynamic_cast<WinSpeakDramaEnter*>(WindowManager::Instance()->GetWindow("WinSpeakDramaEnter"));
  ASSERT_TRUE(enter && enter->clickCallBack);
  enter->clickCallBack();
  ASSERT_TRUE(WaitRequests<Pb::NoviceGuideBattleReqOrRsp>(PbID::Message::CreateNoviceGuideBattle, 1));
  EXPECT_EQ(Requests<Pb::NoviceGuideBattleReqOrRsp>(PbID::Message::CreateNoviceGuideBattle)[0].noviceguideid(), 7);
  EXPECT_EQ(guides, std::vector<int32_t>{TaskTalk::kNoviceGuide});
  Messenger::Broadcast("BattleFinishNotify", int32_t{3}, true);  // a story battle's end
  Step();
  EXPECT_EQ(Talk()._talkIndex, 0);
  Messenger::Broadcast("BattleFinishNotify", int32_t{TaskTalk::kGuideBattleType}, true);
  Step(1);
  EXPECT_EQ(Line(), "Well done.");
  listener.RemoveAllListener();
}

TEST_F(TaskTalkTest, AnErrorAnswerToTheBattleRequestShowsItsTipAndTheTalkWaitsForTheBattle) {
  auto task = MakeTask(8301, State::任务进行中);
  Target(*task, {11, 0});
  ASSERT_TRUE(StartTalk(task, MakeTalk(963, {{"60", "Fight!", "true"}, {"60", "After."}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinSpeakDramaEnter") != nullptr; }));
  auto* enter = dynamic_cast<WinSpeakDramaEnter*>(WindowManager::Instance()->GetWindow("WinSpeakDramaEnter"));
  ASSERT_TRUE(enter && enter->clickCallBack);
  enter->clickCallBack();
  ASSERT_TRUE(WaitRequests<Pb::DramaInfo>(PbID::Message::TaskCreateDramaBattle, 1));
  ASSERT_TRUE(Pump([] { return Dialog() && !Dialog()->Node("DialogTalk")->activeSelf(); }));
  // The server refuses: its code shows as a tip, and the talk stays on its
  // step, waiting for the battle's end.
  const size_t tips = Tips().size();
  ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::TaskCreateDramaBattle), {}, 5001));
  ASSERT_TRUE(Pump([&] { return Tips().size() > tips; }));
  Step(1);
  EXPECT_FALSE(Dialog() && Dialog()->Node("DialogTalk")->activeSelf());
  EXPECT_EQ(Talk()._talkIndex, 0);
  Messenger::Broadcast("BattleFinishNotify", int32_t{3}, true);
  ASSERT_TRUE(Pump([] { return Line() == "After."; }));
  EXPECT_EQ(Talk()._talkIndex, 1);
}

TEST_F(TaskTalkTest, ARewardChoiceResumesWhenTheChoiceClosesAndAnOldWaitStaysWithANewTalk) {
  // The choice plays its cutscene first (the pet choice follows in it).
  auto task = MakeTask(8401, State::任务进行中);
  Target(*task, {22, 91, 78});
  ASSERT_TRUE(StartTalk(task, MakeTalk(964, {{"60", "Choose.", "true"}, {"60", "Chosen."}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  EXPECT_EQ(Talk()._talkIndex, 0);
  // The choice's answer (70022) alone moves nothing: the talk waits for the
  // choice to close.
  NDCTask::SendTaskTargetTaskSelectAward(8401, {0}, 1);
  ASSERT_TRUE(WaitRequests<Pb::Task_TargetTaskSelectAward>(PbID::Message::TaskTargetTaskSelectAward, 1));
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::TaskTargetTaskSelectAward,
                                   Pb::Task_TargetTaskSelectAward_Response()));
  Settle();
  EXPECT_EQ(Talk()._talkIndex, 0);
  Messenger::Broadcast(WinShowTimeChoosePet::kFinishEvent);
  ASSERT_TRUE(Pump([] { return Line() == "Chosen."; }));
  EXPECT_EQ(Talk()._talkIndex, 1);

  // A new talk while a gather waits starts at once at its first line; the
  // gather keeps its subscription and, when it ends, moves the talk then
  // running on.
  auto gather = MakeTask(8402, State::任务进行中);
  auto point = std::make_shared<Config::CollectionData>();
  point->collection_id = 12;
  Config::CollectionData::CollectionDataConfigDic.Set(12, point);
  Target(*gather, {9, 12, 1});
  ASSERT_TRUE(StartTalk(gather, MakeTalk(965, {{"60", "Gather.", "true"}, {"60", "Gathered."}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  auto plain = MakeTask(8403, State::任务已完成);
  ASSERT_TRUE(StartTalk(plain, MakeTalk(966, {{"60", "Other."}, {"60", "Talk."}})));
  EXPECT_EQ(Talk()._talkIndex, 0);
  EXPECT_TRUE(Talk()._waitRemoveNpcsList.empty());
  Messenger::Broadcast(Collection::kFinishedEvent);
  ASSERT_TRUE(Pump([] { return Line() == "Talk."; }));
  EXPECT_EQ(Talk()._talkIndex, 1);
}

TEST_F(TaskTalkTest, AControlLineWithoutATargetUnderWayStaysOnItsLine) {
  auto task = MakeTask(8501, State::任务进行中);
  ASSERT_TRUE(StartTalk(task, MakeTalk(967, {{"60", "Stuck?", "true"}, {"60", "Never shown."}})));
  ASSERT_NO_FATAL_FAILURE(Next());
  Step();
  ASSERT_NO_FATAL_FAILURE(Next());
  Step();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Talk()._talkIndex, 0);
  EXPECT_EQ(Line(), "Stuck?");
}

TEST_F(TaskTalkTest, TheTalksEndRemovesThePutOffTaskNpcs) {
  auto local = Row(70, {});
  local->npc_type = 2;
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(*local);
  ASSERT_NE(npc, nullptr);
  auto task = MakeTask(8601, State::任务已完成);
  ASSERT_TRUE(StartTalk(task, MakeTalk(968, {{"60", "Bye."}})));
  Talk()._waitRemoveNpcsList = {999, 70};  // 999 has no row: the pass ends there
  ExpectError("找不到此npc999");
  ASSERT_NO_FATAL_FAILURE(Next());
  ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  EXPECT_NE(CharacterManager::Singleton().GetNpcById(70), nullptr);
  EXPECT_EQ(Talk()._waitRemoveNpcsList, (std::vector<int32_t>{999, 70}));
  // Without the missing row the pass removes the NPC and empties the list.
  Talk()._waitRemoveNpcsList = {70};
  Talk().RemovePutOffNpcs();
  EXPECT_EQ(CharacterManager::Singleton().GetNpcById(70), nullptr);
  EXPECT_TRUE(Talk()._waitRemoveNpcsList.empty());
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {

TEST_F(TaskTalkTest, ATalkPlaysOneNpcVoiceOfItsChoosing) {
  auto row = Row(61, {});
  row->npc_talk_Sound = {{0, 78, 1}};
  auto voice = std::make_shared<Config::SpeakVoice>();
  voice->id = 78;
  voice->music_id = "event:/voice/npc_talk";
  Config::SpeakVoice::SpeakVoiceConfigDic.Set(78, voice);
  Push(61, *row, 32);
  auto task = MakeTask(8701, State::任务已完成);
  ASSERT_TRUE(StartTalk(task, MakeTalk(969, {{"61", "One."}, {"61", "Two."}, {"61", "Three.", "", "", "event:/voice/own"}})));
  EXPECT_EQ(Dialog()->Sound_asst, "event:/voice/npc_talk");
  ASSERT_NO_FATAL_FAILURE(Next());
  EXPECT_EQ(Dialog()->Sound_asst, "");
  ASSERT_NO_FATAL_FAILURE(Next());
  EXPECT_EQ(Dialog()->Sound_asst, "");  // the talk's voice was chosen: none more
  // A second talk chooses again.
  ASSERT_TRUE(StartTalk(task, MakeTalk(970, {{"61", "Again."}})));
  EXPECT_EQ(Dialog()->Sound_asst, "event:/voice/npc_talk");
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {

// A battle that runs until the test ends it.
class RunningBattle : public MapBattle {
 public:
  int64_t BattleGroundId() const override { return 1; }
  const std::string& BattleToken() const override { return token_; }
  int64_t NowTime() const override { return 0; }
  void update() override {}
  void CloseBattle() override {}
  int32_t BattleKind() const override { return 2; }

 private:
  std::string token_ = "running";
};

TEST_F(TaskTalkTest, ALineDueDuringABattleWaitsForItsEnd) {
  auto task = MakeTask(8801, State::任务已完成);
  ASSERT_TRUE(StartTalk(task, MakeTalk(971, {{"60", "Before."}, {"60", "After the fight."}})));
  Scene()->battle = std::make_shared<RunningBattle>();
  ASSERT_NO_FATAL_FAILURE(Next());
  EXPECT_FALSE(Dialog()->Node("DialogTalk")->activeSelf());
  EXPECT_EQ(Talk()._talkIndex, 1);
  // Asked again while it runs, the line still waits for the same end.
  Talk().ShowSpeak();
  Scene()->battle = nullptr;
  Messenger::Broadcast("BattleFinishNotify", int32_t{2}, true);
  Step(2);
  EXPECT_TRUE(Dialog()->Node("DialogTalk")->activeSelf());
  EXPECT_EQ(Line(), "After the fight.");
  EXPECT_EQ(Talk()._talkIndex, 1);
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {

// The walk to an area from inside a dungeon: the event row names the
// dungeon it lies in by the dungeon's id (the map entry's), which the map
// row does not carry.
class DungeonTalkTest : public TaskTalkTest {
 protected:
  static constexpr int32_t kDungeon = 3101;
  void SetUp() override {
    TaskTalkTest::SetUp();
    if (HasFatalFailure()) return;
    map_->Expect(7002, maptest::kRoleId, "tok-copy");
    ASSERT_TRUE(map_->SendEnter(map_->Enter(maptest::kCopyMap, 7002, "tok-copy", 0, kDungeon)));
    ASSERT_TRUE(Pump([] {
      MapScene* scene = Scene();
      return scene && scene->mapConfig && scene->mapConfig->map_id == maptest::kCopyMap && scene->mapClient &&
             scene->mapClient->authenticated;
    }, 900));
    Pb::Map_RoleCreate create;
    *create.add_roles() = maptest::MapScript::Role(maptest::kRoleId, 0, 0);
    ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
    ASSERT_TRUE(Pump([] { return Me() != nullptr; }));
    MapPath::StartRecording();
  }
  void TearDown() override {
    MapPath::StopRecording();
    Config::MapEvent::MapEventConfigDic.Clear();
    TaskTalkTest::TearDown();
  }
};

TEST_F(DungeonTalkTest, AnAreaStepLeavesOnlyADungeonOtherThanTheOneItsEventRowNames) {
  // Its lines are narration, whose speaker -1 no NPC of the map is.
  ExpectError("该地图上没有找到此npc：-1");
  struct Case {
    const char* what;
    int32_t mapRefId;
    bool leaves;
  };
  const Case cases[] = {
      {"the dungeon the player is in", kDungeon, false},
      {"another dungeon", kDungeon + 1, true},
      {"no dungeon named", 0, false},
  };
  int32_t id = 8900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WinHome::calls.clear();
    MapPath::Recorded().clear();
    auto zone = std::make_shared<Config::MapEvent>();
    zone->zone_id = ++id;
    zone->map_id = maptest::kCopyMap;
    zone->map_ref_id = c.mapRefId;
    zone->zone_center = {4, 0, 6};
    zone->zone_range = 2;
    Config::MapEvent::MapEventConfigDic.Set(id, zone);
    auto task = MakeTask(id, State::任务进行中);
    Target(*task, {26, id});
    ASSERT_TRUE(StartTalk(task, MakeTalk(990, {{"-1", "Go over there.", "true"}, {"-1", "Arrived."}})));
    ASSERT_TRUE(DialogShows("PlotTalk"));
    ASSERT_NO_FATAL_FAILURE(Next());
    EXPECT_EQ(WinHome::Called("LeaveCopy"), c.leaves);
    if (c.leaves) {
      EXPECT_TRUE(MapPath::Recorded().empty());
    } else {
      ASSERT_EQ(MapPath::Recorded().size(), 1u);
      EXPECT_EQ(MapPath::Recorded()[0].point, (engine::Vector3{4, 0, 6}));
      EXPECT_EQ(MapPath::Recorded()[0].mapId, maptest::kCopyMap);
    }
    // The talk waits hidden for the arrival either way.
    EXPECT_EQ(Talk()._talkIndex, 0);
    EXPECT_FALSE(DialogShows("PlotTalk"));
  }
}

}  // namespace
}  // namespace npctest
