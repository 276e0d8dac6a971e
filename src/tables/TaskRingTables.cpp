/*
 * Keeps ten id-keyed tables in static dictionaries and answers lookups from them. Each class's
 * InitConfigs empties its dictionary and stores the loaded rows under their ids, so a lookup finds
 * rows only after that class has been loaded. Most lookups go straight to the dictionary. The band
 * search first narrows the ring table by type and then tests the step, and the accept level
 * follows a ring type's acceptLimit into GameLimitItem, whose rows must be loaded as well.
 */
#include "tables/TaskRingTables.h"

#include "tables/Localize.h"
#include "tables/RewardTables.h"

namespace Config {

OrderedDict<TaskRing::Key, Ptr<TaskRing>> TaskRing::TaskRingConfigDic{"TaskRing"};

Ptr<TaskRing> TaskRing::GetTaskRing(Key id) { return TaskRingConfigDic.Get(id); }

// Walks the whole table on each call and returns a new dictionary, empty when no band has the
// type. The dictionary is the caller's own, but its rows are shared with the table, so a change to
// a row shows in both.
OrderedDict<TaskRing::Key, Ptr<TaskRing>> TaskRing::GetTaskRingsByType(int32_t ringType) {
  OrderedDict<Key, Ptr<TaskRing>> bands;
  for (const auto& [id, band] : TaskRingConfigDic) {
    if (band->type == ringType) bands.Set(id, band);
  }
  return bands;
}

Ptr<TaskRing> TaskRing::FormRingGetTaskRing(int32_t ringType, int32_t step) {
  // With no rows loaded the answer is null before a filtered dictionary is built.
  if (TaskRingConfigDic.empty()) return nullptr;
  for (const auto& [id, band] : GetTaskRingsByType(ringType)) {
    const auto& range = band->interval;
    // Both ends count: [1, 10] covers steps 1 and 10, while [5] covers step 5 alone. An empty
    // interval covers nothing, and numbers after the second are ignored. Where bands overlap, the
    // one met first in table order wins.
    if (range.size() >= 2 ? range[0] <= step && step <= range[1] : range.size() == 1 && range[0] == step) return band;
  }
  return nullptr;
}

void TaskRing::InitConfigs(Rows<TaskRing>& rows) {
  // Clearing first keeps rows of an earlier load from surviving a reload; a caller that still
  // holds such a row keeps its old values.
  TaskRingConfigDic.Clear();
  for (auto& row : rows) {
    TaskRingConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskRingType::Key, Ptr<TaskRingType>> TaskRingType::TaskRingTypeConfigDic{"TaskRingType"};

Ptr<TaskRingType> TaskRingType::GetTaskRingType(Key id) { return TaskRingTypeConfigDic.Get(id); }

// A missing row and a row whose ringCount is 0 both give 0, so callers cannot tell them apart.
int32_t TaskRingType::GetRunTyperingCount(Key id) {
  auto row = GetTaskRingType(id);
  return row ? row->ringCount : 0;
}

std::optional<int32_t> TaskRingType::AcceptLevel(Key id) {
  auto ring = GetTaskRingType(id);
  // A missing ring type skips the second lookup and ends at the same check as a missing limit row.
  auto limit = ring ? GameLimitItem::GetItem(ring->acceptLimit) : nullptr;
  // A guard: a shorter row is not read past its end.
  if (!limit || limit->limit_condit.empty() || limit->limit_condit[0].size() < 2) return std::nullopt;
  // Only the first condition is used, and its first number is not examined: a limit_condit of [[3,
  // 40], [7, 2]] gives 40.
  return limit->limit_condit[0][1];
}

void TaskRingType::InitConfigs(Rows<TaskRingType>& rows) {
  TaskRingTypeConfigDic.Clear();
  for (auto& row : rows) {
    TaskRingTypeConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskRingGlobal::Key, Ptr<TaskRingGlobal>> TaskRingGlobal::TaskRingGlobalConfigDic{"TaskRingGlobal"};

Ptr<TaskRingGlobal> TaskRingGlobal::GetTaskRingGlobal(Key id) { return TaskRingGlobalConfigDic.Get(id); }

void TaskRingGlobal::InitConfigs(Rows<TaskRingGlobal>& rows) {
  TaskRingGlobalConfigDic.Clear();
  for (auto& row : rows) {
    TaskRingGlobalConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskRingStepAward::Key, Ptr<TaskRingStepAward>> TaskRingStepAward::TaskRingStepAwardConfigDic{"TaskRingStepAward"};

// The key is the row's id, not its step; finding the reward of a given step means walking the
// dictionary and comparing the step field.
Ptr<TaskRingStepAward> TaskRingStepAward::GetTaskRingStepAward(Key id) { return TaskRingStepAwardConfigDic.Get(id); }

void TaskRingStepAward::InitConfigs(Rows<TaskRingStepAward>& rows) {
  TaskRingStepAwardConfigDic.Clear();
  for (auto& row : rows) {
    TaskRingStepAwardConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskDaily::Key, Ptr<TaskDaily>> TaskDaily::TaskDailyConfigDic{"TaskDaily"};

Ptr<TaskDaily> TaskDaily::GetItem(Key id) { return TaskDailyConfigDic.Get(id); }

void TaskDaily::InitConfigs(Rows<TaskDaily>& rows) {
  TaskDailyConfigDic.Clear();
  for (auto& row : rows) {
    TaskDailyConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskDailyBonus::Key, Ptr<TaskDailyBonus>> TaskDailyBonus::TaskDailyBonusConfigDic{"TaskDailyBonus"};

// Looks up by row id; the vitality a chest needs is a plain field and plays no part in the search.
Ptr<TaskDailyBonus> TaskDailyBonus::GetItem(Key id) { return TaskDailyBonusConfigDic.Get(id); }

void TaskDailyBonus::InitConfigs(Rows<TaskDailyBonus>& rows) {
  TaskDailyBonusConfigDic.Clear();
  for (auto& row : rows) {
    TaskDailyBonusConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskDailyGlobal::Key, Ptr<TaskDailyGlobal>> TaskDailyGlobal::TaskDailyGlobalConfigDic{"TaskDailyGlobal"};

Ptr<TaskDailyGlobal> TaskDailyGlobal::GetItem(Key id) { return TaskDailyGlobalConfigDic.Get(id); }

void TaskDailyGlobal::InitConfigs(Rows<TaskDailyGlobal>& rows) {
  TaskDailyGlobalConfigDic.Clear();
  for (auto& row : rows) {
    TaskDailyGlobalConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskDailyWeekBonus::Key, Ptr<TaskDailyWeekBonus>> TaskDailyWeekBonus::TaskDailyWeekBonusConfigDic{"TaskDailyWeekBonus"};

Ptr<TaskDailyWeekBonus> TaskDailyWeekBonus::GetItem(Key id) { return TaskDailyWeekBonusConfigDic.Get(id); }

void TaskDailyWeekBonus::InitConfigs(Rows<TaskDailyWeekBonus>& rows) {
  TaskDailyWeekBonusConfigDic.Clear();
  for (auto& row : rows) {
    TaskDailyWeekBonusConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskSecurity::Key, Ptr<TaskSecurity>> TaskSecurity::TaskSecurityConfigDic{"TaskSecurity"};

Ptr<TaskSecurity> TaskSecurity::GetTaskSecurity(Key id) { return TaskSecurityConfigDic.Get(id); }

void TaskSecurity::InitConfigs(Rows<TaskSecurity>& rows) {
  TaskSecurityConfigDic.Clear();
  for (auto& row : rows) {
    TaskSecurityConfigDic.Set(row->id, row);
  }
}

OrderedDict<TaskSecurityVip::Key, Ptr<TaskSecurityVip>> TaskSecurityVip::TaskSecurityVipConfigDic{"TaskSecurityVip"};

// Shares its name with the lookup in TaskSecurity but reads this class's own dictionary, so the
// same id can name unrelated rows in the two.
Ptr<TaskSecurityVip> TaskSecurityVip::GetTaskSecurity(Key id) { return TaskSecurityVipConfigDic.Get(id); }

// The name and Des texts stay as the rows bring them; nothing in this step replaces them.
void TaskSecurityVip::InitConfigs(Rows<TaskSecurityVip>& rows) {
  TaskSecurityVipConfigDic.Clear();
  for (auto& row : rows) {
    TaskSecurityVipConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
