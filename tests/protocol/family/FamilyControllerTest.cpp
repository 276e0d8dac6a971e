// [protocol][NDCFamily] The family controller on the fake game server: the
// change notices as case tables, the whole-family answer by position, the
// leave paths, the unread rename answer and the refusals of every membership id.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FamilyFixture.h"
#include "protocol/ids/FamilyIds.h"
#include "tables/LocalizationData.h"

namespace familytest {
namespace {

namespace M = PbID::Message;
using fixtures::FamilyScript;

// Adds the language texts the tips are built from, and readers that copy role ids out of the
// family model. The tests share one pattern: join at a given position, deliver a packet, then
// compare the model, the tips and the number of view calls.
class FamilyControllerTest : public FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    // The position names. The tests below expect "Leader" for position 1 and "Elite" for position
    // 4.
    LocalizationData::LangData.Set("-9400100", "Leader");
    LocalizationData::LangData.Set("-9400103", "Elite");
    // The bars keep the three arguments apart, so a tip shows who acted, on whom, and the new
    // position, in that order.
    LocalizationData::LangData.Set("-300427", "{0}|{1}|{2}");
    LocalizationData::LangData.Set("-300428", "joined {0}");
    LocalizationData::LangData.Set("-300429", "out by {0}");
    LocalizationData::LangData.Set("-300430", "left {0}");
    LocalizationData::LangData.Set("-200158", "nobody");
  }
  // Keeps the order of the list, so comparing the result also checks where a row was put, not just
  // that it is there.
  std::vector<int64_t> MemberIds() const {
    std::vector<int64_t> ids;
    for (const auto& m : family().FamilyMemberList) ids.push_back(m.roleid());
    return ids;
  }
  std::vector<int64_t> ApplyIds() const {
    std::vector<int64_t> ids;
    for (const auto& a : family().Applys) ids.push_back(a.roleid());
    return ids;
  }
  // Matches the whole text against every tip that TipTexts returns, so a check inside a loop is
  // strongest when each pass expects a text of its own.
  bool TipShown(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
};

Pb::Family_Member_list_Item Member(int64_t id, int32_t level) {
  Pb::Family_Member_list_Item m;
  m.set_roleid(id);
  m.set_level(level);
  m.set_position(5);
  return m;
}

// Types 1 and 3 act alike: a listed role id is replaced where it stands, an unlisted one is
// appended. Type 2 removes, and does nothing for an id that is not listed.
TEST_F(FamilyControllerTest, MemberItemChangesReplaceAppendOrRemoveByRoleId) {
  struct Case {
    int32_t type;
    int64_t id;
    std::vector<int64_t> after;
    // Tells whose row was touched: 30 is the level from the roster, 77 the level sent in the
    // notice, and -1 means that 9003 is gone.
    int32_t levelOf9003;
  };
  // The roster as the leader sees it: 42, 9002, 9003, 9004, 9005.
  const Case cases[] = {
      {1, 9003, {kA, 9002, 9003, 9004, 9005}, 77},  // listed: replaced in place
      {1, 7777, {kA, 9002, 9003, 9004, 9005, 7777}, 30},
      {3, 9003, {kA, 9002, 9003, 9004, 9005}, 77},
      {3, 7777, {kA, 9002, 9003, 9004, 9005, 7777}, 30},
      {2, 9003, {kA, 9002, 9004, 9005}, -1},
      {2, 7777, {kA, 9002, 9003, 9004, 9005}, 30},
      {4, 9003, {kA, 9002, 9003, 9004, 9005}, 30},  // unknown type: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " id " << c.id);
    // Joining again restores the roster for each case; otherwise the 7777 appended by one row
    // would still be there in the next. The macro is needed because a fatal failure inside a
    // helper returns from that helper alone.
    ASSERT_NO_FATAL_FAILURE(Join(1));
    // The count runs on through the cases, so each one compares with the count taken just before
    // its own notice.
    const int views = Views(NDCFamily::kRevFamilyMemberItemChangeNotify.name.data());
    Pb::Family_MemberItem_Change_Notify notice;
    notice.set_changetype(c.type);
    *notice.add_memberitems() = Member(c.id, 77);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyMemberItemChangeNotify, notice));
    EXPECT_EQ(MemberIds(), c.after);
    int32_t level = -1;
    for (const auto& m : family().FamilyMemberList)
      if (m.roleid() == 9003) level = m.level();
    EXPECT_EQ(level, c.levelOf9003);
    // The views are told once for each notice, even when the list did not change, as with type 4
    // or the removal of an unlisted id.
    EXPECT_EQ(Views(NDCFamily::kRevFamilyMemberItemChangeNotify.name.data()), views + 1);
  }
}

// Adding an id that is already listed moves it to the end instead of doubling it: 9101, 9102 plus
// 9101 and 9200 gives 9102, 9101, 9200.
TEST_F(FamilyControllerTest, ApplicationChangesWithdrawOrPutEachAtTheEndOnce) {
  ASSERT_NO_FATAL_FAILURE(Join(1));
  ASSERT_EQ(ApplyIds(), (std::vector<int64_t>{9101, 9102}));
  Pb::Family_ApplyItem_Change_Notify notice;
  notice.set_add(true);
  notice.add_applyitems()->set_roleid(9101);
  notice.add_applyitems()->set_roleid(9200);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyApplyItemChangeNotify, notice));
  EXPECT_EQ(ApplyIds(), (std::vector<int64_t>{9102, 9101, 9200}));
  notice.set_add(false);
  // The notice is reused: dropping 9200 leaves 9101 as the one to withdraw, so 9102 and 9200
  // remain.
  notice.mutable_applyitems()->RemoveLast();
  notice.add_applyitems()->set_roleid(5555);  // not listed: nothing
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyApplyItemChangeNotify, notice));
  EXPECT_EQ(ApplyIds(), (std::vector<int64_t>{9102, 9200}));
}

// The notice carries the real names, "Ash" for the player, yet the tips show 您 in that place, on
// whichever side the player stands. The substitution must therefore go by role id.
TEST_F(FamilyControllerTest, PositionChangesNameThePlayerAsYou) {
  struct Case {
    int64_t deal, dealt;
    int32_t position, dealPosition;
    std::string tip;
    // The player's own position afterwards, followed by whether the stored applications survive.
    // Position 4 alone does not decide that: they stay when the player hands over the leadership,
    // and go when another member sets the player to 4.
    int32_t mine;
    bool applicationsKept;
  };
  const Case cases[] = {
      // The player hands the leadership to 9002.
      {kA, 9002, 1, 4, "您|Brook|Leader", 4, true},
      // 9001 makes the player an elite.
      {9001, kA, 4, 1, "Astra|您|Elite", 4, false},
      // Between two others.
      {9001, 9003, 4, 1, "Astra|Cinder|Elite", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    // The player starts as leader when acting, and at position 2 when 9001 acts. The third case
    // concerns two others and so must leave that 2 alone.
    ASSERT_NO_FATAL_FAILURE(Join(c.deal == kA ? 1 : 2));
    Pb::Family_MemberPos_Change_Notify notice;
    notice.set_dealid(c.deal);
    notice.set_bedealedid(c.dealt);
    notice.set_dealname(c.deal == kA ? "Ash" : "Astra");
    notice.set_bedealedname(c.dealt == 9002 ? "Brook" : c.dealt == kA ? "Ash" : "Cinder");
    notice.set_position(c.position);
    notice.set_dealposition(c.dealPosition);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyMemberPosChangeNotify, notice));
    EXPECT_TRUE(TipShown(c.tip));
    EXPECT_EQ(static_cast<int32_t>(family().m_GuildMemberType), c.mine);
    EXPECT_EQ(!family().Applys.empty(), c.applicationsKept);
    // Both rows change with one notice: the member dealt with takes position, the one dealing
    // takes dealPosition. In the first case 9002 becomes 1 and the player 4.
    for (const auto& m : family().FamilyMemberList) {
      if (m.roleid() == c.dealt) { EXPECT_EQ(m.position(), c.position); }
      if (m.roleid() == c.deal) { EXPECT_EQ(m.position(), c.dealPosition); }
    }
  }
}

// Put out of the family: no family and no position; the member list stays
// until the next full data.
TEST_F(FamilyControllerTest, PutOutOfTheFamilyByResultLeavesNoFamilyAndKeepsTheMembers) {
  // The notice names Astra in all three cases, but result 3 must ignore the name and put the
  // "nobody" text into the same "left {0}" pattern as result 2.
  const std::pair<int32_t, std::string> cases[] = {{1, "out by Astra"}, {2, "left Astra"}, {3, "left nobody"}};
  for (const auto& [result, tip] : cases) {
    SCOPED_TRACE(result);
    // The previous case left the player without a family, so each one joins anew.
    ASSERT_NO_FATAL_FAILURE(Join(3));
    const std::vector<int64_t> members = MemberIds();
    // An empty list would make the comparison at the end pass without proving anything.
    ASSERT_FALSE(members.empty());
    Pb::Family_Out_Notify notice;
    notice.set_result(result);
    notice.set_dealname("Astra");
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyOutNotify, notice));
    EXPECT_TRUE(TipShown(tip));
    EXPECT_EQ(family().FamilyID, 0);
    EXPECT_EQ(family().m_GuildMemberType, Model::FamilyTab::GuildMemberType::GT_None);
    EXPECT_EQ(MemberIds(), members);
  }
}

// Each round joins twice: the first answer stores two applications, the second brings the family
// without any. At positions 1 and 2 the stored ones stay, from 3 to 5 they are cleared, so the
// first join has to be repeated every round.
TEST_F(FamilyControllerTest, AWholeFamilyWithoutApplicationsKeepsThemOnlyForTheLeaders) {
  for (int32_t position = 1; position <= 5; ++position) {
    SCOPED_TRACE(position);
    // The stored applications come from a first answer that carries them.
    ASSERT_NO_FATAL_FAILURE(Join(1, true));
    ASSERT_EQ(family().Applys.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Join(position, false));
    EXPECT_EQ(family().FamilyID, FamilyScript::kFamilyId);
    EXPECT_EQ(static_cast<int32_t>(family().m_GuildMemberType), position);
    EXPECT_EQ(family().Applys.size(), position <= 2 ? 2u : 0u);
  }
}

// A position answer naming the player stores its position as it comes, 6
// (removed) too, and takes the player's row out; the family stays until the
// out notice.
TEST_F(FamilyControllerTest, APositionAnswerOfSixRemovesTheRowAndStoresTheCode) {
  // The player joins at position 2 and receives three answers: one removes another member, one
  // moves a member, and the last names the player.
  ASSERT_NO_FATAL_FAILURE(Join(2));
  Pb::Family_Member_Position_Set_Response answer;
  answer.set_roleid(9004);
  answer.set_position(6);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyPositionDeal, answer));
  const std::vector<int64_t> left = MemberIds();
  EXPECT_EQ(std::count(left.begin(), left.end(), 9004), 0);
  // Position 4 is an ordinary change: the row stays and takes the new position.
  answer.set_roleid(9003);
  answer.set_position(4);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyPositionDeal, answer));
  for (const auto& m : family().FamilyMemberList)
    if (m.roleid() == 9003) { EXPECT_EQ(m.position(), 4); }
  answer.set_roleid(kA);
  answer.set_position(6);
  // Counted after 9004 has gone, so the last answer must shorten the list by exactly one more.
  const size_t members = family().FamilyMemberList.size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyPositionDeal, answer));
  // Code 6 for the player is not treated like the out notice, which would set the family id to 0.
  EXPECT_EQ(family().FamilyID, FamilyScript::kFamilyId);
  EXPECT_EQ(static_cast<int32_t>(family().m_GuildMemberType), 6);
  EXPECT_EQ(family().FamilyMemberList.size(), members - 1);
  const std::vector<int64_t> still = MemberIds();
  EXPECT_EQ(std::count(still.begin(), still.end(), kA), 0);
}

// The same notice is delivered twice, with just the type changed. Type 0 must leave the model
// alone although the body holds a complete family; type 1 takes over its id, name and six members.
TEST_F(FamilyControllerTest, AnAdmissionSetsTheFamilyAndOtherTypesChangeNothing) {
  Pb::Family_Join_Notify notice;
  notice.set_type(0);
  notice.set_fid(FamilyScript::kFamilyId);
  notice.set_fname("Lanterns");
  *notice.mutable_familyinfo() = FamilyScript::Roster(kA, 5);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoinNotify, notice));
  EXPECT_EQ(family().FamilyID, 0);
  EXPECT_FALSE(TipShown("joined Lanterns"));
  // The views hear of the notice even when its type changes nothing.
  EXPECT_EQ(Views(NDCFamily::kRevFamilyJoinNotify.name.data()), 1);
  notice.set_type(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyJoinNotify, notice));
  EXPECT_EQ(family().FamilyID, FamilyScript::kFamilyId);
  EXPECT_EQ(family().FamilyName, "Lanterns");
  EXPECT_EQ(family().FamilyMemberList.size(), 6u);
  EXPECT_TRUE(TipShown("joined Lanterns"));
}

TEST_F(FamilyControllerTest, TheRenameAnswerIsNotReadAndTheWholeFamilyNoticeCarriesTheName) {
  ASSERT_NO_FATAL_FAILURE(Join(1));
  Pb::Family_Rename_Req request;
  request.set_name(" Embers ");
  controller().SendFamilyRename(request);
  // Waits until the server has the request, because its contents are read on the next line.
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyRename) == 1; }));
  // The name goes out as given, with its outer spaces; nothing trims it on the way.
  EXPECT_EQ(server_->ReceivedAs<Pb::Family_Rename_Req>(ClientType::Game, M::FamilyRename).back().name(), " Embers ");
  // Packets under the rename and the one-step application ids, agreed or
  // refused, change nothing and tell nobody.
  const size_t calls = views_->calls.size();
  // Code 0 stands for an agreed answer, any other for a refusal. Unlike the ids in the refusal
  // test below, a refused rename must not even raise a tip with its code.
  for (const auto& [id, code] : std::vector<std::pair<PbID::MessageId, uint32_t>>{
           {M::FamilyRename, 0}, {M::FamilyRename, 220130}, {M::FamilyOneKeyApplyJoin, 0}}) {
    SCOPED_TRACE(code);
    ASSERT_NO_FATAL_FAILURE(Deliver(id, request, code));
    EXPECT_FALSE(TipShown("220130"));
    // Still the name from the roster, although the delivered body holds " Embers ".
    EXPECT_EQ(family().FamilyName, "灯火");
    EXPECT_EQ(views_->calls.size(), calls);
  }
  Pb::Family_All renamed = fixtures::FamilyScript::Roster(kA, 1);
  renamed.mutable_info()->set_name(" Embers ");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyAllNotify, renamed));
  // The new name arrives with the notice of the whole family, again with its spaces.
  EXPECT_EQ(family().FamilyName, " Embers ");
  EXPECT_EQ(Views(NDCFamily::kRevFamilyAllNotify.name.data()), 1);
}

TEST_F(FamilyControllerTest, ARefusalOfAnyMembershipIdIsATipAndNothingElse) {
  ASSERT_NO_FATAL_FAILURE(Join(1));
  // Taken once before the loop, so a change caused by any id would still show in the checks of the
  // later ones.
  const std::vector<int64_t> members = MemberIds();
  const std::vector<int64_t> applications = ApplyIds();
  const PbID::MessageId ids[] = {
      M::FamilyList, M::FamilyListItemExtGet, M::FamilyCreate, M::FamilyJoin, M::FamilyUserBaseInfoChanged,
      M::FamilyTakeWelfare, M::FamilyAll, M::FamilyApplyDeal, M::FamilyPositionDeal, M::FamilySetNotice,
      M::FamilySetIcon, M::FamilyLevelUp, M::FamilyDissolved, M::FamilyOptionChange, M::FamilyQuit,
      M::FamilyFamilyListChangeNotify, M::FamilyMemberListChangeNotify, M::FamilyFmemberApplyListChangeNotify,
      M::FamilyApplyItemChangeNotify, M::FamilyMemberItemChangeNotify, M::FamilyMemberPosChangeNotify,
      M::FamilyJoinNotify, M::FamilyOutNotify, M::FamilyAllNotify};
  // Raised before each delivery, so the first id gets 220002 and no two share a code. A tip left
  // by an earlier id can therefore not satisfy the check for the next.
  uint32_t code = 220001;
  for (PbID::MessageId id : ids) {
    SCOPED_TRACE(PbID::ToUInt(id));
    const size_t calls = views_->calls.size();
    // A body that would change everything, were it read.
    Pb::Family_Out_Notify body;
    body.set_result(1);
    ASSERT_NO_FATAL_FAILURE(Deliver(PbID::ToUInt(id), body, ++code));
    EXPECT_TRUE(TipShown(std::to_string(code)));
    // A refusal stops at the tip: no view is called, whereas the same notices with code 0 do reach
    // the views in the tests above.
    EXPECT_EQ(views_->calls.size(), calls);
    EXPECT_EQ(family().FamilyID, FamilyScript::kFamilyId);
    EXPECT_EQ(MemberIds(), members);
    EXPECT_EQ(ApplyIds(), applications);
  }
}

TEST_F(FamilyControllerTest, TheEmptyRequestGoesUnderItsThreeIdsWithNoBody) {
  controller().SendFamily_Request(NDCFamily::FamilyRequestId::FamilyList);
  controller().SendFamily_Request(NDCFamily::FamilyRequestId::FamilyQuit);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyQuit) == 1; }));
  // Other packets the server received are passed over; just the two requests sent here must have
  // an empty body.
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyList) || packet.id == PbID::ToUInt(M::FamilyQuit)) {
      EXPECT_EQ(packet.bodyLength, 0);
    }
}

}  // namespace
}  // namespace familytest
