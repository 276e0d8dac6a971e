// The dungeon controller on real connections: the error rule of every
// handler, the progress, record and count updates of the model with the
// red-point event, the tutorial statistic once per role, and the model's
// end at logout.

#include "DungeonFixture.h"
#include "model/User.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/MapIds.h"

#include "engine/platform/PlayerPrefs.h"
#include "protocol/map/map.pb.h"

namespace dungeontest {
namespace {

namespace M = PbID::Message;

// Adds a clean tutorial-statistic flag to the dungeon stack. The flag is kept in PlayerPrefs under
// a key built from the role id, outside the objects a test rebuilds, so it is deleted for both
// role ids before and after each test. Left behind, a flag of 1 would make the next statistic test
// count no call at all.
class DungeonControllerTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before anything the base creates is used.
    if (HasFatalFailure()) return;
    ASSERT_NE(ndc(), nullptr);
    engine::PlayerPrefs::DeleteKey(NDCGameCopy::StatKey(maptest::kRoleId));
    engine::PlayerPrefs::DeleteKey(NDCGameCopy::StatKey(kOtherRole));
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(NDCGameCopy::StatKey(maptest::kRoleId));
    engine::PlayerPrefs::DeleteKey(NDCGameCopy::StatKey(kOtherRole));
    DungeonFixture::TearDown();
  }
  size_t StatCalls() const {
    size_t n = 0;
    // The comparison adds 1 for a matching call and 0 for the others. The bridge's calls add up
    // over the whole test, so the result is a running total.
    for (const auto& call : bridge_->Calls()) n += call.member == "Stat_GameUserCompleteTutorial";
    return n;
  }
  // Must differ from maptest::kRoleId, or the second role would share the first one's flag.
  static constexpr int64_t kOtherRole = 10002;
};

// The model is seeded with values the packets contradict, so a handler that applied its packet in
// spite of the error would show: 4 runs against a count of 0, and 1 star against 3.
TEST_F(DungeonControllerTest, AnErrorCodeTipsForThreeSecondsAndTouchesNeitherModelNorViews) {
  Copies().SingleCopyCount = 4;
  Copies().copyRecord.emplace(11, Model::CopyRecord(Record(11, 1)));
  Copies().copyProcess.emplace(11, Model::CopyProcess(Process(11, 2)));
  Pb::Fb_RecordChanged_Notify record;
  *record.mutable_record() = Record(11, 3);
  // The process is left unset on purpose. Without an error code this notice means removal, so
  // entry 11 still being held at the end proves that it was ignored.
  Pb::Fb_ProcessChanged_Notify process;
  process.set_fbid(11);
  Pb::Fb_CountRefreshed_Notify count;
  count.set_fbcount(0);
  Pb::Fb_Sweep_Response sweep;
  sweep.set_fbcount(0);
  // The bodies are held by reference. Brace initialisation of a plain aggregate keeps the
  // temporaries in the list alive as long as the array; giving the struct a constructor would
  // leave those references dangling.
  const struct {
    PbID::MessageId id;
    const google::protobuf::Message& body;
  } cases[] = {
      {M::FbEnter, Pb::Fb_Enter_Response()},
      {M::FbExit, Pb::Fb_Exit_Response()},
      {M::FbFinished, Pb::Fb_Finished_Notify()},
      {M::FbRecordChanged, record},
      {M::FbTakeFirstReward, Pb::Fb_TakeFirstReward_Response()},
      {M::FbTake3StarReward, Pb::Fb_Take3StarReward_Response()},
      {M::FbSweep, sweep},
      {M::FieldBattleFinished, Pb::FieldBattle_Finished_Notify()},
      {M::FbCountRefreshed, count},
      {M::FbBattleFinished, Pb::Fb_BattleFinished_Notify()},
      {M::FbProcessChanged, process},
      {M::FbResetProcess, Pb::Fb_ResetProcess_Response()},
      {M::FbGetFbProcess, Pb::Fb_GetFbProcess_Response()},
  };
  Probe();
  uint32_t code = 300100;
  for (const auto& c : cases) {
    // Each packet gets its own code, 300101 for the first and 300113 for the last, so a tip left
    // by the packet before cannot satisfy the text check.
    ++code;
    // The view name may be empty here: with a non-zero code Deliver waits for one more tip, not
    // for a view call.
    ASSERT_NO_FATAL_FAILURE(Deliver(c.id, c.body, "", code)) << PbID::ToUInt(c.id);
    EXPECT_EQ(LastTip(), std::to_string(code));
  }
  EXPECT_TRUE(probe_->calls.empty());
  EXPECT_EQ(redPointEvents_, 0);
  EXPECT_EQ(Copies().SingleCopyCount, 4);
  EXPECT_EQ(Copies().copyRecord.at(11).PassStar, 1);
  EXPECT_TRUE(Copies().copyProcess.contains(11));
}

TEST_F(DungeonControllerTest, AProgressNoticeAddsReplacesOrRemovesAndAlwaysReachesTheViews) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> held;  // id, wave
    int32_t fbId;
    std::optional<Pb::FbProcess> process;
    std::vector<std::pair<int32_t, int32_t>> after;
  };
  const Case cases[] = {
      {"held, present: replaced", {{11, 1}}, 11, Process(11, 3), {{11, 3}}},
      {"held, absent: removed", {{11, 1}, {12, 2}}, 11, std::nullopt, {{12, 2}}},
      {"not held, present: added", {{12, 2}}, 11, Process(11, 1), {{11, 1}, {12, 2}}},
      {"not held, absent: unchanged", {{12, 2}}, 11, std::nullopt, {{12, 2}}},
      // Named under another id than its own: the entry of its own id is
      // replaced, never doubled.
      {"own id held: replaced", {{12, 2}}, 99, Process(12, 3), {{12, 3}}},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so each one starts from exactly its own held entries.
    Copies().copyProcess.clear();
    for (auto [id, wave] : c.held) Copies().copyProcess.emplace(id, Model::CopyProcess(Process(id, wave)));
    Pb::Fb_ProcessChanged_Notify notice;
    notice.set_fbid(c.fbId);
    // An absent process is expressed by not setting the field, which is the form a removal takes.
    if (c.process) *notice.mutable_process() = *c.process;
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FbProcessChanged, notice, std::string(NDCGameCopy::kRecFb_ProcessChanged_Notify.name))) << c.name;
    std::vector<std::pair<int32_t, int32_t>> after;
    for (const auto& [id, run] : Copies().copyProcess) after.emplace_back(id, run.wave);
    // The lists are compared in the container's own order, so the expected entries stand by
    // ascending id: 11 comes before 12 even where 12 was held first.
    EXPECT_EQ(after, c.after) << c.name;
    const auto* seen = probe_->Last<Pb::Fb_ProcessChanged_Notify>(std::string(NDCGameCopy::kRecFb_ProcessChanged_Notify.name));
    ASSERT_NE(seen, nullptr);
    // The view gets the notice as it was sent. In the last case it reads 99, while the model's
    // entry is filed under 12.
    EXPECT_EQ(seen->fbid(), c.fbId) << c.name;
  }
}

// Record 11 is held and goes from 1 star to 3; record 12 is not held and must not be added. The
// red-point count still rises for both, to 1 and then 2.
TEST_F(DungeonControllerTest, ARecordIsReplacedOnlyWhenHeldAndEveryNoticeRaisesTheRedPoint) {
  Copies().copyRecord.emplace(11, Model::CopyRecord(Record(11, 1)));
  Pb::Fb_RecordChanged_Notify notice;
  *notice.mutable_record() = Record(11, 3, true, false);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbRecordChanged, notice, std::string(NDCGameCopy::kRecFb_RecordChanged_Notify.name)));
  EXPECT_EQ(Copies().copyRecord.at(11).PassStar, 3);
  EXPECT_TRUE(Copies().copyRecord.at(11).TaskFirstReward);
  EXPECT_EQ(redPointEvents_, 1);

  *notice.mutable_record() = Record(12, 2);
  // Deliver compares with the number of calls seen before sending, so the first notice's call does
  // not end this wait early.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbRecordChanged, notice, std::string(NDCGameCopy::kRecFb_RecordChanged_Notify.name)));
  EXPECT_FALSE(Copies().copyRecord.contains(12));
  EXPECT_EQ(redPointEvents_, 2);
}

// The count goes from 5 to 0 and then to 2, so each step differs from the value before it and zero
// is shown to be stored like any other count.
TEST_F(DungeonControllerTest, ARefreshAndASweepReplaceTheRunCount) {
  Copies().SingleCopyCount = 5;
  Pb::Fb_CountRefreshed_Notify refresh;
  refresh.set_fbcount(0);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbCountRefreshed, refresh, std::string(NDCGameCopy::kRecFb_CountRefreshed_Notify.name)));
  EXPECT_EQ(Copies().SingleCopyCount, 0);
  EXPECT_EQ(redPointEvents_, 1);

  dungeon_->SetSweep(2, {{3001, 4}}, 50, 0);
  Pb::Fb_Sweep request;
  request.set_fbid(11);
  // This is a full round trip: the client sends the request and the scripted server answers with 2
  // runs left. Deliver is not used because it would push the answer without a request.
  ndc()->Fb_Sweep(request);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCGameCopy::kRecFb_Sweep_Response.name)) == 1; }));
  EXPECT_EQ(Copies().SingleCopyCount, 2);
  EXPECT_EQ(redPointEvents_, 2);
  const auto sent = server_->ReceivedAs<Pb::Fb_Sweep>(ClientType::Game, M::FbSweep);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fbid(), 11);
}

TEST_F(DungeonControllerTest, TheTutorialStatisticGoesOncePerRoleOnTheFirstFinishEvenARefusedOne) {
  Pb::Fb_Finished_Notify finish;
  finish.set_iswin(false);
  // The statistic comes before the error test.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbFinished, finish, "", 300001));
  EXPECT_EQ(StatCalls(), 1u);
  // The flag is written even though this finish was both lost and refused, so the two finishes
  // that follow find it set and report nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(NDCGameCopy::StatKey(maptest::kRoleId), 0), 1);

  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbFinished, finish, std::string(NDCGameCopy::kRecFb_Finished_Notify.name)));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbFinished, finish, std::string(NDCGameCopy::kRecFb_Finished_Notify.name)));
  EXPECT_EQ(StatCalls(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(NDCGameCopy::StatKey(maptest::kRoleId), 0), 1);

  // Another role on this device reports its own.
  Model::User::Me->ID = kOtherRole;
  // The key follows the current role id. The first role's flag does not hold this one back, and
  // the total goes from 1 to 2.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FbFinished, finish, std::string(NDCGameCopy::kRecFb_Finished_Notify.name)));
  EXPECT_EQ(StatCalls(), 2u);
}

TEST_F(DungeonControllerTest, PassThroughAnswersReachTheirViewsWithTheDecodedMessage) {
  dungeon_->SetFailedMembers({"Ann", "Bob"});
  Pb::Fb_Enter enter;
  enter.set_fbid(11);
  enter.set_istry(true);
  // The request below is sent without Deliver, so the views must be registered first or the answer
  // would reach no probe.
  Probe();
  ndc()->Fb_Enter(enter);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCGameCopy::kRecOnFb_Enter_Response.name)) == 1; }));
  const auto* answer = probe_->Last<Pb::Fb_Enter_Response>(std::string(NDCGameCopy::kRecOnFb_Enter_Response.name));
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->istryfailed());
  ASSERT_EQ(answer->failedinfos_size(), 2);
  EXPECT_EQ(answer->failedinfos(1).username(), "Bob");

  // The map server's closing notice arrives on the map connection.
  ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(maptest::kWorldMap));
  Pb::Map_Closed_Notify closed;
  closed.set_endtime(123456);
  // Sent on the map connection, which exists only after the login above. The probe object outlives
  // the scene change because it is marked DontDestroyOnLoad.
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(M::MapClosed), closed));
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCGameCopy::kMapClosedNotify.name)) == 1; }));
  EXPECT_EQ(probe_->Last<Pb::Map_Closed_Notify>(std::string(NDCGameCopy::kMapClosedNotify.name))->endtime(), 123456);
}

TEST_F(DungeonControllerTest, LogoutDropsTheDungeonModel) {
  Copies().copyRecord.emplace(11, Model::CopyRecord(Record(11, 3)));
  NetDataControllerManager::Singleton().OnRoleLogout();
  // Reads the member directly, since Copies() would create an empty model in place of the dropped
  // one and hide the result.
  EXPECT_FALSE(Model::User::Me->m_CopyUserData);
}

}  // namespace
}  // namespace dungeontest
