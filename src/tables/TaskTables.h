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
#include "tables/JsonBinIndex.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

// One row per task. Asset "task"; the rows of "task_a" appended under the review switch.
struct Task {
  // @fields Task
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t plot = 0;
  int32_t automatic_task = 0;
  int32_t next_task = 0;
  Text icon;
  int32_t home = 0;
  bool Localization_name = false;        // not in the JSON
  Text task_name;                        // not in the JSON
  Text difficulty_id;                    // not in the JSON
  bool Localization_difficulty = false;  // not in the JSON
  Text task_difficulty;                  // not in the JSON
  Text task_dif;                         // not in the JSON
  bool Localization_desc = false;        // not in the JSON
  Text task_desc;                        // not in the JSON
  Text desc1;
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

  enum TaskType : int32_t {
    未知 = 0, 新手 = 1, 主线 = 2, 支线 = 3, 日常 = 4, 活动 = 5, 跑环 = 6, 治安任务 = 7, 成就 = 8, 头衔 = 9,
    充值 = 10, 阵营 = 11, 试炼 = 12, 家族 = 13, 家族战 = 14, _COUNT_ = 15,
  };
  enum class TaskDifficultyType : int32_t { 简单 = -940720, 一般 = -940721, 困难 = -940722, 危险 = -940723 };
  enum class TaskDifficultyBy_lv : int32_t { 简单 = 1, 一般 = 2, 困难 = 3, 危险 = 4 };
  enum AcceptType : int32_t { NPC领取 = 1, 面板领取 = 2, 道具领取 = 3 };
  enum SubmitType : int32_t { 自动提交 = 1, 点击提交 = 2 };
  // Values of taskClass: the eight road halls, then the other classes.
  enum class TaskClassType : int32_t {
    Tessmar = 1, Gaddon = 2, Lostrel = 3, Merrith = 4, Ombrel = 5, Ulvane = 6, Welbury = 7, Yarrin = 8,
    综合 = 11, 任务 = 12, 宠物 = 13, 活动 = 14, 战斗 = 15, 收藏 = 16, 探索 = 17, 基金 = 18, 累计充值 = 19, 基金二档 = 20,
  };
  // Values of taskClass1: the eight clubs of the main line, then the
  // achievement groups.
  enum class ClubClassType : int32_t {
    Tessmar = 1, Gaddon = 2, Lostrel = 3, Merrith = 4, Ombrel = 5, Ulvane = 6, Welbury = 7, Yarrin = 8,
    成就 = 9, 综合成就 = 11, 任务成就 = 12, 宠物成就 = 13, 活动成就 = 14, 战斗成就 = 15, 收藏成就 = 16, 探索成就 = 17,
  };
  bool IsClass(TaskClassType kind) const { return taskClass == static_cast<int32_t>(kind); }

  Task() = default;
  // The template of a new task in the editor.
  explicit Task(int32_t taskId);

  // Name and difficulty are replaced by their texts on first read, except in
  // tasks of type 5 (shown as stored); the description in every task.
  const Text& name();
  const Text& difficulty();
  const Text& desc();
  // The grade 1..4 of difficulty_id (0 for an id that is none of the four).
  int32_t Difficulty();

  void Setname(Text text) { task_name = std::move(text); }
  void Setdifficulty(Text text) { task_difficulty = std::move(text); }
  void SetDifficulty(int32_t grade);
  void Setdesc(Text text) { task_desc = std::move(text); }

  static OrderedDict<Key, Ptr<Task>> TaskConfigs;
  static OrderedDict<int32_t, Rows<Task>> ConfigClubAllTasksConfigDic;  // taskClass -> rows
  static Rows<Task> ConfigRechargeJJList, ConfigRechargeJJSecendList;   // classes 基金 and 基金二档
  static OrderedDict<int32_t, Rows<Task>> plotTasks;                   // plot -> rows of the chain
  static OrderedDict<int32_t, Ptr<Task>> DailyTasks, AchieveDataDic;    // types 4 and 8
  // The index-file road, taken only with the load-all setting off.
  static JsonBinIndex index;
  static OrderedDict<int64_t, int64_t> configTime;
  static std::string seekConfigName;

  static Ptr<Task> GetTask(Key id);
  static const Rows<Task>* GetClassTask(int32_t taskClass);
  // The tasks of the chain that come before the given one; none for a task
  // without a plot. A chain that returns to a task stops there, with a warning.
  static std::optional<Rows<Task>> GetComplateTaskInPlot(int32_t taskId);
  // The task panel's tracked chain per player, stored as preferences "{user},{plot}".
  static void SetTaskClassTrack(int64_t userId, int32_t plotId, float value);
  static float GetTaskClassTrack(int64_t userId, int32_t plotId);
  static int32_t GetCurrTaskClassTrack(int64_t userId);
  static void LoadConfig();
  static void SetConfigTime(int64_t id);
  static void LogCount();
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
  using Key = int32_t;     // the type of the lookups' keys
  int32_t limit_id = 0;    // key
  Array<Text> limit_tips;  // text id
  Array<Array<int32_t>> limit_condit;
  Array<int32_t> speak_in;
  Array<int32_t> Automatic_submission;
  int32_t task_Need_weather = 0;
  int32_t weather_Need_time = 0;
  int32_t weather_Continued_time = 0;
  int32_t weather_map_id = 0;
  Array<Text> guide_speak;                                // text id
  std::optional<std::vector<TaskCondition>> _taskCondis;  // not in the JSON
  // @end fields

  enum class Npc_action : int32_t { NULL_ = 0, hide = 1, show = 2, follow = 3, move = 4 };
  enum class BattleComplete : int32_t { 战斗完通过 = 0, 胜利通过 = 1, 失败通过 = 2 };

  // One condition per row of limit_condit with its tip and dialogue; built once.
  const std::vector<TaskCondition>& TaskCondis();
  // Stores the list and rebuilds limit_tips, limit_condit and speak_in from it.
  void SetTaskCondis(std::vector<TaskCondition> conditions);

  static OrderedDict<Key, Ptr<TaskLimit>> TaskLimikConfigDic;
  // The weather names the sky knows, filled after every load.
  static OrderedDict<int32_t, std::string> Weather_type_dic;
  static Ptr<TaskLimit> GetTaskLimit(Key id);
  static void Add_Weather();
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
  int32_t id = 0;       // key
  Array<int32_t> taskpool_iD;
  Array<int32_t> Lvl_paragraph;
  Array<int32_t> reward;
  // @end fields

  static OrderedDict<Key, Ptr<FamilyTask_ID>> FamilyTask_IDConfigDic;
  static Ptr<FamilyTask_ID> GetItem(Key id);
  // The first band whose Lvl_paragraph [low, high] holds the level.
  static Ptr<FamilyTask_ID> GetIdByLv(int32_t level);
  static void InitConfigs(Rows<FamilyTask_ID>& rows);
};

// One tutorial guide. Asset "Guide".
struct GuideData {
  // @fields GuideData
  using Key = int32_t;   // the type of the lookups' keys
  int32_t Guide_id = 0;  // key
  Text Guide_info;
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
  Text name;
  int32_t sub_type = 0;
  int32_t award_num = 0;
  Text desc;
  int32_t complete_num = 0;
  bool team_double = false;
  int32_t rate = 0;
  int32_t target_value = 0;
  int32_t done_num = 0;
  Array<Array<int32_t>> time;
  int32_t limit = 0;
  Text pic_path;
  Text main_type;
  bool is_Done = false;
  // @end fields

  static OrderedDict<int32_t, Ptr<TaskAllTogether>> ActivityConfigDic;
  static Ptr<TaskAllTogether> GetItem(int32_t id);
  // Open at the server's time of day: strictly inside one of the windows
  // [start hour, start minute, end hour, end minute]; always without windows.
  static bool IsCanDo(const TaskAllTogether& entry);
  static bool IsComplete(int32_t taskId) {
    (void)taskId;
    return false;
  }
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
