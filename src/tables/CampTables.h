#pragma once
// Camp tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/CampTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One camp. Asset "Camp_base".
struct CampBaseData {
  // @fields CampBaseData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Camp_id = 0;  // key
  Text Camp_name;       // text id
  Array<int32_t> namecolor;
  Text namecolor1;
  Text Camp_pic;
  Text Camp_Leader;
  int32_t Camp_pet = 0;
  Array<int32_t> Camp_depa;
  Array<int32_t> Task_npcid;
  Array<int32_t> Shop_npcid;
  Array<int32_t> Guard_npcid;
  Array<int32_t> Switch_npcid;
  int32_t Camp_BoxModle = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CampBaseData>> CampBaseDataConfigDic;
  static Ptr<CampBaseData> GetCampBaseData(Key id);
  // namecolor with alpha 255; white for an unknown camp.
  static engine::Color32 GetCampColor(int32_t campId);
  static void InitConfigs(Rows<CampBaseData>& rows);
};

// One prestige rank. Asset "Camp".
struct CampData {
  // @fields CampData
  using Key = int32_t;       // the type of the lookups' keys
  int32_t prestige_lvl = 0;  // key
  Array<Text> prestige_color;
  Text prestige_name;  // text id
  int32_t prestige_min = 0;
  int32_t prestige_max = 0;
  int32_t capture_add = 0;
  int32_t shop_discount = 0;
  int32_t massage_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CampData>> CampDataConfigDic;
  static Ptr<CampData> GetCampData(Key id);
  // The first rank in table order whose [prestige_min, prestige_max] holds the
  // prestige, or whose maximum is negative (no upper bound).
  static Ptr<CampData> GetCampDataByPrestigue(int32_t prestige);
  static int32_t GetMaxPrestigue(int32_t prestige);
  // The discount mark: 0 for none or 10000..10099, else d/1000 or d/100.
  static int32_t GetCampDiscount(const Ptr<CampData>& rank);
  static float GetCampDiscountInFloat(const Ptr<CampData>& rank);
  static void InitConfigs(Rows<CampData>& rows);
};

// Camp constants. Asset "Camp_constant".
struct CampConstant {
  // @fields CampConstant
  Array<int32_t> Refresh_consume;
  Array<int32_t> task_puick;
  // @end fields

  static Rows<CampConstant> CampConstantConfigDic;
  static Ptr<CampConstant> GetCampConstantData();
  static void InitConfigs(Rows<CampConstant>& rows);
};

// One prestige exchange. Asset "camp_exchange".
struct CampExchangeData {
  // @fields CampExchangeData
  using Key = int32_t;      // the type of the lookups' keys
  int32_t exchange_id = 0;  // key
  int32_t camp = 0;
  int32_t prestige_lvl = 0;
  Array<Array<int32_t>> consume;
  Array<int32_t> get;
  float score_rate = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CampExchangeData>> CampExchangeDataConfigDic;
  static Ptr<CampExchangeData> GetExchangeData(Key id);
  static void InitConfigs(Rows<CampExchangeData>& rows);
};

// One item of the camp conversion shop. Asset "Campexchange_value".
struct Campexchange_value {
  // @fields Campexchange_value
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t campid = 0;
  int32_t reward = 0;
  int32_t count = 0;
  Array<Array<int32_t>> consume;
  int32_t prestige_lv = 0;
  int32_t discount = 0;
  double score_rate = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Campexchange_value>> CampExchangeConfigDic;
  static Ptr<Campexchange_value> GetCampExchange(Key id);
  // The camp's items by ascending reward, equal rewards in table order.
  static Rows<Campexchange_value> GetExchangedataById(int32_t campId);
  static void InitConfigs(Rows<Campexchange_value>& rows);
};

// One escort task. Asset "Camp_Escort_Task".
struct CampEscortTaskData {
  // @fields CampEscortTaskData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t task_id = 0;  // key
  int32_t line_id = 0;
  int32_t appect_npcId = 0;
  int32_t commit_npcId = 0;
  Array<Array<int32_t>> reward_id;
  Array<Array<int32_t>> star4_reward;
  Array<Array<int32_t>> star5_reward;
  Text dest;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<CampEscortTaskData>> CampEscortTaskDataConfigDic;
  static OrderedDict<int32_t, Ptr<CampEscortTaskData>> CampLineIDEscortTaskDataConfigDic;
  static Ptr<CampEscortTaskData> GetCampEscortTaskData(Key id);
  static Ptr<CampEscortTaskData> GetLineIDCampEscortTaskData(int32_t line);
  static void GetCampEscortTaskAllNPC(bool giving, std::vector<int32_t>& npcs);
  static void InitConfigs(Rows<CampEscortTaskData>& rows);
};

// Escort constants. Asset "Camp_Escort_Constant".
struct CampEscortConstantData {
  // @fields CampEscortConstantData
  using Key = int32_t;     // the type of the lookups' keys
  int32_t escort_max = 0;  // key
  Array<int32_t> accept_cost;
  Array<int32_t> refresh_cost;
  int32_t punishment_cd = 0;
  Array<int32_t> task_lineRefresh;
  int32_t refresh_max_count = 0;
  int32_t fullstart_num = 0;
  int32_t loot_num = 0;
  Array<int32_t> rob_lost_rate;
  Text info;
  Array<int32_t> exrob_lost_rate;
  int32_t rob_losesafe_time = 0;
  int32_t rob_winsafe_time = 0;
  Array<Array<int32_t>> rob_reward;
  int32_t chest_livetime = 0;
  Array<Array<int32_t>> refresh_rate;
  Array<Array<int32_t>> robmove_speed;
  Array<Array<int32_t>> start_time;
  int32_t rate = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CampEscortConstantData>> CampEscortConstantDataConfigDic;
  static Ptr<CampEscortConstantData> GetCampEscortConstantData();
  static void InitConfigs(Rows<CampEscortConstantData>& rows);
};

// The camp experience (security) tasks of one level band. Asset "Camp_ExpTask".
struct CampExpTaskData {
  // @fields CampExpTaskData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<int32_t> Tasks;
  int32_t task_number = 0;
  Array<Array<double>> task_Multiple;
  Array<int32_t> Refresh_consume;
  Array<int32_t> quick_consume;
  Array<int32_t> double_consume;
  // @end fields

  static OrderedDict<Key, Ptr<CampExpTaskData>> CampExpTaskDataConfigDic;
  static Ptr<CampExpTaskData> GetCampTasksecurityData(Key id);
  static void InitConfigs(Rows<CampExpTaskData>& rows);
};

// Camp-battle constants. Asset "campBattle_Const".
struct CampBattleConstant {
  // @fields CampBattleConstant
  Array<int32_t> Refresh_consume;
  Array<int32_t> openTime;
  int32_t prepareSec = 0;
  int32_t durationMin = 0;
  int32_t reviveCd = 0;
  Array<Array<float>> lightWall;
  Array<Array<float>> energyShield;
  Array<Array<float>> prepareArea;
  Array<Array<float>> ResumePos;
  Array<int32_t> ClearReviveCDcost;
  Array<int32_t> Score;
  // @end fields

  static Ptr<CampBattleConstant> CampConstantConfig;
  static Ptr<CampBattleConstant> GetCampBattleConstantData() { return CampConstantConfig; }
  static void InitConfigs(Rows<CampBattleConstant>& rows);
};

// One rank band of the camp battle. Asset "campBattleRankReward".
struct CampBattleRankReward {
  // @fields CampBattleRankReward
  int32_t id = 0;
  Array<int32_t> rankInterval;
  int32_t reward = 0;
  // @end fields

  static Rows<CampBattleRankReward> CampBattleRankRewardConfig;
  static const Rows<CampBattleRankReward>& GetCampBattleRankRewardData() { return CampBattleRankRewardConfig; }
  // The first band whose [best, worst] holds rank index + 1.
  static Ptr<CampBattleRankReward> GetCampBattleRankRewardByRank(int32_t index);
  static void InitConfigs(Rows<CampBattleRankReward>& rows);
};

// One stronghold of the camp battle. Asset "campBattleStrongHold".
struct CampBattleStrongHold {
  // @fields CampBattleStrongHold
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t campId = 0;
  Array<float> position;
  int32_t revivePoint = 0;
  Array<float> RebornPos;
  int32_t mapId = 0;
  int32_t npcId = 0;
  int32_t isLeader = 0;
  int32_t priority = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CampBattleStrongHold>> CampBattleStrongConfigDic;
  static Ptr<CampBattleStrongHold> GetBattleStrongByNpcId(int32_t npcId);
  // The camp's boss (priority 3), elite points (2), and points of priority 1 or 2.
  static Ptr<CampBattleStrongHold> GetCampBoss(int32_t campId);
  static Rows<CampBattleStrongHold> GetCampCream(int32_t campId);
  static Rows<CampBattleStrongHold> GetCampMonsters(int32_t campId);
  static void InitConfigs(Rows<CampBattleStrongHold>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<CampBaseData>();
template <>
const TableType& TableOf<CampData>();
template <>
const TableType& TableOf<CampConstant>();
template <>
const TableType& TableOf<CampExchangeData>();
template <>
const TableType& TableOf<Campexchange_value>();
template <>
const TableType& TableOf<CampEscortTaskData>();
template <>
const TableType& TableOf<CampEscortConstantData>();
template <>
const TableType& TableOf<CampExpTaskData>();
template <>
const TableType& TableOf<CampBattleConstant>();
template <>
const TableType& TableOf<CampBattleRankReward>();
template <>
const TableType& TableOf<CampBattleStrongHold>();
// @end table types

}  // namespace Config
