#pragma once
// Pet base tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/PetTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One row per pet kind. Asset "pet_main"; "pet_main_p" instead under the review switch.
struct PetData {
  static constexpr int32_t Coefficient_Ratio_10000 = 10000;
  static constexpr int32_t Coefficient_Ratio_100 = 100;

  // @fields PetData
  using Key = int64_t;  // the type of the lookups' keys
  int64_t pet_id = 0;  // key
  std::string pet_name;  // text id
  int32_t pet_stage = 0;
  int32_t pet_positioning = 0;
  Array<Array<int32_t>> Campexchange_value;
  std::string pet_quotation;
  int32_t pet_model = 0;
  int32_t pet_shape = 0;
  Array<double> pet_ui_position;
  std::string pet_StoryId;
  int32_t pet_map_Icon = 0;
  double pet_map_size = 0;
  Array<int32_t> pet_property;
  std::string illus_desc;  // text id
  Array<std::string> illus_bullet;
  int32_t proposal_Level = 0;
  int32_t proposal_GS = 0;
  int32_t Pop_ID = 0;
  int32_t Ball1_probability = 0;
  int32_t Ball2_probability = 0;
  int32_t Ball3_probability = 0;
  Array<Array<int32_t>> capture_Initialization;
  int32_t pet_depa_1 = 0;
  int32_t pet_depa_2 = 0;
  Array<int32_t> pet_predestined;
  Array<int32_t> skillpos_limit;
  std::string init_attack;
  Array<std::string> init_skill;
  Array<std::string> study_skill;
  Array<std::string> super_skill_ori;
  Array<std::string> super_skill;
  int32_t pet_quality = 0;
  Array<Array<int32_t>> pet_evo1;
  Array<Array<int32_t>> pet_evo2;
  int32_t pet_starup = 0;
  Array<int32_t> pet_awak;
  int32_t indivi_id = 0;
  int32_t hp = 0;
  int32_t att_1 = 0;
  int32_t def_1 = 0;
  int32_t att_2 = 0;
  int32_t def_2 = 0;
  int32_t hit_rate = 0;
  int32_t dodge_rate = 0;
  int32_t crit_rate = 0;
  int32_t uncrit_rate = 0;
  int32_t hurt_up = 0;
  int32_t hurt_down = 0;
  int32_t att_speed = 0;
  int32_t run_speed = 0;
  int32_t att_dist = 0;
  int32_t see_dist = 0;
  double Grow_hp = 0;
  double Grow_att_1 = 0;
  double Grow_def_1 = 0;
  double Grow_att_2 = 0;
  double Grow_def_2 = 0;
  int32_t team_role = 0;
  int32_t abandoned = 0;
  Array<int32_t> core_attrs;
  Array<int32_t> characteristic_pool;
  Array<Array<int32_t>> inherit_consume;
  Array<Array<int32_t>> pet_identify;
  Array<Array<int32_t>> pet_degradation;
  int32_t pet_abandon_reward = 0;
  int32_t pet_help = 0;
  Array<int32_t> prop_price;
  int32_t precious = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetData>> PetDataConfigDic;
  static Ptr<PetData> GetPetData(Key id);
  static void InitConfigs(Rows<PetData>& rows);
};

// One row per pet level. Asset "pet_lvl".
struct PetLvl {
  // @fields PetLvl
  using Key = int64_t;  // the type of the lookups' keys
  int64_t lvl_id = 0;  // key
  int32_t pet_exp = 0;
  int32_t pet_allexp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetLvl>> PetLvlConfigDic;
  static Ptr<PetLvl> GetItem(Key id);
  static void InitConfigs(Rows<PetLvl>& rows);
};

// One rule for choosing the pets a growth step consumes. Asset "pet_consume".
struct PetConsume {
  // @fields PetConsume
  using Key = int64_t;  // the type of the lookups' keys
  int32_t consume_id = 0;  // key
  std::string desc;  // text id
  int32_t consume_type = 0;
  Array<int32_t> filter_para;
  int32_t consume_num = 0;
  Array<int32_t> ex_consume;
  // @end fields

  static OrderedDict<Key, Ptr<PetConsume>> PetConsumeConfigDic;
  static Ptr<PetConsume> GetItem(Key id);
  static void InitConfigs(Rows<PetConsume>& rows);
};

// Pet-bag constants. Asset "pet_packageConstant".
struct PetPackageConstant {
  // @fields PetPackageConstant
  int32_t max_grids_num = 0;
  int32_t ini_grids_num = 0;
  Array<int32_t> unlock_lv_range;
  int32_t unlock_per_lv = 0;
  Array<int32_t> unlock_grid_cost;
  // @end fields

  static Rows<PetPackageConstant> PetPackageConstantConfigList;
  static void InitConfigs(Rows<PetPackageConstant>& rows);
};

// One unlock condition set. Asset "pet_limit".
struct PetLimit {
  // One condition of the set.
  struct PetLimitCondition {
    int32_t conditionType = 0;  // a LimitConditType value
    Array<int32_t> conditioParams;
  };

  // @fields PetLimit
  using Key = int32_t;  // the type of the lookups' keys
  int32_t limit_id = 0;  // key
  std::string limit_tips;
  int32_t limit_type = 0;
  Array<Array<int32_t>> limit_condit;
  std::vector<PetLimitCondition> ConditionList;  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<PetLimit>> PetLimitConfigDic;
  static Ptr<PetLimit> GetItem(Key id);
  static void InitConfigs(Rows<PetLimit>& rows);
};

// One row per pet type (element). Asset "pet_depa".
struct PetDepa {
  // @fields PetDepa
  using Key = int64_t;  // the type of the lookups' keys
  int32_t depa_id = 0;  // key
  std::string skill_depa;
  float depa_1 = 0;
  float depa_2 = 0;
  float depa_3 = 0;
  float depa_4 = 0;
  float depa_5 = 0;
  float depa_6 = 0;
  float depa_7 = 0;
  float depa_8 = 0;
  float depa_9 = 0;
  float depa_10 = 0;
  float depa_11 = 0;
  float depa_12 = 0;
  float depa_13 = 0;
  float depa_14 = 0;
  float depa_15 = 0;
  float depa_16 = 0;
  float depa_17 = 0;
  float depa_18 = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetDepa>> PetDepaConfigDic;
  static Ptr<PetDepa> GetItem(Key id);
  static void InitConfigs(Rows<PetDepa>& rows);
};

// The return rates of pet rebirth and exchange; one row is used. Asset "petRebornConst".
struct PetRebornConst {
  // @fields PetRebornConst
  Array<Array<int32_t>> consume;
  float expRate = 0;
  float skillExpRate = 0;
  float starRate = 0;
  float stageRate = 0;
  float practiceRate = 0;
  float secretSkillRate = 0;
  // @end fields

  static Rows<PetRebornConst> PetRebornConstConfigList;
  static void InitConfigs(Rows<PetRebornConst>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<PetData>();
template <>
const TableType& TableOf<PetLvl>();
template <>
const TableType& TableOf<PetConsume>();
template <>
const TableType& TableOf<PetPackageConstant>();
template <>
const TableType& TableOf<PetLimit>();
template <>
const TableType& TableOf<PetDepa>();
template <>
const TableType& TableOf<PetRebornConst>();
// @end table types

}  // namespace Config
