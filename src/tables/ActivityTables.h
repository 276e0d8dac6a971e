#pragma once
// Activity and air-drop tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/ActivityTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One activity of the activity centre. Asset "acti_overview".
struct ActivityOverview {
  // @fields ActivityOverview
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t taskid = 0;
  Text main_type;
  int32_t vitality_type = 0;
  int32_t active_point = 0;
  Text name;  // text id
  Array<int32_t> week;
  Array<Array<int32_t>> time;
  int32_t limit = 0;
  Text info;  // text id
  Array<int32_t> select_type;
  Array<Array<int32_t>> reward_Show;
  Text pic_path;
  Array<int32_t> fb_type;
  int32_t if_backup = 0;
  int32_t backup_gold = 0;
  int32_t backup_diamond = 0;
  int32_t priority = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ActivityOverview>> ActivityConfigDic;
  static Ptr<ActivityOverview> GetItem(Key id);
  // Open now by the server clock: on one of its weekdays (any without
  // weekdays), strictly inside one of its windows; always without windows.
  static bool IsCanDo(const ActivityOverview& row);
  // The player holds the task and it is completed (state 5).
  static bool IsComplete(int32_t taskId);
  static std::string GetWeek(int32_t weekday);
  static void InitConfigs(Rows<ActivityOverview>& rows);
};

// One level reward of the activity points. Asset "acti_overview_reward".
struct ActivityOverviewReward {
  // @fields ActivityOverviewReward
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t point_lev = 0;
  int32_t type = 0;
  int32_t lev_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ActivityOverviewReward>> ActivityOverviewRewardConfigDic;
  static void InitConfigs(Rows<ActivityOverviewReward>& rows);
};

// Texts and settings of the welfare pages. Asset "activity_constant".
struct ActivityConstant {
  // @fields ActivityConstant
  using Key = int32_t;              // the type of the lookups' keys
  int32_t activity_constantID = 0;  // key
  int32_t freetime = 0;
  int32_t pay_signtimes = 0;
  Array<int32_t> sign_consume;
  Array<Array<int32_t>> lucky_crit;
  Array<Text> levelup_keywords;
  Array<Text> powerup_keywords;   // text id
  Array<Text> gashapon_keywords;  // text id
  int32_t online_reward_id = 0;
  Array<Array<Text>> online_reward_rules;  // text id
  Text online_reward_rules2;               // text id
  Text online_reward_desc;                 // text id
  Text monday_reward_desc;                 // text id
  Text evening_reward_desc;                // text id
  // @end fields

  static OrderedDict<Key, Ptr<ActivityConstant>> ActivityConstantDic;
  static void InitConfigs(Rows<ActivityConstant>& rows);
};

// One staged welfare reward. Asset "activity_reward".
struct ActivityReward {
  // @fields ActivityReward
  using Key = int32_t;      // the type of the lookups' keys
  int32_t activity_id = 0;  // key
  Text activity_string;     // text id
  int32_t activity_type = 0;
  int32_t activity_stage = 0;
  int32_t limit = 0;
  int32_t time_type = 0;
  Array<int32_t> time_start;
  int32_t time_duration = 0;
  int32_t reward_id = 0;
  // @end fields

  enum ActivityRewardType : int32_t {
    Roulette = 1, Recharge = 2, Diaoman = 3, UpdateGrade = 4, Power = 5, Online = 6, WeekAward = 7, MidNight = 8,
    Gashapon = 9,
  };
  static OrderedDict<Key, Ptr<ActivityReward>> ActivityRewardDic;
  static Ptr<ActivityReward> GetActivityReward(int32_t kind, int32_t stage);
  static int32_t GetActivityRewardCountByType(int32_t kind);
  static Rows<ActivityReward> GetActivityRewardsByType(int32_t kind);
  static void InitConfigs(Rows<ActivityReward>& rows);
};

// One day of the monthly sign-in. Asset "activity_sign".
struct ActivitySign {
  // @fields ActivitySign
  using Key = int32_t;  // the type of the lookups' keys
  int32_t sign_id = 0;  // key
  int32_t sign_month = 0;
  int32_t sign_day = 0;
  int32_t reward_id = 0;
  int32_t vip_reward = 0;
  int32_t reward_rate = 0;
  int32_t total_reward = 0;
  // @end fields

  static OrderedDict<Key, Ptr<ActivitySign>> ActivitySignDic;
  static Rows<ActivitySign> GetActivitySignByMonth(int32_t month);
  static int32_t GetActivitySignCountByMonth(int32_t month);
  static Rows<ActivitySign> GetActivitySignsWithRewardByMonth(int32_t month);
  static void InitConfigs(Rows<ActivitySign>& rows);
};

// One pop-up advert. Asset "Adbounced".
struct AdbouncedData {
  // @fields AdbouncedData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t ad_id = 0;    // key
  int32_t ad_win_type = 0;
  Array<int32_t> open_time;
  int32_t win_id = 0;
  int32_t priority = 0;
  Array<int32_t> win_limit;
  Text win_title;
  // @end fields

  static OrderedDict<Key, Ptr<AdbouncedData>> adbouncedData;
  enum AdType : int32_t { Normal = 1, OpenSever = 2, Register = 3, Operate = 4 };
  static Ptr<AdbouncedData> GetAdbouncedDataByID(Key id);
  static Rows<AdbouncedData> GetAdbouncedDataByType(int32_t kind);
  static Rows<AdbouncedData> GetAdbouncedDataExceptThisType(int32_t kind);
  // Inside its window of days after the server opened (opening kind only).
  static bool IsCanOpen(const AdbouncedData& row);
  static void InitConfigs(Rows<AdbouncedData>& rows);
};

// The air-drop settings, one row. Asset "activity_AirDrop_constant".
struct AirDropConstant {
  // @fields AirDropConstant
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text activity_Name;
  Array<int32_t> activity_time;
  int32_t date_time = 0;
  Text Big_Model_id;
  Text Small_Model_id;
  Array<int32_t> Big_Refresh;
  Array<int32_t> Small_Refresh;
  int32_t Small_game_reward = 0;
  int32_t Small_pick = 0;
  int32_t Big_game_reward = 0;
  int32_t plunder_interval = 0;
  int32_t collection_time = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AirDropConstant>> AirDropConstantDic;
  static Ptr<AirDropConstant> GetItem();
  static void InitConfigs(Rows<AirDropConstant>& rows);
};

// One kind of carried air-drop item. Asset "activity_AirDrop_Drop".
struct AirDropItemData {
  // @fields AirDropItemData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t slow = 0;
  int32_t id = 0;  // key
  Text name;
  Text icon;
  int32_t weight = 0;
  int32_t unitsID = 0;
  int32_t follow_limit = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AirDropItemData>> AirDropItemDic;
  static Ptr<AirDropItemData> GetDropItem(Key id);
  static void InitConfigs(Rows<AirDropItemData>& rows);
};

// One exchange of air-drop points. Asset "activity_AirDrop_reward".
struct AirDropReward {
  // @fields AirDropReward
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<Array<int32_t>> cost;
  int32_t reward_id = 0;
  int32_t time = 0;
  int32_t isBroadCast = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AirDropReward>> AirDropRewardDic;
  static void InitConfigs(Rows<AirDropReward>& rows);
};

// One drop place. Asset "activity_AirDrop_Transform".
struct AirDropTransform {
  // @fields AirDropTransform
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t Type = 0;
  Array<Array<float>> POS;
  int32_t NPCID = 0;
  // @end fields

  static OrderedDict<Key, Ptr<AirDropTransform>> AirDropTransformDic;
  static Ptr<AirDropTransform> GetItemById(Key id);
  static Ptr<AirDropTransform> GetItemByNPCId(int32_t npcId);
  static void InitConfigs(Rows<AirDropTransform>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<ActivityOverview>();
template <>
const TableType& TableOf<ActivityOverviewReward>();
template <>
const TableType& TableOf<ActivityConstant>();
template <>
const TableType& TableOf<ActivityReward>();
template <>
const TableType& TableOf<ActivitySign>();
template <>
const TableType& TableOf<AdbouncedData>();
template <>
const TableType& TableOf<AirDropConstant>();
template <>
const TableType& TableOf<AirDropItemData>();
template <>
const TableType& TableOf<AirDropReward>();
template <>
const TableType& TableOf<AirDropTransform>();
// @end table types

}  // namespace Config
