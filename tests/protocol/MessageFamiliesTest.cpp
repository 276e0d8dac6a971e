// Encodings of the account, player, item, title, mount, appearance and test
// families, checked byte for byte.

#include "model/DecorateData.h"
#include "protocol/Bytes.h"
#include "model/User.h"
#include "protocol/ExtendPB.h"
#include "protocol/NetPacket.h"
#include "protocol/PbMessage.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/common/item.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/test.pb.h"
#include "protocol/common/title.pb.h"
#include "protocol/common/user.pb.h"
#include "protocol/ids/CommonIds.h"

#include <google/protobuf/descriptor.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using protocol_test::Bytes;
using protocol_test::ToBytes;
using protocol_test::ToString;
using testing::ElementsAre;
using testing::Pair;

namespace {

// Only the body is compared, so the id 1 is arbitrary. ToBytes copies it, because the packet is a
// temporary that is gone after this statement.
Bytes Sent(const google::protobuf::Message& m) { return ToBytes(Net::NetPacket::NewPBPacket(1, m)->Body()); }

// T appears only in the return type, so callers have to name it.
template <class T>
T Parse(const Bytes& body) {
  T m;
  PbMessage::ParseInto(m, body.data(), body.size());
  return m;
}

// Re-encodes after decoding: what a message read from the server would be
// written back as.
template <class T>
Bytes RoundTrip(const Bytes& body) {
  // The result need not equal the input: repeated integers come out packed, and unknown fields
  // move behind the known ones.
  return Sent(Parse<T>(body));
}

}  // namespace

TEST(MessageFamiliesTest, EmptyMessagesEncodeToNoBytes) {
  const Pb::GetRandName randName;
  const Pb::KickOffLineResponse kick;
  const Pb::MountUpLvFoster foster;
  const Pb::Test_RefreshAirDrop airDrop;
  Pb::MountRide walk;
  walk.set_id(0);
  Pb::Item item;
  // The messages have different classes, so the list holds base pointers. For walk, setting the id
  // to 0 is the same as never setting it: a plain number has no presence and its default is not
  // written.
  for (const google::protobuf::Message* m :
       std::initializer_list<const google::protobuf::Message*>{&randName, &kick, &foster, &airDrop, &walk, &item}) {
    EXPECT_TRUE(Sent(*m).empty()) << m->GetTypeName();
  }
  EXPECT_EQ(Parse<Pb::MountRide>({}).id(), 0);

  // The bodiless test hot key and an empty message under the same id are the
  // same packet.
  Net::NetPacket bare(PbID::Message::TestForceRefreshCampBattle);
  // Both packets are packed before Bytes is read, so the comparison covers the finished packets
  // and not just their empty bodies.
  bare.Pack();
  auto built = Net::NetPacket::NewPBPacket(PbID::Message::TestForceRefreshCampBattle, Pb::Test_ForceRefreshCampBattle());
  built->Pack();
  EXPECT_EQ(ToBytes(bare.Bytes()), ToBytes(built->Bytes()));
  EXPECT_EQ(built->bodyLength, 0);
}

TEST(MessageFamiliesTest, ZeroFieldsAreLeftOut) {
  Pb::CreateUser create;
  create.add_appearance(3);
  create.add_appearance(7);
  // 1A is field 3 with wire type 2, then the length 2 and the two values: a repeated integer
  // shares one tag.
  EXPECT_THAT(Sent(create), ElementsAre(0x1A, 0x02, 0x03, 0x07));

  Pb::FashionDress_Equip hair;
  hair.set_id(12);
  hair.set_pos(0);
  // Only field 1 (08) with 12 is written; the position 0 disappears, and a reader gets it back as
  // the default. Below, the id is the one left out, and 10 is the tag of field 2.
  EXPECT_THAT(Sent(hair), ElementsAre(0x08, 0x0C));
  Pb::FashionDress_Equip takeOff;
  takeOff.set_pos(7);
  EXPECT_THAT(Sent(takeOff), ElementsAre(0x10, 0x07));

  Pb::Test_SetupUserPos pos;
  EXPECT_TRUE(Sent(pos).empty());
  pos.set_x(1.5f);
  // 0D is field 1 with wire type 5, four fixed bytes. 1.5f is 3FC00000, sent lowest byte first.
  EXPECT_THAT(Sent(pos), ElementsAre(0x0D, 0x00, 0x00, 0xC0, 0x3F));
}

TEST(MessageFamiliesTest, AbsentRecordsStayAbsent) {
  // Field 3 alone, so the answer is not empty but its field 2, the token, is missing. The next
  // case sends field 2 with length 0, which counts as present.
  const auto login = Parse<Pb::LoginResponse>({0x18, 0x01});
  EXPECT_FALSE(login.has_token());
  const auto withEmptyToken = Parse<Pb::LoginResponse>({0x12, 0x00});
  EXPECT_TRUE(withEmptyToken.has_token());
  EXPECT_THAT(Sent(withEmptyToken), ElementsAre(0x12, 0x00));

  Pb::Test_GetMemUser_Response memUser;
  EXPECT_TRUE(Sent(memUser).empty());
  EXPECT_FALSE(Parse<Pb::Test_GetMemUser_Response>({}).has_user());
  // Calling the mutable accessor is enough to create the record and mark it present, even though
  // nothing in it is set. Code that only wants to look must use user().
  memUser.mutable_user();
  EXPECT_THAT(Sent(memUser), ElementsAre(0x0A, 0x00));
  EXPECT_TRUE(Parse<Pb::Test_GetMemUser_Response>({0x0A, 0x00}).has_user());

  // Records of families not declared yet keep presence and content.
  const Bytes user = {0xEA, 0x02, 0x00,              // 45 hangupData, present and empty
                      0x82, 0x03, 0x02, 0x08, 0x01}; // 48 mysteryStoreData
  // The tags take two bytes here: 45 * 8 + 2 = 362 is EA 02, and 48 * 8 + 2 = 386 is 82 03.
  const auto record = Parse<Pb::User>(user);
  EXPECT_TRUE(record.has_hangupdata());
  EXPECT_TRUE(record.has_mysterystoredata());
  EXPECT_FALSE(record.has_titledata());
  EXPECT_EQ(Sent(record), user);
}

TEST(MessageFamiliesTest, UnusedFieldsAreKept) {
  Pb::EnterGame_Response answer;
  answer.set_forbidlogintime(1700000000);
  answer.mutable_user()->set_isgmuser(true);
  answer.mutable_user()->set_forbidchattime(9);
  (*answer.mutable_user()->mutable_pvppethps())[3] = 40;
  const auto decoded = Parse<Pb::EnterGame_Response>(Sent(answer));
  EXPECT_EQ(decoded.forbidlogintime(), 1700000000);
  EXPECT_TRUE(decoded.user().isgmuser());
  const Pb::EnterGame_Response copy = decoded;
  EXPECT_TRUE(PbMessage::Equals(copy, answer));
  // Changes one number inside the nested record, which shows that Equals compares contents below
  // the top level.
  answer.mutable_user()->set_forbidchattime(10);
  EXPECT_FALSE(PbMessage::Equals(copy, answer));
}

TEST(MessageFamiliesTest, RepeatedIntegersReadPackedAndUnpacked) {
  Pb::Test_SendMail mail;
  mail.add_iteminsts(3);
  mail.add_iteminsts(4);
  EXPECT_THAT(Sent(mail), ElementsAre(0x4A, 0x02, 0x03, 0x04));

  struct Case {
    Bytes unpacked;
    Bytes packed;
  };
  // The unpacked form repeats the tag before every value: 48 is field 9 as a varint, 50 is field
  // 10. The decoder accepts both forms, but the encoder writes the packed one, with tags 4A and
  // 52.
  for (const Case& c : {Case{{0x48, 0x03, 0x48, 0x04}, {0x4A, 0x02, 0x03, 0x04}},
                        Case{{0x50, 0x03, 0x50, 0x04}, {0x52, 0x02, 0x03, 0x04}}}) {
    EXPECT_EQ(RoundTrip<Pb::Test_SendMail>(c.unpacked), c.packed);
  }
  EXPECT_EQ(RoundTrip<Pb::Test_GetAllAirDropInfo_Response>({0x08, 0x01, 0x08, 0x02}), (Bytes{0x0A, 0x02, 0x01, 0x02}));
}

TEST(MessageFamiliesTest, UnassignedFieldNumbersTravelAsUnknownFields) {
  // 7 and 8 of the mail request, 6 and 7 of the template request.
  EXPECT_EQ(RoundTrip<Pb::Test_SendMail>({0x38, 0x05, 0x42, 0x01, 0x41, 0x08, 0x01}),
            (Bytes{0x08, 0x01, 0x38, 0x05, 0x42, 0x01, 0x41}));
  // Field 10 (50 0A) is known and therefore comes before the unknown 6 and 7, although its number
  // is higher.
  EXPECT_EQ(RoundTrip<Pb::Test_AddMailTemplate>({0x30, 0x02, 0x38, 0x03, 0x50, 0x0A}),
            (Bytes{0x50, 0x0A, 0x30, 0x02, 0x38, 0x03}));
  // The player record has no field 8, 23 or 33.
  EXPECT_EQ(RoundTrip<Pb::User>({0x40, 0x01, 0xB8, 0x01, 0x02, 0x88, 0x02, 0x03, 0x08, 0x09}),
            (Bytes{0x08, 0x09, 0x40, 0x01, 0xB8, 0x01, 0x02, 0x88, 0x02, 0x03}));
}

TEST(MessageFamiliesTest, FieldNumbersKeepTheirGaps) {
  struct Case {
    const google::protobuf::Descriptor* type;
    int fields;
    std::set<int> missing;  // below the highest number
  };
  // Count plus gaps gives the highest number: 74 + 3 = 77 for the player record, and 3 + 2 = 5 for
  // the honour record, whose fields are thus 1, 2 and 5.
  for (const Case& c : {Case{Pb::User::descriptor(), 74, {8, 23, 33}}, Case{Pb::UserBaseInfo::descriptor(), 24, {19}},
                        Case{Pb::UserHonour::descriptor(), 3, {3, 4}}, Case{Pb::Test_SendMail::descriptor(), 8, {7, 8}},
                        Case{Pb::Test_AddMailTemplate::descriptor(), 8, {6, 7}}}) {
    // The count is needed besides the loop below: a field appended right after the highest number
    // leaves no gap, and the loop alone would accept it.
    EXPECT_EQ(c.type->field_count(), c.fields) << c.type->full_name();
    int highest = 0;
    // Fields are indexed in declaration order, which need not follow their numbers, so the last
    // one is not assumed to be the highest.
    for (int i = 0; i < c.type->field_count(); ++i) highest = std::max(highest, c.type->field(i)->number());
    for (int n = 1; n <= highest; ++n)
      EXPECT_EQ(c.type->FindFieldByNumber(n) == nullptr, c.missing.count(n) == 1) << c.type->full_name() << " " << n;
  }
}

TEST(MessageFamiliesTest, TextThatIsNotUtf8StillArrives) {
  // A name cut inside its last character: 张 (E5 BC A0) then 三 cut to E4 B8.
  const Bytes body = {0x08, 0x07, 0x12, 0x05, 0xE5, 0xBC, 0xA0, 0xE4, 0xB8};
  const auto user = Parse<Pb::SimpleUser>(body);
  EXPECT_EQ(user.roleid(), 7);
  // The three good bytes stay and the two left of the cut character become a single U+FFFD (EF BF
  // BD). Only this converted text changes; the record keeps the raw bytes.
  EXPECT_EQ(ExtendPB::ToText(user.nick()), "张\xEF\xBF\xBD");
  EXPECT_EQ(Sent(user), body);  // passed on unchanged
}

TEST(MessageFamiliesTest, ToTextReplacesEachIllFormedSubpart) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::string r = "\xEF\xBF\xBD";
  // One replacement stands for the longest start of a character that could still have become
  // valid. E4 B8 is such a start and gives one. C0 can never begin a character, so C0 and AF give
  // one each. After ED the next byte may reach only 9F, and after F4 only 8F, so ED A0 80 breaks
  // into three and F4 90 80 80 into four. Literals are split before a or b because a hex escape
  // would swallow the letter, and the text with a zero byte needs its explicit length.
  for (const Case& c : {Case{"plain", "plain"}, Case{"\xE4\xB8\x89", "\xE4\xB8\x89"},
                        Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, Case{"a\x80" "b", "a" + r + "b"},
                        Case{"\xE4\xB8", r}, Case{"\xE4\xB8" "a", r + "a"}, Case{"\xC0\xAF", r + r},
                        Case{"\xED\xA0\x80", r + r + r}, Case{"\xF4\x90\x80\x80", r + r + r + r},
                        Case{"\xF0\x9F\x98", r}, Case{"\xFF", r}, Case{std::string("a\0b", 3), std::string("a\0b", 3)}}) {
    EXPECT_EQ(ExtendPB::ToText(c.bytes), c.text) << testing::PrintToString(c.bytes);
  }
}

TEST(MessageFamiliesTest, RewardMapsKeepArrivalOrder) {
  // The wire form of map<int32, int64> {5: 10, 1: 20, 900: 30, 5: 40}.
  const Bytes body = {0x0A, 0x04, 0x08, 0x05, 0x10, 0x0A, 0x0A, 0x04, 0x08, 0x01, 0x10, 0x14,
                      0x0A, 0x05, 0x08, 0x84, 0x07, 0x10, 0x1E, 0x0A, 0x04, 0x08, 0x05, 0x10, 0x28};
  const auto used = Parse<Pb::UseItem_Response>(body);
  // Key 5 arrives twice: it keeps its first place and takes the later value, 40. 900 is the varint
  // 84 07.
  EXPECT_THAT(ExtendPB::ToOrderedPairs(used.getitems()), ElementsAre(Pair(5, 40), Pair(1, 20), Pair(900, 30)));
  // Both entries for key 5 are written back, so the message itself holds the entries as a list and
  // duplicates are merged only by ToOrderedPairs.
  EXPECT_EQ(Sent(used), body);

  Pb::MountUpLvFosterResponse crit;
  auto* entry = crit.add_critinfo();
  entry->set_key(2);
  entry->set_value(3);
  EXPECT_THAT(Sent(crit), ElementsAre(0x1A, 0x04, 0x08, 0x02, 0x10, 0x03));

  // An entry of the adornment lists carrying a record.
  const Bytes decorates = {0x0A, 0x08, 0x08, 0x01, 0x12, 0x04, 0x0A, 0x02, 0x08, 0x09};
  // Read from outside in: 0A 08 is one entry, 08 01 its key 1, 12 04 its value record, 0A 02 that
  // record's only element, and 08 09 the element's id 9.
  const auto data = Parse<Pb::DecorateData>(decorates);
  const auto lists = ExtendPB::ToOrderedPairs(data.decorates());
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].first, 1);
  EXPECT_EQ(lists[0].second.decorates(0).id(), 9);
}

// A generated map forgets the order of the wire; InWireOrder reads it back,
// through nested records, across a record written more than once (the decoder
// merges the two), and falls back on the map's order without a wire.
TEST(MessageFamiliesTest, MapEntriesReadInWireOrderThroughNestedRecords) {
  // answer {1 user {45 hang-up {8 balls}}}, the user written once per entry.
  // Each entry in an answer of its own, the pieces joined.
  const auto userWith = [](std::initializer_list<std::pair<int64_t, int64_t>> balls) {
    std::string bytes;
    for (const auto& [id, spent] : balls) {
      // A message of its own for each pair fixes the order on the wire. Putting all pairs into one
      // map would leave the order to the map.
      Pb::EnterGame_Response one;
      (*one.mutable_user()->mutable_hangupdata()->mutable_costballs())[id] = spent;
      bytes += one.SerializeAsString();
    }
    return bytes;
  };
  const std::string first = userWith({{30, 1}, {-2, 2}, {7, 3}});
  // Joined encodings decode as one merged message, so key 30 is first read as 1 and later
  // overwritten with 5.
  const std::string bytes = first + userWith({{12, 4}, {30, 5}});
  Pb::EnterGame_Response answer;
  ASSERT_TRUE(answer.ParseFromString(bytes));
  const auto& balls = answer.user().hangupdata().costballs();
  std::vector<std::pair<int64_t, int64_t>> read;
  // The path leads through field 1 (the user) and field 45 (the hang-up record); 8 is the number
  // of the map inside it. The value comes back as something to dereference, unlike the key.
  for (const auto& [id, spent] : ExtendPB::InWireOrder(balls, WireSpot{bytes, {1, 45}}, 8))
    read.emplace_back(id, *spent);
  EXPECT_THAT(read, ElementsAre(Pair(30, 5), Pair(-2, 2), Pair(7, 3), Pair(12, 4)))
      << "a key keeps its first place and takes its last value";

  std::vector<int64_t> mapOrder, noWire;
  // The order of a generated map is unspecified, so the expected order is read from the same map
  // and not written out.
  for (const auto& [id, spent] : balls) mapOrder.push_back(id);
  for (const auto& [id, spent] : ExtendPB::InWireOrder(balls, WireSpot{}, 8)) noWire.push_back(id);
  EXPECT_EQ(noWire, mapOrder);
  // Field 46 never occurs in these bytes, so the walk fails at the second step of the path. The
  // callback is empty because only the returned value matters.
  EXPECT_FALSE(ExtendPB::ForEachMapEntryOnWire(bytes, {1, 46}, 8, [](uint64_t, uint64_t) {}))
      << "a record the path names is not there";
}

TEST(MessageFamiliesTest, ExtendPBCopiesRepeatedFields) {
  Pb::UserTitleData titles;
  titles.add_titleids(4);
  titles.add_titleids(2);
  EXPECT_THAT(ExtendPB::ToArray(titles.titleids()), ElementsAre(4, 2));
  // Starts longer than the source and with other values, so that appending to the list or
  // overwriting only its beginning would show.
  std::vector<int32_t> list = {9, 9, 9};
  ExtendPB::ReplaceToList(titles.titleids(), list);
  EXPECT_THAT(list, ElementsAre(4, 2));

  Pb::Bag bag;
  bag.add_pileitemslist()->set_configid(100);
  bag.add_pileitemslist()->set_configid(101);
  const auto items = ExtendPB::ToArray(bag.pileitemslist());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].configid(), 101);

  auto packet = Net::NetPacket::NewPBPacket(PbID::Message::TitleAdorn, titles);
  packet->Pack();
  // Reads from a clone of the packed packet, so the body has to survive both Pack and Clone. The
  // class to decode is chosen by the template argument.
  auto delivered = packet->Clone();
  EXPECT_TRUE(PbMessage::Equals(ExtendPB::ParseFrom<Pb::UserTitleData>(*delivered), titles));
}

namespace {

TEST(MessageFamiliesTest, TheLoginTokenAndTheStoreRefreshAreRecordsOnTheSameWire) {
  // LoginResponse 2 token {2 refreshToken "r", 4 openId "o"}; User 48
  // mysteryStoreData {2 nextRefreshTime 300}.
  const Bytes login = {0x12, 0x06, 0x12, 0x01, 'r', 0x22, 0x01, 'o'};
  const auto response = Parse<Pb::LoginResponse>(login);
  ASSERT_TRUE(response.has_token());
  EXPECT_EQ(response.token().refreshtoken(), "r");
  EXPECT_EQ(response.token().openid(), "o");
  // Nested records and raw bytes share wire type 2, so typing the field does not alter its
  // encoding. Equality holds here because the fields arrive in number order, the order in which
  // they are written.
  EXPECT_EQ(Sent(response), login);
  // The record is three bytes long: 10 is field 2 as a varint, and AC 02 is 44 + 2 * 128 = 300.
  const Bytes user = {0x82, 0x03, 0x03, 0x10, 0xAC, 0x02};
  const auto record = Parse<Pb::User>(user);
  EXPECT_EQ(record.mysterystoredata().nextrefreshtime(), 300);
  EXPECT_EQ(Sent(record), user);
}

}  // namespace
