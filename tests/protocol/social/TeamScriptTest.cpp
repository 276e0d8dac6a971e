// Three players on one game server: A is this client, B and C other
// players' clients. They play a team's life, and after every step the team
// standing of each of them is checked: A's from its own team record, B's
// and C's from the server's teams.

#include "TeamFixture.h"
#include "model/ChatMessageManager.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "ui/windows/tips/MessageBox.h"

namespace teamtest {
namespace {

namespace M = PbID::Message;

class TeamScriptTest : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    // A is seated before the peers connect. The macro ends the setup here if the login failed,
    // since the steps of the tests need all three players.
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    b_ = Peer(kB, "Bea");
    c_ = Peer(kC, "Cid");
  }
  // The peers are members, which would otherwise live until the destructor, after the base
  // TearDown has run; they are released here while the fixture still stands.
  void TearDown() override {
    b_.reset();
    c_.reset();
    TeamFixture::TearDown();
  }
  // B and C are read from the server at once, with no waiting, so callers first wait for a packet,
  // a view call or a standing that shows the step is done. A is compared twice, which catches a
  // client record that disagrees with the server.
  void ExpectStandings(Standing a, Standing b, Standing c) {
    EXPECT_EQ(MyStanding(), a) << "A";
    EXPECT_EQ(script_->StandingOf(kA), a) << "A on the server";
    EXPECT_EQ(script_->StandingOf(kB), b) << "B";
    EXPECT_EQ(script_->StandingOf(kC), c) << "C";
  }
  // Counts since the peer connected, not since the last step, so a repeated notice needs a higher
  // n.
  static bool WaitGot(const fixtures::PeerClient& peer, PbID::MessageId id, size_t n = 1) {
    return fixtures::GameServer::WaitFor([&] { return Got(peer, id) >= n; });
  }
  std::unique_ptr<fixtures::PeerClient> b_, c_;
};

TEST_F(TeamScriptTest, ATeamIsFormedChangesHandsAndEndsForTheLeaver) {
  // 1. A creates a team and invites B, who accepts.
  Pb::Team_Create create;
  create.set_goalfbid(1000);
  team()->SendTeamCreate(create);
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamCreate.name), 1));
  ExpectStandings(Standing::Captain, Standing::None, Standing::None);

  Pb::Team_InviteJoin invite;
  invite.set_userid(kB);
  team()->SendInviteJoinTeam(invite);
  ASSERT_TRUE(WaitGot(*b_, M::TeamBeInvitedJoin));
  const auto invitation = b_->ReceivedAs<Pb::Team_BeInvitedJoin_Notify>(M::TeamBeInvitedJoin).at(0);
  EXPECT_EQ(invitation.req().senderid(), kA);
  EXPECT_EQ(invitation.req().teamid(), record().TeamID);
  Pb::Team_ReplyInviteJoin yes;
  // The reply names the inviter, not the player who answers: kA, taken from the invitation B
  // received.
  yes.set_userid(invitation.req().senderid());
  yes.set_isagree(true);
  ASSERT_TRUE(b_->Send(M::TeamReplyInviteJoin, yes));
  // A's view call and B's own answer come from separate packets on separate connections, so one
  // arriving says nothing about the other and both are awaited.
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kRecOnTeamAddTeammate.name), 1));
  ASSERT_TRUE(WaitGot(*b_, M::TeamReplyInviteJoin));
  EXPECT_EQ(b_->ReceivedAs<Pb::Team_ReplyInviteJoin_Response>(M::TeamReplyInviteJoin).at(0).team().id(),
            record().TeamID);
  EXPECT_EQ(Got(*b_, M::TeamMemAdded), 0u) << "the joiner gets the team, not its own arrival";
  EXPECT_EQ(Got(*c_, M::TeamMemAdded), 0u);
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kOnTeamBeReplyInviteTeamCreated.name)), 0) << "the team was not new";
  EXPECT_NE(record().GetTeammateInfor(kB), nullptr);
  ExpectStandings(Standing::Captain, Standing::Member, Standing::None);

  // 2. A, in a team, applies to C's team: the box asks, Cancel sends
  // nothing, OK sends the request as built.
  Pb::Team_Create own;
  ASSERT_TRUE(c_->Send(M::TeamCreate, own));
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return script_->StandingOf(kC) == Standing::Captain; }));
  ExpectStandings(Standing::Captain, Standing::Member, Standing::Captain);
  Pb::Team_ApplyJoin apply;
  apply.set_userid(kC);
  team()->SendApplyJoinTeam(apply);
  MessageBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TapBox(box, false));
  // Settling gives a wrongly sent request time to arrive; without it a count of 0 would prove
  // little.
  Settle();
  EXPECT_EQ(SentCount(M::TeamApplyJoin), 0u);
  team()->SendApplyJoinTeam(apply);
  box = LastBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TapBox(box, true));
  ASSERT_TRUE(WaitGot(*c_, M::TeamBeAppliedJoin));
  // The cancelled attempt left no packet, so the first recorded application is the confirmed one.
  EXPECT_EQ(server_->ReceivedAs<Pb::Team_ApplyJoin>(ClientType::Game, M::TeamApplyJoin).at(0).userid(), kC);
  EXPECT_EQ(c_->ReceivedAs<Pb::Team_BeAppliedJoin_Notify>(M::TeamBeAppliedJoin).at(0).req().userid(), kA);
  ExpectStandings(Standing::Captain, Standing::Member, Standing::Captain);
  // C gives its team up again.
  ASSERT_TRUE(c_->Send(PbID::ToUInt(M::TeamLeave), Pb::Team_Leave()));
  // This is C's first TeamMemRemoved, which is why step 5 waits for a second.
  ASSERT_TRUE(WaitGot(*c_, M::TeamMemRemoved));
  ExpectStandings(Standing::Captain, Standing::Member, Standing::None);

  // 3. C applies to A's team and A accepts.
  events_.clear();
  Pb::Team_ApplyJoin toA;
  toA.set_userid(kB);  // any player of the wanted team
  ASSERT_TRUE(c_->Send(M::TeamApplyJoin, toA));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kAutoReqyuireApply.name), 1));
  EXPECT_NE(record().GetTeamApplyReqInfor(kC), nullptr);
  Pb::Team_ReplyApplyJoin accept;
  // Here the id is the applicant's, whereas the reply to an invitation carries the inviter's.
  accept.set_userid(kC);
  accept.set_isagree(true);
  team()->SendBeApplyJoinTeamResult(accept);
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamApplyRemoved.name), 1));
  // B's arrival in step 1 was the first call under this name, C's is the second.
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kRecOnTeamAddTeammate.name), 2));
  ASSERT_TRUE(WaitGot(*c_, M::TeamBeAgreeApplyJoin));
  ASSERT_TRUE(WaitGot(*b_, M::TeamMemAdded));
  EXPECT_EQ(c_->ReceivedAs<Pb::Team_BeAgreeApplyJoin_Notify>(M::TeamBeAgreeApplyJoin).at(0).team().members_size(),
            3);
  // The dictionary includes A itself: A, B and C make 3.
  EXPECT_EQ(record().RecordTeammateSimpleInforDic.size(), 3u);
  EXPECT_TRUE(record().RecordTeamApplyReqInforDic.empty());
  EXPECT_EQ(events_, (std::vector<std::string>{"135", "135"})) << "queued, then removed";
  ExpectStandings(Standing::Captain, Standing::Member, Standing::Member);

  // 4. A hands the captaincy to B: the queue is the server's open list.
  events_.clear();
  Pb::Team_TransLeader transfer;
  transfer.set_userid(kB);
  team()->SendTransferCaptain(transfer);
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamLeaderChanged.name), 1));
  EXPECT_EQ(record().CaptainID, kB);
  EXPECT_TRUE(record().RecordTeamApplyReqInforDic.empty());
  // The journal was cleared at the start of the step, so this single 135 belongs to the hand-over
  // alone.
  EXPECT_EQ(events_, std::vector<std::string>{"135"});
  ExpectStandings(Standing::Member, Standing::Captain, Standing::Member);

  // 5. B kicks C.
  Pb::Team_Kick kick;
  kick.set_userid(kC);
  ASSERT_TRUE(b_->Send(M::TeamKick, kick));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamRemoveTeammate.name), 1));
  // Given a pointer, any_cast returns null instead of throwing when the view was called with
  // another type, so the assertion below reports a wrong parameter as a plain test failure.
  const auto* kicked =
      std::any_cast<Pb::Team_MemRemoved_Notify>(views_->Last(std::string(NDCTeam::kOnTeamRemoveTeammate.name)));
  ASSERT_NE(kicked, nullptr);
  EXPECT_EQ(kicked->userid(), kC);
  EXPECT_TRUE(kicked->iskicked());
  ASSERT_TRUE(WaitGot(*c_, M::TeamMemRemoved, 2));
  EXPECT_EQ(record().GetTeammateInfor(kC), nullptr);
  ExpectStandings(Standing::Member, Standing::Captain, Standing::None);

  // 6. A leaves.
  Model::User::Me->m_ChatData->SaveDynamicNums[5] = 4;
  events_.clear();
  // Step 5 left a kOnTeamRemoveTeammate call behind. Without clearing, the wait for a count of 1
  // below would succeed at once and the order check at the end would see old names.
  views_->calls.clear();
  team()->SendTeammateLeaveTeam();
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamLeave.name), 1));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamRemoveTeammate.name), 1));
  // B has been told of two removals by now: C's kick and A's leaving.
  ASSERT_TRUE(WaitGot(*b_, M::TeamMemRemoved, 2));
  EXPECT_EQ(record().TeamID, 0);
  EXPECT_EQ(record().CaptainID, 0);
  EXPECT_TRUE(record().RecordTeammateSimpleInforDic.empty());
  // The counter was set to 4 before leaving, so 0 shows that the leave path resets it along with
  // the team record.
  EXPECT_EQ(Model::User::Me->m_ChatData->SaveDynamicNums[5], 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"127", "135"}));
  EXPECT_FALSE(views_->Last(std::string(NDCTeam::kOnTeamLeave.name))->has_value()) << "called with null";
  // Comparing the whole list checks the order as well: the leave is told before the removal, with
  // no other recorded call around them.
  EXPECT_EQ(ViewNames(), (std::vector<std::string>{std::string(NDCTeam::kOnTeamLeave.name),
                                                   std::string(NDCTeam::kOnTeamRemoveTeammate.name)}));
  ExpectStandings(Standing::None, Standing::Captain, Standing::None);
}

TEST_F(TeamScriptTest, AcceptingATeamlessInvitationFormsATeamForBoth) {
  Pb::Team_InviteJoin invite;
  invite.set_userid(kA);
  ASSERT_TRUE(b_->Send(M::TeamInviteJoin, invite));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnInviteJoinTeamNotice.name), 1));
  const auto* notice =
      std::any_cast<Pb::Team_BeInvitedJoin_Notify>(views_->Last(std::string(NDCTeam::kOnInviteJoinTeamNotice.name)));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->req().senderid(), kB);
  // The invitation alone forms no team; both stay without one until A agrees.
  ExpectStandings(Standing::None, Standing::None, Standing::None);

  Pb::Team_ReplyInviteJoin yes;
  yes.set_userid(notice->req().senderid());
  yes.set_isagree(true);
  team()->SendProcessInviteJoinTeam(yes);
  // The same acceptance raises a box in the next test, where A already leads a team.
  EXPECT_EQ(LastBox(), nullptr) << "no question while teamless";
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kInviteJoinNotice.name), 1));
  ASSERT_TRUE(WaitGot(*b_, M::TeamBeReplyInviteTeamCreated));
  const auto formed =
      b_->ReceivedAs<Pb::Team_BeReplyInviteTeamCreated_Notify>(M::TeamBeReplyInviteTeamCreated).at(0);
  EXPECT_EQ(formed.userid(), kA);
  EXPECT_EQ(formed.team().id(), record().TeamID);
  // The inviter B becomes captain, even though it is A's reply that brings the team into being.
  EXPECT_EQ(record().CaptainID, kB);
  ExpectStandings(Standing::Member, Standing::Captain, Standing::None);

  // The captain's summons and a follow reach A's views and record.
  ASSERT_TRUE(b_->Send(PbID::ToUInt(M::TeamClump), Pb::Team_Clump()));
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnCaptainCall.name), 1));
  team()->SendTeamSetFollowing();
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamFollowStateChanged.name), 1));
  EXPECT_EQ(record().GetTeammateInfor(kA)->TeammateFollowState, 2);
  EXPECT_EQ(Got(*b_, M::TeamBeClumped), 0u) << "the captain is not summoned";
}

TEST_F(TeamScriptTest, AnInvitationFromAPlayerOnNoConnectionPutsTheAccepterInHerTeam) {
  constexpr int64_t kD = 4004;
  // kD has no PeerClient; making her known to the script is enough for her to invite and to count
  // as a member.
  script_->Know(kD, "Dot", 12, 2, 0, {});
  // A leads a team of its own, which it leaves for hers.
  team()->SendTeamCreate(Pb::Team_Create());
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamCreate.name), 1));
  Pb::TeamMember me;
  me.set_userid(kA);
  me.set_name("Ash");
  // The script raises the invitation itself, as there is no connection of kD that could send a
  // TeamInviteJoin.
  script_->InviteFrom(connection_, kD, "Pets", me);
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnInviteJoinTeamNotice.name), 1));
  const auto* notice =
      std::any_cast<Pb::Team_BeInvitedJoin_Notify>(views_->Last(std::string(NDCTeam::kOnInviteJoinTeamNotice.name)));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->req().senderid(), kD);
  EXPECT_EQ(notice->req().sendername(), "Dot");
  EXPECT_EQ(notice->req().teamgoalid(), -1);
  EXPECT_EQ(notice->req().targetname(), "Pets");

  Pb::Team_ReplyInviteJoin yes;
  yes.set_userid(kD);
  yes.set_isagree(true);
  team()->SendProcessInviteJoinTeam(yes);
  ASSERT_TRUE(TapBox(LastBox(), true)) << "in a team, the acceptance is asked first";
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kInviteJoinNotice.name), 1));
  // A was captain of its own team a moment ago, so kD here shows that the record now describes the
  // other team.
  EXPECT_EQ(record().CaptainID, kD);
  EXPECT_NE(record().GetTeammateInfor(kD), nullptr);
  EXPECT_NE(record().GetTeammateInfor(kA), nullptr);
  EXPECT_EQ(script_->StandingOf(kA), Standing::Member);
  EXPECT_EQ(script_->TeamOf(kA).members_size(), 2);
}

}  // namespace
}  // namespace teamtest
