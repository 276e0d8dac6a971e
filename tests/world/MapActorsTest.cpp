// The map server's unit notices reaching the actors, on loopback: role
// creates, updates, moves and stops, emotes, broadcast actions, captures,
// mirrors and removals, and a transfer request echoed back.
#include <gtest/gtest.h>

#include "actors/CharacterMotionManager.h"
#include "actors/WinPlayerEnter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/MapNestedDecode.h"
#include "support/RuntimeFixture.h"
#include "tables/ConstantTables.h"
#include "ui/popups/WinBlackTransitionMask.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

using engine::SceneObject;
using fixtures::MapScript;

class MapActorsTest : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    if (!engine::ComponentRegistry::Find("WinBlackTransitionMask"))
      engine::ComponentRegistry::Register<WinBlackTransitionMask>("WinBlackTransitionMask");
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    AddRoleBodies();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  }
  static CharacterManager& Registry() { return CharacterManager::Singleton(); }
  bool SendMap(PbID::MessageId id, const google::protobuf::Message& message) {
    return map_->Send(ClientType::Map, PbID::ToUInt(id), message);
  }
};

TEST_F(MapActorsTest, UnitNoticesReachTheirActors) {
  Pb::Map_RoleCreate create;
  *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
  *create.add_roles() = MapScript::Role(7, 5, 5);
  auto robot = MapScript::Role(-3, 2, 2);
  robot.set_userprotoid(900);  // no team-NPC row: the raw name stays
  ExpectError("NpcTeamMainData没有此npc：900");
  *create.add_roles() = robot;
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return Registry().players.size() == 3; }));
  SceneObject* holder = SceneObject::FindInScene("characterHolder");
  ASSERT_NE(holder, nullptr);
  for (const char* name : {"Player-10001", "Player-7", "Player--3"}) EXPECT_NE(holder->FindChild(name), nullptr) << name;
  Player* me = Registry().myCharacter.get();
  Player* other = Registry().GetPlayer(7);
  ASSERT_NE(me, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(me->gameObject()->GetComponent<FirstControl>(), nullptr);
  EXPECT_EQ(other->gameObject()->GetComponent<FirstControl>(), nullptr);
  EXPECT_NE(holder->FindChild("Player-10001_followobj"), nullptr);

  // A masked update: only the named group changes.
  Pb::Map_RoleUpdate_Notify update;
  *update.mutable_userdata() = MapScript::Role(7, 5, 5);
  update.mutable_userdata()->set_title(12);
  update.mutable_userdata()->set_level(40);
  update.set_modtype(Player::UserModType::BaseUserModMark_SimpleShow);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleUpdate, update));
  ASSERT_TRUE(Pump([&] { return other->titleID == 12; }));
  EXPECT_EQ(other->Level, 40);

  // A move, then a stop with neither place nor facing: the reused stop
  // starts from a zero place, so it sends the actor to the origin.
  Pb::Map_UnitMove move;
  move.set_id(7);
  move.set_speed(4);
  move.set_movetype(1);
  move.mutable_nextpos()->set_x(9);
  move.mutable_nextpos()->set_z(5);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleMove, move));
  ASSERT_TRUE(Pump([&] { return other->nextPos().x == 9; }));
  EXPECT_FLOAT_EQ(other->speedMul(), 0.5f);
  Pb::Map_UnitStop stop;
  stop.set_id(7);
  stop.set_movetype(1);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleStop, stop));
  ASSERT_TRUE(Pump([&] { return other->nextPos().x == 0; }));
  EXPECT_EQ(other->nextPos(), engine::Vector3::zero());

  // An emote and a broadcast action (the own one is ignored).
  Pb::Unit_PlayAction emote;
  emote.set_id(7);
  emote.set_action(52);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleAnimation, emote));
  ASSERT_TRUE(Pump([&] {
    return other->motionManager->currPlayAnimation && other->motionManager->currPlayAnimation->animation == "dance";
  }));
  Pb::Map_CollectActionData collect;
  collect.set_time(2.7f);
  collect.set_actionname("collection");
  Pb::Unit_BroadcastAction action;
  // Data that is no collect record plays nothing.
  ExpectError("Unit_BroadcastAction.data: 1 bytes do not decode as Pb.Map_CollectActionData");
  action.set_id(7);
  action.set_data("\xFF");
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleBroadcastAction, action));
  action.set_id(kRoleId);
  action.set_data(collect.SerializeAsString());
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleBroadcastAction, action));
  action.set_id(7);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleBroadcastAction, action));
  ASSERT_TRUE(Pump([&] {
    return other->motionManager->currPlayAnimation &&
           other->motionManager->currPlayAnimation->animation == "collection";
  }));
  EXPECT_EQ(other->motionManager->currPlayAnimation->duration, 2);
  EXPECT_FALSE(me->motionManager->currPlayAnimation);

  // Captures.
  Pb::Unit_PetCapture_Start capture;
  capture.set_id(7);
  ASSERT_TRUE(SendMap(PbID::Message::UnitPetCaptureStart, capture));
  ASSERT_TRUE(Pump([&] { return other->IsCapture; }));

  // Mirrors survive the ordinary removal; their own removal takes them.
  Pb::Map_MirrorRoleCreate mirror;
  *mirror.add_mirrorroles() = MapScript::Role(50, 1, 1);
  ASSERT_TRUE(SendMap(PbID::Message::MapMirrorRoleCreate, mirror));
  ASSERT_TRUE(Pump([&] { return Registry().GetPlayer(50) != nullptr; }));
  Pb::Fight_UnitDestroy destroy;
  destroy.add_ids(50);
  destroy.add_ids(7);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleDestroy, destroy));
  ASSERT_TRUE(Pump([&] { return Registry().GetPlayer(7) == nullptr; }));
  EXPECT_NE(Registry().GetPlayer(50), nullptr);
  Pb::Map_MirrorRoleDestroy gone;
  gone.add_mirrorids(50);
  ASSERT_TRUE(SendMap(PbID::Message::MapMirrorRoleDestroy, gone));
  ASSERT_TRUE(Pump([&] { return Registry().GetPlayer(50) == nullptr; }));

  // A transfer request comes back as the notice that moves the own player.
  Pb::Unit_Transfer transfer;
  transfer.set_id(kRoleId);
  transfer.mutable_pos()->set_x(20);
  transfer.mutable_pos()->set_z(4);
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapRoleTransfer, transfer);
  ASSERT_TRUE(Pump([&] { return me->position().x == 20; }));
}

// The own player's back-and-forth walk takes a step a second and asks the
// game server for battles (10316) on every tenth step.
TEST_F(MapActorsTest, TheBackAndForthWalkAsksForBattlesOnEveryTenthStep) {
  Pb::Map_RoleCreate create;
  *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return Registry().myCharacter.get() != nullptr; }));
  Player* me = Registry().myCharacter.get();
  auto asked = [&] {
    return server_->ReceivedAs<Pb::User_SetCanTrigger>(ClientType::Game, PbID::Message::UserSetCanBattle);
  };
  // A flat ground path around the player; each step starts a trip on it.
  if (!engine::NavMesh::active()) {
    engine::NavBuildInput input;
    input.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    input.triangles = {0, 2, 1, 0, 3, 2};
    input.triangleTags = {0, 0};
    std::string error;
    auto bytes = engine::NavMeshBuilder::Build(input, &error);
    ASSERT_TRUE(bytes) << error;
    engine::NavMesh::SetActive(engine::NavMesh::Load(*bytes, "flat"));
  }
  std::vector<int> steps;  // one per trip started
  Messenger::Listener listener;
  listener.AddListener<>(GlobalEvent_Type::自动寻路_开始, Messenger::Callback<>([&] { steps.push_back(0); }));
  // The game login is the account tests' part: here the game client is
  // taken as logged in, so its requests go out.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  server_->ClearReceived();
  me->SetRunningBackAndForth(true);
  ASSERT_TRUE(Pump([&] { return steps.size() == 9; }, 400));
  fixtures::GameServer::WaitFor([&] { return !asked().empty(); }, std::chrono::milliseconds(100));
  EXPECT_TRUE(asked().empty());
  ASSERT_TRUE(Pump([&] { return steps.size() == 10; }, 60));
  ASSERT_TRUE(Pump([&] { return asked().size() == 1; }, 60));
  EXPECT_TRUE(asked()[0].canbattle());
  me->SetRunningBackAndForth(false);
  listener.RemoveAllListener();
  engine::NavMesh::SetActive(nullptr);
}

// The nearby-player prompt shows the nearest qualifying player within 8 (a
// player carrying air-drop goods once the own level reaches the air-drop
// robbery's unlock), moves to another when this one stops qualifying, and a
// prompt that opens for a switched-off actor closes without taking the
// actor with it.
TEST_F(MapActorsTest, TheNearbyPromptShowsTheNearestQualifyingPlayer) {
  auto unlock = std::make_shared<Config::UnlockPreviewData>();
  unlock->type = 21;
  unlock->unlock_limt = 15;
  const auto kept = Config::UnlockPreviewData::UnlockPreviewDataConfigs.Get(21);
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(21, unlock);
  // Who carries air-drop goods.
  auto qualify = [&](std::vector<int64_t> ids) {
    for (int64_t id : {7, 8, 9, 20}) {
      Player* p = Registry().GetPlayer(id);
      p->MapAirDropItemDic.clear();
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) p->MapAirDropItemDic[501] = 1;
    }
  };
  Pb::Map_RoleCreate create;
  *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
  *create.add_roles() = MapScript::Role(7, 5, 0);
  *create.add_roles() = MapScript::Role(9, 3, 0);
  *create.add_roles() = MapScript::Role(8, 1, 0);   // near but not qualifying
  *create.add_roles() = MapScript::Role(20, 9, 0);  // qualifying below, but beyond 8
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return Registry().players.size() == 5; }));
  qualify({7, 9});
  Player* me = Registry().myCharacter.get();
  ASSERT_NE(me, nullptr);
  me->Level = 14;  // below the unlock: nobody qualifies
  Pump([] { return false; }, 20);
  EXPECT_EQ(manager().GetWindow<WinPlayerEnter>(), nullptr);
  me->Level = 15;
  auto shown = [&]() -> Player* {
    auto* win = manager().GetWindow<WinPlayerEnter>();
    return win ? win->player.get() : nullptr;
  };
  ASSERT_TRUE(Pump([&] { return shown() == Registry().GetPlayer(9) && !Registry().GetPlayer(7)->isPlayerEnterCreating; }));
  EXPECT_EQ(Registry().GetPlayer(9)->playerEnter.get(), manager().GetWindow<WinPlayerEnter>());
  EXPECT_FALSE(Registry().GetPlayer(7)->playerEnter);

  qualify({7, 20});
  ASSERT_TRUE(Pump([&] { return shown() == Registry().GetPlayer(7); }));
  EXPECT_FALSE(Registry().GetPlayer(9)->playerEnter);
  EXPECT_FALSE(Registry().GetPlayer(20)->playerEnter);

  // Opened for an actor that was switched off meanwhile: the prompt and the actor go.
  Player* seven = Registry().GetPlayer(7);
  MainWin* win = manager().GetWindow<WinPlayerEnter>();
  seven->gameObject()->SetActive(false);
  Player::OpenWinEnterCallBack(engine::Ref<Player>(seven), win);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinPlayerEnter>() == nullptr; }));
  EXPECT_TRUE(Pump([&] { return Registry().GetPlayer(7) == nullptr; }));

  // A prompt being opened for a player that has gone meanwhile is not taken
  // over: it closes as it opens, and a later check opens one for the nearer.
  Player* nine = Registry().GetPlayer(9);
  Player* eight = Registry().GetPlayer(8);
  nine->MapAirDropItemDic[501] = 1;
  nine->CheckShowActionEnter();
  ASSERT_TRUE(nine->isPlayerEnterCreating);
  Registry().ClearPlayer(9);
  eight->MapAirDropItemDic[501] = 1;
  eight->CheckShowActionEnter();
  EXPECT_FALSE(eight->isPlayerEnterCreating);
  ASSERT_TRUE(Pump([&] { return shown() == eight; }));
  if (kept)
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(21, kept);
  else
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Remove(21);
}

// The own player following a transferred captain is placed by the black
// transition window, which starts black: at once, not after a fade.
TEST_F(MapActorsTest, AnOwnTeamMemberGoesWithItsCaptainAsTheBlackWindowStarts) {
  Pb::Map_RoleCreate create;
  *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
  *create.add_roles() = MapScript::Role(7, 5, 5);
  ASSERT_TRUE(SendMap(PbID::Message::MapRoleCreate, create));
  ASSERT_TRUE(Pump([&] { return Registry().players.size() == 2; }));
  Player* me = Registry().myCharacter.get();
  Player* captain = Registry().GetPlayer(7);
  ASSERT_TRUE(me && captain);
  captain->FollowPlayerList.emplace_back(me);
  Pb::Unit_Transfer transfer;
  transfer.set_id(7);
  transfer.mutable_pos()->set_x(20);
  transfer.mutable_pos()->set_z(20);
  captain->OnUnitTransfer(transfer);
  EXPECT_TRUE(me->IsTransfering);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinBlackTransitionMask>() != nullptr; }));
  EXPECT_TRUE(Pump([&] { return !me->IsTransfering; }, 3));
  EXPECT_NEAR(me->position().x, 20, 1e-3);
  EXPECT_NEAR(me->position().z, 20, 1e-3);
}

// The escort-drop collect request's data names the drop NPC; bytes of
// another kind give none and one error line.
class BroadcastDataTest : public engine::testing::RuntimeFixture {};

TEST_F(BroadcastDataTest, TheCollectRequestsDataNamesItsDrop) {
  Pb::Map_CollectCampTransDrop drop;
  drop.set_npcid(-42);
  Pb::Unit_BroadcastAction action;
  action.set_type(1);
  action.set_data(drop.SerializeAsString());
  const auto back = Net::DecodeCollectCampTransDrop(action);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->npcid(), -42);
  action.clear_data();
  ASSERT_TRUE(Net::DecodeCollectCampTransDrop(action));
  EXPECT_EQ(Net::DecodeCollectCampTransDrop(action)->npcid(), 0);
  ExpectError("Unit_BroadcastAction.data: 2 bytes do not decode as Pb.Map_CollectCampTransDrop");
  action.set_data(std::string("\x08\x80", 2));
  EXPECT_FALSE(Net::DecodeCollectCampTransDrop(action));
}

}  // namespace
}  // namespace maptest

