/*
 * Fills the static dictionaries of the activity and air-drop tables and answers the lookups made
 * on them. An InitConfigs call empties its dictionary, turns the text ids of its rows into text
 * where the table has such columns, and stores the rows by id, so it has to run before a lookup
 * can find anything. Lookups go either straight by key or by a scan over the dictionary, giving
 * the first match or a new list. The open checks take a row from the caller and compare it with
 * the server clock without touching the dictionaries.
 */
#include "tables/ActivityTables.h"

#include <cmath>

#include "qz/Tools.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<ActivityOverview::Key, Ptr<ActivityOverview>> ActivityOverview::ActivityConfigDic{"ActivityOverview"};

Ptr<ActivityOverview> ActivityOverview::GetItem(Key id) { return ActivityConfigDic.Get(id); }

// Clearing first keeps a second load from leaving rows that the new table no longer has. Later
// readers get finished text from the dictionary and need no localizing of their own.
void ActivityOverview::InitConfigs(Rows<ActivityOverview>& rows) {
  ActivityConfigDic.Clear();
  LocalizeRows(rows, &ActivityOverview::name, &ActivityOverview::info);
  for (auto& row : rows) {
    ActivityConfigDic.Set(row->id, row);
  }
}

OrderedDict<ActivityOverviewReward::Key, Ptr<ActivityOverviewReward>> ActivityOverviewReward::ActivityOverviewRewardConfigDic{"ActivityOverviewReward"};

void ActivityOverviewReward::InitConfigs(Rows<ActivityOverviewReward>& rows) {
  ActivityOverviewRewardConfigDic.Clear();
  for (auto& row : rows) {
    ActivityOverviewRewardConfigDic.Set(row->id, row);
  }
}

OrderedDict<ActivityConstant::Key, Ptr<ActivityConstant>> ActivityConstant::ActivityConstantDic{"ActivityConstant"};

// The text ids sit inside lists here, some of them nested, so they are localized one by one
// instead of by column through LocalizeRows.
void ActivityConstant::InitConfigs(Rows<ActivityConstant>& rows) {
  ActivityConstantDic.Clear();
  for (auto& row : rows) {
    // Only the second keyword of each list and the first string of each
    // rule line are text ids. Guard: a keyword list shorter than two keeps
    // its strings as they stand.
    if (row->powerup_keywords.size() > 1) LocalizeInPlace(row->powerup_keywords[1]);
    if (row->gashapon_keywords.size() > 1) LocalizeInPlace(row->gashapon_keywords[1]);
    for (auto& line : row->online_reward_rules) {
      if (!line.empty()) LocalizeInPlace(line[0]);
    }
    // These four columns are text ids as a whole. levelup_keywords is not a text id column and
    // stays as loaded.
    LocalizeInPlace(row->online_reward_rules2);
    LocalizeInPlace(row->online_reward_desc);
    LocalizeInPlace(row->monday_reward_desc);
    LocalizeInPlace(row->evening_reward_desc);
    ActivityConstantDic.Set(row->activity_constantID, row);
  }
}

OrderedDict<ActivityReward::Key, Ptr<ActivityReward>> ActivityReward::ActivityRewardDic{"ActivityReward"};

void ActivityReward::InitConfigs(Rows<ActivityReward>& rows) {
  ActivityRewardDic.Clear();
  LocalizeRows(rows, &ActivityReward::activity_string);
  for (auto& row : rows) {
    ActivityRewardDic.Set(row->activity_id, row);
  }
}

OrderedDict<ActivitySign::Key, Ptr<ActivitySign>> ActivitySign::ActivitySignDic{"ActivitySign"};

void ActivitySign::InitConfigs(Rows<ActivitySign>& rows) {
  ActivitySignDic.Clear();
  for (auto& row : rows) {
    ActivitySignDic.Set(row->sign_id, row);
  }
}

OrderedDict<AdbouncedData::Key, Ptr<AdbouncedData>> AdbouncedData::adbouncedData{"AdbouncedData"};

Ptr<AdbouncedData> AdbouncedData::GetAdbouncedDataByID(Key id) { return adbouncedData.Get(id); }

// The table has no text id columns, so the rows go in as loaded.
void AdbouncedData::InitConfigs(Rows<AdbouncedData>& rows) {
  adbouncedData.Clear();
  for (auto& row : rows) {
    adbouncedData.Set(row->ad_id, row);
  }
}

OrderedDict<AirDropConstant::Key, Ptr<AirDropConstant>> AirDropConstant::AirDropConstantDic{"AirDropConstant"};

void AirDropConstant::InitConfigs(Rows<AirDropConstant>& rows) {
  AirDropConstantDic.Clear();
  for (auto& row : rows) {
    AirDropConstantDic.Set(row->id, row);
  }
}

OrderedDict<AirDropItemData::Key, Ptr<AirDropItemData>> AirDropItemData::AirDropItemDic{"AirDropItemData"};

Ptr<AirDropItemData> AirDropItemData::GetDropItem(Key id) { return AirDropItemDic.Get(id); }

void AirDropItemData::InitConfigs(Rows<AirDropItemData>& rows) {
  AirDropItemDic.Clear();
  for (auto& row : rows) {
    AirDropItemDic.Set(row->id, row);
  }
}

OrderedDict<AirDropReward::Key, Ptr<AirDropReward>> AirDropReward::AirDropRewardDic{"AirDropReward"};

void AirDropReward::InitConfigs(Rows<AirDropReward>& rows) {
  AirDropRewardDic.Clear();
  for (auto& row : rows) {
    AirDropRewardDic.Set(row->id, row);
  }
}

OrderedDict<AirDropTransform::Key, Ptr<AirDropTransform>> AirDropTransform::AirDropTransformDic{"AirDropTransform"};

Ptr<AirDropTransform> AirDropTransform::GetItemById(Key id) { return AirDropTransformDic.Get(id); }

void AirDropTransform::InitConfigs(Rows<AirDropTransform>& rows) {
  AirDropTransformDic.Clear();
  for (auto& row : rows) {
    AirDropTransformDic.Set(row->id, row);
  }
}

// The checks run from cheap to fine: no windows means open at once, even when weekdays are listed;
// then the weekday must match; then one window must contain the time of day.
bool ActivityOverview::IsCanDo(const ActivityOverview& row) {
  if (row.time.empty()) return true;
  const engine::DateTime now = TableHooks::ServerDateTime();
  if (!row.week.empty()) {
    // The numbers in row.week are compared with this cast directly, so the table has to use the
    // numbering of GetDayOfWeek.
    const auto weekday = static_cast<int32_t>(now.GetDayOfWeek());
    bool today = false;
    for (int32_t day : row.week) today = today || day == weekday;
    if (!today) return false;
  }
  // Ticks since midnight, the same unit as the window bounds below, so the date plays no part in
  // the comparison.
  const int64_t timeOfDay = now.TimeOfDay().Ticks();
  for (const auto& window : row.time) {
    if (window.size() < 4) continue;  // Guard: a shorter row is not read past its end
    // A window is start hour, start minute, end hour, end minute: {12, 30, 14, 0} runs from 12:30
    // to 14:00.
    const int64_t start = engine::TimeSpan(window[0], window[1], 0).Ticks();
    const int64_t end = engine::TimeSpan(window[2], window[3], 0).Ticks();
    // Both bounds are exclusive: with {12, 30, 14, 0}, 12:30:00 sharp is still closed, 13:00 is
    // open and 14:00:00 is closed again. One matching window is enough.
    if (start < timeOfDay && end > timeOfDay) return true;
  }
  return false;
}

// Without a player, or when the player has no state for the task, the optional is empty and the
// answer is false.
bool ActivityOverview::IsComplete(int32_t taskId) {
  const PlayerInfo* me = TableHooks::Me();
  auto state = me ? me->TaskState(taskId) : std::nullopt;
  return state && *state == 5;
}

std::string ActivityOverview::GetWeek(int32_t weekday) {
  static const char* const ids[] = {"-1004592", "-1004593", "-1004594", "-1004595", "-1004596", "-1004597", "-1004598"};
  // The range test keeps the index inside the seven ids; a number outside 0 to 6 gives an empty
  // string.
  return weekday >= 0 && weekday <= 6 ? LocalizeText(ids[weekday]) : "";
}

// Kind and stage together pick the row, by a scan because the dictionary is keyed by activity_id.
// If two rows share the pair, the first in dictionary order wins; without a match the result is
// null.
Ptr<ActivityReward> ActivityReward::GetActivityReward(int32_t kind, int32_t stage) {
  for (const auto& [id, row] : ActivityRewardDic) {
    if (row->activity_type == kind && row->activity_stage == stage) return row;
  }
  return nullptr;
}

// Builds the whole list just to take its size, so the count can't drift from what
// GetActivityRewardsByType returns.
int32_t ActivityReward::GetActivityRewardCountByType(int32_t kind) {
  return static_cast<int32_t>(GetActivityRewardsByType(kind).size());
}

Rows<ActivityReward> ActivityReward::GetActivityRewardsByType(int32_t kind) {
  Rows<ActivityReward> list;
  for (const auto& [id, row] : ActivityRewardDic) {
    if (row->activity_type == kind) list.push_back(row);
  }
  return list;
}

// The list is built anew on each call, so changing it leaves the dictionary alone. A month without
// rows gives an empty list.
Rows<ActivitySign> ActivitySign::GetActivitySignByMonth(int32_t month) {
  Rows<ActivitySign> list;
  for (const auto& [id, row] : ActivitySignDic) {
    if (row->sign_month == month) list.push_back(row);
  }
  return list;
}

int32_t ActivitySign::GetActivitySignCountByMonth(int32_t month) {
  return static_cast<int32_t>(GetActivitySignByMonth(month).size());
}

Rows<ActivitySign> ActivitySign::GetActivitySignsWithRewardByMonth(int32_t month) {
  Rows<ActivitySign> list;
  for (const auto& [id, row] : ActivitySignDic) {
    // Days whose total_reward is 0 are left out, so this list can be shorter than
    // GetActivitySignCountByMonth says.
    if (row->sign_month == month && row->total_reward != 0) list.push_back(row);
  }
  return list;
}

Rows<AdbouncedData> AdbouncedData::GetAdbouncedDataByType(int32_t kind) {
  Rows<AdbouncedData> list;
  for (const auto& [id, row] : adbouncedData) {
    if (row->ad_win_type == kind) list.push_back(row);
  }
  return list;
}

// The complement of GetAdbouncedDataByType: for the same kind, a row is in exactly one of the two
// lists.
Rows<AdbouncedData> AdbouncedData::GetAdbouncedDataExceptThisType(int32_t kind) {
  Rows<AdbouncedData> list;
  for (const auto& [id, row] : adbouncedData) {
    if (row->ad_win_type != kind) list.push_back(row);
  }
  return list;
}

// A row without open_time is open whatever its kind; once open_time is set, only the OpenSever
// kind can pass.
bool AdbouncedData::IsCanOpen(const AdbouncedData& row) {
  if (row.open_time.empty()) return true;
  // The size test is a guard: a shorter row is not read past its end.
  if (row.ad_win_type != OpenSever || row.open_time.size() < 2) return false;
  const double now = Qz::Tools::ServerTime();
  // Without the hook the opening time counts as 0, and the days are then counted from 0 on the
  // server clock.
  const double opened = TableHooks::openServerTime ? static_cast<double>(TableHooks::openServerTime()) : 0;
  // Days count from 1, and day 1 begins at the opening moment itself, not at midnight. The second
  // number is the day on which the window closes: {1, 8} runs from the opening until 7 x 86400
  // seconds later, both ends excluded.
  const double first = opened + (row.open_time[0] - 1) * 86400.0;
  const double last = opened + (row.open_time[1] - 1) * 86400.0;
  return now < last && now > first;
}

// The table is meant to hold a single row, so the first one is taken whatever its id. The result
// is null while the table is empty or not loaded.
Ptr<AirDropConstant> AirDropConstant::GetItem() {
  return AirDropConstantDic.empty() ? nullptr : AirDropConstantDic.begin()->second;
}

// NPCID is not the key, so this scans, unlike GetItemById. The first row with that NPCID is
// returned, or null when there is none.
Ptr<AirDropTransform> AirDropTransform::GetItemByNPCId(int32_t npcId) {
  for (const auto& [id, row] : AirDropTransformDic) {
    if (row->NPCID == npcId) return row;
  }
  return nullptr;
}

}  // namespace Config
