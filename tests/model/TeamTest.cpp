// The team model from real encoded team records and notices.
#include <gtest/gtest.h>

#include <deque>

#include "ModelTestSupport.h"
#include "model/Team.h"
#include "net/GlobalEvent.h"
#include "tables/FamilyTables.h"

namespace {

using Model::TeamInfo;

// Gives each member the same decoration (1 to 11), dress and battle pet, so a test that changes
// one of them can tell a merge from a replacement.
Pb::TeamMember Member(int64_t id, const std::string& name) {
  Pb::TeamMember m;
  m.set_userid(id);
  m.set_name(name);
  m.set_lv(30);
  (*m.mutable_decorate())[1] = 11;
  m.add_dresses(5);
  m.add_battlepets()->set_id(900);
  return m;
}

Pb::TeamApplyReq Request(int64_t id, const std::string& name) {
  Pb::TeamApplyReq r;
  r.set_userid(id);
  r.set_username(name);
  return r;
}

// Supplies goal rows 1 and 7, one localised text and a current player, which the join request test
// needs because it hangs its team on `Model::User::Me`.
class TeamTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    WriteTable("Team_goal", R"([{"CloneID": 1, "type_id": 0}, {"CloneID": 7, "type_id": 2}])");
    Config::ConfigManager::Load<Config::TeamData>(false);
    LocalizationData::LangData = {{"-55", "Guide"}};
    MakeMe(1);
  }
  // A team record as it comes off the wire, kept for the test's length.
  const Pb::TeamInfo* W(const Pb::TeamInfo& record) {
    wires_.push_back(modeltest::Wire(record));
    return &wires_.back();
  }
  // A deque, because `W` hands out pointers to its elements: `push_back` on a deque leaves
  // existing elements where they are, while a vector could move them when it grows.
  std::deque<Pb::TeamInfo> wires_;
};

TEST_F(TeamTest, ARecordRefillsKeptMembersAddsNewOnesAndDropsTheRest) {
  Pb::TeamInfo record;
  record.set_id(3);
  record.set_goalfbid(7);
  record.set_leaderid(10);
  *record.add_members() = Member(10, "A");
  *record.add_members() = Member(11, "B");
  TeamInfo team(W(record));
  // Held across the next `FormPB`, so that the pointer comparison below shows member 11 being
  // refilled in place rather than replaced by a new object.
  auto b = team.GetTeammateInfor(11);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->TeammateBattlePets, std::vector<int32_t>{900});
  EXPECT_EQ(team.RecordTeamInforList, std::vector<TeamInfo*>{&team});

  record.clear_members();
  *record.add_members() = Member(11, "B2");
  *record.add_members() = Member(-12, "-55");  // a server-played member: its name is a text id
  // The second record lists 11 and -12 but not 10: 11 takes the new name, -12 is added, and 10 is
  // dropped because it is absent.
  team.FormPB(W(record));
  EXPECT_EQ(team.GetTeammateInfor(11), b);
  EXPECT_EQ(b->TeammateName, "B2");
  EXPECT_FALSE(team.GetTeammateInfor(10));
  EXPECT_EQ(team.GetTeammateInfor(-12)->TeammateName, "Guide");

  // A member update keeps the name as sent and only sets the named adornments.
  Pb::TeamMember update = Member(-12, "-55");
  // Without the shared decoration the update carries key 2 alone. Key 1 in the result therefore
  // comes from the earlier record, which shows that decorations are merged. A full record turns
  // the name "-55" into "Guide", while this path stores it untranslated.
  update.clear_decorate();
  (*update.mutable_decorate())[2] = 22;
  team.UpdateTeammateInfor(update);
  EXPECT_EQ(team.GetTeammateInfor(-12)->TeammateName, "-55");
  EXPECT_EQ(team.GetTeammateInfor(-12)->TeammateDecorateDic, (std::map<int32_t, int32_t>{{1, 11}, {2, 22}}));

  // A null record empties the team: the id returns to 0, the members go, and the team also leaves
  // its own `RecordTeamInforList`.
  team.FormPB(nullptr);
  EXPECT_EQ(team.TeamID, 0);
  EXPECT_TRUE(team.RecordTeammateSimpleInforDic.empty());
  EXPECT_TRUE(team.RecordTeamInforList.empty());
}

// Members are walked in the order they joined (the team windows list them
// so); one who joins after another left takes the leaver's place.
TEST_F(TeamTest, MembersKeepTheirJoiningOrderAndANewcomerTakesALeaversPlace) {
  Pb::TeamInfo record;
  record.set_id(3);
  // The ids are deliberately unsorted, so a container ordered by id would fail the first order
  // check.
  for (int64_t id : {30, 10, 20}) *record.add_members() = Member(id, "m");
  TeamInfo team(W(record));
  auto order = [&] {
    std::vector<int64_t> out;
    for (const auto& [id, member] : team.RecordTeammateSimpleInforDic) out.push_back(id);
    return out;
  };
  EXPECT_EQ(order(), (std::vector<int64_t>{30, 10, 20}));
  // Removing 10 leaves a gap between 30 and 20. Member 5 fills it, and 40, finding no gap, goes to
  // the end, which gives 30, 5, 20, 40.
  team.RemoveTeamInfor(10);
  team.UpdateTeamInfor(modeltest::Wire(Member(5, "n")));
  team.UpdateTeamInfor(modeltest::Wire(Member(40, "o")));
  EXPECT_EQ(order(), (std::vector<int64_t>{30, 5, 20, 40}));
}

TEST_F(TeamTest, JoinRequestsAndTheirNotice) {
  int& notices = Count(GlobalEvent_Type::消息通知_队伍申请);
  Pb::TeamInfo record;
  record.set_id(3);
  TeamInfo team(W(record));
  team.AddTeamApplyInfo(Request(20, "X"));
  // A second request from the same id changes nothing: the first name stays and no further notice
  // is raised.
  team.AddTeamApplyInfo(Request(20, "X again"));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(team.GetTeamApplyReqInfor(20)->ApplyerName, "X");

  team.FormPB(&record);  // no requests in the record: kept, no notice
  EXPECT_EQ(team.RecordTeamApplyReqInforDic.size(), 1u);
  EXPECT_EQ(notices, 1);

  *record.add_applyreqs() = Request(21, "Y");
  *record.add_applyreqs() = Request(21, "Y later");
  // Requests in a record replace the stored ones, so 20 is gone. Of the two entries for 21 the
  // dictionary keeps the first, while `TeamApplyInfo` holds the last, and the pair raises one
  // notice.
  team.FormPB(W(record));
  EXPECT_EQ(notices, 2);
  ASSERT_EQ(team.RecordTeamApplyReqInforDic.size(), 1u);
  EXPECT_EQ(team.GetTeamApplyReqInfor(21)->ApplyerName, "Y");
  EXPECT_EQ(team.TeamApplyInfo->ApplyerName, "Y later");

  // The deleter does nothing because `team` lives on the stack: the player borrows it so that the
  // static `IsHaveTeamApplyReq` can find it.
  Model::User::Me->m_TeamInfoData = std::shared_ptr<TeamInfo>(&team, [](TeamInfo*) {});
  EXPECT_TRUE(TeamInfo::IsHaveTeamApplyReq());
  Pb::Team_LeaderChanged_Notify captain;
  captain.set_leaderid(30);
  // A change of captain also discards the pending requests and raises the notice once more, so
  // that listeners learn the list is empty.
  team.TransferCaptainChangeTeamData(modeltest::Wire(captain));
  EXPECT_EQ(team.CaptainID, 30);
  EXPECT_TRUE(team.RecordTeamApplyReqInforDic.empty());
  EXPECT_EQ(notices, 3);
  EXPECT_FALSE(TeamInfo::IsHaveTeamApplyReq());
  // Ends the borrowing before `team` goes out of scope, since the current player would otherwise
  // keep a dangling pointer.
  Model::User::Me->m_TeamInfoData.reset();
}

TEST_F(TeamTest, FollowStatesGoalRowAndCaptainCall) {
  Pb::TeamInfo record;
  record.set_goalfbid(99);
  *record.add_members() = Member(10, "A");
  TeamInfo team(W(record));
  Pb::Team_FollowStateChanged_Notify follow;
  (*follow.mutable_followstates())[10] = 2;
  (*follow.mutable_followstates())[77] = 1;
  // Member 77 is not in the team. Its follow state is ignored, and no member is created for it.
  team.UpdateTeammateFollowState(modeltest::Wire(follow));
  EXPECT_EQ(team.GetTeammateInfor(10)->TeammateFollowState, 2);
  EXPECT_FALSE(team.GetTeammateInfor(77));

  EXPECT_EQ(team.TeamTargetData()->CloneID, 1);  // no row: the free target
  team.TeamTarget = 7;
  EXPECT_EQ(team.TeamTargetData()->CloneID, 7);

  // The threshold is strict: a gap of exactly 0.5 is refused and 0.51 is accepted. The accepted
  // call position is the first argument.
  EXPECT_FALSE(team.SetIsCaptainCallDown({0.5f, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(team.SetIsCaptainCallDown({0.51f, 0, 0}, {0, 0, 0}));
  EXPECT_FLOAT_EQ(team.CapatinCallPos().x, 0.51f);
}

}  // namespace
