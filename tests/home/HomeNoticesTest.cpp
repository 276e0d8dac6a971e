// [home][WinHome] The HUD's reactions to the controllers' notices, on the
// sample package logged in on the fake game server: the family request by
// membership and at the family boss, the family answers and another
// member's summons, ride invitations by inviter, the team emblem of a
// captain and of a member, a reached achievement, offline income by map,
// the camp-join effect once the HUD is on top again and the escort's
// rewards.
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <vector>

#include "battle/boss/RegisterBossTypes.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "home/ControlTipGetNewRewardData.h"
#include "home/HomeNoticeFixture.h"
#include "items/RewardManager.h"
#include "items/WinItemReward.h"
#include "protocol/PbID.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "battle/boss/WinWorldBoss.h"
#include "support/WindowProbes.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/MessageBox.h"
#include "model/Camp.h"
#include "model/DecorateData.h"
#include "model/Family.h"
#include "model/Task.h"
#include "model/Team.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/social/InviteRideData.h"
#include "protocol/social/team_records.pb.h"
#include "protocol/task/task_records.pb.h"
#include "support/InertMarkup.h"
#include "tables/TaskTables.h"

namespace {

using hometest::HomeNoticeTest;

// The ride invitation window of the mounts' work, as far as the HUD sees it.
class InviteRideDouble : public MainWin {
 public:
  // Static, so the count outlasts the window objects and can be read after one has closed. The
  // fixture's SetUp sets it back to 0.
  static inline int opened = 0;
  void OnInit(std::any) override { ++opened; }
};
// The ride application window, counting what it was opened for.
class ApplyRideDouble : public MainWin {
 public:
  static inline int opened = 0;
  void OnInit(std::any) override { ++opened; }
};
// The achievement window, keeping the states it was told.
class AchieveDouble : public MainWin {
 public:
  // Kept per window and not static: the test reads it from the window it opened itself.
  std::vector<int32_t> told;
  void Awake() override {
    MainWin::Awake();
    // The window hears the notice only from here on, so a test must wait until the window exists
    // before it sends one.
    Receive(NDCTask::kAchieveReach, &AchieveDouble::Told);
  }
  void Told(const Pb::TaskState& state) { told.push_back(state.taskid()); }
};
// A normal window that covers the HUD.
class CoverDouble : public MainWin {};
// The item reward window, keeping the items of each list it was opened with.
class RewardDouble : public MainWin {
 public:
  // One entry for each opening, in order, so a test can check both how many lists were shown and
  // what each one held.
  static inline std::vector<RewardManager::Items> shown;
  void OnInit(std::any param) override {
    // The parameter is a shared pointer to the list. The items are copied out, so the record does
    // not change with the list later; a parameter of another type is ignored.
    if (const auto* items = std::any_cast<ItemRewardWindow::SharedItems>(&param)) shown.push_back(**items);
  }
};

// Fixture for the HUD's reactions. Notices reach it in two ways: as packets from the fake server
// (notices_, PushGame), or straight from a controller through _UpdateView_. The outcome is read
// from the window doubles, from the log through Asked, from the tip queue or from the packets the
// server received.
class HomeNoticesTest : public HomeNoticeTest {
 protected:
  void SetUp() override {
    // The doubles' records are statics and would carry over from the test before.
    InviteRideDouble::opened = 0;
    ApplyRideDouble::opened = 0;
    RewardDouble::shown.clear();
    // Registered ahead of the base SetUp, since the login there creates the controllers and
    // CampJoined is sent through this one.
    NDCCamp::Register();
    // As the client registers them: the light house's controller and its
    // home-screen part.
    RegisterBossTypes();
    HomeNoticeTest::SetUp();
    if (HasFatalFailure()) return;
    // A window registered here no longer produces the log line that Asked counts, so its double
    // does the counting. Windows such as WinGuildJoin stay unregistered and are counted by Asked.
    engine::ComponentRegistry::Register<InviteRideDouble>("WinInviteRide");
    engine::ComponentRegistry::Register<ApplyRideDouble>("WinApplicationRide");
    engine::ComponentRegistry::Register<CoverDouble>("CoverDouble");
    engine::ComponentRegistry::Register<AchieveDouble>("WinAchieve");
    engine::ComponentRegistry::Register<RewardDouble>(RewardManager::kWindowClass);
  }
  // The reward road the client has on Main.
  void StartRewards() {
    // The component class has to be known before it is added to the object. Only the tests that
    // expect a reward window call this, and they do so before opening the HUD.
    RewardManager::Register();
    rewards_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("RewardManager"));
    rewards_->AddComponent<RewardManager>();
  }
  void PushGame(PbID::MessageId id, const google::protobuf::Message& msg) {
    server_->Send(ClientType::Game, PbID::ToUInt(id), fixtures::GameServer::Encode(msg));
  }
  void TearDown() override {
    // The waiting inviters live in a singleton. One left behind would make the next test's first
    // invitation look like a repeat.
    InviteRideDataSingleton::Instance().Clear();
    // Null in the tests that did not call StartRewards.
    if (rewards_) engine::Destroy(rewards_.get());
    HomeNoticeTest::TearDown();
  }
  engine::Ref<engine::SceneObject> rewards_;
  static NetDataController* Controller(NDCType type) { return NetDataControllerManager::Singleton().GetModel(type); }
  // A running total over everything the Game connection has received, so a test that sends the
  // same request twice compares with an earlier count.
  size_t Sent(uint32_t id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == id) ++n;
    return n;
  }
  // Whether the reward-tip queue got `text` last, and how many copies of
  // it still wait there.
  static bool LastTipWas(const std::string& text) {
    // Without a queue no tip can have been taken, so the answer is false and not a crash.
    ControlTipGetNewRewardData* queue = ControlTipGetNewRewardData::Instance();
    return queue && queue->myTipTextData.Text == text;
  }
  // Counts only the tips still in line. One that is already being shown is no longer here, so 0
  // does not mean that the text was never queued.
  static size_t WaitingTips(const std::string& text) {
    ControlTipGetNewRewardData* queue = ControlTipGetNewRewardData::Instance();
    size_t n = 0;
    if (queue)
      for (const auto& tip : queue->TipTextDatasQue())
        if (tip.Text == text) ++n;
    return n;
  }
};

TEST_F(HomeNoticesTest, TheFamilyRequestFollowsMembershipAndTheMemberGetsTheRecordAsFourthParameter) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  using Script = fixtures::HomeNoticesScript;

  // No family: the list, then the join window.
  home->Invoke(WinHome::kSendFamilyRequestCall);
  ASSERT_TRUE(Pump([&] { return Asked("WinGuildJoin") == 1; }));
  EXPECT_EQ(Sent(Script::kFamilyList), 1u);
  EXPECT_EQ(Sent(Script::kFamilyAll), 0u);

  // A member: the whole family, kept as element 3 of the stored parameters.
  auto family = std::make_shared<Model::FamilyTab>();
  // A family id on the player's record is what makes the same call ask for the whole family below.
  family->FamilyID = 7001;
  Model::User::Me->m_FamilyData = family;
  // Must come before the request: the answer is written into the empty fourth element and the
  // window is then opened with the whole list.
  home->Invoke(WinHome::kSetFamilyMainDataCall, std::vector<std::any>{0, 0, 0, std::any{}});
  home->Invoke(WinHome::kSendFamilyRequestCall);
  ASSERT_TRUE(Pump([&] { return Asked("WinGuildMain") == 1; }));
  EXPECT_EQ(Sent(Script::kFamilyAll), 1u);
  ASSERT_TRUE(home->Save_Family_Main_Data.has_value());
  const std::vector<std::any>& parameters = *home->Save_Family_Main_Data;
  ASSERT_EQ(parameters.size(), 4u);
  // The first three values must come through untouched. They were stored as int literals and have
  // to be read back as int.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::any_cast<int>(parameters[i]), 0) << i;
  const auto* record = std::any_cast<Pb::Family_All>(&parameters[3]);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->info().fid(), Script::FamilyRecord().info().fid());
  EXPECT_EQ(record->info().name(), "灯火");
}

TEST_F(HomeNoticesTest, AFamilyAnswerWithoutStoredParametersOpensNothing) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  auto family = std::make_shared<Model::FamilyTab>();
  family->FamilyID = 7001;
  Model::User::Me->m_FamilyData = family;
  // Announced beforehand, since the answer logs this error while the test is still pumping. No
  // kSetFamilyMainDataCall was made, so there is nothing to put the record into.
  ExpectError("Save_Family_Main_Data is null");
  home->Invoke(WinHome::kSendFamilyRequestCall);
  ASSERT_TRUE(Pump([&] { return log().Contains("Save_Family_Main_Data is null"); }));
  // A few more steps after the error, so a window asked for late would still be counted.
  StepWithIo(3);
  EXPECT_EQ(Asked("WinGuildMain"), 0u);
}

TEST_F(HomeNoticesTest, AnInviterWaitingForAnAnswerGetsNoSecondWindowUntilTheAnswer) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  auto& waiting = InviteRideDataSingleton::Instance();
  ASSERT_TRUE(notices_->InviteRide(9001, "Ada"));
  ASSERT_TRUE(Pump([] { return InviteRideDouble::opened == 1; }));
  ASSERT_TRUE(notices_->InviteRide(9001, "Ada"));
  // Nothing happens when the repeat is ignored, so there is no event to wait for; a fixed number
  // of steps gives the second packet time to arrive.
  StepWithIo(20);
  EXPECT_EQ(InviteRideDouble::opened, 1) << "one window per inviter";
  EXPECT_TRUE(waiting.IsSameInviteRide(9001));
  EXPECT_FALSE(waiting.IsSameInviteRide(9002));

  // Closed without an answer, the invitation still waits: nothing opens.
  manager().GetWindow("WinInviteRide")->Close();
  // Lets the close land first, so the ignored repeat below is due to the waiting list and not to a
  // window still open.
  StepWithIo(2);
  EXPECT_TRUE(waiting.IsSameInviteRide(9001));
  ASSERT_TRUE(notices_->InviteRide(9001, "Ada"));
  StepWithIo(20);
  EXPECT_EQ(InviteRideDouble::opened, 1);
  // Answered (the window's refusal takes the inviter out): it opens again.
  waiting.Remove(9001);
  ASSERT_TRUE(notices_->InviteRide(9001, "Ada"));
  EXPECT_TRUE(Pump([] { return InviteRideDouble::opened == 2; }));

  // An inviter beyond 32 bits is known by the whole id: its own window, once.
  manager().GetWindow("WinInviteRide")->Close();
  StepWithIo(2);
  // This is 4294976297, whose low 32 bits are 9001 again. Inviter 9001 is waiting at this point,
  // so an id cut to 32 bits would be taken for him and no third window would open.
  constexpr int64_t kWide = (int64_t{1} << 32) + 9001;
  ASSERT_TRUE(notices_->InviteRide(kWide, "Wren"));
  ASSERT_TRUE(Pump([] { return InviteRideDouble::opened == 3; }));
  ASSERT_TRUE(notices_->InviteRide(kWide, "Wren"));
  StepWithIo(20);
  EXPECT_EQ(InviteRideDouble::opened, 3);
  EXPECT_TRUE(waiting.IsSameInviteRide(kWide));
}

TEST_F(HomeNoticesTest, ARepeatedApplicationOfTheShownApplicantIsIgnoredAndANewMountIsAnnounced) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(notices_->ApplyRide(9201, "Bo"));
  ASSERT_TRUE(Pump([] { return ApplyRideDouble::opened == 1; }));
  ASSERT_TRUE(notices_->ApplyRide(9201, "Bo"));
  StepWithIo(20);
  // The applicant is still the one shown, so the second application must not open another window.
  EXPECT_EQ(ApplyRideDouble::opened, 1);

  ASSERT_TRUE(notices_->MountChanged(31));
  EXPECT_TRUE(Pump([&] { return Asked("WinGetNewMount") == 1; }));
}

TEST_F(HomeNoticesTest, OnlyTheCaptainsTeamEmblemFollowsTheChange) {
  struct Case {
    const char* name;
    bool captain;
    int32_t type;
    int32_t emblemAfter;
  };
  const Case cases[] = {
      {"captain, emblem", true, 4, 77},
      {"member, emblem", false, 4, 3},
      {"captain, head frame", true, 1, 3},
  };
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::TeamInfo record;
    record.set_id(5);
    // 9100 is another player, which makes the test's player a plain member.
    record.set_leaderid(c.captain ? Model::User::Me->ID : 9100);
    Pb::TeamMember* mine = record.add_members();
    mine->set_userid(Model::User::Me->ID);
    (*mine->mutable_decorate())[4] = 3;
    // The team model is built afresh for every case, so the emblem starts at 3 each time. The
    // member fetched below is the one in that model, so a change to it can be seen here.
    Model::User::Me->m_TeamInfoData = std::make_shared<Model::TeamInfo>(&record);
    auto member = Model::User::Me->m_TeamInfoData->GetTeammateInfor(Model::User::Me->ID);
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->TeammateDecorateDic[4], 3);
    // The player's own record takes every change before the views hear it:
    // once it holds the new id, the team's record has had its chance.
    auto& worn = Model::User::Me->m_DecorateData->equipDecorates;
    // Set to 0 first because the first two cases both send 77 for type 4. Without this the second
    // wait would end at once on the old value, before the notice had arrived.
    worn.Set(c.type, 0);
    ASSERT_TRUE(notices_->DecorateChanged(c.type, 77));
    ASSERT_TRUE(Pump([&] { return worn.Find(c.type) && *worn.Find(c.type) == 77; }));
    // Only the captain's change of type 4 gives 77. The member's change and the head frame of type
    // 1 both leave the 3 in place.
    EXPECT_EQ(member->TeammateDecorateDic[4], c.emblemAfter);
  }
}

// A changed head frame is on the portrait at once while the HUD is shown,
// and when the HUD comes back if it was hidden at the change.
TEST_F(HomeNoticesTest, AChangedHeadFrameReachesThePortraitAlsoWhenTheHudComesBack) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  engine::SceneObject* frame =
      home->gameObject()->Find("MasterControl/LeftTop/Rolehead/Border/BT_Infomation/head_icon/border");
  ASSERT_NE(frame, nullptr);
  // Gives an empty name while the image or its sprite is not there yet, so it can be polled while
  // the frame loads.
  auto shownFrame = [frame] {
    auto* image = frame->GetComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->name() : std::string();
  };
  auto& worn = Model::User::Me->m_DecorateData->equipDecorates;
  // Returns once the player's record holds the new id. From then on the test only waits for the
  // picture.
  auto change = [&](int32_t id) {
    ASSERT_TRUE(notices_->DecorateChanged(1, id));
    ASSERT_TRUE(Pump([&] { return worn.Find(1) && *worn.Find(1) == id; }));
  };
  change(10010002);
  EXPECT_TRUE(StepUntil([&] { return shownFrame() == "10010002"; }, 30)) << shownFrame();

  home->ControlHomeActive(false, false);
  // The notice arrives while the HUD is hidden, so the portrait has to catch up when it is shown
  // again. Each step uses a new id, so the previous frame cannot pass the check.
  change(10010003);
  home->ControlHomeActive(true, false);
  EXPECT_TRUE(StepUntil([&] { return shownFrame() == "10010003"; }, 30)) << shownFrame();

  // The upper left group can be hidden on its own while the rest of the HUD stays, and coming back
  // this way must refresh the frame too.
  home->SetActiveOrHideLeftTopFunctionBtn(false);
  change(10010001);
  home->SetActiveOrHideLeftTopFunctionBtn(true);
  EXPECT_TRUE(StepUntil([&] { return shownFrame() == "10010001"; }, 30)) << shownFrame();
}

TEST_F(HomeNoticesTest, AnAchievementReadyToClaimQueuesOneTipWhileTheAchievementWindowIsClosed) {
  auto row = std::make_shared<Config::Task>();
  row->id = 6101;
  row->Setname("First steps");
  // The tip carries the achievement's name from this table, so the rows must be there before the
  // notice.
  Config::Task::TaskConfigs.Set(6101, row);
  auto second = std::make_shared<Config::Task>();
  second->id = 6102;
  second->Setname("Second steps");
  Config::Task::TaskConfigs.Set(6102, second);
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  NetDataController* tasks = Controller(NDCType::NDCTask);
  ASSERT_NE(tasks, nullptr);
  Pb::TaskState state;
  state.set_taskid(6101);
  state.set_state(3);
  // Sent straight from the controller, without the server. State 3 brings no tip, while state 4,
  // which can be claimed, does.
  tasks->_UpdateView_(NDCTask::kAchieveReach, state);
  EXPECT_FALSE(LastTipWas("达成成就：First steps")) << "not claimable yet";
  state.set_state(4);
  tasks->_UpdateView_(NDCTask::kAchieveReach, state);
  EXPECT_TRUE(LastTipWas("达成成就：First steps"));
  // At most one and not exactly one, because the tip may already have left the queue to be shown.
  EXPECT_LE(WaitingTips("达成成就：First steps"), 1u) << "queued once";

  // With the achievement window open the window marks its cell; no tip.
  auto window = manager().CreateWindow(BundlePath::ui, MainWinFile::bag, "WinAchieve");
  window->Open();
  // The double subscribes in its Awake, so a notice sent before the window exists would not reach
  // it.
  ASSERT_TRUE(StepUntil([&] { return window->Win() != nullptr; }));
  state.set_taskid(6102);
  // The state is still 4 from above. The second achievement could be claimed as well, so only the
  // open window explains the lack of a tip.
  tasks->_UpdateView_(NDCTask::kAchieveReach, state);
  EXPECT_EQ(static_cast<AchieveDouble*>(window->Win())->told, std::vector<int32_t>{6102});
  EXPECT_TRUE(LastTipWas("达成成就：First steps")) << "no tip for the second";
  // The table is static, so its rows would be visible to later tests.
  Config::Task::TaskConfigs.Clear();
}

TEST_F(HomeNoticesTest, OfflineIncomeOpensItsWindowOnTheWorldMapOnlyAndHidesTheHud) {
  engine::ComponentRegistry::Register<WinCopyBattle>("WinCopyBattle");
  for (int32_t mapType : {2, 1}) {
    SCOPED_TRACE("map type " + std::to_string(mapType));
    // The map type is handed over when the HUD opens, so each round needs a HUD of its own.
    WinHome* home = OpenHome(mapType);
    ASSERT_NE(home, nullptr);
    auto* hangup = NetDataControllerManager::Singleton().GetModel<NDCHangUp>();
    ASSERT_NE(hangup, nullptr);
    // Both counts run on through the two rounds, so each round is measured from its own start.
    const size_t asked = Asked("WinOffLineIncome");
    const size_t sent = Sent(fixtures::HomeNoticesScript::kHangupInfo);
    hangup->SendHangupGetInfo();
    ASSERT_TRUE(Pump([&] { return Sent(fixtures::HomeNoticesScript::kHangupInfo) > sent; }));
    if (mapType == 2) {
      // The wait above ends when the server has the request; these steps give its answer time to
      // come back and be ignored.
      StepWithIo(10);
      EXPECT_EQ(Asked("WinOffLineIncome"), asked) << "a dungeon opens nothing";
      EXPECT_TRUE(home->_masterControl->activeSelf());
    } else {
      EXPECT_TRUE(Pump([&] { return Asked("WinOffLineIncome") == asked + 1; }));
      EXPECT_FALSE(home->_masterControl->activeSelf());
    }
    home->Close();
    // OpenHome waits on OpenedHome. If the old HUD were still there, the next round could get it
    // back instead of the new one.
    ASSERT_TRUE(StepUntil([] { return !WinHome::OpenedHome; }));
  }
}

TEST_F(HomeNoticesTest, TheCampJoinEffectWaitsForTheHudToBeOnTopThenPlaysForThreeSeconds) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Pb::UserCampData camp;
  camp.set_campid(2);
  // The camp is set before the notice because it chooses the effect: with camp 2 it is
  // FX_zy_bing01, and FX_zy_huo01 must stay away.
  Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(camp);
  auto cover = manager().CreateWindow(BundlePath::ui, MainWinFile::bag, "CoverDouble");
  cover->Open();
  // The HUD loses its place on top only once the covering window is really there.
  ASSERT_TRUE(StepUntil([&] { return cover->Win() != nullptr; }));

  Controller(NDCType::NDCCamp)->_UpdateView_("CampJoined");
  Wait(1);
  // Searches anew at each call, since the effect is created and removed while the test runs.
  auto effect = [&] { return home->gameObject()->Find("FX_zy_bing01"); };
  EXPECT_EQ(effect(), nullptr) << "another window has the focus";

  cover->Close();
  ASSERT_TRUE(StepUntil([&] { return effect() != nullptr; }, 30));
  EXPECT_EQ(home->gameObject()->Find("FX_zy_huo01"), nullptr);
  // After 2.5 seconds the effect must still be there; with one more second it is 3.5, past the 3
  // seconds it plays.
  Wait(2.5);
  EXPECT_NE(effect(), nullptr);
  Wait(1);
  EXPECT_EQ(effect(), nullptr) << "gone after 3 s";
}

TEST_F(HomeNoticesTest, ALightHouseResultReachesTheHomeScreen) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Pb::OnLIghtHouseBattleFinish finish;
  // The layer comes back in the log line awaited below, which shows that the message's content
  // arrived and not just the message.
  finish.mutable_data()->set_layer(3);
  server_->SendMessage(ClientType::Game, 270014, finish);
  EXPECT_TRUE(Pump([&] { return log().Contains("灯塔战胜利返回已通关层数:3"); }));
}

}  // namespace

namespace {

TEST_F(HomeNoticesTest, AtTheFamilyBossTheFamilyRequestOnlyTipsAndAtTheWorldBossItGoesOut) {
  WinHome* home = OpenHome(3);
  ASSERT_NE(home, nullptr);
  // The boss plug belongs to the HUD, which was opened here with map type 3. The family request
  // looks at the NPC type saved in it.
  auto* boss = home->GetWinPlug<WinWorldBoss>();
  ASSERT_NE(boss, nullptr);
  using Script = fixtures::HomeNoticesScript;
  // Written directly, as no boss is entered here. The player has no family, so a request that did
  // go out would be seen as the family list.
  boss->savedNpcType = WinWorldBoss::kFamilyBossNpcType;
  home->Invoke(WinHome::kSendFamilyRequestCall);
  StepWithIo(10);
  EXPECT_EQ(Sent(Script::kFamilyList), 0u);
  const auto tips = engine::testing::TipTexts();
  ASSERT_FALSE(tips.empty());
  // A key without a text gives "?", which a real tip would not equal, so an absent translation
  // cannot pass unnoticed.
  EXPECT_EQ(tips.back(), Localization::GetString("-300477").value_or("?"));

  boss->savedNpcType = WinWorldBoss::kWorldBossNpcType;
  home->Invoke(WinHome::kSendFamilyRequestCall);
  EXPECT_TRUE(Pump([&] { return Sent(Script::kFamilyList) == 1; }));
}

TEST_F(HomeNoticesTest, AnotherMembersSummonsAsksAndOkEntersThatBoss) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Pb::Family_Boss_Summon_Resp summon;
  summon.set_originatorname("Mira");
  summon.set_bosssid(88);
  PushGame(PbID::Message::FamilyBossOpenSummon, summon);
  ASSERT_TRUE(Pump([] { return !WindowManager::Instance()->_winMsgBoxs.empty(); }));
  // The newest box is the last one in the list.
  MessageBox* box = WindowManager::Instance()->_winMsgBoxs.back().get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title(), Localization::GetString("-1005548").value_or("?"));
  EXPECT_EQ(box->message(), Localization::StrFormat("-1005545", "Mira"));
  // The comparison before this would also hold if the text had no place for the name; this one
  // makes sure that the summoner is really named.
  EXPECT_NE(box->message().find("Mira"), std::string::npos);
  EXPECT_EQ(box->text_ok(), Localization::GetString("-200453").value_or("?"));
  // Only OK sends the request. The boss id 88 came with the summons and must leave again in the
  // packet.
  box->OnClickOK();
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::CommonBoss_EnterMap>(ClientType::Game, PbID::Message::CommonBossEnterMap).empty();
  }));
  EXPECT_EQ(server_->ReceivedAs<Pb::CommonBoss_EnterMap>(ClientType::Game, PbID::Message::CommonBossEnterMap)
                .back()
                .bossid(),
            88);
}

// The summoner is another member: the question draws their name's tags as
// text.
TEST_F(HomeNoticesTest, ASummonersNameHoldingMarkupIsDrawnAsTextInTheQuestion) {
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Pb::Family_Boss_Summon_Resp summon;
  // The same summons as in the test before, but with a name that contains tags.
  summon.set_originatorname(engine::testing::kMarkupName);
  summon.set_bosssid(88);
  PushGame(PbID::Message::FamilyBossOpenSummon, summon);
  ASSERT_TRUE(Pump([] { return !WindowManager::Instance()->_winMsgBoxs.empty(); }));
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(WindowManager::Instance()->_winMsgBoxs.back()->message()));
}

TEST_F(HomeNoticesTest, EscortRewardsReachTheRewardWindowAndTheCaptainGetsNoSecondCopy) {
  // Every item in the rewards gets a row in the item table, so the reward road can look it up.
  for (int32_t id : {5101, 5102, 5103}) QuickItem(id, 1, "goods" + std::to_string(id));
  StartRewards();
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  // The robbery chest.
  Pb::Camp_TransRobCollectionResult chest;
  auto* got = chest.add_getitems();
  got->set_key(5101);
  got->set_value(3);
  PushGame(PbID::Message::CampTransCollectionResult, chest);
  // Waiting for the first list keeps the order of entries certain when the next notice is sent.
  ASSERT_TRUE(Pump([] { return RewardDouble::shown.size() == 1; }));
  EXPECT_EQ(RewardDouble::shown[0], (RewardManager::Items{{5101, 3}}));

  // The captain delivers: the member gets base and extra as one list.
  Pb::Camp_TransCommit_Notify commit;
  // The base list is 5102 x2 and 5101 x1, the extra list 5103 x4 and 5102 x5. Item 5102 is in
  // both, so the window gets 5102 x7, then 5101 x1 and 5103 x4, in the order of first appearance.
  for (auto [id, count] : std::vector<std::pair<int32_t, int64_t>>{{5102, 2}, {5101, 1}}) {
    auto* entry = commit.add_basereward();
    entry->set_key(id);
    entry->set_value(count);
  }
  for (auto [id, count] : std::vector<std::pair<int32_t, int64_t>>{{5103, 4}, {5102, 5}}) {
    auto* entry = commit.add_exreward();
    entry->set_key(id);
    entry->set_value(count);
  }
  Pb::TeamInfo record;
  auto team = std::make_shared<Model::TeamInfo>(&record);
  team->TeamID = 3;
  // Any id but the player's own makes him a member and not the captain.
  team->CaptainID = Model::User::Me->ID + 1;
  Model::User::Me->m_TeamInfoData = team;
  // The double records a list only when it is opened, so the window from the chest is closed to
  // let the next list open one. A record whose window is not up yet is passed over.
  for (auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == RewardManager::kWindowClass && info->Win()) info->Win()->Close();
  PushGame(PbID::Message::CampTransCommit, commit);
  ASSERT_TRUE(Pump([] { return RewardDouble::shown.size() == 2; }));
  EXPECT_EQ(RewardDouble::shown[1], (RewardManager::Items{{5102, 7}, {5101, 1}, {5103, 4}}));

  // The captain's own delivery is the delivery window's business.
  team->CaptainID = Model::User::Me->ID;
  for (auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == RewardManager::kWindowClass && info->Win()) info->Win()->Close();
  PushGame(PbID::Message::CampTransCommit, commit);
  // A second of frames for a list that must not come; the count stays at the two shown before.
  Wait(1);
  EXPECT_EQ(RewardDouble::shown.size(), 2u);
}

TEST_F(HomeNoticesTest, AnEscortRewardInBothListsShowsItsSumHeldAtTheCountsBounds) {
  QuickItem(5101, 1, "goods5101");
  StartRewards();
  WinHome* home = OpenHome();
  ASSERT_NE(home, nullptr);
  Pb::TeamInfo record;
  auto team = std::make_shared<Model::TeamInfo>(&record);
  // The test's player is a member under another captain, as only then does the notice reach the
  // reward window.
  team->TeamID = 3;
  team->CaptainID = Model::User::Me->ID + 1;
  Model::User::Me->m_TeamInfoData = team;
  struct Case {
    int64_t base, extra, shown;
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  // kMax - 1 plus 5 would overflow and is held at kMax; kMin minus 1 is held at kMin. kMax plus
  // kMin fits and gives exactly -1, so only a sum out of range is held.
  const Case cases[] = {{kMax - 1, 5, kMax}, {kMin, -1, kMin}, {kMax, kMin, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    Pb::Camp_TransCommit_Notify commit;
    auto* base = commit.add_basereward();
    base->set_key(5101);
    base->set_value(c.base);
    auto* extra = commit.add_exreward();
    extra->set_key(5101);
    extra->set_value(c.extra);
    // The list of the round before is closed first, so that this round's list opens a window and
    // is recorded.
    for (auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == RewardManager::kWindowClass && info->Win()) info->Win()->Close();
    // The record of lists grows over the rounds, so each round waits for one more than it started
    // with and then checks the last.
    const size_t before = RewardDouble::shown.size();
    PushGame(PbID::Message::CampTransCommit, commit);
    ASSERT_TRUE(Pump([before] { return RewardDouble::shown.size() == before + 1; }));
    // One entry is expected for 5101, although it came in both lists.
    EXPECT_EQ(RewardDouble::shown.back(), (RewardManager::Items{{5101, c.shown}}));
  }
}

}  // namespace
