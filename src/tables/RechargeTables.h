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
  using Key = int64_t;  // the type of the lookups' keys
  int32_t recharge_id = 0;  // key
  std::string Name;  // text id
  int32_t recharge_type = 0;
  int32_t currency_type = 0;
  Array<float> spend;
  int32_t reward_id = 0;
  int32_t double_reward = 0;
  int32_t Recommend = 0;
  Array<int32_t> gift;
  std::string icon;
  int32_t Nshow = 0;
  Array<Array<int32_t>> show_1;
  Array<Array<int32_t>> show_2;
  Array<int32_t> show_3;
  // @end fields

  static OrderedDict<Key, Ptr<GameRecharge>> AllGameRechargeConfigDic;
  static Ptr<GameRecharge> GetItem(Key id);
  static void InitConfigs(Rows<GameRecharge>& rows);
};

// The recharge constants. Asset "game_recharge_constant".
struct GameRechargeConstant {
  // @fields GameRechargeConstant
  using Key = int32_t;  // the type of the lookups' keys
  int32_t constant_id = 0;  // key
  int32_t day = 0;
  int32_t reward_id = 0;
  Array<int32_t> first_reward_id;
  std::string first_recharge_des;
  Array<int32_t> refreshtime;
  int32_t week_day = 0;
  int32_t week_reward_id = 0;
  int32_t daily_reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GameRechargeConstant>> GameRechargeConstantConfigDic;
  static void InitConfigs(Rows<GameRechargeConstant>& rows);
};

// One gacha machine. Asset "game_gashapon".
struct GashaponItem {
  // @fields GashaponItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t gashapon_id = 0;  // key
  int32_t gashapon_type = 0;
  std::string gashapon_name;  // text id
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
  std::string gashapon_icon;
  int32_t activity_main_id = 0;
  std::string Jackpot_Des;  // text id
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
  using Key = int32_t;  // the type of the lookups' keys
  int32_t group_id = 0;  // key
  std::string desc;  // text id
  std::string formula_name;
  int32_t litmit = 0;
  Array<Array<int32_t>> unlock_consume;
  int32_t count = 0;
  Array<int32_t> result;
  // @end fields

  static OrderedDict<Key, Ptr<GoldSmelt>> GoldSmeltConfigDic;
  static Ptr<GoldSmelt> GetGoldSmeltdata(Key id);
  static void InitConfigs(Rows<GoldSmelt>& rows);
};

// One level of a smelting group. Asset "GoldSmeltFormula".
struct GoldSmeltFormula {
  // @fields GoldSmeltFormula
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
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
  static void InitConfigs(Rows<GoldSmeltFormula>& rows);
};

// One stage of the fortune cat. Asset "game_Lucky".
struct GameLucky {
  // @fields GameLucky
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Lucky_id = 0;  // key
  std::string Lucky_string;
  int32_t Lucky_type = 0;
  int32_t Lucky_stage = 0;
  int32_t limit = 0;
  int32_t reward_price = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GameLucky>> GameLuckyDic;
  static void InitConfigs(Rows<GameLucky>& rows);
};

// One slot of a treasure wheel. Asset "Indiana".
struct Indiana {
  // @fields Indiana
  using Key = int32_t;  // the type of the lookups' keys
  int32_t indiana_id = 0;  // key
  int32_t label = 0;
  int32_t indiana_type = 0;
  int32_t weight = 0;
  int32_t clear_lucky = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Indiana>> IndianaDic;
  static void InitConfigs(Rows<Indiana>& rows);
};

// One way of drawing. Asset "Indiana_category".
struct IndianaCategory {
  // @fields IndianaCategory
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  int32_t category = 0;
  int32_t integral_Lucky_num = 0;
  Array<Array<int32_t>> integral_prop;
  Array<Array<int32_t>> cost;
  int32_t give_count = 0;
  Array<int32_t> integral_LuckyReward;
  // @end fields

  static OrderedDict<Key, Ptr<IndianaCategory>> IndianaCategoryDic;
  static void InitConfigs(Rows<IndianaCategory>& rows);
};

// One weekly bonus of a treasure wheel. Asset "Indiana_weekreward".
struct IndianaWeekreward {
  // @fields IndianaWeekreward
  using Key = int32_t;  // the type of the lookups' keys
  int32_t indiana_id = 0;  // key
  int32_t num = 0;
  int32_t indiana_type = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<IndianaWeekreward>> IndianaWeekrewardDic;
  static Ptr<IndianaWeekreward> GetIndianaWeekItem(Key id);
  static void InitConfigs(Rows<IndianaWeekreward>& rows);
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
