// The server NPCs' registry on loopback: an NPC announced again only moves,
// a camp NPC's server create finds its placed twin (or stands alone, logged),
// a removed dungeon monster group reports its kill before it is destroyed,
// out of the registry at once and alive until the frame ends, and a family
// leader's boss keeps its seat under moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/BossRecordProbe.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "net/Messenger.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "tables/BossTables.h"
#include "world/NpcMapFixture.h"

namespace maptest {
namespace {

class ServerNpcRegistryTest : public NpcMapFixture {
 protected:
  // The boss controllers the boss NPCs hand their records to.
  void RegisterTypes() override {
    NpcMapFixture::RegisterTypes();
    actortest::RegisterBossRecordProbes();
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    Config::RoadHall::RoadHallConfigDic.Clear();
    Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Clear();
    NpcMapFixture::TearDown();
  }
  // The NPC events carry the actor as the broadcaster's own type.
  template <class T>
  void Record(const EventKey<T*>& key) {
    listener_.AddListener(key, Messenger::Callback<T*>([this, event = std::string(key.name)](T* ch) {
                            events_.push_back(event + " " + std::to_string(ch ? ch->id : 0));
                          }));
  }
  static NPC* Find(int64_t mapId) { return CharacterManager::Singleton().GetNpcById(MapNpcKey(mapId)); }

  Messenger::Listener listener_;
  std::vector<std::string> events_;
};

TEST_F(ServerNpcRegistryTest, AnNpcAnnouncedAgainOnlyMovesAndTakesItsWalk) {
  auto row = Row(70, {});
  row->unit_MoveType = 3;  // an agent, so the walk reaches it
  NPC* npc = Push(700, *row, 2);
  ASSERT_NE(npc, nullptr);
  Record(CharacterManager::kNpcCreatedEvent);
  auto again = NpcScript::Walking(700, 70, 6, 4, NpcScript::Move(700, 2, 4, 9, 4));
  again.mutable_basedata()->mutable_pos()->set_y(7.5f);  // above the ground: kept as sent
  ASSERT_TRUE(npcs_->Create({again}));
  ASSERT_TRUE(Pump([&] { return npc->nextPos().x == 9; }));
  EXPECT_EQ(Find(700), npc);
  // Placed where announced (the walk may have begun), not put on the ground.
  EXPECT_NEAR(npc->position().y, 7.5f, 0.5f);
  EXPECT_NEAR(npc->position().x, 6, 0.5f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ServerNpcRegistryTest, ACampCreateFindsItsPlacedTwinOrStandsAlone) {
  auto camp = Row(71, {});
  camp->npc_type = 14;
  NPC* placed = CharacterManager::Singleton().CreateLocalNpc(*camp);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(CharacterManager::Singleton().CreateServerNpc(NpcScript::Npc(710, 71, 1, 1)), placed);
  EXPECT_EQ(Find(710), nullptr);  // later notices under the server key find nothing
  ASSERT_TRUE(npcs_->SendStop(710, 1, 4, 5, 5));
  Step();

  auto lone = Row(72, {});
  lone->npc_type = 14;
  ExpectError("本地阵营Npc不存在：72");
  NPC* alone = CharacterManager::Singleton().CreateServerNpc(NpcScript::Npc(720, 72, 1, 1));
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(Find(720), alone);
  EXPECT_NE(alone, placed);
}

TEST_F(ServerNpcRegistryTest, ARemovedMonsterGroupReportsItsKillBeforeItGoes) {
  auto group = Row(73, {});
  group->npc_type = 8;
  Pb::NpcFbMineData mine;
  mine.set_mineid(5);
  ASSERT_TRUE(npcs_->Create({NpcScript::Npc(730, 73, 1, 1, mine.SerializeAsString())}));
  ASSERT_TRUE(Pump([&] { return Find(730) != nullptr; }));
  NPC* npc = Find(730);
  engine::Ref<NPC> held(npc);
  listener_.AddListener<int32_t>(CharacterManager::kMonsterKilledEvent, Messenger::Callback<int32_t>([this](int32_t id) {
                                   events_.push_back("OnMonsterKilled " + std::to_string(id));
                                   // Removing it again from inside the kill's broadcast is harmless.
                                   CharacterManager::Singleton().ClearNpc(MapNpcKey(730));
                                 }));
  Record(NPC::kDestroyedEvent);
  Record(NPC::kModelDestroyedEvent);

  CharacterManager::Singleton().ClearNpc(MapNpcKey(730));
  EXPECT_EQ(Find(730), nullptr);
  EXPECT_NE(held.get(), nullptr) << "destroyed before the end of the frame";
  Step();
  EXPECT_EQ(held.get(), nullptr);
  const std::string key = std::to_string(MapNpcKey(730));
  EXPECT_EQ(events_, (std::vector<std::string>{"OnMonsterKilled 5", "NpcDestory " + key, "NpcModelDestory " + key}));
}

// A road-hall boss standing for its city's family leader keeps its place
// under move notices and takes the stop notices' targets. A road-hall boss
// without a leader, moved right after it, shows the move was delivered.
TEST_F(ServerNpcRegistryTest, AFamilyLeaderBossIgnoresMovesAndFollowsStops) {
  constexpr int32_t kHall = 61, kCity = 62;
  constexpr int64_t kFamily = 63;
  auto hall = std::make_shared<Config::RoadHall>();
  hall->Hall_id = kHall;
  hall->city_id = kCity;
  Config::RoadHall::RoadHallConfigDic.Set(kHall, hall);
  auto club = std::make_shared<Config::ClubBattleData>();
  club->id = 64;
  club->RoadHall_id = kHall;
  club->fbNpcId = 76;  // the leader's boss row; row 77 belongs to no hall
  Config::ClubBattleData::ClubBattleDataConfigDic_ByBossID.Set(club->id, club);
  NDCMap* map = NetDataControllerManager::Singleton().GetModel<NDCMap>();
  ASSERT_NE(map, nullptr);
  map->cityFamilyIds[kCity] = kFamily;
  map->familyLeaders[kFamily].set_nick("Chief");
  for (int32_t id : {76, 77}) {
    auto row = Row(id, {});
    row->npc_type = 7;
    row->unit_MoveType = 3;
  }
  NPC* leader = Push(760, *Config::NPCData::NPCDataConfigDic.Get(76), 2);
  NPC* plain = Push(770, *Config::NPCData::NPCDataConfigDic.Get(77), 3);
  ASSERT_TRUE(leader && plain);
  ASSERT_TRUE(leader->IsFamilyLeader());
  ASSERT_FALSE(plain->IsFamilyLeader());
  const engine::Vector3 before = leader->nextPos();

  ASSERT_TRUE(npcs_->SendMove(NpcScript::Move(760, 1, 4, 9, 4)));
  ASSERT_TRUE(npcs_->SendMove(NpcScript::Move(770, 1, 4, 8, 4)));
  ASSERT_TRUE(Pump([&] { return plain->nextPos().x == 8; }));
  EXPECT_EQ(leader->nextPos(), before) << "the leader took a move";

  ASSERT_TRUE(npcs_->SendStop(760, 1, 4, 5, 5));
  ASSERT_TRUE(Pump([&] { return leader->nextPos().x == 5; }));
  EXPECT_EQ(leader->nextPos().z, 5);
}

TEST_F(ServerNpcRegistryTest, BossRecordsOfWorldAndFamilyBossesShareOneSlot) {
  auto world = Row(74, {});
  world->npc_type = 5;
  auto family = Row(75, {});
  family->npc_type = 10;
  Pb::NpcCommonBossData a, b;
  a.set_bossid(40);
  b.set_bossid(41);
  ASSERT_TRUE(npcs_->Create({NpcScript::Npc(740, 74, 1, 1, a.SerializeAsString()),
                             NpcScript::Npc(750, 75, 2, 2, b.SerializeAsString())}));
  ASSERT_TRUE(Pump([&] { return Find(750) != nullptr; }));
  // Both kinds go to the world boss controller; the last created wins.
  EXPECT_EQ(actortest::WorldBossProbe::bossIds, (std::vector<int32_t>{40, 41}));
}

}  // namespace
}  // namespace maptest
