/*
 * Carries a finished task to at most one cutscene. The constructor builds the lookup from task id
 * to trigger rows and subscribes to the task event; OnTaskFinish searches that lookup and passes
 * the chosen row to TriggerEvent.
 */
#include "world/TriggerManager.h"

#include "net/Messenger.h"
#include "net/TaskKeys.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "world/MapDramas.h"

namespace {

using Trigger = Config::TriggerItem;

// A missing condition row fails, as does one whose check fails; no
// condition (0) passes.
bool ConditionHolds(const Trigger& row) {
  if (row.game_limit <= 0) return true;
  const auto limit = Config::GameLimitItem::GetItem(row.game_limit);
  return limit && Config::GameLimitItem::Check(*limit);
}

}  // namespace

TriggerManager& TriggerManager::Instance() {
  if (!instance_) instance_ = new TriggerManager();
  return *instance_;
}

void TriggerManager::Destroy() {
  // Deleting null does nothing, so this may run before first use. A later Instance() builds a new
  // object and reads the table again.
  delete instance_;
  instance_ = nullptr;
}

void TriggerManager::TriggerDrama(int32_t dramaId) { MapDramas::PlayMyDrama(dramaId); }

TriggerManager::TriggerManager() {
  for (const auto& [id, row] : Trigger::TriggerConfigDic) {
    if (!row) continue;
    if (row->game_limit >= 1 && !Config::GameLimitItem::GetItem(row->game_limit)) {
      Qz::Logger::LogErrorFormat("Trigger {0} 的条件 {1} 不存在", row->id, row->game_limit);
      continue;
    }
    if (row->triggerType == Trigger::TriggerType::完成任务 && row->trigger_params.size() > 0)
      taskFinishTriggers[row->trigger_params[0]].push_back(row);
  }
  // The callback captures this, so the subscription must not outlive the object; the destructor
  // drops it.
  listener.AddListener(taskkeys::kTaskFinishEvent,
                       Messenger::Callback<int32_t>([this](int32_t task) { OnTaskFinish(task); }));
}

TriggerManager::~TriggerManager() { listener.RemoveAllListener(); }

void TriggerManager::OnTaskFinish(int32_t taskid) {
  const auto found = taskFinishTriggers.find(taskid);
  if (found == taskFinishTriggers.end()) return;
  for (const auto& row : found->second) {
    if (!ConditionHolds(*row)) continue;
    TriggerEvent(*row);
    // Ends the search even if TriggerEvent played nothing. With two rows whose conditions hold,
    // the first of another event type, the second's cutscene does not run.
    return;
  }
}

void TriggerManager::TriggerEvent(const Config::TriggerItem& trigger) {
  // Guard: a row without parameters has no drama to read.
  if (trigger.eventType != Trigger::EventType::剧情含传送 || trigger.event_params.size() == 0) return;
  MapDramas::PlayMyDrama(trigger.event_params[0]);
}
