#pragma once
// The records the team, family and ranking activities read from their own
// configurations (the activity record's extra data, JSON text): a kind's
// task and target rows, its reward rows, and the small reader helpers
// they share. The rows travel in the tables' own row format.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

#include "tables/RewardTables.h"
#include "tables/Rows.h"
#include "tables/TaskTables.h"

namespace Model {

class DynamicActivity;

// "TaskConfigs" (task rows) and "TargetConfigs" (task-limit rows).
struct ActivityTaskConfig {
  Config::Rows<Config::Task> TaskConfigs;
  Config::Rows<Config::TaskLimit> TargetConfigs;
};

// "RewardConfigs" (reward rows).
struct ActivityRewards {
  Config::Rows<Config::Game_Reward> RewardConfigs;
};

namespace eventrecords {

// Rows of table T from a JSON array text; none read (and the fault in
// `error`) when the text is no array of such rows.
template <class T>
Config::Rows<T> ReadRows(const std::string& arrayText, std::string& error);

// Task names, difficulties and descriptions, and the targets' talks and
// tips, through the activity's text table.
void InitTaskAndTargetLocalization(const DynamicActivity& activity, ActivityTaskConfig& taskCfg);

// The first row with that id, or none.
Config::Ptr<Config::Task> FindTask(const ActivityTaskConfig& cfg, int32_t id);
Config::Ptr<Config::TaskLimit> FindTaskLimit(const ActivityTaskConfig& cfg, int32_t id);
Config::Ptr<Config::Game_Reward> FindReward(const Config::Rows<Config::Game_Reward>& rows, int32_t id);

}  // namespace eventrecords

}  // namespace Model
