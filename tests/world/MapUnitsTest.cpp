// The map scene's unit and NPC handlers, the NPC model loader, the world
// level and the token's secrecy.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "world/MapFixture.h"
#include "actors/NpcKey.h"
#include "actors/CharacterMotionManager.h"
#include "actors/NpcCampFightPlug.h"

namespace maptest {
namespace {

using NPC = MapScene::NPC;

class MapUnitsTest : public MapFixture {
 protected:
  void SendMap(uint32_t id, const google::protobuf::Message& message) {
    ASSERT_TRUE(map_->Send(ClientType::Map, id, message));
  }
  static CharacterManager& Registry() { return CharacterManager::Singleton(); }
  static Pb::WorldMap_RoleData Role(int64_t id) {
    Pb::WorldMap_RoleData role;
    role.set_id(id);
    return role;
  }
  // A local NPC at (x, 0, z); the placeholder of the entry stands at (10, 0, 20).
  static NPC* Npc(int32_t id, float x, float z, float loadSeconds = 0) {
    Config::NPCData row(id);
    row.npc_type = 1;
    row.npc_position = {x, 0, z};
    row.npc_body = 101;  // a sample pet model
    NPC* npc = Registry().CreateLocalNpc(row);
    npc->loadSeconds = loadSeconds;
    return npc;
  }
  // A quest giver the map server placed (row `proto` is left in the table).
  static NPC* ServerNpc(int32_t mapId, int32_t proto, float x, float z, float loadSeconds) {
    auto row = std::make_shared<Config::NPCData>(proto);
    row->npc_type = 1;
    row->npc_position = {x, 0, z};
    row->npc_body = 101;
    Config::NPCData::NPCDataConfigDic.Set(proto, row);
    Pb::WorldMap_NpcFullData d;
    d.mutable_basedata()->set_mapnpcid(mapId);
    d.mutable_basedata()->set_protoid(proto);
    d.mutable_basedata()->mutable_pos()->set_x(x);
    d.mutable_basedata()->mutable_pos()->set_z(z);
    NPC* npc = Registry().CreateServerNpc(d);
    npc->loadSeconds = loadSeconds;
    return npc;
  }
  // The actor ids whose model load started, in order.
  static std::vector<std::string> Loads() {
    std::vector<std::string> out;
    for (int64_t key : NPC::loadsStarted) out.push_back(std::to_string(key));
    return out;
  }
};

TEST(NpcKeyTest, NegatesTheLow32Bits) {
  EXPECT_EQ(MapNpcKey(12), -12);
  EXPECT_EQ(MapNpcKey((int64_t{1} << 32) + 12), -12);
  EXPECT_EQ(MapNpcKey(2147483647), -2147483647);
  // The narrowest id does not overflow.
  EXPECT_EQ(MapNpcKey(int64_t{1} << 31), int64_t{1} << 31);
}

TEST_F(MapUnitsTest, NoticesReachTheActors) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  ASSERT_TRUE(scene->initPosObj);

  Pb::Map_RoleCreate create;
  *create.add_roles() = Role(kRoleId);
  *create.add_roles() = Role(55);
  SendMap(1010101, create);
  ASSERT_TRUE(Pump([&] { return Registry().GetPlayer(55) != nullptr; }));
  Player* player = Registry().GetPlayer(55);
  // The own actor takes over from the placeholder.
  EXPECT_FALSE(scene->initPosObj);

  auto row = std::make_shared<Config::NPCData>(5);
  Config::NPCData::NPCDataConfigDic.Set(5, row);
  Pb::Map_NpcCreate npcs;
  auto* created = npcs.add_npcs()->mutable_basedata();
  created->set_mapnpcid(12);
  created->set_protoid(5);
  SendMap(1010111, npcs);
  ASSERT_TRUE(Pump([&] { return Registry().GetNpcById(-12) != nullptr; }));
  NPC* npc = Registry().GetNpcById(-12);

  Pb::Map_UnitMove move;
  move.set_id(12);
  move.mutable_nextpos()->set_x(3);
  SendMap(1010115, move);
  ASSERT_TRUE(Pump([&] { return npc->nextPos().x == 3; }));

  // A stop with a position, then one without: the reused stop starts each
  // packet from a zero position and facing, so the second walks to the zero
  // point and takes the facing there.
  Pb::Map_UnitStop stop;
  stop.set_id(55);
  stop.mutable_pos()->set_x(9);
  stop.mutable_pos()->set_z(4);
  SendMap(1010106, stop);
  ASSERT_TRUE(Pump([&] { return player->nextPos().x == 9; }));
  stop.clear_pos();
  stop.mutable_dir()->set_x(1);
  SendMap(1010106, stop);
  ASSERT_TRUE(Pump([&] { return player->nextPos().x == 0; }));
  EXPECT_EQ(player->nextPos(), engine::Vector3::zero());
  EXPECT_EQ(player->stopMoveDir, (engine::Vector3{1, 0, 0}));

  Pb::Unit_PlayAction action;
  action.set_id(55);
  action.set_action(0);
  SendMap(1010107, action);
  ASSERT_TRUE(Pump([&] { return player->motionManager->interrupt(); }, 30));
  action.set_action(8);
  SendMap(1010107, action);
  ASSERT_TRUE(Pump([&] {
    return player->motionManager->currPlayAnimation &&
           player->motionManager->currPlayAnimation->animation == "attack_act";
  }));

  Pb::Map_RoleUpdate_Notify update;
  update.mutable_userdata()->set_id(99);
  SendMap(1010103, update);
  ASSERT_TRUE(Pump([&] { return log().Contains("没有找到玩家,99"); }));

  Pb::Fight_UnitDestroy destroy;
  destroy.add_ids(55);
  SendMap(1010102, destroy);
  ASSERT_TRUE(Pump([&] { return Registry().GetPlayer(55) == nullptr; }));

  Pb::Map_NpcRemove remove;
  remove.add_npcids(12);
  SendMap(1010112, remove);
  ASSERT_TRUE(Pump([&] { return Registry().GetNpcById(-12) == nullptr; }));
  Config::NPCData::NPCDataConfigDic.Clear();
}

// Nearest first, one at a time, at least 0.125 s apart; ties by id.
TEST_F(MapUnitsTest, NpcModelsLoadNearestFirstOneAtATime) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  scene->timeNextLoadNPC = 0;
  NPC* far = Npc(301, 10, 40);     // 20 away
  NPC* tieB = Npc(303, 15, 20);    // 5 away
  NPC* tieA = Npc(302, 5, 20);     // 5 away, smaller id
  for (NPC* npc : {far, tieB, tieA}) scene->LoadNPCModel(npc);
  EXPECT_EQ(scene->npcToLoad.size(), 3u);
  Step(0.01);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"302"}));
  Step(0.1);
  EXPECT_EQ(Loads().size(), 1u);
  ASSERT_TRUE(Pump([&] { return Loads().size() == 3; }));
  EXPECT_EQ(Loads(), (std::vector<std::string>{"302", "303", "301"}));
  ASSERT_TRUE(Pump([&] { return far->mainBody && tieB->mainBody && tieA->mainBody; }));
}

TEST_F(MapUnitsTest, AFarLoadSpacesTheNextAndAHungLoadIsDroppedAfterThreeSeconds) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  GraphicSettings::qualitySetting().playerCullDistances = 60;
  // A server NPC: the registry's activity check keeps it switched on, so
  // only the loader's own time-out ends the wait.
  NPC* hung = ServerNpc(401, 401, 12, 20, -1);  // never finishes
  NPC* far = Npc(402, 10, 80);       // 60 away (cull distance 60 + 5 lets it load)
  NPC* next = Npc(403, 10, 90);      // 70 away: beyond cull + 5, never loads
  for (NPC* npc : {hung, far, next}) scene->LoadNPCModel(npc);
  Step(0.01);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"-401"}));
  StepFrames(29, 0.1);
  EXPECT_EQ(Loads().size(), 1u);
  StepFrames(2, 0.1);
  ASSERT_EQ(Loads(), (std::vector<std::string>{"-401", "402"}));
  // After a far load the next start waits 0.4 s; the NPC beyond the cull
  // distance stays queued, and its distance is refreshed after 6 passes.
  StepFrames(20, 0.1);
  EXPECT_EQ(Loads().size(), 2u);
  // The refresh re-checks its activity: far and without a model, it is off.
  EXPECT_FALSE(next->enabled());
  EXPECT_EQ(scene->npcToLoad.size(), 1u);
  Config::NPCData::NPCDataConfigDic.Clear();
}

// The registry's check every 15th frame switches off a near quest giver
// whose model is still loading (the loader then goes on to the next one) and
// switches it on at the first check after the model arrived; one gone far
// away is switched off again.
TEST_F(MapUnitsTest, TheRegistrysActivityCheckFollowsTheModelAndTheDistance) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  NPC* slow = Npc(451, 12, 20, 1.0f);
  NPC* next = Npc(452, 14, 20);
  for (NPC* npc : {slow, next}) scene->LoadNPCModel(npc);
  ASSERT_TRUE(Pump([&] { return !slow->enabled(); }, 30));
  EXPECT_FALSE(slow->mainBody);
  ASSERT_TRUE(Pump([&] { return next->mainBody != nullptr; }, 60));
  ASSERT_TRUE(Pump([&] { return slow->mainBody && slow->enabled(); }, 200));
  slow->gameObject()->SetPosition({10, 0, 90});
  ASSERT_TRUE(Pump([&] { return !slow->enabled(); }, 30));
  EXPECT_TRUE(next->enabled());
}

// A camp guard beaten in the camp battle gets its model back at the battle's
// end through the map's loader queue, like any table NPC.
TEST_F(MapUnitsTest, ABeatenCampGuardsModelComesBackThroughTheLoader) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  Config::NPCData row(551);
  row.npc_type = 14;
  row.npc_position = {12, 0, 20};
  row.npc_body = 101;
  NPC* guard = Registry().CreateLocalNpc(row);
  auto* camp = guard->GetNpcPlug<NpcCampFightPlug>();
  ASSERT_NE(camp, nullptr);
  scene->LoadNPCModel(guard);
  ASSERT_TRUE(Pump([&] { return guard->mainBody.get() != nullptr; }));
  camp->CampFightNpcDead();
  EXPECT_FALSE(guard->mainBody);
  camp->CampFightFinished();
  EXPECT_FALSE(camp->isCampFightDead);
  ASSERT_EQ(scene->npcToLoad.size(), 1u);
  EXPECT_EQ(scene->npcToLoad.begin()->npc.get(), guard);
  ASSERT_TRUE(Pump([&] { return guard->mainBody.get() != nullptr; }));
}

TEST_F(MapUnitsTest, AnNpcReloadedWithinTheGraceKeepsItsModel) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  NPC* npc = Npc(501, 12, 20);
  scene->LoadNPCModel(npc);
  ASSERT_TRUE(Pump([&] { return npc->mainBody.get() != nullptr; }));
  engine::SceneObject* first = npc->mainBody.get();
  scene->DestroyNPCModel(npc);
  StepFrames(7, 1.0);
  scene->LoadNPCModel(npc);
  StepFrames(5, 1.0);
  EXPECT_EQ(npc->mainBody.get(), first);
  scene->DestroyNPCModel(npc);
  StepFrames(9, 1.0);
  EXPECT_FALSE(npc->mainBody);
}

TEST_F(MapUnitsTest, WorldLevelReachesTheViewsAndAnErrorKeepsTheRecord) {
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  ASSERT_NE(level, nullptr);
  struct View : engine::Component {
    View() { Receive(NDCWorldLevel::kViewName, &View::Rec); }
    void Rec(std::shared_ptr<Pb::WorldLevel_GetInfo_Response> record) { seen.push_back(record ? record->curlimitlv() : -1); }
    std::vector<int> seen;
  };
  auto* object = engine::SceneObject::Create("view");
  auto* view = object->AddComponent<View>();
  level->AddView(NDCWorldLevel::kViewName, object);
  Pb::WorldLevel_GetInfo_Response record;
  record.set_curlimitlv(40);
  ASSERT_TRUE(map_->Send(ClientType::Game, 270003, record));
  ASSERT_TRUE(Pump([&] { return view->seen.size() == 1; }));
  EXPECT_EQ(view->seen[0], 40);
  record.set_curlimitlv(50);
  ASSERT_TRUE(map_->Send(ClientType::Game, 270003, record, 7));
  // The refused answer shows its tip once it has arrived over loopback.
  ASSERT_TRUE(Pump([&] { return TipTexts().size() == 1; }));
  StepWithIo(10);
  EXPECT_EQ(level->WorldLevelGetInfoResponse->curlimitlv(), 40);
  EXPECT_EQ(view->seen.size(), 1u);
  EXPECT_EQ(TipTexts().size(), 1u);
}

TEST_F(MapUnitsTest, TheMapTokenShowsInNoLogLine) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap, 7001, "CANARY-7f3a"));
  for (const auto& line : log().Lines()) EXPECT_EQ(line.text.find("CANARY"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace maptest
