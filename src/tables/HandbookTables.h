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
  using Key = int64_t;    // the type of the lookups' keys
  int64_t battle_id = 0;  // key
  Text battle_name;       // text id
  Text battle_name_string;
  int32_t battle_lv_type = 0;
  int32_t battle_lv = 0;
  Array<float> monster_center;
  float area_height = 0;
  int32_t Illustrations_Show = 0;
  Text gain_method;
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
  Text special_info;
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
  Array<Text> air_speak;  // text id
  // @end fields

  enum class PetIllustrationShowType : int32_t { ST_Display = 0, ST_Hide = 1 };

  static OrderedDict<Key, Ptr<BattleField>> BattleFields;
  // By core_pet, the areas featuring each kind in asset order.
  static OrderedDict<int32_t, Rows<BattleField>> BattleFields_2;
  // By map_id, built on the first request for each map.
  static OrderedDict<int32_t, Rows<BattleField>> MapFields;

  // The area's centre from monster_center: x, y, z; two values as x and z.
  engine::Vector3 Center() const;

  static Ptr<BattleField> GetBattleField(Key id);
  // Clears `list`, then adds the areas featuring the kind.
  static void GetBattleField(int64_t petKind, Rows<BattleField>& list);
  static const Rows<BattleField>& GetMapBattleFields(int32_t mapId);
  // Whether the player has captured in an area featuring the kind.
  static bool IsCatchPet(int32_t petKind);
  // The nearest centre on the ground plane; the origin without areas.
  static engine::Vector3 GetNearMosterAreaCenter(engine::Vector3 pos);
  // The nearest centre of an area where the kind can be captured, featuring
  // the kind, or holding the monster. Under the review switch only map 99
  // counts, otherwise every other map; without a candidate the tip
  // "-300278" shows for 5 s and the result is the origin.
  static engine::Vector3 GetCapturePetPos(engine::Vector3 pos, int32_t petKind);
  static engine::Vector3 GetCorePetPos(engine::Vector3 pos, int32_t petKind);
  static engine::Vector3 GetCaptureMosterPos(engine::Vector3 pos, int32_t monsterId);
  // Editor tool: writes the areas as the table asset, UTF-8, to
  // "Res/configs/battle_field.json" under the data folder; false when the
  // file cannot be written.
  static bool SaveConfig(const Rows<BattleField>& list);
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
  // The ball of the first capture_Cost entry of that capture type, else 0.
  static int32_t GetBallIdByCapType(int32_t captureType);
  // Whether the current player holds any ball of capture_Cost.
  static bool IsHaveBall();
  static void InitConfigs(Rows<CaptureConstant>& rows);
};

// A handbook description. Asset "pet_Illustrations".
struct PetIllustrationsData {
  // @fields PetIllustrationsData
  using Key = int64_t;    // the type of the lookups' keys
  int64_t starup_id = 0;  // key
  Text info;              // text id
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
  int32_t level = 0;    // key
  int32_t Exp = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PetIllustrationsLvData>> PetIllustrationsLvDataConfigDic;
  static Ptr<PetIllustrationsLvData> GetPetIllustrationsLvData(Key level);
  // Clears `list`, then adds every level from `level` up, in rising order.
  static void GetPetIllustrationsLvData(Key level, Rows<PetIllustrationsLvData>& list);
  // The highest level's row; null without rows.
  static Ptr<PetIllustrationsLvData> GetPetIllustrationsMaxLvData();
  static void InitConfigs(Rows<PetIllustrationsLvData>& rows);
};

// The property bonus of one handbook level of one property group. Asset "pet_Illustrations_Pop".
struct PetIllustrationsPopData {
  // @fields PetIllustrationsPopData
  int32_t Pop_ID = 0;
  int32_t Level = 0;
  Array<Array<int32_t>> add_prop;
  // @end fields

  enum class PropertyType : int32_t {
    生命值 = 1, 攻击 = 2, 物理防御 = 3, 特攻 = 4, 特防 = 5, 命中率 = 6, 闪避率 = 7, 暴击率 = 8,
    抗暴击率 = 9, 伤害加成 = 10, 伤害减免 = 11, 攻击速度 = 12, 移动速度 = 13, 攻击距离 = 14, 警戒范围 = 15
  };

  static OrderedDict<int32_t, Rows<PetIllustrationsPopData>> PetIllustrationsPopDataConfigDic;
  // The group's first row of that level, or null.
  static Ptr<PetIllustrationsPopData> GetPetIllustrationsPopData(int32_t group, int32_t level);
  static std::string GetAddpropName(int32_t type);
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
