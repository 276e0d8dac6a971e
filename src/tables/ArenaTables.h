#pragma once
// Arena tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ArenaTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// The arena constants, one row. Asset "Arena_constant".
struct ArenaConstant {
  // @fields ArenaConstant
  using Key = int32_t;   // the type of the lookups' keys
  int32_t Arena_cd = 0;  // key
  int32_t Arena_Price = 0;
  int32_t Arena_Kill = 0;
  int32_t Reward_num = 0;
  Array<int32_t> Reward_time;
  int32_t DayReward_time = 0;
  int32_t Arena_RevengeTime = 0;
  Array<int32_t> Revenge_buff;
  int32_t Arena_RevengeReward = 0;
  int32_t Revenge_id = 0;
  Text Scenes;
  Array<float> center;
  Array<Array<int32_t>> RefreshExistCost;
  Array<Array<int32_t>> RefreshCost;
  int32_t MaxRefreshCount = 0;
  int32_t RefreshInterval = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaConstant>> ArenaConstantConfigsDic;
  static Ptr<ArenaConstant> GetArenaConstant(Key id);
  // The table's first row, or null.
  static Ptr<ArenaConstant> GetArenaConstant();
  static void InitConfigs(Rows<ArenaConstant>& rows);
};

// One band of the daily rank reward. Asset "Arena_DayReward".
struct ArenaDayReward {
  // @fields ArenaDayReward
  Array<int32_t> Arena_DayRank;
  int32_t Arena_DayReward = 0;
  // @end fields

  // Every band in table order (each keyed by its own rank array).
  static Rows<ArenaDayReward> ArenaDayRewardConfigsDic;
  // The last band in table order whose first rank is at most the rank.
  static Ptr<ArenaDayReward> GetArenaDayReward(int32_t rank);
  static void InitConfigs(Rows<ArenaDayReward>& rows);
};

// One rank target. Asset "Arena_RankReward".
struct ArenaRankReward {
  // @fields ArenaRankReward
  using Key = int32_t;  // the type of the lookups' keys
  int32_t rank_id = 0;  // key
  Array<int32_t> Arena_rank;
  int32_t Arena_Reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaRankReward>> ArenaRankRewardConfigsDic;
  static Ptr<ArenaRankReward> GetArenaRankReward(Key id);
  static void InitConfigs(Rows<ArenaRankReward>& rows);
};

// One seat of the opponent list. Asset "Arena_place".
struct ArenaPlace {
  // @fields ArenaPlace
  using Key = int32_t;   // the type of the lookups' keys
  int32_t Place_id = 0;  // key
  int32_t Trainer_limit = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaPlace>> ArenaPlaceConfigsDic;
  static Ptr<ArenaPlace> GetArenaPlace(Key id);
  static void InitConfigs(Rows<ArenaPlace>& rows);
};

// One revenge purchase price. Asset "Arena_RevengeNum".
struct ArenaRevengeNum {
  // @fields ArenaRevengeNum
  using Key = int32_t;            // the type of the lookups' keys
  int32_t Arena_RevengerNum = 0;  // key
  int32_t Revenger_Cost = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaRevengeNum>> ArenaRevengeNumConfigDic;
  static Ptr<ArenaRevengeNum> GetArenaRevengeNum(Key id);
  static void InitConfigs(Rows<ArenaRevengeNum>& rows);
};

// One band of power screening. Asset "Arena_PowerScreen".
struct ArenaPowerScreen {
  // @fields ArenaPowerScreen
  using Key = int32_t;    // the type of the lookups' keys
  int32_t Arena_Num = 0;  // key
  int32_t Power_Min = 0;
  int32_t Power_Max = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaPowerScreen>> ArenaPowerScreenConfigsDic;
  static Ptr<ArenaPowerScreen> GetArenaPowerScreen(Key id);
  static void InitConfigs(Rows<ArenaPowerScreen>& rows);
};

// One timed reward. Asset "Arena_Reward".
struct ArenaReward {
  // @fields ArenaReward
  using Key = int32_t;     // the type of the lookups' keys
  int32_t Arena_time = 0;  // key
  int32_t Arena_Reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ArenaReward>> ArenaRewardConfigsDic;
  static Ptr<ArenaReward> GetArenaReward(Key id);
  static void InitConfigs(Rows<ArenaReward>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<ArenaConstant>();
template <>
const TableType& TableOf<ArenaDayReward>();
template <>
const TableType& TableOf<ArenaRankReward>();
template <>
const TableType& TableOf<ArenaPlace>();
template <>
const TableType& TableOf<ArenaRevengeNum>();
template <>
const TableType& TableOf<ArenaPowerScreen>();
template <>
const TableType& TableOf<ArenaReward>();
// @end table types

}  // namespace Config
