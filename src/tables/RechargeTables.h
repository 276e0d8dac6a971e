#pragma once
// Recharge, gacha, synthesis and lottery tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/RechargeTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One recharge offer. Asset "game_recharge".
struct GameRecharge {
  // @fields GameRecharge
  using Key = int64_t;      // the type of the lookups' keys
  int32_t recharge_id = 0;  // key
  Text Name;                // text id
  int32_t recharge_type = 0;
  int32_t currency_type = 0;
  Array<float> spend;
  int32_t reward_id = 0;
  int32_t double_reward = 0;
  int32_t Recommend = 0;
  Array<int32_t> gift;
  Text icon;
  int32_t Nshow = 0;
  Array<Array<int32_t>> show_1;
  Array<Array<int32_t>> show_2;
  Array<int32_t> show_3;
  // @end fields

  enum RechargeType : int32_t {
    充值 = 1, 礼包 = 2, 月卡 = 3, 周卡 = 4, 基金 = 5, 转盘 = 6, 黄金勋章 = 7, 白银勋章 = 8, 青铜勋章 = 9,
    每日限购 = 10, 首次开启神秘扭蛋 = 11, 基金充值二档 = 12,
  };
  enum RechargeConsumeType : int32_t { 现实货币 = 0, 水晶 = 1, 金币 = 2, 转盘次数 = 3 };
  enum CurrencyType : int32_t { 人民币 = 1, 美元 = 2 };

  static OrderedDict<Key, Ptr<GameRecharge>> AllGameRechargeConfigDic;
  // The offers of the channel's currency: by id, and by offer type.
  static OrderedDict<Key, Ptr<GameRecharge>> GameRechargeConfigDic;
  static OrderedDict<int32_t, Rows<GameRecharge>> GameRechargeList;
  static Ptr<GameRecharge> GetItem(Key id);
  static const Rows<GameRecharge>* GetGameRechargeList(int32_t rechargeType);
  static std::string GetRechargeConsumeTypeName(int32_t consumeType, int32_t currencyType);
  static void InitConfigs(Rows<GameRecharge>& rows);
};

// The recharge constants. Asset "game_recharge_constant".
struct GameRechargeConstant {
  // @fields GameRechargeConstant
  using Key = int32_t;      // the type of the lookups' keys
  int32_t constant_id = 0;  // key
  int32_t day = 0;
  int32_t reward_id = 0;
  Array<int32_t> first_reward_id;
  Text first_recharge_des;
  Array<int32_t> refreshtime;
  int32_t week_day = 0;
  int32_t week_reward_id = 0;
  int32_t daily_reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GameRechargeConstant>> GameRechargeConstantConfigDic;
  static Ptr<GameRechargeConstant> GetItemDefault();
  static void InitConfigs(Rows<GameRechargeConstant>& rows);
};

// One gacha machine. Asset "game_gashapon".
struct GashaponItem {
  // @fields GashaponItem
  using Key = int32_t;      // the type of the lookups' keys
  int32_t gashapon_id = 0;  // key
  int32_t gashapon_type = 0;
  Text gashapon_name;  // text id
  int32_t gashapon_limit = 0;
  Array<int32_t> gashapon_spend;
  int32_t core_pet = 0;
  int32_t mystery_tier = 0;
  int32_t mystery_rate = 0;
  int32_t gashapon_reward1 = 0;
  int32_t gashapon_reward2 = 0;
  Array<Array<int32_t>> first_pumping;
  int32_t gashapon_frequency = 0;
  int32_t gashapon_time = 0;
  Text gashapon_icon;
  int32_t activity_main_id = 0;
  Text Jackpot_Des;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<GashaponItem>> GashaponItemConfigDic;
  static Ptr<GashaponItem> GetItem(Key id);
  static void InitConfigs(Rows<GashaponItem>& rows);
};

// The gacha constants, one row. Asset "game_gashapon_constant".
struct GashaponConstant {
  // @fields GashaponConstant
  int32_t lot_max = 0;
  int32_t full_power = 0;
  Array<Array<int32_t>> add_value;
  int32_t crit = 0;
  int32_t crit_rate = 0;
  Array<int32_t> pool_nums;
  Array<int32_t> refresh_cost;
  int32_t refresh_count = 0;
  int32_t interval_time = 0;
  int32_t max_num = 0;
  // @end fields

  static Ptr<GashaponConstant> gashaponConstant;
  static void InitConfigs(Rows<GashaponConstant>& rows);
};

// One smelting group (a recipe of the synthesis page). Asset "GoldSmelt".
struct GoldSmelt {
  // @fields GoldSmelt
  using Key = int32_t;   // the type of the lookups' keys
  int32_t group_id = 0;  // key
  Text desc;             // text id
  Text formula_name;
  int32_t litmit = 0;
  Array<Array<int32_t>> unlock_consume;
  int32_t count = 0;
  Array<int32_t> result;
  // @end fields

  static OrderedDict<Key, Ptr<GoldSmelt>> GoldSmeltConfigDic;
  // Tab name (desc) -> groups, rebuilt by GetGoldSmeltType.
  static OrderedDict<std::string, Rows<GoldSmelt>> GetGoldSmeltTypeByString;
  static Ptr<GoldSmelt> GetGoldSmeltdata(Key id);
  // Groups by ascending group_id under their tab names.
  static void GetGoldSmeltType();
  static void InitConfigs(Rows<GoldSmelt>& rows);
};

// One level of a smelting group. Asset "GoldSmeltFormula".
struct GoldSmeltFormula {
  // @fields GoldSmeltFormula
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t group_id = 0;
  int32_t lv = 0;
  Array<Array<int32_t>> costItems;
  Array<Array<int32_t>> consume;
  int32_t crit = 0;
  int32_t rate = 0;
  int32_t gen_exp = 0;
  int32_t exp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GoldSmeltFormula>> GoldSmeltFormulaConfigDic;
  static Ptr<GoldSmeltFormula> GetGoldSmeltFormuladata(int32_t group, int32_t level);
  static void InitConfigs(Rows<GoldSmeltFormula>& rows);
};

// One stage of the fortune cat. Asset "game_Lucky".
struct GameLucky {
  // @fields GameLucky
  using Key = int32_t;   // the type of the lookups' keys
  int32_t Lucky_id = 0;  // key
  Text Lucky_string;
  int32_t Lucky_type = 0;
  int32_t Lucky_stage = 0;
  int32_t limit = 0;
  int32_t reward_price = 0;
  int32_t reward_id = 0;
  // @end fields

  enum GameLuckyType : int32_t { Free = 1, Recharge = 2, Diamond = 3 };
  static OrderedDict<Key, Ptr<GameLucky>> GameLuckyDic;
  static Rows<GameLucky> GetFreeZhaocaiGameLuckys();
  static int32_t GetFreeZhaocaiCount();
  static void InitConfigs(Rows<GameLucky>& rows);
};

// One slot of a treasure wheel. Asset "Indiana".
struct Indiana {
  // @fields Indiana
  using Key = int32_t;     // the type of the lookups' keys
  int32_t indiana_id = 0;  // key
  int32_t label = 0;
  int32_t indiana_type = 0;
  int32_t weight = 0;
  int32_t clear_lucky = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Indiana>> IndianaDic;
  static int32_t GetLabelByRrewardId(int32_t rewardId);
  static int32_t GetIndianaIdByKey(int32_t key);
  static void InitConfigs(Rows<Indiana>& rows);
};

// One way of drawing. Asset "Indiana_category".
struct IndianaCategory {
  // @fields IndianaCategory
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t category = 0;
  int32_t integral_Lucky_num = 0;
  Array<Array<int32_t>> integral_prop;
  Array<Array<int32_t>> cost;
  int32_t give_count = 0;
  Array<int32_t> integral_LuckyReward;
  // @end fields

  enum DolphinType : int32_t { IntegralOne = 1, IntegralFive = 2, DiamondOne = 3, DiamondFive = 4, Count = 5 };
  static OrderedDict<Key, Ptr<IndianaCategory>> IndianaCategoryDic;
  // Values 2 and 3 of the first cost / integral_prop entry; -1 when none.
  static int32_t GetIdByDolphinType(int32_t kind);
  static int32_t GetTimesByDolphinType(int32_t kind);
  static int32_t GetIntegralpropByDolphinType(int32_t kind);
  static int32_t GetIntegralpropNumByDolphinType(int32_t kind);
  static void InitConfigs(Rows<IndianaCategory>& rows);
};

// One weekly bonus of a treasure wheel. Asset "Indiana_weekreward".
struct IndianaWeekreward {
  // @fields IndianaWeekreward
  using Key = int32_t;     // the type of the lookups' keys
  int32_t indiana_id = 0;  // key
  int32_t num = 0;
  int32_t indiana_type = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<IndianaWeekreward>> IndianaWeekrewardDic;
  static Ptr<IndianaWeekreward> GetIndianaWeekItem(Key id);
  static int32_t GetIndianaIdByKey(int32_t key);
  static void InitConfigs(Rows<IndianaWeekreward>& rows);
};

struct Game_Reward;

// The treasure wheel's reward records, sent by the server after login
// (message 2050000); no table asset. Replaced whole at each arrival.
struct IndianaRewardConfig {
  // (reward id as sent, record), in arrival order, repeated keys kept.
  using Entries = std::vector<std::pair<std::string, Ptr<Game_Reward>>>;

  // Empties the table and adds the entries in order under their keys read
  // as decimal integers. A key that is not one, or that repeats an earlier
  // key ("1" and "01" alike), stops the fill there with an error log: the
  // entries before it stay, it and the rest are dropped.
  static void InitData(const Entries& entries);
  // The server's rewardConfig text: a JSON object from reward id to reward
  // record. None (logged) when the text is not such an object.
  static std::optional<Entries> ParseRewardConfig(std::string_view utf8);
  // What the account controller does with the message's text: parse it and
  // fill the table; a text that does not parse leaves the table as it was.
  static void OnRewardConfig(std::string_view utf8);

  static Ptr<Game_Reward> GetIndianReward(int32_t id);
  // The item id and count (values 2 and 3) of the record's first entry; -1
  // for an unknown id or a first entry of fewer than three values.
  static int32_t GetPropIdByRrewardId(int32_t rewardId);
  static int32_t GetItemNumberByRrewardId(int32_t rewardId);
  static size_t Count() { return RewardConfigs.Count(); }
  static std::vector<int32_t> Keys() { return RewardConfigs.Keys(); }

 private:
  static OrderedDict<int32_t, Ptr<Game_Reward>> RewardConfigs;
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<GameRecharge>();
template <>
const TableType& TableOf<GameRechargeConstant>();
template <>
const TableType& TableOf<GashaponItem>();
template <>
const TableType& TableOf<GashaponConstant>();
template <>
const TableType& TableOf<GoldSmelt>();
template <>
const TableType& TableOf<GoldSmeltFormula>();
template <>
const TableType& TableOf<GameLucky>();
template <>
const TableType& TableOf<Indiana>();
template <>
const TableType& TableOf<IndianaCategory>();
template <>
const TableType& TableOf<IndianaWeekreward>();
// @end table types

}  // namespace Config
