#pragma once
// Boss, challenge-club and lighthouse tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/BossTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One world boss. Asset "Boss_battle".
struct BossBattleData {
  // @fields BossBattleData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t map_id = 0;
  int32_t mirrorNpcId = 0;
  int32_t fbNpcId = 0;
  Text copy_name;  // text id
  int32_t boss_icon = 0;
  int32_t pet_depa_1 = 0;
  int32_t pet_depa_2 = 0;
  Array<int32_t> unit_revive;
  int32_t unit_CountdownTime = 0;
  int32_t battle_map = 0;
  Array<float> born_point;
  Array<float> center;
  Array<float> boss_pathfinding;
  int32_t unit_level = 0;
  Array<Array<int32_t>> unit_monsterid;
  int32_t battle_time = 0;
  Array<Array<Text>> Boss_Talk;
  int32_t player_lvl = 0;
  int32_t pet_lvl = 0;
  int32_t FirstKill_reward = 0;
  int32_t LastKill_reward = 0;
  int32_t battle_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<BossBattleData>> BossbattleDataConfigDic;
  static Ptr<BossBattleData> GetBossData(Key id);
  static void InitConfigs(Rows<BossBattleData>& rows);
};

// One inspiration step. Asset "Boss_Inspire".
struct BossInspireData {
  // @fields BossInspireData
  using Key = int32_t;      // the type of the lookups' keys
  int32_t Inspire_num = 0;  // key
  int32_t cost = 0;
  int32_t damage_add = 0;
  // @end fields

  static OrderedDict<Key, Ptr<BossInspireData>> BossInspireDataConfigDic;
  static Ptr<BossInspireData> GetBossInspireData(Key id);
  static void InitConfigs(Rows<BossInspireData>& rows);
};

// One reward band of a world boss. Asset "Boss_RankReward".
struct BossRankRewardData {
  // @fields BossRankRewardData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t Boss_ID = 0;
  int32_t Reward_type = 0;
  Array<int32_t> Boss_Rank;
  int32_t Boss_Reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<BossRankRewardData>> BossRankRewardDataConfigDic_ID;
  // Boss_ID -> the boss's bands in table order.
  static OrderedDict<int32_t, Rows<BossRankRewardData>> BossRankRewardDataConfigDic_BossID;
  static Ptr<BossRankRewardData> GetBossRankRewardData_ByID(Key id);
  // Clears `list`, then adds the boss's bands.
  static void GetBossRankRewardData_BossID(int32_t bossId, Rows<BossRankRewardData>& list);
  // The boss's first band that covers the rank: [r, r] rank r, [a, b] with
  // a < b the ranks a to b, [a, b] with a > b rank a and every worse one.
  static Ptr<BossRankRewardData> GetBossRankRewardData_BossID(int32_t bossId, int32_t rank);
  static void InitConfigs(Rows<BossRankRewardData>& rows);
};

// One challenge club. Asset "Road_Hall".
struct RoadHall {
  // @fields RoadHall
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Hall_id = 0;  // key
  Text Hall_name;       // text id
  int32_t type = 0;
  Text Hall_info;
  int32_t First_Task = 0;
  Array<Array<int32_t>> Progress_Award;
  int32_t city_id = 0;
  Array<float> library_seat;
  Array<float> Patriarchal_Stance;
  Array<float> pet_Stance;
  Array<float> statue_Stance;
  // @end fields

  static OrderedDict<Key, Ptr<RoadHall>> RoadHallConfigDic;
  // Club 0 is a placeholder named "-无-" unless the table has a club 0.
  static Ptr<RoadHall> GetRoadHall(Key id);
  static Rows<RoadHall> GetRoadHallByCityId(int32_t cityId);
  static void InitConfigs(Rows<RoadHall>& rows);
};

// One club boss. Asset "RoadHall_battle".
struct ClubBattleData {
  // @fields ClubBattleData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t RoadHall_id = 0;
  Text monster_name;  // text id
  int32_t NpcId = 0;
  Text ClubMasterIcon;
  int32_t Type = 0;
  int32_t fbNpcId = 0;
  int32_t Level_limits = 0;
  Array<Array<int32_t>> unit_monsterid;
  int32_t unit_level = 0;
  Array<float> born_point;
  int32_t battle_map = 0;
  Array<float> center;
  int32_t Refresh_time = 0;
  int32_t LastKill_reward = 0;
  Text hall_intr;
  // @end fields

  static OrderedDict<Key, Ptr<ClubBattleData>> ClubBattleDataConfigDic_ByBossID;
  // Type -> the bosses of that kind in table order.
  static OrderedDict<int32_t, Rows<ClubBattleData>> ClubBattleDataConfigDic_ByType;
  static Ptr<ClubBattleData> GetClubBattleData(Key id);
  static Ptr<ClubBattleData> GetClubBattleData(int32_t type, int32_t bossId);
  // Clears `list`, then adds the kind's bosses sorted by id (stable); logs
  // "#道馆# RoadHall_battle.json中无配置！" when the kind has none.
  static void GetAllClubBattleData(int32_t type, Rows<ClubBattleData>& list);
  // The club of the first boss whose map NPC is the NPC; 0 without one.
  static int32_t GetRoadHallIdByNpcId(int32_t npcId);
  static void InitConfigs(Rows<ClubBattleData>& rows);
};

// One reward band of a club boss. Asset "RoadHall_RankReward".
struct ClubBossRankRewardData {
  // @fields ClubBossRankRewardData
  int32_t id = 0;
  int32_t Boss_id = 0;
  Array<int32_t> Boss_Rank;
  int32_t Boss_Reward = 0;
  // @end fields

  static OrderedDict<int32_t, Rows<ClubBossRankRewardData>> ClubBossRankRewardDataConfigDic;
  static const Rows<ClubBossRankRewardData>* GetAllClubBossRankRewardData(int32_t id);
  // The boss's first band covering the rank, as for world bosses.
  static Ptr<ClubBossRankRewardData> GetClubBossRankRewardData(int32_t bossId, int32_t rank);
  static void InitConfigs(Rows<ClubBossRankRewardData>& rows);
};

// One emblem; there is one per pet type, and the emblem id is the pet type (its name comes from the pet type table). Asset "RoadHall_Medal".
struct ClubEmblemData {
  // @fields ClubEmblemData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text name;
  Text icon;
  // @end fields

  static OrderedDict<Key, Ptr<ClubEmblemData>> ClubEmblemDataConfigDic;
  static Ptr<ClubEmblemData> GetClubEmblemData(Key id);
  static void InitConfigs(Rows<ClubEmblemData>& rows);
};

// One emblem level, shared by all emblems. Asset "RoadHall_MedalLv".
struct ClubEmblemLevelUpData {
  // @fields ClubEmblemLevelUpData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t level = 0;    // key
  int32_t Exp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ClubEmblemLevelUpData>> ClubEmblemLevelUpDataConfigDic;
  static Ptr<ClubEmblemLevelUpData> GetClubEmblemLevelUpData(Key id);
  // The last level in table order; null without rows.
  static Ptr<ClubEmblemLevelUpData> GetLastEmblemLevelUpData();
  static void InitConfigs(Rows<ClubEmblemLevelUpData>& rows);
};

// The bonus of one emblem at one level. Asset "RoadHall_MedalProp".
struct ClubEmblemPropertyData {
  // @fields ClubEmblemPropertyData
  int32_t id = 0;
  int32_t medal_Id = 0;
  int32_t level = 0;
  Array<Array<int32_t>> add_prop;
  // @end fields

  static OrderedDict<int32_t, Rows<ClubEmblemPropertyData>> ClubEmblemPropertyDataConfigDIC;
  enum class PropretyType : int32_t {
    生命值 = 1, 攻击 = 2, 物理防御 = 3, 特攻 = 4, 特防 = 5, 命中率 = 6, 闪避率 = 7, 暴击率 = 8,
    抗暴率 = 9, 伤害加成 = 10, 伤害减免 = 11, 攻击速度 = 12, 移动速度 = 13, 攻击距离 = 14, 警戒范围 = 15
  };
  static const Rows<ClubEmblemPropertyData>* GetClubEmblemAllPropertyData(int32_t id);
  static Ptr<ClubEmblemPropertyData> GetClubEmblemPropertyData(int32_t emblemId, int32_t level);
  static std::optional<std::string> GetPropretyName(int32_t type);
  static void InitConfigs(Rows<ClubEmblemPropertyData>& rows);
};

// The challenge clubs' constants, one row. Asset "RoadHall_Constant".
struct RoadHallConstantData {
  // @fields RoadHallConstantData
  using Key = int32_t;             // the type of the lookups' keys
  int32_t GlobalMaxDareCount = 0;  // key
  int32_t GlobalRefreshTime = 0;
  float RobGainDmgPer = 0;
  int32_t Cost = 0;
  int32_t MaxRobRecordCount = 0;
  int32_t KillRecordMaxCount = 0;
  // @end fields

  static OrderedDict<Key, Ptr<RoadHallConstantData>> RoadHallConstantDataConfigDic;
  // The table's first row, or null.
  static Ptr<RoadHallConstantData> GetRoadHallConstantData();
  static void InitConfigs(Rows<RoadHallConstantData>& rows);
};

// One floor of the lighthouse. Asset "light_house".
struct LightHouseData {
  // @fields LightHouseData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t layer = 0;    // key
  Array<Array<int32_t>> boss_info;
  Array<Array<int32_t>> monster_info;
  int32_t team_challenge = 0;
  int32_t challenge_limit = 0;
  int32_t isCheckpoint = 0;
  int32_t time_limit = 0;
  int32_t battle_field = 0;
  int32_t notify_limit = 0;
  int32_t reward_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<LightHouseData>> LightHouseConfigDic;
  static Ptr<LightHouseData> GetItemByLayer(Key id);
  static void InitConfigs(Rows<LightHouseData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<BossBattleData>();
template <>
const TableType& TableOf<BossInspireData>();
template <>
const TableType& TableOf<BossRankRewardData>();
template <>
const TableType& TableOf<RoadHall>();
template <>
const TableType& TableOf<ClubBattleData>();
template <>
const TableType& TableOf<ClubBossRankRewardData>();
template <>
const TableType& TableOf<ClubEmblemData>();
template <>
const TableType& TableOf<ClubEmblemLevelUpData>();
template <>
const TableType& TableOf<ClubEmblemPropertyData>();
template <>
const TableType& TableOf<RoadHallConstantData>();
template <>
const TableType& TableOf<LightHouseData>();
// @end table types

}  // namespace Config
