// The NPC's battle start on a live map: the confirmation box by kind and
// the request its OK sends on the game or the map connection.
#include <gtest/gtest.h>

#include "actors/Npc.h"
#include "model/User.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

// Drives an NPC's battle start from dialog to network: a server NPC is made, GoToBattle() runs on
// its dialog plugin, the confirmation box is picked up from the window manager, and OnClickOK()
// stands in for the player. The request is then read back from the fixture's server, per
// connection. Config rows live in a static table shared by the tests, so TearDown empties it
// before the base class tears down the map.
class NpcBattleTest : public MapFixture {
 protected:
  void TearDown() override {
    Config::NPCData::NPCDataConfigDic.Clear();
    MapFixture::TearDown();
  }
  // One mapId feeds both the config row and the NPC's ids: 40 gives row 40, map NPC id 40 and game
  // NPC id 4000. Calling again with the same mapId replaces the row and repeats the ids.
  NPC* Boss(int64_t mapId, int32_t kind, int32_t bossId) {
    auto row = std::make_shared<Config::NPCData>(static_cast<int32_t>(mapId));
    row->npc_type = kind;
    Config::NPCData::NPCDataConfigDic.Set(row->tesk_id, row);
    Pb::WorldMap_NpcFullData full;
    full.mutable_basedata()->set_mapnpcid(mapId);
    full.mutable_basedata()->set_gamenpcid(mapId * 100);
    full.mutable_basedata()->set_protoid(row->tesk_id);
    Pb::NpcCommonBossData boss;
    boss.set_bossid(bossId);
    Pb::NpcMirrorBossData mirror;
    mirror.set_bossid(bossId);
    // Kind 3 carries its boss id in the mirror message, the other kinds in the common one.
    full.mutable_basedata()->set_extradata(kind == 3 ? mirror.SerializeAsString() : boss.SerializeAsString());
    return CharacterManager::Singleton().CreateServerNpc(full);
  }
  // Gives the newest box, or null when none is open. The window manager keeps ownership.
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
};

TEST_F(NpcBattleTest, OkSendsTheRequestOfTheKind) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  Model::User::Me->SetLv(99);  // past the mirror's unlock level
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  struct Case {
    int32_t kind;
    PbID::MessageId id;
    int32_t roomType;
  };
  const Case cases[] = {{3, PbID::Message::CommonBossEnterMap, 1},
                        {5, PbID::Message::CommonBossAttackBoss, 1},
                        {7, PbID::Message::CommonBossAttackBoss, 2},
                        {10, PbID::Message::CommonBossAttackBoss, 3}};
  // Each case takes the next mapId, 40 to 43, so no two share a row or an NPC id.
  int64_t mapId = 40;
  for (const auto& c : cases) {
    // The wait below ends on any Game message, so a request left from the previous case would end
    // it too early.
    server_->ClearReceived();
    // Boss ids come out as 33, 55, 77 and 110, so a request naming another case's boss fails.
    NPC* npc = Boss(mapId, c.kind, c.kind * 11);
    npc->DialogPlugin->GoToBattle();
    MessageBox* box = LastBox();
    ASSERT_NE(box, nullptr) << c.kind;
    box->OnClickOK();
    ASSERT_TRUE(Pump([&] { return !server_->Received(ClientType::Game).empty(); })) << c.kind;
    if (c.id == PbID::Message::CommonBossEnterMap) {
      auto sent = server_->ReceivedAs<Pb::CommonBoss_EnterMap>(ClientType::Game, c.id);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].bossid(), 33);
      EXPECT_EQ(sent[0].bosstype(), c.roomType);
    } else {
      auto sent = server_->ReceivedAs<Pb::CommonBoss_AttackBoss>(ClientType::Game, c.id);
      ASSERT_EQ(sent.size(), 1u) << c.kind;
      EXPECT_EQ(sent[0].bossid(), c.kind * 11);
      EXPECT_EQ(sent[0].bosstype(), c.roomType) << c.kind;
    }
    ++mapId;
  }
}

// A map login after a reconnect clears the server NPCs and makes them anew:
// the question the old NPC asked stays, and its OK reaches the new NPC of the
// same key; once the NPC is gone for good the OK sends nothing.
TEST_F(NpcBattleTest, TheBattleQuestionOutlivesARemakeOfItsNpc) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
  NPC* npc = Boss(60, 5, 6);
  npc->DialogPlugin->GoToBattle();
  MessageBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  CharacterManager::Singleton().ClearNpc(npc->registryKey);
  Boss(60, 5, 6);
  // Comparing pointers shows that the remake neither replaced the box nor opened a newer one.
  ASSERT_EQ(LastBox(), box);
  box->OnClickOK();
  ASSERT_TRUE(Pump([&] { return !server_->Received(ClientType::Game).empty(); }));
  const auto sent = server_->ReceivedAs<Pb::CommonBoss_AttackBoss>(ClientType::Game, PbID::Message::CommonBossAttackBoss);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bossid(), 6);

  // Drops the first half's request, so the final emptiness check sees only what the orphaned box
  // sends.
  server_->ClearReceived();
  NPC* gone = Boss(61, 5, 7);
  gone->DialogPlugin->GoToBattle();
  MessageBox* orphan = LastBox();
  ASSERT_NE(orphan, nullptr);
  CharacterManager::Singleton().ClearNpc(gone->registryKey);
  // The predicate is never true, so the pump runs to its limit; proving that nothing is sent needs
  // that time, here and after the click.
  Pump([] { return false; }, 10);
  orphan->OnClickOK();
  Pump([] { return false; }, 10);
  EXPECT_TRUE(server_->Received(ClientType::Game).empty());
}

TEST_F(NpcBattleTest, APenaltyTipsWithoutABoxAndTreasureGoesToTheMapServer) {
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
  // The penalty holds for any boss id and stays on for the treasure NPC below, which still gets
  // its box.
  NpcHooks::bossPenaltyActive = [](int32_t) { return true; };
  NPC* world = Boss(50, 5, 1);
  world->DialogPlugin->GoToBattle();
  EXPECT_EQ(LastBox(), nullptr);

  // Built by hand because Boss() can only pack boss messages as extra data, and kind 13 is given a
  // mine message.
  auto row = std::make_shared<Config::NPCData>(51);
  row->npc_type = 13;
  Config::NPCData::NPCDataConfigDic.Set(51, row);
  Pb::WorldMap_NpcFullData full;
  full.mutable_basedata()->set_mapnpcid(51);
  full.mutable_basedata()->set_gamenpcid(5100);
  full.mutable_basedata()->set_protoid(51);
  full.mutable_basedata()->set_extradata(Pb::PyratsMineExdata().SerializeAsString());
  NPC* treasure = CharacterManager::Singleton().CreateServerNpc(full);
  treasure->DialogPlugin->GoToBattle();
  ASSERT_NE(LastBox(), nullptr);
  LastBox()->OnClickOK();
  // Waits for this one message id, so other traffic on the map connection cannot end the wait.
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::Map_PyratsAttackMonster>(ClientType::Map, PbID::Message::MapPyratsAttackMine)
                .empty();
  }));
  // The request names the game NPC id, 5100, not the map NPC id, 51.
  EXPECT_EQ(server_->ReceivedAs<Pb::Map_PyratsAttackMonster>(ClientType::Map, PbID::Message::MapPyratsAttackMine)[0]
                .gamenpcid(),
            5100);
}

}  // namespace
}  // namespace maptest
