/*
 * Turns the loaded rows of the map, city, room and travel tables into static dictionaries and
 * answers queries on them. Some queries cross tables at call time, such as the dungeons of a map,
 * found through its cities, so the tables involved must be loaded before the first query. A load
 * replaces the dictionaries by key, but the station lists cached per city and type stay. Maps and
 * cities hold a placeholder under key 0.
 */
#include "tables/MapTables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/DungeonTables.h"
#include "tables/Localize.h"
#include "tables/TableSource.h"

namespace Config {

OrderedDict<MapData::Key, Ptr<MapData>> MapData::MapDataConfigDic{"MapData"};

Ptr<MapData> MapData::GetMapItem(Key id) { return MapDataConfigDic.Get(id); }

// A dungeon names its city, not its map, so the map's city ids are collected first and belong_id
// is matched against them.
Rows<CopyData> MapData::GetMapCopys(int32_t mapId) {
  Rows<CopyData> list;
  auto cities = CityData::GetCityIdsByMapId(mapId);
  for (const auto& [id, copy] : CopyData::CopyDataConfigs) {
    if (std::find(cities.begin(), cities.end(), copy->belong_id) != cities.end()) list.push_back(copy);
  }
  return list;
}

Ptr<MapData> MapData::GetMapByMapResName(const std::string& sceneName) {
  std::string name = sceneName;
  for (const char* work : {"_Work", "_work"}) {
    // Both spellings have five characters, and the loop removes every occurrence: "Town_Work"
    // becomes "Town".
    for (size_t at; (at = name.find(work)) != std::string::npos;) name.erase(at, 5);
  }
  for (const auto& [id, map] : MapDataConfigDic) {
    if (map->map_res == name) return map;
  }
  return nullptr;
}

// The dungeon-map area wins over the map's own offsets. In that case a copy_from of 1 or more
// takes the box of the map it names, and a lower value the map's own. Id 0 finds the placeholder,
// so it does not log a missing map.
engine::Bounds MapData::GetBounds(int32_t mapId) {
  const engine::Bounds fallback({0, 0, 0}, {256, 512, 256});
  auto map = GetMapItem(mapId);
  if (!map) {
    Qz::Logger::LogErrorFormat("未找到地图配置:{0}", mapId);
    return fallback;
  }
  if (CopyMapData::HasBoundsByMapId(mapId)) {
    if (map->copy_from < 1) return CopyMapData::GetBoundsByMapId(mapId);
    if (GetMapItem(map->copy_from)) return CopyMapData::GetBoundsByMapId(map->copy_from);
    Qz::Logger::LogErrorFormat("未找到地图配置2:{0}", map->copy_from);
    return fallback;
  }
  // The lower corner decides; guard: an upper corner with fewer than two
  // values is not read past its end.
  if (map->offset_1.size() >= 2 && map->offset_2.size() >= 2) {
    const auto& a = map->offset_1;
    const auto& b = map->offset_2;
    // The arguments are centre and size, and the second offset value runs along z: corners {10,
    // 20} and {110, 220} give centre (60, 0, 120) and size (100, 512, 200).
    return engine::Bounds({(a[0] + b[0]) * 0.5f, 0, (a[1] + b[1]) * 0.5f}, {b[0] - a[0], 512, b[1] - a[1]});
  }
  return fallback;
}

void MapData::InitConfigs(Rows<MapData>& rows) {
  MapDataConfigDic.Clear();
  auto unknown = std::make_shared<MapData>();
  unknown->map_name = "-未知-";
  // Set before the rows, so that a row with id 0 can take its place. It is not part of rows, so
  // its literal name is not treated as a text id.
  MapDataConfigDic.Set(0, unknown);
  LocalizeRows(rows, &MapData::map_name);
  for (auto& row : rows) {
    // Code after the load can thus read two values from size without a check.
    if (row->size.size() < 2) row->size.Assign({64, 64});
    if (row->offset_1.size() >= 2 && row->offset_2.size() >= 2) {  // guard on the upper corner, as above
      row->maskSize = {row->offset_2[0] - row->offset_1[0], row->offset_2[1] - row->offset_1[1]};
    }
    MapDataConfigDic.Set(row->map_id, row);
  }
}

OrderedDict<CityData::Key, Ptr<CityData>> CityData::CityDataConfigDic{"CityData"};

OrderedDict<int32_t, OrderedDict<int32_t, Ptr<CityData>>> CityData::CityDataConfigDic_ByMapAndColor;

Ptr<CityData> CityData::GetCityData(Key id) { return CityDataConfigDic.Get(id); }

Ptr<CityData> CityData::GetCityDataByMapAndColor(int32_t mapId, int32_t color) {
  // Find instead of [], so that asking for an unknown map adds no empty entry.
  auto* byColor = CityDataConfigDic_ByMapAndColor.Find(mapId);
  return byColor ? byColor->Get(color) : nullptr;
}

// The first match in dictionary order; a map with several cities gives just that one.
Ptr<CityData> CityData::GetDataByMapId(int32_t mapId) {
  for (const auto& [id, city] : CityDataConfigDic) {
    if (city->map_id == mapId) return city;
  }
  return nullptr;
}

// Lists are joined without removing duplicates: cities with {1, 2} and {2, 3} give {1, 2, 2, 3}.
std::vector<int32_t> CityData::GetMapStations(int32_t mapId) {
  std::vector<int32_t> stations;
  for (const auto& [id, city] : CityDataConfigDic) {
    if (city->map_id == mapId) stations.insert(stations.end(), city->bus_stations.begin(), city->bus_stations.end());
  }
  return stations;
}

Rows<CityData> CityData::GetCitysByMapId(int32_t mapId) {
  Rows<CityData> list;
  for (const auto& [id, city] : CityDataConfigDic) {
    if (city->map_id == mapId) list.push_back(city);
  }
  return list;
}

std::vector<int32_t> CityData::GetCityIdsByMapId(int32_t mapId) {
  std::vector<int32_t> ids;
  for (const auto& [id, city] : CityDataConfigDic) {
    if (city->map_id == mapId) ids.push_back(city->city_id);
  }
  return ids;
}

void CityData::InitConfigs(Rows<CityData>& rows) {
  CityDataConfigDic.Clear();
  auto none = std::make_shared<CityData>();
  none->city_name = "-无-";
  CityDataConfigDic.Set(0, none);
  CityDataConfigDic_ByMapAndColor.Clear();
  LocalizeRows(rows, &CityData::city_name);
  for (auto& row : rows) {
    // Must come before the index by map below, so that the row and the index agree. After this
    // only the placeholder can still have map_id 0.
    if (row->map_id == 0) row->map_id = 1;
    CityDataConfigDic.Set(row->city_id, row);
    auto& byColor = CityDataConfigDic_ByMapAndColor[row->map_id];
    if (!row->Color_value.empty()) {
      // The text is read as bare hexadecimal: "FF8000" becomes 0xFF8000, that is 16744448. If two
      // cities of a map share a colour, they compete for one key.
      byColor.Set(static_cast<int32_t>(std::strtol(row->Color_value.c_str(), nullptr, 16)), row);
    }
  }
}

OrderedDict<CityTransferRoute::Key, Ptr<CityTransferRoute>> CityTransferRoute::TransferRouteDataConfigDic{"CityTransferRoute"};

// The direction counts: a route from 3 to 5 does not answer a request for 5 to 3. Null when there
// is no such row.
Ptr<CityTransferRoute> CityTransferRoute::GetrRouteData(int32_t startCity, int32_t endCity) {
  for (const auto& [id, route] : TransferRouteDataConfigDic) {
    if (route->startCity == startCity && route->endCity == endCity) return route;
  }
  return nullptr;
}

void CityTransferRoute::InitConfigs(Rows<CityTransferRoute>& rows) {
  TransferRouteDataConfigDic.Clear();
  for (auto& row : rows) {
    TransferRouteDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<RoomData::Key, Ptr<RoomData>> RoomData::RoomDataConfigDic{"RoomData"};

Ptr<RoomData> RoomData::GetRoomData(Key id) { return RoomDataConfigDic.Get(id); }

Rows<RoomData> RoomData::GetRoomsByMap(int32_t mapId) {
  Rows<RoomData> list;
  for (const auto& [id, room] : RoomDataConfigDic) {
    if (room->map == mapId) list.push_back(room);
  }
  return list;
}

// Climbs the parent links until a room whose parent is 0: for room 12 inside 11 inside 10 it gives
// the gate of 10. A parent id without a row ends in the default vector. The links must not form a
// loop, here and in the two methods below.
engine::Vector3 RoomData::GetRoomGatePos(int32_t roomId) {
  auto room = GetRoomData(roomId);
  while (room && room->room != 0) room = GetRoomData(room->room);
  // A guard: a shorter row is not read past its end.
  if (!room || room->inRoomPoint.empty() || room->inRoomPoint[0].size() < 3) return {};
  const auto& gate = room->inRoomPoint[0];
  return {gate[0], gate[1], gate[2]};
}

std::vector<int32_t> RoomData::GetAllChildRoom(int32_t roomId) {
  std::vector<int32_t> children;
  // Top-level rooms have parent 0, so without this check 0 would match all of them and collect
  // their whole trees.
  if (roomId == 0) return children;
  for (const auto& [id, room] : RoomDataConfigDic) {
    if (room->room != roomId) continue;
    children.push_back(room->roomId);
    // The child's own tree follows it directly: if 1 holds 2 and 3, and 2 holds 4, the result for
    // 1 is {2, 4, 3} with the rows in id order.
    auto below = GetAllChildRoom(room->roomId);
    children.insert(children.end(), below.begin(), below.end());
  }
  return children;
}

// The id is added before its row is looked up, so a parent without a row still appears as the last
// entry.
std::vector<int32_t> RoomData::GetAllParentRoom(int32_t roomId) {
  std::vector<int32_t> parents;
  for (auto room = GetRoomData(roomId); room && room->room != 0; room = GetRoomData(room->room)) {
    parents.push_back(room->room);
  }
  return parents;
}

void RoomData::InitConfigs(Rows<RoomData>& rows) {
  RoomDataConfigDic.Clear();
  for (auto& row : rows) {
    RoomDataConfigDic.Set(row->roomId, row);
  }
}

OrderedDict<TeleportData::Key, Ptr<TeleportData>> TeleportData::TeleportDataConfigDic{"TeleportData"};

// The lists sit behind shared_ptr, so a reference handed out stays valid when the dictionaries
// grow.
OrderedDict<int32_t, OrderedDict<int32_t, std::shared_ptr<Rows<TeleportData>>>> TeleportData::_teleportsByCityAndType;

Ptr<TeleportData> TeleportData::GetTeleportData(Key id) { return TeleportDataConfigDic.Get(id); }

// An empty result is cached too. A request made before the table is loaded would therefore keep
// giving an empty list afterwards, so load first.
const Rows<TeleportData>& TeleportData::GetTeleportData_CityID(int32_t cityId, int32_t type) {
  auto& byType = _teleportsByCityAndType[cityId];
  if (auto* cached = byType.Find(type)) return **cached;
  auto list = std::make_shared<Rows<TeleportData>>();
  for (const auto& [id, point] : TeleportDataConfigDic) {
    if (point->belong == cityId && (type == TT_None || point->type == type)) list->push_back(point);
  }
  // The dictionary need not be in id order; GetCurrentCityTeleportData_Ship relies on the lowest
  // id coming first.
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  byType.Set(type, list);
  return *list;
}

// Replaces the contents of the caller's list. Unlike in GetTeleportData_CityID, TT_None is no
// wildcard here and matches only points whose type is 0.
void TeleportData::GetAllTeleportData_Type(Rows<TeleportData>& list, int32_t type) {
  list.clear();
  for (const auto& [id, point] : TeleportDataConfigDic) {
    if (point->type == type) list.push_back(point);
  }
}

// With buses in cities 1 and 2 and quays in 2 and 3, only the quay of 3 is listed. A city with two
// quays and no bus appears twice.
void TeleportData::GetOnlyQuayCity(Rows<TeleportData>& list) {
  list.clear();
  Rows<TeleportData> buses, quays;
  GetAllTeleportData_Type(buses, 车站);
  GetAllTeleportData_Type(quays, 码头);
  for (const auto& quay : quays) {
    bool cityHasBus = std::any_of(buses.begin(), buses.end(), [&](const auto& bus) { return bus->belong == quay->belong; });
    if (!cityHasBus) list.push_back(quay);
  }
}

// Only a city with exactly one point gives that point's type; none or several count as a bus
// station.
int32_t TeleportData::GetTeleportTypeBeCityID(int32_t cityId) {
  const auto& points = GetTeleportData_CityID(cityId, TT_None);
  if (points.size() == 1) return points[0]->type;
  return 车站;
}

// Several bus stations give null, as no single one can stand for the city; the ship version takes
// the first quay instead.
Ptr<TeleportData> TeleportData::GetCurrentCityTeleportData_Bus(int32_t cityId) {
  const auto& buses = GetTeleportData_CityID(cityId, 车站);
  return buses.size() == 1 ? buses[0] : nullptr;
}

Ptr<TeleportData> TeleportData::GetCurrentCityTeleportData_Ship(int32_t cityId) {
  const auto& quays = GetTeleportData_CityID(cityId, 码头);
  return quays.empty() ? nullptr : quays[0];
}

void TeleportData::InitConfigs(Rows<TeleportData>& rows) {
  // The station lists are kept: a later load leaves them holding the rows
  // they were built from.
  TeleportDataConfigDic.Clear();
  LocalizeRows(rows, &TeleportData::name);
  for (auto& row : rows) {
    TeleportDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<WeatherZone::Key, Ptr<WeatherZone>> WeatherZone::WeatherZoneConfigDic{"WeatherZone"};

Ptr<WeatherZone> WeatherZone::GetZone(Key id) { return WeatherZoneConfigDic.Get(id); }

Ptr<WeatherZone> WeatherZone::GetZoneByColor(int32_t mapId, uint8_t r, uint8_t g, uint8_t b) {
  char hex[8];
  // Two digits for each channel plus the terminator take 7 of the 8 bytes: 10, 0, 255 gives
  // "0A00FF". The digits are upper case to match the colours as InitConfigs stores them.
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", r, g, b);
  for (const auto& [id, zone] : WeatherZoneConfigDic) {
    if (zone->map_id == mapId && zone->zone_type == "地区" && zone->color == hex) return zone;
  }
  return nullptr;
}

void WeatherZone::InitConfigs(Rows<WeatherZone>& rows) {
  WeatherZoneConfigDic.Clear();
  for (auto& row : rows) {
    std::string color = row->color;
    // GetZoneByColor compares text exactly, so a colour such as "0a00ff" has to be stored as
    // "0A00FF". The unsigned char parameter matters because toupper is undefined for negative
    // values.
    std::transform(color.begin(), color.end(), color.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    row->color = color;
    WeatherZoneConfigDic.Set(row->id, row);
  }
}

OrderedDict<MapEvent::Key, Ptr<MapEvent>> MapEvent::MapEventConfigDic{"MapEvent"};

Ptr<MapEvent> MapEvent::GetMapItem(Key id) { return MapEventConfigDic.Get(id); }

void MapEvent::InitConfigs(Rows<MapEvent>& rows) {
  MapEventConfigDic.Clear();
  for (auto& row : rows) {
    // A row without zone_area keeps the zone_range it was loaded with.
    if (row->zone_area.present()) {
      row->zone_center = Qz::Tools::ArrayToVector3(std::span<const float>(row->zone_area.data(), row->zone_area.size()));
      // The fourth value is the range: {10, 0, 20, 5} gives 5, {10, 0, 20} gives 0.
      row->zone_range = row->zone_area.size() > 3 ? row->zone_area[3] : 0;
    }
    // From here on zone_center and zone_range are the values to read. The array counts as absent,
    // so a second pass over the same rows leaves both as they are.
    row->zone_area.SetAbsent();
    MapEventConfigDic.Set(row->zone_id, row);
  }
}

OrderedDict<MapBuildData::Key, Ptr<MapBuildData>> MapBuildData::MapBuildDataConfigDic{"MapBuildData"};

Ptr<MapBuildData> MapBuildData::GetMapBuildData(Key id) { return MapBuildDataConfigDic.Get(id); }

void MapBuildData::InitConfigs(Rows<MapBuildData>& rows) {
  MapBuildDataConfigDic.Clear();
  for (auto& row : rows) {
    MapBuildDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<RouteNode::Key, Ptr<RouteNode>> RouteNode::RouteNodeConfigDic{"RouteNode"};

Ptr<RouteNode> RouteNode::GetRouteNodeData(Key id) { return RouteNodeConfigDic.Get(id); }

namespace {

std::filesystem::path RouteNodeFile() {
  return std::filesystem::path(engine::Application::dataPath()) / "Res/configs/RouteNode.json";
}

}  // namespace

void RouteNode::InitConfigsSync() {
  // Cleared before the file is read, so a missing file also drops the nodes of an earlier load.
  RouteNodeConfigDic.Clear();
  auto text = ReadWholeFile(RouteNodeFile());
  if (!text) return;
  try {
    auto rows = TableOf<RouteNode>().Parse(*text);
    // The cast relies on this table's Parse returning TypedRows<RouteNode>; rows keeps them alive
    // during the loop.
    for (auto& node : static_cast<TypedRows<RouteNode>&>(*rows).rows) RouteNodeConfigDic.Set(node->nodeId, node);
  } catch (const std::exception&) {
    // The editor's file is optional; a broken one leaves the nodes empty.
  }
}

// The file is replaced as a whole, so pass the nodes of all maps; saving one map's list would drop
// the others. The dictionary in memory is not changed.
void RouteNode::SaveConfig(const Rows<RouteNode>& nodes) {
  std::ofstream out(RouteNodeFile(), std::ios::binary | std::ios::trunc);
  out << TableOf<RouteNode>().Write(TypedRows<RouteNode>(nodes));
}

Rows<RouteNode> RouteNode::GetMapAllRouteNode(int32_t mapId) {
  Rows<RouteNode> list;
  for (const auto& [id, node] : RouteNodeConfigDic) {
    if (node->mapId == mapId) list.push_back(node);
  }
  return list;
}

// Fills the same dictionary as InitConfigsSync, so whichever of the two runs last decides its
// contents.
void RouteNode::InitConfigs(Rows<RouteNode>& rows) {
  RouteNodeConfigDic.Clear();
  for (auto& row : rows) {
    RouteNodeConfigDic.Set(row->nodeId, row);
  }
}

}  // namespace Config
