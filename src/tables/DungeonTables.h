#pragma once
// Dungeon tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/DungeonTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One dungeon entrance. Asset "copy".
struct CopyData {
  // @fields CopyData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t copy_id = 0;  // key
  Text copy_name;       // text id
  int32_t map_id = 0;
  Text bgm;
  Array<float> copy_point;
  int32_t belong_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CopyData>> CopyDataConfigs;
  static Ptr<CopyData> GetCopyData(Key id);
  // The first entrance on that map.
  static Ptr<CopyData> GetCopyDataByMapId(int32_t mapId);
  static void InitConfigs(Rows<CopyData>& rows);
};

// One dungeon at one difficulty. Asset "Copy_Main".
struct CopyMainData {
  // @fields CopyMainData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t copy_id = 0;  // key
  int32_t group_id = 0;
  Text map_res;  // text id
  int32_t copy_difficulty = 0;
  int32_t copy_level = 0;
  int32_t copy_type = 0;
  Array<int32_t> copy_consume;
  int32_t first_reward = 0;
  int32_t ThreeStars_reward = 0;
  int32_t Suggested_superpower = 0;
  Text Info;  // text id
  int32_t limit_number = 0;
  Array<Array<int32_t>> Copy_rewardShow;
  int32_t Copy_reward = 0;
  Array<Array<float>> copy_point;
  int32_t Exp_reward = 0;
  int32_t PetExp_reward = 0;
  int32_t limit_time = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CopyMainData>> CopyMainConfigDic;
  // group_id -> solo dungeons (copy_type 1), and -> team dungeons.
  static OrderedDict<int32_t, Rows<CopyMainData>> CopyMainGroupSelfConfigDic;
  static OrderedDict<int32_t, Rows<CopyMainData>> CopyMainGroupTeamConfigDic;
  static Ptr<CopyMainData> GetCopyData(Key id);
  static Ptr<CopyMainData> GetCopyMainData(int32_t group, int32_t difficulty);
  static Ptr<CopyMainData> GetCopyMainDataByGrounp(int32_t group);
  // "简单", "困难" or "冠军"; none for other values.
  static std::optional<std::string> GetCopyDifficultyStr(int32_t difficulty);
  static std::vector<int32_t> GetCopyGroupByMapID(int32_t group);
  static void InitConfigs(Rows<CopyMainData>& rows);
};

// One unit entry of a dungeon wave. Asset "copy_battle".
struct CopyBattleData {
  // @fields CopyBattleData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t copy_id = 0;
  int32_t unit_show = 0;
  int32_t unit_type = 0;
  int32_t unit_num = 0;
  int32_t unit_numType = 0;
  Array<float> center;
  Array<Array<int32_t>> unit_id;
  Array<Array<int32_t>> unit_team;
  Array<Array<int32_t>> unit_level;
  Array<Array<int32_t>> unit_monsterid;
  int32_t probability = 0;
  Array<Array<int32_t>> capture_pet;
  int32_t player_lvl = 0;
  int32_t pet_lvl = 0;
  int32_t battle_reward = 0;
  int32_t field_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<CopyBattleData>> CopyBattleConfigDic;
  // copy_id -> the dungeon's entries in table order.
  static OrderedDict<int64_t, Rows<CopyBattleData>> CopyBattleConfigDic_ByCopyIdList;
  static Ptr<CopyBattleData> GetCopyBattleData(Key id);
  static void InitConfigs(Rows<CopyBattleData>& rows);
};

// One picture of a dungeon map. Asset "Copy_Map".
struct CopyMapData {
  // @fields CopyMapData
  using Key = int32_t;     // the type of the lookups' keys
  int32_t Copymap_id = 0;  // key
  int32_t group_id = 0;
  Text Copymap_name;  // text id
  Text Copymap_res;
  Array<float> offset_1;
  Array<float> offset_2;
  // @end fields

  static OrderedDict<Key, Ptr<CopyMapData>> CopyMapDataConfigDic;
  static Ptr<CopyMapData> GetCopyMapData(Key id);
  static bool HasBoundsByMapId(int32_t group);
  // The group's world box: its pictures' corners on the ground, height 1024;
  // without pictures a box of (256, 512, 256) at the origin.
  static engine::Bounds GetBoundsByMapId(int32_t group);
  static void InitConfigs(Rows<CopyMapData>& rows);

 private:
  static OrderedDict<int32_t, engine::Bounds> MapBoundsDic;
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<CopyData>();
template <>
const TableType& TableOf<CopyMainData>();
template <>
const TableType& TableOf<CopyBattleData>();
template <>
const TableType& TableOf<CopyMapData>();
// @end table types

}  // namespace Config
