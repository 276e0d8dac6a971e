#pragma once
// Battle layout, monster and scripted-battle tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/BattleTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One formation. Asset "battle_position_type".
struct BattlePosType {
  // @fields BattlePosType
  using Key = int64_t;  // the type of the lookups' keys
  int32_t type_id = 0;  // key
  Array<Array<float>> unit_1;
  Array<Array<float>> unit_2;
  Array<Array<float>> unit_3;
  Array<Array<float>> unit_4;
  Array<Array<float>> unit_5;
  Array<Array<float>> unit_6;
  // @end fields

  static OrderedDict<Key, Ptr<BattlePosType>> PosTypeConfigDic;
  static Ptr<BattlePosType> GetBattlePos(Key id);
  // The offsets of `players` players (none below 1) from the formation's
  // column for that count (unit_6 from 6 up); a missing formation or row
  // gives zero vectors.
  static std::vector<engine::Vector3> GetBattlePosArray(Key id, int32_t players);
  static void InitConfigs(Rows<BattlePosType>& rows);
};

// One battle ground. Asset "battle_point"; "battle_point_p" instead under the review switch.
struct BattleUnitPoint {
  // @fields BattleUnitPoint
  using Key = int64_t;   // the type of the lookups' keys
  int32_t field_id = 0;  // key
  Text battle_name;
  int32_t field_type = 0;
  Array<float> battle_point;
  int32_t atk_player_stand_type = 0;
  int32_t atk_pte_stand_type = 0;
  int32_t atk_npc_stand_type = 0;
  int32_t atk_unit_stand_type = 0;
  int32_t def_player_stand_type = 0;
  int32_t def_pte_stand_type = 0;
  int32_t def_npc_stand_type = 0;
  int32_t def_unit_stand_type = 0;
  // @end fields

  static OrderedDict<Key, Ptr<BattleUnitPoint>> BattlePointConfigDic;
  static Ptr<BattleUnitPoint> GetBattlePoint(Key id);
  static void InitConfigs(Rows<BattleUnitPoint>& rows);
};

// Display rule per battle type. Asset "battle_limitTime".
struct Battle_LimitTime {
  // @fields Battle_LimitTime
  using Key = int32_t;     // the type of the lookups' keys
  int32_t battleType = 0;  // key
  int32_t LimitTime = 0;
  int32_t unhideUI = 0;
  // @end fields

  static OrderedDict<Key, Ptr<Battle_LimitTime>> Battle_LimitTimeConfig;
  // Whether battles of the type show their remaining time.
  static bool IsShow(int32_t battleType);
  static void InitConfigs(Rows<Battle_LimitTime>& rows);
};

// One unit model (players, pets, monsters, NPCs, mounts, summons). Asset "units".
struct UnitItem {
  // @fields UnitItem
  using Key = int64_t;  // the type of the lookups' keys
  int64_t id = 0;       // key
  int32_t type = 0;
  Array<int32_t> move_type;
  int32_t standard = 0;
  float height = 0;
  float radius = 0;
  float scale = 0;
  float scale_follow = 0;
  float scale_show = 0;
  float UI_scale = 0;
  float dissolve_StarTime = 0;
  float dissolve_EndTime = 0;
  float gashapon_scale = 0;
  float gashapon_height = 0;
  float Exterior_scale = 0;
  Array<float> effect_scale;
  Text modelName;
  Text name;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<UnitItem>> UnitConfigDic;
  static Ptr<UnitItem> GetItem(Key id);
  static void InitConfigs(Rows<UnitItem>& rows);
};

// One monster or boss. Asset "monster_main".
struct MonsterData {
  // @fields MonsterData
  using Key = int64_t;     // the type of the lookups' keys
  int64_t monster_id = 0;  // key
  Text monster_name;       // text id
  int32_t pet_stage = 0;
  int32_t pet_depa_1 = 0;
  int32_t pet_depa_2 = 0;
  Text prop_icon;
  int32_t prop_model = 0;
  int32_t monster_type = 0;
  Text attack_id;
  Array<Text> skill_id;
  int32_t prop_quality = 0;
  int32_t att_speed = 0;
  int32_t run_speed = 0;
  int32_t att_dist = 0;
  int32_t see_dist = 0;
  Array<int32_t> deviation;
  // @end fields

  enum class MonsterType : int32_t {
    小怪 = 1, 精英 = 2, BOSS = 3, 机器人 = 4, 世界BOSS = 5, 奇遇BOSS = 6, 道馆个人BOSS = 7, 全民挑战BOSS = 8, 家族BOSS = 9
  };
  // Every kind of boss: type 3 or above 4.
  bool IsBoss() const { return monster_type == 3 || monster_type > 4; }

  static OrderedDict<Key, Ptr<MonsterData>> MonsterDataConfigDic;
  static Ptr<MonsterData> GetMonsterData(Key id);
  static void InitConfigs(Rows<MonsterData>& rows);
};

// One robot opponent. Asset "robot_main".
struct RobotMainData {
  // @fields RobotMainData
  using Key = int32_t;   // the type of the lookups' keys
  int32_t robot_id = 0;  // key
  Text robot_name;
  int32_t robot_sex = 0;
  int32_t robot_icon = 0;
  int32_t HeadBox = 0;
  int32_t HeadIcon = 0;
  Array<int32_t> equipFashionDresses;
  int32_t followPetId = 0;
  int32_t title = 0;
  int32_t mountCount = 0;
  int32_t robot_lv = 0;
  int32_t vip_lv = 0;
  int32_t power = 0;
  Array<int32_t> robot_pet;
  // @end fields

  static OrderedDict<Key, Ptr<RobotMainData>> RobotMainConfigDic;
  static Ptr<RobotMainData> GetRobotById(Key id);
  static void InitConfigs(Rows<RobotMainData>& rows);
};

// One story battle. Asset "drama_battle"; the rows of "drama_battle_a" appended under the review switch.
struct DramaBattle {
  // @fields DramaBattle
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t field_id = 0;
  int32_t ShowType = 0;
  Array<int32_t> tesk_id;
  Array<Array<int32_t>> unit_id;
  Array<Array<int32_t>> unit_team;
  Array<Array<int32_t>> unit_monsterid;
  // @end fields

  DramaBattle() = default;
  // A battle of that id showing npcCount NPCs (ids 0) when the count is above 0.
  DramaBattle(int32_t battleId, int32_t npcCount);

  static OrderedDict<Key, Ptr<DramaBattle>> DramaBattleConfigDic;
  static Ptr<DramaBattle> GetDramaBattle(Key id);
  static void InitConfigs(Rows<DramaBattle>& rows);
};

// One tutorial battle. Asset "Guide_battle".
struct GuideBattle {
  // @fields GuideBattle
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t field_id = 0;
  int32_t ShowType = 0;
  Array<int32_t> tesk_id;
  Array<Array<int32_t>> unit_id;
  Array<Array<int32_t>> unit_team;
  Array<Array<int32_t>> unit_monsterid;
  Array<Array<int32_t>> unit_level;
  int32_t probability = 0;
  Array<Array<int32_t>> capture_pet;
  int32_t capture_probability = 0;
  Array<Array<int32_t>> capture_Initialization;
  Array<Array<Array<float>>> unit_pos;
  Array<Array<Text>> unit_ai;
  // @end fields

  static OrderedDict<Key, Ptr<GuideBattle>> GuideBattleConfigDic;
  static Ptr<GuideBattle> GetGuideBattle(Key id);
  static void InitConfigs(Rows<GuideBattle>& rows);
};

// One cutscene. Asset "dramas".
struct DramaItem {
  // @fields DramaItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text prefab;
  Text BGM;
  // @end fields

  static OrderedDict<Key, Ptr<DramaItem>> DramaItemConfigDic;
  static Ptr<DramaItem> GetItem(Key id);
  static void InitConfigs(Rows<DramaItem>& rows);
};

// Open-world player-versus-player constants, one row. Asset "Pk_constant".
struct PKConstantData {
  // @fields PKConstantData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t Pk_cd = 0;    // key
  int32_t Pk_protectLv = 0;
  int32_t gray_time = 0;
  int32_t GoodValue_min = 0;
  int32_t GoodValue_max = 0;
  int32_t reduce_time = 0;
  int32_t Add_Friends = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PKConstantData>> PKConstantDataConfigDic;
  // The table's first row, or null.
  static Ptr<PKConstantData> GetPKConstantData();
  static void InitConfigs(Rows<PKConstantData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<BattlePosType>();
template <>
const TableType& TableOf<BattleUnitPoint>();
template <>
const TableType& TableOf<Battle_LimitTime>();
template <>
const TableType& TableOf<UnitItem>();
template <>
const TableType& TableOf<MonsterData>();
template <>
const TableType& TableOf<RobotMainData>();
template <>
const TableType& TableOf<DramaBattle>();
template <>
const TableType& TableOf<GuideBattle>();
template <>
const TableType& TableOf<DramaItem>();
template <>
const TableType& TableOf<PKConstantData>();
// @end table types

}  // namespace Config
