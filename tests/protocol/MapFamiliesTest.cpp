// The world-map and map-boss messages carry the map family's own records
// (roles, NPCs, positions, transfers, air-drop loads) where they once were
// bytes, and the battle units' unit messages have their classes: the wire
// form stays what the peers write, and traces look inside the records.
#include "protocol/MessageFill.h"
#include "protocol/PbMessage.h"
#include "protocol/PbPairing.h"
#include "protocol/PbTrace.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/map/map_records.pb.h"
#include "protocol/map/worldmap.pb.h"
#include "protocol/worldmap/world_map.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Base-128 varint: seven bits a byte, lowest group first, the high bit set while more follow. 300
// gives AC 02. Zero skips the loop and still yields one byte, 00, so a length of 0 is written
// correctly.
std::string Varint(uint64_t v) {
  std::string out;
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
  return out;
}

// Field `number` as a peer writes a length-delimited value.
std::string Delimited(int number, const std::string& value) {
  // The tag is the field number shifted by three, with wire type 2 in the low bits: field 1 gives
  // 0A. It goes through Varint too, because from field 16 on the tag no longer fits in one byte
  // (130, written 82 01).
  return Varint((static_cast<uint64_t>(number) << 3) | 2) + Varint(value.size()) + value;
}

TEST(MapFamiliesTest, RecordFieldsReadWhatThePeersWrite) {
  struct Case {
    const google::protobuf::Message& outer;
    const char* field;
    const google::protobuf::Message& record;
  };
  // The references are to default instances, which live as long as the program, so the table can
  // hold them without owning anything.
  const std::vector<Case> cases = {
      {Pb::WorldMap_UserEnter::default_instance(), "users", Pb::WorldMap_RoleData::default_instance()},
      {Pb::WorldMap_UserExit_Response::default_instance(), "posData", Pb::WorldMapUserPos::default_instance()},
      {Pb::WorldMap_UserChange_Notify::default_instance(), "roleData", Pb::WorldMap_RoleData::default_instance()},
      {Pb::WorldMap_UserLogout_Notify::default_instance(), "posData", Pb::WorldMapUserPos::default_instance()},
      {Pb::WorldMap_HelpTransferReq::default_instance(), "trans", Pb::Unit_Transfer::default_instance()},
      {Pb::WorldMap_CreateCommonBossFbMap::default_instance(), "boss", Pb::WorldMap_NpcData::default_instance()},
      {Pb::Map_GetMirrorBossInfo_Response::default_instance(), "npcs", Pb::WorldMap_NpcData::default_instance()},
  };
  for (const Case& c : cases) {
    const auto* field = c.outer.GetDescriptor()->FindFieldByName(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    // Names the case in the failures below it. The check above runs before this is in scope and so
    // prints the field name itself.
    SCOPED_TRACE(c.outer.GetDescriptor()->name() + "." + c.field);
    // Each generated class has one descriptor, so comparing pointers compares types. A field
    // declared as bytes has no message type and fails here, before the reflection calls below,
    // which abort on a field of the wrong kind.
    ASSERT_EQ(field->message_type(), c.record.GetDescriptor());
    std::unique_ptr<google::protobuf::Message> record(c.record.New());
    protocol_test::FillAll(*record, 3);
    // Map entries in key order on both sides.
    const std::string inner = PbMessage::SerializeDeterministic(*record);

    std::unique_ptr<google::protobuf::Message> outer(c.outer.New());
    // The framing is built by hand, but the number comes from the descriptor: this pins the
    // record's type and encoding, not the number itself.
    ASSERT_TRUE(outer->ParseFromString(Delimited(field->number(), inner)));
    const auto* r = outer->GetReflection();
    // Reflection has separate accessors for repeated and single fields, and using the wrong one
    // aborts. Index 0 exists because exactly one value was written.
    const auto& got = field->is_repeated() ? r->GetRepeatedMessage(*outer, field, 0) : r->GetMessage(*outer, field);
    EXPECT_TRUE(PbMessage::Equals(got, *record));
    // Parsing also succeeds when a field's wire type does not fit its declaration; the bytes then
    // end up among the unknown fields, so this has to be checked separately.
    EXPECT_EQ(r->GetUnknownFields(*outer).field_count(), 0);
    // And the client writes the same bytes.
    EXPECT_EQ(PbMessage::SerializeDeterministic(*outer), Delimited(field->number(), inner));
  }

  // The air-drop loads by user: entries of key 1 (user) and value 2 (record).
  Pb::MapRoleAirDropState state;
  (*state.mutable_items())[2000] = 3;
  // A map entry is a small message of its own. Here it starts 08 4D (key 77), then 12, a length
  // and the encoded state.
  const std::string entry = Varint(1 << 3) + Varint(77) + Delimited(2, state.SerializeAsString());
  Pb::WorldMap_SetUserAirDropCarryState carry;
  ASSERT_TRUE(carry.ParseFromString(Delimited(1, entry)));
  // Must stop the test on failure, since at() aborts on a missing key.
  ASSERT_EQ(carry.userairdropstates().count(77), 1u);
  EXPECT_EQ(carry.userairdropstates().at(77).items().at(2000), 3);
}

TEST(MapFamiliesTest, TracesLookInsideTheRecordsAndHideTheirTokens) {
  // A text that occurs nowhere else in the message, so finding it in the trace can only mean that
  // the token was printed.
  const std::string canary = "CANARY-51d0";
  Pb::WorldMap_UserEnter enter;
  enter.set_mapid(1);
  auto* role = enter.add_users();
  role->set_id(10001);
  role->set_token(canary);
  const std::string body = enter.SerializeAsString();
  const std::string trace = PbTrace::Describe(2010101, PbPairing::Direction::Up, 0,
                                              std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  EXPECT_EQ(trace.find(canary), std::string::npos) << trace;
  // Without this the check above would prove little: a trace that never opened the nested record
  // would not show the token either.
  EXPECT_NE(trace.find("id: 10001"), std::string::npos) << trace;
  EXPECT_NE(trace.find("token: ***"), std::string::npos) << trace;
}

TEST(MapFamiliesTest, PairingsOfTheUnitMessages) {
  using D = PbPairing::Direction;
  struct Case {
    uint32_t id;
    D direction;
    const char* type;
  };
  for (const Case& c : {Case{1020102, D::Down, "Pb.Fight_UnitDestroy"}, Case{1020104, D::Up, "Pb.Map_UnitMove"},
                        Case{1020104, D::Down, "Pb.Map_UnitMove"}, Case{1020106, D::Up, "Pb.Map_UnitStop"},
                        Case{1020106, D::Down, "Pb.Map_UnitStop"}, Case{1020107, D::Down, "Pb.Map_UnitAnimation"},
                        Case{1010108, D::Down, "Pb.Unit_BroadcastAction"},
                        Case{1010607, D::Up, "Pb.Unit_BroadcastAction"},
                        Case{2010105, D::Down, "Pb.WorldMap_GetOtherUserPos_Response"},
                        Case{2010108, D::Up, "Pb.WorldMap_MapReqChangeFollowState"},
                        Case{2010111, D::Down, "Pb.WorldMap_SyncUserPos_Notify"}}) {
    const auto* pairing = PbPairing::Find(c.id, c.direction);
    // Two different nulls: no pairing at all for this id and direction, or a pairing without a
    // class. Both are ruled out before the descriptor is read.
    ASSERT_NE(pairing, nullptr) << c.id;
    ASSERT_NE(pairing->prototype, nullptr) << c.id;
    EXPECT_EQ(pairing->prototype->GetDescriptor()->full_name(), c.type) << c.id;
  }
  // The animation goes one way only; the unit range's path record has none.
  EXPECT_EQ(PbPairing::Find(1020107, D::Up), nullptr);
  EXPECT_EQ(PbPairing::Find(1020105, D::Down), nullptr);
}

}  // namespace
