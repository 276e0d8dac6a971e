// The records an item's extra bytes and a chest answer carry: their wire
// forms, and that the chest answer reads the same bytes as before its
// results had a record type.

#include <gtest/gtest.h>

#include "protocol/Bytes.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/map/map_records.pb.h"
#include "protocol/pet/pet_records.pb.h"

using protocol_test::Bytes;
using protocol_test::ToBytes;

namespace {

TEST(ItemRecordsTest, DefaultsEncodeToNothingAndARemovalEntryNeedsTwoFields) {
  EXPECT_TRUE(Pb::Item().SerializeAsString().empty());
  EXPECT_TRUE(Pb::EquipInfo().SerializeAsString().empty());
  EXPECT_TRUE(Pb::ZCrystalItem().SerializeAsString().empty());
  Pb::Item removal;
  removal.set_configid(2001);
  removal.set_instanceid(7);
  EXPECT_EQ(ToBytes(removal.SerializeAsString()), (Bytes{0x08, 0xD1, 0x0F, 0x10, 0x07}));
  // A treasure position travels as a nested Vector3.
  Pb::PyratsItem treasure;
  treasure.mutable_pos()->set_x(1.5f);
  EXPECT_EQ(ToBytes(treasure.SerializeAsString()), (Bytes{0x22, 0x05, 0x0D, 0x00, 0x00, 0xC0, 0x3F}));
}

TEST(ItemRecordsTest, ChestResultsAreTheBytesTheyWere) {
  // Two results as the server writes them: each an encoded map of item id
  // to count (entry: key 1, value 2).
  const Bytes body = {0x0A, 0x06, 0x0A, 0x04, 0x08, 0x05, 0x10, 0x02,   // {5: 2}
                      0x0A, 0x06, 0x0A, 0x04, 0x08, 0x05, 0x10, 0x03};  // {5: 3}
  Pb::ItemOpenChest_Response response;
  ASSERT_TRUE(response.ParseFromArray(body.data(), static_cast<int>(body.size())));
  ASSERT_EQ(response.results_size(), 2);
  EXPECT_EQ(response.results(0).getitems(0).key(), 5);
  EXPECT_EQ(response.results(0).getitems(0).value(), 2);
  EXPECT_EQ(response.results(1).getitems(0).value(), 3);
  EXPECT_EQ(ToBytes(response.SerializeAsString()), body);
  // No results, or a result without entries, are legal.
  Pb::ItemOpenChest_Response empty;
  empty.add_results();
  EXPECT_EQ(ToBytes(empty.SerializeAsString()), (Bytes{0x0A, 0x00}));
}

}  // namespace
