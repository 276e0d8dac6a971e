#pragma once
// Rewards, chests and limits: the reward table, the treasure chests of the
// map scenes and their exploration rewards, the condition sets that gate
// items, chests and features, the ways to obtain items, and the pet-bag
// grid constants.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/RewardTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/LocalTime.h"
#include "tables/JsonBinIndex.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One reward. Asset "game_reward".
struct Game_Reward {
  // @fields Game_Reward
  using Key = int64_t;    // the type of the lookups' keys
  int32_t reward_id = 0;  // key
  Text reward_des;
  int32_t reward_type = 0;
  Array<Array<int32_t>> props_id;
  Text icon_url;
  // @end fields

  static OrderedDict<Key, Ptr<Game_Reward>> GameRewardConfigDic;
  static JsonBinIndex index;
  static OrderedDict<int64_t, int64_t> configTime;
  static std::string seekConfigName;

  static Ptr<Game_Reward> GetGameReward(Key rewardID);
  // Appends the reward's entries, flattened, to list: an entry of kind 3
  // stands for the whole reward of its id (expanded in its place); an entry
  // whose id the list already holds is dropped (counts are not added up).
  // A non-zero type replaces every entry's kind.
  static void GetItemArray(int32_t reward_id, int32_t type, std::vector<std::array<int32_t, 3>>* list);
  static void GetItemArray(const Array<Array<int32_t>>& entries, int32_t type,
                           std::vector<std::array<int32_t, 3>>* list);
  // Collects entries by id, expanding kind 3; an id already present keeps
  // its first entry.
  static void CheckData(const Array<Array<int32_t>>& entries,
                        OrderedDict<int32_t, Array<int32_t>>& byId);
  static int32_t GetPropTypeByRewardType(int32_t type);

  static void LoadConfig();
  static void SetConfigTime(int64_t rewardID);
  static void LogCount();
  static void InitConfigs(Rows<Game_Reward>& rows);
};

// One treasure chest placed in a map scene. Asset "Chest".
struct ChestItem {
  // @fields ChestItem
  using Key = int32_t;   // the type of the lookups' keys
  int32_t chest_id = 0;  // key
  Text chest_name;       // text id
  int32_t chest_icon = 0;
  int32_t chest_model = 0;
  Text describe;  // text id
  int32_t Scenes = 0;
  Array<float> region;
  Array<float> rotation;
  Array<int32_t> cost;
  int32_t limit = 0;
  int32_t Open_reward = 0;
  // @end fields

  // The chest's map position: x and z from region, y 0 (the ground decides).
  engine::Vector3 Pos() const;

  static OrderedDict<Key, Ptr<ChestItem>> ChestItemConfigDic;
  static OrderedDict<int32_t, Rows<ChestItem>> ChestItemByMapDic;

  static const Rows<ChestItem>* GetMapAllChests(int32_t mapid);
  static Ptr<ChestItem> GetChestItemById(Key chestid);
  static void InitConfigs(Rows<ChestItem>& rows);
};

// One exploration reward stage for treasure chests found. Asset "Chest_reward".
struct ChestReward {
  // @fields ChestReward
  using Key = int32_t;    // the type of the lookups' keys
  int32_t Chest_num = 0;  // key
  int32_t Chest_reward = 0;
  // @end fields

  static Rows<ChestReward> ChestRewardArry;
  // Every stage but the last, by the number of chests it needs.
  static OrderedDict<Key, Ptr<ChestReward>> ChestRewardConfigDic;
  // The last row: the reward for finding all chests.
  static Ptr<ChestReward> LastChestReward;
  static void InitConfigs(Rows<ChestReward>& rows);
};

// One condition set. Asset "game_limit".
struct GameLimitItem {
  // The condition types; the names are the enumeration's own.
  enum class LimitConditType : int32_t {
    累计充值 = 0,
    当日累计充值 = 1,
    特殊充值 = 2,
    每日在线时间 = 3,
    玩家等级 = 4,
    宠物等级 = 5,
    VIP等级 = 6,
    帮会等级 = 7,
    性别限制 = 8,
    超能力 = 9,
    任务完成 = 10,
    首充 = 17,
  };
  // One condition: its type (the first element of its limit_condit entry)
  // and the remaining elements.
  struct GameLimitCondition {
    LimitConditType conditionType = LimitConditType::累计充值;
    Array<int32_t> conditioParams;
  };

  // @fields GameLimitItem
  using Key = int32_t;   // the type of the lookups' keys
  int32_t limit_id = 0;  // key
  Text limit_tips;       // text id
  int32_t limit_type = 0;
  Array<Array<int32_t>> limit_condit;
  std::vector<GameLimitCondition> conditionList;  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<GameLimitItem>> GameLimitItemConfigDic;

  static Ptr<GameLimitItem> GetItem(Key id);
  static std::string GetLimitTips(int32_t limitID);
  // True when the set does not exist or every condition holds. The time is
  // handed to each condition test, which does not use it.
  static bool TestLimitCondits(int32_t limitID, const engine::LocalParts& now);
  static bool TestLimitCondit(const GameLimitCondition& condition, const engine::LocalParts& now);
  // One line per condition; none when the set does not exist or has none.
  static std::optional<std::vector<std::string>> GetLimitConditionInfos(int32_t limitID,
                                                                        const engine::LocalParts& now);
  static std::string GetLimitConditionInfo(int32_t limitID, const engine::LocalParts& now);
  static std::string GetLimitConditionName(int32_t type);
  static std::string GetLimitCondits(int32_t limitID, const engine::LocalParts& now);
  static std::string GetLimitCondit(const GameLimitCondition& condition, const engine::LocalParts& now);
  // Checks the raw limit_condit entries against the player: sex, VIP level
  // and level conditions; other types are skipped.
  static bool Check(const GameLimitItem& row);
  static void InitConfigs(Rows<GameLimitItem>& rows);
};

// One way to obtain items. Asset "acquire_method".
struct AcquireMethod {
  // @fields AcquireMethod
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t type = 0;
  int32_t sub_type = 0;
  Text icon;
  Text name;  // text id
  Text desc;  // text id
  int32_t link_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AcquireMethod>> AcquireMethodConfigDic;
  static void InitConfigs(Rows<AcquireMethod>& rows);
};

// Grid constants of a bag (the pet bag). Asset "bags_constant".
struct BagsConstant {
  // @fields BagsConstant
  using Key = int64_t;   // the type of the lookups' keys
  int32_t bag_type = 0;  // key
  int32_t max_grids_num = 0;
  int32_t ini_grids_num = 0;
  Array<int32_t> unlock_lv_range;
  int32_t unlock_per_lv = 0;
  Array<int32_t> unlock_grid_cost;
  // @end fields

  static OrderedDict<Key, Ptr<BagsConstant>> BagsConstantConfigDic;
  static Ptr<BagsConstant> GetItem(Key id);
  static void InitConfigs(Rows<BagsConstant>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<Game_Reward>();
template <>
const TableType& TableOf<ChestItem>();
template <>
const TableType& TableOf<ChestReward>();
template <>
const TableType& TableOf<GameLimitItem>();
template <>
const TableType& TableOf<AcquireMethod>();
template <>
const TableType& TableOf<BagsConstant>();
// @end table types

}  // namespace Config
