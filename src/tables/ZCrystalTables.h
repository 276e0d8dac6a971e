#pragma once
// Z-crystal tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ZCrystalTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableHooks.h"
#include "tables/TableType.h"

namespace Config {

// One row per crystal kind. Asset "zcrystal_main".
struct ZCrystalMain {
  // @fields ZCrystalMain
  using Key = int64_t;      // the type of the lookups' keys
  int32_t zcrystal_id = 0;  // key
  Text zcrystal_name;
  Text zcrystal_icon;
  int32_t zcrystal_star = 0;
  int32_t zcrystal_depa = 0;
  int32_t zcrystal_pos = 0;
  int32_t zcrystal_lv_max = 0;
  int32_t zcrystal_exp = 0;
  int32_t zcrystal_gold = 0;
  Array<Array<int32_t>> zcrystal_attribute;
  int32_t zcrystal_auit = 0;
  // @end fields

  enum class MenuType : int32_t { ONE = 1, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN };
  // Rows: hit points, attack, defence, attack speed, special attack, special
  // defence, dodge, critical rate, damage bonus, attack distance, hit rate,
  // critical resistance, damage reduction. Columns: unused, grown main
  // attributes, append properties.
  using PropertyGrid = std::array<std::array<float, 3>, 13>;

  static OrderedDict<Key, Ptr<ZCrystalMain>> ZCrystalMainConfigDic;
  static Ptr<ZCrystalMain> GetItem(Key id);
  // The two labels of a star count (clamped to 0 to 5), in the current language.
  static std::pair<std::string, std::string> GetPropertyName(int32_t star);
  // Every property of the crystals the pet wears; zero without a pet.
  static PropertyGrid GetAllZCrystalProperty(const PetInfo* pet);
  // Adds one property row (kind, type, value, growth) in grow-up mode (1,
  // times the crystal's level) or own mode (times the pet's attribute).
  static PropertyGrid& AddZCrystalProperty(const PetInfo* pet, const WornCrystal& crystal, const Array<int32_t>* row,
                                           int32_t mode, PropertyGrid& grid);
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
  // The next level above with is_add set; -1 at a missing level or none.
  static int32_t GetNextUnLockLV(int32_t currentLevel);
  static void InitConfigs(Rows<ZCrystalLvl>& rows);
};

// One append property. Asset "zcrystal_add".
struct ZCrystaAdd {
  // @fields ZCrystaAdd
  using Key = int64_t;          // the type of the lookups' keys
  int32_t zcrystal_add_id = 0;  // key
  Text add_string;
  Array<Array<int32_t>> star_1;
  Array<Array<int32_t>> star_2;
  Array<Array<int32_t>> star_3;
  Array<Array<int32_t>> star_4;
  Array<Array<int32_t>> star_5;
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystaAdd>> ZCrystaAddConfigDic;
  static Ptr<ZCrystaAdd> GetItem(Key id);
  // The first row of the star's column (star_5 from 5 up); null for a star
  // below 1, a packet without a row or an empty column.
  static const Array<int32_t>* GetPropertyArray(int32_t star, int64_t packetId);
  static void InitConfigs(Rows<ZCrystaAdd>& rows);
};

// One suit. Asset "zcrystal_auit".
struct ZCrystalAuit {
  // @fields ZCrystalAuit
  using Key = int64_t;           // the type of the lookups' keys
  int32_t zcrystal_auit_id = 0;  // key
  Array<int32_t> zcrystal_id;
  Text auit_2_str;  // text id
  Array<Array<int32_t>> auit_2;
  Text auit_3_str;  // text id
  Array<Array<int32_t>> auit_3;
  Text auit_4_str;  // text id
  Text auit_4;
  int32_t depa = 0;
  Text depa_name;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<ZCrystalAuit>> ZCrystalAuitConfigDic;
  // The suits grouped by depa, groups in the order of their first suit.
  static std::vector<Rows<ZCrystalAuit>> ZCrystalAuitList;
  static Ptr<ZCrystalAuit> GetItem(Key id);
  static int32_t GetAuitNum(int32_t suitId, const OrderedDict<int32_t, int32_t>& worn);
  // Every bonus line of the suit, coloured active or inactive by the count;
  // empty for a suit without a row.
  static std::vector<std::string> GetAuitDirs(int32_t suitId, int32_t count);
  // The bonus texts the count activates.
  static std::vector<std::string> GetActivateAuitDirs(int32_t suitId, int32_t count);
  static std::vector<std::string> GetAuitAllDirs(const OrderedDict<int32_t, int32_t>& worn);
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
