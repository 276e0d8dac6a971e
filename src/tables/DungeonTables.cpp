/*
 * Builds and serves the lookups for dungeon entrances, dungeons by difficulty, wave entries and
 * map pictures. Each InitConfigs clears its row dictionary, refills it from the loaded rows and
 * derives the groupings other code reads, so it has to run before the lookups. Lookups by key go
 * to the dictionary, while those by map, group or difficulty walk the rows. Map pictures are also
 * merged into one world box per group.
 */
#include "tables/DungeonTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tables/Localize.h"

namespace Config {

OrderedDict<CopyData::Key, Ptr<CopyData>> CopyData::CopyDataConfigs{"CopyData"};

Ptr<CopyData> CopyData::GetCopyData(Key id) { return CopyDataConfigs.Get(id); }

// The dictionary is keyed by copy_id, so this walks the rows, at a cost that grows with the table;
// null when no entrance has the map.
Ptr<CopyData> CopyData::GetCopyDataByMapId(int32_t mapId) {
  for (const auto& [id, row] : CopyDataConfigs) {
    if (row->map_id == mapId) return row;
  }
  return nullptr;
}

void CopyData::InitConfigs(Rows<CopyData>& rows) {
  CopyDataConfigs.Clear();
  LocalizeRows(rows, &CopyData::copy_name);
  for (auto& row : rows) {
    CopyDataConfigs.Add(row->copy_id, row);
  }
}

OrderedDict<CopyMainData::Key, Ptr<CopyMainData>> CopyMainData::CopyMainConfigDic{"CopyMainData"};

OrderedDict<int32_t, Rows<CopyMainData>> CopyMainData::CopyMainGroupSelfConfigDic;
OrderedDict<int32_t, Rows<CopyMainData>> CopyMainData::CopyMainGroupTeamConfigDic;

Ptr<CopyMainData> CopyMainData::GetCopyData(Key id) { return CopyMainConfigDic.Get(id); }

Ptr<CopyMainData> CopyMainData::GetCopyMainData(int32_t group, int32_t difficulty) {
  for (const auto& [id, row] : CopyMainConfigDic) {
    if (row->group_id == group && row->copy_difficulty == difficulty) return row;
  }
  return nullptr;
}

// Takes the first row of the group whatever its difficulty; GetCopyMainData picks a certain one.
Ptr<CopyMainData> CopyMainData::GetCopyMainDataByGrounp(int32_t group) {
  for (const auto& [id, row] : CopyMainConfigDic) {
    if (row->group_id == group) return row;
  }
  return nullptr;
}

std::optional<std::string> CopyMainData::GetCopyDifficultyStr(int32_t difficulty) {
  static const char* const kNames[3] = {"简单", "困难", "冠军"};
  // The names are indexed from 0 and difficulties from 1, so 2 reads kNames[1], "困难"; this test
  // keeps 0 or 4 from reading outside the array.
  if (difficulty < 1 || difficulty > 3) return std::nullopt;
  return std::string(kNames[difficulty - 1]);
}

// Matches group_id, not a map id, and returns the copy_id of each row in the group; empty for an
// unknown group.
std::vector<int32_t> CopyMainData::GetCopyGroupByMapID(int32_t group) {
  std::vector<int32_t> ids;
  for (const auto& [id, row] : CopyMainConfigDic) {
    if (row->group_id == group) ids.push_back(row->copy_id);
  }
  return ids;
}

void CopyMainData::InitConfigs(Rows<CopyMainData>& rows) {
  CopyMainConfigDic.Clear();
  // The groups are appended to below, so without clearing them a second load would keep the old
  // rows beside the new.
  CopyMainGroupSelfConfigDic.Clear();
  CopyMainGroupTeamConfigDic.Clear();
  LocalizeRows(rows, &CopyMainData::map_res, &CopyMainData::Info);
  for (auto& row : rows) {
    CopyMainConfigDic.Set(row->copy_id, row);
    // Any copy_type other than 1 counts as a team dungeon. The reference matters: push_back must
    // reach the stored group, not a copy.
    auto& group = (row->copy_type == 1 ? CopyMainGroupSelfConfigDic : CopyMainGroupTeamConfigDic)[row->group_id];
    if (std::find(group.begin(), group.end(), row) == group.end()) group.push_back(row);
  }
}

OrderedDict<CopyBattleData::Key, Ptr<CopyBattleData>> CopyBattleData::CopyBattleConfigDic{"CopyBattleData"};

Ptr<CopyBattleData> CopyBattleData::GetCopyBattleData(Key id) { return CopyBattleConfigDic.Get(id); }

OrderedDict<int64_t, Rows<CopyBattleData>> CopyBattleData::CopyBattleConfigDic_ByCopyIdList;

void CopyBattleData::InitConfigs(Rows<CopyBattleData>& rows) {
  CopyBattleConfigDic.Clear();
  CopyBattleConfigDic_ByCopyIdList.Clear();
  for (auto& row : rows) {
    CopyBattleConfigDic.Set(row->id, row);
    CopyBattleConfigDic_ByCopyIdList[row->copy_id].push_back(row);
  }
}

OrderedDict<CopyMapData::Key, Ptr<CopyMapData>> CopyMapData::CopyMapDataConfigDic{"CopyMapData"};

OrderedDict<int32_t, engine::Bounds> CopyMapData::MapBoundsDic;

Ptr<CopyMapData> CopyMapData::GetCopyMapData(Key id) { return CopyMapDataConfigDic.Get(id); }

bool CopyMapData::HasBoundsByMapId(int32_t group) { return MapBoundsDic.ContainsKey(group); }

// A group without pictures still gets a usable box; HasBoundsByMapId tells that fallback from a
// real one.
engine::Bounds CopyMapData::GetBoundsByMapId(int32_t group) {
  if (const auto* box = MapBoundsDic.Find(group)) return *box;
  return engine::Bounds(engine::Vector3{}, engine::Vector3{256, 512, 256});
}

void CopyMapData::InitConfigs(Rows<CopyMapData>& rows) {
  CopyMapDataConfigDic.Clear();
  // A load replaces the boxes of the groups it holds; the others stay.
  OrderedDict<int32_t, Rows<CopyMapData>> groups;
  LocalizeRows(rows, &CopyMapData::Copymap_name);
  for (auto& row : rows) {
    CopyMapDataConfigDic.Set(row->Copymap_id, row);
    // Collected first because a box needs all pictures of its group, which may be scattered over
    // the table.
    groups[row->group_id].push_back(row);
  }
  // Guard: a corner missing a coordinate reads it as 0.
  auto at = [](const Array<float>& corner, size_t i) { return i < corner.size() ? corner[i] : 0.0f; };
  constexpr float kMax = std::numeric_limits<float>::max();
  for (const auto& [group, pictures] : groups) {
    // Starts inside out so that the first picture replaces both corners. Every group holds at
    // least one picture, so these extremes do not reach the sums below.
    engine::Vector3 lo{kMax, 0, kMax}, hi{-kMax, 0, -kMax};
    for (const auto& picture : pictures) {
      lo.x = std::min(lo.x, at(picture->offset_1, 0));
      // The second value of a corner is the ground's z, not a height.
      lo.z = std::min(lo.z, at(picture->offset_1, 1));
      hi.x = std::max(hi.x, at(picture->offset_2, 0));
      hi.z = std::max(hi.z, at(picture->offset_2, 1));
    }
    const engine::Vector3 centre{(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
    // Pictures (0, 0)-(100, 50) and (100, 0)-(200, 80) give centre (100, 0, 40) and size (200,
    // 1024, 80). The absolute values keep the size positive when a picture's corners are swapped.
    MapBoundsDic.Set(group, engine::Bounds(centre, engine::Vector3{std::abs(hi.x - lo.x), 1024, std::abs(hi.z - lo.z)}));
  }
}

}  // namespace Config
