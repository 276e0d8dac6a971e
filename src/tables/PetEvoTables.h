#pragma once
// Evolution, star and awakening tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/PetEvoTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One evolution line: a first form, up to two further forms and up to two mega forms, with the cost and condition of each step. Asset "pet_evo".
struct PetEvoData {
  enum class PetEvoIndexType : int32_t { none = 0, pet_evo1 = 1, pet_evo2 = 2, pet_evo3 = 3, pet_mega1 = 4, pet_mega2 = 5 };

  // One place of a chain as the windows draw it.
  struct PetEvoItemData {
    int32_t pet_config_id = 0;
    // Where later lines of the family branch off the first line.
    bool is_intersection = false;
    // 0: the first line up to its first branch point; 1: the first line's
    // later places; n + 1: the places line n adds.
    int32_t branch_line_index = 0;
    PetEvoIndexType petEvoIndex = PetEvoIndexType::none;
    friend bool operator==(const PetEvoItemData&, const PetEvoItemData&) = default;
  };
  // A family's chains, one per line in asset order; the first is the main line.
  using Chains = std::vector<std::vector<PetEvoItemData>>;

  // @fields PetEvoData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t evo_id = 0;   // key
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
  // The families: lines of one group, in asset order, by their first line.
  static std::vector<Rows<PetEvoData>> PetEvoDataGroupList;
  static OrderedDict<int32_t, Chains> PetEvoItemDataListDic;

  static Ptr<PetEvoData> GetItem(Key id);
  // The first line met whose evo_id is id, else the line under 0 (or null).
  static Ptr<PetEvoData> GetPetEvoData(int32_t id);
  static const Chains* GetPetEvoItemDataList(int32_t group);
  // The chains of the family of the kind's first evolution line; null when
  // the kind, its entries or the line are missing.
  static const Chains* GetPetEvoItemDataListByPetConfigId(int32_t petConfigId);
  static const PetEvoItemData* GetPetEvoItemData(int32_t petConfigId, const Chains& chains);
  // The forms the kind evolves into.
  static std::vector<PetEvoItemData> GetPetEvoItemDataNext(int32_t petConfigId);
  static std::vector<PetEvoItemData> GetPetEvoItemDataNext(int32_t petConfigId, const Chains& chains);
  // The drawing's size: [columns, places]; [0, 0] without chains.
  static std::array<int32_t, 2> GetPetEvoLength(const Chains& chains);
  static void InitConfigs(Rows<PetEvoData>& rows);

 private:
  static void InitPetEvoItemDataList();
};

// Constants of the evolution window's success estimate for raising a pet's aptitude with consumed pets (the window computes it from the pets' appraisal scores); one row. Asset "pet_evo_constant".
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
  Array<Text> upgrade_rate_colour;
  // @end fields

  static OrderedDict<int32_t, Ptr<PetEvoConstant>> ConfigDic;
  // The row in use (the last loaded), or null.
  static Ptr<PetEvoConstant> GetItemDefault();
  static void InitConfigs(Rows<PetEvoConstant>& rows);
};

// One star step. Asset "pet_starup".
struct PetStarup {
  // @fields PetStarup
  using Key = int64_t;    // the type of the lookups' keys
  int32_t starup_id = 0;  // key
  Text starup_string;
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
  using Key = int64_t;    // the type of the lookups' keys
  int32_t breach_id = 0;  // key
  Text breach_string;
  Text breach_string_string;
  Array<Array<int32_t>> breach_consume;
  int32_t pet_consume = 0;
  int32_t breach_limit = 0;
  Array<Array<int32_t>> hp;
  // @end fields

  static OrderedDict<Key, Ptr<StarupBreach>> StarupBreachConfigDic;
  static Ptr<StarupBreach> GetItem(Key id);
  // The value text of the first hp entry of that property number; "0" without one.
  std::string GetStarupBreachPropertyValue(int32_t property) const;
  // "0" without an entry; a rate (kind 1) as "{0:F2}%" of value / 100; else the value.
  static std::string GetStarupBreachPropertyValue(const Array<int32_t>* entry);
  static void InitConfigs(Rows<StarupBreach>& rows);
};

// One awakening step. Asset "pet_awav".
struct PetAwav {
  enum class AwavQualityType : int32_t { 白色 = 1, 绿色 = 2, 蓝色 = 3, 紫色 = 4, 橙色 = 5, 红色 = 6, 暗金 = 7 };

  // @fields PetAwav
  using Key = int64_t;  // the type of the lookups' keys
  int32_t awav_id = 0;  // key
  Text awav_string;
  int32_t awav_quality = 0;
  int32_t awav_limit = 0;
  Array<Array<int32_t>> awav_consume;
  int32_t success_prob = 0;
  int32_t light_prob = 0;
  Array<Array<int32_t>> awav_value;
  // @end fields

  static OrderedDict<Key, Ptr<PetAwav>> PetAwavConfigDic;
  static Ptr<PetAwav> GetItem(Key id);
  // The colour grade of the pet's awakening; 1 without a pet, an awakening
  // row or an awakening level.
  static int32_t GetQuality(const PetInfo* pet);
  static std::string GetAwakeName(int32_t quality);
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
  static int32_t GetAwakeLightScore(int32_t flag);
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
