#pragma once
// Z-crystal tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ZCrystalTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One row per crystal kind. Asset "zcrystal_main".
struct ZCrystalMain {
  // @fields ZCrystalMain
  using Key = int64_t;  // the type of the lookups' keys
  int32_t zcrystal_id = 0;  // key
  std::string zcrystal_name;
  std::string zcrystal_icon;
  int32_t zcrystal_star = 0;
  int32_t zcrystal_depa = 0;
  int32_t zcrystal_pos = 0;
  int32_t zcrystal_lv_max = 0;
  int32_t zcrystal_exp = 0;
  int32_t zcrystal_gold = 0;
  Array<Array<int32_t>> zcrystal_attribute;
  int32_t zcrystal_auit = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystalMain>> ZCrystalMainConfigDic;
  static Ptr<ZCrystalMain> GetItem(Key id);
  static void InitConfigs(Rows<ZCrystalMain>& rows);
};

// One row per crystal level. Asset "zcrystal_lvl".
struct ZCrystalLvl {
  // @fields ZCrystalLvl
  using Key = int64_t;  // the type of the lookups' keys
  int32_t zcrystal_lv_id = 0;
  int32_t zcrystal_lv = 0;  // key
  int32_t star_exp1 = 0;
  int32_t star_exp2 = 0;
  int32_t star_exp3 = 0;
  int32_t star_exp4 = 0;
  int32_t star_exp5 = 0;
  int32_t devour_exp1 = 0;
  int32_t devour_exp2 = 0;
  int32_t devour_exp3 = 0;
  int32_t devour_exp4 = 0;
  int32_t devour_exp5 = 0;
  int32_t is_add = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystalLvl>> ZCrystalLvlConfigDic;
  static Ptr<ZCrystalLvl> GetItem(Key id);
  static void InitConfigs(Rows<ZCrystalLvl>& rows);
};

// One append property. Asset "zcrystal_add".
struct ZCrystaAdd {
  // @fields ZCrystaAdd
  using Key = int64_t;  // the type of the lookups' keys
  int32_t zcrystal_add_id = 0;  // key
  std::string add_string;
  Array<Array<int32_t>> star_1;
  Array<Array<int32_t>> star_2;
  Array<Array<int32_t>> star_3;
  Array<Array<int32_t>> star_4;
  Array<Array<int32_t>> star_5;
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystaAdd>> ZCrystaAddConfigDic;
  static Ptr<ZCrystaAdd> GetItem(Key id);
  static void InitConfigs(Rows<ZCrystaAdd>& rows);
};

// One suit. Asset "zcrystal_auit".
struct ZCrystalAuit {
  // @fields ZCrystalAuit
  using Key = int64_t;  // the type of the lookups' keys
  int32_t zcrystal_auit_id = 0;  // key
  Array<int32_t> zcrystal_id;
  std::string auit_2_str;  // text id
  Array<Array<int32_t>> auit_2;
  std::string auit_3_str;  // text id
  Array<Array<int32_t>> auit_3;
  std::string auit_4_str;  // text id
  std::string auit_4;
  int32_t depa = 0;
  std::string depa_name;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystalAuit>> ZCrystalAuitConfigDic;
  static Ptr<ZCrystalAuit> GetItem(Key id);
  static void InitConfigs(Rows<ZCrystalAuit>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<ZCrystalMain>();
template <>
const TableType& TableOf<ZCrystalLvl>();
template <>
const TableType& TableOf<ZCrystaAdd>();
template <>
const TableType& TableOf<ZCrystalAuit>();
// @end table types

}  // namespace Config
