/*
 * Drives the mini map from the own character's position. Start caches the map config and UI parts;
 * the first Update that finds the character does the initial placement, and later frames refresh
 * at staggered rates. The position moves the icons and text, and is also resolved to a city,
 * tested against the safe-zone picture and measured against event zones. Order within a frame
 * matters: the icon is placed before the picture is locked around it, and the city is known before
 * a safe-zone tip names it. Map type 1 is the open world, 2 a dungeon copy, 0 no map data.
 */
#include "world/WinMinMap.h"

#include <charconv>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/core/Time.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "qz/Logger.h"
#include "tables/Localize.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPicture.h"
#include "world/MapScene.h"
#include "tables/DungeonTables.h"
#include "world/MapSceneManager.h"
#include "world/MapBattle.h"
#include "world/WinWorldMap.h"

namespace {

constexpr const char* kButton = "MasterControl/BT_MinMap";
constexpr const char* kInfo = "MasterControl/BT_MinMap/Border/ScaleArea/PosInfor";
constexpr const char* kMap = "MasterControl/BT_MinMap/Border/ScaleArea/Mask/Map";
constexpr float kSettleSeconds = 3;
constexpr float kTipSeconds = 5;
// Both level limits are exclusive: with 15 the weather icon first shows at level 16, with 5 the
// delayed tip in WaitNowCityID first shows at level 6.
constexpr int32_t kWeatherLevel = 15;
constexpr int32_t kLeaveTipLevel = 5;
constexpr int32_t kDramaBattle = 3;

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }
// Level 0 while no user is loaded, so everything gated by level stays off until then.
int32_t MyLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// Passes null through, so callers test the result once instead of the object and its component.
engine::RectTransform* RectOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Compares the 8-bit channels and ignores alpha. A pixel of 254,255,255 is already not white and
// so counts as safe land.
bool IsWhite(engine::Color c) {
  const engine::Color32 c32 = engine::Color32::FromColor(c);
  return c32.r == 255 && c32.g == 255 && c32.b == 255;
}

// Formats on the stack, so the reserved text buffer is the only string involved. The longest
// int32, -2147483648, takes 11 characters, so 16 cannot run out and the error code needs no check.
void Append(std::string& out, int32_t n) {
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

}  // namespace

void WinMinMap::Awake() {
  WinPlug::Awake();
  Instance = engine::Ref<WinMinMap>(this);
  // The longest text is three numbers of 11 characters, two commas and two brackets, 37 in all, so
  // 48 never has to grow.
  posText_.reserve(48);
}

void WinMinMap::Start() {
  WinPlug::Start();
  engine::SceneObject* root = gameObject();
  masterControl_ = engine::Ref<engine::SceneObject>(root->Find("MasterControl"));
  map_ = engine::Ref<engine::SceneObject>(root->Find(kMap));
  if (engine::SceneObject* map = map_.get()) {
    userIcon_ = engine::Ref<engine::SceneObject>(map->Find("RolePos/UserIcon"));
    cameraIcon_ = engine::Ref<engine::SceneObject>(map->Find("RolePos/CameraOrientations"));
  }
  if (engine::SceneObject* info = root->Find(kInfo)) {
    weatherIcon_ = engine::Ref<engine::SceneObject>(info->Find("Border/WeatherIcon"));
    if (auto* city = info->Find("Border/CityNameText")) cityNameText_ = engine::Ref<engine::Text>(city->GetComponent<engine::Text>());
    if (auto* pos = info->Find("PosText")) posTextLabel_ = engine::Ref<engine::Text>(pos->GetComponent<engine::Text>());
  }
  root->SetSiblingIndex(0);
  // The config is taken only here. With no map scene at this moment MapType() stays 0, and the
  // per-frame position, safe-zone and event-zone work stays off for the life of the window.
  if (MapScene* scene = Scene()) _mapData = scene->mapConfig;
  // A picture that was set beforehand is kept. Until one is there, UpdateIsInSecurityZone does
  // nothing.
  if (_mapData && !_securityZoneTexture2D) {
    engine::Ref<WinMinMap> self(this);
    StartRoutine(BundleLoader::LoadAssetAsync(
        "json", _mapData->map_res + "_safe",
        [self](std::shared_ptr<engine::Asset> asset) {
          auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
          if (WinMinMap* window = self.get(); window && texture)
            window->_securityZoneTexture2D = engine::PixelTexture2D::FromAsset(*texture);
        },
        engine::AssetKind::Texture2D));
  }
  if (engine::SceneObject* button = root->Find(kButton)) {
    engine::Ref<WinMinMap> self(this);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (WinMinMap* window = self.get()) window->ClickOpenWordMap();
                     }));
  }
  // Has to follow the lookup of map_, because the marker groups are searched below it.
  InstallMarkers();
  // The family-battle holders of the cities; the world map shows the answer
  // when it is open.
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::FamilyBattleMap, Pb::Family_Battle_Map{});
}

void WinMinMap::OnDestroy() {
  RemoveMarkers();
  // Another window may have taken Instance over in its Awake; only the current holder clears it.
  if (Instance.get() == this) {
    Instance = {};
  }
  WinPlug::OnDestroy();
}

// The position the map works with: inside a room it is the room's gate, otherwise the character's
// own place. Returns false and leaves pos untouched while there is no own character.
bool WinMinMap::PlayerPos(engine::Vector3& pos) const {
  Player* me = Me();
  if (!me) return false;
  pos = me->RoomID != 0 ? Config::RoomData::GetRoomGatePos(me->RoomID) : me->position();
  return true;
}

void WinMinMap::Update() {
  Player* me = Me();
  // Runs once, on the first frame with an own character, which may come later than Start. The icon
  // is positioned before LockMapPos reads it.
  if (!_isCanLoadMap && me) {
    _isCanLoadMap = true;
    if (MapScene* scene = Scene(); scene && scene->world) scene->world->UpdateCopyZone();
    RefreshfRolePos();
    LockMapPos();
    RefreshCityName();
    if (MapType() != 2) RefreshWeather();
  }
  RefreshPosAndCityName();
  // Counts the settle time that the first city starts. When it passes 3 s, safe-zone checks are
  // switched on and the timer is reset.
  if (_isEndterGame) {
    _nextTime += engine::Time::deltaTime();
    if (_nextTime > kSettleSeconds) {
      _nextTime = 0;
      _isEndterGame = false;
      _isShowSecurityZone = true;
    }
  }
  // Every third frame does either the enter or the leave test, not both. _changeCityPos means that
  // an event zone has been reported and not yet left, so a second zone is not looked for
  // meanwhile.
  if (me && engine::Time::frameCount() % 3 == 0) {
    if (!_changeCityPos)
      UpdateMapEvent();
    else if (_recordCurrentMapEventID != 0)
      UpdateLeaveMapEvent();
  }
  // InitWorldBossPos also moves markers that already exist, which is how boss markers follow their
  // NPCs.
  if (_isWorldBossCanRefresh) InitWorldBossPos();
}

// The steady per-frame work. In a room it stops, so the map keeps its last state; it also needs
// the follow camera, whose heading turns the second icon.
void WinMinMap::RefreshPosAndCityName() {
  Player* me = Me();
  if (!me || !FirstControl::thirdCamera || me->RoomID != 0) return;
  const int32_t type = MapType();
  if (type != 1 && type != 2) return;
  RefreshfRolePos();
  // The heading around the world's vertical axis becomes a turn around the icon's z axis, since
  // the map lies flat on the screen.
  const float yaw = me->gameObject()->rotation().eulerAngles().y;
  if (userIcon_) userIcon_->SetLocalEulerAngles({0, 180, yaw});
  if (cameraIcon_)
    cameraIcon_->SetLocalEulerAngles({0, 180, FirstControl::thirdCamera->gameObject()->rotation().eulerAngles().y});
  const int64_t frame = engine::Time::frameCount();
  // A copy has no weather, city or safe-zone handling; its name comes from the copy zone and is
  // set only when it differs.
  if (type == 2) {
    if (weatherIcon_) weatherIcon_->SetActive(false);
    if (frame % 3 == 0) PlaceMonsters();
    LockMapPos();
    MapScene* scene = Scene();
    if (scene && scene->world && scene->world->copyZone && cityNameText_) {
      const std::string& name = scene->world->copyZone->Copymap_name;
      if (cityNameText_->text() != name) cityNameText_->SetText(name);
    }
    return;
  }
  if (frame % 5 == 0) RefreshWeather();
  LockMapPos();
  // The city comes first, so a safe-zone tip raised in the same frame carries the new city's name.
  if (frame % 4 == 0) {
    RefreshCityName();
    UpdateIsInSecurityZone();
  }
}

void WinMinMap::RefreshfRolePos() {
  engine::Vector3 pos;
  if (!PlayerPos(pos)) return;
  const engine::Vector3Int now{static_cast<int32_t>(pos.x), static_cast<int32_t>(pos.y), static_cast<int32_t>(pos.z)};
  if (now == oldpos) return;
  oldpos = now;
  MapScene* scene = Scene();
  if (scene && scene->world && map_) {
    // The unrounded position is used for the pixel, although the refresh is triggered by the
    // rounded one.
    const engine::Vector2Int pixel = scene->world->GetTexturePos(RectOf(map_.get()), pos);
    const engine::Vector2 at{static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
    for (engine::SceneObject* icon : {userIcon_.get(), cameraIcon_.get()})
      if (auto* rect = RectOf(icon)) rect->SetAnchoredPosition(at);
  }
  posText_.clear();
  posText_ += '(';
  Append(posText_, now.x);
  posText_ += ',';
  // Only the open world shows the height, lowered by 8. Position (120, 20, 45) reads "(120,12,45)"
  // there and "(120,45)" on other maps.
  if (MapType() == 1) {
    Append(posText_, now.y - 8);
    posText_ += ',';
  }
  Append(posText_, now.z);
  posText_ += ')';
  if (posTextLabel_) posTextLabel_->SetText(posText_);
}

// Shifts the picture according to its size and the icon's anchored position, so it must run after
// RefreshfRolePos has moved the icon.
void WinMinMap::LockMapPos() {
  engine::RectTransform* picture = RectOf(map_.get());
  engine::RectTransform* icon = RectOf(userIcon_.get());
  if (!picture || !icon) return;
  const engine::Rect r = picture->rect();
  picture->SetAnchoredPosition(MapPicture::LockedOffset(MapType(), {r.width, r.height}, icon->anchoredPosition()));
}

// Resolves the position to a city. Where no city is found the previous one stays in force, and
// during a battle of kind 3 nothing changes.
void WinMinMap::RefreshCityName() {
  MapScene* scene = Scene();
  engine::Vector3 pos;
  if (!scene || !scene->world || !PlayerPos(pos)) return;
  if (scene->battle && scene->battle->BattleKind() == kDramaBattle) return;
  auto city = scene->world->GetCityByPos(pos);
  if (!city) return;
  _nowCityId = city->city_id;
  scene->nowCityId = city->city_id;
  const std::string name = Config::LocalizeText(city->city_name);
  // An empty name marks the first city since the window was made. It is announced without a
  // comparison and starts the settle timer.
  if (_cityName.empty()) {
    EnterCity(*city);
    _changeCityPos = false;
    _isEndterGame = true;
  } else {
    WelcomeToXXCity(*city);
  }
  // Stored after WelcomeToXXCity, which compares against the previous name; set earlier, no city
  // change would ever be noticed.
  _cityName = name;
  if (cityNameText_) cityNameText_->SetText(name);
}

void WinMinMap::EnterCity(const Config::CityData& city) {
  if (MapScene* scene = Scene()) scene->PlayBgMusic(city.bgm);
  if (auto manager = WindowManager::Instance()) manager->ShowTip_FadeEffect(city.city_id, kTipSeconds);
  Pb::Trigger_EnterCity msg;
  msg.set_cityid(city.city_id);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TriggerEnterCity, msg);
}

// Announces a change of city, judged by name: moving between two ids with the same name brings no
// music, banner or message. _nowCityId already holds the new id here, because RefreshCityName sets
// it before the call.
void WinMinMap::WelcomeToXXCity(const Config::CityData& city) {
  if (_cityName == Config::LocalizeText(city.city_name)) return;
  if (MapScene* scene = Scene()) scene->PlayBgMusic(city.bgm);
  if (auto manager = WindowManager::Instance()) manager->ShowTip_FadeEffect(city.city_id, kTipSeconds);
  if (_nowCityId != 0) {
    Pb::Trigger_EnterCity msg;
    msg.set_cityid(_nowCityId);
    ClientNetManager::SendPB(ClientType::Game, PbID::Message::TriggerEnterCity, msg);
    // Reopens the search for event zones, so a zone the player still stands in is reported again
    // after the city changes.
    _changeCityPos = false;
  }
}

void WinMinMap::SecurityTip(const char* textId) { templateparts::Tip(Localization::StrFormat(textId, _cityName), kTipSeconds); }

// Acts only when the player crosses the border. _isInSecurityZone reads the other way round from
// its name: true means outside, on white. It starts false, so beginning on safe land is silent,
// while beginning on white gives one leave tip and event, and further checks on white give
// nothing.
void WinMinMap::UpdateIsInSecurityZone() {
  MapScene* scene = Scene();
  engine::Vector3 pos;
  if (MapType() != 1 || !_securityZoneTexture2D || !_isShowSecurityZone || !scene || !scene->world || !PlayerPos(pos))
    return;
  const bool white = IsWhite(scene->world->GetTextureColor(_securityZoneTexture2D.get(), pos));
  // A tip needs a city name, so without a city the result is handed to a routine. A newer check
  // replaces the waiting one, so the latest pixel counts.
  if (_nowCityId < 1) {
    _waitNowCityID.Stop();
    _waitNowCityID = StartRoutine(WaitNowCityID(white));
    return;
  }
  Player* me = Me();
  const bool familyBattle = me && me->IsInFamilyBattle();
  if (white && !_isInSecurityZone) {
    _isInSecurityZone = true;
    if (!_isEndterGame) SecurityTip(familyBattle ? "-300776" : "-300314");
    Messenger::Broadcast(GlobalEvent_Type::地图_离开安全区域);
  } else if (!white && _isInSecurityZone) {
    _isInSecurityZone = false;
    if (!_isEndterGame) SecurityTip(familyBattle ? "-300777" : "-300313");
    Messenger::Broadcast(GlobalEvent_Type::地图_进入安全区域);
  }
}

// Finishes the border check once a city is known. It uses the pixel colour from when it was
// started, not the player's place at the end, and passes straight through if the city is already
// there.
engine::Routine WinMinMap::WaitNowCityID(bool white) {
  static const engine::WaitForSeconds step{0.1f};
  while (_nowCityId < 1) co_await step;
  if (white && !_isInSecurityZone) {
    _isInSecurityZone = true;
    SecurityTip("-300314");
    Messenger::Broadcast(GlobalEvent_Type::地图_离开安全区域);
  } else if (!white && _isInSecurityZone) {
    _isInSecurityZone = false;
    if (MyLevel() > kLeaveTipLevel) SecurityTip("-300313");
    Messenger::Broadcast(GlobalEvent_Type::地图_进入安全区域);
  }
}

// Reports the first matching zone on this map with use_type 1 and stops there, so overlapping
// zones yield one report. The zone id is remembered for UpdateLeaveMapEvent.
void WinMinMap::UpdateMapEvent() {
  engine::Vector3 pos;
  if (MapType() != 1 || !_mapData || !PlayerPos(pos)) return;
  for (auto& [id, row] : Config::MapEvent::MapEventConfigDic) {
    if (!row || row->map_id != _mapData->map_id || row->use_type != 1) continue;
    // A player exactly at zone_range is inside, and the leave test uses the same limit, so
    // standing on the edge does not flip between the two.
    if (engine::Vector3::Distance(row->zone_center, pos) > row->zone_range) continue;
    Pb::Trigger_EnterZone msg;
    msg.set_zoneid(row->zone_id);
    ClientNetManager::SendPB(ClientType::Game, PbID::Message::TriggerEnterZone, msg);
    _changeCityPos = true;
    _recordCurrentMapEventID = row->zone_id;
    return;
  }
}

void WinMinMap::UpdateLeaveMapEvent() {
  engine::Vector3 pos;
  if (MapType() != 1 || !PlayerPos(pos)) return;
  auto row = Config::MapEvent::GetMapItem(_recordCurrentMapEventID);
  // A zone whose table row cannot be found counts as left, so the search for zones is not blocked.
  // Leaving is only logged; the server gets no message.
  if (row && engine::Vector3::Distance(row->zone_center, pos) <= row->zone_range) return;
  Qz::Logger::LogFormat("#小地图# 离开地图触发事件id={0}", _recordCurrentMapEventID);
  _recordCurrentMapEventID = 0;
  _changeCityPos = false;
}

void WinMinMap::RefreshWeather() {
  const bool show = MyLevel() > kWeatherLevel;
  if (weatherIcon_ && weatherIcon_->activeSelf() != show) weatherIcon_->SetActive(show);
  if (cityNameText_)
    if (engine::RectTransform* rect = cityNameText_->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition3D({-18.4f, 2.6f, 0});
  engine::SkyWeather* sky = engine::SkyWeather::instance();
  const auto& weather = sky ? sky->currentWeatherType() : nullptr;
  auto* image = weatherIcon_ ? weatherIcon_->GetComponent<engine::Image>() : nullptr;
  // Without a current weather or an icon name the last picture stays.
  if (!weather || weather->icon.empty() || !image) return;
  ChangeSpriteAsync(Localization::GetLangBundle(), weather->icon, image, this, false, false);
}

// With the icon hidden the city name moves to x 0; with it shown the name goes back to -18.4.
void WinMinMap::ControlWeatherIcon(bool show) {
  if (cityNameText_)
    if (engine::RectTransform* rect = cityNameText_->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition3D({show ? -18.4f : 0.0f, 2.6f, 0});
  if (weatherIcon_ && weatherIcon_->activeSelf() != show) weatherIcon_->SetActive(show);
}

void WinMinMap::SetMiniMapActive(bool show) {
  if (!masterControl_) masterControl_ = engine::Ref<engine::SceneObject>(gameObject()->Find("MasterControl"));
  if (engine::SceneObject* part = masterControl_.get()) {
    part->SetActive(show);
    return;
  }
  // A newer request replaces the one still waiting, so only the last show value is applied.
  _waitFind.Stop();
  _waitFind = StartRoutine(WaitFind(show));
}

engine::Routine WinMinMap::WaitFind(bool show) {
  static const engine::WaitForSeconds step{0.1f};
  engine::SceneObject* part = nullptr;
  while (!(part = gameObject()->Find("MasterControl"))) co_await step;
  // Kept, so that later calls to SetMiniMapActive act at once.
  masterControl_ = engine::Ref<engine::SceneObject>(part);
  part->SetActive(show);
}

void WinMinMap::ClickOpenWordMap() {
  WorldMapHooks::HideHomeGroup();
  auto manager = WindowManager::Instance();
  const int32_t type = MapType();
  if (type == 2) {
    if (manager)
      manager->CreateWindow(BundlePath::map_ui, MainWinFile::CopyMap, "WinCopyMap")->SetShowCoverBack(true).Open();
  } else if (type == 1 && manager) {
    manager->CreateWindow(BundlePath::map_ui, MainWinFile::WorldMap, "WinWorldMap")->SetShowCoverBack(false).Open();
  }
}

// Switches the children of each entrance's "template" object, not the entrance itself, and touches
// only those whose state differs.
void WinMinMap::ShowOrHideNPCEnterTrance(bool show) {
  auto manager = WindowManager::Instance();
  engine::SceneObject* layer = manager ? manager->SceneUI.get() : nullptr;
  if (!layer) return;
  for (int i = 0; i < layer->childCount(); ++i) {
    engine::SceneObject* entrance = layer->GetChild(i);
    engine::SceneObject* templ = entrance->name() == "npcentrance" ? entrance->FindChild("template") : nullptr;
    for (int j = 0; templ && j < templ->childCount(); ++j)
      if (templ->GetChild(j)->activeSelf() != show) templ->GetChild(j)->SetActive(show);
  }
}

void WinMinMap::ShowMapGroups(bool shown) {
  for (const char* group : {"City", "GameCopy", "Other"})
    if (engine::SceneObject* part = map_ ? map_->Find(group) : nullptr) part->SetActive(shown);
}

// Closes an open copy map first, then picks the picture name by map type: the copy zone's for a
// copy, the map config's for the open world.
void WinMinMap::LoadMap() {
  if (auto manager = WindowManager::Instance())
    if (MainWin* copyMap = manager->GetWindow("WinCopyMap")) manager->CloseWindow(copyMap);
  MapScene* scene = Scene();
  const int32_t type = MapType();
  std::string sprite;
  if (type == 2 && scene && scene->world && scene->world->copyZone)
    sprite = scene->world->copyZone->Copymap_res;
  else if (type == 1 && _mapData)
    sprite = _mapData->map_res;
  // With no picture name the present picture stays and only the button groups are set.
  if (sprite.empty()) {
    // InitButton: the city and copy buttons belong to the open world.
    if (type == 1 || type == 2)
      for (const char* group : {"City", "GameCopy"})
        if (engine::SceneObject* part = map_ ? map_->Find(group) : nullptr) part->SetActive(type != 2);
    return;
  }
  const bool copy = type == 2;
  engine::Ref<WinMinMap> self(this);
  StartRoutine(BundleLoader::LoadAssetAsync(
      "minmap", sprite,
      [self, copy](std::shared_ptr<engine::Asset> asset) {
        WinMinMap* window = self.get();
        auto picture = std::dynamic_pointer_cast<engine::Sprite>(asset);
        if (!window || !picture || !window->map_) return;
        if (auto* image = window->map_->GetComponent<engine::Image>()) image->SetSprite(picture);
        // A copy's picture sets the size of the map rectangle, for example a 512 by 300 texture
        // gives 512 by 300. The open world keeps the size it has.
        if (copy) {
          if (auto* rect = RectOf(window->map_.get()); rect && picture->texture())
            rect->SetSizeDelta({static_cast<float>(picture->texture()->width()),
                                static_cast<float>(picture->texture()->height())});
          // The rectangle has changed, so the icons' pixel positions are out of date; this makes
          // the next RefreshfRolePos recompute them even if the player stands still.
          window->oldpos.x = std::numeric_limits<int>::max();
        }
        window->ShowMapGroups(!copy);
      },
      engine::AssetKind::Sprite));
}
