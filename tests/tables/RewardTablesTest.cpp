// Rewards, chests and condition sets.

#include <gtest/gtest.h>

#include "tables/RewardTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;
using Config::Game_Reward;
using Config::GameLimitItem;
using Triples = std::vector<std::array<int32_t, 3>>;

// Loads small reward, chest, condition-set and bag tables from JSON written by each test, then
// checks what their static lookups return. The fixture supplies a fake player through the player
// hook, and the condition checks read level, power, sex and vip from it. Tests change that player
// between calls, so each expectation depends on the values set just above it. Rows have to be
// written before the matching load, because the lookups answer from what the load built.
class RewardTablesTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Set after the base SetUp, which resets this hook to null. The base TearDown clears it again
    // before me_ is destroyed, so the captured pointer does not outlive the fixture.
    Config::TableHooks::currentPlayer = [this] { return &me_; };
  }
  engine::LocalParts now_{};
  tablestest::FakePlayer me_;
};

TEST_F(RewardTablesTest, FlatteningExpandsWholeRewardsAndDropsRepeatedIds) {
  WriteTable("game_reward", R"([
    {"reward_id": 100, "props_id": [[3, 200, 1], [1, 5, 10]]},
    {"reward_id": 200, "props_id": [[1, 5, 7], [2, 9, 1]]},
    {"reward_id": 300, "props_id": [[4, 1, 1], [5, 2, 1], [6, 3, 1], [7, 4, 1]]},
    {"reward_id": 400, "props_id": [[3, 400, 1], [3, 500, 1], [1, 8, 2]]},
    {"reward_id": 500, "props_id": [[3, 400, 1], [1, 9, 2], [1]]}
  ])");
  ConfigManager::Load<Game_Reward>(false);
  Triples list;
  // An entry of kind 3 names another reward, so [3, 200, 1] is replaced by the rows of reward 200
  // in its place. That puts id 5 in the list with amount 7, and the later [1, 5, 10] is dropped as
  // a repeat: the first one wins and amounts are not added up.
  Game_Reward::GetItemArray(100, 0, &list);
  EXPECT_EQ(list, (Triples{{1, 5, 7}, {2, 9, 1}}));
  list.clear();
  Game_Reward::GetItemArray(100, 2, &list);
  EXPECT_EQ(list, (Triples{{2, 5, 7}, {2, 9, 1}}));
  list.clear();
  Game_Reward::GetItemArray(300, 0, &list);
  EXPECT_EQ(list, (Triples{{3, 1, 1}, {2, 2, 1}, {2, 3, 1}, {7, 4, 1}}));
  // Rewards that name each other are expanded once, not without end.
  list.clear();
  // Reward 400 names itself and 500, and 500 names 400 again. The walk skips both returns to 400,
  // takes [1, 9, 2] from 500, passes over the one-value entry [1], and ends with 400's own [1, 8,
  // 2].
  Game_Reward::GetItemArray(400, 0, &list);
  EXPECT_EQ(list, (Triples{{1, 9, 2}, {1, 8, 2}}));
  Game_Reward::GetItemArray(100, 0, nullptr);  // no list: nothing happens

  Config::OrderedDict<int32_t, Config::Array<int32_t>> byId;
  Game_Reward::CheckData(Game_Reward::GetGameReward(100)->props_id, byId);
  EXPECT_EQ(byId.Keys(), (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(*byId.Find(5), (std::vector<int32_t>{1, 5, 7}));
}

TEST_F(RewardTablesTest, PropTypeOfRewardKinds) {
  const std::pair<int, int> cases[] = {{1, 2}, {2, 2}, {3, 2}, {4, 5}, {5, 6}, {6, 8}, {0, 2}, {9, 2}};
  for (auto [kind, type] : cases) EXPECT_EQ(Game_Reward::GetPropTypeByRewardType(kind), type) << kind;
}

TEST_F(RewardTablesTest, ChestsByMapAndTheLastChestRewardApart) {
  LocalizationData::LangData = {{"-1", "宝箱"}};
  WriteTable("Chest", R"([
    {"chest_id": 1, "chest_name": "-1", "Scenes": 10, "region": [3, 4]},
    {"chest_id": 2, "Scenes": 11},
    {"chest_id": 3, "Scenes": 10}
  ])");
  WriteTable("Chest_reward", R"([{"Chest_num": 1}, {"Chest_num": 2}, {"Chest_num": 3}, {"Chest_num": 9}])");
  ConfigManager::Load<Config::ChestItem>(false);
  ConfigManager::Load<Config::ChestReward>(false);
  auto chest = Config::ChestItem::GetChestItemById(1);
  EXPECT_EQ(chest->chest_name, "宝箱");
  EXPECT_EQ(chest->Pos(), (engine::Vector3{3, 0, 4}));
  ASSERT_TRUE(Config::ChestItem::GetMapAllChests(10));
  EXPECT_EQ(Config::ChestItem::GetMapAllChests(10)->size(), 2u);
  EXPECT_EQ(Config::ChestItem::GetMapAllChests(12), nullptr);
  // The final row is kept out of the dictionary and held in LastChestReward, while the array still
  // counts it: three keys, four rows.
  EXPECT_EQ(Config::ChestReward::ChestRewardConfigDic.Keys(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Config::ChestReward::LastChestReward->Chest_num, 9);
  EXPECT_EQ(Config::ChestReward::ChestRewardArry.size(), 4u);
}

TEST_F(RewardTablesTest, ConditionSetsTestThePlayer) {
  WriteTable("game_limit", R"([
    {"limit_id": 1, "limit_tips": "tip", "limit_condit": [[4, 30], [9, 5000]]},
    {"limit_id": 2, "limit_condit": [[8, 1], [6, 3]]},
    {"limit_id": 3},
    {"limit_id": 4, "limit_condit": [[17], [2, 1]]}
  ])");
  ConfigManager::Load<GameLimitItem>(false);
  struct Case {
    int lv;
    int64_t power;
    bool holds;
  };
  // Both conditions have to hold, and each limit is inclusive: level 30 with power 5000 passes,
  // one less of either fails.
  for (auto c : {Case{29, 5000, false}, Case{30, 4999, false}, Case{30, 5000, true}, Case{80, 9000, true}}) {
    me_.lv = c.lv;
    me_.power = c.power;
    EXPECT_EQ(GameLimitItem::TestLimitCondits(1, now_), c.holds) << c.lv << " " << c.power;
  }
  EXPECT_TRUE(GameLimitItem::TestLimitCondits(99, now_));  // no such set: met
  EXPECT_EQ(GameLimitItem::GetLimitTips(1), "tip");
  EXPECT_EQ(GameLimitItem::GetLimitTips(99), "");

  me_.lv = 31;
  me_.power = 10;
  // Level 31 meets 30 and is shown in blue; power 10 misses 5000 and is shown in red.
  EXPECT_EQ(GameLimitItem::GetLimitConditionInfo(1, now_),
            "需要玩家等级达到<color=#00a8ff>30</color>级,需要超能力达到<color=#ff0000>5000</color>级");
  EXPECT_EQ(GameLimitItem::GetLimitConditionInfos(3, now_), std::nullopt);
  EXPECT_EQ(GameLimitItem::GetLimitConditionInfo(3, now_), "无条件限制");

  EXPECT_EQ(GameLimitItem::GetLimitCondits(1, now_), "");  // the level is met, the other type has no text
  me_.lv = 3;
  EXPECT_EQ(GameLimitItem::GetLimitCondits(1, now_), "玩家等级达到30级");

  me_.sex = 2;
  me_.vip = 9;
  // Set 2 asks for sex 1 and vip 3 or more, so vip 9 does not make up for sex 2.
  EXPECT_FALSE(GameLimitItem::Check(*GameLimitItem::GetItem(2)));
  me_.sex = 1;
  EXPECT_TRUE(GameLimitItem::Check(*GameLimitItem::GetItem(2)));
  me_.vip = 2;
  EXPECT_FALSE(GameLimitItem::Check(*GameLimitItem::GetItem(2)));
  EXPECT_TRUE(GameLimitItem::Check(*GameLimitItem::GetItem(3)));

  me_.recharged = true;
  EXPECT_FALSE(GameLimitItem::TestLimitCondits(4, now_));  // type 2 never holds
  Config::TableHooks::currentPlayer = nullptr;
  EXPECT_FALSE(GameLimitItem::TestLimitCondits(1, now_));  // without a player nothing holds
}

TEST_F(RewardTablesTest, ConditionNamesAndTheBagConstants) {
  EXPECT_EQ(GameLimitItem::GetLimitConditionName(2), "特殊充值(对应充值id)");
  EXPECT_EQ(GameLimitItem::GetLimitConditionName(5), "");
  EXPECT_EQ(GameLimitItem::GetLimitConditionName(6), "vip等级");
  EXPECT_EQ(GameLimitItem::GetLimitConditionName(17), "");
  WriteTable("bags_constant", R"([{"bag_type": 1, "max_grids_num": 96, "unlock_lv_range": [10, 50]}])");
  ConfigManager::Load<Config::BagsConstant>(false);
  EXPECT_EQ(Config::BagsConstant::GetItem(1)->max_grids_num, 96);
  EXPECT_EQ(Config::BagsConstant::GetItem(2), nullptr);
}

}  // namespace
