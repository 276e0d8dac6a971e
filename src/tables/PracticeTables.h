#pragma once
// Practice and power tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/PracticeTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One practice place. Asset "pet_Practice_place".
struct PetPracticePlace {
  // @fields PetPracticePlace
  using Key = int64_t;  // the type of the lookups' keys
  int32_t Practice_place_id = 0;  // key
  std::string Practice_place_Icom;
  std::string place_name;  // text id
  int32_t place_group = 0;
  Array<int32_t> Pop_Addition;
  std::string place_Des;  // text id
  int32_t place_time = 0;
  Array<int32_t> place_Exp;
  double Add_coefficient = 0;
  int32_t Unlock_Limt = 0;
  double Flash_probability = 0;
  double picture_probability = 0;
  Array<Array<int32_t>> place_consume;
  // @end fields

  static OrderedDict<Key, Ptr<PetPracticePlace>> Configs;
  static Ptr<PetPracticePlace> GetItem(Key id);
  static void InitConfigs(Rows<PetPracticePlace>& rows);
};

// One level of a practice property. Asset "pet_Practice_Pop".
struct PetPracticePop {
  // @fields PetPracticePop
  using Key = int64_t;  // the type of the lookups' keys
  int32_t Practice_Pop_id = 0;  // key
  int32_t Practice_Pop_lev = 0;
  std::string Practice_Pop_Icon;
  int32_t Practice_Pop_group = 0;
  std::string Practice_Pop_Name;  // text id
  Array<Array<int32_t>> add_prop;
  std::string Pop_Des;  // text id
  int32_t Pop_consume = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetPracticePop>> PetPracticePopConfigDic;
  static Ptr<PetPracticePop> GetItem(Key id);
  static void InitConfigs(Rows<PetPracticePop>& rows);
};

// One tidbit picture. Asset "pet_Practice_Tidbit".
struct PetPracticeTidbit {
  // @fields PetPracticeTidbit
  using Key = int64_t;  // the type of the lookups' keys
  int32_t Tidbit_id = 0;  // key
  std::string Tidbit_name;  // text id
  std::string Photo_id;
  int32_t Tidbit_Practice = 0;
  std::string describe;  // text id
  int32_t share = 0;
  int32_t First_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetPracticeTidbit>> Configs;
  static Ptr<PetPracticeTidbit> GetItem(Key id);
  static void InitConfigs(Rows<PetPracticeTidbit>& rows);
};

// One become-stronger recommendation. Asset "power_up".
struct PowerUp {
  // @fields PowerUp
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  int32_t page = 0;
  std::string page_name;  // text id
  int32_t type = 0;
  std::string sub_name;  // text id
  std::string icon;
  int32_t link = 0;
  Array<int32_t> suggested_value;
  // @end fields

  static OrderedDict<Key, Ptr<PowerUp>> PowerUpDic;
  static Ptr<PowerUp> GetItem(Key id);
  static void InitConfigs(Rows<PowerUp>& rows);
};

// The power tiers; one row is used. Asset "power_up_constant".
struct PowerUpConstant {
  // @fields PowerUpConstant
  Array<int32_t> power_tier;
  Array<std::string> tier_name;
  Array<std::string> tier_color;
  // @end fields

  static OrderedDict<int32_t, Ptr<PowerUpConstant>> PowerUpConstantDic;
  static void InitConfigs(Rows<PowerUpConstant>& rows);
};

// One entry of the growth guide. Asset "my_strength".
struct Strength {
  // @fields Strength
  using Key = int64_t;  // the type of the lookups' keys
  int32_t strength_id = 0;  // key
  int32_t page_sign = 0;
  int32_t strength_type = 0;
  std::string strength_name;
  std::string strength_icon;
  std::string strength_explain;
  int32_t strength_condition = 0;
  Array<Array<int32_t>> strength_lvl;
  int32_t strength_star = 0;
  int32_t strength_jump = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Strength>> StrengthConfigDic;
  static Ptr<Strength> GetItem(Key id);
  static void InitConfigs(Rows<Strength>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<PetPracticePlace>();
template <>
const TableType& TableOf<PetPracticePop>();
template <>
const TableType& TableOf<PetPracticeTidbit>();
template <>
const TableType& TableOf<PowerUp>();
template <>
const TableType& TableOf<PowerUpConstant>();
template <>
const TableType& TableOf<Strength>();
// @end table types

}  // namespace Config
