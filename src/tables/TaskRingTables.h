#pragma once
// Ring, daily and security task tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/TaskRingTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One band of steps of a ring type. Asset "taskRing".
struct TaskRing {
  // @fields TaskRing
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t type = 0;
  Array<int32_t> interval;
  Array<int32_t> tasks;
  Array<int32_t> fastCompleteCost;
  Array<Array<int32_t>> starRates;
  int32_t maxStarWeight = 0;
  int32_t refreshGold = 0;
  int32_t refreshDiamond = 0;
  Array<int32_t> awards;
  Array<int32_t> medal;
  // @end fields

  static OrderedDict<Key, Ptr<TaskRing>> TaskRingConfigDic;
  static Ptr<TaskRing> GetTaskRing(Key id);
  static OrderedDict<Key, Ptr<TaskRing>> GetTaskRingsByType(int32_t ringType);
  // The first band of the type whose interval [first, last] (or single step) covers the step.
  static Ptr<TaskRing> FormRingGetTaskRing(int32_t ringType, int32_t step);
  static void InitConfigs(Rows<TaskRing>& rows);
};

// One ring type. Asset "taskRingType".
struct TaskRingType {
  // @fields TaskRingType
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t ringType = 0;
  int32_t acceptLimit = 0;
  int32_t ringCount = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskRingType>> TaskRingTypeConfigDic;
  static Ptr<TaskRingType> GetTaskRingType(Key id);
  static int32_t GetRunTyperingCount(Key id);
  // The player level a ring of this type needs (the second number of the
  // first condition of its accept limit); none without a row or condition.
  static std::optional<int32_t> AcceptLevel(Key id);
  static void InitConfigs(Rows<TaskRingType>& rows);
};

// Global ring settings; the client reads the row with id 1. Asset "taskRingGlobal".
struct TaskRingGlobal {
  // @fields TaskRingGlobal
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<int32_t> refreshTime;
  int32_t buyFlopCost = 0;
  int32_t maxBuyFlopCount = 0;
  int32_t diamondRefreshRate = 0;
  int32_t maxStar = 0;
  int32_t totalStep = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskRingGlobal>> TaskRingGlobalConfigDic;
  static Ptr<TaskRingGlobal> GetTaskRingGlobal(Key id);
  static void InitConfigs(Rows<TaskRingGlobal>& rows);
};

// Rewards of a goal step. Asset "taskRingStepAward".
struct TaskRingStepAward {
  // @fields TaskRingStepAward
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t step = 0;
  Array<int32_t> award;
  // @end fields

  static OrderedDict<Key, Ptr<TaskRingStepAward>> TaskRingStepAwardConfigDic;
  static Ptr<TaskRingStepAward> GetTaskRingStepAward(Key id);
  static void InitConfigs(Rows<TaskRingStepAward>& rows);
};

// One daily task set. Asset "taskDaily".
struct TaskDaily {
  // @fields TaskDaily
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<int32_t> tasks;
  int32_t vitality = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskDaily>> TaskDailyConfigDic;
  static Ptr<TaskDaily> GetItem(Key id);
  static Ptr<TaskDaily> GetTaskDaily(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<TaskDaily>& rows);
};

// One daily vitality chest. Asset "taskDailyBonus".
struct TaskDailyBonus {
  // @fields TaskDailyBonus
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t vitality = 0;
  int32_t award = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskDailyBonus>> TaskDailyBonusConfigDic;
  static Ptr<TaskDailyBonus> GetItem(Key id);
  static Ptr<TaskDailyBonus> GetTaskDailyBonus(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<TaskDailyBonus>& rows);
};

// Global daily settings. Asset "taskDailyGlobal".
struct TaskDailyGlobal {
  // @fields TaskDailyGlobal
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Array<int32_t> refreshTime;
  // @end fields

  static OrderedDict<Key, Ptr<TaskDailyGlobal>> TaskDailyGlobalConfigDic;
  static Ptr<TaskDailyGlobal> GetItem(Key id);
  static Ptr<TaskDailyGlobal> GetTaskDailyGlobal(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<TaskDailyGlobal>& rows);
};

// One weekly vitality chest. Asset "taskDailyWeekBonus".
struct TaskDailyWeekBonus {
  // @fields TaskDailyWeekBonus
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t vitality = 0;
  int32_t award = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskDailyWeekBonus>> TaskDailyWeekBonusConfigDic;
  static Ptr<TaskDailyWeekBonus> GetItem(Key id);
  static Ptr<TaskDailyWeekBonus> GetTaskDailyWeekBonus(Key id) { return GetItem(id); }
  static void InitConfigs(Rows<TaskDailyWeekBonus>& rows);
};

// One cycle of the security task. Asset "tasksecurity".
struct TaskSecurity {
  // @fields TaskSecurity
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t exp = 0;
  Array<int32_t> doubleAwardNeed;
  Array<int32_t> tripleAwardNeed;
  Array<int32_t> fourTimesAwardNeed;
  int32_t awardId = 0;
  int32_t hardawardId = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskSecurity>> TaskSecurityConfigDic;
  static Ptr<TaskSecurity> GetTaskSecurity(Key id);
  static void InitConfigs(Rows<TaskSecurity>& rows);
};

// One security medal type. Asset "tasksecurity_Vip".
struct TaskSecurityVip {
  // @fields TaskSecurityVip
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text name;
  int32_t Multiple = 0;
  Text Des;
  int32_t Number = 0;
  int32_t Price = 0;
  // @end fields

  static OrderedDict<Key, Ptr<TaskSecurityVip>> TaskSecurityVipConfigDic;
  static Ptr<TaskSecurityVip> GetTaskSecurity(Key id);
  static void InitConfigs(Rows<TaskSecurityVip>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<TaskRing>();
template <>
const TableType& TableOf<TaskRingType>();
template <>
const TableType& TableOf<TaskRingGlobal>();
template <>
const TableType& TableOf<TaskRingStepAward>();
template <>
const TableType& TableOf<TaskDaily>();
template <>
const TableType& TableOf<TaskDailyBonus>();
template <>
const TableType& TableOf<TaskDailyGlobal>();
template <>
const TableType& TableOf<TaskDailyWeekBonus>();
template <>
const TableType& TableOf<TaskSecurity>();
template <>
const TableType& TableOf<TaskSecurityVip>();
// @end table types

}  // namespace Config
