#pragma once
// Equipment tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/EquipTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <array>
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

// One row per equipment item. Asset "Equip_base".
struct EquipBaseData {
  // @fields EquipBaseData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t item_id = 0;  // key
  int32_t job = 0;
  int32_t max_streng = 0;
  int32_t equip_limit = 0;
  Text skill_info;  // text id
  Array<Array<int32_t>> skill_id;
  Array<Array<int32_t>> SP_Skill;
  Array<Text> SP_SkillID;
  // @end fields

  enum class OccupationType : int32_t { 坦克 = 1, 战士 = 2, 杀手 = 3, 射手 = 4, 法师 = 5, 辅助 = 6, 战法 = 7, 战射 = 8 };

  // Occupation -> text id of its name.
  static inline const std::vector<std::pair<int32_t, std::string>> Occupation = {
      {1, "-1001501"}, {2, "-1001502"}, {3, "-1001503"}, {4, "-1001504"},
      {5, "-1001505"}, {6, "-1001506"}, {7, "-1001507"}, {8, "-1001508"}};
  static OrderedDict<Key, Ptr<EquipBaseData>> EquipBaseConfigDic_ByID;
  static OrderedDict<int32_t, Rows<EquipBaseData>> EquipBaseConfigDic_ByJob;
  static Ptr<EquipBaseData> GetEquipBaseDataByID(Key id);
  // Clears `list`, then adds the job's rows in table order.
  static void GetEquipBaseDataByJob(int32_t job, Rows<EquipBaseData>& list);
  // The occupation's name; empty outside 1 to 8.
  static std::string GetEquipOccupationName(int32_t job);
  // The last [level, skill id] of the equipment's skill_id; absent for an id
  // without a row or without skills.
  static Array<int32_t> GetLastEquipSkillDataByID(int32_t itemId);
  // Clears `list`, then adds the skill ids of the equipment if its job is
  // the occupation (the level does not narrow the list).
  static void GetEquipPropertIDListByCurrentLv(int32_t itemId, int32_t occupation, int32_t level,
                                               std::vector<int32_t>& list);
  // Clears `list`, then adds [level, skill id] of every skill at or below the
  // level (isMinOrMax 0) or above it (otherwise).
  static void GetEquipPropertLvAndIDListByCurrentLv(int32_t itemId, int32_t occupation, int32_t level,
                                                    int32_t isMinOrMax, std::vector<std::array<int32_t, 2>>& list);
  static void InitConfigs(Rows<EquipBaseData>& rows);
};

// One row per (quality, level) of equipment. Asset "Equip_level".
struct EquipLevelData {
  // @fields EquipLevelData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t quility = 0;
  int32_t level = 0;
  Array<Array<int32_t>> consume;
  Array<Array<int32_t>> job_property;
  // @end fields

  static OrderedDict<Key, Ptr<EquipLevelData>> EquipLevelConfigDic;
  static OrderedDict<int32_t, Rows<EquipLevelData>> EquipLevelConfigDicBy_Quality;
  static Ptr<EquipLevelData> GetEquipLevelDataByID(Key id);
  static void GetEquipLevelDataByQuility(int32_t quality, Rows<EquipLevelData>& list);
  // The quality's first row of that level.
  static Ptr<EquipLevelData> GetEquipLevelDataByLvAndQuility(int32_t level, int32_t quality);
  // 0 at the quality's last level; else the first higher level, or
  // INT32_MIN when none is higher (also for a quality without rows).
  static int32_t GetNextEquipLevelDataByQuility(int32_t quality, int32_t level);
  static void InitConfigs(Rows<EquipLevelData>& rows);
};

// One property set. Asset "Equip_property".
struct EquipPropertyData {
  // @fields EquipPropertyData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t level = 0;
  Array<Array<int32_t>> prop_add;
  // @end fields

  static OrderedDict<Key, Ptr<EquipPropertyData>> EquipPropertyConfigDic;
  enum class PropretyType : int32_t {
    生命值 = 1, 物理攻击 = 2, 物理防御 = 3, 特殊攻击 = 4, 特殊防御 = 5, 命中率 = 6, 闪避率 = 7, 暴击率 = 8,
    抗暴率 = 9, 伤害加成 = 10, 伤害减免 = 11, 攻击速度 = 12, 移动速度 = 13, 攻击距离 = 14, 警戒范围 = 15
  };
  static Ptr<EquipPropertyData> GetEquipPropertyDataByPropertyID(Key id);
  // The PropretyType name of the value; none outside 1 to 15.
  static std::optional<std::string> GetPropretyName(int32_t type);
  static void InitConfigs(Rows<EquipPropertyData>& rows);
};

// One equipment skill. Asset "Equip_skill".
struct EquipSkillData {
  // @fields EquipSkillData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<int32_t> pet_depa1;
  Array<Array<int32_t>> effect_attr;
  // @end fields

  static OrderedDict<Key, Ptr<EquipSkillData>> EquipSkillConfigDic;
  static Ptr<EquipSkillData> GetEquipSkillData(Key id);
  static void InitConfigs(Rows<EquipSkillData>& rows);
};

// One strengthen level, shared by all equipment. Asset "Equip_strong".
struct EquipStrongData {
  // @fields EquipStrongData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t lv = 0;       // key
  Array<Array<int32_t>> cost_items;
  int32_t add_lv = 0;
  Array<int32_t> protect_cost;
  int32_t lose_rank = 0;
  int32_t lose_rank_value = 0;
  int32_t score = 0;
  int32_t succ_score = 0;
  int32_t attr_rate = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EquipStrongData>> EquipStrongConfigDic;
  static Ptr<EquipStrongData> GetEquipStrongData(Key id);
  // The row of level (row count - 1); null when the levels are not 0, 1, ...
  static Ptr<EquipStrongData> GetMaxEquipStrongData();
  // [first, last]: the first run of levels that take a protection item;
  // [0, 0] without one.
  static std::vector<int32_t> GetUseSpecialPropLvLimit();
  static void InitConfigs(Rows<EquipStrongData>& rows);
};

// Experience per strengthen level. Asset "equipment_lvl".
struct EquipmentLvl {
  // @fields EquipmentLvl
  using Key = int64_t;  // the type of the lookups' keys
  int32_t lvl_id = 0;   // key
  int32_t equ_exp = 0;
  int32_t equ_allexp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EquipmentLvl>> EquipmentLvlConfigDic;
  static Ptr<EquipmentLvl> GetItem(Key id);
  static void InitConfigs(Rows<EquipmentLvl>& rows);
};

// One row per equipment item. Asset "equipment_main".
struct EquipmentMain {
  // @fields EquipmentMain
  using Key = int64_t;  // the type of the lookups' keys
  int32_t equ_id = 0;   // key
  Text equ_name;
  Array<int32_t> equ_awak;
  Array<int32_t> equ_synthesis;
  int32_t equ_max = 0;
  Array<int32_t> indivi_id;
  int32_t hp = 0;
  int32_t att_1 = 0;
  int32_t def_1 = 0;
  int32_t att_2 = 0;
  int32_t def_2 = 0;
  int32_t att_speed = 0;
  float grow_hp = 0;
  float grow_att_1 = 0;
  float grow_def_1 = 0;
  float grow_att_2 = 0;
  float grow_def_2 = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EquipmentMain>> EquipmentMainConfigDic;
  // Runs of consecutive rows of one awakening group.
  static std::vector<Rows<EquipmentMain>> ConfigArrayList;
  static Ptr<EquipmentMain> GetItem(Key id);
  static void InitConfigs(Rows<EquipmentMain>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<EquipBaseData>();
template <>
const TableType& TableOf<EquipLevelData>();
template <>
const TableType& TableOf<EquipPropertyData>();
template <>
const TableType& TableOf<EquipSkillData>();
template <>
const TableType& TableOf<EquipStrongData>();
template <>
const TableType& TableOf<EquipmentLvl>();
template <>
const TableType& TableOf<EquipmentMain>();
// @end table types

}  // namespace Config
