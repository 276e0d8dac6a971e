#pragma once
// NPC tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/NpcTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One row per NPC placed in the world. Asset "npc"; the rows of "npc_a" appended under the review switch.
struct NPCData {
  // One point of the route: position, wait in seconds, movement kind.
  struct MoveType {
    // @fields NPCData.MoveType
  engine::Vector3 pos;
  float waitTime = 0;
  float type = 1;
    // @end fields
  };

  // @fields NPCData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t tesk_id = 0;  // key
  bool Localization_name = false;  // not in the JSON
  std::string npc_name;
  bool Localization_title = false;  // not in the JSON
  std::string Title;
  bool Localization_speak = false;  // not in the JSON
  Array<std::string> npc_speak;
  std::string icon_name;
  int32_t Title_colour = 0;
  int32_t npc_body = 0;
  int32_t npc_type = 0;
  Array<Array<int32_t>> npc_condition;
  Array<int32_t> shop_type;
  int32_t npc_map = 0;
  int32_t npc_city = 0;
  int32_t npc_room = 0;
  Array<int32_t> npc_copy_main;
  Array<float> npc_position;
  Array<float> npc_rotation;
  Array<float> npc_scale;
  float height = 0;
  float radius = 0;
  int32_t unit_MoveType = 0;
  Array<Array<float>> unit_MoveType1;
  std::vector<MoveType> unit_routes;  // not in the JSON
  int32_t unit_speed = 0;
  float unit_warning = 0;
  Array<float> position_camera;
  int32_t npc_talk = 0;
  Array<Array<int32_t>> npc_talk_Sound;
  // @end fields

  // Properties that JSON keys of their names also write.
  void SetShopType(int32_t flags);
  void SetShopTypeExtra(int32_t flags);
  void SetPosition(engine::Vector3 position);
  void SetUnitMoveRoute(std::vector<MoveType> route);
  void SetPositioncamera(engine::Vector2 offset);

  static OrderedDict<Key, Ptr<NPCData>> NPCDataConfigDic;
  static Ptr<NPCData> GetNPCData(Key id);
  static void InitConfigs(Rows<NPCData>& rows);
};

// One row per NPC that can be challenged to a pet battle. Asset "npc_challenge".
struct NpcChallenge {
  // @fields NpcChallenge
  using Key = int32_t;  // the type of the lookups' keys
  int32_t npc_id = 0;  // key
  int32_t challenge_num = 0;
  int32_t limit_id = 0;
  int32_t reward_id = 0;
  int32_t Allow_team = 0;
  Array<Array<int32_t>> unit_monster;
  int32_t field_id = 0;
  std::string dialogue;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<NpcChallenge>> NpcChallengeConfigDic;
  static Ptr<NpcChallenge> GetNpcChallengeData(Key id);
  static void InitConfigs(Rows<NpcChallenge>& rows);
};

// One row per computer-controlled team member. Asset "npcteam_main".
struct NpcTeamMainData {
  // @fields NpcTeamMainData
  using Key = int64_t;  // the type of the lookups' keys
  int32_t robot_id = 0;  // key
  std::string robot_name;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<NpcTeamMainData>> TeamNpcDataConfigDic;
  static Ptr<NpcTeamMainData> GetTeamNpcData(Key id);
  static void InitConfigs(Rows<NpcTeamMainData>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<NPCData>();
template <>
const TableType& TableOf<NpcChallenge>();
template <>
const TableType& TableOf<NpcTeamMainData>();
// @end table types

}  // namespace Config
