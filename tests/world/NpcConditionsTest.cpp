// The main map's NPC conditions: tasks at creation and on task changes,
// hour windows of the sky clock, a player record that arrives late, and
// the family-battle flags and circles.
#include <gtest/gtest.h>

#include "engine/assets/SceneObjectTemplate.h"
#include "model/Family.h"
#include "engine/sky/SkyWeather.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "tables/FamilyTables.h"
#include "tables/TaskTables.h"
#include "world/FamilyBattleFort.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

using Row = Config::Array<int32_t>;

class NpcConditionsTest : public MapFixture {
 protected:
  // The NPC table and its per-map lists start empty (an earlier map kept
  // its list of common NPCs, and a load keeps the lists).
  static void EmptyNpcTable() {
    Config::Rows<Config::NPCData> none;
    Config::NPCData::InitConfigs(none);
    Config::NPCData::mapNpcDic.Clear();
    Config::NPCData::mapCommonNpcDic.Clear();
    Config::NPCData::mapCampNpcDic.Clear();
    Config::NPCData::fbCommonNpcDic.Clear();
  }
  void SetUp() override {
    MapFixture::SetUp();
    EmptyNpcTable();
  }
  void TearDown() override {
    NDCActivity::GuildBattleOpen = false;
    MapFixture::TearDown();
    EmptyNpcTable();
    Config::Task::TaskConfigs.Clear();
    Config::FamilyBattle::FortsByFortIdDic.Clear();
    Config::FamilyBattle::RebornDataByCityDic.Clear();
    Config::CityData::CityDataConfigDic.Clear();
  }
  // A common NPC row of the world map with `conditions`.
  static Config::Ptr<Config::NPCData> NpcRow(int32_t id, std::vector<Row> conditions) {
    auto row = std::make_shared<Config::NPCData>(id);
    row->npc_type = 1;
    row->npc_map = kWorldMap;
    row->npc_position = {10, 0, 20};
    row->npc_condition.Assign(std::move(conditions));
    Config::NPCData::NPCDataConfigDic.Set(id, row);
    return row;
  }
  static void TaskRow(int32_t id, int32_t plot) {
    auto row = std::make_shared<Config::Task>();
    row->id = id;
    row->plot = plot;
    Config::Task::TaskConfigs.Set(id, row);
  }
  static Model::TaskManager& Tasks() { return *Model::User::Me->m_TaskManager; }
  static void Hold(int32_t task) {
    Pb::TaskState state;
    state.set_taskid(task);
    state.set_state(1);
    Tasks().AddOrUpdateTask(state, false);
  }
  static void Finish(int32_t plot) {
    Pb::TaskPlotState done;
    done.set_plotid(plot);
    Tasks().AddComplatedTaskPlot(done);
  }
  static NPC* Npc(int32_t id) { return CharacterManager::Singleton().GetNpcById(id); }
  static MainMapScene* Main() { return dynamic_cast<MainMapScene*>(Scene()); }
  void TaskChange() {
    Messenger::Broadcast("OnPlayerTaskChange");
    Step();
  }
};

TEST_F(NpcConditionsTest, TaskConditionsHideAtCreationShowWhenMetAndRemoveWhenFailing) {
  TaskRow(100, 10);
  TaskRow(200, 20);
  Hold(100);
  // Met once task 100 is complete and handed in.
  NpcRow(501, {Row{1, 100}, Row{3, 100}});
  // Met while task 200 is not complete.
  NpcRow(502, {Row{2, 200}});
  NpcRow(503, {});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ASSERT_TRUE(Npc(501) && Npc(502) && Npc(503));
  EXPECT_TRUE(Npc(501)->IsNeedHide());
  EXPECT_FALSE(Npc(502)->IsNeedHide());
  EXPECT_FALSE(Npc(503)->IsNeedHide());
  EXPECT_EQ(Main()->conditionNpcs[1].size(), 1u);
  EXPECT_EQ(Main()->conditionNpcs[3].size(), 1u);

  Finish(10);  // complete but still held: a failing row is removed, not kept hidden
  TaskChange();
  EXPECT_EQ(Npc(501), nullptr);
  Tasks().RemoveTask(100);  // handed in
  TaskChange();
  ASSERT_TRUE(Npc(501));
  EXPECT_FALSE(Npc(501)->IsNeedHide());

  Hold(200);
  Finish(20);
  TaskChange();
  EXPECT_EQ(Npc(502), nullptr);  // removed, not hidden
}

// The start listens for task changes only once the map is built and its
// connection started: a change before that leaves the NPCs as they were
// made, and the next change after it counts.
TEST_F(NpcConditionsTest, TaskChangesCountOnceTheMapIsBuilt) {
  TaskRow(100, 10);
  Hold(100);
  NpcRow(501, {Row{3, 100}});  // met while task 100 is not held
  map_->Expect(7001, kRoleId, "tok-1");
  ASSERT_TRUE(map_->SendEnter(map_->Enter(kWorldMap, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return Main() && !Main()->conditionNpcs.empty(); }, 900));
  ASSERT_FALSE(Scene()->Inited);
  ASSERT_TRUE(Npc(501));
  EXPECT_TRUE(Npc(501)->IsNeedHide());
  Tasks().RemoveTask(100);
  Messenger::Broadcast("OnPlayerTaskChange");
  ASSERT_TRUE(Npc(501));
  EXPECT_TRUE(Npc(501)->IsNeedHide());

  ASSERT_TRUE(Pump([&] { return Scene()->mapClient && Scene()->mapClient->authenticated; }, 900));
  TaskChange();
  ASSERT_TRUE(Npc(501));
  EXPECT_FALSE(Npc(501)->IsNeedHide());
}

// Each condition row lists its NPC under the row's type, with no check for
// one listed already: the start lists 504 twice under 6, once under 2, and
// a second listing doubles that.
TEST_F(NpcConditionsTest, AnNpcIsListedOncePerConditionRow) {
  auto row = NpcRow(504, {Row{6, 1, 2}, Row{6, 5, 6}, Row{2, 7}});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  EXPECT_EQ(Main()->conditionNpcs[6].size(), 2u);
  EXPECT_EQ(Main()->conditionNpcs[2].size(), 1u);
  Main()->AddConditionNpc(row);
  EXPECT_EQ(Main()->conditionNpcs[6].size(), 4u);
  EXPECT_EQ(Main()->conditionNpcs[2].size(), 2u);
}

struct HourCase {
  std::vector<int32_t> row;
  int32_t hour;
  bool met;
};

void PrintTo(const HourCase& c, std::ostream* os) {
  *os << "row " << ::testing::PrintToString(c.row) << " at hour " << c.hour << (c.met ? ": met" : ": not met");
}

class HourWindowTest : public ::testing::TestWithParam<HourCase> {};

TEST_P(HourWindowTest, EveryWindowOfTheRowCounts) {
  const HourCase& c = GetParam();
  EXPECT_EQ(!MainMapScene::HourInWindows(Row(c.row), c.hour), c.met);
}

INSTANTIATE_TEST_SUITE_P(Windows, HourWindowTest,
                         ::testing::Values(HourCase{{6, 8, 10}, 9, false},       // one window
                                           HourCase{{6, 8, 10}, 8, false},       // bounds included
                                           HourCase{{6, 8, 10}, 10, false},
                                           HourCase{{6, 8, 10}, 11, true},
                                           HourCase{{6, 1, 3, 20, 22}, 2, false},  // the first of two
                                           HourCase{{6, 1, 3, 20, 22}, 21, false},
                                           HourCase{{6, 1, 3, 20, 22}, 12, true},
                                           HourCase{{6, 1, 3, 5, 6, 20, 22}, 5, false},  // a middle one
                                           HourCase{{6}, 5, true}),
                         [](const auto& info) {
                           std::string name = "Row";
                           for (int32_t value : info.param.row) name += "_" + std::to_string(value);
                           return name + "_Hour" + std::to_string(info.param.hour);
                         });

TEST_F(NpcConditionsTest, TheHourChangeRemovesAnHourNpcInsideItsWindowAndBringsItBackOutside) {
  NpcRow(505, {Row{6, 20, 23}});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  ASSERT_TRUE(sky);
  sky->SetTime(12, 0);
  ASSERT_TRUE(Npc(505));
  EXPECT_FALSE(Npc(505)->IsNeedHide());
  sky->SetTime(21, 0);
  EXPECT_EQ(Npc(505), nullptr);
  sky->SetTime(23, 30);  // still inside: stays away
  EXPECT_EQ(Npc(505), nullptr);
  sky->SetTime(6, 0);
  ASSERT_TRUE(Npc(505));
  EXPECT_FALSE(Npc(505)->IsNeedHide());
}

TEST_F(NpcConditionsTest, AConditionCheckedBeforeThePlayerRecordIsAppliedWhenItArrives) {
  TaskRow(100, 10);
  NpcRow(506, {Row{1, 100}});
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  auto me = Model::User::Me;
  Model::User::Me = nullptr;
  auto row = NpcRow(507, {Row{1, 100}});
  EXPECT_TRUE(Main()->CheckNpcCondition(row));
  NPC* npc = CharacterManager::Singleton().CreateLocalNpc(*row);
  StepWithIo(5);
  EXPECT_FALSE(npc->IsNeedHide());
  Model::User::Me = me;
  ASSERT_TRUE(Pump([&] { return npc->IsNeedHide(); }));
}

TEST_F(NpcConditionsTest, FamilyBattleDecorationsAreMadeOnceAndShownOnlyToTakingPart) {
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 31;
  city->map_id = kWorldMap;
  Config::CityData::CityDataConfigDic.Set(31, city);
  auto fort = std::make_shared<Config::FamilyBattle>();
  fort->Id = 1;
  fort->CityId = 31;
  fort->Pos.Assign(std::vector<float>{4, 0, 4});
  fort->RebornPos.Assign(std::vector<float>{8, 0, 8});
  fort->Radius2 = 10;
  Config::FamilyBattle::FortsByFortIdDic.Set(1, fort);
  Config::FamilyBattle::RebornDataByCityDic.Set(31, fort);
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  AddRoleBodies();
  Pb::Map_RoleCreate create;
  *create.add_roles() = fixtures::MapScript::Role(kRoleId, 10, 20);
  ASSERT_TRUE(map_->Send(ClientType::Map, 1010101, create));
  ASSERT_TRUE(Pump([] { return CharacterManager::Singleton().myCharacter.get() != nullptr; }));

  NDCActivity::GuildBattleOpen = true;  // open, but the player is not in it
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  ASSERT_TRUE(Pump([&] { return Main()->familyBattleCircles.size() == 2; }));
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  StepWithIo(10);
  EXPECT_EQ(Main()->familyBattleCircles.size(), 2u);
  EXPECT_EQ(engine::SceneObject::FindComponentsInScene<FamilyBattleFort>().size(), 1u);
  for (const auto& circle : Main()->familyBattleCircles) EXPECT_FALSE(circle->activeSelf());
  const auto& ring = Main()->familyBattleCircles[1];
  EXPECT_EQ(ring->localScale(), (engine::Vector3{2, 1, 2}));
  EXPECT_FLOAT_EQ(ring->position().y, 0.1f);

  CharacterManager::Singleton().myCharacter->SetIsInFamilyBattle(true);
  Messenger::Broadcast(Model::kGuildBattleStateEvent);
  for (const auto& circle : Main()->familyBattleCircles) EXPECT_TRUE(circle->activeSelf());
}

}  // namespace
}  // namespace maptest
