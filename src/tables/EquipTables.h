#pragma once
// Equipment tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/EquipTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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
  std::string skill_info;  // text id
  Array<Array<int32_t>> skill_id;
  Array<Array<int32_t>> SP_Skill;
  Array<std::string> SP_SkillID;
  // @end fields

  static OrderedDict<Key, Ptr<EquipBaseData>> EquipBaseConfigDic_ByID;
  static Ptr<EquipBaseData> GetEquipBaseDataByID(Key id);
  static void InitConfigs(Rows<EquipBaseData>& rows);
};

// One row per (quality, level) of equipment. Asset "Equip_level".
struct EquipLevelData {
  // @fields EquipLevelData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  int32_t quility = 0;
  int32_t level = 0;
  Array<Array<int32_t>> consume;
  Array<Array<int32_t>> job_property;
  // @end fields

  static OrderedDict<Key, Ptr<EquipLevelData>> EquipLevelConfigDic;
  static Ptr<EquipLevelData> GetEquipLevelDataByID(Key id);
  static void InitConfigs(Rows<EquipLevelData>& rows);
};

// One property set. Asset "Equip_property".
struct EquipPropertyData {
  // @fields EquipPropertyData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  int32_t level = 0;
  Array<Array<int32_t>> prop_add;
  // @end fields

  static OrderedDict<Key, Ptr<EquipPropertyData>> EquipPropertyConfigDic;
  static Ptr<EquipPropertyData> GetEquipPropertyDataByPropertyID(Key id);
  static void InitConfigs(Rows<EquipPropertyData>& rows);
};

// One equipment skill. Asset "Equip_skill".
struct EquipSkillData {
  // @fields EquipSkillData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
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
  int32_t lv = 0;  // key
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
  static void InitConfigs(Rows<EquipStrongData>& rows);
};

// Experience per strengthen level. Asset "equipment_lvl".
struct EquipmentLvl {
  // @fields EquipmentLvl
  using Key = int64_t;  // the type of the lookups' keys
  int32_t lvl_id = 0;  // key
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
  int32_t equ_id = 0;  // key
  std::string equ_name;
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
