#pragma once
// The HUD's corner map. Besides keeping the map picture centred on the own
// player, it decides which city the player is in (the map scene's nowCityId,
// which path travel reads; the city's music and banner; the game server is
// told with an enter-city message), reports the map event zones the player
// walks into, and detects the open world's safe zones from the map's
// safe-zone picture (white marks the land outside them), with tips and the
// enter/leave events. Safe-zone tips wait 3 s after the first city so the
// arrival banner stands alone.
//
// The position text is rebuilt only when the integer position changes, in
// one reserved buffer, so the steady frame allocates nothing.
//
// It also marks the monsters of a dungeon copy and the world bosses present
// in the scene (a marker is placed once its icon has loaded; boss markers
// follow their NPCs every frame), and keeps the list of world bosses out on
// the map as the map server reports them, from which the world map draws
// its boss markers.
//
// Threads: main thread only; its routines run on the plug and stop with it.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "net/MessengerListener.h"
#include "protocol/map/map_records.pb.h"
#include "tables/MapTables.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class PixelTexture2D;
class RectTransform;
class Text;
}  // namespace engine

namespace Pb {
class Activity_Open_Notify;
class Activity_Closed_Notify;
class Map_GetMirrorBossInfo_Response;
}  // namespace Pb

class Character;
class MapBattle;
class NPC;

class WinMinMap : public WinPlug {
 public:
  static inline engine::Ref<WinMinMap> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  const Config::MapData* MapData() const { return _mapData.get(); }
  const std::string& CityName() const { return _cityName; }
  int32_t NowCityId() const { return _nowCityId; }
  bool IsInSecurityZone() const { return !_isInSecurityZone; }
  // Tests that need a side of the safe-zone border without a zone picture.
  void SetInSecurityZoneForTesting(bool inZone) { _isInSecurityZone = !inZone; }
  const std::string& GetPosText() const { return posText_; }
  engine::SceneObject* GetRoleImage() const { return userIcon_.get(); }
  engine::SceneObject* GetCameraOrientationsIcon() const { return cameraIcon_.get(); }

  void RefreshfRolePos();
  void LockMapPos();
  void RefreshCityName();
  void UpdateIsInSecurityZone();
  void UpdateMapEvent();
  void UpdateLeaveMapEvent();
  void RefreshWeather();
  void ControlWeatherIcon(bool show);
  // Shows or hides the map part; before it is found, applies the request
  // once it is.
  void SetMiniMapActive(bool show);
  // The map button: the world map on the open world, the copy map in a copy.
  void ClickOpenWordMap();
  // Shows or hides the NPC entrance markers of the scene UI (the ferry hides
  // them while sailing).
  void ShowOrHideNPCEnterTrance(bool show);
  // The picture of the current map (the copy zone's on a copy map).
  void LoadMap();

  // The world bosses out on the map as the map server last reported them,
  // by boss id.
  const std::map<int32_t, Pb::WorldMap_NpcData>& GetWorldBossInfor() const { return _worldBossInforDic; }
  void RemoveBossInfor(int32_t bossID) { _worldBossInforDic.erase(bossID); }

  // Monster and boss markers: an NPC was created, a copy monster killed,
  // an NPC destroyed.
  void InitMonsterIcon(Character* npc);
  void ClearMonster(int32_t id);
  void ClearWorldBoss(NPC* npc);
  void InitWorldBossPos();
  // The activity controller's notices of a timed activity (type 21: the
  // world boss; the close notice's data is the closed boss).
  void TimelimitActivityOpen(int32_t type);
  void TimelimitActivityClose(int32_t type, const std::string& data);
  // The same notices as the activity controller hands them to its views.
  void OnTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice);
  void OnTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice);
  // The boss controller's view "OnMapGetMirrorBossInfo".
  void OnMapGetMirrorBossInfo(std::shared_ptr<Pb::Map_GetMirrorBossInfo_Response> msg);
  engine::SceneObject* GetMonsterMarker(int32_t id) const;
  engine::SceneObject* GetWorldBossMarker(int32_t id) const;
  bool IsWorldBossCanRefresh() const { return _isWorldBossCanRefresh; }
  // The coordinate text and the player's arrow (the dungeon map copies them).
  const std::string& PosText() const { return posText_; }
  engine::SceneObject* RoleArrow() const { return userIcon_.get(); }
  // The monster marker template (the dungeon map copies it for its markers).
  engine::SceneObject* MonsterMarkerTemplate() const { return monsterTemplate_.get(); }

  // Tests: the safe-zone picture as if it had loaded.
  void SetSecurityZoneTexture(std::shared_ptr<engine::PixelTexture2D> texture) {
    _securityZoneTexture2D = std::move(texture);
  }

 private:
  std::shared_ptr<Config::MapData> _mapData;
  std::string _cityName;
  int32_t _nowCityId = 0;
  std::shared_ptr<engine::PixelTexture2D> _securityZoneTexture2D;
  bool _isCanLoadMap = false;
  bool _isInSecurityZone = false;
  bool _isEndterGame = false;
  bool _isShowSecurityZone = false;
  bool _changeCityPos = false;
  int32_t _recordCurrentMapEventID = 0;
  float _nextTime = 0;
  engine::Vector3Int oldpos{std::numeric_limits<int>::max(), 0, 0};
  std::string posText_;
  engine::RoutineHandle _waitNowCityID;
  engine::RoutineHandle _waitFind;
  std::map<int32_t, Pb::WorldMap_NpcData> _worldBossInforDic;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _monsterIconDic, _worldBossIconDic;
  std::map<int32_t, bool> _isCanShowMonsterDic, _isCanShowWorldBossDic;
  std::map<int32_t, engine::Vector2Int> _worldBossPosDic;
  bool _isWorldBossCanRefresh = false;
  MessengerListener _markerListener;
  engine::RoutineHandle _waitNetClient;
  engine::Ref<engine::SceneObject> monsterGroup_, monsterTemplate_, bossGroup_, bossTemplate_;

  engine::Ref<engine::SceneObject> masterControl_;
  engine::Ref<engine::SceneObject> map_;
  engine::Ref<engine::SceneObject> userIcon_;
  engine::Ref<engine::SceneObject> cameraIcon_;
  engine::Ref<engine::SceneObject> weatherIcon_;
  engine::Ref<engine::Text> cityNameText_;
  engine::Ref<engine::Text> posTextLabel_;

  int32_t MapType() const { return _mapData ? _mapData->map_type : 0; }
  bool PlayerPos(engine::Vector3& pos) const;
  void RefreshPosAndCityName();
  void EnterCity(const Config::CityData& city);
  void WelcomeToXXCity(const Config::CityData& city);
  void SecurityTip(const char* textId);
  engine::Routine WaitNowCityID(bool white);
  engine::Routine WaitNetClient();
  engine::Routine WaitFind(bool show);
  void ShowMapGroups(bool shown);
  void InstallMarkers();
  void RemoveMarkers();
  void PlaceMonsters();
  void PlaceWorldBoss(NPC* npc);
  engine::Vector2Int PicturePos(engine::Vector3 world) const;
};
