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

class NpcActor;

// One row per NPC placed in the world. Asset "npc"; the rows of "npc_a" appended under the review switch.
struct NPCData {
  // One point of the route: position, wait in seconds, movement kind.
  struct MoveType {
    MoveType() = default;
    // A point from a route row of at least five values.
    explicit MoveType(const Array<float>& row);
    std::vector<float> ToArray() const { return {pos.x, pos.y, pos.z, waitTime, type}; }
    // @fields NPCData.MoveType
  engine::Vector3 pos;
  float waitTime = 0;
  float type = 1;
    // @end fields
  };

  // @fields NPCData
  using Key = int32_t;             // the type of the lookups' keys
  int32_t tesk_id = 0;             // key
  bool Localization_name = false;  // not in the JSON
  Text npc_name;
  bool Localization_title = false;  // not in the JSON
  Text Title;
  bool Localization_speak = false;  // not in the JSON
  Array<Text> npc_speak;
  Text icon_name;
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

  enum NPCType : int32_t {
    通用 = 1, 剧情 = 2, 世界Boss镜像 = 3, 世界小Boss = 4, 幻境Boss = 5, 道馆全局BOSS = 7, 副本明雷 = 8,
    空投宝箱 = 9, 家族Boss = 10, 交通工具 = 11, 运输宝箱 = 12, 宝藏npc = 13, 阵营守卫 = 14,
  };
  enum ConditionType : int32_t {
    无 = 0, 完成指定任务后显示 = 1, 完成指定任务后隐藏 = 2, 在指定任务时隐藏 = 3, 在指定任务链时隐藏 = 4,
    指定天气时隐藏 = 5, 指定时间隐藏 = 6,
  };
  enum NpcMoveType : int32_t { 静止 = 0, 往返 = 1, 循环 = 2, 徘徊 = 3 };

  // The functions of shop_type as flag sets: function v (1..31) is bit v-1
  // of NpcShopTypeFlag, v (32..) bit v-32 of NpcShopTypeFlagExtra.
  enum class NpcShopTypeFlag : int32_t {
    竞技场 = 1 << 0,
    跑环 = 1 << 1,
    治安巡逻 = 1 << 2,
    鉴定 = 1 << 3,
    扭蛋 = 1 << 4,
    对话 = 1 << 5,
    商店 = 1 << 6,
    排行榜 = 1 << 7,
    邮件 = 1 << 8,
    道馆 = 1 << 9,
    采集开启 = 1 << 10,
    npc挑战 = 1 << 11,
    空投兑换 = 1 << 12,
    车站 = 1 << 13,
    码头 = 1 << 14,
    百事屋 = 1 << 15,
    进入战斗场景 = 1 << 16,
    进入战斗 = 1 << 17,
    历练 = 1 << 18,
    声望 = 1 << 19,
    守护 = 1 << 20,
    转移 = 1 << 21,
    运输 = 1 << 22,
    退化驯养 = 1 << 23,
    家族任务 = 1 << 24,
    家族商店 = 1 << 25,
    个人挑战 = 1 << 26,
    全民挑战 = 1 << 27,
    道馆徽章 = 1 << 28,
    阵营积分兑换 = 1 << 29,
    重生 = 1 << 30,
  };
  enum class NpcShopTypeFlagExtra : int32_t { 决斗 = 1 << 0, 抢夺 = 1 << 1, 灯塔 = 1 << 2 };

  NPCData() = default;
  explicit NPCData(int32_t id) : tesk_id(id), npc_scale{1, 1, 1} {}

  // The name, title and bubble lines, replaced by their texts on first read.
  const Text& npcName();
  const Text& npcTitle();
  const Array<Text>& npcSpeak();

  // The functions as flag sets: value v (1..31) is bit v-1 of ShopType,
  // v (32..) bit v-32 of ShopTypeExtra.
  NpcShopTypeFlag ShopType() const;
  NpcShopTypeFlagExtra ShopTypeExtra() const;
  static int32_t ShopTypeToMask(int32_t function);
  engine::Vector3 Position() const;
  engine::Vector2 Positioncamera() const;
  // The route parsed from unit_MoveType1 while the parsed list is empty; a
  // row shorter than five values is logged and skipped.
  const std::vector<MoveType>& UnitMoveRoute();

  // Properties that JSON keys of their names also write (the readers hand
  // the flag sets over as plain masks).
  void SetShopType(NpcShopTypeFlag flags) { SetShopType(static_cast<int32_t>(flags)); }
  void SetShopType(int32_t flags);
  void SetShopTypeExtra(NpcShopTypeFlagExtra flags) { SetShopTypeExtra(static_cast<int32_t>(flags)); }
  void SetShopTypeExtra(int32_t flags);
  void SetPosition(engine::Vector3 position);
  void SetUnitMoveRoute(std::vector<MoveType> route);
  void SetPositioncamera(engine::Vector2 offset);

  static OrderedDict<Key, Ptr<NPCData>> NPCDataConfigDic;
  // Filled on first request per key and kept for the run, across loads.
  // The lists are held apart so that a list handed out stays where it is
  // while the cache grows.
  static OrderedDict<int32_t, std::shared_ptr<Rows<NPCData>>> mapNpcDic, mapCommonNpcDic, mapCampNpcDic;
  static OrderedDict<std::string, std::shared_ptr<Rows<NPCData>>> fbCommonNpcDic;

  static Ptr<NPCData> GetNPCData(Key id);
  // The NPCs of a map (all, common ones, camp guards), cached per map; the
  // common NPCs of a dungeon of the map, cached per pair.
  static const Rows<NPCData>& GetMapAllNpc(int32_t mapId);
  static const Rows<NPCData>& GetMapAllCommonNpc(int32_t mapId);
  static const Rows<NPCData>& GetMapAllCampNpc(int32_t mapId);
  static const Rows<NPCData>& GetFbCommonNpc(int32_t mapId, int32_t copyId);
  static Rows<NPCData> GetNpcDataByNpcShopType(int32_t function);
  static Ptr<NPCData> GetShopTypeNpc(int32_t cityId, int32_t function);
  // The nearest live NPC offering the function, by horizontal distance; on
  // equal distances the one listed first.
  static engine::Vector3 GetShopTypeNpc(engine::Vector3 position, int32_t function);
  struct NpcAndPos {
    engine::Vector3 position;
    std::shared_ptr<NpcActor> npc;
  };
  static std::optional<NpcAndPos> GetNpcAndPosByShopType(engine::Vector3 position, int32_t function);
  static bool IsNpcHasShopType(const Ptr<NPCData>& row, int32_t function);
  // A weighted random row: the weight of a row at weightIndex; the first row
  // when no draw falls on one. Null for no rows.
  const Array<int32_t>* GetNpcSoundByWeight(const Array<Array<int32_t>>& rows, int32_t weightIndex) const;

  static void InitConfigs(Rows<NPCData>& rows);
};

// Flag-set operations of the NPC functions.
constexpr NPCData::NpcShopTypeFlag operator|(NPCData::NpcShopTypeFlag a, NPCData::NpcShopTypeFlag b) {
  return static_cast<NPCData::NpcShopTypeFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NPCData::NpcShopTypeFlag operator&(NPCData::NpcShopTypeFlag a, NPCData::NpcShopTypeFlag b) {
  return static_cast<NPCData::NpcShopTypeFlag>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr NPCData::NpcShopTypeFlagExtra operator|(NPCData::NpcShopTypeFlagExtra a, NPCData::NpcShopTypeFlagExtra b) {
  return static_cast<NPCData::NpcShopTypeFlagExtra>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NPCData::NpcShopTypeFlagExtra operator&(NPCData::NpcShopTypeFlagExtra a, NPCData::NpcShopTypeFlagExtra b) {
  return static_cast<NPCData::NpcShopTypeFlagExtra>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// One row per NPC that can be challenged to a pet battle. Asset "npc_challenge".
struct NpcChallenge {
  // @fields NpcChallenge
  using Key = int32_t;  // the type of the lookups' keys
  int32_t npc_id = 0;   // key
  int32_t challenge_num = 0;
  int32_t limit_id = 0;
  int32_t reward_id = 0;
  int32_t Allow_team = 0;
  Array<Array<int32_t>> unit_monster;
  int32_t field_id = 0;
  Text dialogue;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<NpcChallenge>> NpcChallengeConfigDic;
  static Ptr<NpcChallenge> GetNpcChallengeData(Key id);
  static void InitConfigs(Rows<NpcChallenge>& rows);
};

// One row per computer-controlled team member. Asset "npcteam_main".
struct NpcTeamMainData {
  // @fields NpcTeamMainData
  using Key = int64_t;   // the type of the lookups' keys
  int32_t robot_id = 0;  // key
  Text robot_name;       // text id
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
template <>
ReadResult ReadJsonText<NPCData::MoveType>(std::string_view text, NPCData::MoveType& out);
template <>
ReadResult ReadJsonText<std::vector<NPCData::MoveType>>(std::string_view text, std::vector<NPCData::MoveType>& out);
// @end table types

}  // namespace Config
