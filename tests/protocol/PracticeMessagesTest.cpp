// The practice messages on the wire: the start answer's lone field 3, the
// reset answer's field 5 after the missing 4, and place lists read alike
// packed and unpacked.

#include <gtest/gtest.h>

#include "Bytes.h"
#include "protocol/pet/practice.pb.h"
#include "protocol/pet/pet_records.pb.h"

namespace protocol_test {
namespace {

TEST(PracticeMessages, StartAnswerIsField3AloneAndResetAnswerWritesItsTotalUnder5) {
  Pb::Practice_PetStartPractice_Response start;
  start.set_nextrefreshtime(300);
  EXPECT_EQ(ToBytes(start.SerializeAsString()), (Bytes{0x18, 0xAC, 0x02}));

  Pb::Practice_ResetPropLevel_Response reset;
  reset.set_costtotalpoint(7);
  EXPECT_EQ(ToBytes(reset.SerializeAsString()), (Bytes{0x28, 0x07}));
  reset.set_petid(1);
  reset.set_point(2);
  (*reset.mutable_proplvdata())[3] = 4;
  EXPECT_EQ(ToBytes(reset.SerializeAsString()),
            (Bytes{0x08, 0x01, 0x10, 0x02, 0x1A, 0x04, 0x08, 0x03, 0x10, 0x04, 0x28, 0x07}));
}

TEST(PracticeMessages, PlaceListsReadTheSamePackedOrNot) {
  // Refresh answer, places in field 2; the player's record, unlocked places
  // in field 1 and offered places in field 3.
  Pb::Practice_RefreshPlace_Response packed, unpacked;
  ASSERT_TRUE(packed.ParseFromString(ToString({0x12, 0x03, 0x05, 0x03, 0x09})));
  ASSERT_TRUE(unpacked.ParseFromString(ToString({0x10, 0x05, 0x10, 0x03, 0x10, 0x09})));
  EXPECT_EQ(std::vector<int32_t>(packed.refreshplaces().begin(), packed.refreshplaces().end()),
            (std::vector<int32_t>{5, 3, 9}));
  EXPECT_EQ(packed.SerializeAsString(), unpacked.SerializeAsString());

  Pb::UserPetPracticeData a, b;
  ASSERT_TRUE(a.ParseFromString(ToString({0x0A, 0x02, 0x01, 0x02, 0x1A, 0x02, 0x07, 0x08})));
  ASSERT_TRUE(b.ParseFromString(ToString({0x08, 0x01, 0x08, 0x02, 0x18, 0x07, 0x18, 0x08})));
  EXPECT_EQ(std::vector<int32_t>(b.unlockplaces().begin(), b.unlockplaces().end()), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(std::vector<int32_t>(b.refreshplaces().begin(), b.refreshplaces().end()), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(a.SerializeAsString(), b.SerializeAsString());
}

}  // namespace
}  // namespace protocol_test
