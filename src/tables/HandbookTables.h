#pragma once
// Handbook and capture-area tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/HandbookTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One capture area (a wild battle field) of a map. Asset "battle_field"; "battle_field_p" instead under the review switch.
struct BattleField {
  // @fields BattleField
  using Key = int64_t;  // the type of the lookups' keys
  int64_t battle_id = 0;  // key
  std::string battle_name;  // text id
  std::string battle_name_string;
  int32_t battle_lv_type = 0;
  int32_t battle_lv = 0;
  Array<float> monster_center;
  float area_height = 0;
  int32_t Illustrations_Show = 0;
  std::string gain_method;
  int32_t map_id = 0;
  int32_t city_id = 0;
  int32_t core_pet = 0;
  int32_t min_level = 0;
  int32_t max_level = 0;
  int32_t player_lvl = 0;
  int32_t pet_lvl = 0;
  int32_t capture_level = 0;
  Array<Array<int32_t>> monsters;
  int32_t probability = 0;
  Array<Array<int32_t>> capture_pet;
  Array<int32_t> special_Season;
  Array<Array<int32_t>> special_Time;
  Array<int32_t> special_weather;
  std::string special_info;
  Array<Array<int32_t>> special_monsters;
  int32_t special_probability = 0;
  Array<Array<int32_t>> special_CapturePet;
  int32_t battle_reward1 = 0;
  int32_t battle_reward2 = 0;
  int32_t battle_reward3 = 0;
  int32_t battle_reward4 = 0;
  int32_t battle_reward5 = 0;
  int32_t nextbattle_ID = 0;
  int32_t field_id = 0;
  Array<std::string> air_speak;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<BattleField>> BattleFields;
  static Ptr<BattleField> GetBattleField(Key id);
  static void InitConfigs(Rows<BattleField>& rows);
};

// The capture constants; the first row of the asset is used. Asset "capture_constant".
struct CaptureConstant {
  // @fields CaptureConstant
  Array<Array<int32_t>> Team_probability;
  int32_t capture_time = 0;
  Array<Array<int32_t>> capture_Cost;
  int32_t capture_num = 0;
  Array<Array<int32_t>> capture_score;
  // @end fields

  static Ptr<CaptureConstant> configs;
  static void InitConfigs(Rows<CaptureConstant>& rows);
};

// A handbook description. Asset "pet_Illustrations".
struct PetIllustrationsData {
  // @fields PetIllustrationsData
  using Key = int64_t;  // the type of the lookups' keys
  int64_t starup_id = 0;  // key
  std::string info;  // text id
  Array<Array<int32_t>> extra_prop;
  // @end fields

  static OrderedDict<Key, Ptr<PetIllustrationsData>> PetIllustrationsDataConfigDic;
  static Ptr<PetIllustrationsData> GetPetData(Key id);
  static void InitConfigs(Rows<PetIllustrationsData>& rows);
};

// One handbook level. Asset "pet_Illustrations_level".
struct PetIllustrationsLvData {
  // @fields PetIllustrationsLvData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t level = 0;  // key
  int32_t Exp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetIllustrationsLvData>> PetIllustrationsLvDataConfigDic;
  static Ptr<PetIllustrationsLvData> GetPetIllustrationsLvData(Key level);
  static void InitConfigs(Rows<PetIllustrationsLvData>& rows);
};

// The property bonus of one handbook level of one property group. Asset "pet_Illustrations_Pop".
struct PetIllustrationsPopData {
  // @fields PetIllustrationsPopData
  int32_t Pop_ID = 0;
  int32_t Level = 0;
  Array<Array<int32_t>> add_prop;
  // @end fields

  static OrderedDict<int32_t, Rows<PetIllustrationsPopData>> PetIllustrationsPopDataConfigDic;
  static void InitConfigs(Rows<PetIllustrationsPopData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<BattleField>();
template <>
const TableType& TableOf<CaptureConstant>();
template <>
const TableType& TableOf<PetIllustrationsData>();
template <>
const TableType& TableOf<PetIllustrationsLvData>();
template <>
const TableType& TableOf<PetIllustrationsPopData>();
// @end table types

}  // namespace Config
