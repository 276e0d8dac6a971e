// The map side of tasks: task NPCs by map, the tasks on the NPCs' task
// plug-ins, removal kept for the next task and put off during a talk,
// gather points by what is still missing, and the map's attach.

#include <gtest/gtest.h>

#include "TaskTestSupport.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/NpcTaskPlug.h"
#include "model/Pet.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "tables/DialogueTables.h"
#include "world/Collection.h"

namespace tasktest {
namespace {

namespace M = PbID::Message;
using fixtures::TaskScript;
// The kind is the first number of a condition given to AddLimit and also the first argument of the
// Leaf the server reports for it. In these tests the two always agree, so a changed kind must
// change in both places.
constexpr int32_t kTalk = 5;
constexpr int32_t kGather = 9;
constexpr int32_t kFight = 6;

// Starts each test on map 10 of type 1. The helpers answer from the live NPC and collection
// registries, so the tests check what stands on the map and not only what the messages said.
class TaskMapTest : public TaskTest {
 protected:
  // The map fields are filled before the base set-up runs, so they are in place when it does its
  // work.
  void SetUp() override {
    mapId_ = 10;
    mapType_ = 1;
    TaskTest::SetUp();
  }
  // The count is taken before sending because view calls add up over the test. Waiting for more
  // than that count ties the wait to this push, not to an earlier one. False means that the push
  // failed or that no new call came.
  bool Push(const std::vector<Pb::TaskState>& states) {
    const int before = viewCalls(NDCTask::kRecTaskTaskStateChanged);
    if (!script_->PushStates(states)) return false;
    return Pump([&] { return viewCalls(NDCTask::kRecTaskTaskStateChanged) > before; });
  }
  static NPC* Npc(int32_t id) { return NDCTask::FindNpc(id); }
  // False covers three cases: no NPC, an NPC without a task plug-in, and a plug-in without the
  // task. A test that needs to tell them apart checks Npc as well.
  static bool Offers(int32_t npcId, int32_t taskId) {
    NPC* npc = Npc(npcId);
    return npc && npc->TaskPlugin && npc->TaskPlugin->taskList.count(taskId) != 0;
  }
  // Uses find rather than operator[], so asking about a collection without points does not add an
  // entry for it.
  static size_t Points(int32_t collectionId) {
    auto it = Collection::mapCollections.find(collectionId);
    return it == Collection::mapCollections.end() ? 0 : it->second.size();
  }
};

TEST_F(TaskMapTest, TaskNpcsAreMadeOnTheirMapsAndMapNpcsNeverAre) {
  struct Case {
    const char* what;
    int32_t mapId, mapType;
    int64_t dungeon;
    int32_t npcType, npcMap;
    std::vector<int32_t> copies;
    bool made;
  };
  // Outside dungeons, the NPCs that are made have a map number equal to the map's type (1 or 3) or
  // to its id (10). In the dungeon rows npcMap is 99, which matches neither, so only the list
  // decides: 7 is in {6, 7}, 8 is not.
  const std::vector<Case> cases = {
      {"world map, npc of the world map", 10, 1, 0, 2, 1, {}, true},
      {"world map, npc of map 10", 10, 1, 0, 2, 10, {}, true},
      {"world map, npc of map 11", 12, 4, 0, 2, 11, {}, false},
      {"dungeon listed", 20, 2, 7, 2, 99, {6, 7}, true},
      {"dungeon not listed", 20, 2, 8, 2, 99, {6, 7}, false},
      {"world boss map", 30, 3, 0, 2, 3, {}, true},
      {"a map npc is only looked up", 10, 1, 0, 1, 10, {}, false},
  };
  int32_t id = 600;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own task and NPC, 601 with 5601 up to 607 with 5607, so an NPC left by an
    // earlier case cannot satisfy a later one.
    ++id;
    const int32_t npcId = 5000 + id;
    StandOnMap(c.mapId, c.mapType, c.dungeon);
    AddNpc(npcId, c.npcType, c.npcMap, c.copies);
    AddTask(id, 3, {}, npcId);
    ASSERT_TRUE(Push({TaskScript::State(id, 2)}));
    EXPECT_EQ(Npc(npcId) != nullptr, c.made);
    EXPECT_EQ(Offers(npcId, id), c.made);
  }
  EXPECT_TRUE(log().Contains("的非剧情npc"));
}

TEST_F(TaskMapTest, AStepNeedsItsNpcsOffersItsTalkAndTheHandInLeavesThem) {
  AddNpc(51, 2, 10);
  AddNpc(52, 2, 10);
  AddSpeak(71, 51, {51, 52});
  // The step needs both NPCs, but talk 71 belongs to 51 alone. The task's last argument makes 52
  // the one it is handed in to.
  AddLimit(1, {{kTalk, 71}}, {71}, {51, 52});
  AddTask(401, 2, {1}, 0, 52);
  ASSERT_TRUE(Push({TaskScript::State(401, 3, TaskScript::Serial({TaskScript::Leaf(kTalk, 2)}))}));
  ASSERT_NE(Npc(51), nullptr);
  ASSERT_NE(Npc(52), nullptr);
  EXPECT_TRUE(Offers(51, 401));
  EXPECT_FALSE(Offers(52, 401));
  // With the talk leaf finished and the task in state 4, the offer moves from 51 to 52 while both
  // NPCs are still standing.
  ASSERT_TRUE(Push({TaskScript::State(401, 4, TaskScript::Serial({TaskScript::Leaf(kTalk, 3)}))}));
  EXPECT_FALSE(Offers(51, 401));
  EXPECT_TRUE(Offers(52, 401));
  // Handed in: the step's NPCs go with the task.
  Pb::Task_TasksStateRemoved_Notify removal;
  // Only the id inside the value is set and the entry's key stays 0, so the removal has to go by
  // the value.
  removal.add_tasktasksstateremovednotify()->mutable_value()->set_id(401);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskTaskStateRemoved), removal, NDCTask::kRecTaskStateRemoved));
  Settle(2);
  EXPECT_EQ(Npc(51), nullptr);
  EXPECT_EQ(Npc(52), nullptr);
}

TEST_F(TaskMapTest, FinishingKeepsTheNpcsOfTheNextTasksFirstStep) {
  AddNpc(61, 2, 10);
  AddNpc(62, 2, 10);
  // The two steps share only NPC 62. Finishing 411 must therefore drop 61 and keep 62, which 412's
  // first step lists too.
  AddLimit(2, {{kFight, 1}}, {0}, {61, 62});
  AddLimit(3, {{kFight, 1}}, {0}, {62});
  AddTask(411, 2, {2}, 0, 0, 412);
  AddTask(412, 2, {3});
  ASSERT_TRUE(Push({TaskScript::State(411, 3, TaskScript::Serial({TaskScript::Leaf(kFight, 2)})),
                    TaskScript::State(412, 3, TaskScript::Serial({TaskScript::Leaf(kFight, 2)}))}));
  ASSERT_NE(Npc(61), nullptr);
  // No removal notice is sent here: the change of 411 to state 5 is enough to clear its NPCs.
  ASSERT_TRUE(Push({TaskScript::State(411, 5, TaskScript::Serial({TaskScript::Leaf(kFight, 3)}, 3))}));
  Settle(2);
  EXPECT_EQ(Npc(61), nullptr);
  EXPECT_NE(Npc(62), nullptr) << "the next task's step still needs it";
}

TEST_F(TaskMapTest, NpcsStillSpeakingInTheRunningTalkWaitForItsEnd) {
  AddNpc(81, 2, 10);
  AddNpc(82, 2, 10);
  AddLimit(4, {{kFight, 1}}, {0}, {81});
  AddLimit(5, {{kFight, 1}}, {0}, {82});
  AddTask(421, 2, {4, 5});
  ASSERT_TRUE(Push({TaskScript::State(
      421, 3, TaskScript::Serial({TaskScript::Leaf(kFight, 2), TaskScript::Leaf(kFight, 1)}))}));
  ASSERT_NE(Npc(81), nullptr);
  // The talk of the finished step plays on; its speaker stays until it ends.
  AddSpeak(91, 81, {82, 81, 9999});
  TaskTalk* talk = TaskTalk::Instance();
  ASSERT_NE(talk, nullptr);
  // The running talk is set by hand instead of being played. Counted from zero, entry 1 of the
  // speakers {82, 81, 9999} is 81, the NPC that the finished step would give up.
  talk->_currSpeak = Config::TaskSpeak::GetTaskSpeak(91);
  talk->_talkIndex = 1;
  // Leaf one is finished and leaf two is now under way, so 82 is needed by the current step. Only
  // 81 is due to go, and it is put on the waiting list instead.
  ASSERT_TRUE(Push({TaskScript::State(
      421, 3, TaskScript::Serial({TaskScript::Leaf(kFight, 3), TaskScript::Leaf(kFight, 2)}))}));
  Settle(2);
  EXPECT_NE(Npc(81), nullptr);
  EXPECT_NE(Npc(82), nullptr);
  EXPECT_EQ(talk->_waitRemoveNpcsList, std::vector<int32_t>{81});
  // With no talk running, 81 staying through the next pass can only come from the unknown id ahead
  // of it.
  talk->_currSpeak = nullptr;
  // An id without a row ends the pass: the NPCs after it stay, and so does the list.
  ExpectError("找不到此npc4242");
  // The unknown id goes in at the front so that the pass meets it before 81.
  talk->_waitRemoveNpcsList.insert(talk->_waitRemoveNpcsList.begin(), 4242);
  talk->RemovePutOffNpcs();
  Settle(2);
  EXPECT_NE(Npc(81), nullptr);
  EXPECT_EQ(talk->_waitRemoveNpcsList, (std::vector<int32_t>{4242, 81}));
}

TEST_F(TaskMapTest, GatherPointsFillWhatIsStillMissingOnTheirMapOnly) {
  struct Case {
    const char* what;
    int32_t mapId, mapType;
    int64_t dungeon;
    int present;
    size_t after;
  };
  // Missing is needed minus done: 5 - 2 = 3. With one point already there the request is 3 - 1 =
  // 2, and since CreateCollectionsUpTo takes a total, the map ends with 2 points, not 3.
  const std::vector<Case> cases = {
      {"5 needed, 2 done, none there", 10, 1, 0, 0, 3},
      {"5 needed, 2 done, 1 there: asks for 2", 10, 1, 0, 1, 2},
      {"another world map", 11, 1, 0, 0, 0},
      {"a listed dungeon", 20, 2, 7, 0, 3},
      {"a dungeon not listed", 20, 2, 8, 0, 0},
  };
  int32_t id = 430;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    const int32_t collection = 300 + id;
    StandOnMap(c.mapId, c.mapType, c.dungeon);
    auto row = AddCollection(collection, 10, {7}, 6);
    if (c.present > 0) Collection::CreateCollectionsUpTo(row, c.present);
    AddLimit(id, {{kGather, collection, 5}});
    AddTask(id, 2, {id});
    ASSERT_TRUE(Push({TaskScript::State(id, 3, TaskScript::Serial({TaskScript::Leaf(kGather, 2, 2)}))}));
    EXPECT_EQ(Points(collection), c.after);
  }
  // Removing the task takes every point of its steps.
  Pb::Task_TasksStateRemoved_Notify removal;
  // Task 431 is the first case's, with collection 731, where the loop counted 3 points.
  removal.add_tasktasksstateremovednotify()->mutable_value()->set_id(431);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskTaskStateRemoved), removal, NDCTask::kRecTaskStateRemoved));
  Settle(2);
  EXPECT_EQ(Points(731), 0u);
}

TEST_F(TaskMapTest, TheGatherPassFillsThePointsOfEveryTaskOnTheMap) {
  // Two gather steps reported while the player stands elsewhere: no points.
  StandOnMap(11, 1);
  for (int32_t id : {451, 452}) {
    AddCollection(300 + id, 10, {}, 6);
    AddLimit(id, {{kGather, 300 + id, 4}});
    AddTask(id, 2, {id});
    ASSERT_TRUE(Push({TaskScript::State(id, 3, TaskScript::Serial({TaskScript::Leaf(kGather, 2, 1)}))}));
  }
  EXPECT_EQ(Points(751) + Points(752), 0u);
  StandOnMap(10, 1);
  // Each step needs 4 and has 1 done, so each collection gets 3 points. The pass is called
  // directly, without a new state notice.
  task()->OnAllTaskCreateCollection();
  EXPECT_TRUE(log().Contains("开始创建任务采集物------"));
  EXPECT_EQ(Points(751), 3u);
  EXPECT_EQ(Points(752), 3u);
  // A second pass adds nothing: the points are there.
  task()->OnAllTaskCreateCollection();
  EXPECT_EQ(Points(751), 3u);
}

TEST_F(TaskMapTest, TheMapAttachCoversEveryTaskAndALateMapWaitsForTheLatestTask) {
  AddNpc(55, 2, 10);
  AddNpc(56, 2, 10);
  AddTask(441, 3, {}, 55);
  AddTask(442, 3, {}, 56);
  // No map row yet: only the latest task waits.
  StandOnMap(0, 0);
  // Neither task has a step, so the only NPC each can bring is the one named in its row, 55 or 56.
  ASSERT_TRUE(Push({TaskScript::State(441, 2)}));
  ASSERT_TRUE(Push({TaskScript::State(442, 2)}));
  StandOnMap(10, 1);
  Settle(3);
  EXPECT_EQ(Npc(55), nullptr);
  EXPECT_NE(Npc(56), nullptr);
  // The map's attach, as the main map scene raises it, covers both.
  Messenger::Broadcast(NDCTask::kAttachTasksEvent);
  EXPECT_NE(Npc(55), nullptr);
  EXPECT_TRUE(Offers(55, 441));
  EXPECT_TRUE(Offers(56, 442));
}

}  // namespace
}  // namespace tasktest

namespace tasktest {
namespace {

TEST_F(TaskMapTest, AMapNpcTheServerPlacedTakesItsTaskAndIsNeverRemoved) {
  AddNpc(2301, 1, 10);
  AddTask(451, 3, {}, 2301);
  // The NPC is of type 1, which a task only looks up, so it has to stand on the map before the
  // task's state arrives.
  for (const auto& npc : TaskScript::NearPlayer({2301}, 0, 0))
    ASSERT_NE(CharacterManager::Singleton().CreateServerNpc(npc), nullptr);
  ASSERT_TRUE(Push({TaskScript::State(451, 2)}));
  EXPECT_TRUE(Offers(2301, 451));
  Pb::Task_TasksStateRemoved_Notify removal;
  removal.add_tasktasksstateremovednotify()->mutable_value()->set_id(451);
  ASSERT_TRUE(PushUntilView(PbID::ToUInt(M::TaskTaskStateRemoved), removal, NDCTask::kRecTaskStateRemoved));
  Settle(2);
  EXPECT_NE(Npc(2301), nullptr);
}

}  // namespace
}  // namespace tasktest

namespace tasktest {
namespace {

// The player enters with a talk step under way and a gather step; the
// map's attach then stands the step's NPC, offers the talk and lays out the
// gather points.
class TaskEnterGameTest : public TaskMapTest {
 protected:
  // The table rows and the entry data are filled before the base set-up, since the tasks must
  // already be part of what the player enters with.
  void SetUp() override {
    AddNpc(57, 2, 10);
    AddNpc(58, 1, 10);
    AddSpeak(77, 58, {58});
    AddLimit(461, {{kTalk, 77}}, {77}, {57});
    AddCollection(761, 10, {}, 4);
    AddLimit(462, {{kGather, 761, 2}});
    AddTask(461, 2, {461});
    AddTask(462, 3, {462});
    enter_.tasks = {TaskScript::State(461, 3, TaskScript::Serial({TaskScript::Leaf(kTalk, 2)})),
                    TaskScript::State(462, 3, TaskScript::Serial({TaskScript::Leaf(kGather, 2)}))};
    enter_.guides = {3};
    TaskMapTest::SetUp();
  }
};

// No state notice is pushed here: the tasks come from the entry data alone. Gather step 462 needs
// 2 and reports nothing done, hence the 2 points.
TEST_F(TaskEnterGameTest, TheMapsAttachCoversTheTasksThePlayerEnteredWith) {
  EXPECT_EQ(Model::User::Me->CompleteGuidesList, std::vector<int32_t>{3});
  ASSERT_NE(Model::User::Me->m_TaskManager->GetTask(461), nullptr);
  Messenger::Broadcast(NDCTask::kAttachTasksEvent);
  EXPECT_NE(Npc(57), nullptr);
  EXPECT_EQ(Npc(58), nullptr) << "a map NPC is the map's to make";
  EXPECT_EQ(Points(761), 2u);
}

}  // namespace
}  // namespace tasktest
