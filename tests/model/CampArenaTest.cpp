// The camp and arena models from real encoded camp and arena records.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Arena.h"
#include "model/Camp.h"
#include "model/PetBattleContainer.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

using Model::ArenaUserData;
using Model::ArenaUserPosData;
using Model::UserCampData;

// Builds camp and arena records by hand, sends them through modeltest::Wire and lets the models
// fill themselves from the decoded result. The tests then check the copied fields, the derived
// answers and the events raised during a fill, so listeners and hooks have to be in place before a
// model is constructed. Some state sits outside the models, in static members and in the player
// made by MakeMe; TearDown resets the statics used here.
class CampArenaTest : public modeltest::ModelTest {
 protected:
  void TearDown() override {
    // The hook is static and the camp test stores a lambda that captures a local by reference;
    // left set, a fill in a later test would write to a counter that no longer exists.
    UserCampData::checkCampTransportation = nullptr;
    ArenaUserPosData::ArenaPosDatas.clear();
    ModelTest::TearDown();
  }
};

TEST_F(CampArenaTest, CampFillCountsTheCurrentTaskAndRefreshesTheEscort) {
  auto& me = MakeMe();
  int& exchange = Count(GlobalEvent_Type::阵营_兑换_可消耗);
  int trackerChecks = 0;
  UserCampData::checkCampTransportation = [&] { ++trackerChecks; };
  Pb::UserCampData record;
  record.set_campid(2);
  record.set_campscore(900);
  // The mutable accessor marks the submessage as present although it holds nothing, and presence
  // is what creates CampTaskData: its Count reads 0 + 1 = 1, while the unset prestige part stays
  // null.
  record.mutable_taskdata();  // all three 0: an empty body
  auto* escort = record.mutable_transportdata();
  escort->set_transid(7);
  escort->set_camptransline(3);
  escort->set_abortpenalty(50);
  escort->set_star(4);
  // Key 30 goes in before 10 so that the Keys check below tells insertion order from sorted order.
  for (auto [item, n] : {std::pair{30, 2}, {10, 1}}) {
    auto* e = escort->add_exreward();
    e->set_key(item);
    e->set_value(n);
  }
  (*record.mutable_convertconsumesave())[11] = 80;
  UserCampData camp(modeltest::Wire(record));
  EXPECT_EQ(camp.Campid, 2);
  EXPECT_EQ(me.CampIntegral, 900);
  ASSERT_TRUE(camp.CampTaskData);
  EXPECT_EQ(camp.CampTaskData->Count, 1);
  EXPECT_FALSE(camp.PrestigueData);
  EXPECT_EQ(camp.CampTransportData->ExReward.Keys(), (std::vector<int32_t>{30, 10}));
  EXPECT_EQ(camp.ConvertConsumeSave.at(11), 80);
  EXPECT_EQ(exchange, 1);
  EXPECT_EQ(trackerChecks, 1);

  // A later fill with an empty conversion map empties the saved scores and
  // still broadcasts; the task count follows the message plus 1.
  record.clear_convertconsumesave();
  record.mutable_taskdata()->set_count(4);
  camp.FormPB(modeltest::Wire(record));
  EXPECT_EQ(camp.CampTaskData->Count, 5);
  EXPECT_TRUE(camp.ConvertConsumeSave.empty());
  EXPECT_EQ(exchange, 2);

  // Resetting the escort keeps its route and abandon penalty.
  camp.ResetCampTransportData();
  EXPECT_EQ(camp.CampTransportData->TransId, 0);
  EXPECT_TRUE(camp.CampTransportData->ExReward.empty());
  EXPECT_EQ(camp.CampTransportData->TransLineID, 3);
  EXPECT_EQ(camp.CampTransportData->AbortPenalty, 50);

  // Joining a camp leaves the camp score alone.
  record.set_campscore(1);
  camp.RefreshCampData(modeltest::Wire(record));
  EXPECT_EQ(me.CampIntegral, 900);
}

TEST_F(CampArenaTest, APetOnlyCanBeSavedWhenItIsNeitherFollowingNorInALineUp) {
  auto& me = MakeMe();
  // PetRecord takes the pet's own id first, then the number IsThisPetCanSave asks by: PetFollowId
  // and the line-up use ids 5 and 6, the checks use 40 and 41.
  me.InitPets(modeltest::Wire(fixtures::PlayerRecordBuilder(1, "a")
                                  .Pet(fixtures::PetRecord(5, 40, 10))
                                  .Pet(fixtures::PetRecord(6, 41, 10))
                                  .LineUp(1, {6, 0, -1})
                                  .Build())
                  .pets());
  me.m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
  me.m_PetBattleContainerData->BattlePetsList = {6, 0, -1};
  me.PetFollowId = 5;
  EXPECT_FALSE(UserCampData::IsThisPetCanSave(40));  // its only pet follows the player
  EXPECT_FALSE(UserCampData::IsThisPetCanSave(41));  // in the attack line-up
  me.PetFollowId = 0;
  EXPECT_TRUE(UserCampData::IsThisPetCanSave(40));
  // No pet is held for this number, and that answers false too, not true for want of an obstacle.
  EXPECT_FALSE(UserCampData::IsThisPetCanSave(99));
}

TEST_F(CampArenaTest, ArenaFillReplacesTheListsMergesTheGoalsAndBroadcastsTheThreeEvents) {
  std::vector<int> order;
  for (auto event : {GlobalEvent_Type::红点_竞技场_目标奖励_可领取, GlobalEvent_Type::红点_竞技场_每日奖励_可领取,
                     GlobalEvent_Type::红点_竞技场_复仇_有仇敌})
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(event),
                                   Messenger::Callback<>([&order, event] { order.push_back(static_cast<int>(event)); }));
  Pb::ArenaUserData record;
  record.mutable_basedata()->set_duelcount(-3);  // kept as sent
  record.mutable_basedata()->set_wincount(-1);   // as sent, below zero too
  record.set_lastrank(-1);
  auto* enemy = record.add_enemys();
  enemy->set_id(8);
  enemy->set_name("Ann");
  (*enemy->mutable_decorate())[1] = 500;
  record.add_battlerecords()->set_addrank(-2);
  (*record.mutable_achivedata())[1] = 2;  // taken: not takeable
  ArenaUserData arena(modeltest::Wire(record));
  EXPECT_EQ(order, (std::vector<int>{131, 132, 133}));
  EXPECT_EQ(arena.baseData->duelCount, -3);
  EXPECT_EQ(arena.baseData->winCount, -1);
  EXPECT_FALSE(arena.isLastReward());  // no rank yesterday
  EXPECT_FALSE(arena.isAchiveReward());
  EXPECT_TRUE(arena.isRevenge());
  EXPECT_EQ(arena.enemys[0].name, "Ann");
  EXPECT_EQ(arena.enemys[0].decorate.at(1), 500);

  // A refill without enemies and without counters: the lists go, the
  // counters and the goals stay, the events come again.
  Pb::ArenaUserData next;
  next.set_lastrank(4);
  (*next.mutable_achivedata())[2] = 1;
  arena.FormPB(modeltest::Wire(next));
  EXPECT_EQ(order.size(), 6u);
  EXPECT_FALSE(arena.isRevenge());
  EXPECT_TRUE(arena.battleRecords.empty());
  EXPECT_EQ(arena.baseData->duelCount, -3);
  EXPECT_TRUE(arena.isLastReward());
  // Goal 1 still has state 2 from the first record and gives no reward; goal 2, merged in with
  // state 1, is what turns the answer to true.
  EXPECT_TRUE(arena.isAchiveReward());
  EXPECT_EQ(arena.achiveData.size(), 2u);
  // Stored states are only raised.
  EXPECT_EQ(arena.arenareddot.Revenge_RPDic, Model::RPP::State::PS_Display);
}

TEST_F(CampArenaTest, PositionsWithAnOpponentSortFirstByRank) {
  // Gives every position an opponent with one pet whatever its state, so a null enemyInfo
  // afterwards can only come from the state and not from a record without one.
  auto position = [](int32_t index, int32_t state, int32_t rank) {
    Pb::ArenaUserPosData p;
    p.set_index(index);
    p.set_state(state);
    p.mutable_enemyinfo()->set_rank(rank);
    p.mutable_enemyinfo()->add_pets()->set_id(3);
    return std::make_shared<ArenaUserPosData>(modeltest::Wire(p));
  };
  auto& list = ArenaUserPosData::ArenaPosDatas;
  list = {position(0, 2, 1), position(1, 1, 9), position(2, 0, 0), position(3, 1, 4)};
  EXPECT_FALSE(list[0]->enemyInfo);  // refreshing: details not read
  // Of the states 2, 1, 0, 1 only the two 1s carry an opponent; their ranks 9 and 4 put index 3
  // ahead of index 1. The rank 1 sent for index 0 does not count, and the order of the last two is
  // left open.
  ArenaUserPosData::SortPosdata();
  EXPECT_EQ(list[0]->index, 3);
  EXPECT_EQ(list[1]->index, 1);
  EXPECT_EQ(list[1]->enemyInfo->pets.size(), 1u);
  EXPECT_FALSE(list[2]->enemyInfo);
  EXPECT_FALSE(list[3]->enemyInfo);
}

}  // namespace
