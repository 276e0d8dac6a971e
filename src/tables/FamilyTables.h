#pragma once
// Family, team and treasure-dig tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/FamilyTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One family level. Asset "Family_Lvl".
struct FamilyLvl {
  // @fields FamilyLvl
  using Key = int64_t;    // the type of the lookups' keys
  int32_t family_lv = 0;  // key
  int32_t family_population = 0;
  int32_t Deputy_Number = 0;
  int32_t Captain_Number = 0;
  int32_t Elites_Number = 0;
  int32_t Upgrade = 0;
  int32_t Help_Number = 0;
  int32_t Help_Other = 0;
  int32_t Family_capital = 0;
  Text Up_DES;
  // @end fields

  static OrderedDict<Key, Ptr<FamilyLvl>> FamilyLvlConfigDic;
  static Ptr<FamilyLvl> GetItem(Key id);
  static void InitConfigs(Rows<FamilyLvl>& rows);
};

// The family pet boss constants. Asset "Family_actiy_BOSS_Constant".
struct FamilyActiyBossConstant {
  // @fields FamilyActiyBossConstant
  int32_t constant_ID = 0;
  Array<int32_t> start_Time;
  Array<int32_t> End_Time;
  int32_t Keep_Time = 0;
  int32_t unlock_lv = 0;
  int32_t battle_CD = 0;
  int32_t clear_CD = 0;
  Array<Text> BOSS_Lv_Name;  // text id
  Array<int32_t> cost_Exp;
  // @end fields

  static Rows<FamilyActiyBossConstant> FamilyActiyBossConstantConfigDic;
  static Ptr<FamilyActiyBossConstant> GetItemDefault();
  static void InitConfigs(Rows<FamilyActiyBossConstant>& rows);
};

// One way of feeding the boss. Asset "family_actiy_boss_feed".
struct FamilyActiyBossFeed {
  // @fields FamilyActiyBossFeed
  using Key = int32_t;    // the type of the lookups' keys
  int32_t Feed_Type = 0;  // key
  int32_t Feed_Time = 0;
  Array<int32_t> Consume;
  int32_t Feed_Exp = 0;
  int32_t Feed_Crit = 0;
  int32_t Feed_contribution = 0;
  // @end fields

  // Values of Feed_Type.
  enum class FeedType : int32_t { 普通 = 1, 高级 = 2 };

  static OrderedDict<Key, Ptr<FamilyActiyBossFeed>> FamilyActiyBossFeedConfigDic;
  static Ptr<FamilyActiyBossFeed> GetItem(Key id);
  static Ptr<FamilyActiyBossFeed> GetItem(FeedType type) { return GetItem(static_cast<Key>(type)); }
  static void InitConfigs(Rows<FamilyActiyBossFeed>& rows);
};

// One boss level. Asset "family_actiy_boss_main".
struct FamilyActiyBossMain {
  // @fields FamilyActiyBossMain
  using Key = int64_t;  // the type of the lookups' keys
  int32_t BOSS_lv = 0;  // key
  Array<int32_t> monster_main_ID;
  Array<int32_t> reward_ID1;
  Array<int32_t> reward_ID2;
  Array<int32_t> reward_ID_NO1;
  Array<int32_t> reward_ID_NO2;
  Array<int32_t> reward_ID_NO3;
  Array<int32_t> reward_ID_kill;
  Array<int32_t> reward_ID_Show;
  // @end fields

  static OrderedDict<Key, Ptr<FamilyActiyBossMain>> FamilyActiyBossMainConfigDic;
  static Ptr<FamilyActiyBossMain> GetItem(Key id);
  static void InitConfigs(Rows<FamilyActiyBossMain>& rows);
};

// One fort of the family battle. Asset "family_battle".
struct FamilyBattle {
  // @fields FamilyBattle
  int32_t Id = 0;
  int32_t CityId = 0;
  Array<float> Pos;
  float Radius = 0;
  float Radius2 = 0;
  Array<float> RebornPos;
  Array<int32_t> ShopItems;
  // @end fields

  static OrderedDict<int32_t, Ptr<FamilyBattle>> FortsByFortIdDic;
  static OrderedDict<int32_t, Rows<FamilyBattle>> FortsByCityDic;
  static OrderedDict<int32_t, Ptr<FamilyBattle>> RebornDataByCityDic;
  static OrderedDict<int32_t, Array<int32_t>> ShopItemsByCityDic;
  static const Rows<FamilyBattle>* GetCityForts(int32_t id);
  static void InitConfigs(Rows<FamilyBattle>& rows);
};

// The family battle constants. Asset "family_Battle_Const".
struct FamilyBattleConst {
  // @fields FamilyBattleConst
  Array<int32_t> FamilyBattle_Open_time;
  Array<int32_t> FamilyBattle_tasks;
  Array<Array<int32_t>> reviveTime;
  Array<int32_t> ClearReviveCDcost;
  Array<Array<int32_t>> family_posts;
  // @end fields

  static Ptr<FamilyBattleConst> familyBattleConst;
  static Ptr<FamilyBattleConst> GetIConst() { return familyBattleConst; }
  static void InitConfigs(Rows<FamilyBattleConst>& rows);
};

// One team target. Asset "Team_goal".
struct TeamData {
  // @fields TeamData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t CloneID = 0;  // key
  Text city_name;       // text id
  int32_t MaxUserNum = 0;
  int32_t type_id = 0;
  int32_t ref_id = 0;
  int32_t group_id = 0;
  int32_t class_id = 0;
  int32_t img_id = 0;
  Text CopyNText_id;
  // @end fields

  enum TargetType : int32_t { 自定义 = 0, 组队副本 = 1, 全民挑战 = 2, 世界BOSS = 3, 空投大战 = 4 };
  enum CopyNdType : int32_t { 简单 = 1, 困难 = 2, 冠军 = 3 };

  static OrderedDict<Key, Ptr<TeamData>> TeamDataConfigDic;
  // Targets grouped by group_id, groups in the order of their first target.
  static std::vector<Rows<TeamData>> TeamDatasList;
  static Ptr<TeamData> FreeTarget;  // the last target of kind 0
  static Ptr<TeamData> GetItem(Key id);
  static Ptr<TeamData> GetTeamData(Key id) { return GetItem(id); }
  static Ptr<TeamData> GetTeamDataByCopyID(int32_t copyId);
  static std::string GetCopyNameStr(const TeamData& target);
  static std::string GetCopyDifficultyStr(const TeamData& target);
  static std::string GetTitleByType(int32_t kind);
  // The targets of keys 1, 2, ... with a repeated group shown once (its
  // first target), except in class 3; the first form only of one class.
  static Rows<TeamData> GetTeamDataByTypeId(int32_t classId);
  static Rows<TeamData> GetTeamDataBy_DeRepeat();
  static int32_t GetClassIdByCloneId(int32_t id);
  static void InitConfigs(Rows<TeamData>& rows);
};

// One treasure map. Asset "PyratsMain".
struct PyratsMain {
  // @fields PyratsMain
  using Key = int32_t;    // the type of the lookups' keys
  int32_t pyrats_id = 0;  // key
  int32_t quality = 0;
  Array<Array<float>> position;
  Array<Array<int32_t>> trigger_event;
  // @end fields

  static OrderedDict<Key, Ptr<PyratsMain>> PyratsMainConfigDic;
  static Ptr<PyratsMain> GetItem(Key id);
  static Ptr<PyratsMain> GetItemByQuality(int32_t quality);
  static void InitConfigs(Rows<PyratsMain>& rows);
};

// One dig battle. Asset "PyratsBattle".
struct PyratsBattle {
  // @fields PyratsBattle
  using Key = int32_t;    // the type of the lookups' keys
  int32_t battle_id = 0;  // key
  int32_t live_time = 0;
  int32_t npc_id = 0;
  Array<float> center;
  Array<Array<int32_t>> monster_id;
  int32_t capture_rate = 0;
  Array<Array<int32_t>> capture_pet;
  int32_t user_exp = 0;
  int32_t pet_exp = 0;
  int32_t drop = 0;
  int32_t field_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PyratsBattle>> PyratsBattleConfigDic;
  static Ptr<PyratsBattle> GetItem(Key id);
  static void InitConfigs(Rows<PyratsBattle>& rows);
};

// One dig event. Asset "PyratsEvents".
struct PyratsEvents {
  // @fields PyratsEvents
  using Key = int32_t;   // the type of the lookups' keys
  int32_t event_id = 0;  // key
  int32_t type = 0;
  int32_t event_value = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PyratsEvents>> PyratsEventsConfigDic;
  static Ptr<PyratsEvents> GetItem(Key id);
  static void InitConfigs(Rows<PyratsEvents>& rows);
};

// One treasure-map synthesis. Asset "PyratsSynthesis".
struct PyratsSynthesis {
  // @fields PyratsSynthesis
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Id = 0;       // key
  int32_t quality = 0;
  Array<Array<int32_t>> cost_items;
  // @end fields

  static OrderedDict<Key, Ptr<PyratsSynthesis>> PyratsSynthesisConfigDic;
  static Ptr<PyratsSynthesis> GetItem(Key id);
  // Once per cost_items entry that consumes the item.
  static Rows<PyratsSynthesis> GetItemByItemID(int32_t itemId);
  static void InitConfigs(Rows<PyratsSynthesis>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<FamilyLvl>();
template <>
const TableType& TableOf<FamilyActiyBossConstant>();
template <>
const TableType& TableOf<FamilyActiyBossFeed>();
template <>
const TableType& TableOf<FamilyActiyBossMain>();
template <>
const TableType& TableOf<FamilyBattle>();
template <>
const TableType& TableOf<FamilyBattleConst>();
template <>
const TableType& TableOf<TeamData>();
template <>
const TableType& TableOf<PyratsMain>();
template <>
const TableType& TableOf<PyratsBattle>();
template <>
const TableType& TableOf<PyratsEvents>();
template <>
const TableType& TableOf<PyratsSynthesis>();
// @end table types

}  // namespace Config
