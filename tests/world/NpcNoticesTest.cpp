// The map server's NPC notices on loopback: creates with and without a walk
// under way, extra data by kind (a malformed record logs once and the NPC
// still stands), the type-5 change that takes the shield off, moves and
// stops of an NPC whose map id needs 64 bits, and the removal.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavAgent.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "world/NpcMapFixture.h"

namespace maptest {
namespace {

class NpcNoticesTest : public NpcMapFixture {};

TEST_F(NpcNoticesTest, NpcNoticesReachTheirNpcsUnderOneKey) {
  auto boss = Row(90, {});
  boss->npc_type = 5;
  auto mine = Row(91, {});
  mine->npc_type = 8;
  auto walker = Row(92, {});
  walker->unit_MoveType = 3;  // a navigation agent, so notices move it
  Pb::NpcCommonBossData shield;
  shield.set_bossid(51);
  shield.set_hasshield(true);
  const int64_t wide = (int64_t{1} << 32) + 93;
  ExpectError("extraData: malformed");
  ASSERT_TRUE(npcs_->Create({NpcScript::Npc(90, 90, 5, 5, shield.SerializeAsString()),
                             NpcScript::Npc(91, 91, 6, 6, std::string("\xff\xff\xff", 3)),
                             NpcScript::Walking(wide, 92, 0, 30, NpcScript::Move(wide, 2, 4, 8, 30))}));
  auto& registry = CharacterManager::Singleton();
  ASSERT_TRUE(Pump([&] { return registry.GetNpcById(MapNpcKey(wide)) != nullptr; }));
  NPC* illusion = registry.GetNpcById(MapNpcKey(90));
  NPC* monster = registry.GetNpcById(MapNpcKey(91));
  NPC* flyer = registry.GetNpcById(MapNpcKey(wide));
  ASSERT_TRUE(illusion && monster && flyer);
  EXPECT_TRUE(illusion->hasShield);
  EXPECT_EQ(illusion->bossid, 51);
  EXPECT_EQ(monster->bossid, 0);
  EXPECT_EQ(log().Count("extraData: malformed"), 1u);
  EXPECT_EQ(flyer->id, -93);
  EXPECT_EQ(flyer->nextPos().x, 8);  // the walk under way at creation

  // The type-5 change takes the shield off.
  Pb::WorldMap_NpcData change;
  change.set_mapnpcid(90);
  change.set_type(5);
  shield.set_hasshield(false);
  change.set_extradata(shield.SerializeAsString());
  ASSERT_TRUE(npcs_->Changed({change}));
  ASSERT_TRUE(Pump([&] { return !illusion->hasShield; }));

  // Moves and stops under the 64-bit id reach the NPC filed under its key.
  ASSERT_TRUE(npcs_->SendMove(NpcScript::Move(wide, 2, 4, 12, 30)));
  ASSERT_TRUE(Pump([&] { return flyer->nextPos().x == 12; }));
  ASSERT_TRUE(npcs_->SendStop(wide, 2, 4, 14, 31));
  ASSERT_TRUE(Pump([&] { return flyer->nextPos().x == 14; }));
  // The last leg flies there (it stays at its last interpolated point,
  // within one frame's flight of the target).
  ASSERT_TRUE(Pump([&] { return std::abs(flyer->position().x - 14) <= 31.0f / 30 + 1e-3f; }, 300));

  ASSERT_TRUE(npcs_->Remove({wide, 90, 91}));
  ASSERT_TRUE(Pump([&] { return registry.GetNpcById(MapNpcKey(wide)) == nullptr && registry.GetNpcById(MapNpcKey(90)) == nullptr; }));
  EXPECT_EQ(registry.GetNpcById(MapNpcKey(91)), nullptr);
}

}  // namespace
}  // namespace maptest
