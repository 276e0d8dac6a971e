// The mail and friend families' bytes: empty bodies, the tags a field
// writes, packed and unpacked id lists, maps, the two mail records' numbers
// and the attachment kinds' extra data.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/gameserver/SocialScript.h"
#include "model/Mail.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/mail.pb.h"

namespace {

// The loop variable is unsigned, since a byte such as 0xac could otherwise be negative and index
// before the digits. 0xac gives 10 and 12, so "ac".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Takes ints so that values above 127 can be listed without a narrowing error. Appending one char
// at a time also keeps zero bytes, which a C string would end at.
std::string Raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

TEST(SocialWireTest, GoldenBytes) {
  Pb::Friend_ReplyAddApply refuse;
  refuse.set_senderid(43);
  // False is the field's default and is not written, so a refusal is told only by the flag's
  // absence. Here the sender id alone remains: tag 08, then 43 as 2b.
  refuse.set_isagree(false);
  Pb::Friend_ReplyAddApplyMul refuseAll;
  refuseAll.set_isagree(false);
  Pb::Friend_BeRemoved_Notify removed;
  // 300 needs two varint bytes: its low seven bits are 0x2c, sent as ac with the continue bit,
  // then 02. With 01 and 02 before it the packed list is four bytes long, hence 0a 04.
  for (int64_t id : {1, 2, 300}) removed.add_ids(id);
  Pb::Friend_Online_Notify blackOnline;
  blackOnline.mutable_data()->set_id(5);
  Pb::Mail_TakeAttachMultiple takeNone;
  Pb::Mail_DeleteMultiple deleteSome;
  deleteSome.add_ids(5);
  deleteSome.add_ids(7);
  Pb::Friend_ApplyAdd_Response applied;
  Pb::Friend_Remove_Response friendRemoved;
  Pb::Friend_RemoveBlackList_Response blackRemoved;
  Pb::Friend_GetRecommend recommend;
  Pb::Friend nobody;
  Pb::Friend negative;
  // A negative int32 is widened to 64 bits before it is written, which gives nine ff bytes and a
  // closing 01 after tag 18.
  negative.set_lv(-1);
  const struct {
    const char* what;
    const google::protobuf::Message& message;
    std::string hex;
  } cases[] = {
      {"apply answer", applied, ""},
      {"remove answer", friendRemoved, ""},
      {"unblacklist answer", blackRemoved, ""},
      {"recommendation request", recommend, ""},
      {"refuse all", refuseAll, ""},
      {"collect-all with nothing to take", takeNone, ""},
      {"refuse one: only tag 8", refuse, "082b"},
      {"all-default friend", nobody, ""},
      {"negative level: ten bytes, no zigzag", negative, "18ffffffffffffffffff01"},
      {"removed ids: one tag 10", removed, "0a040102ac02"},
      {"online on the blacklist: data only", blackOnline, "0a020805"},
      {"mail ids packed", deleteSome, "0a020507"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.message.SerializeAsString()), c.hex) << c.what;
}

TEST(SocialWireTest, IdListsReadPackedAndOneByOne) {
  // Three ids as three tag-8 varints, and as one packed tag 10.
  const std::string single = Raw({0x08, 0x01, 0x08, 0x02, 0x08, 0xac, 0x02});
  // Tags 08 and 0a name the same field 1; only the wire type differs, 0 for a single varint and 2
  // for a length and its bytes.
  const std::string packed = Raw({0x0a, 0x04, 0x01, 0x02, 0xac, 0x02});
  Pb::Friend_BeRemoved_Notify a, b;
  ASSERT_TRUE(a.ParseFromString(single));
  ASSERT_TRUE(b.ParseFromString(packed));
  EXPECT_EQ(std::vector<int64_t>(a.ids().begin(), a.ids().end()), (std::vector<int64_t>{1, 2, 300}));
  // Whichever form was read, writing gives the same bytes, so the form is not remembered.
  EXPECT_EQ(a.SerializeAsString(), b.SerializeAsString());
  // The same bytes serve a list of 32-bit ids, because a varint does not tell the width of its
  // field.
  Pb::Mail_TakeAttachMultiple_Response c, d;
  ASSERT_TRUE(c.ParseFromString(single));
  ASSERT_TRUE(d.ParseFromString(packed));
  EXPECT_EQ(std::vector<int32_t>(c.ids().begin(), c.ids().end()), (std::vector<int32_t>{1, 2, 300}));
  EXPECT_EQ(c.SerializeAsString(), d.SerializeAsString());
}

TEST(SocialWireTest, DecorationMapsKeepEveryPairAndTheLastOfARepeatedKey) {
  Pb::Friend f;
  (*f.mutable_decorate())[5] = 1001;
  (*f.mutable_decorate())[1] = 2001;
  Pb::Friend back;
  ASSERT_TRUE(back.ParseFromString(f.SerializeAsString()));
  // Compared by value after a round trip, not by bytes, because the order in which map entries are
  // written is not fixed.
  EXPECT_EQ(back.decorate().size(), 2u);
  EXPECT_EQ(back.decorate().at(5), 1001);
  EXPECT_EQ(back.decorate().at(1), 2001);
  // Two entries of key 5 under tag 42: 5->1001, then 5->7.
  const std::string repeated = Raw({0x2a, 0x05, 0x08, 0x05, 0x10, 0xe9, 0x07, 0x2a, 0x04, 0x08, 0x05, 0x10, 0x07});
  // Each entry is a small message of key (08) and value (10). The value e9 07 is 0x69 + 7 * 128 =
  // 1001, and the later entry for key 5 replaces it with 7.
  Pb::Friend twice;
  ASSERT_TRUE(twice.ParseFromString(repeated));
  EXPECT_EQ(twice.decorate().size(), 1u);
  EXPECT_EQ(twice.decorate().at(5), 7);
}

TEST(SocialWireTest, SummaryAndFullMailShareTheFirstSixFieldsOnly) {
  const Pb::Mail full = fixtures::SocialScript::PlainMail(3, "Hi", 1);
  Pb::SimpleMail summary = fixtures::SocialScript::Summary(full);
  Pb::Mail sameValues = full;
  // Attachments and content exist only in the full mail, and hasAttach only in the summary. With
  // these at their defaults neither record writes them, which leaves just the shared values to
  // compare.
  sameValues.clear_attaches();
  sameValues.clear_content();
  summary.set_hasattach(false);
  summary.set_istaken(true);
  sameValues.set_istaken(true);
  const std::string s = summary.SerializeAsString();
  const std::string m = sameValues.SerializeAsString();
  // Fields 1 to 6 agree byte for byte; sendTime is 7 in one and 8 in the other.
  const size_t head = s.find(static_cast<char>(0x38));
  ASSERT_NE(head, std::string::npos);
  EXPECT_EQ(s.substr(0, head), m.substr(0, head));
  // At the same offset the full mail has 0x40, tag 8 as a varint: 8 * 8 = 64.
  EXPECT_EQ(m[head], static_cast<char>(0x40));
  Pb::Mail crossRead;
  ASSERT_TRUE(crossRead.ParseFromString(s));
  EXPECT_EQ(crossRead.title(), "Hi");
  EXPECT_EQ(crossRead.sendtime(), 0);       // its 7 is content, a varint there is unknown
  EXPECT_TRUE(crossRead.istaken() == false);  // summary's 9 is not the full mail's isTaken (10)
}

TEST(SocialWireTest, AttachmentKindsReadTheirExtraDataOnly) {
  const Pb::Mail gift = fixtures::SocialScript::GiftMail(1, 0);
  Pb::Mail back;
  ASSERT_TRUE(back.ParseFromString(gift.SerializeAsString()));
  ASSERT_EQ(back.attaches_size(), 9);
  // Five thousand million does not fit in 32 bits, so this fails if the count is narrowed on the
  // way.
  EXPECT_EQ(back.attaches(0).num(), int64_t{5'000'000'000});

  const Model::MailAttach dress(back.attaches(3));
  EXPECT_EQ(dress.dress, 3);
  const Model::MailAttach offered(back.attaches(8));
  ASSERT_TRUE(offered.extraData.has_value());
  EXPECT_EQ(offered.extraData->quality(), 4);
  EXPECT_TRUE(offered.extraData->isbaby());
  EXPECT_EQ(offered.extraData->lv(), 5);
  EXPECT_TRUE(offered.extraData->isbind());

  // Kinds 5 and 8, and kinds no one lists, keep type, id and num alone even
  // with extra data present.
  for (int32_t kind : {5, 8, 0, 10, 1}) {
    // Starts from the record that gave dress 3 above, so extra data is really present and a dress
    // of 0 below means the kind made the reader pass over it.
    Pb::MailAttach record = back.attaches(3);
    record.set_type(kind);
    record.set_id(77);
    record.set_num(int64_t{1} << 40);
    const Model::MailAttach one(record);
    EXPECT_EQ(static_cast<int32_t>(one.type), kind);
    EXPECT_EQ(one.id, 77) << kind;
    EXPECT_EQ(one.num, int64_t{1} << 40) << kind;
    EXPECT_EQ(one.dress, 0) << kind;
    EXPECT_FALSE(one.extraData.has_value()) << kind;
    EXPECT_EQ(one.item, nullptr) << kind;
    EXPECT_EQ(one.pet, nullptr) << kind;
  }
  // An empty extra data under kind 9 is the record at its defaults.
  Pb::MailAttach bare;
  // No extra data is set at all, yet the kind alone makes the optional hold a value.
  bare.set_type(9);
  const Model::MailAttach defaults(bare);
  ASSERT_TRUE(defaults.extraData.has_value());
  EXPECT_EQ(defaults.extraData->lv(), 0);
}

}  // namespace
