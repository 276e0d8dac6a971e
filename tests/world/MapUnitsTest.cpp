// The map scene's unit and NPC handlers, the NPC model loader, the world
// level and the token's secrecy.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "world/MapFixture.h"
#include "world/NpcKey.h"

namespace maptest {
namespace {

using NPC = MapScene::NPC;

class MapUnitsTest : public MapFixture {
 protected:
  void SendMap(uint32_t id, const google::protobuf::Message& message) {
    ASSERT_TRUE(map_->Send(ClientType::Map, id, message));
  }
  // Steps until the recorded calls hold `line`.
  bool WaitCall(const std::string& line) {
    return Pump([&] {
      return std::find(CharacterManager::calls.begin(), CharacterManager::calls.end(), line) !=
             CharacterManager::calls.end();
    });
  }
  static bool Called(const std::string& line) {
    return std::find(CharacterManager::calls.begin(), CharacterManager::calls.end(), line) !=
           CharacterManager::calls.end();
  }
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
    NPC* npc = CharacterManager::CreateLocalNpc(row);
    npc->loadSeconds = loadSeconds;
    return npc;
  }
  // The actor ids whose model load started, in order.
  static std::vector<std::string> Loads() {
    std::vector<std::string> out;
    for (const auto& line : CharacterManager::calls)
      if (line.rfind("LoadModelAsync ", 0) == 0) out.push_back(line.substr(15));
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

TEST_F(MapUnitsTest, NoticesBecomeCallsOnTheActors) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  ASSERT_TRUE(scene->initPosObj);

  Pb::Map_RoleCreate create;
  *create.add_roles() = Role(kRoleId);
  *create.add_roles() = Role(55);
  SendMap(1010101, create);
  ASSERT_TRUE(Pump([&] { return CharacterManager::GetPlayer(55) != nullptr; }));
  // The own actor takes over from the placeholder.
  EXPECT_FALSE(scene->initPosObj);

  Pb::Map_NpcCreate npcs;
  npcs.add_npcs()->mutable_basedata()->set_mapnpcid(12);
  SendMap(1010111, npcs);
  ASSERT_TRUE(WaitCall("CreateServerNpc -12"));

  Pb::Map_UnitMove move;
  move.set_id(12);
  move.mutable_nextpos()->set_x(3);
  SendMap(1010115, move);
  ASSERT_TRUE(WaitCall("OnUnitMove -12 3.000000"));

  // A stop with a position, then one without: the reused message must not
  // keep the first position.
  Pb::Map_UnitStop stop;
  stop.set_id(55);
  stop.mutable_pos()->set_x(9);
  SendMap(1010106, stop);
  ASSERT_TRUE(WaitCall("OnUnitStop 55 pos"));
  stop.clear_pos();
  SendMap(1010106, stop);
  ASSERT_TRUE(WaitCall("OnUnitStop 55 nopos"));

  Pb::Unit_PlayAction action;
  action.set_id(55);
  action.set_action(0);
  SendMap(1010107, action);
  ASSERT_TRUE(WaitCall("InterrupeCurAction 55"));
  action.set_action(8);
  SendMap(1010107, action);
  ASSERT_TRUE(Pump([&] {
    return std::any_of(CharacterManager::calls.begin(), CharacterManager::calls.end(),
                       [](const std::string& l) { return l.rfind("MotionChange 55 attack_act ", 0) == 0; });
  }));
  EXPECT_EQ(std::count_if(CharacterManager::calls.begin(), CharacterManager::calls.end(),
                          [](const std::string& l) { return l.rfind("MotionChange", 0) == 0; }),
            1);

  Pb::Map_RoleUpdate_Notify update;
  update.mutable_userdata()->set_id(99);
  SendMap(1010103, update);
  ASSERT_TRUE(Pump([&] { return log().Contains("没有找到玩家,99"); }));

  Pb::Fight_UnitDestroy destroy;
  destroy.add_ids(55);
  SendMap(1010102, destroy);
  ASSERT_TRUE(WaitCall("ClearPlayer 55"));

  Pb::Map_NpcRemove remove;
  remove.add_npcids(12);
  SendMap(1010112, remove);
  ASSERT_TRUE(WaitCall("ClearNpc -12"));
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
  Step(0.03);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"302", "303"}));
  StepFrames(3, 0.13);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"302", "303", "301"}));
  for (NPC* npc : {far, tieB, tieA}) EXPECT_TRUE(npc->mainBody);
}

TEST_F(MapUnitsTest, AFarLoadSpacesTheNextAndAHungLoadIsDroppedAfterThreeSeconds) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  GraphicSettings::qualitySetting().playerCullDistances = 60;
  NPC* hung = Npc(401, 12, 20, -1);  // never finishes
  NPC* far = Npc(402, 10, 80);       // 60 away (cull distance 60 + 5 lets it load)
  NPC* next = Npc(403, 10, 90);      // 70 away: beyond cull + 5, never loads
  for (NPC* npc : {hung, far, next}) scene->LoadNPCModel(npc);
  Step(0.01);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"401"}));
  StepFrames(29, 0.1);
  EXPECT_EQ(Loads().size(), 1u);
  StepFrames(2, 0.1);
  ASSERT_EQ(Loads(), (std::vector<std::string>{"401", "402"}));
  // After a far load the next start waits 0.4 s; the NPC beyond the cull
  // distance stays queued, and its distance is refreshed after 6 passes.
  StepFrames(20, 0.1);
  EXPECT_EQ(Loads().size(), 2u);
  EXPECT_TRUE(Called("CheckActivity 403"));
  EXPECT_EQ(scene->npcToLoad.size(), 1u);
}

TEST_F(MapUnitsTest, AnNpcReloadedWithinTheGraceKeepsItsModel) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  MapScene* scene = Scene();
  NPC* npc = Npc(501, 12, 20);
  scene->LoadNPCModel(npc);
  Step(0.01);
  ASSERT_TRUE(npc->mainBody);
  scene->DestroyNPCModel(npc);
  StepFrames(7, 1.0);
  scene->LoadNPCModel(npc);
  StepFrames(5, 1.0);
  EXPECT_TRUE(npc->mainBody);
  EXPECT_FALSE(Called("DestroyModel 501"));
  scene->DestroyNPCModel(npc);
  StepFrames(9, 1.0);
  EXPECT_TRUE(Called("DestroyModel 501"));
  EXPECT_FALSE(npc->mainBody);
}

TEST_F(MapUnitsTest, WorldLevelReachesTheViewsAndAnErrorKeepsTheRecord) {
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  ASSERT_NE(level, nullptr);
  struct View : engine::Component {
    View() { Receive("RecWorldLevenInfo", &View::Rec); }
    void Rec(std::shared_ptr<Pb::WorldLevel_GetInfo_Response> record) { seen.push_back(record ? record->curlimitlv() : -1); }
    std::vector<int> seen;
  };
  auto* object = engine::SceneObject::Create("view");
  auto* view = object->AddComponent<View>();
  level->AddView("RecWorldLevenInfo", object);
  Pb::WorldLevel_GetInfo_Response record;
  record.set_curlimitlv(40);
  ASSERT_TRUE(map_->Send(ClientType::Game, 270003, record));
  ASSERT_TRUE(Pump([&] { return view->seen.size() == 1; }));
  EXPECT_EQ(view->seen[0], 40);
  record.set_curlimitlv(50);
  ASSERT_TRUE(map_->Send(ClientType::Game, 270003, record, 7));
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
