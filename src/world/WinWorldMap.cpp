/*
 * Runs the world map window: a picture of the current map carrying the player's marker, pet
 * habitats, world bosses, ship times and city owners, with buttons that send the player
 * travelling. Awake finds the scene objects and registers the network command, Start places the
 * markers and binds the clicks, and Update keeps them current by polling. Positions pass through
 * PicturePos, which turns a world point into a pixel on the map picture. Habitat and boss markers
 * are made by routines over several frames, so flags and child counts tell the other methods when
 * they are ready. A travel click goes through CheckTeamFollow and then Travel, which starts a path
 * and closes the window.
 */
#include "world/WinWorldMap.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/ids/MapIds.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/Localize.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/HandbookOnMap.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"

namespace {

// The ship times and the other polls run on separate clocks, both kept in Update.
constexpr float kShipPollSeconds = 4;
constexpr float kPollSeconds = 2;
constexpr float kTipSeconds = 3;
constexpr int32_t kLegendBossUnlock = 10;
// This one id serves both as the CityData row and as the number in the name of the button looked
// up in review mode.
constexpr int32_t kReviewCity = 22;

engine::RectTransform* RectOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Text* TextOf(engine::SceneObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) { return engine::Ref<engine::SceneObject>(object); }

// An id without a localized text comes back as the id itself, so a missing entry shows on screen
// instead of leaving a blank.
std::string Txt(std::string_view id) { return Localization::GetString(id).value_or(std::string(id)); }

// A button's value from its name: the number after the last '_'.
int32_t ValueOfName(const std::string& name) {
  // "BT_City_10" gives 10. A name without '_' or without a number after it gives 0, which the
  // range checks of the travel clicks reject.
  const size_t at = name.rfind('_');
  if (at == std::string::npos) return 0;
  try {
    return std::stoi(name.substr(at + 1));
  } catch (...) {
    return 0;
  }
}

// A copy of `templ` under `parent`, named, at the origin, unrotated, at unit scale.
engine::SceneObject* Marker(engine::SceneObject* templ, engine::SceneObject* parent, const std::string& name) {
  engine::SceneObject* marker = engine::Instantiate(templ, parent);
  marker->SetName(name);
  marker->SetActive(true);
  // A clone keeps the local pose of its template, so it is reset here before the caller sets the
  // anchored position.
  marker->SetLocalPosition({0, 0, 0});
  marker->SetLocalRotation(engine::Quaternion::identity());
  marker->SetLocalScale({1, 1, 1});
  return marker;
}

MapScene* CurrentScene() { return MapSceneManager::Sington().nowMapScene.get(); }

}  // namespace

// Hooks may be empty, so they are tested before they are called; an unset hook simply does
// nothing.
void WorldMapHooks::HideHomeGroup() {
  if (hideHomeGroup) hideHomeGroup();
}

void HandbookOnMap::InitHabitatMarker(engine::SceneObject* marker, Config::Ptr<Config::BattleField> field,
                                      bool owned) {
  // The marker component is looked up by name in the registry. When it is not registered the
  // marker stays a plain picture and the map still works.
  if (!engine::ComponentRegistry::Find(kMarker)) return;
  if (engine::Component* cell = marker->AddComponent(kMarker))
    cell->Invoke(kInitData, HabitatMarker{std::move(field), owned});
}

void HandbookOnMap::SetOfflineIncomeMode(engine::SceneObject* marker) {
  if (!engine::ComponentRegistry::Find(kMarker)) return;
  if (engine::Component* cell = marker->GetComponent(kMarker)) cell->Invoke(kSetBoolValue, true);
}

void HandbookOnMap::AddHabitatFilter(engine::SceneObject* listParent) {
  if (!engine::ComponentRegistry::Find(kFilter)) return;
  // The filter is added once per list, so running the habitat routine again does not stack a
  // second one.
  if (!listParent->GetComponent(kFilter)) listParent->AddComponent(kFilter);
}

void HandbookOnMap::ScreenEvolve(engine::SceneObject* listParent, int kind) {
  if (!engine::ComponentRegistry::Find(kFilter)) return;
  if (engine::Component* filter = listParent->GetComponent(kFilter)) filter->Invoke(kScreenEvolve, kind);
}

void HandbookOnMap::CloseHandbook() {
  auto manager = WindowManager::Instance();
  if (MainWin* handbook = manager ? manager->GetWindow(kHandbook) : nullptr) handbook->Invoke(kClickClose);
}

void WorldMapHooks::Reset() {
  hideHomeGroup = nullptr;
  cancelFollow = nullptr;
  initNpcRow = nullptr;
}

// Null when there is no window manager, no window of that name, or the window found is of another
// type.
WinWorldMap* WinWorldMap::Open() {
  auto manager = WindowManager::Instance();
  return manager ? dynamic_cast<WinWorldMap*>(manager->GetWindow("WinWorldMap")) : nullptr;
}

// Both times are in seconds, and a begun day counts as a whole one: 90000 seconds are 1.04 days
// and give 2, while exactly 86400 give 1.
int64_t WinWorldMap::DaysHeld(double now, int64_t since) {
  return static_cast<int64_t>(std::ceil((now - static_cast<double>(since)) / 3600.0 / 24.0));
}

std::string WinWorldMap::QuayText(int64_t shipMs, double serverNow) {
  // 64 bits: a far time must not wrap round to "the ship has passed".
  const int64_t seconds = static_cast<int64_t>(static_cast<double>(shipMs) / 1000.0 - serverNow);
  if (seconds < 1) return Txt("-1005845") + Txt("-1005846");
  return Localization::StrFormat("-400602", seconds);
}

void WinWorldMap::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A pet row as parameter makes LockRoleScreenPos centre the picture on that pet's habitat
  // instead of on the player. Other parameters leave both fields as they are.
  if (const auto* row = engine::ParamCast<Config::Ptr<Config::PetData>>(&param); row && *row) {
    _petIllustrationData = *row;
    _petIllustrationID = (*row)->pet_id;
  }
}

void WinWorldMap::Awake() {
  MainWin::Awake();
  _review = SDKInterface::IsBanShuReview();
  engine::SceneObject* root = gameObject();
  _back = RefOf(root->Find("BT_Back"));
  _screenBtn = RefOf(root->Find("RightDown/BT_Screen"));
  _legendBossBtn = RefOf(root->Find("RightDown/BT_LegendBoss"));
  _showNpcBtn = RefOf(root->Find("RightDown/BT_ShowNPC"));
  _map = RefOf(root->Find("Mask/Map"));
  engine::SceneObject* map = _map.get();
  if (map) {
    // Review mode looks up a single city button and leaves the three button arrays empty, which is
    // why Start tests their entries before binding.
    if (_review) {
      _reviewCityBtn = RefOf(map->Find("City/BT_City_22"));
    } else {
      for (int i = 0; i < 11; ++i) {
        // Slot i holds the button numbered i + 1, since the names count from 1.
        CityBtnArray[i] = RefOf(map->Find("City/BT_City_" + std::to_string(i + 1)));
        GameCopyBtnArray[i] = RefOf(map->Find("GameCopy/BT_Copy_" + std::to_string(i + 1)));
      }
      for (int i = 0; i < 5; ++i) OtherBtnArray[i] = RefOf(map->Find(std::string("Other/") + kOtherNames[i]));
    }
    _rolePos = RefOf(map->Find("RolePos"));
    _quayTimeGroup = RefOf(map->Find("QuayTimeGroup"));
    _worldBossGroup = RefOf(map->Find("WorldBossPosGroup"));
    _petAreaGroup = RefOf(map->Find("PetArea"));
    _petAreaMarker = RefOf(map->Find("PetAreaMarker"));
    _worldBossMarker = RefOf(map->Find("WorldBossPos"));
    _guildBattleCity = RefOf(map->Find("GuildBattleCity"));
  }
  if (engine::SceneObject* role = _rolePos.get()) {
    _rolePosText = engine::Ref<engine::Text>(TextOf(role->Find("PosText")));
    _userIcon = RefOf(role->Find("UserIcon"));
    _cameraIcon = RefOf(role->Find("CameraOrientations"));
  }
  _npcList = RefOf(root->Find("NPCList"));
  if (engine::SceneObject* list = _npcList.get()) {
    // Without this template ClickShowNPC builds no rows, so in review mode the NPC list stays
    // empty.
    if (!_review) _npcRowTemplate = RefOf(list->Find("Prefal"));
    _npcGroup = RefOf(list->Find("Group/NPC/Mask/NPCGroup"));
    _dramaNpcGroup = RefOf(list->Find("Group/DramaNPC/Mask/DramaNPCGroup"));
  }
  _screenList = RefOf(root->Find("ScreenList/Border"));
  const std::pair<PbID::MessageId, void (WinWorldMap::*)(const std::shared_ptr<Net::NetPacket>&)> table[] = {
      {PbID::Message::FamilyBattleMap, &WinWorldMap::OnFamilyBattleMap}};
  ClientNetManager::AppendCommands(_commandsList, ClientType::Game, this, table);
  // OnDestroy unregisters the same list, so the handler does not outlive the window.
  ClientNetManager::RegisterCommands(_commandsList);
}

void WinWorldMap::BindClick(engine::SceneObject* button, std::function<void(WinWorldMap&)> action) {
  if (!button) return;
  // The callback holds a reference object instead of a bare `this` and asks it for the window at
  // the time of the click, so a click that comes after the window is gone does nothing.
  engine::Ref<WinWorldMap> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self, action = std::move(action)](engine::PointerEventData&) {
                     if (WinWorldMap* w = self.get()) action(*w);
                   }));
}

void WinWorldMap::Start() {
  MainWin::Start();
  scene = engine::Ref<MapScene>(CurrentScene());
  if (MapScene* s = scene.get()) {
    s->SendGetShipInfo();
    // The first request has just gone out, so Update waits a full interval before sending the next
    // one.
    lastSendShipTime = engine::Time::time();
  }
  templateparts::Show(_rolePos.get(), true);
  _petIllustrationConut = 0;
  const int32_t mapId = scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
  // The number of habitat markers to expect on this map, with the same conditions
  // InitPetIllustrationArea uses. It must be known before LockRoleScreenPos, which compares it
  // with the markers present.
  for (const auto& [id, field] : Config::BattleField::BattleFields)
    if (field && field->map_id == mapId && field->Illustrations_Show != 1) ++_petIllustrationConut;
  if (!_review) _initPetIllustrationArea = StartRoutine(InitPetIllustrationArea());
  // The marker must be placed before LockRoleScreenPos runs, because without a chosen pet the
  // picture is centred on the marker's anchored position.
  InitRolePos();
  InitMapData();
  LockRoleScreenPos();
  SendFamilyBattleMap();

  BindClick(_back.get(), [](WinWorldMap& w) { w.ClickClose(); });
  BindClick(_legendBossBtn.get(), [](WinWorldMap& w) { w.ClickLegendBoss(); });
  BindClick(_screenBtn.get(), [](WinWorldMap& w) { w.ClickScreen(); });
  BindClick(_showNpcBtn.get(), [](WinWorldMap& w) { w.ClickShowNPC(); });
  for (auto& button : CityBtnArray) {
    if (!button) continue;
    // The number is read once here and captured by value, so a later rename of the button does not
    // change where it leads.
    const int32_t value = ValueOfName(button->name());
    BindClick(button.get(), [value](WinWorldMap& w) { w.OnClickCity(value); });
  }
  BindClick(_reviewCityBtn.get(), [](WinWorldMap& w) { w.ClickReviewCityTransmit(); });
  for (auto& button : GameCopyBtnArray) {
    if (!button) continue;
    const int32_t value = ValueOfName(button->name());
    BindClick(button.get(), [value](WinWorldMap& w) { w.OnClickGameCopy(value); });
  }
  for (int i = 0; i < 5; ++i) {
    if (!OtherBtnArray[i]) continue;
    // Unlike the other buttons these have no number in their names; the place in kOtherNames
    // decides, so slot 0 travels to MapBuildData row 1. Reordering the names would change the
    // targets.
    BindClick(OtherBtnArray[i].get(), [value = i + 1](WinWorldMap& w) { w.OnClickOther(value); });
  }
  if (_review || !_guildBattleCity) return;
  for (int i = 0; i < 11; ++i) {
    engine::SceneObject* city = _guildBattleCity->Find("BT_City_" + std::to_string(i + 1));
    GuildCities[i] = RefOf(city);
    if (!city) continue;
    engine::SceneObject* tip = city->Find("GuildBattleCityTip");
    // Tips and icons start hidden and stay so until OnFamilyBattleMap decides what a city shows.
    templateparts::Show(tip, false);
    templateparts::Show(city->Find("GuildBattleCityTip2"), false);
    engine::SceneObject* icon = city->Find("GuildIcon");
    templateparts::Show(icon, false);
    // The click handlers keep references to the city and its tip, and the methods they call accept
    // null, so a destroyed city is harmless.
    engine::Ref<engine::SceneObject> cityRef = RefOf(city);
    BindClick(icon, [cityRef](WinWorldMap& w) { w.OnToggleCityGuildIcon(cityRef.get()); });
    engine::Ref<engine::SceneObject> tipRef = RefOf(tip);
    BindClick(tip, [tipRef](WinWorldMap& w) { w.HideFullTip(tipRef.get()); });
  }
}

void WinWorldMap::Update() {
  MainWin::Update();
  MapScene* s = scene.get();
  // Without a map scene nothing is polled and the player's marker stays where it is.
  if (!s) return;
  const float now = engine::Time::time();
  if (now - lastSendShipTime > kShipPollSeconds) {
    s->SendGetShipInfo();
    lastSendShipTime = now;
  }
  InitRolePos();
  if (now > _nextTime) {
    _nextTime = now + kPollSeconds;
    // Boss positions are asked for only after InitWorldBossPos has gone through its whole list;
    // ClearDieWorldBoss ends the polling once no marker is left.
    if (_isWorldBossCanRefresh && s->mapClient)
      s->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapGetMirrorBossInfo, nullptr));
    // City scores change during a battle, so they are polled only then; otherwise the request sent
    // from Start has to do.
    if (NDCActivity::GuildBattleOpen) SendFamilyBattleMap();
  }
  // Countdown texts show whole seconds, so looking at them every 10th frame is enough.
  if (engine::Time::frameCount() % 10 == 0) RefreshQuayTexts();
}

void WinWorldMap::OnDestroy() {
  ClientNetManager::UnRegisterCommands(_commandsList);
  _commandsList.clear();
  MainWin::OnDestroy();
}

void WinWorldMap::Close() {
  // The handbook and the legend boss window are closed along with the map, so neither stays open
  // without it.
  HandbookOnMap::CloseHandbook();
  if (auto manager = WindowManager::Instance())
    if (MainWin* legend = manager->GetWindow("WinLegendBoss")) legend->Close();
  MainWin::Close();
}

void WinWorldMap::SendFamilyBattleMap() {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::FamilyBattleMap, Pb::Family_Battle_Map{});
}

engine::Vector2Int WinWorldMap::PicturePos(engine::Vector3 world) const {
  MapScene* s = scene.get();
  // Without a scene, its world or the picture the result is pixel (0, 0), so callers need no check
  // but their marker lands on the origin.
  if (!s || !s->world || !_map) return {};
  return s->world->GetTexturePos(RectOf(_map.get()), world);
}

// --- Player marker ---

void WinWorldMap::InitRolePos() {
  WinMinMap* minMap = WinMinMap::Instance.get();
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!minMap || !me) return;
  // Inside a room the marker stands at the room's gate rather than at the player's own position.
  const engine::Vector3 pos = me->RoomID != 0 ? Config::RoomData::GetRoomGatePos(me->RoomID) : me->position();
  // This runs each frame from Update, so the text is set only when it differs.
  if (engine::Text* text = _rolePosText.get(); text && text->text() != minMap->GetPosText())
    text->SetText(minMap->GetPosText());
  const engine::Vector2Int pixel = PicturePos(pos);
  if (engine::RectTransform* rect = RectOf(_rolePos.get()))
    rect->SetAnchoredPosition({static_cast<float>(pixel.x), static_cast<float>(pixel.y)});
  // The rotations are copied from the minimap's icons, which keeps both maps pointing the same way
  // without working out the angles twice.
  if (engine::SceneObject* icon = minMap->GetRoleImage(); icon && _userIcon)
    _userIcon->SetLocalRotation(icon->localRotation());
  if (engine::SceneObject* icon = minMap->GetCameraOrientationsIcon(); icon && _cameraIcon)
    _cameraIcon->SetLocalRotation(icon->localRotation());
}

void WinWorldMap::InitMapData() {
  // Rebuilt from the labels that exist, so a teleport whose label is missing is later skipped by
  // RefreshQuayTexts.
  _quayTextDic.clear();
  if (engine::SceneObject* group = _quayTimeGroup.get(); group && !_review)
    for (const auto& [teleport, child] : kQuayTexts)
      if (engine::Text* text = TextOf(group->Find(child))) _quayTextDic[teleport] = engine::Ref<engine::Text>(text);
  // RefreshQuayTexts does nothing before this point, so it does not run on a dictionary that is
  // not filled yet.
  _isCanRefresh = true;
  if (_review) return;
  // The run begun in Start is stopped first, as two runs side by side would both add markers to
  // the same group.
  _initPetIllustrationArea.Stop();
  _initPetIllustrationArea = StartRoutine(InitPetIllustrationArea());
  c_initWorldBossPos.Stop();
  c_initWorldBossPos = StartRoutine(InitWorldBossPos());
}

void WinWorldMap::LockRoleScreenPos() {
  engine::RectTransform* picture = RectOf(_map.get());
  if (!picture) return;
  if (!_petIllustrationData) {
    if (engine::RectTransform* marker = RectOf(_rolePos.get()))
      picture->SetAnchoredPosition(CentreOn(marker->anchoredPosition()));
    return;
  }
  engine::SceneObject* group = _petAreaGroup.get();
  const int32_t count = group ? group->childCount() : 0;
  // Habitat markers appear over several frames. While their number differs from the expected one,
  // centring is handed to a routine that waits for them, and that routine also applies an offset
  // of 900.
  if (count != _petIllustrationConut) {
    _watiePetIllustrationCreateDown.Stop();
    _watiePetIllustrationCreateDown = StartRoutine(WatiePetIllustrationCreateDown(900));
    return;
  }
  for (int i = 0; group && i < group->childCount(); ++i) {
    engine::SceneObject* marker = group->GetChild(i);
    // Markers are named after their pet, so a pet with several habitats here has several markers
    // of the same name, and the first one is taken.
    if (marker->name() != std::to_string(_petIllustrationID)) continue;
    if (engine::RectTransform* rect = RectOf(marker)) picture->SetAnchoredPosition(CentreOn(rect->anchoredPosition()));
    return;
  }
}

void WinWorldMap::RefreshQuayTexts() {
  MapScene* s = scene.get();
  if (!s || !_isCanRefresh) return;
  const double now = Main::ServerTime();
  for (const auto& [teleport, time] : s->mapShipTimes) {
    // A time below 1 leaves the label untouched, so it keeps the text it already shows.
    if (time < 1) continue;
    auto it = _quayTextDic.find(teleport);
    if (it == _quayTextDic.end() || !it->second) continue;
    const std::string text = QuayText(time, now);
    // The text is replaced only when it differs, which spares a rebuild while the second has not
    // changed.
    if (it->second->text() != text) it->second->SetText(text);
  }
}

// --- Habitats ---

engine::Routine WinWorldMap::InitPetIllustrationArea() {
  if (!WinMinMap::Instance.get() || !_petAreaGroup || !_petAreaMarker) co_return;
  const int32_t mapId = scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
  int made = 0;
  for (const auto& [petId, fields] : Config::BattleField::BattleFields_2) {
    for (const auto& field : fields) {
      if (!field || field->map_id != mapId || field->Illustrations_Show == 1) continue;
      // The pet id as name is what LockRoleScreenPos and the waiting routine search for.
      engine::SceneObject* marker = Marker(_petAreaMarker.get(), _petAreaGroup.get(), std::to_string(petId));
      const engine::Vector2Int pixel = PicturePos(field->Center());
      if (engine::RectTransform* rect = RectOf(marker))
        rect->SetAnchoredPosition({static_cast<float>(pixel.x), static_cast<float>(pixel.y)});
      HandbookOnMap::InitHabitatMarker(marker, field, false);
      // Three markers are made per frame to spread the cost, counted across all pets: 7 habitats
      // take three frames, with 3, 3 and 1.
      if (++made % 3 == 0) co_await engine::NextFrame{};
    }
  }
  // The filter button is shown after the last marker exists, so filtering does not start on half a
  // set.
  templateparts::Show(_screenBtn.get(), true);
  if (engine::SceneObject* list = _screenList.get(); list && list->parent()) {
    HandbookOnMap::AddHabitatFilter(list->parent());
  }
}

engine::Routine WinWorldMap::WatiePetIllustrationCreateDown(float offset) {
  static const engine::WaitForSeconds step{0.1f};
  while (true) {
    co_await step;
    engine::SceneObject* group = _petAreaGroup.get();
    // The comparison is exact: with 9 expected habitats the routine keeps waiting until the group
    // holds 12 children.
    if (!group || group->childCount() - 3 != _petIllustrationConut) continue;
    // If no marker bears the pet's id, the picture is centred on the origin, still with the
    // offset.
    engine::Vector2 at{0, 0};
    for (int i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* marker = group->GetChild(i);
      if (marker->name() != std::to_string(_petIllustrationID)) continue;
      if (engine::RectTransform* rect = RectOf(marker)) at = rect->anchoredPosition();
      break;
    }
    if (engine::RectTransform* picture = RectOf(_map.get())) picture->SetAnchoredPosition(CentreOn(at, offset));
    co_return;
  }
}

// --- World bosses ---

engine::SceneObject* WinWorldMap::GetWorldBossMarker(int32_t id) const {
  // The id in the marker's name is the only link between a boss and its marker, so markers must
  // not be renamed.
  return _worldBossGroup ? _worldBossGroup->FindChild(std::to_string(id)) : nullptr;
}

void WinWorldMap::UpdateWorldBossPos() {
  // Starting over is cheap: bosses that already have a marker are only moved, and new ones get
  // theirs.
  c_initWorldBossPos.Stop();
  c_initWorldBossPos = StartRoutine(InitWorldBossPos());
}

void WinWorldMap::PlaceBossMarker(int32_t id, const Pb::Vector3& pos) {
  // The flag turns true once the icon has loaded, so a marker still waiting for its icon is not
  // moved. Asking for an unknown id adds it as false.
  if (!_isCanShowWorldBossDic[id]) return;
  engine::SceneObject* marker = GetWorldBossMarker(id);
  if (!marker) return;
  const engine::Vector2Int pixel = PicturePos({pos.x(), pos.y(), pos.z()});
  _worldBossPosDic[id] = pixel;
  if (engine::RectTransform* rect = RectOf(marker))
    rect->SetAnchoredPosition({static_cast<float>(pixel.x), static_cast<float>(pixel.y)});
}

engine::Routine WinWorldMap::InitWorldBossPos() {
  WinMinMap* minMap = WinMinMap::Instance.get();
  // Leaving here does not touch _isWorldBossCanRefresh, so polling does not begin while there is
  // nothing to place.
  if (!minMap || minMap->GetWorldBossInfor().empty() || !_worldBossGroup || !_worldBossMarker) co_return;
  // A copy: the list may change while an icon loads.
  const auto bosses = minMap->GetWorldBossInfor();
  for (const auto& [id, record] : bosses) {
    if (GetWorldBossMarker(id)) {
      PlaceBossMarker(id, record.pos());
      continue;
    }
    engine::SceneObject* marker = Marker(_worldBossMarker.get(), _worldBossGroup.get(), std::to_string(id));
    if (marker->childCount() > 0) _worldBossIconDic[id] = RefOf(marker->GetChild(0));
    // Set before loading starts, so position updates that arrive in the meantime pass this marker
    // by.
    _isCanShowWorldBossDic[id] = false;
    auto row = Config::BossBattleData::GetBossData(id);
    if (!row) continue;
    engine::Ref<WinWorldMap> self(this);
    engine::Ref<engine::SceneObject> markerRef = RefOf(marker);
    // Named before it is awaited: g++ 12 destroys a lambda made inside a
    // co_await expression twice (here the row it holds lost a reference).
    BundleLoader::AssetCallback placeIcon = [self, markerRef, row, id,
                                             pos = record.pos()](std::shared_ptr<engine::Asset> asset) {
      WinWorldMap* w = self.get();
      engine::SceneObject* m = markerRef.get();
      auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
      // The load may end after the window or the marker is gone, or bring no sprite; then the flag
      // stays false.
      if (!w || !m || !sprite) return;
      if (auto* image = m->Find("Border/Icon") ? m->Find("Border/Icon")->GetComponent<engine::Image>() : nullptr) {
        image->SetSprite(sprite);
        image->SetColor(engine::Color(1, 1, 1, 1));
      }
      templateparts::SetLabel(templateparts::Child(m, "Border/Text"), Config::LocalizeText(row->copy_name));
      // The flag must be set before the call below, since PlaceBossMarker returns early without
      // it.
      w->_isCanShowWorldBossDic[id] = true;
      w->PlaceBossMarker(id, pos);
    };
    engine::Routine load =
        BundleLoader::LoadAssetAsync("prop_icon", std::to_string(row->boss_icon), placeIcon, engine::AssetKind::Sprite);
    // Icons load one after another; the next boss's marker is not made until this load is over.
    co_await load;
  }
  _isWorldBossCanRefresh = true;
}

void WinWorldMap::ClearDieWorldBoss(int32_t id) {
  WinMinMap* minMap = WinMinMap::Instance.get();
  if (!minMap) return;
  // With no marker left there is nothing to update, so the boss polling in Update is switched off.
  if (!_worldBossGroup || _worldBossGroup->childCount() == 0) {
    _isWorldBossCanRefresh = false;
    return;
  }
  engine::SceneObject* marker = GetWorldBossMarker(id);
  if (!marker) return;
  _worldBossIconDic.erase(id);
  _isCanShowWorldBossDic.erase(id);
  // The record goes from the minimap's list too, otherwise the next InitWorldBossPos would make
  // the marker again.
  minMap->RemoveBossInfor(id);
  // Destroyed at once rather than later, so the group's child count and the search by name are
  // right for the very next call.
  engine::DestroyImmediate(marker);
}

// --- Family battle ---

void WinWorldMap::OnFamilyBattleMap(const std::shared_ptr<Net::NetPacket>& packet) {
  if (_review) return;
  const auto msg = Net::DecodeOrLog<Pb::Family_Battle_Map>(packet, "OnFamilyBattleMap");
  if (!msg) return;
  // A reply replaces the whole set, so a city it does not mention counts as having no record.
  _familyBattleCitysDic.clear();
  for (const auto& city : msg->cities()) _familyBattleCitysDic[city.cityid()] = city;
  const bool open = NDCActivity::GuildBattleOpen;
  for (auto& cityRef : GuildCities) {
    engine::SceneObject* city = cityRef.get();
    if (!city) continue;
    auto it = _familyBattleCitysDic.find(ValueOfName(city->name()));
    // Points into the dictionary, which must not be changed while the loop uses it.
    const Pb::Family_Battle_CityInfo* record = it == _familyBattleCitysDic.end() ? nullptr : &it->second;
    templateparts::Show(city->Find("GuildBattleCityTip"), false);
    engine::SceneObject* icon = city->Find("GuildIcon");
    engine::SceneObject* tip2 = city->Find("GuildBattleCityTip2");
    // During a battle the cities show the name and score plate and hide the owner's icon. Outside
    // it a city with an owner shows the icon, which opens the tip when clicked.
    if (open) {
      templateparts::Show(icon, false);
      templateparts::Show(tip2, record != nullptr);
      const bool named = record && !record->familyname().empty();
      // A family's name is its members' choice: it goes in inert.
      templateparts::SetLabel(templateparts::Child(city, "GuildBattleCityTip2/GuildName"), named ? Qz::Format("【{0}】{1}", engine::RichText::Escape(record->familyname()), Txt("-1005844"))
                    : Txt("-1005847"));
      // Name and score are tested separately: a record with family id 0 shows "-" as its score,
      // whatever its name field holds.
      templateparts::SetLabel(templateparts::Child(city, "GuildBattleCityTip2/score"), record && record->familyid() != 0 ? Localization::StrFormat("-1004904", record->score())
                                                : Localization::StrFormat("-1004904", "-"));
    } else {
      templateparts::Show(tip2, false);
      if (record && record->familyid() != 0) {
        templateparts::Show(icon, true);
        if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
          ChangeSpriteAsync("guild_icon", std::to_string(record->familyicon()), image);
      } else {
        templateparts::Show(icon, false);
      }
    }
  }
}

void WinWorldMap::OnToggleCityGuildIcon(engine::SceneObject* city) {
  if (!city) return;
  const int32_t cityId = ValueOfName(city->name());
  auto row = Config::CityData::GetCityData(cityId);
  auto it = _familyBattleCitysDic.find(cityId);
  // A city without a table row or without a record from the last reply does not open its tip.
  if (!row || it == _familyBattleCitysDic.end()) return;
  engine::SceneObject* tip = city->Find("GuildBattleCityTip");
  if (!tip) return;
  const bool open = !tip->activeSelf();
  tip->SetActive(open);
  // The labels are filled on opening only, so the number of days held is worked out afresh each
  // time the tip is shown.
  if (!open) return;
  templateparts::SetLabel(templateparts::Child(tip, "cityName"), Config::LocalizeText(row->city_name));
  templateparts::SetLabel(templateparts::Child(tip, "nametip/GuildName"), engine::RichText::Escape(it->second.familyname()));
  templateparts::SetLabel(templateparts::Child(tip, "timetip/time"), Localization::StrFormat("-1004908", DaysHeld(Main::ServerTime(), it->second.occupystart())));
}

void WinWorldMap::HideFullTip(engine::SceneObject* tip) { templateparts::Show(tip, false); }

// --- Travel ---

bool WinWorldMap::CheckTeamFollow() {
  auto& me = Model::User::Me;
  if (!me || !me->m_TeamInfoData) return true;
  auto& team = *me->m_TeamInfoData;
  if (team.RecordTeammateSimpleInforDic.size() <= 1 || team.CaptainID == me->ID) return true;
  auto mine = team.GetTeammateInfor(me->ID);
  if (!mine) return true;
  if (mine->TeammateFollowState == 2) {
    templateparts::Tip("-300335", kTipSeconds);
    return false;
  }
  if (mine->TeammateFollowState == 1) {
    if (WorldMapHooks::cancelFollow) WorldMapHooks::cancelFollow(team.CaptainID);
    templateparts::Tip("-300291", kTipSeconds);
  }
  return true;
}

// The window closes even when no target was found; in that case the position is not used and no
// path is made.
void WinWorldMap::Travel(bool found, engine::Vector3 pos) {
  if (found) MapPath::CreatePath(pos, nullptr)->Go();
  Close();
}

void WinWorldMap::OnClickCity(int32_t cityId) {
  // The range is tested before CheckTeamFollow on purpose: that call can end the team following,
  // which must not happen for a button that leads nowhere.
  if (cityId < 1 || cityId > 11 || !CheckTeamFollow()) return;
  auto row = Config::CityData::GetCityData(cityId);
  Travel(row != nullptr,
         row ? Qz::Tools::ArrayToVector3(std::span<const float>(row->City_point.data(), row->City_point.size()))
             : engine::Vector3{});
}

// The review city's id lies outside the 1 to 11 that OnClickCity accepts, so it needs a path of
// its own.
void WinWorldMap::ClickReviewCityTransmit() {
  if (!CheckTeamFollow()) return;
  auto row = Config::CityData::GetCityData(kReviewCity);
  Travel(row != nullptr,
         row ? Qz::Tools::ArrayToVector3(std::span<const float>(row->City_point.data(), row->City_point.size()))
             : engine::Vector3{});
}

void WinWorldMap::OnClickGameCopy(int32_t copyId) {
  if (copyId < 1 || copyId > 11 || !CheckTeamFollow()) return;
  auto row = Config::CopyData::GetCopyData(copyId);
  Travel(row != nullptr,
         row ? Qz::Tools::ArrayToVector3(std::span<const float>(row->copy_point.data(), row->copy_point.size()))
             : engine::Vector3{});
}

void WinWorldMap::OnClickOther(int32_t other) {
  if (other < 1 || other > 5 || !CheckTeamFollow()) return;
  auto row = Config::MapBuildData::GetMapBuildData(other);
  engine::Vector3 pos;
  if (row) {
    pos = Qz::Tools::ArrayToVector3(std::span<const double>(row->build_point.data(), row->build_point.size()));
    // The table's height is replaced by the height of the ground at that spot, so the path ends on
    // the terrain.
    pos.y = MapGround::GetGroundPos(pos, true);
  }
  Travel(row != nullptr, pos);
}

// --- Legend boss and lists ---

void WinWorldMap::ClickLegendBoss() {
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kLegendBossUnlock);
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // With a limit of 30, level 29 gets the tip and level 30 opens the window. A missing user counts
  // as level 0, and a missing table row means no limit.
  if (unlock && level < unlock->unlock_limt) {
    templateparts::Tip(Localization::StrFormat("-300341", unlock->unlock_limt), kTipSeconds);
    return;
  }
  HideList();
  auto manager = WindowManager::Instance();
  if (manager) manager->CreateWindow(BundlePath::worldboss_ui, MainWinFile::LegendBoss, "WinLegendBoss")->SetShowCoverBack(true).Open();
}

void WinWorldMap::ClickScreen() {
  // The two lists exclude each other, so the NPC list is closed and its flag cleared; otherwise
  // its next click would hide a list that is already hidden.
  _isClickNPC = false;
  templateparts::Show(_npcList.get(), false);
  _isClickScreen = !_isClickScreen;
  engine::SceneObject* list = _screenList.get();
  engine::SceneObject* parent = list ? list->parent() : nullptr;
  templateparts::Show(parent, _isClickScreen);
  if (!_isClickScreen || !parent) return;
  HandbookOnMap::ScreenEvolve(parent, 0);
}

void WinWorldMap::ClickShowNPC() {
  _isClickScreen = false;
  if (engine::SceneObject* list = _screenList.get()) templateparts::Show(list->parent(), false);
  _isClickNPC = !_isClickNPC;
  templateparts::Show(_npcList.get(), _isClickNPC);
  // The rows are made on the first opening and kept while the list is hidden, so later openings
  // only show them again.
  if (!_isClickNPC || _isCreateNPC || !_npcRowTemplate) return;
  _isCreateNPC = true;
  for (const auto& [id, npc] : Config::NPCData::NPCDataConfigDic) {
    if (!npc) continue;
    // Type 1 goes to the NPC group and type 2 to the drama group; other types get no row.
    engine::SceneObject* group = npc->npc_type == 1 ? _npcGroup.get() : npc->npc_type == 2 ? _dramaNpcGroup.get() : nullptr;
    if (!group) continue;
    engine::SceneObject* row = Marker(_npcRowTemplate.get(), group, Config::LocalizeText(npc->npc_name));
    // The hook receives the row's first child, or the row itself when it has none.
    engine::SceneObject* cell = row->childCount() > 0 ? row->GetChild(0) : row;
    if (WorldMapHooks::initNpcRow) WorldMapHooks::initNpcRow(cell, npc);
  }
}

void WinWorldMap::HideList() {
  // The flags are cleared together with hiding the lists, so the next click on either button opens
  // its list instead of closing it.
  _isClickNPC = _isClickScreen = false;
  templateparts::Show(_npcList.get(), false);
  if (engine::SceneObject* list = _screenList.get()) templateparts::Show(list->parent(), false);
}
