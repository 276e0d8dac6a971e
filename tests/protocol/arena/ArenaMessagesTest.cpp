// The wire forms of the arena and ranking messages: field numbers that
// differ between answers, fields left unused, and the records that replaced
// an earlier placeholder.

#include <gtest/gtest.h>

#include <string>

#include "protocol/arena/arena.pb.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/rank/rank.pb.h"
#include "protocol/rank/rank_records.pb.h"

namespace {

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

template <class T>
T Parse(const std::string& wire) {
  T message;
  EXPECT_TRUE(message.ParseFromString(wire));
  return message;
}

TEST(ArenaMessagesTest, FieldNumbersAndUnusedFieldsTravelAsTheServerWritesThem) {
  Pb::ArenaUserPosData position;
  position.set_index(2);
  Pb::Arena_FirstJoin_Response joined;
  *joined.add_posdatas() = position;
  joined.set_arenahassetusergoal(true);
  Pb::Arena_GetInfo_Response info;
  *info.add_posdatas() = position;
  info.set_arenahassetusergoal(true);
  Pb::Arena_RefreshEnemys_Response refreshed;
  *refreshed.add_posdatas() = position;
  Pb::Arena_SpikeEnemy_Response spike;
  auto* item = spike.add_items();
  item->set_key(100);
  item->set_value(3);
  Pb::Arena_AttackPosEnemy attack;
  attack.set_enemyid(5);

  struct Case {
    const char* name;
    const google::protobuf::Message& message;
    std::string wire;
  };
  const Case cases[] = {
      {"first join: positions 2, goals 3", joined, Bytes({0x12, 0x02, 0x08, 0x02, 0x18, 0x01})},
      {"get info: positions 1, goals 2", info, Bytes({0x0A, 0x02, 0x08, 0x02, 0x10, 0x01})},
      {"refresh all: positions 1", refreshed, Bytes({0x0A, 0x02, 0x08, 0x02})},
      {"spike answer from field 2", spike, Bytes({0x12, 0x04, 0x08, 0x64, 0x10, 0x03})},
      {"index 0 is not written", attack, Bytes({0x10, 0x05})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message.SerializeAsString(), c.wire);
  }

  // Field 4 of a position and field 1 of the spike answer are no field of
  // ours: carried along and written back.
  const std::string withFour = Bytes({0x08, 0x01, 0x20, 0x07});
  const auto four = Parse<Pb::ArenaUserPosData>(withFour);
  EXPECT_EQ(four.index(), 1);
  EXPECT_EQ(four.SerializeAsString(), withFour);
  // Known fields are written first, the carried ones after them.
  const std::string withOne = Bytes({0x08, 0x09, 0x18, 0x02});
  const auto parsed = Parse<Pb::Arena_SpikeEnemy_Response>(withOne);
  EXPECT_EQ(parsed.rank(), 2);
  EXPECT_EQ(parsed.SerializeAsString(), Bytes({0x18, 0x02, 0x08, 0x09}));
}

TEST(ArenaMessagesTest, TheLightHouseRankingCarriesRankItemsAndNoPlaceIsMinusOne) {
  Pb::GetLightHouseRank_Resp ranking;
  ranking.set_userrankidx(3);
  Pb::RankItem& first = (*ranking.mutable_data())[1];
  first.mutable_rankbase()->set_nick("Climber");
  first.set_usetime(42);
  first.set_layer(17);
  const auto back = Parse<Pb::GetLightHouseRank_Resp>(ranking.SerializeAsString());
  ASSERT_EQ(back.data().count(1), 1u);
  EXPECT_EQ(back.data().at(1).rankbase().nick(), "Climber");
  EXPECT_EQ(back.data().at(1).layer(), 17);
  EXPECT_EQ(back.data().at(1).usetime(), 42);

  // The same entry as the earlier bytes placeholder wrote it.
  std::string item = first.SerializeAsString();
  std::string entry = Bytes({0x08, 0x01, 0x12, static_cast<uint8_t>(item.size())}) + item;
  std::string wire = Bytes({0x12, static_cast<uint8_t>(entry.size())}) + entry;
  EXPECT_EQ(Parse<Pb::GetLightHouseRank_Resp>(wire).data().at(1).layer(), 17);

  Pb::UserRank none;
  none.set_rank(2000);
  none.set_data(-1);
  const auto rank = Parse<Pb::UserRank>(none.SerializeAsString());
  EXPECT_EQ(rank.data(), -1);
  EXPECT_EQ(rank.rank(), 2000);
  EXPECT_EQ(none.SerializeAsString().size(), 3u + 11u) << "-1 as a ten-byte varint";
}

}  // namespace
