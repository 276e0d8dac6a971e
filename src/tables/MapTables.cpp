#include "tables/MapTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<int32_t, Ptr<MapData>> MapData::MapDataConfigDic;

Ptr<MapData> MapData::GetMapItem(int32_t id) { return MapDataConfigDic.Get(id); }

void MapData::InitConfigs(Rows<MapData>& rows) {
  MapDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->map_name);
    MapDataConfigDic.Set(row->map_id, row);
  }
}

OrderedDict<int32_t, Ptr<CityData>> CityData::CityDataConfigDic;

Ptr<CityData> CityData::GetCityData(int32_t id) { return CityDataConfigDic.Get(id); }

void CityData::InitConfigs(Rows<CityData>& rows) {
  CityDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->city_name);
    CityDataConfigDic.Set(row->city_id, row);
  }
}

OrderedDict<int32_t, Ptr<CityTransferRoute>> CityTransferRoute::TransferRouteDataConfigDic;

void CityTransferRoute::InitConfigs(Rows<CityTransferRoute>& rows) {
  TransferRouteDataConfigDic.Clear();
  for (auto& row : rows) {
    TransferRouteDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<RoomData>> RoomData::RoomDataConfigDic;

Ptr<RoomData> RoomData::GetRoomData(int32_t id) { return RoomDataConfigDic.Get(id); }

void RoomData::InitConfigs(Rows<RoomData>& rows) {
  RoomDataConfigDic.Clear();
  for (auto& row : rows) {
    RoomDataConfigDic.Set(row->roomId, row);
  }
}

OrderedDict<int32_t, Ptr<TeleportData>> TeleportData::TeleportDataConfigDic;

Ptr<TeleportData> TeleportData::GetTeleportData(int32_t id) { return TeleportDataConfigDic.Get(id); }

void TeleportData::InitConfigs(Rows<TeleportData>& rows) {
  TeleportDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->name);
    TeleportDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<WeatherZone>> WeatherZone::WeatherZoneConfigDic;

Ptr<WeatherZone> WeatherZone::GetZone(int32_t id) { return WeatherZoneConfigDic.Get(id); }

void WeatherZone::InitConfigs(Rows<WeatherZone>& rows) {
  WeatherZoneConfigDic.Clear();
  for (auto& row : rows) {
    WeatherZoneConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<MapEvent>> MapEvent::MapEventConfigDic;

Ptr<MapEvent> MapEvent::GetMapItem(int32_t id) { return MapEventConfigDic.Get(id); }

void MapEvent::InitConfigs(Rows<MapEvent>& rows) {
  MapEventConfigDic.Clear();
  for (auto& row : rows) {
    MapEventConfigDic.Set(row->zone_id, row);
  }
}

OrderedDict<int32_t, Ptr<MapBuildData>> MapBuildData::MapBuildDataConfigDic;

Ptr<MapBuildData> MapBuildData::GetMapBuildData(int32_t id) { return MapBuildDataConfigDic.Get(id); }

void MapBuildData::InitConfigs(Rows<MapBuildData>& rows) {
  MapBuildDataConfigDic.Clear();
  for (auto& row : rows) {
    MapBuildDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<int32_t, Ptr<RouteNode>> RouteNode::RouteNodeConfigDic;

Ptr<RouteNode> RouteNode::GetRouteNodeData(int32_t id) { return RouteNodeConfigDic.Get(id); }

void RouteNode::InitConfigs(Rows<RouteNode>& rows) {
  RouteNodeConfigDic.Clear();
  for (auto& row : rows) {
    RouteNodeConfigDic.Set(row->nodeId, row);
  }
}

}  // namespace Config
