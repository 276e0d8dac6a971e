#pragma once
// Map, city and travel tables: the row classes and their lookups.
//
// The fields between "@fields" and "@end fields" are generated from
// schema/MapTables.tables (tools/tablegen/tablegen.py); the rest is written by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

struct CopyData;

// One row per map. Asset "Map"; the rows of "Map_a" appended under the review switch.
struct MapData {
  // @fields MapData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t map_id = 0;   // key
  int32_t copy_from = 0;
  Text map_name;  // text id
  int32_t map_type = 0;
  Text map_res;
  Array<int32_t> size;
  Array<float> Birth_point;
  Array<float> offset_1;
  Array<float> offset_2;
  Array<float> BornPos;
  engine::Vector2 maskSize;  // not in the JSON
  // @end fields

  enum MapType : int32_t { 大地图 = 1, 普通副本 = 2, 世界BOSS = 3, 道馆 = 4, 天空道馆 = 5 };

  static OrderedDict<Key, Ptr<MapData>> MapDataConfigDic;
  // 0 gives the placeholder map "-未知-" unless a row has id 0.
  static Ptr<MapData> GetMapItem(Key id);
  static Rows<CopyData> GetMapCopys(int32_t mapId);
  // The map whose map_res is the scene name without "_Work"/"_work".
  static Ptr<MapData> GetMapByMapResName(const std::string& sceneName);
  // The box of the map's playable area (the dungeon-map area where it has
  // one); a default box of (256, 512, 256) at the origin otherwise.
  static engine::Bounds GetBounds(int32_t mapId);
  static void InitConfigs(Rows<MapData>& rows);
};

// One row per city of a world map. Asset "City"; the rows of "City_a" appended under the review switch.
struct CityData {
  // @fields CityData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t city_id = 0;  // key
  Text city_name;       // text id
  int32_t map_id = 0;
  Text bgm;
  Array<int32_t> bus_stations;
  Array<float> City_point;
  Text Color_value;
  std::map<int32_t,std::vector<std::weak_ptr<CityData>>> _citiesConfigsDic_ByColor;  // not in the JSON
  // @end fields

  static OrderedDict<Key, Ptr<CityData>> CityDataConfigDic;
  // map id -> (colour 0xRRGGBB -> city), from Color_value.
  static OrderedDict<int32_t, OrderedDict<int32_t, Ptr<CityData>>> CityDataConfigDic_ByMapAndColor;
  static Ptr<CityData> GetCityData(Key id);
  static Ptr<CityData> GetCityDataByMapAndColor(int32_t mapId, int32_t color);
  static Ptr<CityData> GetDataByMapId(int32_t mapId);
  static std::vector<int32_t> GetMapStations(int32_t mapId);
  static Rows<CityData> GetCitysByMapId(int32_t mapId);
  static std::vector<int32_t> GetCityIdsByMapId(int32_t mapId);
  static void InitConfigs(Rows<CityData>& rows);
};

// One row per ordered pair of cities. Asset "city_transferroute".
struct CityTransferRoute {
  // @fields CityTransferRoute
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t startCity = 0;
  int32_t endCity = 0;
  Array<int32_t> route;
  // @end fields

  static OrderedDict<Key, Ptr<CityTransferRoute>> TransferRouteDataConfigDic;
  static Ptr<CityTransferRoute> GetrRouteData(int32_t startCity, int32_t endCity);
  static void InitConfigs(Rows<CityTransferRoute>& rows);
};

// One row per room (interior) of a map. Asset "Room".
struct RoomData {
  // @fields RoomData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t roomId = 0;   // key
  Text roomName;
  int32_t map = 0;
  int32_t city = 0;
  int32_t room = 0;
  Text roomRes;
  Array<float> roomPosition;
  Array<float> roomRotaion;
  Array<Array<float>> inRoomPoint;
  Array<Array<float>> outRoomPoint;
  Array<float> cameraRotation;
  Array<float> cameraPosition;
  // @end fields

  static OrderedDict<Key, Ptr<RoomData>> RoomDataConfigDic;
  static Ptr<RoomData> GetRoomData(Key id);
  static Rows<RoomData> GetRoomsByMap(int32_t mapId);
  // The gate (first entry point) of the room's top-level ancestor.
  static engine::Vector3 GetRoomGatePos(int32_t roomId);
  // Every descendant, depth first; every ancestor, nearest first.
  static std::vector<int32_t> GetAllChildRoom(int32_t roomId);
  static std::vector<int32_t> GetAllParentRoom(int32_t roomId);
  static void InitConfigs(Rows<RoomData>& rows);
};

// One row per transfer point (bus station or quay). Asset "transfer_area".
struct TeleportData {
  // @fields TeleportData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t npc_id = 0;
  Array<int32_t> area;
  int32_t Ground_id = 0;
  Text name;  // text id
  Text baseplate;
  int32_t type = 0;
  int32_t belong = 0;
  Array<float> bus_point;
  Array<float> Bus_Position;
  Array<float> RoleTouchBusStationPos;
  Array<float> Bus_Rotation;
  Array<float> Bus_Size;
  Array<float> CameraPosition;
  Array<float> CameraRotation;
  Array<Array<float>> RolePosition;
  Array<float> RoleRotation;
  int32_t Interval_time = 0;
  Array<float> point;
  int32_t Quaynpc_id = 0;
  // @end fields

  enum TeleportType : int32_t { TT_None = 0, 车站 = 1, 码头 = 2 };

  static OrderedDict<Key, Ptr<TeleportData>> TeleportDataConfigDic;
  // city -> (type -> points sorted by id); filled on first request and kept for the run, across loads.
  static OrderedDict<int32_t, OrderedDict<int32_t, std::shared_ptr<Rows<TeleportData>>>> _teleportsByCityAndType;
  static Ptr<TeleportData> GetTeleportData(Key id);
  // The city's points of the type (TT_None: every type), sorted by id; the
  // same list object at every call.
  static const Rows<TeleportData>& GetTeleportData_CityID(int32_t cityId, int32_t type);
  static void GetAllTeleportData_Type(Rows<TeleportData>& list, int32_t type);
  static void GetOnlyQuayCity(Rows<TeleportData>& list);
  static int32_t GetTeleportTypeBeCityID(int32_t cityId);
  static Ptr<TeleportData> GetCurrentCityTeleportData_Bus(int32_t cityId);
  static Ptr<TeleportData> GetCurrentCityTeleportData_Ship(int32_t cityId);
  static void InitConfigs(Rows<TeleportData>& rows);
};

// One row per weather zone. Asset "weather_zone".
struct WeatherZone {
  // @fields WeatherZone
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  Text name;
  int32_t map_id = 0;
  Text zone_type;
  Text color;
  Array<float> center;
  float range = 0;
  // @end fields

  static OrderedDict<Key, Ptr<WeatherZone>> WeatherZoneConfigDic;
  static Ptr<WeatherZone> GetZone(Key id);
  // The region ("地区") of the map whose colour is RRGGBB of these channels.
  static Ptr<WeatherZone> GetZoneByColor(int32_t mapId, uint8_t r, uint8_t g, uint8_t b);
  static void InitConfigs(Rows<WeatherZone>& rows);
};

// One row per task zone. Asset "Map_event".
struct MapEvent {
  // @fields MapEvent
  using Key = int32_t;  // the type of the lookups' keys
  int32_t zone_id = 0;  // key
  int32_t map_id = 0;
  int32_t copyOrCityId = 0;
  int32_t map_ref_id = 0;
  int32_t area_id = 0;
  Array<float> zone_area;
  engine::Vector3 zone_center;  // not in the JSON
  float zone_range = 0;
  int32_t use_type = 0;
  // @end fields

  static OrderedDict<Key, Ptr<MapEvent>> MapEventConfigDic;
  static Ptr<MapEvent> GetMapItem(Key id);
  static void InitConfigs(Rows<MapEvent>& rows);
};

// One row per building on the world map. Asset "Map_build".
struct MapBuildData {
  // @fields MapBuildData
  using Key = int32_t;  // the type of the lookups' keys
  int32_t id = 0;       // key
  int32_t build_icon = 0;
  Text build_name;
  Text build_name_string;
  int32_t type = 0;
  int32_t build_id = 0;
  Array<double> build_point;
  int32_t belong_id = 0;
  // @end fields

  static OrderedDict<Key, Ptr<MapBuildData>> MapBuildDataConfigDic;
  static Ptr<MapBuildData> GetMapBuildData(Key id);
  static void InitConfigs(Rows<MapBuildData>& rows);
};

// One node of a route drawn in the map editor. Asset "RouteNode".
struct RouteNode {
  // @fields RouteNode
  using Key = int32_t;  // the type of the lookups' keys
  int32_t nodeId = 0;   // key
  int32_t mapId = 0;
  Array<float> pos;
  int32_t lastNodeId = 0;
  int32_t nextNodeId = 0;
  // @end fields

  static OrderedDict<Key, Ptr<RouteNode>> RouteNodeConfigDic;
  static Ptr<RouteNode> GetRouteNodeData(Key id);
  static Rows<RouteNode> GetMapAllRouteNode(int32_t mapId);
  // Map editor: the nodes of "Res/configs/RouteNode.json" under the data
  // folder (a file that cannot be read or parsed leaves the nodes empty),
  // and writing a list of nodes to that file.
  static void InitConfigsSync();
  static void SaveConfig(const Rows<RouteNode>& nodes);
  static void InitConfigs(Rows<RouteNode>& rows);
};

// The loader's description of each class (generated).
// @table types
template <>
const TableType& TableOf<MapData>();
template <>
const TableType& TableOf<CityData>();
template <>
const TableType& TableOf<CityTransferRoute>();
template <>
const TableType& TableOf<RoomData>();
template <>
const TableType& TableOf<TeleportData>();
template <>
const TableType& TableOf<WeatherZone>();
template <>
const TableType& TableOf<MapEvent>();
template <>
const TableType& TableOf<MapBuildData>();
template <>
const TableType& TableOf<RouteNode>();
// @end table types

}  // namespace Config
