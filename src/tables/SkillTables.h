#pragma once
// Skill tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/SkillTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/JsonBinIndex.h"
#include "tables/TableType.h"

namespace Config {

// One skill. Asset "skills".
struct SkillInfoItem {
  enum class SKILL_PROPERTY : int32_t {
    S_P_0, S_P_1, S_P_2, S_P_3, S_P_4, S_P_5, S_P_6, S_P_7, S_P_8, S_P_9,
    S_P_10, S_P_11, S_P_12, S_P_13, S_P_14, S_P_15, S_P_16, S_P_17, S_P_18
  };
  enum class SKILL_RANGE : int32_t { SINGLE = 1, GROUP = 2 };
  enum class PROP_ID : int32_t {
    Gold = 1, Diamonds = 2, Duel_GOLD = 3, BADGE = 4, ACHIEVE = 5, HUNTING = 6, PRESTIGE = 7,
    MYSELF_CONTRIBUTE = 8, camp_integral = 9, ReCharge_Score = 10, ROLE_EXP = 11, PET_EXP = 12
  };
  enum class SkillSpendType : int32_t {
    None = 0, 货币 = 1, 道具 = 2, 宠物 = 3, 道具其他以给定数量为准并非背包数量 = 4,
    道具其他只显示名字不显示数量 = 5, 道具其他不显示内容 = 6, 道具其他标签不显示内容 = 7
  };
  enum class SkillType : int32_t { 主动技能 = 1, AI技能 = 2, 被动技能 = 3 };
  // @fields SkillInfoItem
  using Key = std::string;  // the type of the lookups' keys
  int32_t Index = 0;
  Text id;  // key
  int32_t skill_depa = 0;
  int32_t skill_type = 0;
  Text skillTip;
  int32_t skill_power = 0;
  Array<int32_t> skill_buff;
  int32_t range = 0;
  Text name;
  Text info_string;
  Text info;
  int32_t pp = 0;
  int32_t weight = 0;
  float cd = 0;
  Array<int64_t> effectsid;
  int32_t skill_limit = 0;
  Array<Array<int32_t>> skill_spend;
  Array<int32_t> skill_effect;
  Text target_effect;
  Array<double> stateparams;
  Array<int32_t> levelparams;
  float ReduceTimeing = 0;
  int32_t relation_skillId = 0;
  int32_t relation_cd = 0;
  // @end fields

  // The rows of "skills" and of "monster_skill" (a monster skill replaces a
  // pet skill of the same id and keeps its texts as they stand).
  static OrderedDict<Key, Ptr<SkillInfoItem>> SkillConfigDic;
  // Index-file mode (load-all off): skill id -> packed place of its row in
  // each index file, and the time of each skill's last lookup.
  static OrderedDict<std::string, int64_t> skills_OffsetConfigDic;
  static OrderedDict<std::string, int64_t> monster_OffsetConfigDic;
  static OrderedDict<std::string, int64_t> configTime;
  static JsonBinIndex skills_index;
  static JsonBinIndex monster_index;
  static inline const std::string skills_seekConfigName = "skills";
  static inline const std::string monster_seekConfigName = "monster_skill";

  static Ptr<SkillInfoItem> GetItem(const Key& id);
  static std::string GetSkillSpendType(SkillSpendType type);
  static std::string GetSKILLTYPEName(SkillType type);
  static std::string GetSKILLTYPEName(SKILL_RANGE range);
  // The current player's amount of the currency; 0 for the others and
  // without a player.
  static int64_t GetCurrencyNum(PROP_ID id);
  static int64_t GetCurrencyNum(int64_t id) { return GetCurrencyNum(static_cast<PROP_ID>(id)); }
  static engine::Color32 GetColorByDepa(int32_t type);
  static void LogCount();
  // Throws (the loader logs it) when an index file is missing or broken, or
  // holds one skill id twice.
  static void InitConfigs(Rows<SkillInfoItem>& rows);
};

// One skill level. Asset "skill_lvl".
struct SkillLvl {
  // @fields SkillLvl
  using Key = int64_t;   // the type of the lookups' keys
  int64_t skill_id = 0;  // key
  int32_t skill_gold = 0;
  int32_t skillall_gold = 0;
  int32_t addPower = 0;
  // @end fields

  static OrderedDict<Key, Ptr<SkillLvl>> SkillLvlConfigDic;
  static Ptr<SkillLvl> GetItem(Key id);
  static void InitConfigs(Rows<SkillLvl>& rows);
};

// One bond skill that a main pet releases together with related pets. Asset "skills_combo".
struct SkillCombo {
  // @fields SkillCombo
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Id = 0;       // key
  Text Name;            // text id
  int32_t Count = 0;
  Array<Text> Main_Pet;
  Array<Text> Relation_Pet1;
  Array<Text> Relation_Pet2;
  // @end fields

  static OrderedDict<Key, Ptr<SkillCombo>> skillcombodic;
  static Ptr<SkillCombo> GetSkillComboDataBYId(Key id);
  static void InitConfigs(Rows<SkillCombo>& rows);
};

// The score of owning the super skill. Asset "super_skill".
struct SuperSkill {
  // @fields SuperSkill
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t have_superSkill = 0;  // key
  int32_t score = 0;
  Array<int32_t> rate;
  double evo2NextRate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<SuperSkill>> SuperSkillConfigDic;
  static Ptr<SuperSkill> GetItem(Key id);
  static int32_t GetSuperSkillScore(int32_t flag);
  static void InitConfigs(Rows<SuperSkill>& rows);
};

// One esoteric skill. Asset "esoteric_skill".
struct EsotericSkill {
  // @fields EsotericSkill
  using Key = int64_t;      // the type of the lookups' keys
  int32_t esoteric_id = 0;  // key
  Text esoteric_name;       // text id
  Text prop_explain;        // text id
  Text prop_icon;
  int32_t prop_quality = 0;
  int32_t prop_id = 0;
  int32_t esoteric_type = 0;
  int32_t esoteric_lv = 0;
  Array<Array<int32_t>> esoteric_attribute;
  Array<int32_t> suitable_classes;
  // @end fields

  enum class PropQualityType : int32_t { ONE = 1, TWO = 2, THREE = 3, FOUR = 4, FIVE = 5, SIX = 6, SEVEN = 7 };

  static OrderedDict<Key, Ptr<EsotericSkill>> EsotericSkillConfigDic;
  // prop_quality -> the skills of that quality in asset order.
  static OrderedDict<int32_t, Rows<EsotericSkill>> QualityConfigDic;
  static Ptr<EsotericSkill> GetItem(Key id);
  static const Rows<EsotericSkill>* GetQualityConfigsItemList(int32_t quality);
  static int32_t GetEsoteric_Lv(int64_t id);
  static void InitConfigs(Rows<EsotericSkill>& rows);
};

// One esoteric-skill slot. Asset "esoteric_pos".
struct EsotericPos {
  // @fields EsotericPos
  using Key = int64_t;  // the type of the lookups' keys
  int32_t pos_id = 0;   // key
  int32_t pos_type = 0;
  int32_t pos_probability = 0;
  int32_t pos_max = 0;
  int32_t pos_locking = 0;
  Array<Array<int32_t>> unlock_cost;
  // @end fields

  static OrderedDict<Key, Ptr<EsotericPos>> EsotericPosConfigDic;
  static Ptr<EsotericPos> GetItem(Key id);
  static void InitConfigs(Rows<EsotericPos>& rows);
};

// The score of the esoteric slots a pet was born with. Asset "esoteric_bornPos".
struct EsotericBornPos {
  // @fields EsotericBornPos
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;
  int32_t extra_slots = 0;  // key
  int32_t score = 0;
  int32_t rate = 0;
  int32_t color = 0;
  // @end fields

  static OrderedDict<Key, Ptr<EsotericBornPos>> EsotericBornPosConfigDic;
  static Ptr<EsotericBornPos> GetItem(Key id);
  static int32_t GetEsotericBornPosScore(int32_t slots);
  static void InitConfigs(Rows<EsotericBornPos>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<SkillInfoItem>();
template <>
const TableType& TableOf<SkillLvl>();
template <>
const TableType& TableOf<SkillCombo>();
template <>
const TableType& TableOf<SuperSkill>();
template <>
const TableType& TableOf<EsotericSkill>();
template <>
const TableType& TableOf<EsotericPos>();
template <>
const TableType& TableOf<EsotericBornPos>();
// @end table types

}  // namespace Config
