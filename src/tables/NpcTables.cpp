/*
 * Holds NPC, challenge and team rows in dictionaries filled by InitConfigs, and answers queries
 * over them by id, map, city or shop function. NPC rows convert some raw arrays on request: texts
 * are localized and routes parsed on first use, while flag sets are computed on each call. Map and
 * dungeon lists are built by one scan and then served from caches, so the rows must be loaded
 * before the first such query. Nearest-NPC queries work on live actors from a hook instead of the
 * table.
 */
#include "tables/NpcTables.h"

#include <limits>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

// Reads five values unchecked, so the caller must test the length first, as UnitMoveRoute does.
NPCData::MoveType::MoveType(const Array<float>& row)
    : pos{row[0], row[1], row[2]}, waitTime(row[3]), type(row[4]) {}

const Text& NPCData::npcName() {
  // The text overwrites its id in the same field, so the flag keeps a second call from localizing
  // text that is already translated. Code reading npc_name directly before this call sees the id.
  if (!Localization_name) {
    LocalizeInPlace(npc_name);
    Localization_name = true;
  }
  return npc_name;
}

const Text& NPCData::npcTitle() {
  if (!Localization_title) {
    LocalizeInPlace(Title);
    Localization_title = true;
  }
  return Title;
}

const Array<Text>& NPCData::npcSpeak() {
  if (!Localization_speak) {
    LocalizeInPlace(npc_speak);
    Localization_speak = true;
  }
  return npc_speak;
}

NPCData::NpcShopTypeFlag NPCData::ShopType() const {
  uint32_t flags = 0;
  for (int32_t v : shop_type) {
    // Zero, the "no function" filler, and values from 32 up are left out; 7 sets bit 6, giving 64.
    if (v >= 1 && v <= 31) flags |= 1u << (v - 1);
  }
  return static_cast<NpcShopTypeFlag>(flags);
}

NPCData::NpcShopTypeFlagExtra NPCData::ShopTypeExtra() const {
  uint32_t flags = 0;
  for (int32_t v : shop_type) {
    // Value 33 sets bit 1; the & 31 keeps the shift count within the width of the integer for
    // larger values.
    if (v >= 32) flags |= 1u << ((v - 32) & 31);
  }
  return static_cast<NpcShopTypeFlagExtra>(flags);
}

int32_t NPCData::ShopTypeToMask(int32_t function) {
  if (function == 0) return 0;
  return static_cast<int32_t>(1u << ((function - 1) & 31));
}

engine::Vector3 NPCData::Position() const {
  if (npc_position.size() < 3) return {};  // guard: a shorter row is not read past its end
  return {npc_position[0], npc_position[1], npc_position[2]};
}

engine::Vector2 NPCData::Positioncamera() const {
  if (position_camera.size() < 2) return {};  // guard: a shorter row is not read past its end
  return {position_camera[0], position_camera[1]};
}

const std::vector<NPCData::MoveType>& NPCData::UnitMoveRoute() {
  // An empty unit_routes means "not parsed yet", so a filled list is returned without another pass
  // over the raw rows.
  if (!unit_MoveType1.empty() && unit_routes.empty()) {
    for (const auto& row : unit_MoveType1) {
      if (row.size() < 5) {
        Qz::Logger::LogError(Qz::Format("npc路线错误：{0}", tesk_id));
        continue;
      }
      unit_routes.emplace_back(row);
    }
  }
  return unit_routes;
}

// Replaces the whole function list, including values from 32 up, so SetShopTypeExtra has to run
// after it. Flags 5 (bits 0 and 2) become {1, 3}; no flags become {0}.
void NPCData::SetShopType(int32_t flags) {
  std::vector<int32_t> values;
  for (int bit = 0; bit <= 30; ++bit) {
    if (flags & (1 << bit)) values.push_back(bit + 1);
  }
  if (values.empty()) values.push_back(0);
  shop_type.Assign(std::move(values));
}

void NPCData::SetShopTypeExtra(int32_t flags) {
  // Starts from the present values and appends: flags 2 on {7} give {7, 33}.
  std::vector<int32_t> values(shop_type.begin(), shop_type.end());
  for (int bit = 0; bit <= 3; ++bit) {
    if (flags & (1 << bit)) values.push_back(32 + bit);
  }
  if (values.empty()) values.push_back(0);
  shop_type.Assign(std::move(values));
}

void NPCData::SetPosition(engine::Vector3 position) {
  // A short array is replaced by three zeros first, so the indexed writes below stay in range.
  if (npc_position.size() < 3) npc_position.Assign({0, 0, 0});
  npc_position[0] = position.x;
  npc_position[1] = position.y;
  npc_position[2] = position.z;
}

void NPCData::SetUnitMoveRoute(std::vector<MoveType> route) {
  std::vector<Array<float>> points;
  for (const auto& point : route) points.push_back({point.pos.x, point.pos.y, point.pos.z, point.waitTime, point.type});
  // The raw rows and the parsed list are set together, so UnitMoveRoute returns this route and not
  // a stale one. The points are copied out before route is moved from.
  unit_MoveType1.Assign(std::move(points));
  unit_routes = std::move(route);
}

void NPCData::SetPositioncamera(engine::Vector2 offset) { position_camera.Assign({offset.x, offset.y}); }

OrderedDict<NPCData::Key, Ptr<NPCData>> NPCData::NPCDataConfigDic{"NPCData"};
// These caches carry no table name; they are probed with Find, where a first-time miss is normal
// and not logged.
OrderedDict<int32_t, std::shared_ptr<Rows<NPCData>>> NPCData::mapNpcDic;
OrderedDict<int32_t, std::shared_ptr<Rows<NPCData>>> NPCData::mapCommonNpcDic;
OrderedDict<int32_t, std::shared_ptr<Rows<NPCData>>> NPCData::mapCampNpcDic;
OrderedDict<std::string, std::shared_ptr<Rows<NPCData>>> NPCData::fbCommonNpcDic;

Ptr<NPCData> NPCData::GetNPCData(Key id) { return NPCDataConfigDic.Get(id); }

namespace {

// Returns the list cached under key, or scans the table in its order and stores the rows that pass
// the filter. An empty result is cached too.
template <class K, class Filter>
const Rows<NPCData>& CachedNpcs(OrderedDict<K, std::shared_ptr<Rows<NPCData>>>& cache, const K& key, Filter filter) {
  if (auto* found = cache.Find(key)) return **found;
  auto list = std::make_shared<Rows<NPCData>>();
  for (const auto& [id, row] : NPCData::NPCDataConfigDic) {
    if (filter(*row)) list->push_back(row);
  }
  cache.Set(key, list);
  return *list;
}

bool Contains(const Array<int32_t>& values, int32_t value) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

const Rows<NPCData>& NPCData::GetMapAllNpc(int32_t mapId) {
  return CachedNpcs(mapNpcDic, mapId, [mapId](const NPCData& r) { return r.npc_map == mapId; });
}

const Rows<NPCData>& NPCData::GetMapAllCommonNpc(int32_t mapId) {
  return CachedNpcs(mapCommonNpcDic, mapId,
                    [mapId](const NPCData& r) { return r.npc_map == mapId && r.npc_type == 通用; });
}

const Rows<NPCData>& NPCData::GetMapAllCampNpc(int32_t mapId) {
  return CachedNpcs(mapCampNpcDic, mapId,
                    [mapId](const NPCData& r) { return r.npc_map == mapId && r.npc_type == 阵营守卫; });
}

const Rows<NPCData>& NPCData::GetFbCommonNpc(int32_t mapId, int32_t copyId) {
  // The separator keeps pairs apart: map 1 with copy 23 is "1_23", map 12 with copy 3 is "12_3". A
  // row with no dungeon list counts for every dungeon of its map.
  return CachedNpcs(fbCommonNpcDic, Qz::Format("{0}_{1}", mapId, copyId), [mapId, copyId](const NPCData& r) {
    return r.npc_map == mapId && r.npc_type == 通用 && (r.npc_copy_main.empty() || Contains(r.npc_copy_main, copyId));
  });
}

// Scans the table on every call and returns a fresh list the caller owns, unlike the cached map
// lists.
Rows<NPCData> NPCData::GetNpcDataByNpcShopType(int32_t function) {
  Rows<NPCData> list;
  for (const auto& [id, row] : NPCDataConfigDic) {
    if (Contains(row->shop_type, function)) list.push_back(row);
  }
  return list;
}

Ptr<NPCData> NPCData::GetShopTypeNpc(int32_t cityId, int32_t function) {
  // The first match in table order wins; no match gives null without a log entry.
  for (const auto& [id, row] : NPCDataConfigDic) {
    if (row->npc_city == cityId && Contains(row->shop_type, function)) return row;
  }
  return nullptr;
}

std::optional<NPCData::NpcAndPos> NPCData::GetNpcAndPosByShopType(engine::Vector3 position, int32_t function) {
  std::vector<std::shared_ptr<NpcActor>> candidates;
  // With the hook unset there are no candidates and the result is empty.
  if (TableHooks::allNpcs) {
    for (auto& npc : TableHooks::allNpcs()) {
      if (!npc) continue;
      for (int32_t v : npc->shop_type()) {
        if (v == function) candidates.push_back(npc);
      }
    }
  }
  float best = std::numeric_limits<float>::max();
  std::optional<NpcAndPos> found;
  for (auto& npc : candidates) {
    engine::Vector3 at = npc->position();
    float distance = Qz::Tools::DistanceWithoutY(position, at);
    if (distance < best) {
      best = distance;
      found = NpcAndPos{at, npc};
    }
  }
  return found;
}

engine::Vector3 NPCData::GetShopTypeNpc(engine::Vector3 position, int32_t function) {
  auto found = GetNpcAndPosByShopType(position, function);
  // Without a match this gives the default vector; GetNpcAndPosByShopType lets a caller tell that
  // from a real position.
  return found ? found->position : engine::Vector3{};
}

bool NPCData::IsNpcHasShopType(const Ptr<NPCData>& row, int32_t function) {
  return row && row->shop_type.present() && Contains(row->shop_type, function);
}

// The result points into rows, so it is valid only while the caller keeps them unchanged. A single
// row is returned without a draw, whatever its weight.
const Array<int32_t>* NPCData::GetNpcSoundByWeight(const Array<Array<int32_t>>& rows, int32_t weightIndex) const {
  if (rows.empty()) return nullptr;
  if (rows.size() == 1) return &rows[0];
  std::vector<int32_t> weights;
  int32_t sum = 0;
  for (const auto& row : rows) {
    // A row too short for weightIndex, or a negative index, counts as weight 0.
    int32_t weight = weightIndex >= 0 && static_cast<size_t>(weightIndex) < row.size() ? row[weightIndex] : 0;
    weights.push_back(weight);
    sum += weight;
  }
  int32_t r = sum > 0 ? TableHooks::RandomRange(0, sum) : 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // With weights {3, 5}, a draw of 3 takes the first row; a draw of 4 leaves 1 after subtracting
    // 3 and takes the second.
    if (weights[i] >= r) return &rows[i];
    r -= weights[i];
  }
  return &rows[0];
}

void NPCData::InitConfigs(Rows<NPCData>& rows) {
  // The map lists are built on first asking and kept for the run; a later
  // load leaves them holding the rows they were built from.
  NPCDataConfigDic.Clear();
  for (auto& row : rows) {
    // Texts stay as ids here, since npcName, npcTitle and npcSpeak localize them on first read.
    NPCDataConfigDic.Set(row->tesk_id, row);
  }
}

OrderedDict<NpcChallenge::Key, Ptr<NpcChallenge>> NpcChallenge::NpcChallengeConfigDic{"NpcChallenge"};

Ptr<NpcChallenge> NpcChallenge::GetNpcChallengeData(Key id) { return NpcChallengeConfigDic.Get(id); }

void NpcChallenge::InitConfigs(Rows<NpcChallenge>& rows) {
  NpcChallengeConfigDic.Clear();
  // Dialogue is localized for the whole table at load, so readers can use the field directly.
  LocalizeRows(rows, &NpcChallenge::dialogue);
  for (auto& row : rows) {
    NpcChallengeConfigDic.Set(row->npc_id, row);
  }
}

OrderedDict<NpcTeamMainData::Key, Ptr<NpcTeamMainData>> NpcTeamMainData::TeamNpcDataConfigDic{"NpcTeamMainData"};

Ptr<NpcTeamMainData> NpcTeamMainData::GetTeamNpcData(Key id) {
  auto row = TeamNpcDataConfigDic.Get(id);
  // Adds a message of its own to the miss that the named dictionary already reports; the caller
  // still gets null.
  if (!row) Qz::Logger::LogErrorFormat("NpcTeamMainData没有此npc：{0}", id);
  return row;
}

void NpcTeamMainData::InitConfigs(Rows<NpcTeamMainData>& rows) {
  TeamNpcDataConfigDic.Clear();
  LocalizeRows(rows, &NpcTeamMainData::robot_name);
  for (auto& row : rows) {
    TeamNpcDataConfigDic.Set(row->robot_id, row);
  }
}

}  // namespace Config
