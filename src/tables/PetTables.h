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
  int64_t pet_id = 0;   // key
  Text pet_name;        // text id
  int32_t pet_stage = 0;
  int32_t pet_positioning = 0;
  Array<Array<int32_t>> Campexchange_value;
  Text pet_quotation;
  int32_t pet_model = 0;
  int32_t pet_shape = 0;
  Array<double> pet_ui_position;
  Text pet_StoryId;
  int32_t pet_map_Icon = 0;
  double pet_map_size = 0;
  Array<int32_t> pet_property;
  Text illus_desc;  // text id
  Array<Text> illus_bullet;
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
  Text init_attack;
  Array<Text> init_skill;
  Array<Text> study_skill;
  Array<Text> super_skill_ori;
  Array<Text> super_skill;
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
  // By pet_model; of kinds that share a model the one loaded last.
  static OrderedDict<int64_t, Ptr<PetData>> PetDataConfigDic_1;
  // By pet_stage, the kinds of each stage in asset order.
  static OrderedDict<int32_t, Rows<PetData>> PetDataJHGroup;

  static Ptr<PetData> GetPetData(Key id);
  static Ptr<PetData> GetPetDataByPetModel(int64_t model);
  // The shared list of the stage, or null.
  static const Rows<PetData>* GetPetDatasByEvoGroup(int32_t stage);
  // The team-role text at that index of the default game constants; empty
  // outside the list or without constants.
  static std::string GetPetTeam_role(int64_t roleIndex);
  static bool CheckSuperSkill(const PetData& row, const std::string& skillId);
  // Hit points, special attack, special defence, attack speed, physical
  // defence and attack, each against the largest of the kind's stage. An
  // unknown id gives six zeros, and a ratio whose largest value is 0 gives 0.
  static std::vector<float> GetPetRadarChart(int64_t id);
  static std::string GetQualityBorderNameInAssetBundle(int32_t quality);
  static std::string GetQualityTeamNameInAssetBundle(int32_t quality);
  static std::string GetPropertyBorderNameInAssetBundle(int32_t type);
  static void InitConfigs(Rows<PetData>& rows);
};

// One row per pet level. Asset "pet_lvl".
struct PetLvl {
  // @fields PetLvl
  using Key = int64_t;  // the type of the lookups' keys
  int64_t lvl_id = 0;   // key
  int32_t pet_exp = 0;
  int32_t pet_allexp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetLvl>> PetLvlConfigDic;
  static Ptr<PetLvl> GetItem(Key id);
  static void InitConfigs(Rows<PetLvl>& rows);
};

// One rule for choosing the pets a growth step consumes. Asset "pet_consume".
struct PetConsume {
  enum class ConsumeType : int32_t { 任意 = 0, 同进化线 = 1, 同种宠物 = 2, 指定宠物 = 3 };
  enum class FilterParaType : int32_t { 任意 = 0, 阶1 = 1, 阶2 = 2, 阶3 = 3, 阶4 = 4, 阶5 = 5, 其他 = 6 };

  // @fields PetConsume
  using Key = int64_t;     // the type of the lookups' keys
  int32_t consume_id = 0;  // key
  Text desc;               // text id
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
  // The first row; null on an empty table (which it always is: the table
  // is never loaded).
  static Ptr<PetPackageConstant> GetDefaultItem();
  static void InitConfigs(Rows<PetPackageConstant>& rows);
};

// One unlock condition set. Asset "pet_limit".
struct PetLimit {
  enum class LimitType : int32_t { 与关系 = 1, 或关系 = 2 };
  enum class LimitConditType : int32_t { 宠物等级 = 1, 宠物突破等级 = 2, 宠物升星等级 = 3, 宠物觉醒等级 = 4, 宠物进化阶段 = 5 };

  // One condition of the set.
  struct PetLimitCondition {
    int32_t conditionType = 0;  // a LimitConditType value
    Array<int32_t> conditioParams;
  };

  // @fields PetLimit
  using Key = int32_t;   // the type of the lookups' keys
  int32_t limit_id = 0;  // key
  Text limit_tips;
  int32_t limit_type = 0;
  Array<Array<int32_t>> limit_condit;
  std::vector<PetLimitCondition> ConditionList;  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<PetLimit>> PetLimitConfigDic;
  static Ptr<PetLimit> GetItem(Key id);
  // The set's tip, or "无条件解锁" without a row.
  static std::string GetLimitTips(int32_t id);
  static void InitConfigs(Rows<PetLimit>& rows);
};

// One row per pet type (element). Asset "pet_depa".
struct PetDepa {
  // @fields PetDepa
  using Key = int64_t;  // the type of the lookups' keys
  int32_t depa_id = 0;  // key
  Text skill_depa;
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
  // [attacker - 1][defender - 1]: the factor of an attack of one type on the
  // other. One slot per row of the asset; a slot no row fills stays empty.
  static std::vector<std::vector<float>> ConfigArray;
  // Defender type index (0-based) -> attacker name -> factor.
  static std::map<int32_t, OrderedDict<std::string, float>> RestrainDepaDic;

  static Ptr<PetDepa> GetItem(Key id);
  // The factor against type n (1 to 18); 0 outside.
  float Factor(int32_t defender) const;
  static std::string GetPetDepaName(int64_t type);
  static std::string GetPetDepaEnglishName(int64_t type);
  static engine::Color32 GetPetDepaColor(int64_t type);
  static void AddRestrainDepaDate(int32_t typeIndex, const std::string& name, float factor);
  // Clears `out`, then copies the pairs stored for the type index.
  static void GetRestrainDepaDateByDepaIndex(int32_t typeIndex, OrderedDict<std::string, float>& out);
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
  // The first row, or null.
  static Ptr<PetRebornConst> GetDefaultItem();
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
