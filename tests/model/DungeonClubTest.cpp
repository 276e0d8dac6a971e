// The dungeon progress and challenge-club models from real encoded records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/Club.h"
#include "model/DungeonModel.h"
#include "net/GlobalEvent.h"
#include "tables/DungeonTables.h"

namespace {

using Model::ClubIndividualChallengeData;
using Model::CopyUserData;

class DungeonClubTest : public modeltest::ModelTest {};

Pb::FbRecord Dungeon(int32_t id, int32_t stars, bool first, bool three) {
  Pb::FbRecord r;
  r.set_id(id);
  r.set_unlock(true);
  r.set_passstar(stars);
  r.set_takefirstreward(first);
  r.set_take3starreward(three);
  return r;
}

TEST_F(DungeonClubTest, DungeonStarsDecideTheRewardRedPoint) {
  WriteTable("Copy_Main", R"([{"copy_id": 11, "group_id": 1, "copy_type": 1},
                               {"copy_id": 12, "group_id": 1, "copy_type": 1},
                               {"copy_id": 21, "group_id": 2, "copy_type": 2}])");
  Config::ConfigManager::Load<Config::CopyMainData>(false);
  const struct {
    int32_t stars;
    bool first, three, shown;
  } cases[] = {
      {0, false, false, false}, {1, false, false, true}, {2, true, false, false}, {2, false, true, true},
      {3, true, false, true},   {3, false, true, true},  {3, true, true, false},
  };
  int& redPoints = Count(GlobalEvent_Type::副本_宝箱_可领取);
  for (const auto& c : cases) {
    Pb::FbUserData record;
    *record.add_records() = Dungeon(11, c.stars, c.first, c.three);
    CopyUserData copies(modeltest::Wire(record));
    EXPECT_EQ(copies.RPFirstReward(11), c.shown) << c.stars << c.first << c.three;
    EXPECT_EQ(copies.RPDefficultShow(11), c.shown);
    EXPECT_EQ(copies.RPAnyCopyGroupShow(1), c.shown);
  }
  EXPECT_EQ(redPoints, 7);
  CopyUserData none{Pb::FbUserData()};
  EXPECT_FALSE(none.RPFirstReward(11));
  EXPECT_FALSE(none.RPAnyCopyGroupShow(2));  // a group without solo dungeons
}

TEST_F(DungeonClubTest, ALoginMergeKeepsRecordsAndRunsTheRecordDoesNotName) {
  Pb::FbUserData first;
  first.set_fbcount(2);
  *first.add_records() = Dungeon(11, 3, false, false);
  auto* run = first.add_processes();
  run->set_id(11);
  run->set_wave(2);
  run->add_remainunits(5);
  first.add_processes()->set_id(13);  // not named by the next login
  CopyUserData copies(modeltest::Wire(first));

  Pb::FbUserData second;
  *second.add_records() = Dungeon(12, 1, false, false);
  second.add_processes()->set_id(11);  // no remaining units
  copies.Updata(modeltest::Wire(second));
  EXPECT_EQ(copies.SingleCopyCount, 0);
  EXPECT_EQ(copies.copyRecord.size(), 2u);
  EXPECT_EQ(copies.copyRecord.at(11).PassStar, 3);
  EXPECT_EQ(copies.copyProcess.at(11).wave, 0);
  EXPECT_TRUE(copies.copyProcess.at(11).remainUnits.empty());
  EXPECT_TRUE(copies.copyProcess.contains(13));
}

Pb::RoadHallRobRecord Rob(int64_t defender, bool win) {
  Pb::RoadHallRobRecord r;
  r.set_attid(1);
  r.set_attname("Ann");
  r.set_defid(defender);
  r.set_iswin(win);
  r.set_gaindmg(40);
  return r;
}

Pb::UserRoadHallData Hall(const std::vector<Pb::RoadHallRobRecord>& robs, const std::vector<int32_t>& bosses,
                          const std::map<int32_t, int32_t>& medals) {
  Pb::UserRoadHallData r;
  r.set_globaldarecount(3);
  for (const auto& rob : robs) *r.add_globalrobrecords() = rob;
  for (int32_t boss : bosses) {
    auto& b = (*r.mutable_singlebossdatas())[boss * 10];  // the keys are not read
    b.set_bossid(boss);
    b.set_count(2);
  }
  for (auto [id, lv] : medals) (*r.mutable_medallvdata())[id] = lv;
  return r;
}

TEST_F(DungeonClubTest, ClubRefillsOverwriteThePlunderRecordsInPlace) {
  int& plunders = Count(GlobalEvent_Type::红点_道馆_新掠夺记录);
  const auto five = modeltest::Wire(
      Hall({Rob(7, false), Rob(8, true), Rob(7, true), Rob(9, false), Rob(10, true)}, {3, 4, 5}, {{1, 2}}));
  ClubIndividualChallengeData club(&five);
  EXPECT_EQ(club.ChallengeNumber, 3);
  ASSERT_EQ(club.ChallengePlunderRecordDataList.size(), 5u);
  EXPECT_EQ(club.ChallengePlunderRecordDataList[0]->AttackerName, "Ann");
  EXPECT_FALSE(club.IsPlunderSucceed(7));  // the earlier record answers
  EXPECT_FALSE(club.IsPlunderSucceed(99));
  EXPECT_EQ(plunders, 1);

  club.AddNewPlunderClubBossRecord(nullptr);  // a notice without its record: a blank one
  EXPECT_TRUE(club.RPPPlunderRecord());
  EXPECT_EQ(club.ChallengePlunderRecordDataList.size(), 6u);

  // Two records over six: the first two objects are kept and overwritten.
  const auto kept0 = club.ChallengePlunderRecordDataList[0];
  const auto kept1 = club.ChallengePlunderRecordDataList[1];
  const auto two = modeltest::Wire(Hall({Rob(20, true), Rob(21, false)}, {3, 5, 6}, {}));
  club.FormPB(&two);
  ASSERT_EQ(club.ChallengePlunderRecordDataList.size(), 2u);
  EXPECT_EQ(club.ChallengePlunderRecordDataList[0], kept0);
  EXPECT_EQ(club.ChallengePlunderRecordDataList[1], kept1);
  EXPECT_EQ(kept0->DefenderID, 20);
  EXPECT_FALSE(club.RPPPlunderRecord());
  // Boss 4 left the map and goes; 6 comes; the empty emblem map keeps the
  // levels and is logged.
  EXPECT_EQ(club.ClubBossDataDic.Count(), 3u);
  EXPECT_FALSE(club.ClubBossDataDic.ContainsKey(4));
  EXPECT_TRUE(club.ClubBossDataDic.ContainsKey(6));
  EXPECT_EQ(club.GetEmblemLevel(1), 2);
  EXPECT_TRUE(log_->Contains("#道馆# MedalLvData勋章数据null"));

  // A refill without plunder records empties the list, but a shown red
  // point stays shown.
  club.AddNewPlunderClubBossRecord(&two.globalrobrecords(0));
  const auto empty = modeltest::Wire(Hall({}, {}, {{2, 1}}));
  club.FormPB(&empty);
  EXPECT_TRUE(club.ChallengePlunderRecordDataList.empty());
  EXPECT_TRUE(club.RPPPlunderRecord());
  EXPECT_TRUE(club.ClubBossDataDic.empty());
  EXPECT_TRUE(log_->Contains("#道馆# SingleBossDatas个人挑战Boss数据null"));
  EXPECT_EQ(club.GetEmblemLevel(1), ClubIndividualChallengeData::NoEmblem);
  EXPECT_EQ(club.GetEmblemLevel(2), 1);
}

// The road-hall record with its personal bosses in the order given: each
// boss encoded as a record of its own and the pieces joined, one record on
// the wire.
std::string HallInOrder(const std::vector<int32_t>& bosses) {
  std::string bytes = Hall({}, {}, {{1, 2}}).SerializeAsString();
  for (int32_t boss : bosses) bytes += Hall({}, {boss}, {{1, 2}}).SerializeAsString();
  return bytes;
}

std::vector<int32_t> BossOrder(const ClubIndividualChallengeData& club) {
  std::vector<int32_t> ids;
  for (const auto& [id, boss] : club.ClubBossDataDic) ids.push_back(boss->BossID);
  return ids;
}

TEST_F(DungeonClubTest, PersonalBossesKeepTheServersOrderAcrossRefills) {
  // Enough bosses that the decoded map's own order (which the hash decides,
  // seeded afresh in every process) all but never happens to be this one.
  const std::vector<int32_t> sent = {7, 2, 9, 4, 5, 13, 1, 8};
  const std::string bytes = HallInOrder(sent);
  Pb::UserRoadHallData hall;
  ASSERT_TRUE(hall.ParseFromString(bytes));

  ClubIndividualChallengeData club(&hall, WireSpot{bytes, {}});
  EXPECT_EQ(BossOrder(club), sent);
  // A refill keeps the known bosses in their places, appends a new one and
  // drops those it no longer names.
  const std::string again = HallInOrder({5, 11, 2, 13, 7, 1, 8, 3});
  ASSERT_TRUE(hall.ParseFromString(again));
  club.FormPB(&hall, WireSpot{again, {}});
  EXPECT_EQ(BossOrder(club), (std::vector<int32_t>{7, 2, 5, 13, 1, 8, 11, 3}));
}

TEST_F(DungeonClubTest, PersonalBossCountsAndEmblemsChangeOnlyWhatTheModelHolds) {
  const auto hall = modeltest::Wire(Hall({}, {3}, {{1, 2}}));
  ClubIndividualChallengeData club(&hall);
  std::shared_ptr<ClubIndividualChallengeData::RoadHallSingleBossData> boss;
  ASSERT_TRUE(club.ClubBossDataDic.TryGetValue(3, boss));
  club.UpdatePersonalAttackClubBossCount(3, 1, true);
  club.UpdatePersonalAttackClubBossCount(3, 0, false);  // never clears the passed flag
  EXPECT_TRUE(boss->IsPassed);
  EXPECT_EQ(boss->TodayChallengeNumber, 0);
  club.UpdatePersonalAttackClubBossCount(9, 1, true);
  EXPECT_FALSE(club.ClubBossDataDic.ContainsKey(9));
  google::protobuf::Map<int32_t, int32_t> counts;
  counts[3] = 4;
  counts[8] = 1;
  club.UpdatePersonalAttackClubBossCount(counts);
  EXPECT_EQ(boss->TodayChallengeNumber, 4);
  club.UpdateEmblemData(1, 3);
  club.UpdateEmblemData(5, 3);
  EXPECT_EQ(club.GetEmblemLevel(1), 3);
  EXPECT_EQ(club.GetEmblemLevel(5), ClubIndividualChallengeData::NoEmblem);
}

}  // namespace
