#pragma once
// Map object and trigger tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/MapObjectTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One collection point. Asset "collection"; the rows of "collection_a" appended under the review switch.
struct CollectionData {
  // @fields CollectionData
  using Key = int32_t;        // the type of the lookups' keys
  int32_t collection_id = 0;  // key
  Text action_id;
  Text collection_name;  // text id
  int32_t task_id = 0;
  int32_t collection_icon = 0;
  Text collection_model;
  Text describe;
  int32_t Scenes = 0;
  Array<int32_t> copy_main_id;
  Array<Array<float>> region;
  int32_t collection_time = 0;
  int32_t time = 0;
  Array<float> collection_scale;
  int32_t refuerbish = 0;
  Text describing;  // text id
  // @end fields

  static OrderedDict<Key, Ptr<CollectionData>> CollectionDataConfigDic;
  // A miss logs "没有此采集物：" and the id.
  static Ptr<CollectionData> GetCollection(Key id);
  static Rows<CollectionData> GetMapAllCollections(int32_t mapId);
  static void InitConfigs(Rows<CollectionData>& rows);
};

// One postcard spot. Asset "Postcard".
struct PostCardData {
  // @fields PostCardData
  using Key = int32_t;      // the type of the lookups' keys
  int32_t Postcard_id = 0;  // key
  Text Postcard_name;       // text id
  int32_t Photo_id = 0;
  Text describe;  // text id
  Text animation_Id;
  int32_t Scenes = 0;
  int32_t region = 0;
  Array<Array<float>> Position;
  Array<float> camera_pos;
  int32_t limit = 0;
  Array<int32_t> share;
  int32_t First_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<PostCardData>> PostCardConfigDic;
  static Ptr<PostCardData> GetItem(Key id);
  static Rows<PostCardData> GetPostCards(int32_t mapId);
  // Values 1, 2, 3 of the first placement row.
  engine::Vector3 Pos() const;
  static void InitConfigs(Rows<PostCardData>& rows);
};

// One stage of the postcard album. Asset "Postcard_reward".
struct PostcardReward {
  // @fields PostcardReward
  using Key = int32_t;       // the type of the lookups' keys
  int32_t Postcard_num = 0;  // key
  int32_t Postcard_reward = 0;
  // @end fields

  // Every stage but the last by Postcard_num; the last is the complete album.
  static OrderedDict<Key, Ptr<PostcardReward>> PostcardRewardConfigDIC;
  static Rows<PostcardReward> PostcardRewardArry;
  static Ptr<PostcardReward> LastPostcardReward;
  static void InitConfigs(Rows<PostcardReward>& rows);
};

// One spot of offline hang-up capture. Asset "HangUpPosition".
struct HangUpPosition {
  // @fields HangUpPosition
  using Key = int32_t;   // the type of the lookups' keys
  int32_t position = 0;  // key
  int32_t field_Id = 0;
  int32_t activate_Limit = 0;
  int32_t battle_Count = 0;
  Text desp;  // text id
  int32_t evo_rank = 0;
  // @end fields

  static OrderedDict<Key, Ptr<HangUpPosition>> HangUpPositionConfigDic;
  // evo_rank -> spot ids in table order.
  static OrderedDict<int32_t, std::vector<int32_t>> HangUpPositionGroupConfigDic;
  static Ptr<HangUpPosition> GetItem(Key id);
  static const std::vector<int32_t>* GetGroupItem(int32_t group);
  static void InitConfigs(Rows<HangUpPosition>& rows);
};

// One client-side trigger. Asset "triggers".
struct TriggerItem {
  enum class TriggerType : int32_t {
    UnKnown = 0,
    接取任务 = 1,
    完成任务 = 2,
    进入地图区域 = 3,
    进入副本区域 = 4,
    战斗开始 = 5,
    战斗胜利 = 6,
    战斗失败 = 7,
    血量少于 = 8,
    死亡 = 9,
    时间大于 = 10,
    对话触发 = 11,
  };
  enum class EventType : int32_t { UnKnown = 0, 剧情战斗 = 1, 剧情含传送 = 2 };

  // @fields TriggerItem
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t client_only = 0;
  int32_t game_limit = 0;
  Text trigger_type;
  Array<int32_t> trigger_params;
  Array<float> trigger_floatparams;
  Array<Text> trigger_stringparams;
  Text event_type;
  Array<int32_t> event_params;
  Array<float> event_floatparams;
  Array<Text> event_stringparams;
  EventType eventType{};      // not in the JSON
  TriggerType triggerType{};  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<TriggerItem>> TriggerConfigDic;
  static Ptr<TriggerItem> GetItem(Key id);
  // "任务接取" 1, "任务完成" 2, "对话触发" 11, anything else 0.
  static TriggerType ToTriggerType(const std::string& text);
  // "剧情" 2, "剧情战斗" 1, anything else 0.
  static EventType ToEventType(const std::string& text);
  static void InitConfigs(Rows<TriggerItem>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<CollectionData>();
template <>
const TableType& TableOf<PostCardData>();
template <>
const TableType& TableOf<PostcardReward>();
template <>
const TableType& TableOf<HangUpPosition>();
template <>
const TableType& TableOf<TriggerItem>();
// @end table types

}  // namespace Config
