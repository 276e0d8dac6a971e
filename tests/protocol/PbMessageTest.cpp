#include "protocol/PbMessage.h"

#include "protocol/Bytes.h"
#include "protocol/NetPacket.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/common.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/worldmap/world_map.pb.h"

#include <google/protobuf/wrappers.pb.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using protocol_test::Bytes;
using protocol_test::ToBytes;
using protocol_test::ToString;
using testing::ElementsAre;

namespace {

Pb::Vector3 Vec(float x, float y, float z) {
  Pb::Vector3 v;
  v.set_x(x);
  v.set_y(y);
  v.set_z(z);
  return v;
}

// The body a message is sent with.
Bytes Sent(const google::protobuf::Message& m) { return ToBytes(Net::NetPacket::NewPBPacket(1, m)->Body()); }

template <class T>
T Parse(const Bytes& body) {
  T m;
  PbMessage::ParseInto(m, body.data(), body.size());
  return m;
}

}  // namespace

TEST(PbMessageTest, DefaultsAreNotWrittenAndNegativeZeroIsADefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(Sent(Vec(0, 0, 0)).empty());
  EXPECT_THAT(Sent(Vec(1, 0, -0.0f)), ElementsAre(0x0D, 0x00, 0x00, 0x80, 0x3F));
  EXPECT_THAT(Sent(Vec(-0.0f, -0.0f, -0.0f)), ElementsAre());
  EXPECT_THAT(Sent(Vec(0, nan, 0)), ElementsAre(0x15, 0x00, 0x00, 0xC0, 0x7F));
}

TEST(PbMessageTest, NegativeZerosAreClearedAtAnyDepthWithoutTouchingTheCaller) {
  Pb::HelpTransferRequest request;
  *request.mutable_pos() = Vec(-0.0f, 2, -0.0f);
  *request.mutable_dir() = Vec(0, 0, 1);
  EXPECT_TRUE(PbMessage::HasNegativeZero(request));
  EXPECT_THAT(Sent(request), ElementsAre(0x0A, 0x05, 0x15, 0x00, 0x00, 0x00, 0x40,  // pos: y = 2
                                         0x12, 0x05, 0x1D, 0x00, 0x00, 0x80, 0x3F)); // dir: z = 1
  EXPECT_TRUE(std::signbit(request.pos().x()));  // the caller's message is left as it was

  google::protobuf::DoubleValue d;
  d.set_value(-0.0);
  EXPECT_TRUE(PbMessage::ClearNegativeZeros(d));
  EXPECT_FALSE(std::signbit(d.value()));
  EXPECT_FALSE(PbMessage::ClearNegativeZeros(d));
}

// The sender reads the bytes libprotobuf wrote to tell whether a -0 is among
// them; wherever the -0 sits, what goes out is the message with +0 in its
// place, and a float whose bits merely resemble -0 elsewhere is sent as is.
TEST(PbMessageTest, NegativeZerosAreFoundInTheEncodingWhereverTheySit) {
  std::vector<std::pair<std::string, std::unique_ptr<google::protobuf::Message>>> cases;
  auto add = [&](std::string name, const google::protobuf::Message& m) {
    cases.emplace_back(std::move(name), std::unique_ptr<google::protobuf::Message>(m.New()));
    cases.back().second->CopyFrom(m);
  };
  const float negativeNan = -std::numeric_limits<float>::quiet_NaN();
  add("last float", Vec(1, 2, -0.0f));
  add("negative NaN", Vec(negativeNan, 0, 1));
  Pb::HelpTransferRequest nested;
  *nested.mutable_pos() = Vec(3, 4, 5);
  *nested.mutable_dir() = Vec(0, -0.0f, 1);
  add("second message", nested);
  Pb::WorldMap_PvpHpResume_Notify floatMap;
  (*floatMap.mutable_userresumehpper())[8] = -0.0f;  // one entry: map order is not fixed
  add("float map value", floatMap);
  Pb::WorldMap_FamilyBattle_UserScore doubleMap;
  (*doubleMap.mutable_scores())[1] = -0.0;
  add("double map value", doubleMap);
  Pb::Int32DoubleEntry entry;
  entry.set_key(-2147483648);  // a varint whose last byte is 0x80 is no -0
  entry.set_value(-0.0);
  add("double", entry);
  Pb::Int32DoubleEntry noZero;
  noZero.set_key(-2147483648);
  noZero.set_value(-1.0);
  add("no -0", noZero);

  for (const auto& [name, m] : cases) {
    std::unique_ptr<google::protobuf::Message> expected(m->New());
    expected->CopyFrom(*m);
    PbMessage::ClearNegativeZeros(*expected);
    const std::string sent = ToString(Sent(*m));
    EXPECT_EQ(sent, expected->SerializeAsString()) << name;
    EXPECT_EQ(PbMessage::HasNegativeZero(*m), sent != m->SerializeAsString()) << name;
  }
}

TEST(PbMessageTest, UnknownFieldsSurviveAndFollowTheKnownOnes) {
  // Field 9 (varint 7) arrives before the known field 1.
  const auto ping = Parse<Pb::Ping>({0x48, 0x07, 0x08, 0x05});
  EXPECT_EQ(ping.time(), 5);
  EXPECT_THAT(Sent(ping), ElementsAre(0x08, 0x05, 0x48, 0x07));

  const auto copy = ping;  // copies keep them too
  EXPECT_THAT(Sent(copy), ElementsAre(0x08, 0x05, 0x48, 0x07));
  EXPECT_FALSE(PbMessage::Equals(ping, Parse<Pb::Ping>({0x08, 0x05})));

  // A known number with another wire type is unknown as well.
  const auto mistyped = Parse<Pb::Ping>({0x0D, 1, 2, 3, 4});
  EXPECT_EQ(mistyped.time(), 0);
  EXPECT_THAT(Sent(mistyped), ElementsAre(0x0D, 1, 2, 3, 4));
}

TEST(PbMessageTest, RepeatedScalarsArePackedAndReadInBothForms) {
  Pb::Int32Arr arr;
  for (int v : {1, 2, 3}) arr.add_cur(v);
  EXPECT_THAT(Sent(arr), ElementsAre(0x0A, 0x03, 0x01, 0x02, 0x03));
  const auto unpacked = Parse<Pb::Int32Arr>({0x08, 0x01, 0x08, 0x02, 0x08, 0x03});
  EXPECT_TRUE(PbMessage::Equals(arr, unpacked));
  // Both forms mixed append in order.
  const auto mixed = Parse<Pb::Int32Arr>({0x08, 0x01, 0x0A, 0x02, 0x02, 0x03});
  EXPECT_TRUE(PbMessage::Equals(arr, mixed));
}

TEST(PbMessageTest, EqualityComparesBitPatternsElementsAndSets) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  google::protobuf::DoubleValue zero, negativeZero;
  zero.set_value(0.0);
  negativeZero.set_value(-0.0);
  EXPECT_FALSE(PbMessage::Equals(zero, negativeZero));
  EXPECT_TRUE(PbMessage::Equals(Vec(nan, 1, 2), Vec(nan, 1, 2)));
  EXPECT_FALSE(PbMessage::Equals(Vec(0, 0, 0), Vec(0, 0, -0.0f)));
  EXPECT_FALSE(PbMessage::Equals(Vec(1, 2, 3), Pb::IntVector3()));

  Pb::Int32Arr a, b;
  a.add_cur(1);
  a.add_cur(2);
  b.add_cur(2);
  b.add_cur(1);
  EXPECT_FALSE(PbMessage::Equals(a, b));

  // Maps are sets of pairs, also when declared as entry lists; a key that
  // arrives twice holds the later value.
  const auto ordered = Parse<Pb::UseItem_Response>({0x0A, 0x04, 0x08, 0x05, 0x10, 0x0A,    // {5: 10}
                                                    0x0A, 0x04, 0x08, 0x01, 0x10, 0x14});  // {1: 20}
  const auto reversed = Parse<Pb::UseItem_Response>({0x0A, 0x04, 0x08, 0x01, 0x10, 0x14,
                                                     0x0A, 0x04, 0x08, 0x05, 0x10, 0x63,    // {5: 99}
                                                     0x0A, 0x04, 0x08, 0x05, 0x10, 0x0A});  // {5: 10}
  EXPECT_TRUE(PbMessage::Equals(ordered, reversed));
  EXPECT_FALSE(PbMessage::Equals(ordered, Parse<Pb::UseItem_Response>({0x0A, 0x04, 0x08, 0x05, 0x10, 0x0A})));

  // Unknown fields compare by content, whatever order their numbers came in.
  EXPECT_TRUE(PbMessage::Equals(Parse<Pb::Ping>({0x48, 0x07, 0x50, 0x01}), Parse<Pb::Ping>({0x50, 0x01, 0x48, 0x07})));
  EXPECT_FALSE(PbMessage::Equals(Parse<Pb::Ping>({0x48, 0x07}), Parse<Pb::Ping>({0x48, 0x08})));
}

TEST(PbMessageTest, MergingAPresentEmptyRecordCreatesIt) {
  Pb::GetOtherUserPos_Response withEmptyPos, without;
  withEmptyPos.mutable_pos();
  without.set_id(4);
  without.MergeFrom(withEmptyPos);
  EXPECT_TRUE(without.has_pos());
  EXPECT_EQ(without.id(), 4);
  // A present but empty record is written as a zero-length field.
  EXPECT_THAT(Sent(withEmptyPos), ElementsAre(0x2A, 0x00));

  // Repeated fields append, scalars replace.
  Pb::Int32Arr a, b;
  a.add_cur(1);
  b.add_cur(2);
  a.MergeFrom(b);
  EXPECT_THAT(a.cur(), ElementsAre(1, 2));
}

TEST(PbMessageTest, AnEmptyBodyDecodesToDefaults) {
  const auto pos = Parse<Pb::GetOtherUserPos_Response>({});
  EXPECT_TRUE(PbMessage::Equals(pos, Pb::GetOtherUserPos_Response()));
  EXPECT_FALSE(pos.has_pos());
  EXPECT_EQ(pos.mapid(), 0);
  const auto fostered = Parse<Pb::MountUpLvFosterResponse>({});
  EXPECT_FALSE(fostered.has_newestmountcontainer());
  EXPECT_EQ(fostered.critinfo_size(), 0);
}

TEST(PbMessageTest, DeterministicEncodingOrdersMapEntries) {
  Pb::UserBaseInfo a, b;
  (*a.mutable_equipdecorates())[5] = 50;
  (*a.mutable_equipdecorates())[1] = 10;
  (*b.mutable_equipdecorates())[1] = 10;
  (*b.mutable_equipdecorates())[5] = 50;
  EXPECT_EQ(PbMessage::SerializeDeterministic(a), PbMessage::SerializeDeterministic(b));
  EXPECT_TRUE(PbMessage::Equals(a, b));
  (*b.mutable_equipdecorates())[5] = 51;
  EXPECT_FALSE(PbMessage::Equals(a, b));
}
