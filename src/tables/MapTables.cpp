#include "tables/MapTables.h"

#include "tables/Localize.h"

namespace Config {

OrderedDict<MapData::Key, Ptr<MapData>> MapData::MapDataConfigDic;

Ptr<MapData> MapData::GetMapItem(Key id) { return MapDataConfigDic.Get(id); }

void MapData::InitConfigs(Rows<MapData>& rows) {
  MapDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->map_name);
    MapDataConfigDic.Set(row->map_id, row);
  }
}

OrderedDict<CityData::Key, Ptr<CityData>> CityData::CityDataConfigDic;

Ptr<CityData> CityData::GetCityData(Key id) { return CityDataConfigDic.Get(id); }

void CityData::InitConfigs(Rows<CityData>& rows) {
  CityDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->city_name);
    CityDataConfigDic.Set(row->city_id, row);
  }
}

OrderedDict<CityTransferRoute::Key, Ptr<CityTransferRoute>> CityTransferRoute::TransferRouteDataConfigDic;

void CityTransferRoute::InitConfigs(Rows<CityTransferRoute>& rows) {
  TransferRouteDataConfigDic.Clear();
  for (auto& row : rows) {
    TransferRouteDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<RoomData::Key, Ptr<RoomData>> RoomData::RoomDataConfigDic;

Ptr<RoomData> RoomData::GetRoomData(Key id) { return RoomDataConfigDic.Get(id); }

void RoomData::InitConfigs(Rows<RoomData>& rows) {
  RoomDataConfigDic.Clear();
  for (auto& row : rows) {
    RoomDataConfigDic.Set(row->roomId, row);
  }
}

OrderedDict<TeleportData::Key, Ptr<TeleportData>> TeleportData::TeleportDataConfigDic;

Ptr<TeleportData> TeleportData::GetTeleportData(Key id) { return TeleportDataConfigDic.Get(id); }

void TeleportData::InitConfigs(Rows<TeleportData>& rows) {
  TeleportDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->name);
    TeleportDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<WeatherZone::Key, Ptr<WeatherZone>> WeatherZone::WeatherZoneConfigDic;

Ptr<WeatherZone> WeatherZone::GetZone(Key id) { return WeatherZoneConfigDic.Get(id); }

void WeatherZone::InitConfigs(Rows<WeatherZone>& rows) {
  WeatherZoneConfigDic.Clear();
  for (auto& row : rows) {
    WeatherZoneConfigDic.Set(row->id, row);
  }
}

OrderedDict<MapEvent::Key, Ptr<MapEvent>> MapEvent::MapEventConfigDic;

Ptr<MapEvent> MapEvent::GetMapItem(Key id) { return MapEventConfigDic.Get(id); }

void MapEvent::InitConfigs(Rows<MapEvent>& rows) {
  MapEventConfigDic.Clear();
  for (auto& row : rows) {
    MapEventConfigDic.Set(row->zone_id, row);
  }
}

OrderedDict<MapBuildData::Key, Ptr<MapBuildData>> MapBuildData::MapBuildDataConfigDic;

Ptr<MapBuildData> MapBuildData::GetMapBuildData(Key id) { return MapBuildDataConfigDic.Get(id); }

void MapBuildData::InitConfigs(Rows<MapBuildData>& rows) {
  MapBuildDataConfigDic.Clear();
  for (auto& row : rows) {
    MapBuildDataConfigDic.Set(row->id, row);
  }
}

OrderedDict<RouteNode::Key, Ptr<RouteNode>> RouteNode::RouteNodeConfigDic;

Ptr<RouteNode> RouteNode::GetRouteNodeData(Key id) { return RouteNodeConfigDic.Get(id); }

void RouteNode::InitConfigs(Rows<RouteNode>& rows) {
  RouteNodeConfigDic.Clear();
  for (auto& row : rows) {
    RouteNodeConfigDic.Set(row->nodeId, row);
  }
}

}  // namespace Config
