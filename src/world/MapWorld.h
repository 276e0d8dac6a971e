#pragma once
// MapWorld: the spatial services of one map scene. It answers which zone of
// the 64-unit grid holds a point and keeps the zones around the viewer
// loaded; reads the map's colour pictures (cities, monster areas, weather
// zones) and copy areas; runs the weather clock; and holds the cells and
// the pools they share. The ground and water queries need no scene and are
// static (MapGround.h).
//
// Ownership. The map scene owns one MapWorld for its whole life and calls
// it from its set-up, frame step and handlers; MapWorld reaches the scene
// through MapSceneView. Cells, pools and weather maps die with it.
//
// Frame work. MonsterAreaStep runs on odd frames, WeatherClockStep every
// fourth frame (weather-zone re-evaluation every 60th), StreamStep every
// frame but only does work when the viewer crosses a zone border: then the
// 3 x 3 near zones and the tree disc (radius 4, or 3 at Low quality) are
// unloaded and loaded in a fixed order (near unloads, near loads, tree
// unloads, tree loads).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "world/MapGrid.h"
#include "world/MapSceneView.h"
#include "world/Streamer.h"

namespace engine {
class PixelTexture2D;
class Graphic;
class RectTransform;
class SceneObject;
struct WeatherType;
}  // namespace engine

namespace Config {
struct CityData;
struct CopyMapData;
}  // namespace Config

class MapWorld {
 public:
  using WeatherProfile = std::shared_ptr<engine::WeatherType>;
  struct WeatherZone {
    int32_t id = 0;
    engine::Vector3 center;
    float range = 0;
    WeatherProfile weather;
  };
  // One entry of a special-weather message.
  struct SpecWeather {
    int32_t specId = 0;
    engine::Vector3 center;
    float range = 0;
    std::string weather;
  };

  explicit MapWorld(MapSceneView& view);
  ~MapWorld();
  // The newest map world while it lives (the current map scene's), else none.
  static MapWorld* Current();
  MapWorld(const MapWorld&) = delete;
  MapWorld& operator=(const MapWorld&) = delete;

  MapSceneView& view;
  MapObjectPools pools;

  // Whether the scene's component still exists.
  bool SceneAlive() const;
  int32_t MapId() const;

  // --- zones and streaming
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<MapGrid>> zones;
  MapGrid* currentZone = nullptr;
  std::vector<MapGrid*> zoneNeighborsOld, zoneNeighborsNew, zoneNeighborsOldBig, zoneNeighborsNewBig, preloadZones;
  std::vector<engine::Ref<Streamer>> mapStreamers;

  // The zone grid of a map: one cell per 64 x 64 square of `size` under
  // `zonesRoot` ("Zones"), or the single global cell under "GlobalZone"
  // when the map has no "Zones" object (zonesRoot none).
  void BuildZones(engine::SceneObject* zonesRoot, int32_t sizeX, int32_t sizeZ);
  MapGrid* GetZoneAtPos(engine::Vector3 pos) const;
  void GetZoneNeighbors(const MapGrid* zone, std::vector<MapGrid*>& neighbors, int32_t ZoneNeighborRange) const;
  void PreloadTerrainMesh(engine::Vector3 pos, int32_t zoneSize);
  // The preloaded zone of the first streamer with a loading range above 1.
  Streamer::StreamerZone* PreLoadBigObj(engine::Vector3 pos, int32_t zoneSize);
  bool IsStreamerLoaded(engine::Vector3 pos) const;
  void SetStreamerPlayer(engine::SceneObject* tran);
  // The viewer's point: the main camera while the own character exists,
  // else the start placeholder; none when neither exists.
  std::optional<engine::Vector3> StreamReference() const;
  void StreamStep();
  // The cell container for a point (streamed zone objects go under it).
  engine::SceneObject* ZoneContainerAt(engine::Vector3 pos) const;

  // --- pictures and copy areas
  std::shared_ptr<engine::PixelTexture2D> monsterColorTexture2D;
  std::shared_ptr<engine::PixelTexture2D> _mapColorTexture2D;
  std::shared_ptr<engine::PixelTexture2D> weatherZoneTexture;
  bool IsInMonsterArea = false;
  Config::Ptr<Config::CopyMapData> copyZone;
  std::optional<Config::Rows<Config::CopyMapData>> copyMapDatas;

  engine::Vector2Int GetPosInImage(int32_t imageWidth, int32_t imageHeight, engine::Vector3 worldpos) const;
  engine::Vector2Int GetTexturePos(const engine::PixelTexture2D* texture, engine::Vector3 pos) const;
  engine::Vector2Int GetTexturePos(const engine::RectTransform* rect, engine::Vector3 pos) const;
  engine::Vector2Int GetTexturePos(const engine::Graphic* image, engine::Vector3 pos) const;
  // Starts the loads of the map's pictures (map set-up): "<res>_weather"
  // from "json" as the weather-zone picture; "<res>_minmap" from "minmap"
  // as raw PNG or JPEG bytes into the city picture; on a global map
  // "<res>_MonsterSpawn" from "json" as the monster-area picture. Each
  // arrives on its own on the scene's component; a missing one leaves its
  // field unset.
  void LoadPictures(const std::string& mapRes, bool globalMap);
  engine::Color GetTextureColor(const engine::PixelTexture2D* texture, engine::Vector3 pos) const;
  Config::Ptr<Config::CityData> GetCityByPos(engine::Vector3 pos) const;
  int32_t GetWeatherZoneId(engine::Vector3 pos) const;
  void UpdateCopyZone();
  void MonsterAreaStep();

  // --- weather
  float _weather_avgSpeedRatio = 1;
  float _weather_nightRatio = 1;
  float _weather_dayRatio = 1;
  float _weather_secondsOfMorning = 0;
  float _weather_secondsOfEvening = 0;
  float _weather_DayStartHour = 7;
  float _weather_DayEndHour = 19;
  bool _isSetDefaultWeather = false;
  std::map<int32_t, WeatherProfile> zoneWeathers;
  Config::OrderedDict<int32_t, WeatherZone> weatherSpecialZones;
  std::vector<int32_t> specWeatherZoneToRemove;
  // Weather automation off while other code drives the sky.
  static inline bool DisableSystemWeather = false;
  // Lifts the level gate around such code's own UpdateWeather call.
  static inline bool DramaReplySystemWeather = false;
  static constexpr int32_t kFixedSkyLevel = 16;
  static constexpr const char* kFixedSkyWeather = "晴天少云（晴天）";

  static WeatherProfile GetWeatherType(const std::string& weatherTypeName);
  void WeatherClockStep();
  void UpdateWeather(bool immediately);
  void OnWeatherChange(const std::map<int32_t, std::string>& weathers);
  // The special zones of a notice, by key in the notice's order: a new key
  // is kept after the zones already known, which keep their places (the
  // first zone in that order that holds the player decides the weather).
  void OnSpecWeatherChange(const std::vector<std::pair<int32_t, SpecWeather>>& weathers);

  // The per-frame steps of the map scene, in its order: the monster-area
  // test and the weather clock (step 2), then zone streaming (step 4).
  void FrameStep2();

 private:
  engine::Ref<engine::Component> sceneRef_;
};
