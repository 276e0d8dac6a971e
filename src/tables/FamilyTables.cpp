/*
 * Loads the family, team and treasure-dig tables into static containers and answers look-ups on
 * them. The InitConfigs methods take the loaded rows, empty the containers they fill and file the
 * same row pointers under their key columns, so a table has to be loaded before it is read.
 * TeamData does the most work: its load also builds the group lists, and its naming helpers follow
 * ref_id into the dungeon, map and NPC tables, which must be loaded by then too. The remaining
 * look-ups are a fetch by key or a linear scan.
 */
#include "tables/FamilyTables.h"

#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/Localize.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"

namespace Config {

OrderedDict<FamilyLvl::Key, Ptr<FamilyLvl>> FamilyLvl::FamilyLvlConfigDic{"FamilyLvl"};

Ptr<FamilyLvl> FamilyLvl::GetItem(Key id) { return FamilyLvlConfigDic.Get(id); }

// Clearing first makes a second load replace the table, so no level of the earlier load survives.
// The dictionary holds the same row objects as `rows`.
void FamilyLvl::InitConfigs(Rows<FamilyLvl>& rows) {
  FamilyLvlConfigDic.Clear();
  for (auto& row : rows) {
    FamilyLvlConfigDic.Set(row->family_lv, row);
  }
}

Rows<FamilyActiyBossConstant> FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic;

Ptr<FamilyActiyBossConstant> FamilyActiyBossConstant::GetItemDefault() {
  // The check has to come before front(), which is undefined on an empty list. Callers get null
  // and must test for it.
  if (FamilyActiyBossConstantConfigDic.empty()) {
    ReportMissedLookup("FamilyActiyBossConstant", "its first row");
    return nullptr;
  }
  return FamilyActiyBossConstantConfigDic.front();
}

void FamilyActiyBossConstant::InitConfigs(Rows<FamilyActiyBossConstant>& rows) {
  FamilyActiyBossConstantConfigDic.clear();
  // The names go through LocalizeRows before the rows can be reached through the static list, so a
  // new text column belongs in this call as well.
  LocalizeRows(rows, &FamilyActiyBossConstant::BOSS_Lv_Name);
  for (auto& row : rows) {
    FamilyActiyBossConstantConfigDic.push_back(row);
  }
}

OrderedDict<FamilyActiyBossFeed::Key, Ptr<FamilyActiyBossFeed>> FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic{"FamilyActiyBossFeed"};

Ptr<FamilyActiyBossFeed> FamilyActiyBossFeed::GetItem(Key id) { return FamilyActiyBossFeedConfigDic.Get(id); }

void FamilyActiyBossFeed::InitConfigs(Rows<FamilyActiyBossFeed>& rows) {
  FamilyActiyBossFeedConfigDic.Clear();
  for (auto& row : rows) {
    FamilyActiyBossFeedConfigDic.Set(row->Feed_Type, row);
  }
}

OrderedDict<FamilyActiyBossMain::Key, Ptr<FamilyActiyBossMain>> FamilyActiyBossMain::FamilyActiyBossMainConfigDic{"FamilyActiyBossMain"};

Ptr<FamilyActiyBossMain> FamilyActiyBossMain::GetItem(Key id) { return FamilyActiyBossMainConfigDic.Get(id); }

void FamilyActiyBossMain::InitConfigs(Rows<FamilyActiyBossMain>& rows) {
  FamilyActiyBossMainConfigDic.Clear();
  for (auto& row : rows) {
    FamilyActiyBossMainConfigDic.Set(row->BOSS_lv, row);
  }
}

OrderedDict<int32_t, Ptr<FamilyBattle>> FamilyBattle::FortsByFortIdDic;

OrderedDict<int32_t, Rows<FamilyBattle>> FamilyBattle::FortsByCityDic;
OrderedDict<int32_t, Ptr<FamilyBattle>> FamilyBattle::RebornDataByCityDic;
OrderedDict<int32_t, Array<int32_t>> FamilyBattle::ShopItemsByCityDic;

// Hands out the dictionary's own list, or null when the key has none. InitConfigs clears that
// dictionary, so the pointer must not be kept across a reload.
const Rows<FamilyBattle>* FamilyBattle::GetCityForts(int32_t id) { return FortsByCityDic.Find(id); }

void FamilyBattle::InitConfigs(Rows<FamilyBattle>& rows) {
  FortsByFortIdDic.Clear();
  FortsByCityDic.Clear();
  RebornDataByCityDic.Clear();
  ShopItemsByCityDic.Clear();
  for (auto& row : rows) {
    FortsByFortIdDic.Set(row->Id, row);
    FortsByCityDic[row->Id].push_back(row);
    // Rows with an empty RebornPos or ShopItems leave no entry in these two dictionaries, so
    // readers have to expect a missing key and not an empty value.
    if (!row->RebornPos.empty()) RebornDataByCityDic.Set(row->Id, row);
    if (!row->ShopItems.empty()) ShopItemsByCityDic.Set(row->Id, row->ShopItems);
  }
}

Ptr<FamilyBattleConst> FamilyBattleConst::familyBattleConst;

// Keeps the first row alone. An empty table leaves the pointer as it was, which is null before the
// first successful load, so users of GetIConst must allow for null.
void FamilyBattleConst::InitConfigs(Rows<FamilyBattleConst>& rows) {
  if (!rows.empty()) familyBattleConst = rows.front();
}

OrderedDict<TeamData::Key, Ptr<TeamData>> TeamData::TeamDataConfigDic{"TeamData"};

Ptr<TeamData> TeamData::GetItem(Key id) { return TeamDataConfigDic.Get(id); }

std::vector<Rows<TeamData>> TeamData::TeamDatasList;
Ptr<TeamData> TeamData::FreeTarget;

// Compares ref_id alone, whatever the target's kind, and returns the first match in dictionary
// order, or null.
Ptr<TeamData> TeamData::GetTeamDataByCopyID(int32_t copyId) {
  for (const auto& [id, target] : TeamDataConfigDic) {
    if (target->ref_id == copyId) return target;
  }
  return nullptr;
}

// A target of kind 1 is named after its map: ref_id finds the dungeon, whose group_id serves as
// the map id. The other kinds use type_id as a zero-based index into type_name, so kind 3 needs at
// least four names there.
std::string TeamData::GetCopyNameStr(const TeamData& target) {
  if (target.type_id == 组队副本) {
    auto copy = CopyMainData::GetCopyData(target.ref_id);
    auto map = copy ? MapData::GetMapItem(copy->group_id) : nullptr;
    return map ? map->map_name : "";  // Guard: a missing dungeon or map names nothing
  }
  auto constants = GameConstant::GetItemDefault();
  // Guard: no constants row, or a kind past the names, names nothing.
  if (!constants || target.type_id < 0 || static_cast<size_t>(target.type_id) >= constants->type_name.size()) return "";
  return LocalizeText(constants->type_name[target.type_id]);
}

std::string TeamData::GetCopyDifficultyStr(const TeamData& target) {
  if (target.type_id == 全民挑战) {
    auto npc = NPCData::GetNPCData(target.ref_id);
    return npc ? npc->npcName() : "";  // Guard: a missing NPC names nothing
  }
  if (target.type_id == 组队副本) {
    auto copy = CopyMainData::GetCopyData(target.ref_id);
    auto constants = GameConstant::GetItemDefault();
    // Guard: a missing dungeon or constants row, or a grade past the names, names nothing.
    if (!copy || !constants) return "";
    // Grades count from 1, so grade 1 reads index 0. Grade 0 gives -1, which becomes a huge
    // size_t, so the single upper-bound test below rejects grades that are too low as well as too
    // high.
    size_t index = static_cast<size_t>(copy->copy_difficulty - 1);
    return index < constants->copy_difficulty.size() ? LocalizeText(constants->copy_difficulty[index]) : "";
  }
  return "";
}

std::string TeamData::GetTitleByType(int32_t kind) {
  static const char* const ids[] = {"-1000293", "-1000294", "-1000295", "-1000296", "-1004498"};
  // Kinds outside 0 to 4 fall back to the title of kind 0. A new kind needs both a new id in the
  // array and a higher bound here.
  return LocalizeText(kind >= 0 && kind <= 4 ? ids[kind] : ids[0]);
}

namespace {

// Shared body of the two folded lists; a null classId means no class filter. A repeat is
// recognised only against the last listed target, so the members of a group need neighbouring
// keys: keys 1, 2, 3 with groups 7, 7, 8 give targets 1 and 3.
Rows<TeamData> FoldedTargets(const int32_t* classId) {
  Rows<TeamData> list;
  // Stands for "nothing listed yet", so it must not be a real group_id.
  int32_t lastGroup = -1;
  // The number of targets is also the highest key tried, which relies on ids running from 1
  // without gaps: with three targets, keys 1 to 3 are visited.
  const auto count = static_cast<int32_t>(TeamData::TeamDataConfigDic.Count());
  for (int32_t key = 1; key <= count; ++key) {
    // Guard: a scan of the keys, not a look-up: a key without a target is
    // passed over quietly.
    const Ptr<TeamData>* found = TeamData::TeamDataConfigDic.Find(key);
    if (!found || !*found) continue;
    const Ptr<TeamData>& target = *found;
    // Filtering before the group test keeps targets of other classes from changing lastGroup, so
    // they cannot split a group of the wanted class.
    if (classId && target->class_id != *classId) continue;
    if (target->group_id != lastGroup || target->class_id == 3) {
      list.push_back(target);
      lastGroup = target->group_id;
    }
  }
  return list;
}

}  // namespace

Rows<TeamData> TeamData::GetTeamDataByTypeId(int32_t classId) { return FoldedTargets(&classId); }

Rows<TeamData> TeamData::GetTeamDataBy_DeRepeat() { return FoldedTargets(nullptr); }

int32_t TeamData::GetClassIdByCloneId(int32_t id) {
  auto target = GetItem(id);
  return target ? target->class_id : 0;  // Guard: an unknown id has class 0
}

void TeamData::InitConfigs(Rows<TeamData>& rows) {
  TeamDataConfigDic.Clear();
  // Guard: the groups start empty on every load. Kept, a return to the login (which
  // loads every table again) would add each target to its old group once
  // more, and the chat's group pages would list every target twice.
  TeamDatasList.clear();
  LocalizeRows(rows, &TeamData::city_name);
  for (auto& row : rows) {
    if (row->type_id == 自定义) FreeTarget = row;
    TeamDataConfigDic.Set(row->CloneID, row);
    bool grouped = false;
    // Each group_id owns one list, so at most one list matches. Group ids 5, 6, 5 end as two
    // lists: rows 1 and 3, then row 2.
    for (auto& group : TeamDatasList) {
      if (group.front()->group_id == row->group_id) {
        group.push_back(row);
        grouped = true;
      }
    }
    // A list is created with its first row already inside, which is why front() above never meets
    // an empty group.
    if (!grouped) TeamDatasList.push_back({row});
  }
}

OrderedDict<PyratsMain::Key, Ptr<PyratsMain>> PyratsMain::PyratsMainConfigDic{"PyratsMain"};

Ptr<PyratsMain> PyratsMain::GetItem(Key id) { return PyratsMainConfigDic.Get(id); }

// Quality is not a key, so this scans the table; when several maps share a quality, the first in
// dictionary order is returned.
Ptr<PyratsMain> PyratsMain::GetItemByQuality(int32_t quality) {
  for (const auto& [id, row] : PyratsMainConfigDic) {
    if (row->quality == quality) return row;
  }
  return nullptr;
}

void PyratsMain::InitConfigs(Rows<PyratsMain>& rows) {
  PyratsMainConfigDic.Clear();
  for (auto& row : rows) {
    PyratsMainConfigDic.Set(row->pyrats_id, row);
  }
}

OrderedDict<PyratsBattle::Key, Ptr<PyratsBattle>> PyratsBattle::PyratsBattleConfigDic{"PyratsBattle"};

Ptr<PyratsBattle> PyratsBattle::GetItem(Key id) { return PyratsBattleConfigDic.Get(id); }

void PyratsBattle::InitConfigs(Rows<PyratsBattle>& rows) {
  PyratsBattleConfigDic.Clear();
  for (auto& row : rows) {
    PyratsBattleConfigDic.Set(row->battle_id, row);
  }
}

OrderedDict<PyratsEvents::Key, Ptr<PyratsEvents>> PyratsEvents::PyratsEventsConfigDic{"PyratsEvents"};

Ptr<PyratsEvents> PyratsEvents::GetItem(Key id) { return PyratsEventsConfigDic.Get(id); }

void PyratsEvents::InitConfigs(Rows<PyratsEvents>& rows) {
  PyratsEventsConfigDic.Clear();
  for (auto& row : rows) {
    PyratsEventsConfigDic.Set(row->event_id, row);
  }
}

OrderedDict<PyratsSynthesis::Key, Ptr<PyratsSynthesis>> PyratsSynthesis::PyratsSynthesisConfigDic{"PyratsSynthesis"};

Ptr<PyratsSynthesis> PyratsSynthesis::GetItem(Key id) { return PyratsSynthesisConfigDic.Get(id); }

// The first number of a cost_items entry is the item id, and empty entries are skipped before it
// is read. A row costing {{10, 1}, {11, 2}, {10, 3}} appears twice in the result for item 10, so
// callers wanting distinct rows must fold them.
Rows<PyratsSynthesis> PyratsSynthesis::GetItemByItemID(int32_t itemId) {
  Rows<PyratsSynthesis> list;
  for (const auto& [id, row] : PyratsSynthesisConfigDic) {
    for (const auto& entry : row->cost_items) {
      if (!entry.empty() && entry[0] == itemId) list.push_back(row);
    }
  }
  return list;
}

void PyratsSynthesis::InitConfigs(Rows<PyratsSynthesis>& rows) {
  PyratsSynthesisConfigDic.Clear();
  for (auto& row : rows) {
    PyratsSynthesisConfigDic.Set(row->Id, row);
  }
}

}  // namespace Config
