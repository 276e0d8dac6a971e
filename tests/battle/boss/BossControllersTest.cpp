// The two boss controllers on real connections: the enter rule and the tip
// from each controller on the ids both handle, the notices reaching each controller's own
// views, the inspire count's refund on a refusal, the boss list's silent
// refusal while locked, and the road-hall model updated before the views.

#include <algorithm>

#include "BossFixture.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/RoadHallIds.h"

#include "actors/Npc.h"
#include "battle/boss/WinBossBattleOver.h"
#include "model/Club.h"
#include "protocol/map/map_boss.pb.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;

class BossControllersTest : public BossFixture {};

// One refusal: tips is the sorted pair expected on screen, and lifeSeconds the time both of them
// stay up. The test looks half a second before and about half a second after that time, so 5 is
// checked at about 4.5 and 5.5.
struct EnterCase {
  int32_t bossType;
  int32_t level;
  std::vector<std::string> tips;  // sorted
  double lifeSeconds;
};

// Both controllers take every enter answer: a refusal shows a tip from each,
// whichever controller asked.
TEST_F(BossControllersTest, AnEnterRefusalShowsATipFromEachController) {
  // Sorted because the tips read below are sorted too, so the order in which the two controllers
  // show theirs doesn't matter.
  const std::vector<std::string> lowLevel = [] {
    std::vector<std::string> texts{Text(NDCWorldBoss::kEnterLowLevelText), Text(NDCClubBoss::kEnterLowLevelText)};
    std::sort(texts.begin(), texts.end());
    return texts;
  }();
  const std::vector<std::string> code{Text("10002"), Text("10002")};
  const EnterCase cases[] = {
      {1, 9, lowLevel, 5}, {2, 9, lowLevel, 5}, {3, 9, lowLevel, 5}, {1, 10, code, 3}, {2, 10, code, 3},
  };
  ASSERT_NO_FATAL_FAILURE(EnterGame(9));
  // Set once for all five cases: the refusal carries 10002 at level 9 as well as at level 10. Only
  // the level held by the client changes, and with it the text that is shown.
  boss_->SetError(PbID::ToUInt(M::CommonBossEnterMap), 10002);
  // Counts over the whole loop, because the server's list of received packets keeps those of
  // earlier cases. The third case, for example, waits for the third enter packet.
  size_t sent = 0;
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "boss type " << c.bossType << " at level " << c.level);
    // Written straight to the client's user, with no notice from the server. At level 9 the
    // request still goes out, as the wait below shows; the low level changes the tip, not the
    // sending.
    me().m_Lv = c.level;
    ClearTips();
    NPC boss;
    boss.bossid = 70 + c.bossType;
    boss.npc_BossType = static_cast<NPC::BossType>(c.bossType);
    // Type 2 asks through the club controller, types 1 and 3 through the world controller. The two
    // tips are expected by either road.
    if (c.bossType == 2)
      club()->SendEnterBossMap(boss);
    else
      world()->SendEnterBossMap(boss);
    ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossEnterMap, ++sent));
    ASSERT_TRUE(Pump([] { return Tips().size() >= 2; }));
    // The wait above ends at the second tip; these extra frames let a third one show up and fail
    // the exact comparison.
    Settle();
    std::vector<std::string> tips = Tips();
    std::sort(tips.begin(), tips.end());
    ASSERT_EQ(tips, c.tips);
    // The newest packet is this case's own, since the list still holds the earlier ones.
    const auto enter = Sent<Pb::CommonBoss_EnterMap>(ClientType::Game, M::CommonBossEnterMap).back();
    EXPECT_EQ(enter.bosstype(), c.bossType);
    EXPECT_EQ(enter.bossid(), 70 + c.bossType);
    // The tip lives its time: still up shortly before, gone after it.
    Advance(c.lifeSeconds - 0.5);
    EXPECT_EQ(Tips().size(), 2u);
    Advance(1);
    EXPECT_TRUE(Tips().empty());
  }
}

TEST_F(BossControllersTest, AFamilyBossFromTheGuardWindowSendsTypeThreeAndItsIdOnly) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  NPC bare;
  bare.npc_BossType = NPC::BossType::CommonBossRoomType_GuildHall;
  bare.bossid = 301;
  world()->SendEnterBossMap(bare);
  // Sent after the enter on the same connection, so once the exit has arrived the enter has too,
  // and the count below can't be taken too early.
  world()->SendExitWorldBoss(Pb::CommonBoss_ExitMap());
  ASSERT_TRUE(WaitSent(ClientType::Game, M::CommonBossExitMap, 1));
  const auto enter = Sent<Pb::CommonBoss_EnterMap>(ClientType::Game, M::CommonBossEnterMap);
  ASSERT_EQ(enter.size(), 1u);
  // Comparing the serialized bytes, not just the two fields, also catches a further field being
  // filled in from an NPC that has nothing but its type and id.
  EXPECT_EQ(enter[0].SerializeAsString(), [] {
    Pb::CommonBoss_EnterMap expected;
    expected.set_bosstype(3);
    expected.set_bossid(301);
    return expected.SerializeAsString();
  }());
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::CommonBossExitMap)) {
      // A protobuf message with no field set serializes to zero bytes, so the exit carries no
      // body.
      EXPECT_EQ(packet.bodyLength, 0);
    }
}

TEST_F(BossControllersTest, SharedNoticesReachBothControllersViewsAndAnErrorShowsATipFromEach) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::Map_CommonBossMapDmgChanged_Notify dmg;
  dmg.set_bosshp(500);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapDmgChanged, dmg, clubProbe_,
                                  NDCClubBoss::kOnClubBossMapDmgChangedNotify));
  // Deliver waited on the club probe alone, so the other controller's call needs a wait of its
  // own.
  ASSERT_TRUE(Pump([&] { return worldProbe_->Count(NDCWorldBoss::kOnWorldBossMapDmgChangedNotify) == 1; }));
  EXPECT_EQ(worldProbe_->LastAs(NDCWorldBoss::kOnWorldBossMapDmgChangedNotify)->bosshp(), 500);
  // The state change is the world controller's alone.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, M::MapCommonBossMapStateChanged, Pb::Map_CommonBossMapStateChanged(),
                                  worldProbe_, NDCWorldBoss::kOnWorldBossMapStateChangedNotify));
  // The one call is the damage notice from above; the state change has added nothing here.
  EXPECT_EQ(clubProbe_->calls.size(), 1u);

  // Errors on shared ids: a tip from each controller, in any room; no view.
  const size_t worldCalls = worldProbe_->calls.size();
  const size_t clubCalls = clubProbe_->calls.size();
  // Pairs of the map type the controllers read and the id that fails. The expected result is the
  // same for types 3 and 4, so the map type must not filter errors.
  const std::pair<int32_t, PbID::MessageId> rooms[] = {{3, M::MapCommonBossMapDmgChanged},
                                         {4, M::MapCommonBossMapInfo},
                                         {4, M::CommonBossBattleFinished},
                                         {3, M::CommonBossKillDeadCd}};
  for (const auto& [mapType, id] : rooms) {
    SCOPED_TRACE(PbID::ToUInt(id));
    TestWorld::mapType = mapType;
    ClearTips();
    // The connection follows from the number: ids above 1000000 are sent on the map connection,
    // the others on the game connection.
    const ClientType kind = PbID::ToUInt(id) > 1000000 ? ClientType::Map : ClientType::Game;
    ASSERT_NO_FATAL_FAILURE(DeliverError(kind, id, 4242, 2));
    EXPECT_EQ(Tips(), (std::vector<std::string>{Text("4242"), Text("4242")}));
  }
  // Both totals were taken before the loop, so four errors that call no view leave them as they
  // were.
  EXPECT_EQ(worldProbe_->calls.size(), worldCalls);
  EXPECT_EQ(clubProbe_->calls.size(), clubCalls);
}

TEST_F(BossControllersTest, AnInspireRefusalLeavesTheCountedInspireAndACountOfZeroPassesZero) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Model::User::RecordInspireWorldBossNumber = 3;  // the HUD counted the third inspire
  boss_->SetError(PbID::ToUInt(M::CommonBossInspire), 5005);
  world()->SendWorldBossInspire(Pb::CommonBoss_Inspire());
  // The refusal has no view to wait for; its tip is the sign that the answer has been handled.
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  // The refused request leaves the number alone: 3 before, 3 after.
  EXPECT_EQ(Model::User::RecordInspireWorldBossNumber, 3) << "one higher until the next boss map notice";
  EXPECT_EQ(worldProbe_->Count(NDCWorldBoss::kOnWorldBossInspire), 0);

  auto zero = std::make_shared<Pb::CommonBoss_Inspire_Response>();
  zero->set_count(0);
  boss_->SetAnswer(PbID::ToUInt(M::CommonBossInspire), zero);
  world()->SendWorldBossInspire(Pb::CommonBoss_Inspire());
  // This wait matters for the next check: LastAs gives a default value when the view was never
  // called, so a 0 alone would not show that the zero count was passed on.
  ASSERT_TRUE(Pump([&] { return worldProbe_->Count(NDCWorldBoss::kOnWorldBossInspire) == 1; }));
  EXPECT_EQ(worldProbe_->LastAs(NDCWorldBoss::kOnWorldBossInspire), 0);
  EXPECT_EQ(clubProbe_->Count(NDCWorldBoss::kOnWorldBossInspire), 0);
}

TEST_F(BossControllersTest, TheBossListRefusalIsSilentWhileTheWorldBossIsLocked) {
  auto row = std::make_shared<Config::UnlockPreviewData>();
  row->type = NDCWorldBoss::kWorldBossUnlockType;
  // The limit lies between the two levels tried: the role enters at 14 and is locked, then is set
  // to 15 and is not. The same refusal is silent first and shows its text second.
  row->unlock_limt = 15;
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(row->type, row);
  ASSERT_NO_FATAL_FAILURE(EnterGame(14));
  boss_->SetError(PbID::ToUInt(M::WorldBossGetInfos), 150);
  world()->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
  ASSERT_TRUE(WaitSent(ClientType::Game, M::WorldBossGetInfos, 1));
  // WaitSent proves only that the request reached the server. The answer still has to travel back,
  // and a tip that must not come gives no condition to wait for, so frames are simply let pass.
  Settle();
  Settle();
  EXPECT_TRUE(Tips().empty());
  me().m_Lv = 15;
  world()->SendGetWorldBossInfor(Pb::WorldBoss_GetInfos());
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("150")});
}

TEST_F(BossControllersTest, APlunderRefusedAsDoneShowsItsTextThenTheCode) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  boss_->SetError(PbID::ToUInt(M::RoadHallRobGlobalDmg), NDCClubBoss::kPlunderOnce);
  club()->SendPlunderClubBoss(Pb::RoadHall_RobGlobalDmg());
  ASSERT_TRUE(Pump([] { return Tips().size() >= 2; }));
  // Compared unsorted, because here the order is part of the rule: the special text first, the
  // code's text after it.
  EXPECT_EQ(Tips(), (std::vector<std::string>{Text("-300504"), Text("170006")}));
  Advance(3.2);
  EXPECT_TRUE(Tips().empty());

  boss_->SetError(PbID::ToUInt(M::RoadHallRobGlobalDmg), 170005);
  club()->SendPlunderClubBoss(Pb::RoadHall_RobGlobalDmg());
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  Settle();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("170005")});

  // A plunder taken changes nothing until its battle's end arrives.
  ClearTips();
  // Without this the 170005 set above would refuse the third request as well.
  boss_->ClearAnswer(PbID::ToUInt(M::RoadHallRobGlobalDmg));
  club()->SendPlunderClubBoss(Pb::RoadHall_RobGlobalDmg());
  // The third request of this test; the two refused ones are counted too.
  ASSERT_TRUE(WaitSent(ClientType::Game, M::RoadHallRobGlobalDmg, 3));
  Settle();
  // The probe was never cleared, so this also shows that neither refusal above called a club view.
  EXPECT_TRUE(clubProbe_->calls.empty());
  EXPECT_TRUE(Tips().empty());
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallRobDmgBattleFinished,
                                  Pb::RoadHall_RobDmgBattleFinished_Notify(), clubProbe_,
                                  NDCClubBoss::kOnPlunderClubBossFinish));
}

// The codes that also name purchase errors show the text keyed by their
// number, like every other code.
TEST_F(BossControllersTest, TheSharedBossCodesOnRoadHallAnswersShowTheTextOfTheirNumber) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The answer is pushed without a request before it; the controller takes it all the same. One
  // tip is expected, not two as on the ids both controllers handle.
  ASSERT_NO_FATAL_FAILURE(DeliverError(ClientType::Game, M::RoadHallGetInfos, 170003, 1));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("170003")});
}

TEST_F(BossControllersTest, TheRoadHallModelChangesBeforeTheViewsAndOnlyForKnownBosses) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::UserRoadHallData hall;
  // The map keys 1 and 2 differ on purpose from the boss ids 11 and 12: the model is looked up
  // below by 11 and 12, so it must be keyed by the id in the record.
  auto& bosses = *hall.mutable_singlebossdatas();
  bosses[1].set_bossid(11);
  bosses[1].set_count(3);
  bosses[1].set_ispassed(true);
  bosses[2].set_bossid(12);
  bosses[2].set_count(3);
  me().My_ClubIndividualChallengeData = std::make_shared<Model::ClubIndividualChallengeData>(&hall);
  auto& model = *me().My_ClubIndividualChallengeData;
  // A value that neither the notice nor an unset count would give, so a view that was not called
  // can't pass for one that read the model.
  int32_t seenCount = -1;
  // Runs inside the view call, before it is recorded. It therefore reads the model as the view
  // finds it; a check after Deliver would see only the final state and miss a wrong order.
  clubProbe_->onCall = [&](const std::string& name) {
    if (name == "OnClubBossAttackCountChangeNotify") seenCount = model.ChallengeNumber;
  };

  Pb::RoadHall_GlobalDareCountChanged_Notify dare;
  dare.set_globaldarecount(4);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallGlobalDareCountChanged, dare, clubProbe_,
                                  "OnClubBossAttackCountChangeNotify"));
  EXPECT_EQ(seenCount, 4);

  // A sweep of an unknown boss still reaches its view.
  Pb::RoadHall_SweepSingleBoss_Response sweep;
  sweep.set_bossid(99);
  sweep.set_count(0);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallSweepSingleBoss, sweep, clubProbe_,
                                  "OnSweepIndividualClubBoss"));
  EXPECT_FALSE(model.ClubBossDataDic.ContainsKey(99));

  Pb::RoadHall_SingleBossCountChanged_Notify counts;
  (*counts.mutable_singlebosscount())[12] = 1;
  (*counts.mutable_singlebosscount())[98] = 5;
  // One notice with a known and an unknown boss: 12 is set to 1, and 98 must be passed over
  // without creating an entry or stopping the view call.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::RoadHallSingleBossCountChanged, counts, clubProbe_,
                                  "OnIndividualClubBossAttackCountChange"));
  EXPECT_EQ(model.ClubBossDataDic[12]->TodayChallengeNumber, 1);
  EXPECT_FALSE(model.ClubBossDataDic.ContainsKey(98));

  // A new plunder record lights the red point and calls no view.
  const size_t calls = clubProbe_->calls.size();
  Pb::RoadHall_RobDmgRecordGetNew_Notify record;
  record.mutable_record()->set_attname("Bea");
  // Deliver can't be used here, since it waits for a view call. The red point is the sign that the
  // notice has arrived.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::RoadHallRobDmgRecordGetNew, record));
  ASSERT_TRUE(Pump([&] { return model.RPPPlunderRecord(); }));
  EXPECT_EQ(model.ChallengePlunderRecordDataList.back()->AttackerName, "Bea");
  EXPECT_EQ(clubProbe_->calls.size(), calls);

  // A personal battle lost with the passed flag off leaves boss 11 passed
  // and opens the result window, rewards or not.
  Pb::RoadHall_SingleBattleFinished_Notify end;
  end.set_bossid(11);
  end.set_count(2);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::RoadHallSingleBattleFinished, end));
  ASSERT_TRUE(Pump([] { return WindowListed(NDCClubBoss::kResultWindow); }));
  // A listed record doesn't yet mean a window object, so the object is waited for separately
  // before its pointer is taken.
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinPersonalChallengeBossBattleOver>(); }));
  auto* window = WindowManager::Instance()->GetWindow<WinPersonalChallengeBossBattleOver>();
  ASSERT_TRUE(window->notice);
  EXPECT_EQ(window->notice->bossid(), 11);
  EXPECT_TRUE(window->cells.empty());
  EXPECT_TRUE(window->showsFailure);
  EXPECT_FALSE(WindowManager::Instance()->GetWinInfo<WinPersonalChallengeBossBattleOver>()->Show_cover_back());
  // Boss 11 was set up as passed and the notice leaves its flag unset. Passed must survive, while
  // the count is taken over and goes to 2.
  EXPECT_TRUE(model.ClubBossDataDic[11]->IsPassed);
  EXPECT_EQ(model.ClubBossDataDic[11]->TodayChallengeNumber, 2);
}

}  // namespace
}  // namespace bosstest
