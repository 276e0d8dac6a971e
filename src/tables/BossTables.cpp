/*
 * Loads the boss, club and lighthouse tables and answers lookups by key, by group and by rank
 * band. Tables that are asked for by boss, type or emblem keep a list of rows per group, and some
 * keep a second index by id over the same row pointers. InitConfigs clears every index of its
 * table before filling them, so the indexes stay in step and a reload leaves no old rows behind.
 * Rank rewards share one band search, so both reward tables read their bands by the same rules.
 */
#include "tables/BossTables.h"

#include <algorithm>

#include "qz/Logger.h"
#include "tables/Localize.h"

namespace Config {

namespace {

// The order of the two numbers selects the rule. [4, 10] covers ranks 4 to 10 with both ends
// included, [3, 3] covers rank 3 alone, and a first number above the second, as in [11, 0], means
// rank 11 and everything after it.
bool Covers(const Array<int32_t>& band, int32_t rank) {
  if (band.size() < 2) return false;  // guard: a shorter row is not read past its end
  const int32_t first = band[0], last = band[1];
  if (first < last) return first <= rank && rank <= last;
  if (first > last) return rank >= first;
  return rank == first;
}

// Works for any row class with a Boss_Rank band. Bands are tried in table order and the first
// match wins, so where bands overlap the earlier row decides. A null list, which is what Find
// gives for an unknown boss, and a rank outside every band both return null.
template <class Row>
Ptr<Row> BandOf(const Rows<Row>* bands, int32_t rank) {
  if (!bands) return nullptr;
  for (const auto& band : *bands) {
    if (Covers(band->Boss_Rank, rank)) return band;
  }
  return nullptr;
}

}  // namespace

OrderedDict<BossBattleData::Key, Ptr<BossBattleData>> BossBattleData::BossbattleDataConfigDic{"BossBattleData"};

Ptr<BossBattleData> BossBattleData::GetBossData(Key id) { return BossbattleDataConfigDic.Get(id); }

void BossBattleData::InitConfigs(Rows<BossBattleData>& rows) {
  BossbattleDataConfigDic.Clear();
  LocalizeRows(rows, &BossBattleData::copy_name);
  for (auto& row : rows) {
    BossbattleDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<BossInspireData::Key, Ptr<BossInspireData>> BossInspireData::BossInspireDataConfigDic{"BossInspireData"};

Ptr<BossInspireData> BossInspireData::GetBossInspireData(Key id) { return BossInspireDataConfigDic.Get(id); }

void BossInspireData::InitConfigs(Rows<BossInspireData>& rows) {
  BossInspireDataConfigDic.Clear();
  for (auto& row : rows) {
    BossInspireDataConfigDic.Set(row->Inspire_num, row);
  }
}

OrderedDict<BossRankRewardData::Key, Ptr<BossRankRewardData>> BossRankRewardData::BossRankRewardDataConfigDic_ID{"BossRankRewardData"};

Ptr<BossRankRewardData> BossRankRewardData::GetBossRankRewardData_ByID(Key id) { return BossRankRewardDataConfigDic_ID.Get(id); }

OrderedDict<int32_t, Rows<BossRankRewardData>> BossRankRewardData::BossRankRewardDataConfigDic_BossID;

// Clearing first means an unknown boss leaves the caller with an empty list and not the rows of an
// earlier call. The caller gets its own list, so reordering it does not disturb the index, though
// the entries still point at the table's rows.
void BossRankRewardData::GetBossRankRewardData_BossID(int32_t bossId, Rows<BossRankRewardData>& list) {
  list.clear();
  if (const auto* bands = BossRankRewardDataConfigDic_BossID.Find(bossId)) list = *bands;
}

Ptr<BossRankRewardData> BossRankRewardData::GetBossRankRewardData_BossID(int32_t bossId, int32_t rank) {
  return BandOf(BossRankRewardDataConfigDic_BossID.Find(bossId), rank);
}

void BossRankRewardData::InitConfigs(Rows<BossRankRewardData>& rows) {
  BossRankRewardDataConfigDic_ID.Clear();
  BossRankRewardDataConfigDic_BossID.Clear();
  for (auto& row : rows) {
    BossRankRewardDataConfigDic_ID.Add(row->id, row);
    // Indexing creates the boss's list the first time the boss appears; later rows are appended,
    // which keeps the bands in the table order that BandOf relies on.
    BossRankRewardDataConfigDic_BossID[row->Boss_ID].push_back(row);
  }
}

OrderedDict<RoadHall::Key, Ptr<RoadHall>> RoadHall::RoadHallConfigDic{"RoadHall"};

Ptr<RoadHall> RoadHall::GetRoadHall(Key id) { return RoadHallConfigDic.Get(id); }

// Walks the whole dictionary, including the placeholder that InitConfigs stores under 0, which is
// matched by its city_id like any other row. No match gives an empty list.
Rows<RoadHall> RoadHall::GetRoadHallByCityId(int32_t cityId) {
  Rows<RoadHall> clubs;
  for (const auto& [id, row] : RoadHallConfigDic) {
    if (row->city_id == cityId) clubs.push_back(row);
  }
  return clubs;
}

void RoadHall::InitConfigs(Rows<RoadHall>& rows) {
  RoadHallConfigDic.Clear();
  // Key 0 stands for no hall and gets a row with a displayable name. It goes straight into the
  // dictionary and not into rows, so LocalizeRows does not treat its literal name as a text id.
  auto placeholder = std::make_shared<RoadHall>();
  placeholder->Hall_name = "-无-";
  RoadHallConfigDic.Set(0, placeholder);
  LocalizeRows(rows, &RoadHall::Hall_name);
  for (auto& row : rows) {
    RoadHallConfigDic.Set(row->Hall_id, row);
  }
}

OrderedDict<ClubBattleData::Key, Ptr<ClubBattleData>> ClubBattleData::ClubBattleDataConfigDic_ByBossID{"ClubBattleData"};

Ptr<ClubBattleData> ClubBattleData::GetClubBattleData(Key id) { return ClubBattleDataConfigDic_ByBossID.Get(id); }

OrderedDict<int32_t, Rows<ClubBattleData>> ClubBattleData::ClubBattleDataConfigDic_ByType;

// Searches only the bosses of the given type, so a boss id that exists under another type gives
// null.
Ptr<ClubBattleData> ClubBattleData::GetClubBattleData(int32_t type, int32_t bossId) {
  if (const auto* bosses = ClubBattleDataConfigDic_ByType.Find(type)) {
    for (const auto& boss : *bosses) {
      if (boss->id == bossId) return boss;
    }
  }
  return nullptr;
}

// Replaces the caller's list with the type's bosses in ascending id order; an unknown type leaves
// it empty and writes a log line.
void ClubBattleData::GetAllClubBattleData(int32_t type, Rows<ClubBattleData>& list) {
  list.clear();
  if (const auto* bosses = ClubBattleDataConfigDic_ByType.Find(type)) list = *bosses;
  if (list.empty()) {
    Qz::Logger::Log("#道馆# RoadHall_battle.json中无配置！");
    return;
  }
  // Sorts the caller's copy, so the index itself stays in table order. Ids 12, 10, 11 come out as
  // 10, 11, 12, and rows with equal ids keep their relative order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

// Scans every boss and takes the first with that NPC. The 0 returned for no match is also the key
// of the placeholder in RoadHall, so passing it on to GetRoadHall is meaningful.
int32_t ClubBattleData::GetRoadHallIdByNpcId(int32_t npcId) {
  for (const auto& [id, boss] : ClubBattleDataConfigDic_ByBossID) {
    if (boss->fbNpcId == npcId) return boss->RoadHall_id;
  }
  return 0;
}

void ClubBattleData::InitConfigs(Rows<ClubBattleData>& rows) {
  ClubBattleDataConfigDic_ByBossID.Clear();
  ClubBattleDataConfigDic_ByType.Clear();
  LocalizeRows(rows, &ClubBattleData::monster_name);
  for (auto& row : rows) {
    // Both indexes receive the same row pointer, so a row reached by id or by type is the same
    // object.
    ClubBattleDataConfigDic_ByBossID.Set(row->id, row);
    ClubBattleDataConfigDic_ByType[row->Type].push_back(row);
  }
}

OrderedDict<int32_t, Rows<ClubBossRankRewardData>> ClubBossRankRewardData::ClubBossRankRewardDataConfigDic;

// Hands out a pointer to the list held in the dictionary, or null for an unknown boss. Do not keep
// it across InitConfigs, which clears that dictionary.
const Rows<ClubBossRankRewardData>* ClubBossRankRewardData::GetAllClubBossRankRewardData(int32_t id) { return ClubBossRankRewardDataConfigDic.Find(id); }

Ptr<ClubBossRankRewardData> ClubBossRankRewardData::GetClubBossRankRewardData(int32_t bossId, int32_t rank) {
  return BandOf(ClubBossRankRewardDataConfigDic.Find(bossId), rank);
}

void ClubBossRankRewardData::InitConfigs(Rows<ClubBossRankRewardData>& rows) {
  ClubBossRankRewardDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubBossRankRewardDataConfigDic[row->Boss_id].push_back(row);
  }
}

OrderedDict<ClubEmblemData::Key, Ptr<ClubEmblemData>> ClubEmblemData::ClubEmblemDataConfigDic{"ClubEmblemData"};

Ptr<ClubEmblemData> ClubEmblemData::GetClubEmblemData(Key id) { return ClubEmblemDataConfigDic.Get(id); }

void ClubEmblemData::InitConfigs(Rows<ClubEmblemData>& rows) {
  ClubEmblemDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubEmblemDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<ClubEmblemLevelUpData::Key, Ptr<ClubEmblemLevelUpData>> ClubEmblemLevelUpData::ClubEmblemLevelUpDataConfigDic{"ClubEmblemLevelUpData"};

Ptr<ClubEmblemLevelUpData> ClubEmblemLevelUpData::GetClubEmblemLevelUpData(Key id) { return ClubEmblemLevelUpDataConfigDic.Get(id); }

// Takes the last entry by position, without comparing levels, so it is the highest level only if
// the table lists levels in ascending order. The empty check also keeps Count() - 1 from going
// below 0.
Ptr<ClubEmblemLevelUpData> ClubEmblemLevelUpData::GetLastEmblemLevelUpData() {
  return ClubEmblemLevelUpDataConfigDic.empty()
             ? nullptr
             : ClubEmblemLevelUpDataConfigDic.At(ClubEmblemLevelUpDataConfigDic.Count() - 1).second;
}

void ClubEmblemLevelUpData::InitConfigs(Rows<ClubEmblemLevelUpData>& rows) {
  ClubEmblemLevelUpDataConfigDic.Clear();
  for (auto& row : rows) {
    ClubEmblemLevelUpDataConfigDic.Set(row->level, row);
  }
}

OrderedDict<int32_t, Rows<ClubEmblemPropertyData>> ClubEmblemPropertyData::ClubEmblemPropertyDataConfigDIC;

const Rows<ClubEmblemPropertyData>* ClubEmblemPropertyData::GetClubEmblemAllPropertyData(int32_t id) { return ClubEmblemPropertyDataConfigDIC.Find(id); }

// An emblem has one row per level in its list, searched in table order; an unknown emblem or level
// gives null.
Ptr<ClubEmblemPropertyData> ClubEmblemPropertyData::GetClubEmblemPropertyData(int32_t emblemId, int32_t level) {
  if (const auto* rows = ClubEmblemPropertyDataConfigDIC.Find(emblemId)) {
    for (const auto& row : *rows) {
      if (row->level == level) return row;
    }
  }
  return nullptr;
}

std::optional<std::string> ClubEmblemPropertyData::GetPropretyName(int32_t type) {
  static const char* const kNames[15] = {"生命值", "攻击",   "物理防御", "特攻",     "特防",
                                         "命中率", "闪避率", "暴击率",   "抗暴率",   "伤害加成",
                                         "伤害减免", "攻击速度", "移动速度", "攻击距离", "警戒范围"};
  // Types count from 1 while the array counts from 0: type 1 reads kNames[0] and type 15 reads
  // kNames[14]. Types such as 0 or 16 return no value, so the caller must test the result before
  // using it.
  if (type < 1 || type > 15) return std::nullopt;
  return std::string(kNames[type - 1]);
}

void ClubEmblemPropertyData::InitConfigs(Rows<ClubEmblemPropertyData>& rows) {
  ClubEmblemPropertyDataConfigDIC.Clear();
  for (auto& row : rows) {
    ClubEmblemPropertyDataConfigDIC[row->medal_Id].push_back(row);
  }
}

OrderedDict<RoadHallConstantData::Key, Ptr<RoadHallConstantData>> RoadHallConstantData::RoadHallConstantDataConfigDic{"RoadHallConstantData"};

// The key is itself one of the constants, GlobalMaxDareCount, so the row is fetched by position
// instead of by key. An empty table gives null.
Ptr<RoadHallConstantData> RoadHallConstantData::GetRoadHallConstantData() {
  return RoadHallConstantDataConfigDic.empty() ? nullptr : RoadHallConstantDataConfigDic.At(0).second;
}

void RoadHallConstantData::InitConfigs(Rows<RoadHallConstantData>& rows) {
  RoadHallConstantDataConfigDic.Clear();
  for (auto& row : rows) {
    RoadHallConstantDataConfigDic.Set(row->GlobalMaxDareCount, row);
  }
}

OrderedDict<LightHouseData::Key, Ptr<LightHouseData>> LightHouseData::LightHouseConfigDic{"LightHouseData"};

// Layers are the dictionary key, so this is a direct lookup and not a scan.
Ptr<LightHouseData> LightHouseData::GetItemByLayer(Key id) { return LightHouseConfigDic.Get(id); }

void LightHouseData::InitConfigs(Rows<LightHouseData>& rows) {
  LightHouseConfigDic.Clear();
  for (auto& row : rows) {
    LightHouseConfigDic.Set(row->layer, row);
  }
}

}  // namespace Config
