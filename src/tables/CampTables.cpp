/*
 * Keeps the camp rows in static containers, one or two per class, and answers lookups on them.
 * InitConfigs fills a class's containers from loaded rows and has to run before that class's
 * lookups can find anything. In most classes it clears them first, so a new load replaces the old
 * one. Lookups by key go straight to the dictionary; those by another field, such as prestige,
 * camp or NPC, scan the entries and take the first match or collect all matches.
 */
#include "tables/CampTables.h"

#include <algorithm>

#include "tables/Localize.h"

namespace Config {

OrderedDict<CampBaseData::Key, Ptr<CampBaseData>> CampBaseData::CampBaseDataConfigDic{"CampBaseData"};

Ptr<CampBaseData> CampBaseData::GetCampBaseData(Key id) { return CampBaseDataConfigDic.Get(id); }

engine::Color32 CampBaseData::GetCampColor(int32_t campId) {
  auto camp = GetCampBaseData(campId);
  // A guard: a shorter row is not read past its end.
  if (!camp || camp->namecolor.size() < 3) return {255, 255, 255, 255};
  const auto& c = camp->namecolor;
  // Each channel is cut to a byte, so the table has to keep the three numbers within 0 to 255; 256
  // would come out as 0.
  return {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]), 255};
}

void CampBaseData::InitConfigs(Rows<CampBaseData>& rows) {
  CampBaseDataConfigDic.Clear();
  LocalizeRows(rows, &CampBaseData::Camp_name);
  for (auto& row : rows) {
    CampBaseDataConfigDic.Set(row->Camp_id, row);
  }
}

OrderedDict<CampData::Key, Ptr<CampData>> CampData::CampDataConfigDic{"CampData"};

Ptr<CampData> CampData::GetCampData(Key id) { return CampDataConfigDic.Get(id); }

Ptr<CampData> CampData::GetCampDataByPrestigue(int32_t prestige) {
  for (const auto& [id, rank] : CampDataConfigDic) {
    // A negative maximum matches before prestige_min is looked at, so such a rank accepts even a
    // prestige below its minimum. It has to come last in the table, or it hides the ranks after
    // it. A prestige that falls in a gap between ranks gets null.
    if (rank->prestige_max < 0 || (rank->prestige_min <= prestige && prestige <= rank->prestige_max)) return rank;
  }
  return nullptr;
}

int32_t CampData::GetMaxPrestigue(int32_t prestige) {
  auto rank = GetCampDataByPrestigue(prestige);
  // A negative result has two meanings: no rank matched, or the matching rank has no upper bound.
  return rank ? rank->prestige_max : -1;
}

int32_t CampData::GetCampDiscount(const Ptr<CampData>& rank) {
  if (!rank) return 0;
  int32_t d = rank->shop_discount;
  // Must come before the division: without it 10000 would give the mark 10 and 10050 the mark 100
  // instead of none.
  if (d >= 10000 && d <= 10099) return 0;
  // Whole thousands give one digit and the rest two: 8000 gives 8, 8500 gives 85. Integer division
  // drops what is left, so 8550 also gives 85.
  return d % 1000 == 0 ? d / 1000 : d / 100;
}

float CampData::GetCampDiscountInFloat(const Ptr<CampData>& rank) {
  // The factor to multiply a price by: 8500 gives 0.85, and no rank gives 1, the full price.
  // Unlike the mark above, 10000 to 10099 get no special treatment, so 10050 gives 1.005.
  return rank ? static_cast<float>(rank->shop_discount) / 10000.0f : 1.0f;
}

void CampData::InitConfigs(Rows<CampData>& rows) {
  CampDataConfigDic.Clear();
  LocalizeRows(rows, &CampData::prestige_name);
  for (auto& row : rows) {
    CampDataConfigDic.Set(row->prestige_lvl, row);
  }
}

// These rows have no key field, so they sit in a plain list and the lookup takes the first.
Rows<CampConstant> CampConstant::CampConstantConfigDic;

Ptr<CampConstant> CampConstant::GetCampConstantData() {
  return CampConstantConfigDic.empty() ? nullptr : CampConstantConfigDic.front();
}

void CampConstant::InitConfigs(Rows<CampConstant>& rows) {
  CampConstantConfigDic.clear();
  for (auto& row : rows) {
    CampConstantConfigDic.push_back(row);
  }
}

OrderedDict<CampExchangeData::Key, Ptr<CampExchangeData>> CampExchangeData::CampExchangeDataConfigDic{"CampExchangeData"};

Ptr<CampExchangeData> CampExchangeData::GetExchangeData(Key id) { return CampExchangeDataConfigDic.Get(id); }

void CampExchangeData::InitConfigs(Rows<CampExchangeData>& rows) {
  CampExchangeDataConfigDic.Clear();
  for (auto& row : rows) {
    CampExchangeDataConfigDic.Set(row->exchange_id, row);
  }
}

OrderedDict<Campexchange_value::Key, Ptr<Campexchange_value>> Campexchange_value::CampExchangeConfigDic{"Campexchange_value"};

Ptr<Campexchange_value> Campexchange_value::GetCampExchange(Key id) { return CampExchangeConfigDic.Get(id); }

Rows<Campexchange_value> Campexchange_value::GetExchangedataById(int32_t campId) {
  Rows<Campexchange_value> list;
  for (const auto& [id, row] : CampExchangeConfigDic) {
    if (row->campid == campId) list.push_back(row);
  }
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->reward < b->reward; });
  return list;
}

void Campexchange_value::InitConfigs(Rows<Campexchange_value>& rows) {
  CampExchangeConfigDic.Clear();
  for (auto& row : rows) {
    CampExchangeConfigDic.Set(row->id, row);
  }
}

OrderedDict<CampEscortTaskData::Key, Ptr<CampEscortTaskData>> CampEscortTaskData::CampEscortTaskDataConfigDic{"CampEscortTaskData"};

Ptr<CampEscortTaskData> CampEscortTaskData::GetCampEscortTaskData(Key id) { return CampEscortTaskDataConfigDic.Get(id); }

OrderedDict<int32_t, Ptr<CampEscortTaskData>> CampEscortTaskData::CampLineIDEscortTaskDataConfigDic;

Ptr<CampEscortTaskData> CampEscortTaskData::GetLineIDCampEscortTaskData(int32_t line) {
  return CampLineIDEscortTaskDataConfigDic.Get(line);
}

void CampEscortTaskData::GetCampEscortTaskAllNPC(bool giving, std::vector<int32_t>& npcs) {
  npcs.clear();
  // Adds one entry per task, so an NPC shared by several tasks appears several times.
  for (const auto& [id, task] : CampEscortTaskDataConfigDic) npcs.push_back(giving ? task->appect_npcId : task->commit_npcId);
}

void CampEscortTaskData::InitConfigs(Rows<CampEscortTaskData>& rows) {
  CampEscortTaskDataConfigDic.Clear();
  // Cleared together with the index by task id; otherwise a line lookup could still return a task
  // from an earlier load.
  CampLineIDEscortTaskDataConfigDic.Clear();
  LocalizeRows(rows, &CampEscortTaskData::dest);
  for (auto& row : rows) {
    CampEscortTaskDataConfigDic.Set(row->task_id, row);
    // This index has a single slot per line, so it can't list several tasks that share a line_id.
    CampLineIDEscortTaskDataConfigDic.Set(row->line_id, row);
  }
}

OrderedDict<CampEscortConstantData::Key, Ptr<CampEscortConstantData>> CampEscortConstantData::CampEscortConstantDataConfigDic{"CampEscortConstantData"};

Ptr<CampEscortConstantData> CampEscortConstantData::GetCampEscortConstantData() {
  // Takes the first entry whatever its key, so callers needn't know escort_max.
  return CampEscortConstantDataConfigDic.empty() ? nullptr : CampEscortConstantDataConfigDic.begin()->second;
}

void CampEscortConstantData::InitConfigs(Rows<CampEscortConstantData>& rows) {
  CampEscortConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    CampEscortConstantDataConfigDic.Set(row->escort_max, row);
  }
}

OrderedDict<CampExpTaskData::Key, Ptr<CampExpTaskData>> CampExpTaskData::CampExpTaskDataConfigDic{"CampExpTaskData"};

Ptr<CampExpTaskData> CampExpTaskData::GetCampTasksecurityData(Key id) { return CampExpTaskDataConfigDic.Get(id); }

void CampExpTaskData::InitConfigs(Rows<CampExpTaskData>& rows) {
  CampExpTaskDataConfigDic.Clear();
  for (auto& row : rows) {
    CampExpTaskDataConfigDic.Set(row->id, row);
  }
}

Ptr<CampBattleConstant> CampBattleConstant::CampConstantConfig;

void CampBattleConstant::InitConfigs(Rows<CampBattleConstant>& rows) {
  // An empty load leaves the previous row in place. Until a first load with rows the pointer is
  // null, and GetCampBattleConstantData returns that null.
  if (!rows.empty()) CampConstantConfig = rows.front();
}

Rows<CampBattleRankReward> CampBattleRankReward::CampBattleRankRewardConfig;

Ptr<CampBattleRankReward> CampBattleRankReward::GetCampBattleRankRewardByRank(int32_t index) {
  // The index counts from 0 and the bands from 1, with both ends included: a band [4, 10] covers
  // indexes 3 to 9.
  const int32_t rank = index + 1;
  for (const auto& band : CampBattleRankRewardConfig) {
    const auto& range = band->rankInterval;
    // A band with fewer than two numbers is skipped, not read past its end.
    if (range.size() >= 2 && range[0] <= rank && rank <= range[1]) return band;
  }
  return nullptr;
}

void CampBattleRankReward::InitConfigs(Rows<CampBattleRankReward>& rows) {
  // A load appends its bands; the rank lookup takes the first that matches.
  for (auto& row : rows) {
    CampBattleRankRewardConfig.push_back(row);
  }
}

OrderedDict<CampBattleStrongHold::Key, Ptr<CampBattleStrongHold>> CampBattleStrongHold::CampBattleStrongConfigDic{"CampBattleStrongHold"};

void CampBattleStrongHold::InitConfigs(Rows<CampBattleStrongHold>& rows) {
  CampBattleStrongConfigDic.Clear();
  for (auto& row : rows) {
    CampBattleStrongConfigDic.Set(row->id, row);
  }
}

Ptr<CampBattleStrongHold> CampBattleStrongHold::GetBattleStrongByNpcId(int32_t npcId) {
  // The dictionary is keyed by stronghold id, so finding an NPC takes a scan; if several
  // strongholds share the NPC, the first one wins.
  for (const auto& [id, hold] : CampBattleStrongConfigDic) {
    if (hold->npcId == npcId) return hold;
  }
  return nullptr;
}

Ptr<CampBattleStrongHold> CampBattleStrongHold::GetCampBoss(int32_t campId) {
  for (const auto& [id, hold] : CampBattleStrongConfigDic) {
    if (hold->campId == campId && hold->priority == 3) return hold;
  }
  return nullptr;
}

Rows<CampBattleStrongHold> CampBattleStrongHold::GetCampCream(int32_t campId) {
  Rows<CampBattleStrongHold> list;
  for (const auto& [id, hold] : CampBattleStrongConfigDic) {
    if (hold->campId == campId && hold->priority == 2) list.push_back(hold);
  }
  return list;
}

Rows<CampBattleStrongHold> CampBattleStrongHold::GetCampMonsters(int32_t campId) {
  Rows<CampBattleStrongHold> list;
  for (const auto& [id, hold] : CampBattleStrongConfigDic) {
    // Priority 2 counts here too, so this list already contains everything GetCampCream returns
    // for the camp; joining the two would double those strongholds. The boss, priority 3, is left
    // out.
    if (hold->campId == campId && (hold->priority == 1 || hold->priority == 2)) list.push_back(hold);
  }
  return list;
}

}  // namespace Config
