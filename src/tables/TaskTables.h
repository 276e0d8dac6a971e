#pragma once
// Task table and task conditions: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/TaskTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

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

// One row per task. Asset "task"; the rows of "task_a" appended under the review switch.
struct Task {
  // @fields Task
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  int32_t plot = 0;
  int32_t automatic_task = 0;
  int32_t next_task = 0;
  std::string icon;
  int32_t home = 0;
  bool Localization_name = false;  // not in the JSON
  std::string task_name;  // not in the JSON
  std::string difficulty_id;  // not in the JSON
  bool Localization_difficulty = false;  // not in the JSON
  std::string task_difficulty;  // not in the JSON
  std::string task_dif;  // not in the JSON
  bool Localization_desc = false;  // not in the JSON
  std::string task_desc;  // not in the JSON
  std::string desc1;
  int32_t type = 0;
  int32_t taskClass = 0;
  int32_t taskClass1 = 0;
  int32_t activeConds = 0;
  int32_t acceptType = 0;
  int32_t acceptNpcId = 0;
  int32_t activeTrigger = 0;
  int32_t acceptConds = 0;
  Array<int32_t> completeValue;
  int32_t submitNpcId = 0;
  int32_t task_reward = 0;
  int32_t role_exp = 0;
  int32_t pet_exp = 0;
  int32_t receive_talk = 0;
  int32_t refer_talk = 0;
  int32_t achievement_point = 0;
  int32_t automatic_submission = 0;
  // @end fields

  void Setname(std::string text) { task_name = std::move(text); }
  void Setdifficulty(std::string text) { task_difficulty = std::move(text); }
  void SetDifficulty(int32_t grade);
  void Setdesc(std::string text) { task_desc = std::move(text); }

  static OrderedDict<Key, Ptr<Task>> TaskConfigs;
  static Ptr<Task> GetTask(Key id);
  static void InitConfigs(Rows<Task>& rows);
};

// One row per condition set (a task condition with its texts and talks). Asset "task_limit"; the rows of "task_limit_a" appended under the review switch.
struct TaskLimit {
  // One condition with its texts.
  struct TaskCondition {
    std::string tip;
    Array<int32_t> condit;
    int32_t speak = 0;
    std::string conditStr;
  };

  // @fields TaskLimit
  using Key = int32_t;  // the type of the lookups' keys
  int32_t limit_id = 0;  // key
  Array<std::string> limit_tips;  // text id
  Array<Array<int32_t>> limit_condit;
  Array<int32_t> speak_in;
  Array<int32_t> Automatic_submission;
  int32_t task_Need_weather = 0;
  int32_t weather_Need_time = 0;
  int32_t weather_Continued_time = 0;
  int32_t weather_map_id = 0;
  Array<std::string> guide_speak;  // text id
  std::optional<std::vector<TaskCondition>> _taskCondis;  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<TaskLimit>> TaskLimikConfigDic;
  static Ptr<TaskLimit> GetTaskLimit(Key id);
  static void InitConfigs(Rows<TaskLimit>& rows);
};

// One task pool of the family tasks. Asset "task_pool".
struct FamilyTask {
  // @fields FamilyTask
  using Key = int32_t;  // the type of the lookups' keys
  int32_t pool_id = 0;  // key
  Array<int32_t> task_pool;
  // @end fields

  static OrderedDict<Key, Ptr<FamilyTask>> FamilyTaskConfigDic;
  static Ptr<FamilyTask> GetItem(Key id);
  static void InitConfigs(Rows<FamilyTask>& rows);
};

// One level band of the family tasks. Asset "familytask_ID".
struct FamilyTask_ID {
  // @fields FamilyTask_ID
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;  // key
  Array<int32_t> taskpool_iD;
  Array<int32_t> Lvl_paragraph;
  Array<int32_t> reward;
  // @end fields

  static OrderedDict<Key, Ptr<FamilyTask_ID>> FamilyTask_IDConfigDic;
  static Ptr<FamilyTask_ID> GetItem(Key id);
  static void InitConfigs(Rows<FamilyTask_ID>& rows);
};

// One tutorial guide. Asset "Guide".
struct GuideData {
  // @fields GuideData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t Guide_id = 0;  // key
  std::string Guide_info;
  Array<Array<int32_t>> activeConds;
  Array<int32_t> complete_condition;
  int32_t priority = 0;
  int32_t Max_level = 0;
  int32_t isforce = 0;
  // @end fields

  static OrderedDict<Key, Ptr<GuideData>> GuideDataConfigDic;
  static Ptr<GuideData> GetGuideDataByid(Key id);
  static void InitConfigs(Rows<GuideData>& rows);
};

// One entry of the all-together activity list; the activity code builds it from the server's activity task configuration and the activity overview table, so no asset fills it.
struct TaskAllTogether {
  // @fields TaskAllTogether
  int32_t id = 0;
  std::string name;
  int32_t sub_type = 0;
  int32_t award_num = 0;
  std::string desc;
  int32_t complete_num = 0;
  bool team_double = false;
  int32_t rate = 0;
  int32_t target_value = 0;
  int32_t done_num = 0;
  Array<Array<int32_t>> time;
  int32_t limit = 0;
  std::string pic_path;
  std::string main_type;
  bool is_Done = false;
  // @end fields

  static OrderedDict<int32_t, Ptr<TaskAllTogether>> ActivityConfigDic;
  static Ptr<TaskAllTogether> GetItem(int32_t id);
  static void InitConfigs(Rows<TaskAllTogether>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<Task>();
template <>
const TableType& TableOf<TaskLimit>();
template <>
const TableType& TableOf<FamilyTask>();
template <>
const TableType& TableOf<FamilyTask_ID>();
template <>
const TableType& TableOf<GuideData>();
template <>
const TableType& TableOf<TaskAllTogether>();
// @end table types

}  // namespace Config
