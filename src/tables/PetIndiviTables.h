#pragma once
// Individual value, character and predestination tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/PetIndiviTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// The individual-value maxima of a group of pet kinds. Asset "pet_indivi".
struct PetIndivi {
  // @fields PetIndivi
  using Key = int64_t;    // the type of the lookups' keys
  int64_t indivi_id = 0;  // key
  int32_t indivi_hp = 0;
  int32_t indivi_att_1 = 0;
  int32_t indivi_def_1 = 0;
  int32_t indivi_att_2 = 0;
  int32_t indivi_def_2 = 0;
  int32_t indivi_att_speed = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetIndivi>> PetIndiviConfigDic;
  static Ptr<PetIndivi> GetItem(Key id);
  // The sum of the six maxima.
  int64_t GetPetIndiviValues() const;
  static void InitConfigs(Rows<PetIndivi>& rows);
};

// One colour band of the pet's individual-value ratio. Asset "pet_indiviInitRate".
struct PetIndiviInitRate {
  // @fields PetIndiviInitRate
  int32_t ratioMin = 0;
  int32_t ratioMax = 0;
  int32_t rate = 0;
  int32_t color = 0;
  // @end fields

  static Rows<PetIndiviInitRate> PetIndiviInitRateConfigList;
  static void InitConfigs(Rows<PetIndiviInitRate>& rows);
};

// The range of the individual-value ratio at one evolution step. Asset "pet_indiviRatio".
struct PetIndiviRatio {
  // @fields PetIndiviRatio
  using Key = int64_t;  // the type of the lookups' keys
  int32_t evoStep = 0;  // key
  int32_t ratioMin = 0;
  int32_t ratioMax = 0;
  int32_t evoAddRatioMin = 0;
  int32_t evoAddRatioMax = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetIndiviRatio>> PetIndiviRatioConfigDic;
  static Ptr<PetIndiviRatio> GetItem(Key id);
  static void InitConfigs(Rows<PetIndiviRatio>& rows);
};

// One kind of individual-value re-roll. Asset "pet_indivi_refresh".
struct PetIndiviRefresh {
  // @fields PetIndiviRefresh
  using Key = int64_t;      // the type of the lookups' keys
  int32_t indivi_type = 0;  // key
  Text name;
  Array<Array<int32_t>> cost;
  Array<Array<int32_t>> indivi_range;
  Array<Array<int32_t>> attr_num;
  Array<int32_t> indivi_num;
  // @end fields

  static OrderedDict<Key, Ptr<PetIndiviRefresh>> PetIndiviRefreshConfigDic;
  static Rows<PetIndiviRefresh> PetIndiviRefreshConfigList;
  static Ptr<PetIndiviRefresh> GetItem(Key id);
  static void InitConfigs(Rows<PetIndiviRefresh>& rows);
};

// One character. Asset "pet_character".
struct PetCharacter {
  enum class PetCharacterType : int32_t {
    生命 = 1, 攻击 = 2, 物防 = 3, 特攻 = 4, 特防 = 5, 命中率 = 6, 闪避率 = 7, 暴击率 = 8,
    抗暴击率 = 9, 伤害加成 = 10, 伤害减免 = 11, 攻击速度 = 12, 移动速度 = 13, 攻击距离 = 14, 警戒范围 = 15
  };
  // Which side of a character: both, the raised one, the lowered one.
  enum class PetCharacterProperiyType : int32_t { ALL = 0, ONE = 1, TWO = 2 };
  // @fields PetCharacter
  using Key = int64_t;       // the type of the lookups' keys
  int64_t character_id = 0;  // key
  int32_t quality = 0;
  int32_t nextId = 0;
  Text character_name;     // text id
  Text character_explain;  // text id
  Array<Array<int32_t>> attribute_up;
  Array<Array<int32_t>> attribute_down;
  // @end fields

  static OrderedDict<Key, Ptr<PetCharacter>> PetCharacterConfigDic;
  static OrderedDict<int32_t, Rows<PetCharacter>> quality_group_dic;

  // The text shown for a side without effect (text "-400322").
  static std::string No_Influence();
  static Ptr<PetCharacter> GetItem(Key id);
  static const Rows<PetCharacter>* GetQualityGroup(int32_t quality);
  // The side's entries; null for ALL or another value.
  static const Array<Array<int32_t>>* GetPetCharacterPropertyArray(const PetCharacter& row, PetCharacterProperiyType side);
  static std::string GetPetCharacterProperty1(const PetCharacter* row, PetCharacterProperiyType side);
  static std::string GetPetCharacterProperty(const PetCharacter* row, PetCharacterProperiyType side);
  static std::string GetPetCharacterPropertyName(const PetCharacter& row, PetCharacterProperiyType side);
  static std::string GetPetCharacterPropertyInfo(const PetCharacter& row, PetCharacterProperiyType side);
  std::string GetPetCharacterPropertyQualityName() const;
  static std::string GetPetPropertyName(int32_t property);
  // "+10%" for (1, p, 1000), "-2.5%" for (1, p, -250), "+0" for (2, p, 0);
  // empty without entries.
  static std::string GetPetPropertyValue(const Array<Array<int32_t>>* entries);
  static void InitConfigs(Rows<PetCharacter>& rows);
};

// The score of a character quality. Asset "pet_characterQuality".
struct PetCharacterQuality {
  enum class PetCharacterQualityType : int32_t { A = 1, S = 2, SS = 3 };
  // @fields PetCharacterQuality
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t quality = 0;  // key
  Text quality_name;
  int32_t score = 0;
  Array<int32_t> rate;
  double evo2NextRate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetCharacterQuality>> PetCharacterQualityConfigDic;
  static Ptr<PetCharacterQuality> GetItem(Key id);
  static void InitConfigs(Rows<PetCharacterQuality>& rows);
};

// One characteristic. Asset "pet_characteristic".
struct PetCharacteristic {
  // @fields PetCharacteristic
  using Key = int64_t;            // the type of the lookups' keys
  int32_t characteristic_id = 0;  // key
  int32_t quality = 0;
  Text characteristic_name;  // text id
  int32_t characteristic_groups = 0;
  int32_t characteristic_lv = 0;
  Text characteristic_explain;  // text id
  Text characteristic_skill;
  // @end fields

  static OrderedDict<Key, Ptr<PetCharacteristic>> PetCharacteristicConfigDic;
  static Ptr<PetCharacteristic> GetItem(Key id);
  static void InitConfigs(Rows<PetCharacteristic>& rows);
};

// The score of a characteristic quality. Asset "pet_characteristicQuality".
struct PetCharacteristicQuality {
  enum class PetCharacteristicQualityType : int32_t { 一般 = 1, 稀有 = 2 };
  // @fields PetCharacteristicQuality
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t quality = 0;  // key
  Text quality_name;
  int32_t score = 0;
  Array<int32_t> rate;
  double evo2NextRate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetCharacteristicQuality>> PetCharacteristicQualityConfigDic;
  static Ptr<PetCharacteristicQuality> GetItem(Key id);
  static void InitConfigs(Rows<PetCharacteristicQuality>& rows);
};

// One bond between pet kinds. Asset "pet_predestined".
struct PetPredestined {
  // @fields PetPredestined
  using Key = int64_t;  // the type of the lookups' keys
  int32_t feel_id = 0;  // key
  Text feel_name;       // text id
  Array<Array<int32_t>> pet_id;
  Array<Array<int32_t>> star_4;
  Array<int32_t> combo_skill;
  // @end fields

  static OrderedDict<Key, Ptr<PetPredestined>> PetPredestinedConfigDic;
  static Ptr<PetPredestined> GetItem(Key id);
  static void InitConfigs(Rows<PetPredestined>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<PetIndivi>();
template <>
const TableType& TableOf<PetIndiviInitRate>();
template <>
const TableType& TableOf<PetIndiviRatio>();
template <>
const TableType& TableOf<PetIndiviRefresh>();
template <>
const TableType& TableOf<PetCharacter>();
template <>
const TableType& TableOf<PetCharacterQuality>();
template <>
const TableType& TableOf<PetCharacteristic>();
template <>
const TableType& TableOf<PetCharacteristicQuality>();
template <>
const TableType& TableOf<PetPredestined>();
// @end table types

}  // namespace Config
