// The team family on the wire: golden bytes of the records and notices whose
// encoding is easy to get wrong, read back through the generated classes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_records.pb.h"
#include "protocol/social/team_requests.pb.h"

namespace {

// Ints are taken so that values above 0x7f can be listed without a narrowing error; the cast keeps
// their low eight bits. Zero bytes are kept too, as push_back does not stop at them.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Reading as unsigned char keeps c >> 4 within 0 to 15; a negative char would index before the
// digits. The byte 0xf3 gives "f3" and a space.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
    out.push_back(' ');
  }
  return out;
}

// Writer and reader are each held against fixed bytes, so a mistake made alike in both cannot
// cancel out as it would in a round trip.
struct WireCase {
  const char* name;
  std::function<std::string()> encode;  // empty: decode only
  std::string wire;
  std::function<void(const std::string& wire)> check;  // what reading `wire` gives
};

TEST(TeamWireTest, GoldenBytes) {
  const std::vector<WireCase> cases = {
      {"TeamInfo writes its upper level limit (7) after the applications (6)",
       [] {
         // The setters run in another order than the fields are written: the generated serializer
         // goes by field number, so the application (6) lands before the limit (7) that was set
         // ahead of it.
         Pb::TeamInfo team;
         team.set_id(1);
         team.set_levellimitmin(10);
         team.set_levellimitmax(50);
         team.add_applyreqs()->set_userid(7);
         return team.SerializeAsString();
       },
       Bytes({0x08, 0x01, 0x10, 0x0a, 0x32, 0x02, 0x08, 0x07, 0x38, 0x32}),
       [](const std::string& wire) {
         Pb::TeamInfo team;
         // ASSERT returns from the lambda alone, so a failed parse ends this case and the loop
         // goes on to the next.
         ASSERT_TRUE(team.ParseFromString(wire));
         EXPECT_EQ(team.levellimitmax(), 50);
         ASSERT_EQ(team.applyreqs_size(), 1);
         EXPECT_EQ(team.applyreqs(0).userid(), 7);
       }},
      {"TeamInfo read with its fields out of order",
       {},
       Bytes({0x38, 0x32, 0x08, 0x01, 0x28, 0x2a}),
       [](const std::string& wire) {
         // Parsing accepts the fields in any order, while the serializer writes them by ascending
         // number, so there is no encoder that could produce this input.
         Pb::TeamInfo team;
         ASSERT_TRUE(team.ParseFromString(wire));
         EXPECT_EQ(team.id(), 1);
         EXPECT_EQ(team.levellimitmax(), 50);
         EXPECT_EQ(team.leaderid(), 42);
       }},
      {"TeamMember dresses are written packed under tag 50",
       [] {
         // Tag 50 is 6 * 8 + 2: field 6, length-delimited, with one tag for the whole list. 300
         // does not fit in the seven value bits of one varint byte and takes two, so the packed
         // values fill three bytes.
         Pb::TeamMember member;
         member.add_dresses(3);
         member.add_dresses(300);
         return member.SerializeAsString();
       },
       Bytes({0x32, 0x03, 0x03, 0xac, 0x02}),
       [](const std::string& wire) {
         Pb::TeamMember member;
         ASSERT_TRUE(member.ParseFromString(wire));
         EXPECT_EQ(std::vector<int32_t>(member.dresses().begin(), member.dresses().end()),
                   (std::vector<int32_t>{3, 300}));
       }},
      {"TeamMember dresses are read unpacked under tag 48",
       {},
       Bytes({0x30, 0x03, 0x30, 0xac, 0x02}),
       [](const std::string& wire) {
         // Tag 48 is 6 * 8 + 0: the same field 6 as single varints, with the tag repeated before
         // each value. Protobuf parsers take both forms for a repeated number field, whichever way
         // it is declared.
         Pb::TeamMember member;
         ASSERT_TRUE(member.ParseFromString(wire));
         EXPECT_EQ(std::vector<int32_t>(member.dresses().begin(), member.dresses().end()),
                   (std::vector<int32_t>{3, 300}));
       }},
      {"an empty body leaves the records absent, not empty",
       {},
       std::string(),
       [](const std::string& wire) {
         // The getter of a missing sub-message returns a default instance, so an absent team and
         // an empty one look alike through it; the has_ methods are what tells them apart.
         Pb::Team_Create_Response created;
         Pb::Team_ReplyInviteJoin_Response joined;
         Pb::Team_BeAgreeApplyJoin_Notify agreed;
         Pb::Team_BeReplyInviteTeamCreated_Notify formed;
         Pb::Team_MemAdded_Notify added;
         Pb::Team_BeInvitedJoin_Notify invited;
         ASSERT_TRUE(created.ParseFromString(wire) && joined.ParseFromString(wire) && agreed.ParseFromString(wire) &&
                     formed.ParseFromString(wire) && added.ParseFromString(wire) && invited.ParseFromString(wire));
         EXPECT_FALSE(created.has_team());
         EXPECT_FALSE(joined.has_team());
         EXPECT_FALSE(agreed.has_team());
         EXPECT_FALSE(formed.has_team());
         EXPECT_FALSE(added.has_member());
         EXPECT_FALSE(invited.has_req());
       }},
      {"a follow-state entry without its value reads 0",
       {},
       Bytes({0x0a, 0x02, 0x08, 0x2b, 0x0a, 0x04, 0x08, 0x2c, 0x10, 0x02}),
       [](const std::string& wire) {
         // A map entry travels as a small message of key and value. A missing value falls back to
         // the default of its type, and the entry for 43 is still inserted, which makes the size
         // 2.
         Pb::Team_FollowStateChanged_Notify notice;
         ASSERT_TRUE(notice.ParseFromString(wire));
         ASSERT_EQ(notice.followstates().size(), 2u);
         EXPECT_EQ(notice.followstates().at(43), 0);
         EXPECT_EQ(notice.followstates().at(44), 2);
       }},
      {"the later of two follow-state entries for one member wins",
       {},
       Bytes({0x0a, 0x04, 0x08, 0x2b, 0x10, 0x01, 0x0a, 0x04, 0x08, 0x2b, 0x10, 0x02}),
       [](const std::string& wire) {
         Pb::Team_FollowStateChanged_Notify notice;
         ASSERT_TRUE(notice.ParseFromString(wire));
         ASSERT_EQ(notice.followstates().size(), 1u);
         EXPECT_EQ(notice.followstates().at(43), 2);
       }},
      {"a removal by leaving has no field 2",
       [] {
         Pb::Team_MemRemoved_Notify notice;
         notice.set_userid(43);
         return notice.SerializeAsString();
       },
       Bytes({0x08, 0x2b}),
       [](const std::string& wire) {
         Pb::Team_MemRemoved_Notify notice;
         ASSERT_TRUE(notice.ParseFromString(wire));
         EXPECT_FALSE(notice.iskicked());
       }},
      {"unknown fields are kept and written back",
       {},
       Bytes({0x08, 0x2b, 0x10, 0x01, 0xa0, 0x06, 0x05, 0xaa, 0x06, 0x01, 0x78}),
       [](const std::string& wire) {
         // The comparison is byte for byte, which works because the known fields stand first: the
         // C++ serializer appends unknown fields after those it knows.
         Pb::Team_MemRemoved_Notify notice;
         ASSERT_TRUE(notice.ParseFromString(wire));
         EXPECT_TRUE(notice.iskicked());
         EXPECT_EQ(Hex(notice.SerializeAsString()), Hex(wire));
         Pb::Team_BeClumped_Notify call;
         ASSERT_TRUE(call.ParseFromString(wire));
         EXPECT_EQ(Hex(call.SerializeAsString()), Hex(wire)) << "a field of another type is kept too";
       }},
      {"both level limits travel as the one field of Team_SetLvLimit",
       [] {
         Pb::Team_SetLvLimit limit;
         limit.set_level(30);
         return limit.SerializeAsString();
       },
       Bytes({0x08, 0x1e}),
       [](const std::string& wire) {
         Pb::Team_SetLvLimit_Response answer;
         ASSERT_TRUE(answer.ParseFromString(wire));
         EXPECT_EQ(answer.level(), 30);
       }},
      {"the finder's upper limit and goal name keep their numbers (9, 10)",
       [] {
         Pb::FilterTeamInfo info;
         info.set_lvlimitmax(60);
         info.set_membercount(2);
         info.set_targetname("x");
         return info.SerializeAsString();
       },
       Bytes({0x40, 0x02, 0x48, 0x3c, 0x52, 0x01, 0x78}),
       [](const std::string& wire) {
         Pb::FilterTeamInfo info;
         ASSERT_TRUE(info.ParseFromString(wire));
         EXPECT_EQ(info.lvlimitmax(), 60);
       }},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty std::function tests false, which skips the encoding check for decode-only cases.
    // Comparing hex makes a mismatch readable, and as EXPECT does not return, the reading check
    // still runs after it.
    if (c.encode) {
      EXPECT_EQ(Hex(c.encode()), Hex(c.wire));
    }
    c.check(c.wire);
  }
}

}  // namespace
