// [activity][schedule] The time-limited activity notices on the activity
// controller the client registers, pushed by the fake game server over
// loopback: the flags they set, the air drop and camp transport they hand
// on, the family-battle event, the refused list, the matching of a close
// to an open, and the world boss's camera shake.
#include <gtest/gtest.h>

#include <cmath>

#include "ScheduleFixture.h"
#include "model/Family.h"
#include "activity/schedule/RegisterSchedule.h"
#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "camp/WinCampMain.h"
#include "home/WinHome.h"
#include "boot/main/Main.h"
#include "tables/MapTables.h"
#include "net/Messenger.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/ids/ActivityIds.h"

namespace scheduletest {
namespace {

namespace M = PbID::Message;

Pb::Activity_Open_Notify Open(int32_t type, int64_t end = 0, std::string data = {}) {
  Pb::Activity_Open_Notify notice;
  notice.set_type(type);
  notice.set_starttime(end > 0 ? end - 3600 : 0);
  notice.set_endtime(end);
  notice.set_data(std::move(data));
  return notice;
}

Pb::Activity_Closed_Notify Closed(int32_t type, std::string data = {}) {
  Pb::Activity_Closed_Notify notice;
  notice.set_type(type);
  notice.set_data(std::move(data));
  return notice;
}

std::string Boss(int32_t id) {
  Pb::WorldBoss_OpenData boss;
  boss.mutable_bossdata()->set_bossid(id);
  return boss.SerializeAsString();
}

std::string BossGone(int32_t id) {
  Pb::WorldBoss_CloseData boss;
  boss.set_bossid(id);
  return boss.SerializeAsString();
}

std::string Drop(int32_t npc) {
  Pb::AirDrop_OpenData drop;
  drop.set_npcid(npc);
  drop.set_cityid(8);
  return drop.SerializeAsString();
}

// Counts the views' and the bus's news.
class ScheduleControllerTest : public ScheduleFixture {
 protected:
  void SetUp() override {
    ScheduleFixture::SetUp();
    if (HasFatalFailure()) return;
    NDCActivity::GuildBattleOpen = false;
    WinCampMain::isCampTransStart = false;
    listener_.AddListener(Model::kGuildBattleStateEvent, Messenger::Callback<>([this] { ++battleEvents_; }));
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    ScheduleFixture::TearDown();
  }
  NDCActivity& Controller() { return *NDCActivity::Instance(); }
  NDCAirDrop* AirDrop() { return NetDataControllerManager::Singleton().GetModel<NDCAirDrop>(); }
  // Pushes and waits until the controller has read it (`done`).
  void Push(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode,
            const std::function<bool()>& done) {
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, id, message, errcode));
    ASSERT_TRUE(Pump(done)) << PbID::ToUInt(id);
  }

  MessengerListener listener_;
  int battleEvents_ = 0;
};

TEST_F(ScheduleControllerTest, OpenNoticesSetTheFlagsAndHandOnByKind) {
  ASSERT_NE(AirDrop(), nullptr);
  // The air drop starts with its record.
  Push(M::ActivityOpen, Open(25, 0, Drop(70)), 0, [&] { return AirDrop()->isOpen; });
  EXPECT_EQ(AirDrop()->npcId, 70);
  // The camp transport's mark reaches the camp window.
  Push(M::ActivityOpen, Open(27), 0, [] { return WinCampMain::isCampTransStart; });
  // The family battle opens with its end.
  Push(M::ActivityOpen, Open(29, 1'800'003'600), 0, [] { return NDCActivity::GuildBattleOpen; });
  EXPECT_EQ(Controller().GuildBattleEndTime, 1'800'003'600);
  // An open notice with an error code changes nothing: the family battle
  // closes first, the erroneous open is dropped.
  Push(M::ActivityClosed, Closed(29), 0, [] { return !NDCActivity::GuildBattleOpen; });
  EXPECT_EQ(Controller().GuildBattleEndTime, 0);
  EXPECT_EQ(battleEvents_, 1);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::ActivityOpen, Open(29, 5), 17));
  Push(M::ActivityOpen, Open(25, 0, Drop(71)), 0, [&] { return AirDrop()->npcId == 71; });
  EXPECT_FALSE(NDCActivity::GuildBattleOpen) << "the refused open was dropped";
}

TEST_F(ScheduleControllerTest, CloseNoticesUndoTheirKinds) {
  Push(M::ActivityOpen, Open(25, 0, Drop(70)), 0, [&] { return AirDrop()->isOpen; });
  Push(M::ActivityOpen, Open(27), 0, [] { return WinCampMain::isCampTransStart; });
  ExpectError("运输结束!");
  Push(M::ActivityClosed, Closed(27), 0, [] { return !WinCampMain::isCampTransStart; });
  Push(M::ActivityClosed, Closed(25, Drop(70)), 0, [&] { return !AirDrop()->isOpen; });
  EXPECT_EQ(AirDrop()->npcId, 0);
  EXPECT_EQ(battleEvents_, 0) << "only the family battle's close broadcasts";
}

TEST_F(ScheduleControllerTest, TheListRebuildsTheMarksAndARefusedListClearsTheBattle) {
  Push(M::ActivityOpen, Open(29, 900), 0, [] { return NDCActivity::GuildBattleOpen; });
  // A refused list still clears the family battle and says so; the air
  // drop it carries is not read.
  Pb::Activity_GetOpenDatas_Response list;
  *list.add_data() = Open(25, 0, Drop(44));
  Push(M::ActivityGetOpenDatas, list, 5, [] { return !NDCActivity::GuildBattleOpen; });
  EXPECT_EQ(Controller().GuildBattleEndTime, 900);
  EXPECT_EQ(battleEvents_, 1);
  EXPECT_FALSE(AirDrop()->isOpen) << "a refused list marks nothing open";
  // A list without the family battle closes it, keeps its end, broadcasts.
  Push(M::ActivityOpen, Open(29, 950), 0, [] { return NDCActivity::GuildBattleOpen; });
  Push(M::ActivityGetOpenDatas, list, 0, [] { return !NDCActivity::GuildBattleOpen; });
  EXPECT_EQ(Controller().GuildBattleEndTime, 950);
  EXPECT_EQ(battleEvents_, 2);
  EXPECT_EQ(AirDrop()->npcId, 44) << "a listed air drop is marked open with its NPC";
  // The same list again changes nothing and says nothing.
  *list.add_data() = Open(27);
  Push(M::ActivityGetOpenDatas, list, 0, [] { return WinCampMain::isCampTransStart; });
  EXPECT_EQ(battleEvents_, 2);
}

TEST_F(ScheduleControllerTest, TheListIsAskedForOnTheGameConnection) {
  server_->ClearReceived();
  Controller().SendGetTimelimitActivity();
  EXPECT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::Activity_GetOpenDatas>(ClientType::Game, M::ActivityGetOpenDatas).empty();
  }));
}

TEST(ScheduleCompareTest, ACloseMatchesTheOpenOfItsKindAndRecord) {
  struct Case {
    Pb::Activity_Open_Notify open;
    Pb::Activity_Closed_Notify closed;
    bool match;
  };
  const Case cases[] = {
      {Open(22), Closed(22), false},                  // a kind the client does not act on
      {Open(29, 5), Closed(29, "whatever"), true},    // by kind alone
      {Open(24), Closed(24), true},
      {Open(21, 0, Boss(3)), Closed(21, BossGone(3)), true},
      {Open(21, 0, Boss(3)), Closed(21, BossGone(4)), false},
      {Open(25, 0, Drop(70)), Closed(25, Drop(70)), true},
      {Open(25, 0, Drop(70)), Closed(25, Drop(71)), false},
      {Open(36), Closed(36), false},                  // above 35
      {Open(27), Closed(29), false},                  // other kinds
  };
  for (const Case& c : cases)
    EXPECT_EQ(NDCActivity::CompareLimitActivity(c.open, c.closed), c.match) << c.open.type();
}

TEST_F(ScheduleControllerTest, AWorldBossShakesTheCameraOnlyWhereItMay) {
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) GTEST_SKIP() << "the sample world map has no follow camera here";
  // Another window has the focus: no shake, though the notice is read.
  WinActivity* centre = OpenCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(ActivitySchedule::ShakeForWorldBoss());
  centre->Close();
  StepFrames(3);
  if (!dynamic_cast<WinHome*>(manager().FocusNormalWin())) GTEST_SKIP() << "the home window is not focused here";
  // The camera's own following is held still, so only the shake moves it.
  camera->SetEnabled(false);
  const engine::Vector3 start = camera->gameObject()->localPosition();
  ASSERT_TRUE(ActivitySchedule::ShakeForWorldBoss());
  bool moved = false;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const engine::Vector3 now = camera->gameObject()->localPosition();
    const float dx = now.x - start.x, dy = now.y - start.y, dz = now.z - start.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_LE(distance, 1.0f / 3 + 1e-3f);
    moved = moved || distance > 0;
  }
  EXPECT_TRUE(moved);
  // Past the 2 s the shake is over: its last offset stays on the camera
  // (the follow step, held still here, is what eases it away).
  StepFor(1.5);
  const engine::Vector3 end = camera->gameObject()->localPosition();
  StepFor(0.5);
  const engine::Vector3 later = camera->gameObject()->localPosition();
  EXPECT_NEAR(later.x, end.x, 1e-6);
  EXPECT_NEAR(later.y, end.y, 1e-6);
  EXPECT_NEAR(later.z, end.z, 1e-6);
  const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
  EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 1.0f / 3 + 1e-3f);
}

}  // namespace
}  // namespace scheduletest
