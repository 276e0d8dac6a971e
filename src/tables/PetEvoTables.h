#pragma once
// Evolution, star and awakening tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/PetEvoTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One evolution line: a first form, up to two further forms and up to two mega forms, with the cost and condition of each step. Asset "pet_evo".
struct PetEvoData {
  // @fields PetEvoData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t evo_id = 0;  // key
  int32_t pet_evo1 = 0;
  Array<Array<int32_t>> evo_consume2;
  int32_t pet_consume2 = 0;
  int32_t evo_limit2 = 0;
  int32_t pet_evo2 = 0;
  Array<Array<int32_t>> evo_consume3;
  int32_t pet_consume3 = 0;
  int32_t evo_limit3 = 0;
  int32_t pet_evo3 = 0;
  Array<Array<int32_t>> mega_consume1;
  int32_t pet_consume4 = 0;
  int32_t mega_limit1 = 0;
  int32_t pet_mega1 = 0;
  Array<Array<int32_t>> mega_consume2;
  int32_t pet_consume5 = 0;
  int32_t mega_limit2 = 0;
  int32_t pet_mega2 = 0;
  int32_t group = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetEvoData>> PetEvoDataConfigDic;
  static Ptr<PetEvoData> GetItem(Key id);
  static void InitConfigs(Rows<PetEvoData>& rows);
};

// Constants of the evolution window's success estimate for raising a pet's aptitude with consumed pets (computed by the window from the appraisal scores of Parts 4.110 and 4.113); one row. Asset "pet_evo_constant".
struct PetEvoConstant {
  // @fields PetEvoConstant
  double upgrade_score_rate = 0;
  double upgrade_success_rate = 0;
  double indivi_rate = 0;
  double character_rate = 0;
  double characteristic_rate = 0;
  double esoteric_rate = 0;
  double spskill_rate = 0;
  double miracle_strengthen_rate = 0;
  Array<int32_t> guarantee_score_base;
  Array<std::string> upgrade_rate_colour;
  // @end fields

  static OrderedDict<int32_t, Ptr<PetEvoConstant>> ConfigDic;
  static void InitConfigs(Rows<PetEvoConstant>& rows);
};

// One star step. Asset "pet_starup".
struct PetStarup {
  // @fields PetStarup
  using Key = int64_t;  // the type of the lookups' keys
  int32_t starup_id = 0;  // key
  std::string starup_string;
  Array<Array<int32_t>> starup_consume;
  int32_t pet_consume = 0;
  float hp = 0;
  float att_1 = 0;
  float def_1 = 0;
  float att_2 = 0;
  float def_2 = 0;
  int32_t att_speed = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetStarup>> PetStarupConfigDic;
  static Ptr<PetStarup> GetItem(Key id);
  static void InitConfigs(Rows<PetStarup>& rows);
};

// One breach between star ranges. Asset "starup_breach".
struct StarupBreach {
  // @fields StarupBreach
  using Key = int64_t;  // the type of the lookups' keys
  int32_t breach_id = 0;  // key
  std::string breach_string;
  std::string breach_string_string;
  Array<Array<int32_t>> breach_consume;
  int32_t pet_consume = 0;
  int32_t breach_limit = 0;
  Array<Array<int32_t>> hp;
  // @end fields

  static OrderedDict<Key, Ptr<StarupBreach>> StarupBreachConfigDic;
  static Ptr<StarupBreach> GetItem(Key id);
  static void InitConfigs(Rows<StarupBreach>& rows);
};

// One awakening step. Asset "pet_awav".
struct PetAwav {
  // @fields PetAwav
  using Key = int64_t;  // the type of the lookups' keys
  int32_t awav_id = 0;  // key
  std::string awav_string;
  int32_t awav_quality = 0;
  int32_t awav_limit = 0;
  Array<Array<int32_t>> awav_consume;
  int32_t success_prob = 0;
  int32_t light_prob = 0;
  Array<Array<int32_t>> awav_value;
  // @end fields

  static OrderedDict<Key, Ptr<PetAwav>> PetAwavConfigDic;
  static Ptr<PetAwav> GetItem(Key id);
  static void InitConfigs(Rows<PetAwav>& rows);
};

// The appraisal score of the awakening light. Asset "awake_light".
struct AwakeLight {
  // @fields AwakeLight
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t born_lighted = 0;  // key
  int32_t score = 0;
  int32_t rate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AwakeLight>> AwakeLightConfigDic;
  static Ptr<AwakeLight> GetItem(Key id);
  static void InitConfigs(Rows<AwakeLight>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<PetEvoData>();
template <>
const TableType& TableOf<PetEvoConstant>();
template <>
const TableType& TableOf<PetStarup>();
template <>
const TableType& TableOf<StarupBreach>();
template <>
const TableType& TableOf<PetAwav>();
template <>
const TableType& TableOf<AwakeLight>();
// @end table types

}  // namespace Config
