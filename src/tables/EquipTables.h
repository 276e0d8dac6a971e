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
  int32_t item_id = 0;  // key
  int32_t job = 0;
  int32_t max_streng = 0;
  int32_t equip_limit = 0;
  std::string skill_info;  // text id
  Array<Array<int32_t>> skill_id;
  Array<Array<int32_t>> SP_Skill;
  Array<std::string> SP_SkillID;
  // @end fields

  static OrderedDict<int32_t, Ptr<EquipBaseData>> EquipBaseConfigDic_ByID;
  static Ptr<EquipBaseData> GetEquipBaseDataByID(int32_t id);
  static void InitConfigs(Rows<EquipBaseData>& rows);
};

// One row per (quality, level) of equipment. Asset "Equip_level".
struct EquipLevelData {
  // @fields EquipLevelData
  int32_t id = 0;  // key
  int32_t quility = 0;
  int32_t level = 0;
  Array<Array<int32_t>> consume;
  Array<Array<int32_t>> job_property;
  // @end fields

  static OrderedDict<int32_t, Ptr<EquipLevelData>> EquipLevelConfigDic;
  static Ptr<EquipLevelData> GetEquipLevelDataByID(int32_t id);
  static void InitConfigs(Rows<EquipLevelData>& rows);
};

// One property set. Asset "Equip_property".
struct EquipPropertyData {
  // @fields EquipPropertyData
  int32_t id = 0;  // key
  int32_t level = 0;
  Array<Array<int32_t>> prop_add;
  // @end fields

  static OrderedDict<int32_t, Ptr<EquipPropertyData>> EquipPropertyConfigDic;
  static Ptr<EquipPropertyData> GetEquipPropertyDataByPropertyID(int32_t id);
  static void InitConfigs(Rows<EquipPropertyData>& rows);
};

// One equipment skill. Asset "Equip_skill".
struct EquipSkillData {
  // @fields EquipSkillData
  int32_t id = 0;  // key
  Array<int32_t> pet_depa1;
  Array<Array<int32_t>> effect_attr;
  // @end fields

  static OrderedDict<int32_t, Ptr<EquipSkillData>> EquipSkillConfigDic;
  static Ptr<EquipSkillData> GetEquipSkillData(int32_t id);
  static void InitConfigs(Rows<EquipSkillData>& rows);
};

// One strengthen level, shared by all equipment. Asset "Equip_strong".
struct EquipStrongData {
  // @fields EquipStrongData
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

  static OrderedDict<int32_t, Ptr<EquipStrongData>> EquipStrongConfigDic;
  static Ptr<EquipStrongData> GetEquipStrongData(int32_t id);
  static void InitConfigs(Rows<EquipStrongData>& rows);
};

// Experience per strengthen level. Asset "equipment_lvl".
struct EquipmentLvl {
  // @fields EquipmentLvl
  int32_t lvl_id = 0;  // key
  int32_t equ_exp = 0;
  int32_t equ_allexp = 0;
  // @end fields

  static OrderedDict<int64_t, Ptr<EquipmentLvl>> EquipmentLvlConfigDic;
  static Ptr<EquipmentLvl> GetItem(int64_t id);
  static void InitConfigs(Rows<EquipmentLvl>& rows);
};

// One row per equipment item. Asset "equipment_main".
struct EquipmentMain {
  // @fields EquipmentMain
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

  static OrderedDict<int64_t, Ptr<EquipmentMain>> EquipmentMainConfigDic;
  static Ptr<EquipmentMain> GetItem(int64_t id);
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
