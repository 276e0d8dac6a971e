// The team controller's handlers and sends on a real game connection: the
// failure table over every registration, the create answers, the goal
// change with no view (the record stays), the queue and record rules, the
// members named by a text id, the confirmation box.

#include <map>
#include <set>

#include "TeamFixture.h"
#include "engine/core/Log.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCTeam.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"

namespace teamtest {
namespace {

namespace M = PbID::Message;

// Adds helpers that build server messages by hand. Tests use them in two ways: a send answered by
// the script, which keeps its own teams, or a Deliver of a made-up message, which the script's
// teams know nothing of.
class TeamControllerTest : public TeamFixture {
 protected:
  // A creates its own team through the script.
  void Create() {
    Pb::Team_Create create;
    create.set_goalfbid(1000);
    create.set_teamtype(2);
    // Waiting for one call more than before lets this run after earlier create answers. Its
    // asserts return only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const int before = views_->Count(std::string(NDCTeam::kOnTeamCreate.name));
    team()->SendTeamCreate(create);
    ASSERT_TRUE(WaitView(std::string(NDCTeam::kOnTeamCreate.name), before + 1));
    ASSERT_EQ(MyStanding(), Standing::Captain);
  }
  // Fills in only ids and the online flag. Target, names and above all the list of applications
  // stay unset, and the queue test depends on that.
  static Pb::TeamInfo Team(int32_t id, int64_t leader, std::vector<int64_t> members) {
    Pb::TeamInfo team;
    team.set_id(id);
    team.set_leaderid(leader);
    for (int64_t member : members) {
      Pb::TeamMember* record = team.add_members();
      record->set_userid(member);
      record->set_isonline(true);
    }
    return team;
  }
  static Pb::TeamApplyReq Application(int64_t id) {
    Pb::TeamApplyReq req;
    req.set_userid(id);
    req.set_username("Applicant");
    return req;
  }
  // Reduces the queue to its applicant ids, so that a test can compare the whole content at once.
  std::set<int64_t> Queue() {
    std::set<int64_t> ids;
    for (const auto& [id, req] : record().RecordTeamApplyReqInforDic) ids.insert(id);
    return ids;
  }
  // Falls back to the key itself when the table has no such text, so expectations hold with or
  // without an entry for it.
  static std::string TextOf(const std::string& key) { return Localization::GetString(key).value_or(key); }
};

// Sends error 777 to each registered id in turn, with a body that would visibly change the record
// where one is listed. What must come of it is one tip of the right length and nothing else.
TEST_F(TeamControllerTest, AnErrorCodeOnAnyRegistrationIsATipForItsTimeAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(Create());
  // The tip time of every registered id; the bodies would change the record
  // if they were applied.
  const std::map<uint32_t, double> tipSeconds = {
      {30200, 3}, {30201, 3}, {30202, 3}, {30203, 5}, {30204, 2}, {30205, 3}, {30206, 3}, {30207, 3}, {30208, 3},
      {30211, 5}, {30212, 3}, {30213, 3}, {30214, 5}, {30215, 3}, {30216, 3}, {30217, 3}, {30218, 3}, {30219, 3},
      {30220, 3}, {30221, 5}, {30222, 3}, {30226, 3}, {30227, 3}, {30228, 3}, {30230, 3}};
  std::vector<uint32_t> registered;
  for (const auto& command : team()->_teamCommandsList) registered.push_back(command.messageid);
  ASSERT_EQ(registered.size(), 25u);
  // 25 different ids are registered, and each is looked up below in a table of 25 entries, so the
  // two sets must match exactly: a new registration fails here until its tip time is listed.
  ASSERT_EQ(std::set<uint32_t>(registered.begin(), registered.end()).size(), 25u) << "an id registered twice";

  Pb::Team_Create_Response otherTeam;
  *otherTeam.mutable_team() = Team(999, kB, {kB});
  Pb::Team_ReplyInviteJoin_Response joined;
  *joined.mutable_team() = Team(999, kB, {kB});
  Pb::Team_BeReplyInviteTeamCreated_Notify formed;
  *formed.mutable_team() = Team(999, kB, {kB});
  Pb::Team_MemRemoved_Notify removed;
  removed.set_userid(kA);
  Pb::Team_LeaderChanged_Notify leader;
  leader.set_leaderid(kB);
  Pb::Team_GoalLevelChanged_Notify goal;
  goal.set_goalid(1001);
  Pb::Team_MemAdded_Notify added;
  added.mutable_member()->set_userid(kC);
  Pb::Team_BeAppliedJoin_Notify applied;
  *applied.mutable_req() = Application(kC);
  // Each body would show if it were applied: team 999 led by B would replace A's team, the removal
  // would leave A teamless, and the others would change captain, target, members or queue. Ids not
  // listed get an empty message.
  const std::map<uint32_t, const google::protobuf::Message*> bodies = {
      {30200, &otherTeam}, {30230, &otherTeam}, {30217, &otherTeam}, {30203, &joined}, {30228, &formed},
      {30214, &removed},   {30212, &leader},    {30218, &goal},      {30213, &added},  {30205, &applied}};

  const int32_t teamId = record().TeamID;
  const int32_t target = record().TeamTarget;
  // Creating the team has already made view calls and may have raised events, so both lists start
  // empty here.
  views_->calls.clear();
  events_.clear();
  for (uint32_t id : registered) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(tipSeconds.count(id)) << "unexpected registration";
    ClearTips();
    auto body = bodies.find(id);
    // The cast gives both branches one type, a reference to the base message. The temporary
    // Team_Leave lives until the whole Deliver call has ended.
    ASSERT_NO_FATAL_FAILURE(Deliver(id, body == bodies.end() ? static_cast<const google::protobuf::Message&>(
                                                                   Pb::Team_Leave())
                                                             : *body->second,
                                    777));
    // The error code itself serves as the text key.
    EXPECT_EQ(Tips(), std::vector<std::string>{TextOf("777")});
    const double seconds = tipSeconds.at(id);
    // For a 3 s tip this makes 28 steps, up to 2.8 s, where the tip must still be up. The five
    // steps after the check reach 3.3 s, where it must be gone. The limit of seconds minus 0.25
    // falls between two steps, so rounding in the sum of 0.1s cannot change their number.
    for (double t = 0; t < seconds - 0.25; t += 0.1) Step(0.1);
    EXPECT_EQ(Tips().size(), 1u) << "gone before " << seconds << " s";
    for (int i = 0; i < 5; ++i) Step(0.1);
    EXPECT_TRUE(Tips().empty()) << "kept after " << seconds << " s";
  }
  // Checked once after all 25 packets: no view, no event, the same team and target, and A still
  // its captain and only member.
  EXPECT_TRUE(ViewNames().empty());
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(record().TeamID, teamId);
  EXPECT_EQ(record().CaptainID, kA);
  EXPECT_EQ(record().TeamTarget, target);
  EXPECT_EQ(record().RecordTeammateSimpleInforDic.size(), 1u);
  EXPECT_TRUE(record().RecordTeamApplyReqInforDic.empty());
}

TEST_F(TeamControllerTest, CreateAndFastMatchAnswersMakeTheSameTwoViewCalls) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The fast match runs second, with the team of the create still held, so it also shows that its
  // answer replaces an existing team's record.
  const std::vector<std::function<void()>> sends = {
      [] {
        Pb::Team_Create create;
        create.set_goalfbid(1001);
        team()->SendTeamCreate(create);
      },
      [] {
        Pb::Team_FastMatch match;
        match.set_goalid(1001);
        team()->SendTeamFastMatch(match);
      }};
  for (size_t i = 0; i < sends.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "create" : "fast match");
    views_->calls.clear();
    sends[i]();
    // Waits for the later of the two calls, so that the exact comparison after it sees both names
    // in their order.
    ASSERT_TRUE(WaitView(std::string(NDCTeam::kAotuTeamShoutCreateTeam.name), 1));
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{std::string(NDCTeam::kOnTeamCreate.name),
                                                     std::string(NDCTeam::kAotuTeamShoutCreateTeam.name)}));
    // Given a pointer, any_cast returns null instead of throwing when the type differs. The fast
    // match therefore has to hand its view the same Team_Create_Response type as the create.
    const auto* answer =
        std::any_cast<Pb::Team_Create_Response>(views_->Last(std::string(NDCTeam::kOnTeamCreate.name)));
    ASSERT_NE(answer, nullptr);
    // The record is compared with the script's team and with the answer given to the view, so all
    // three must name one team.
    EXPECT_EQ(record().TeamID, script_->TeamOf(kA).id());
    EXPECT_EQ(record().TeamID, answer->team().id());
    EXPECT_EQ(record().TeamTarget, 1001);
    EXPECT_EQ(MyStanding(), Standing::Captain);
  }
}

TEST_F(TeamControllerTest, RequestsWithoutFieldsAreTheHeaderAlone) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  team()->SendTeammateLeaveTeam();
  team()->SendTeamSetFollowing();
  team()->SendTeamCancelFollow();
  team()->SendCaptainCall();
  const std::vector<PbID::MessageId> ids = {M::TeamLeave, M::TeamSetFollowing, M::TeamCancelFollow, M::TeamClump};
  // The clump request is sent last on the one connection, so once it has arrived the three before
  // it have too.
  ASSERT_TRUE(Pump([&] { return SentCount(M::TeamClump) == 1; }));
  for (PbID::MessageId id : ids) {
    SCOPED_TRACE(PbID::ToUInt(id));
    size_t seen = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) {
      if (packet.id != PbID::ToUInt(id)) continue;
      ++seen;
      // Neither a length nor a body is allowed, and a frame built from the id alone has 14 bytes,
      // which is the size of the header.
      EXPECT_EQ(packet.bodyLength, 0);
      EXPECT_TRUE(packet.body.empty());
      EXPECT_EQ(fixtures::GameServer::Frame(packet.id).size(), 14u);
    }
    EXPECT_EQ(seen, 1u);
  }
}

// The notices reach the client and the shout view, but with the goal view removed the handler must
// not write them to the record.
TEST_F(TeamControllerTest, TheGoalAndLimitsLeaveTheRecordAloneWithNoViewRegistered) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(Create());
  // No window listens for the goal change; the shout view still does, so
  // the notices can be waited for.
  team()->RemoveView(NDCTeam::kOnTeamGoalLevelChanged, viewObject_);
  // Kept from before the sends, because the test is about values that stay as they were, whatever
  // they are.
  const int32_t target = record().TeamTarget;
  const std::string name = record().TeamTargetName;
  const int32_t low = record().TeamLevelLimitMin;
  const int32_t high = record().TeamLevelLimitMax;
  Pb::Team_SetGoal goal;
  goal.set_teamtype(1);
  goal.set_goalid(1002);
  goal.set_targetname("Deep dive");
  team()->SendSetTeamTarget(goal);
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kAotuTeamShoutSetTeamTarget.name), 1));
  const auto* notice = std::any_cast<Pb::Team_GoalLevelChanged_Notify>(
      views_->Last(std::string(NDCTeam::kAotuTeamShoutSetTeamTarget.name)));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->goalid(), 1002);
  // Zero calls confirms that the view was really removed; otherwise the unchanged record below
  // would prove nothing.
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kOnTeamGoalLevelChanged.name)), 0);

  // The two limit ids carry one message; the id says which limit changes.
  Pb::Team_SetLvLimit limit;
  // One message object is used for both sends, so the first must have taken its 20 before the
  // level becomes 60. The packets read back from the server at the end check this.
  limit.set_level(20);
  team()->SendSetTeamLevelLimitMin(limit);
  limit.set_level(60);
  team()->SendSetTeamLevelLimitMax(limit);
  // Three calls in all: one for the goal and one for each limit.
  ASSERT_TRUE(WaitView(std::string(NDCTeam::kAotuTeamShoutSetTeamTarget.name), 3));
  // Looked up again because the earlier pointer belongs to the goal's call. The last notice
  // carries both limits, the minimum set before it as well as its own maximum.
  notice = std::any_cast<Pb::Team_GoalLevelChanged_Notify>(
      views_->Last(std::string(NDCTeam::kAotuTeamShoutSetTeamTarget.name)));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->levelmin(), 20);
  EXPECT_EQ(notice->levelmax(), 60);
  EXPECT_EQ(record().TeamTarget, target);
  EXPECT_EQ(record().TeamTargetName, name);
  EXPECT_EQ(record().TeamLevelLimitMin, low);
  EXPECT_EQ(record().TeamLevelLimitMax, high);
  EXPECT_EQ(server_->ReceivedAs<Pb::Team_SetLvLimit>(ClientType::Game, M::TeamSetLvLimitMin).at(0).level(), 20);
  EXPECT_EQ(server_->ReceivedAs<Pb::Team_SetLvLimit>(ClientType::Game, M::TeamSetLvLimitMax).at(0).level(), 60);
}

// Follows one application, 77, through notices that might drop it or announce it again.
TEST_F(TeamControllerTest, OnlyARecordListingApplicationsReplacesTheQueue) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(Create());
  const int32_t own = record().TeamID;
  events_.clear();
  Pb::Team_BeAppliedJoin_Notify applied;
  *applied.mutable_req() = Application(77);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAppliedJoin, applied));
  // The second delivery is the same applicant again: the queue keeps one entry and event 135 is
  // not repeated, but the view is called both times, with the applicant's id as its parameter.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAppliedJoin, applied));
  EXPECT_EQ(Queue(), (std::set<int64_t>{77}));
  EXPECT_EQ(events_, std::vector<std::string>{"135"}) << "a queued applicant is not announced again";
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kAutoReqyuireApply.name)), 2);
  EXPECT_EQ(std::any_cast<int64_t>(*views_->Last(std::string(NDCTeam::kAutoReqyuireApply.name))), 77);

  // The same team without applications keeps the queue.
  Pb::Team_ReplyInviteJoin_Response same;
  *same.mutable_team() = Team(own, kA, {kA, kB});
  // The member list is replaced, from A alone to A and B, while the queue is left as it was.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamReplyInviteJoin, same));
  EXPECT_EQ(Queue(), (std::set<int64_t>{77}));
  EXPECT_EQ(record().RecordTeammateSimpleInforDic.size(), 2u);

  // Another team's record without applications keeps the queue too.
  Pb::Team_BeAgreeApplyJoin_Notify other;
  *other.mutable_team() = Team(own + 50, kB, {kB, kA});
  // Team id, captain and A's standing all change here, and still the application made to the old
  // team stays, because the new record lists none.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAgreeApplyJoin, other));
  EXPECT_EQ(Queue(), (std::set<int64_t>{77}));
  EXPECT_EQ(events_, std::vector<std::string>{"135"});
  EXPECT_EQ(MyStanding(), Standing::Member);

  // Removing an application that is not there still announces and calls.
  Pb::Team_ApplyRemoved_Notify gone;
  gone.set_userid(78);
  // 78 was never queued. The handler does not check this first, so the event count goes from 1 to
  // 2 and the view is called once.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamApplyRemoved, gone));
  EXPECT_EQ(events_.size(), 2u);
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kOnTeamApplyRemoved.name)), 1);
}

// An absent team is taken as having no team: A loses the one it created. The view is still called,
// so a window waiting for the answer hears of it.
TEST_F(TeamControllerTest, AnAnswerWithoutItsTeamResetsTheRecordAndIsLogged) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAgreeApplyJoin, Pb::Team_BeAgreeApplyJoin_Notify()));
  EXPECT_EQ(MyStanding(), Standing::None);
  EXPECT_TRUE(record().RecordTeammateSimpleInforDic.empty());
  EXPECT_EQ(log().Count("OnTeamBeAgreeApplyJoin: the answer carries no team"), 1u);
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kApplyJoinNotice.name)), 1);
}

// Reading an absent sub-message yields its defaults, here a user id of 0. A handler that skipped
// the check would queue or add a member 0, which is why that id is looked for by name.
TEST_F(TeamControllerTest, AnApplicationOrANewMemberNoticeWithoutItsRecordAddsNobody) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(Create());
  events_.clear();
  // Compared with the count before the notices, so the test does not depend on how many members a
  // new team has.
  const size_t members = record().RecordTeammateSimpleInforDic.size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAppliedJoin, Pb::Team_BeAppliedJoin_Notify()));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamMemAdded, Pb::Team_MemAdded_Notify()));
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(record().RecordTeammateSimpleInforDic.size(), members);
  EXPECT_EQ(record().RecordTeammateSimpleInforDic.count(0), 0u);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kAutoReqyuireApply.name)), 0);
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kRecOnTeamAddTeammate.name)), 0);
  EXPECT_EQ(log().Count("OnTeamBeAppliedJoin: without its request, ignored"), 1u);
  EXPECT_EQ(log().Count("OnTeamAddTeammate: without its member, ignored"), 1u);
}

// States are given by member id, so their order in the map does not matter. The single view call
// at the end stands for the whole notice, not for each member.
TEST_F(TeamControllerTest, AFollowStateNoticeUpdatesEveryListedMember) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Team_BeAgreeApplyJoin_Notify joined;
  *joined.mutable_team() = Team(300, kB, {kB, kA, kC});
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAgreeApplyJoin, joined));
  Pb::Team_FollowStateChanged_Notify notice;
  auto& states = *notice.mutable_followstates();
  states[kB] = 0;
  states[kA] = 2;
  states[kC] = 1;
  states[99] = 2;  // not a member: skipped
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamFollowStateChanged, notice));
  EXPECT_EQ(record().GetTeammateInfor(kA)->TeammateFollowState, 2);
  EXPECT_EQ(record().GetTeammateInfor(kC)->TeammateFollowState, 1);
  EXPECT_EQ(record().GetTeammateInfor(kB)->TeammateFollowState, 0);
  // The unknown id must not have been given an entry by the update.
  EXPECT_EQ(record().GetTeammateInfor(99), nullptr);
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kOnTeamFollowStateChanged.name)), 1);

  // Team() marks every member as online, so a false flag afterwards can only come from this
  // notice.
  Pb::Team_MemOffline_Notify offline;
  offline.set_userid(kC);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamMemOffline, offline));
  EXPECT_FALSE(record().GetTeammateInfor(kC)->TeammateNetstat);
  EXPECT_EQ(std::any_cast<int64_t>(*views_->Last(std::string(NDCTeam::kOnTeamMemberOffline.name))), kC);
}

// All four members carry the same name, "-5001", which is also a key in the text table. Only the
// sign of the id decides whether it is looked up.
TEST_F(TeamControllerTest, OnlyAMemberWithANegativeIdIsNamedByTheTextItsNameHolds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  LocalizationData::LangData.Set("-5001", "Guide Robot");
  Pb::Team_BeAgreeApplyJoin_Notify joined;
  *joined.mutable_team() = Team(310, kB, {kB, kA, -7, 0});
  for (Pb::TeamMember& member : *joined.mutable_team()->mutable_members()) member.set_name("-5001");
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAgreeApplyJoin, joined));
  // One id on each side of the limit and the limit itself: -7 gets the text, while 0 and B's id
  // keep the name as sent.
  const std::pair<int64_t, const char*> cases[] = {{-7, "Guide Robot"}, {0, "-5001"}, {kB, "-5001"}};
  for (const auto& [id, name] : cases) {
    ASSERT_NE(record().GetTeammateInfor(id), nullptr) << id;
    EXPECT_EQ(record().GetTeammateInfor(id)->TeammateName, name) << id;
  }
}

TEST_F(TeamControllerTest, TheOwnRemovalEndsWhicheverTeamIsHeld) {
  // The removal names no team: an old team's removal behind a new team's
  // record leaves the player teamless. The script sends a leave's removal
  // before any new record; this pins what each order gives.
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Team_MemRemoved_Notify removed;
  removed.set_userid(kA);
  Pb::Team_BeAgreeApplyJoin_Notify joined;
  *joined.mutable_team() = Team(400, kB, {kB, kA});
  // Delivered while A has no team. It must do no harm to the join that follows, and it still calls
  // the view.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamMemRemoved, removed));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamBeAgreeApplyJoin, joined));
  EXPECT_EQ(MyStanding(), Standing::Member) << "removal first, then the new team";
  ASSERT_NO_FATAL_FAILURE(Deliver(M::TeamMemRemoved, removed));
  EXPECT_EQ(MyStanding(), Standing::None) << "a late removal ends the new team too";
  // Both removals are counted, the one without a team and the one that ended team 400.
  EXPECT_EQ(views_->Count(std::string(NDCTeam::kOnTeamRemoveTeammate.name)), 2);
}

// Goes through the cases in order: teamless with a refusal and an application, then in a team with
// a refusal and an acceptance. Only the last may open the box.
TEST_F(TeamControllerTest, JoiningAnotherTeamAsksOnlyWhileInATeamAndARefusalSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Team_ReplyInviteJoin refuse;
  refuse.set_userid(kB);
  refuse.set_isagree(false);
  Pb::Team_ReplyInviteJoin accept = refuse;
  accept.set_isagree(true);
  Pb::Team_ApplyJoin apply;
  apply.set_userid(kC);

  // Teamless: no question.
  team()->SendProcessInviteJoinTeam(refuse);
  team()->SendApplyJoinTeam(apply);
  // The refusal was sent before the application, so once the application has arrived a question
  // for either would already have been asked.
  ASSERT_TRUE(Pump([&] { return SentCount(M::TeamApplyJoin) == 1; }));
  EXPECT_EQ(LastBox(), nullptr);

  ASSERT_NO_FATAL_FAILURE(Create());
  team()->SendProcessInviteJoinTeam(refuse);
  // Nothing is expected to arrive, so there is no count to wait for; Settle gives a wrong packet
  // time to show up. The zero below also covers the refusal made while teamless.
  Settle();
  EXPECT_EQ(LastBox(), nullptr);
  EXPECT_EQ(SentCount(M::TeamReplyInviteJoin), 0u);

  // In a team, accepting opens the box and holds the answer back until it is confirmed.
  team()->SendProcessInviteJoinTeam(accept);
  MessageBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title(), TextOf("-300016"));
  EXPECT_EQ(box->message(), TextOf("-300694"));
  Settle();
  EXPECT_EQ(SentCount(M::TeamReplyInviteJoin), 0u) << "sent before OK";
  // Taps OK, which releases the answer held back until now.
  ASSERT_TRUE(TapBox(box, true));
  ASSERT_TRUE(Pump([&] { return SentCount(M::TeamReplyInviteJoin) == 1; }));
  const auto sent = server_->ReceivedAs<Pb::Team_ReplyInviteJoin>(ClientType::Game, M::TeamReplyInviteJoin);
  // The first packet of this id is the acceptance, since neither refusal was sent. Its fields show
  // that the box kept the request as it was given.
  EXPECT_EQ(sent.at(0).userid(), kB);
  EXPECT_TRUE(sent.at(0).isagree());
}

}  // namespace
}  // namespace teamtest
