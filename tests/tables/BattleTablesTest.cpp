// Equipment, Z crystals, battle layout, dungeons, bosses, clubs and the arena.

#include <gtest/gtest.h>

#include "tables/ArenaTables.h"
#include "tables/BattleTables.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/EquipTables.h"
#include "tables/ZCrystalTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using engine::Vector3;

class BattleTablesTest : public tablestest::TablesTest {};

TEST_F(BattleTablesTest, EquipmentGroupsSkillsAndNextLevels) {
  WriteTable("Equip_base", R"([
    {"item_id": 1, "job": 2, "skill_id": [[1, 11], [5, 12], [9, 13]]},
    {"item_id": 2, "job": 2}, {"item_id": 3, "job": 4, "skill_id": []}
  ])");
  ConfigManager::Load<Config::EquipBaseData>(false);
  using Base = Config::EquipBaseData;
  Config::Rows<Base> byJob;
  // The same output list serves both queries, so the empty result for job 7 also shows that the
  // two rows left from job 2 are cleared.
  Base::GetEquipBaseDataByJob(2, byJob);
  EXPECT_EQ(byJob.size(), 2u);
  Base::GetEquipBaseDataByJob(7, byJob);
  EXPECT_TRUE(byJob.empty());
  // The last pair of item 1 is [9, 13]. Item 3 has an empty list and item 9 has no row, and both
  // give an absent value instead of an empty list.
  EXPECT_EQ(Base::GetLastEquipSkillDataByID(1), (std::vector<int32_t>{9, 13}));
  EXPECT_FALSE(Base::GetLastEquipSkillDataByID(3).present());
  EXPECT_FALSE(Base::GetLastEquipSkillDataByID(9).present());
  std::vector<int32_t> ids{99};
  // The 99 put in beforehand must vanish, as the call replaces the list. With 0 as third argument
  // the ids of all three pairs come back, whatever level they need.
  Base::GetEquipPropertIDListByCurrentLv(1, 2, 0, ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 13}));
  Base::GetEquipPropertIDListByCurrentLv(1, 3, 0, ids);  // another occupation
  EXPECT_TRUE(ids.empty());
  using Pair = std::array<int32_t, 2>;
  std::vector<Pair> pairs;
  // Side 0 takes the pairs whose level is at or below the given one, side 1 those above it. Level
  // 5 therefore splits the list into 1 and 5 against 9; level 0 reaches none, and level 9 leaves
  // nothing above.
  const std::tuple<int, int, std::vector<Pair>> levels[] = {
      {5, 0, {{1, 11}, {5, 12}}}, {5, 1, {{9, 13}}}, {0, 0, {}}, {9, 1, {}}};
  for (const auto& [level, maxSide, expected] : levels) {
    Base::GetEquipPropertLvAndIDListByCurrentLv(1, 2, level, maxSide, pairs);
    EXPECT_EQ(pairs, expected) << level << "/" << maxSide;
  }
  LocalizationData::LangData = {{"-1001508", "战射"}};
  EXPECT_EQ(Base::GetEquipOccupationName(8), "战射");
  EXPECT_EQ(Base::GetEquipOccupationName(9), "");

  WriteTable("Equip_level", R"([
    {"id": 1, "quility": 3, "level": 1}, {"id": 2, "quility": 3, "level": 2}, {"id": 3, "quility": 3, "level": 2},
    {"id": 4, "quility": 3, "level": 5}, {"id": 5, "quility": 4, "level": 1}
  ])");
  ConfigManager::Load<Config::EquipLevelData>(false);
  using Level = Config::EquipLevelData;
  EXPECT_EQ(Level::GetEquipLevelDataByLvAndQuility(2, 3)->id, 2);  // the earlier of two
  EXPECT_EQ(Level::GetEquipLevelDataByLvAndQuility(3, 3), nullptr);
  // The result is a level, not an id. In quality 3, level 1 leads to 2, and 2 skips its duplicate
  // and the gap to reach 5. The last level gives 0, while a level or quality without a row gives
  // INT32_MIN, so the two endings can be told apart.
  const std::tuple<int, int, int32_t> next[] = {{3, 1, 2}, {3, 2, 5}, {3, 5, 0}, {3, 7, INT32_MIN}, {9, 1, INT32_MIN}};
  for (auto [quality, level, expected] : next) {
    EXPECT_EQ(Level::GetNextEquipLevelDataByQuility(quality, level), expected) << quality << "/" << level;
  }
  EXPECT_EQ(Config::EquipPropertyData::GetPropretyName(2), "物理攻击");
  // Both ends are checked: 0 and 16 have no name and return no value, not an empty string.
  EXPECT_EQ(Config::EquipPropertyData::GetPropretyName(0), std::nullopt);
  EXPECT_EQ(Config::EquipPropertyData::GetPropretyName(16), std::nullopt);
}

TEST_F(BattleTablesTest, ProtectionRangesOfTheStrengthenLevels) {
  // Builds 21 rows, lv 0 to 20, where those from `from` to `to` carry a protect_cost. With -1 for
  // both, no row gets one.
  auto table = [](int from, int to) {
    std::string rows = "[";
    for (int lv = 0; lv <= 20; ++lv) {
      if (lv) rows += ",";
      const bool protects = lv >= from && lv <= to;
      rows += "{\"lv\": " + std::to_string(lv) + (protects ? ", \"protect_cost\": [1, 77, 1]}" : "}");
    }
    return rows + "]";
  };
  // In the second case the protected run reaches the last row, so its end must be found without an
  // unprotected row after it. The third has no protection and reads as {0, 0}.
  const std::tuple<int, int, std::vector<int32_t>> cases[] = {{5, 9, {5, 9}}, {5, 20, {5, 20}}, {-1, -1, {0, 0}}};
  for (const auto& [from, to, range] : cases) {
    WriteTable("Equip_strong", table(from, to));
    ConfigManager::Load<Config::EquipStrongData>(false);
    EXPECT_EQ(Config::EquipStrongData::GetUseSpecialPropLvLimit(), range) << from << "-" << to;
  }
  EXPECT_EQ(Config::EquipStrongData::GetMaxEquipStrongData()->lv, 20);
}

TEST_F(BattleTablesTest, OlderEquipmentGroupsFollowRunsOfAwakeningGroups) {
  WriteTable("equipment_main", R"([
    {"equ_id": 1, "equ_awak": [1, 0]}, {"equ_id": 2, "equ_awak": [1, 1]}, {"equ_id": 3, "equ_awak": [2, 0]},
    {"equ_id": 4}, {"equ_id": 5, "equ_awak": [2, 1]}, {"equ_id": 6, "equ_awak": [3, 0]}
  ])");
  ConfigManager::Load<Config::EquipmentMain>(false);
  // The second load checks that the static group list is rebuilt: without that, the three groups
  // would appear twice.
  ConfigManager::Load<Config::EquipmentMain>(false);
  std::vector<std::vector<int32_t>> groups;
  for (const auto& group : Config::EquipmentMain::ConfigArrayList) {
    groups.emplace_back();
    for (const auto& row : group) groups.back().push_back(row->equ_id);
  }
  // A new group starts where the first number of equ_awak changes. Row 4 has no equ_awak and stays
  // in the run it stands in, between rows 3 and 5, instead of splitting it.
  EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>{{1, 2}, {3, 4, 5}, {6}}));
}

// A pet wearing crystals, for the property grid.
struct CrystalPet : Config::PetInfo {
  // Tests fill both fields directly; the overrides below hand out copies, so a query cannot change
  // the pet.
  std::vector<std::pair<int32_t, Config::WornCrystal>> crystals;
  Config::PetBaseAttributes attributes;
  int64_t ConfigID() const override { return 1; }
  int32_t AwakeLevel() const override { return 0; }
  std::vector<std::pair<int32_t, Config::WornCrystal>> Crystals() const override { return crystals; }
  Config::PetBaseAttributes BaseAttributes() const override { return attributes; }
};

TEST_F(BattleTablesTest, CrystalPropertyGridAndSuits) {
  WriteTable("zcrystal_main", R"([
    {"zcrystal_id": 10, "zcrystal_star": 2, "zcrystal_attribute": [[0, 1, 100, 10], [0, 13, 5, 0]]},
    {"zcrystal_id": 11, "zcrystal_star": 7, "zcrystal_attribute": [[1, 2, 500, 0]]}
  ])");
  WriteTable("zcrystal_add", R"([{"zcrystal_add_id": 5, "star_2": [[0, 3, 40, 0]], "star_5": [[1, 4, 1000, 0]]},
    {"zcrystal_add_id": 6}])");
  ConfigManager::Load<Config::ZCrystalMain>(false);
  ConfigManager::Load<Config::ZCrystaAdd>(false);
  using Main = Config::ZCrystalMain;
  CrystalPet pet;
  pet.attributes.finalSpecAttBase = 2000;
  // Crystal 10 at level 3, using main attribute index 0. The trailing pairs are a zcrystal_add id
  // and the rate applied to its value.
  Config::WornCrystal hp{10, 3, 0, 0, {{5, 0.5}, {404, 1.0}}};  // packet 404 has no row
  Config::WornCrystal speed{10, 3, 0, 1, {}};                     // move speed is not in the grid
  // A missing main attribute must not drop the rest of the crystal: packet 5 of this one still
  // supplies the 10% entry expected below.
  Config::WornCrystal none{11, 1, 0, 9, {{5, 1.0}}};              // no main attribute at index 9
  pet.crystals = {{1, hp}, {2, speed}, {3, none}};
  auto grid = Main::GetAllZCrystalProperty(&pet);
  // Value-initialised to zero, so cells not set below must stay zero too. The main attribute lands
  // in column 1 and the added ones in column 2.
  Main::PropertyGrid expected{};
  expected[0][1] = 130;          // 100 + 10 x level 3
  expected[2][2] = 20;           // 40 x rate 0.5, a plain value
  // The leading 1 in [1, 4, 1000, 0] marks a share in ten-thousandths: 1000 is 10%, here of
  // finalSpecAttBase. A leading 0, as in the two cells above, marks a plain amount.
  expected[4][2] = 2000 * 0.1f;  // 10% of the pet's special attack (star 7 reads star_5)
  EXPECT_EQ(grid, expected);
  EXPECT_EQ(Main::GetAllZCrystalProperty(nullptr), Main::PropertyGrid{});

  // The arguments are star and packet id. Row 6 exists but has no star columns, so a known id does
  // not guarantee an array and the result has to be tested for null.
  EXPECT_EQ(Config::ZCrystaAdd::GetPropertyArray(0, 5), nullptr);
  EXPECT_EQ(Config::ZCrystaAdd::GetPropertyArray(1, 5), nullptr);  // empty column
  EXPECT_EQ(Config::ZCrystaAdd::GetPropertyArray(2, 6), nullptr);
  LocalizationData::LangData = {{"-1001212", "零"}, {"-1001217", "五"}, {"-1001216", "四"}};
  // Numbers out of range still get names: -3 gives the zero text twice, and 9 gives the five text
  // followed by the four text.
  EXPECT_EQ(Main::GetPropertyName(-3), (std::pair<std::string, std::string>{"零", "零"}));
  EXPECT_EQ(Main::GetPropertyName(9), (std::pair<std::string, std::string>{"五", "四"}));

  WriteTable("zcrystal_lvl", R"([{"zcrystal_lv": 1}, {"zcrystal_lv": 2}, {"zcrystal_lv": 3, "is_add": 1},
    {"zcrystal_lv": 5, "is_add": 1}])");
  ConfigManager::Load<Config::ZCrystalLvl>(false);
  // Level 2 has no is_add, so the search from 1 goes on to 3. It steps one level at a time: from 3
  // the gap at 4 ends it with -1, although 5 has is_add.
  EXPECT_EQ(Config::ZCrystalLvl::GetNextUnLockLV(1), 3);
  EXPECT_EQ(Config::ZCrystalLvl::GetNextUnLockLV(3), -1);  // level 4 is missing

  // One template for each of the 2, 3 and 4 piece effects; {0} takes the colour and {1} the effect
  // text.
  LocalizationData::LangData = {{"-1004300", "<color={0}>2:{1}</color>"}, {"-1004301", "<color={0}>3:{1}</color>"},
                                {"-1004302", "<color={0}>4:{1}</color>"}};
  WriteTable("zcrystal_auit", R"([
    {"zcrystal_auit_id": 1, "depa": 1, "auit_2_str": "a", "auit_3_str": "b", "auit_4_str": ""},
    {"zcrystal_auit_id": 2, "depa": 2, "auit_2_str": "c", "auit_3_str": "d", "auit_4_str": "e"},
    {"zcrystal_auit_id": 3, "depa": 1}
  ])");
  ConfigManager::Load<Config::ZCrystalAuit>(false);
  // Loaded twice on purpose, since the list of groups is static and must not grow with a reload.
  ConfigManager::Load<Config::ZCrystalAuit>(false);
  using Auit = Config::ZCrystalAuit;
  ASSERT_EQ(Auit::ZCrystalAuitList.size(), 2u);  // one group per crystal type, after a reload too
  EXPECT_EQ(Auit::ZCrystalAuitList[0].size(), 2u);
  // With three pieces worn, the 2 and 3 piece lines take the active colour #008F6F and the 4 piece
  // line takes #A7A9AA.
  EXPECT_EQ(Auit::GetAuitDirs(2, 3), (std::vector<std::string>{"<color=#008F6F>2:c</color>",
                                                                 "<color=#008F6F>3:d</color>",
                                                                 "<color=#A7A9AA>4:e</color>"}));
  // The empty auit_4_str of the first row produces no line, which leaves two although four pieces
  // are worn.
  EXPECT_EQ(Auit::GetAuitDirs(1, 4).size(), 2u);
  // One piece is below the smallest step of two, so nothing is active yet.
  EXPECT_TRUE(Auit::GetActivateAuitDirs(2, 1).empty());
  EXPECT_EQ(Auit::GetActivateAuitDirs(2, 3), (std::vector<std::string>{"c", "d"}));
  Config::OrderedDict<int32_t, int32_t> worn;
  worn.Set(2, 5);
  worn.Set(1, 2);
  // Types come in the order they were put into `worn`, not sorted: 2 before 1. Five pieces of type
  // 2 activate its three texts, and two of type 1 only the first.
  EXPECT_EQ(Auit::GetAuitAllDirs(worn), (std::vector<std::string>{"c", "d", "e", "a"}));
  EXPECT_EQ(Auit::GetAuitNum(1, worn), 2);
  EXPECT_EQ(Auit::GetAuitNum(7, worn), 0);
}

TEST_F(BattleTablesTest, FormationsMonstersAndScriptedBattles) {
  // The entries differ in length on purpose. Two numbers are x and z with y at 0, three are x, y
  // and z, and a single one is too short and gives the centre.
  WriteTable("battle_position_type", R"([{"type_id": 1, "unit_2": [[1.5, -2], [1, 2, 3]],
    "unit_6": [[1], [2, 2], [3, 3], [4, 4], [5, 5], [6, 6], [7, 7], [8, 8, 8]]}])");
  ConfigManager::Load<Config::BattlePosType>(false);
  using Pos = Config::BattlePosType;
  EXPECT_TRUE(Pos::GetBattlePosArray(1, 0).empty());
  EXPECT_EQ(Pos::GetBattlePosArray(1, 2), (std::vector<Vector3>{{1.5f, 0, -2}, {1, 2, 3}}));
  // A count of 8 is answered from the eight entries of unit_6.
  auto eight = Pos::GetBattlePosArray(1, 8);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(eight[0], Vector3{});
  EXPECT_EQ(eight[7], (Vector3{8, 8, 8}));
  // More players than rows, or no formation: the rest stay at the centre.
  EXPECT_EQ(Pos::GetBattlePosArray(1, 3), std::vector<Vector3>(3));
  EXPECT_EQ(Pos::GetBattlePosArray(9, 2), std::vector<Vector3>(2));

  WriteTable("battle_limitTime", R"([{"battleType": 1, "unhideUI": 1}, {"battleType": 2, "unhideUI": 2}])");
  ConfigManager::Load<Config::Battle_LimitTime>(false);
  // unhideUI must be exactly 1: the value 2 and a type without a row both read as not shown.
  EXPECT_TRUE(Config::Battle_LimitTime::IsShow(1));
  EXPECT_FALSE(Config::Battle_LimitTime::IsShow(2));
  EXPECT_FALSE(Config::Battle_LimitTime::IsShow(3));

  Config::MonsterData monster;
  for (int type = 1; type <= 9; ++type) {
    monster.monster_type = type;
    // Type 4 is the gap in the rule: 3 is a boss and so is 5 upwards, but 4 is not.
    EXPECT_EQ(monster.IsBoss(), type == 3 || type >= 5) << type;
  }
  WriteTable("Pk_constant", "[]");
  ConfigManager::Load<Config::PKConstantData>(false);
  EXPECT_EQ(Config::PKConstantData::GetPKConstantData(), nullptr);

  WriteTable("drama_battle", R"([{"id": 1, "field_id": 1}, {"id": 2}])");
  WriteTable("drama_battle_a", R"([{"id": 1, "field_id": 9}])");
  // The switch has to be set before the load, because the load chooses the assets. The field_id of
  // 9 below shows that the row from drama_battle_a wins over the 1 in the main table.
  SetReview(true);
  ConfigManager::Load<Config::DramaBattle>(false);
  EXPECT_EQ(Config::DramaBattle::GetDramaBattle(1)->field_id, 9);
  // The second argument sizes tesk_id with zeros; 0 leaves the list absent, not present and empty.
  EXPECT_EQ(Config::DramaBattle(5, 3).tesk_id, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(Config::DramaBattle(5, 0).tesk_id.present());
}

TEST_F(BattleTablesTest, DungeonGroupsAndBoxes) {
  WriteTable("Copy_Main", R"([
    {"copy_id": 1, "group_id": 7, "copy_type": 1, "copy_difficulty": 1},
    {"copy_id": 2, "group_id": 7, "copy_type": 2, "copy_difficulty": 2},
    {"copy_id": 3, "group_id": 8, "copy_type": 1, "copy_difficulty": 1}
  ])");
  ConfigManager::Load<Config::CopyMainData>(false);
  using Main = Config::CopyMainData;
  // Group 7 is split by copy_type: copy 1 of type 1 goes to the self dictionary, copy 2 of type 2
  // to the team one.
  EXPECT_EQ(Main::CopyMainGroupSelfConfigDic.Find(7)->size(), 1u);
  EXPECT_EQ(Main::CopyMainGroupTeamConfigDic.Find(7)->size(), 1u);
  // Looks up by group and difficulty together; group 8 has difficulty 1 alone, so asking it for 3
  // gives null.
  EXPECT_EQ(Main::GetCopyMainData(7, 2)->copy_id, 2);
  EXPECT_EQ(Main::GetCopyMainData(8, 3), nullptr);
  // When a group holds several copies, the first row of the table stands for it.
  EXPECT_EQ(Main::GetCopyMainDataByGrounp(7)->copy_id, 1);
  EXPECT_EQ(Main::GetCopyGroupByMapID(7), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(Main::GetCopyGroupByMapID(9).empty());
  EXPECT_EQ(Main::GetCopyDifficultyStr(3), "冠军");
  EXPECT_EQ(Main::GetCopyDifficultyStr(0), std::nullopt);
  EXPECT_EQ(Main::GetCopyDifficultyStr(4), std::nullopt);

  WriteTable("Copy_Map", R"([
    {"Copymap_id": 1, "group_id": 7, "offset_1": [0, 0], "offset_2": [100, 50]},
    {"Copymap_id": 2, "group_id": 7, "offset_1": [100, 0], "offset_2": [200, 50]},
    {"Copymap_id": 3, "group_id": 9, "offset_1": [5], "offset_2": []}
  ])");
  ConfigManager::Load<Config::CopyMapData>(false);
  using Map = Config::CopyMapData;
  const auto box = Map::GetBoundsByMapId(7);
  // The box encloses the corners of both rows: x from 0 to 200 and z from 0 to 50, hence the
  // centre (100, 0, 25). The second corner number is z, and the height of 1024 does not come from
  // the table.
  EXPECT_EQ(box.center, (Vector3{100, 0, 25}));
  EXPECT_EQ(box.size(), (Vector3{200, 1024, 50}));
  EXPECT_FALSE(Map::HasBoundsByMapId(8));
  // An unknown group still gets a box, 256 by 512 by 256 around the origin. Code that must tell it
  // from a real one has to ask HasBoundsByMapId.
  EXPECT_EQ(Map::GetBoundsByMapId(8).size(), (Vector3{256, 512, 256}));
  EXPECT_EQ(Map::GetBoundsByMapId(8).center, Vector3{});
  EXPECT_TRUE(Map::HasBoundsByMapId(9));  // short corners read as 0
  // A reload replaces the boxes of the groups it holds and keeps the others.
  WriteTable("Copy_Map", R"([{"Copymap_id": 1, "group_id": 7, "offset_1": [0, 0], "offset_2": [10, 10]}])");
  ConfigManager::Load<Map>(false);
  EXPECT_TRUE(Map::HasBoundsByMapId(9));
  // Rows and boxes live differently: row 3 is gone after the reload, while the box of its group 9
  // remains.
  EXPECT_EQ(Map::GetCopyMapData(3), nullptr);
  // The new box is built afresh: merging with the old corners would have kept the width at 200.
  EXPECT_EQ(Map::GetBoundsByMapId(7).size(), (Vector3{10, 1024, 10}));
}

TEST_F(BattleTablesTest, RankBandsPlaceholderClubAndSortedClubBosses) {
  WriteTable("Boss_RankReward", R"([
    {"id": 1, "Boss_ID": 5, "Boss_Rank": [1, 1]}, {"id": 2, "Boss_ID": 5, "Boss_Rank": [2, 3]},
    {"id": 3, "Boss_ID": 5, "Boss_Rank": [4, 10]}, {"id": 4, "Boss_ID": 5, "Boss_Rank": [11, 0]},
    {"id": 5, "Boss_ID": 6, "Boss_Rank": [7, 3]}, {"id": 6, "Boss_ID": 6, "Boss_Rank": [5, 5]},
    {"id": 7, "Boss_ID": 6, "Boss_Rank": [1, 9]}
  ])");
  ConfigManager::Load<Config::BossRankRewardData>(false);
  // A second load must not add the bands again; the count of 4 below would become 8.
  ConfigManager::Load<Config::BossRankRewardData>(false);
  using Band = Config::BossRankRewardData;
  // An upper bound below the lower one leaves the band open: [11, 0] takes rank 500, and [7, 3]
  // takes 7, 8 and 10. Where bands overlap, the first in table order wins: rank 5 of boss 6 gets
  // id 6 though [1, 9] fits too, and rank 6 falls through to id 7. Rank 0 and an unknown boss find
  // none.
  const std::tuple<int, int, int> ranks[] = {{5, 1, 1},   {5, 3, 2}, {5, 10, 3}, {5, 500, 4}, {5, 0, 0},
                                             {6, 7, 5},   {6, 8, 5}, {6, 5, 6},  {6, 6, 7},   {6, 10, 5},
                                             {9, 1, 0}};
  for (auto [boss, rank, id] : ranks) {
    auto band = Band::GetBossRankRewardData_BossID(boss, rank);
    EXPECT_EQ(band ? band->id : 0, id) << "boss " << boss << " rank " << rank;
  }
  Config::Rows<Band> bands;
  Band::GetBossRankRewardData_BossID(5, bands);
  EXPECT_EQ(bands.size(), 4u);
  Band::GetBossRankRewardData_BossID(9, bands);
  EXPECT_TRUE(bands.empty());

  WriteTable("Road_Hall", R"([{"Hall_id": 3, "city_id": 1}, {"Hall_id": 4, "city_id": 1}])");
  ConfigManager::Load<Config::RoadHall>(false);
  // The table has no hall 0, so a placeholder answers for it. A later table that carries its own
  // row 0 keeps that row's name.
  EXPECT_EQ(Config::RoadHall::GetRoadHall(0)->Hall_name, "-无-");
  EXPECT_EQ(Config::RoadHall::GetRoadHallByCityId(1).size(), 2u);
  WriteTable("Road_Hall", R"([{"Hall_id": 0, "Hall_name": "本馆"}])");
  ConfigManager::Load<Config::RoadHall>(false);
  EXPECT_EQ(Config::RoadHall::GetRoadHall(0)->Hall_name, "本馆");

  // Ids are out of order and 2 appears twice, so the result shows both the sort and its stability.
  WriteTable("RoadHall_battle", R"([
    {"id": 9, "Type": 1, "fbNpcId": 70, "RoadHall_id": 3}, {"id": 2, "Type": 1, "NpcId": 1},
    {"id": 5, "Type": 2}, {"id": 2, "Type": 1, "NpcId": 2}
  ])");
  ConfigManager::Load<Config::ClubBattleData>(false);
  using Club = Config::ClubBattleData;
  Config::Rows<Club> bosses;
  Club::GetAllClubBattleData(1, bosses);
  ASSERT_EQ(bosses.size(), 3u);
  EXPECT_EQ(bosses[0]->NpcId, 1);  // equal ids keep their table order
  EXPECT_EQ(bosses[1]->NpcId, 2);
  EXPECT_EQ(bosses[2]->id, 9);
  // Checked before the query for type 3, which writes this very tag to the log once because it
  // finds no rows.
  EXPECT_FALSE(log_->Contains("#道馆#"));
  Club::GetAllClubBattleData(3, bosses);
  EXPECT_TRUE(bosses.empty());
  EXPECT_EQ(log_->Count("#道馆# RoadHall_battle.json中无配置！"), 1u);
  // The id 70 stands in fbNpcId, not NpcId, of the row that belongs to hall 3. An id that is not
  // found gives 0.
  EXPECT_EQ(Club::GetRoadHallIdByNpcId(70), 3);
  EXPECT_EQ(Club::GetRoadHallIdByNpcId(71), 0);
  // The type is part of the key: id 5 exists under type 2 and must not be found under type 1.
  EXPECT_EQ(Club::GetClubBattleData(2, 5)->id, 5);
  EXPECT_EQ(Club::GetClubBattleData(1, 5), nullptr);

  WriteTable("RoadHall_MedalProp", R"([{"medal_Id": 1, "level": 1, "id": 1}, {"medal_Id": 1, "level": 2, "id": 2}])");
  ConfigManager::Load<Config::ClubEmblemPropertyData>(false);
  EXPECT_EQ(Config::ClubEmblemPropertyData::GetClubEmblemPropertyData(1, 2)->id, 2);
  EXPECT_EQ(Config::ClubEmblemPropertyData::GetClubEmblemPropertyData(1, 3), nullptr);
  // Emblems have their own names: 2 is 攻击 here but 物理攻击 for equipment.
  EXPECT_EQ(Config::ClubEmblemPropertyData::GetPropretyName(2), "攻击");
}

TEST_F(BattleTablesTest, ArenaDailyBandsAndConstants) {
  // A null table means the one loaded by an earlier case is used again, so the order of the cases
  // matters.
  const std::tuple<const char*, int, int> cases[] = {
      {R"([{"Arena_DayRank": [1, 1], "Arena_DayReward": 1}, {"Arena_DayRank": [2, 3], "Arena_DayReward": 2},
           {"Arena_DayRank": [4, 10], "Arena_DayReward": 3}, {"Arena_DayRank": [11, 0], "Arena_DayReward": 4}])",
       3, 2},
      {nullptr, 1, 1},
      {nullptr, 10, 3},
      {nullptr, 9999, 4},
      {nullptr, 0, 0},
      // Out of order: the later band wins.
      {R"([{"Arena_DayRank": [1, 3], "Arena_DayReward": 1}, {"Arena_DayRank": [11, 0], "Arena_DayReward": 4},
           {"Arena_DayRank": [4, 10], "Arena_DayReward": 3}])",
       20, 3},
  };
  for (auto [table, rank, reward] : cases) {
    if (table) {
      WriteTable("Arena_DayReward", table);
      ConfigManager::Load<Config::ArenaDayReward>(false);
    }
    auto band = Config::ArenaDayReward::GetArenaDayReward(rank);
    // A missing band counts as reward 0, as for rank 0. In the last case rank 20 gets reward 3
    // from [4, 10], although it lies above that band's upper bound and the open band [11, 0]
    // stands earlier.
    EXPECT_EQ(band ? band->Arena_DayReward : 0, reward) << rank;
  }
  WriteTable("Arena_constant", "[]");
  ConfigManager::Load<Config::ArenaConstant>(false);
  // An empty table has no constants and gives null, so callers cannot count on a default row.
  EXPECT_EQ(Config::ArenaConstant::GetArenaConstant(), nullptr);
  WriteTable("Arena_constant", R"([{"Arena_cd": 4, "Reward_num": 5}, {"Arena_cd": 2}])");
  ConfigManager::Load<Config::ArenaConstant>(false);
  // With two rows in the table the first one is used; the second has no Reward_num.
  EXPECT_EQ(Config::ArenaConstant::GetArenaConstant()->Reward_num, 5);
}

}  // namespace
