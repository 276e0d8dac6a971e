/*
 * Loads the capture-area and handbook tables and answers questions about them, such as the nearest
 * area for a pet or monster and the bonus of a handbook level. Areas are indexed by id and by
 * featured pet at load, while the lists by map are filled on demand. The position searches share
 * one path: a per-area count selects candidate centres, and the closest on the ground plane wins.
 * Player state, the review switch and tips come through TableHooks, and without a current player
 * the ownership checks answer false.
 */
#include "tables/HandbookTables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>

#include "engine/platform/Application.h"
#include "qz/Tools.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<BattleField::Key, Ptr<BattleField>> BattleField::BattleFields{"BattleField"};

OrderedDict<int32_t, Rows<BattleField>> BattleField::BattleFields_2;
OrderedDict<int32_t, Rows<BattleField>> BattleField::MapFields;

engine::Vector3 BattleField::Center() const {
  return Qz::Tools::ArrayToVector3(std::span<const float>(monster_center.data(), monster_center.size()));
}

Ptr<BattleField> BattleField::GetBattleField(Key id) { return BattleFields.Get(id); }

void BattleField::GetBattleField(int64_t petKind, Rows<BattleField>& list) {
  list.clear();
  // The index has 32-bit keys. Without this test the cast could turn a large value into a valid
  // kind: 4294967297 would become 1. Out-of-range kinds leave the list empty.
  if (petKind < std::numeric_limits<int32_t>::min() || petKind > std::numeric_limits<int32_t>::max()) return;
  if (const auto* areas = BattleFields_2.Find(static_cast<int32_t>(petKind))) list = *areas;
}

// The first request for a map scans all the areas and stores the result, even an empty one, so
// later requests skip the scan. The areas must be loaded before the first call, since a list built
// earlier would be stored empty.
const Rows<BattleField>& BattleField::GetMapBattleFields(int32_t mapId) {
  if (const auto* areas = MapFields.Find(mapId)) return *areas;
  Rows<BattleField> areas;
  for (const auto& [id, row] : BattleFields) {
    if (row->map_id == mapId) areas.push_back(row);
  }
  MapFields.Set(mapId, std::move(areas));
  return *MapFields.Find(mapId);
}

// The player's record holds area ids, not pet kinds, so each id is resolved to its row and the
// row's core_pet compared.
bool BattleField::IsCatchPet(int32_t petKind) {
  const PlayerInfo* me = TableHooks::Me();
  if (!me) return false;
  for (int64_t areaId : me->BattleFieldHasCaped()) {
    auto area = GetBattleField(areaId);
    if (area && area->core_pet == petKind) return true;  // an id without a row features no kind
  }
  return false;
}

namespace {

// Height is left out, so an area far above or below counts as near: from (0, 0, 0) to (3, 50, 4)
// the distance is 5.
float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The nearest of the centres; the first met wins a tie.
engine::Vector3 Nearest(engine::Vector3 pos, const std::vector<engine::Vector3>& centres) {
  engine::Vector3 best{};
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& centre : centres) {
    const float d = GroundDistance(pos, centre);
    // The strict comparison keeps the earlier centre on a tie. With no centres the loop never runs
    // and the initial value of `best` is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = centre;
    }
  }
  return best;
}

// Every area counts `count(area)` times; the review switch keeps map 99 alone.
template <class Count>
engine::Vector3 NearestCandidate(engine::Vector3 pos, Count count) {
  const bool review = TableHooks::IsBanShuReview();
  std::vector<engine::Vector3> centres;
  for (const auto& [id, area] : BattleField::BattleFields) {
    // With the switch off, map 99 gives true != false and is skipped; with it on, the other maps
    // give false != true and are skipped.
    if ((area->map_id == 99) != review) continue;
    const int n = count(*area);
    // Repeated centres cannot change which one is nearest, so in effect a count of zero excludes
    // the area and any positive count admits it.
    for (int i = 0; i < n; ++i) centres.push_back(area->Center());
  }
  if (centres.empty()) {
    TableHooks::ShowTip("-300278", 5);
    return {};
  }
  return Nearest(pos, centres);
}

}  // namespace

// Unlike the three searches below, this one considers every area, ignores the review switch and
// shows no tip.
engine::Vector3 BattleField::GetNearMosterAreaCenter(engine::Vector3 pos) {
  std::vector<engine::Vector3> centres;
  for (const auto& [id, area] : BattleFields) centres.push_back(area->Center());
  return Nearest(pos, centres);
}

engine::Vector3 BattleField::GetCapturePetPos(engine::Vector3 pos, int32_t petKind) {
  return NearestCandidate(pos, [petKind](const BattleField& area) {
    // The first number of a capture_pet entry is the pet kind; empty entries are passed over
    // before it is read.
    return static_cast<int>(std::count_if(area.capture_pet.begin(), area.capture_pet.end(),
                                          [petKind](const Array<int32_t>& e) { return !e.empty() && e[0] == petKind; }));
  });
}

engine::Vector3 BattleField::GetCorePetPos(engine::Vector3 pos, int32_t petKind) {
  return NearestCandidate(pos, [petKind](const BattleField& area) {
    // An area featuring the kind but with an empty capture_pet list counts zero and so is not a
    // candidate.
    return area.core_pet == petKind ? static_cast<int>(area.capture_pet.size()) : 0;
  });
}

engine::Vector3 BattleField::GetCaptureMosterPos(engine::Vector3 pos, int32_t monsterId) {
  return NearestCandidate(pos, [monsterId](const BattleField& area) {
    int n = 0;
    for (const auto& entry : area.monsters) n += static_cast<int>(std::count(entry.begin(), entry.end(), monsterId));
    return n;
  });
}

bool BattleField::SaveConfig(const Rows<BattleField>& list) {
  TypedRows<BattleField> rows(list);
  const std::string text = TableOf<BattleField>().Write(rows);
  const auto path = std::filesystem::path(engine::Application::dataPath()) / "Res" / "configs" / "battle_field.json";
  std::error_code ec;
  // Taking an error code keeps a failed creation from throwing. If the folder is then missing, the
  // stream does not open, the write does nothing and the final flush reports false.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

void BattleField::InitConfigs(Rows<BattleField>& rows) {
  BattleFields.Clear();
  BattleFields_2.Clear();
  // The map lists are built on first request and kept for the run.
  LocalizeRows(rows, &BattleField::air_speak, &BattleField::battle_name);
  for (auto& row : rows) {
    BattleFields.Set(row->battle_id, row);
    // Areas sharing a core_pet collect in one list, and both indexes hold the same row objects.
    BattleFields_2[row->core_pet].push_back(row);
  }
}

Ptr<CaptureConstant> CaptureConstant::configs;

// An entry pairs a capture type with a ball id, and shorter entries are skipped. With {{1, 500},
// {2, 501}}, type 2 gives 501. The result is also 0 when no constants are loaded.
int32_t CaptureConstant::GetBallIdByCapType(int32_t captureType) {
  if (!configs) return 0;
  for (const auto& entry : configs->capture_Cost) {
    if (entry.size() > 1 && entry[0] == captureType) return entry[1];
  }
  return 0;
}

bool CaptureConstant::IsHaveBall() {
  const PlayerInfo* me = TableHooks::Me();
  if (!me || !configs) return false;
  for (const auto& entry : configs->capture_Cost) {
    if (entry.size() > 1 && me->PileItemNum(entry[1]) > 0) return true;
  }
  return false;
}

void CaptureConstant::InitConfigs(Rows<CaptureConstant>& rows) {
  // An empty table resets the pointer to null, which both look-ups above test for.
  configs = rows.empty() ? nullptr : rows.front();
}

OrderedDict<PetIllustrationsData::Key, Ptr<PetIllustrationsData>> PetIllustrationsData::PetIllustrationsDataConfigDic{"PetIllustrationsData"};

Ptr<PetIllustrationsData> PetIllustrationsData::GetPetData(Key id) { return PetIllustrationsDataConfigDic.Get(id); }

void PetIllustrationsData::InitConfigs(Rows<PetIllustrationsData>& rows) {
  PetIllustrationsDataConfigDic.Clear();
  LocalizeRows(rows, &PetIllustrationsData::info);
  for (auto& row : rows) {
    PetIllustrationsDataConfigDic.Set(row->starup_id, row);
  }
}

OrderedDict<PetIllustrationsLvData::Key, Ptr<PetIllustrationsLvData>> PetIllustrationsLvData::PetIllustrationsLvDataConfigDic{"PetIllustrationsLvData"};

Ptr<PetIllustrationsLvData> PetIllustrationsLvData::GetPetIllustrationsLvData(Key level) { return PetIllustrationsLvDataConfigDic.Get(level); }

void PetIllustrationsLvData::GetPetIllustrationsLvData(Key level, Rows<PetIllustrationsLvData>& list) {
  list.clear();
  for (const auto& [lv, row] : PetIllustrationsLvDataConfigDic) {
    if (lv >= level) list.push_back(row);
  }
  // The dictionary's own order is not relied on, so the rows are sorted here for callers that walk
  // the levels upwards.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
}

Ptr<PetIllustrationsLvData> PetIllustrationsLvData::GetPetIllustrationsMaxLvData() {
  Ptr<PetIllustrationsLvData> best;
  for (const auto& [lv, row] : PetIllustrationsLvDataConfigDic) {
    // The key can be compared with best->level because InitConfigs files each row under its level.
    if (!best || lv > best->level) best = row;
  }
  return best;
}

void PetIllustrationsLvData::InitConfigs(Rows<PetIllustrationsLvData>& rows) {
  PetIllustrationsLvDataConfigDic.Clear();
  for (auto& row : rows) {
    PetIllustrationsLvDataConfigDic.Set(row->level, row);
  }
}

OrderedDict<int32_t, Rows<PetIllustrationsPopData>> PetIllustrationsPopData::PetIllustrationsPopDataConfigDic;

Ptr<PetIllustrationsPopData> PetIllustrationsPopData::GetPetIllustrationsPopData(int32_t group, int32_t level) {
  if (const auto* rows = PetIllustrationsPopDataConfigDic.Find(group)) {
    for (const auto& row : *rows) {
      if (row->Level == level) return row;
    }
  }
  return nullptr;
}

std::string PetIllustrationsPopData::GetAddpropName(int32_t type) {
  // The ids do not follow the type numbers: type 3 maps to "-1001225" and type 4 to "-1001223".
  // The order must therefore be kept, and the id cannot be computed from the type.
  static const char* const kIds[15] = {"-1001221", "-1001222", "-1001225", "-1001223", "-1001224",
                                       "-1001226", "-1001227", "-1001228", "-1001229", "-1001230",
                                       "-1001231", "-1001232", "-1001233", "-1001234", "-1001235"};
  // Types count from 1, hence the shift by one; anything outside 1 to 15 gives an empty name.
  return type >= 1 && type <= 15 ? LocalizeText(kIds[type - 1]) : std::string();
}

void PetIllustrationsPopData::InitConfigs(Rows<PetIllustrationsPopData>& rows) {
  PetIllustrationsPopDataConfigDic.Clear();
  for (auto& row : rows) {
    // Rows are grouped by Pop_ID only. The level is matched later by a scan of the group, where
    // the first row of a repeated level wins.
    PetIllustrationsPopDataConfigDic[row->Pop_ID].push_back(row);
  }
}

}  // namespace Config
