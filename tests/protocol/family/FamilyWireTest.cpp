// [protocol][family] The family messages' bytes: the golden cases the
// server relies on, the optional records absent and present, and unknown
// fields carried through a decode and encode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/PbPairing.h"
#include "protocol/family/family.pb.h"
#include "protocol/ids/FamilyIds.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const google::protobuf::Message& message) {
  std::string out;
  message.SerializeToString(&out);
  return {out.begin(), out.end()};
}

TEST(FamilyWireTest, GoldenBytes) {
  Pb::Family_Join_Request oneKey;
  oneKey.set_isonekey(true);
  Pb::Family_Join_Request one;
  // 300 takes two varint bytes: the low seven bits 0x2C with the continuation bit make 0xAC, and
  // 300 >> 7 = 2 makes 0x02.
  one.set_fid(300);
  Pb::Family_Create_Response created;
  // Two nested records: the inner 08 05 is two bytes long and is wrapped as 0A 02, and those four
  // bytes are wrapped again as 12 04.
  created.mutable_info()->mutable_info()->set_fid(5);
  Pb::Family_Member_Position_Set_Request expel;
  expel.set_roleid(42);
  expel.set_position(6);
  Pb::Family_OptionChange on;
  on.set_isautoagree(true);
  on.set_minagreelv(20);
  Pb::Family_MemberPos_Change_Notify moved;
  moved.set_bedealedid(1);
  moved.set_bedealedname("B");
  Pb::Family_List_Item_Extend ext;
  ext.set_fid(9);
  const struct {
    const char* name;
    // Held by reference, so the messages above must outlive the table. The unnamed Family_Request
    // in the last row lives as long as the table, because the braces bind it directly to this
    // member.
    const google::protobuf::Message& message;
    Bytes bytes;
  } cases[] = {
      {"one-key join: field 2 only", oneKey, {0x10, 0x01}},
      {"join one family", one, {0x08, 0xAC, 0x02}},
      {"founded family under field 2", created, {0x12, 0x04, 0x0A, 0x02, 0x08, 0x05}},
      {"expel", expel, {0x08, 0x2A, 0x10, 0x06}},
      {"automatic admission on", on, {0x08, 0x01, 0x10, 0x14}},
      {"beDealedId and bedealedName", moved, {0x10, 0x01, 0x22, 0x01, 'B'}},
      {"fId", ext, {0x08, 0x09}},
      {"the empty request", Pb::Family_Request(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.message), c.bytes) << c.name;
}

TEST(FamilyWireTest, OptionalRecordsRoundTripAbsentAndPresent) {
  Pb::Family_All bare;
  bare.mutable_info()->set_fid(1);
  Pb::Family_All full = bare;
  full.mutable_info()->mutable_option()->set_isautoagree(false);  // present but default
  // Asking for the mutable record is enough to make it present, though it stays empty. The loop
  // checks that such an empty record is not lost on the way.
  full.mutable_applylist();
  for (const Pb::Family_All* sent : {&bare, &full}) {
    Pb::Family_All back;
    ASSERT_TRUE(back.ParseFromString(sent->SerializeAsString()));
    EXPECT_EQ(back.info().has_option(), sent->info().has_option());
    EXPECT_EQ(back.has_applylist(), sent->has_applylist());
    EXPECT_EQ(back.SerializeAsString(), sent->SerializeAsString());
  }
}

TEST(FamilyWireTest, UnknownFieldsSurviveADecodeAndEncode) {
  Pb::Family_Out_Notify notice;
  notice.set_result(2);
  std::string bytes = notice.SerializeAsString();
  // The tag is 31 << 3 = 248, which as a varint is F8 01.
  bytes += std::string("\xF8\x01\x07", 3);  // field 31, varint 7
  Pb::Family_Out_Notify back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_EQ(back.result(), 2);
  // The bytes match exactly because the unknown field was put last, which is where the encoder
  // writes unknown fields.
  EXPECT_EQ(back.SerializeAsString(), bytes);
}

TEST(FamilyWireTest, TheOptionIdCarriesTwoClassesAndTheEmptyRequestFiveIds) {
  using PbPairing::Direction;
  namespace M = PbID::Message;
  // The same id is looked up once for each direction and must give a different class each time, so
  // the id alone does not say how to decode a body.
  const auto* up = PbPairing::Find(PbID::ToUInt(M::FamilyOptionChange), Direction::Up);
  const auto* down = PbPairing::Find(PbID::ToUInt(M::FamilyOptionChange), Direction::Down);
  // Stops the test before a null pairing or prototype is read below.
  ASSERT_TRUE(up && down && up->prototype && down->prototype);
  EXPECT_EQ(up->prototype->GetTypeName(), "Pb.Family_OptionChange");
  EXPECT_EQ(down->prototype->GetTypeName(), "Pb.Family_OptionChangeNotify");
  for (PbID::MessageId id : {M::FamilyList, M::FamilyAll, M::FamilyLevelUp, M::FamilyDissolved, M::FamilyQuit}) {
    const auto* pairing = PbPairing::Find(PbID::ToUInt(id), Direction::Up);
    ASSERT_TRUE(pairing && pairing->prototype) << PbID::ToUInt(id);
    EXPECT_EQ(pairing->prototype->GetTypeName(), "Pb.Family_Request");
  }
  EXPECT_TRUE(PbPairing::NeverExchanged(2030169));
}

}  // namespace
