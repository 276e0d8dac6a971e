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
  using Key = int64_t;            // the type of the lookups' keys
  int32_t Practice_place_id = 0;  // key
  Text Practice_place_Icom;
  Text place_name;  // text id
  int32_t place_group = 0;
  Array<int32_t> Pop_Addition;
  Text place_Des;  // text id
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
  using Key = int64_t;          // the type of the lookups' keys
  int32_t Practice_Pop_id = 0;  // key
  int32_t Practice_Pop_lev = 0;
  Text Practice_Pop_Icon;
  int32_t Practice_Pop_group = 0;
  Text Practice_Pop_Name;  // text id
  Array<Array<int32_t>> add_prop;
  Text Pop_Des;  // text id
  int32_t Pop_consume = 0;
  // @end fields

  enum class PetPracticePopGroupType : int32_t {
    生命 = 1, 攻击 = 2, 物防 = 3, 攻击速度 = 4, 特攻 = 5, 特防 = 6, 命中率 = 7, 闪避率 = 8,
    暴击率 = 9, 抗暴击率 = 10, 伤害加成 = 11, 伤害减免 = 12
  };

  static OrderedDict<Key, Ptr<PetPracticePop>> PetPracticePopConfigDic;
  // Every row in asset order.
  static Rows<PetPracticePop> PetPracticePopLists;
  // The rows by Practice_Pop_group, groups in the order of their first row.
  static std::vector<Rows<PetPracticePop>> PetPracticePopList;
  static Ptr<PetPracticePop> GetItem(Key id);
  // The index in PetPracticePopList of the group, or -1.
  static int32_t GetPetPracticePopDicIndexByGroup(int32_t group);
  static void InitConfigs(Rows<PetPracticePop>& rows);
};

// One tidbit picture. Asset "pet_Practice_Tidbit".
struct PetPracticeTidbit {
  // @fields PetPracticeTidbit
  using Key = int64_t;    // the type of the lookups' keys
  int32_t Tidbit_id = 0;  // key
  Text Tidbit_name;       // text id
  Text Photo_id;
  int32_t Tidbit_Practice = 0;
  Text describe;  // text id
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
  int32_t id = 0;       // key
  int32_t page = 0;
  Text page_name;  // text id
  int32_t type = 0;
  Text sub_name;  // text id
  Text icon;
  int32_t link = 0;
  Array<int32_t> suggested_value;
  // @end fields

  static OrderedDict<Key, Ptr<PowerUp>> PowerUpDic;
  // Recommendation name -> icon of one page, refilled by GetSunNmeAndIcon.
  static OrderedDict<std::string, std::string> SunNmeAndIconInfo;
  // The ids of all rows in dictionary order, refilled by GetId.
  static std::vector<int32_t> Powerid;

  static Ptr<PowerUp> GetItem(Key id);
  static void GetId();
  // page_name of the page's first row, or none.
  static std::optional<std::string> GetPageName(int32_t page);
  // The number of pages (changes of page along the rows, from page 0).
  static int32_t GteNumber();
  // Refills SunNmeAndIconInfo with the page's names and icons; of a name
  // twice in one page the first stays and the second is logged.
  static const OrderedDict<std::string, std::string>& GetSunNmeAndIcon(int32_t page);
  // icon of the page's last row, or none.
  static std::optional<std::string> GetIcon(int32_t page);
  static int32_t GetLink(int32_t id);
  // The recommended value at the level index (clamped to the list) of the
  // row at that position of Powerid; -1 without values, and -1 with a log
  // for a position outside Powerid.
  static int32_t GetRecommendedSuperpowers(int32_t levelIndex, int32_t position);
  static void InitConfigs(Rows<PowerUp>& rows);
};

// The power tiers; one row is used. Asset "power_up_constant".
struct PowerUpConstant {
  // @fields PowerUpConstant
  Array<int32_t> power_tier;
  Array<Text> tier_name;
  Array<Text> tier_color;
  // @end fields

  static OrderedDict<int32_t, Ptr<PowerUpConstant>> PowerUpConstantDic;
  // The number of tier bounds the power reaches; 0 without constants.
  static int32_t GetPowerTier(double power);
  static std::optional<std::string> GetTierName(int32_t tier);
  static std::optional<std::string> GetTierColor(int32_t tier);
  static void InitConfigs(Rows<PowerUpConstant>& rows);
};

// One entry of the growth guide. Asset "my_strength".
struct Strength {
  // @fields Strength
  using Key = int64_t;      // the type of the lookups' keys
  int32_t strength_id = 0;  // key
  int32_t page_sign = 0;
  int32_t strength_type = 0;
  Text strength_name;
  Text strength_icon;
  Text strength_explain;
  int32_t strength_condition = 0;
  Array<Array<int32_t>> strength_lvl;
  int32_t strength_star = 0;
  int32_t strength_jump = 0;
  // @end fields

  enum class PageSignType : int32_t { 我要变强 = 1, 我要升级 = 2, 我要宠物 = 3, 我要赚钱 = 4, 休闲娱乐 = 5 };
  enum class StrengthType : int32_t { 养成类 = 1, 资源类 = 2 };
  enum class StrengthConditionType : int32_t { 宠物进化 = 1, 特性培养 = 2, 个体值洗练 = 3, 技能升级 = 4, 升星突破 = 5, 觉醒 = 6 };
  enum class StrengthJumpType : int32_t {
    宠物进化 = 1, 特性培养 = 2, 个体值洗练 = 3, 技能升级 = 4, 升星突破 = 5, 觉醒 = 6, 任务 = 101, 野外遇怪 = 102
  };

  static OrderedDict<Key, Ptr<Strength>> StrengthConfigDic;
  // The rows cut into pages where page_sign changes.
  static std::vector<Rows<Strength>> StrengthList;
  static Ptr<Strength> GetItem(Key id);
  static std::string GetSortOutName(int32_t pageSign);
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
