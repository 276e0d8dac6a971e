/*
 * Turns the JSON arrays of an activity's configuration into table rows, translates their texts in
 * place and finds rows by id. Translation goes through the activity's text table, so that table
 * must be filled first.
 */
#include "model/EventActivityRecords.h"

#include <exception>

#include "model/DynamicActivity.h"
#include "tables/JsonLoader.h"

namespace Model::eventrecords {

// Exceptions from the loader end here: the caller gets no rows and the reason in error. On success
// or empty text error is left as it was, so it should start out empty.
template <class T>
Config::Rows<T> ReadRows(const std::string& arrayText, std::string& error) {
  if (arrayText.empty()) return {};
  try {
    return Shared::JsonLoader::FromJson<T>(arrayText);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

// The template's body is in this source file, so each row type used elsewhere needs an
// instantiation here to link.
template Config::Rows<Config::Task> ReadRows<Config::Task>(const std::string&, std::string&);
template Config::Rows<Config::TaskLimit> ReadRows<Config::TaskLimit>(const std::string&, std::string&);
template Config::Rows<Config::Game_Reward> ReadRows<Config::Game_Reward>(const std::string&, std::string&);

// The texts overwrite the keys in the rows, so a later language change cannot be applied to the
// same rows again.
void InitTaskAndTargetLocalization(const DynamicActivity& activity, ActivityTaskConfig& taskCfg) {
  for (const auto& row : taskCfg.TaskConfigs) {
    if (!row) continue;
    row->Setname(Config::Text(activity.GetLangStr(row->name())));
    row->Setdifficulty(Config::Text(activity.GetLangStr(row->difficulty())));
    row->Setdesc(Config::Text(activity.GetLangStr(row->desc())));
  }
  for (const auto& row : taskCfg.TargetConfigs) {
    if (!row) continue;
    for (auto& speak : row->guide_speak) speak = activity.GetLangStr(speak);
    for (auto& tip : row->limit_tips) tip = activity.GetLangStr(tip);
  }
}

// Scans in row order and skips null rows; with a repeated id the first row wins.
Config::Ptr<Config::Task> FindTask(const ActivityTaskConfig& cfg, int32_t id) {
  for (const auto& row : cfg.TaskConfigs)
    if (row && row->id == id) return row;
  return nullptr;
}

Config::Ptr<Config::TaskLimit> FindTaskLimit(const ActivityTaskConfig& cfg, int32_t id) {
  for (const auto& row : cfg.TargetConfigs)
    if (row && row->limit_id == id) return row;
  return nullptr;
}

Config::Ptr<Config::Game_Reward> FindReward(const Config::Rows<Config::Game_Reward>& rows, int32_t id) {
  for (const auto& row : rows)
    if (row && row->reward_id == id) return row;
  return nullptr;
}

}  // namespace Model::eventrecords
