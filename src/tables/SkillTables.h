#pragma once
// Skill tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/SkillTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One skill. Asset "skills".
struct SkillInfoItem {
  // @fields SkillInfoItem
  using Key = std::string;  // the type of the lookups' keys
  int32_t Index = 0;
  std::string id;  // key
  int32_t skill_depa = 0;
  int32_t skill_type = 0;
  std::string skillTip;
  int32_t skill_power = 0;
  Array<int32_t> skill_buff;
  int32_t range = 0;
  std::string name;
  std::string info_string;
  std::string info;
  int32_t pp = 0;
  int32_t weight = 0;
  float cd = 0;
  Array<int64_t> effectsid;
  int32_t skill_limit = 0;
  Array<Array<int32_t>> skill_spend;
  Array<int32_t> skill_effect;
  std::string target_effect;
  Array<double> stateparams;
  Array<int32_t> levelparams;
  float ReduceTimeing = 0;
  int32_t relation_skillId = 0;
  int32_t relation_cd = 0;
  // @end fields

  static OrderedDict<Key, Ptr<SkillInfoItem>> SkillConfigDic;
  static Ptr<SkillInfoItem> GetItem(const Key& id);
  static void InitConfigs(Rows<SkillInfoItem>& rows);
};

// One skill level. Asset "skill_lvl".
struct SkillLvl {
  // @fields SkillLvl
  using Key = int64_t;  // the type of the lookups' keys
  int64_t skill_id = 0;  // key
  int32_t skill_gold = 0;
  int32_t skillall_gold = 0;
  int32_t addPower = 0;
  // @end fields

  static OrderedDict<Key, Ptr<SkillLvl>> SkillLvlConfigDic;
  static Ptr<SkillLvl> GetItem(Key id);
  static void InitConfigs(Rows<SkillLvl>& rows);
};

// One bond skill that a main pet releases together with related pets. Asset "skills_combo".
struct SkillCombo {
  // @fields SkillCombo
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Id = 0;  // key
  std::string Name;  // text id
  int32_t Count = 0;
  Array<std::string> Main_Pet;
  Array<std::string> Relation_Pet1;
  Array<std::string> Relation_Pet2;
  // @end fields

  static OrderedDict<Key, Ptr<SkillCombo>> skillcombodic;
  static Ptr<SkillCombo> GetItem(Key id);
  static void InitConfigs(Rows<SkillCombo>& rows);
};

// The score of owning the super skill. Asset "super_skill".
struct SuperSkill {
  // @fields SuperSkill
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t have_superSkill = 0;  // key
  int32_t score = 0;
  Array<int32_t> rate;
  double evo2NextRate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<SuperSkill>> SuperSkillConfigDic;
  static Ptr<SuperSkill> GetItem(Key id);
  static void InitConfigs(Rows<SuperSkill>& rows);
};

// One esoteric skill. Asset "esoteric_skill".
struct EsotericSkill {
  // @fields EsotericSkill
  using Key = int32_t;  // the type of the lookups' keys
  int32_t esoteric_id = 0;  // key
  std::string esoteric_name;  // text id
  std::string prop_explain;  // text id
  std::string prop_icon;
  int32_t prop_quality = 0;
  int32_t prop_id = 0;
  int32_t esoteric_type = 0;
  int32_t esoteric_lv = 0;
  Array<Array<int32_t>> esoteric_attribute;
  Array<int32_t> suitable_classes;
  // @end fields

  static OrderedDict<Key, Ptr<EsotericSkill>> EsotericSkillConfigDic;
  static Ptr<EsotericSkill> GetItem(Key id);
  static void InitConfigs(Rows<EsotericSkill>& rows);
};

// One esoteric-skill slot. Asset "esoteric_pos".
struct EsotericPos {
  // @fields EsotericPos
  using Key = int32_t;  // the type of the lookups' keys
  int32_t pos_id = 0;  // key
  int32_t pos_type = 0;
  int32_t pos_probability = 0;
  int32_t pos_max = 0;
  int32_t pos_locking = 0;
  Array<Array<int32_t>> unlock_cost;
  // @end fields

  static OrderedDict<Key, Ptr<EsotericPos>> EsotericPosConfigDic;
  static Ptr<EsotericPos> GetItem(Key id);
  static void InitConfigs(Rows<EsotericPos>& rows);
};

// The score of the esoteric slots a pet was born with. Asset "esoteric_bornPos".
struct EsotericBornPos {
  // @fields EsotericBornPos
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t extra_slots = 0;  // key
  int32_t score = 0;
  int32_t rate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EsotericBornPos>> EsotericBornPosConfigDic;
  static Ptr<EsotericBornPos> GetItem(Key id);
  static void InitConfigs(Rows<EsotericBornPos>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<SkillInfoItem>();
template <>
const TableType& TableOf<SkillLvl>();
template <>
const TableType& TableOf<SkillCombo>();
template <>
const TableType& TableOf<SuperSkill>();
template <>
const TableType& TableOf<EsotericSkill>();
template <>
const TableType& TableOf<EsotericPos>();
template <>
const TableType& TableOf<EsotericBornPos>();
// @end table types

}  // namespace Config
