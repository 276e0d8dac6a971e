/*
 * Builds the equipment lookups from the loader's rows and answers questions about skills, levels,
 * strengthening and awakening groups. Each InitConfigs clears its containers and refills them in
 * table order; some tables also get a second grouping by job, quality or awakening that shares the
 * same row objects. Several queries scan those groups or read rows by position, so the order of
 * rows in the table affects their answers. Queries that fill a caller's list clear it first, so an
 * unknown key leaves it empty.
 */
#include "tables/EquipTables.h"

#include <limits>

#include "tables/Localize.h"

namespace Config {

OrderedDict<EquipBaseData::Key, Ptr<EquipBaseData>> EquipBaseData::EquipBaseConfigDic_ByID{"EquipBaseData"};

// Holds the same row objects as the id lookup, so a change to a row shows in both.
OrderedDict<int32_t, Rows<EquipBaseData>> EquipBaseData::EquipBaseConfigDic_ByJob;

Ptr<EquipBaseData> EquipBaseData::GetEquipBaseDataByID(Key id) { return EquipBaseConfigDic_ByID.Get(id); }

void EquipBaseData::GetEquipBaseDataByJob(int32_t job, Rows<EquipBaseData>& list) {
  list.clear();
  // Copies the vector of pointers: the caller may reorder or trim its list without touching the
  // group, but the rows themselves stay shared.
  if (const auto* rows = EquipBaseConfigDic_ByJob.Find(job)) list = *rows;
}

std::string EquipBaseData::GetEquipOccupationName(int32_t job) {
  for (const auto& [number, id] : Occupation) {
    if (number == job) return LocalizeText(id);
  }
  return {};
}

Array<int32_t> EquipBaseData::GetLastEquipSkillDataByID(int32_t itemId) {
  auto row = GetEquipBaseDataByID(itemId);
  // The null test must come first, and back() needs at least one skill.
  if (!row || row->skill_id.empty()) return {};
  return row->skill_id.back();
}

namespace {
// The equipment's row when it belongs to the occupation.
Ptr<EquipBaseData> OfOccupation(int32_t itemId, int32_t occupation) {
  auto row = EquipBaseData::GetEquipBaseDataByID(itemId);
  return row && row->job == occupation ? row : nullptr;
}
}  // namespace

// Takes element 1 of each skill entry. Entries [10, 501] and [20, 502] give 501 and 502, even for
// level 5.
void EquipBaseData::GetEquipPropertIDListByCurrentLv(int32_t itemId, int32_t occupation, int32_t level,
                                                     std::vector<int32_t>& list) {
  (void)level;
  list.clear();
  auto row = OfOccupation(itemId, occupation);
  if (!row) return;
  for (const auto& skill : row->skill_id) {
    if (skill.size() > 1) list.push_back(skill[1]);  // guard: a row without a skill id adds none
  }
}

// An entry whose level equals the given one counts as reached. With entries [10, 501], [20, 502]
// and [30, 503] and level 20, isMinOrMax 0 gives the first two and any other value gives only [30,
// 503].
void EquipBaseData::GetEquipPropertLvAndIDListByCurrentLv(int32_t itemId, int32_t occupation, int32_t level,
                                                          int32_t isMinOrMax,
                                                          std::vector<std::array<int32_t, 2>>& list) {
  list.clear();
  auto row = OfOccupation(itemId, occupation);
  if (!row) return;
  for (const auto& skill : row->skill_id) {
    if (skill.size() < 2) continue;  // guard: a shorter row is not read past its end
    const bool atOrBelow = skill[0] <= level;
    if (isMinOrMax == 0 ? atOrBelow : !atOrBelow) list.push_back({skill[0], skill[1]});
  }
}

void EquipBaseData::InitConfigs(Rows<EquipBaseData>& rows) {
  EquipBaseConfigDic_ByID.Clear();
  EquipBaseConfigDic_ByJob.Clear();
  LocalizeRows(rows, &EquipBaseData::skill_info);
  for (auto& row : rows) {
    EquipBaseConfigDic_ByID.Set(row->item_id, row);
    // Pushing in table order is what keeps each job's list in that order.
    EquipBaseConfigDic_ByJob[row->job].push_back(row);
  }
}

OrderedDict<EquipLevelData::Key, Ptr<EquipLevelData>> EquipLevelData::EquipLevelConfigDic{"EquipLevelData"};

OrderedDict<int32_t, Rows<EquipLevelData>> EquipLevelData::EquipLevelConfigDicBy_Quality;

Ptr<EquipLevelData> EquipLevelData::GetEquipLevelDataByID(Key id) { return EquipLevelConfigDic.Get(id); }

void EquipLevelData::GetEquipLevelDataByQuility(int32_t quality, Rows<EquipLevelData>& list) {
  list.clear();
  if (const auto* rows = EquipLevelConfigDicBy_Quality.Find(quality)) list = *rows;
}

Ptr<EquipLevelData> EquipLevelData::GetEquipLevelDataByLvAndQuility(int32_t level, int32_t quality) {
  if (const auto* rows = EquipLevelConfigDicBy_Quality.Find(quality)) {
    for (const auto& row : *rows) {
      if (row->level == level) return row;
    }
  }
  return nullptr;
}

// Assumes the quality's rows ascend by level, since the scan stops at the first higher one. With
// levels 0, 5 and 10, level 5 gives 10, level 7 also gives 10, level 10 gives 0 and level 12 gives
// INT32_MIN.
int32_t EquipLevelData::GetNextEquipLevelDataByQuility(int32_t quality, int32_t level) {
  const auto* rows = EquipLevelConfigDicBy_Quality.Find(quality);
  if (rows && !rows->empty()) {
    // Must precede the scan, which finds nothing above the last level and would end in INT32_MIN
    // instead of 0.
    if (rows->back()->level == level) return 0;
    for (const auto& row : *rows) {
      if (row->level > level) return row->level;
    }
  }
  return std::numeric_limits<int32_t>::min();
}

void EquipLevelData::InitConfigs(Rows<EquipLevelData>& rows) {
  EquipLevelConfigDic.Clear();
  EquipLevelConfigDicBy_Quality.Clear();
  for (auto& row : rows) {
    EquipLevelConfigDic.Set(row->id, row);
    EquipLevelConfigDicBy_Quality[row->quility].push_back(row);
  }
}

OrderedDict<EquipPropertyData::Key, Ptr<EquipPropertyData>> EquipPropertyData::EquipPropertyConfigDic{"EquipPropertyData"};

Ptr<EquipPropertyData> EquipPropertyData::GetEquipPropertyDataByPropertyID(Key id) { return EquipPropertyConfigDic.Get(id); }

std::optional<std::string> EquipPropertyData::GetPropretyName(int32_t type) {
  static const char* const kNames[15] = {"生命值", "物理攻击", "物理防御", "特殊攻击", "特殊防御",
                                         "命中率", "闪避率",   "暴击率",   "抗暴率",   "伤害加成",
                                         "伤害减免", "攻击速度", "移动速度", "攻击距离", "警戒范围"};
  // Keeps the index below within the 15 names: type 1 reads kNames[0] and type 15 reads
  // kNames[14]. The names must stay in PropretyType order.
  if (type < 1 || type > 15) return std::nullopt;
  return std::string(kNames[type - 1]);
}

void EquipPropertyData::InitConfigs(Rows<EquipPropertyData>& rows) {
  EquipPropertyConfigDic.Clear();
  for (auto& row : rows) {
    // Calls Add where the other tables here call Set, so the treatment of a repeated id follows
    // Add's rule.
    EquipPropertyConfigDic.Add(row->id, row);
  }
}

OrderedDict<EquipSkillData::Key, Ptr<EquipSkillData>> EquipSkillData::EquipSkillConfigDic{"EquipSkillData"};

Ptr<EquipSkillData> EquipSkillData::GetEquipSkillData(Key id) { return EquipSkillConfigDic.Get(id); }

void EquipSkillData::InitConfigs(Rows<EquipSkillData>& rows) {
  EquipSkillConfigDic.Clear();
  for (auto& row : rows) {
    EquipSkillConfigDic.Set(row->id, row);
  }
}

OrderedDict<EquipStrongData::Key, Ptr<EquipStrongData>> EquipStrongData::EquipStrongConfigDic{"EquipStrongData"};

Ptr<EquipStrongData> EquipStrongData::GetEquipStrongData(Key id) { return EquipStrongConfigDic.Get(id); }

Ptr<EquipStrongData> EquipStrongData::GetMaxEquipStrongData() {
  // Turns a count into a level: 16 rows with levels 0 to 15 give level 15.
  return GetEquipStrongData(static_cast<int32_t>(EquipStrongConfigDic.Count()) - 1);
}

// Works on row positions, which equal strengthen levels only when the rows run 0, 1, 2 and so on.
// With 12 rows and protect_cost filled at positions 5 to 9, the first loop stops at 5, the second
// meets the unprotected row 10, and the result is [5, 9]. A later run is ignored.
std::vector<int32_t> EquipStrongData::GetUseSpecialPropLvLimit() {
  const int32_t count = static_cast<int32_t>(EquipStrongConfigDic.Count());
  auto protects = [](const EquipStrongData& row) { return !row.protect_cost.empty(); };
  int32_t first = -1;
  for (int32_t i = 0; i < count && first < 0; ++i) {
    if (protects(*EquipStrongConfigDic.At(static_cast<size_t>(i)).second)) first = i;
  }
  if (first < 0) return {0, 0};
  // Stands when the run reaches the end of the table, where the loop below meets no unprotected
  // row.
  int32_t last = count - 1;
  for (int32_t i = first + 1; i < count; ++i) {
    if (!protects(*EquipStrongConfigDic.At(static_cast<size_t>(i)).second)) {
      last = i - 1;
      break;
    }
  }
  return {first, last};
}

void EquipStrongData::InitConfigs(Rows<EquipStrongData>& rows) {
  EquipStrongConfigDic.Clear();
  for (auto& row : rows) {
    EquipStrongConfigDic.Set(row->lv, row);
  }
}

OrderedDict<EquipmentLvl::Key, Ptr<EquipmentLvl>> EquipmentLvl::EquipmentLvlConfigDic{"EquipmentLvl"};

Ptr<EquipmentLvl> EquipmentLvl::GetItem(Key id) { return EquipmentLvlConfigDic.Get(id); }

void EquipmentLvl::InitConfigs(Rows<EquipmentLvl>& rows) {
  EquipmentLvlConfigDic.Clear();
  for (auto& row : rows) {
    EquipmentLvlConfigDic.Set(row->lvl_id, row);
  }
}

OrderedDict<EquipmentMain::Key, Ptr<EquipmentMain>> EquipmentMain::EquipmentMainConfigDic{"EquipmentMain"};

Ptr<EquipmentMain> EquipmentMain::GetItem(Key id) { return EquipmentMainConfigDic.Get(id); }

std::vector<Rows<EquipmentMain>> EquipmentMain::ConfigArrayList;

void EquipmentMain::InitConfigs(Rows<EquipmentMain>& rows) {
  EquipmentMainConfigDic.Clear();
  ConfigArrayList.clear();
  // Walks by index because grouping compares each row with the one directly before it.
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    EquipmentMainConfigDic.Set(row->equ_id, row);
    // A new group where two awakening groups meet; a row without one stays in the current group.
    const bool starts = i == 0 || (!row->equ_awak.empty() && !rows[i - 1]->equ_awak.empty() &&
                                   row->equ_awak[0] != rows[i - 1]->equ_awak[0]);
    // The first row always opens a group, so back() below never meets an empty list. Rows whose
    // equ_awak starts with 1, 1, 2, 2 form two groups of two; if 1 appeared again afterwards it
    // would open a third, since only neighbours are compared.
    if (starts) ConfigArrayList.emplace_back();
    ConfigArrayList.back().push_back(row);
  }
}

}  // namespace Config
