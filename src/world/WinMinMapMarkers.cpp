// The mini map's monster and world-boss markers and the mirror-boss list.
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/PbID.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_boss.pb.h"
#include "tables/BossTables.h"
#include "tables/DungeonTables.h"
#include "tables/Localize.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"
#include "world/WinWorldMap.h"

namespace {

constexpr int32_t kWorldBossActivity = 21;
// The npc_type values InitMonsterIcon sorts by: a world boss goes to InitWorldBossPos, a copy
// monster gets its marker there, and other NPCs get none.
constexpr int32_t kWorldBossNpc = 3;
constexpr int32_t kCopyMonsterNpc = 8;

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

// Clones the template under the group and resets its local transform. The id becomes the object's
// name, which is how GetWorldBossMarker finds it again, so the name must not be changed.
engine::SceneObject* NewMarker(engine::SceneObject* templ, engine::SceneObject* parent, int32_t id) {
  engine::SceneObject* marker = engine::Instantiate(templ, parent);
  marker->SetName(std::to_string(id));
  marker->SetActive(true);
  marker->SetLocalPosition({0, 0, 0});
  marker->SetLocalRotation(engine::Quaternion::identity());
  marker->SetLocalScale({1, 1, 1});
  return marker;
}

// Accepts null, so the result of a marker lookup can be passed in directly.
void SetAnchored(engine::SceneObject* object, engine::Vector2Int at) {
  if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition({static_cast<float>(at.x), static_cast<float>(at.y)});
}

}  // namespace

// Looks up the marker groups and subscribes to NPC events and to the boss and activity
// controllers. Without map_ the templates stay null and no marker is made, but the subscriptions
// still stand, so the list of bosses is kept up all the same.
void WinMinMap::InstallMarkers() {
  if (engine::SceneObject* map = map_.get()) {
    monsterGroup_ = engine::Ref<engine::SceneObject>(map->Find("MonsterPosGroup"));
    monsterTemplate_ = engine::Ref<engine::SceneObject>(map->Find("MonsterPosGroup/MonsterPos"));
    bossGroup_ = engine::Ref<engine::SceneObject>(map->Find("WorldBossPosGroup"));
    bossTemplate_ = engine::Ref<engine::SceneObject>(map->Find("WorldBossPosGroup/WorldBossPos"));
  }
  _markerListener.AddListener<Character*>(CharacterManager::kNpcCreatedEvent, {this, &WinMinMap::InitMonsterIcon});
  _markerListener.AddListener<int32_t>(CharacterManager::kMonsterKilledEvent, {this, &WinMinMap::ClearMonster});
  _markerListener.AddListener<NPC*>(NPC::kDestroyedEvent, {this, &WinMinMap::ClearWorldBoss});
  // The world bosses out on the map come as the boss controller passes its
  // answer on: a refused answer is its tip and nothing here.
  Receive(NDCWorldBoss::kOnMapGetMirrorBossInfo, &WinMinMap::OnMapGetMirrorBossInfo);
  // The handler is set by Receive; the view entry makes the controller pass its notices to this
  // object. Both are needed, and RemoveMarkers takes the view out again.
  if (NetDataController* bosses = NetDataControllerManager::Singleton().GetModel(NDCType::NDCWorldBoss))
    bosses->AddView(NDCWorldBoss::kOnMapGetMirrorBossInfo, gameObject());
  // A world boss coming or going updates the list of bosses out on the map.
  Receive(NDCActivity::kTimelimitActivityOpen, &WinMinMap::OnTimelimitActivityOpen);
  Receive(NDCActivity::kTimelimitActivityClose, &WinMinMap::OnTimelimitActivityClose);
  if (NetDataController* activity = NetDataControllerManager::Singleton().GetModel(NDCType::NDCActivity)) {
    activity->AddView(NDCActivity::kTimelimitActivityOpen, gameObject());
    activity->AddView(NDCActivity::kTimelimitActivityClose, gameObject());
  }
}

// Counterpart of InstallMarkers, called at the start of OnDestroy so that the controllers and the
// messenger stop addressing this window before it goes.
void WinMinMap::RemoveMarkers() {
  if (NetDataController* activity = NetDataControllerManager::Singleton().GetModel(NDCType::NDCActivity))
    activity->RemoveView(gameObject());
  if (NetDataController* bosses = NetDataControllerManager::Singleton().GetModel(NDCType::NDCWorldBoss))
    bosses->RemoveView(gameObject());
  _markerListener.RemoveAllListener();
}

// Turns a world position into a position on the map picture. Without a scene, world or map it
// gives a default position rather than failing.
engine::Vector2Int WinMinMap::PicturePos(engine::Vector3 world) const {
  MapScene* scene = Scene();
  if (!scene || !scene->world || !map_) return {};
  return scene->world->GetTexturePos(map_->GetComponent<engine::RectTransform>(), world);
}

// The dictionary holds the icon, the marker's first child, so the marker is the icon's parent.
// Null when the id is unknown or the icon is gone.
engine::SceneObject* WinMinMap::GetMonsterMarker(int32_t id) const {
  auto it = _monsterIconDic.find(id);
  engine::SceneObject* icon = it == _monsterIconDic.end() ? nullptr : it->second.get();
  return icon ? icon->parent() : nullptr;
}

engine::SceneObject* WinMinMap::GetWorldBossMarker(int32_t id) const {
  return bossGroup_ ? bossGroup_->FindChild(std::to_string(id)) : nullptr;
}

// Called for each created character; a null or a character that is not an NPC drops out at the
// cast.
void WinMinMap::InitMonsterIcon(Character* character) {
  auto* npc = dynamic_cast<NPC*>(character);
  if (!npc) return;
  // Bosses are handled by a scan of all of them, which makes markers for the new ones and moves
  // the others.
  if (npc->npc_type == kWorldBossNpc) {
    InitWorldBossPos();
    return;
  }
  if (npc->npc_type != kCopyMonsterNpc || !monsterTemplate_ || !monsterGroup_) return;
  const int32_t id = npc->bossid;
  engine::SceneObject* marker = NewMarker(monsterTemplate_.get(), monsterGroup_.get(), id);
  engine::SceneObject* icon = marker->childCount() > 0 ? marker->GetChild(0) : marker;
  _monsterIconDic[id] = engine::Ref<engine::SceneObject>(icon);
  // Holds PlaceMonsters back until the icon has loaded.
  _isCanShowMonsterDic[id] = false;
  auto battle = Config::CopyBattleData::GetCopyBattleData(id);
  const int32_t kind = battle ? battle->unit_type : 0;
  // Only unit types 1 to 3 load an icon. For others, or without a config, the flag stays false and
  // PlaceMonsters never moves the marker.
  if ((kind != 1 && kind != 2 && kind != 3) || !npc->config) return;
  // Unit type 1 is drawn at 0.7 of the size, types 2 and 3 at full size.
  const float scale = kind == 1 ? 0.7f : 1.0f;
  engine::Ref<WinMinMap> self(this);
  engine::Ref<engine::SceneObject> iconRef(icon);
  StartRoutine(BundleLoader::LoadAssetAsync(
      "copymonster_icon", npc->config->icon_name,
      [self, iconRef, id, scale](std::shared_ptr<engine::Asset> asset) {
        WinMinMap* window = self.get();
        engine::SceneObject* target = iconRef.get();
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
        // The monster may be killed while its icon loads. Stopping here also keeps ClearMonster's
        // erased flag from being put back.
        if (!window || !target) return;
        if (auto* image = target->GetComponent<engine::Image>(); image && sprite) image->SetSprite(sprite);
        target->SetLocalScale({scale, scale, scale});
        // Set even when no sprite arrived: the marker then follows the monster with the template's
        // own image. Boss markers differ, as they need their sprite.
        window->_isCanShowMonsterDic[id] = true;
      },
      engine::AssetKind::Sprite));
}

// Moves the markers of living copy monsters; RefreshPosAndCityName calls it every third frame on a
// copy map. Keys in npcOrder with no entry in allNpcs are skipped.
void WinMinMap::PlaceMonsters() {
  if (_monsterIconDic.empty()) return;
  CharacterManager& characters = CharacterManager::Singleton();
  for (int64_t key : characters.npcOrder) {
    auto it = characters.allNpcs.find(key);
    NPC* npc = it == characters.allNpcs.end() ? nullptr : it->second.get();
    if (!npc || npc->npc_type != kCopyMonsterNpc) continue;
    if (auto shown = _isCanShowMonsterDic.find(npc->bossid); shown == _isCanShowMonsterDic.end() || !shown->second)
      continue;
    SetAnchored(GetMonsterMarker(npc->bossid), PicturePos(npc->position()));
  }
}

// The marker has to be fetched before the entries are erased, because the lookup goes through
// _monsterIconDic.
void WinMinMap::ClearMonster(int32_t id) {
  if (engine::SceneObject* marker = GetMonsterMarker(id)) engine::DestroyImmediate(marker);
  _monsterIconDic.erase(id);
  _isCanShowMonsterDic.erase(id);
}

// Does nothing until the boss's icon has loaded.
void WinMinMap::PlaceWorldBoss(NPC* npc) {
  const int32_t id = npc->bossid;
  if (auto shown = _isCanShowWorldBossDic.find(id); shown == _isCanShowWorldBossDic.end() || !shown->second) return;
  const engine::Vector2Int at = PicturePos(npc->position());
  _worldBossPosDic[id] = at;
  // Moves the icon within the marker, while the marker itself stays at its group's origin. Monster
  // markers are moved as a whole instead.
  if (auto icon = _worldBossIconDic.find(id); icon != _worldBossIconDic.end()) SetAnchored(icon->second.get(), at);
}

// Makes markers for bosses that have none and moves those that do. A new boss triggers the first
// call; from then on Update calls it every frame, so it must stay cheap when nothing is new.
void WinMinMap::InitWorldBossPos() {
  if (!bossTemplate_ || !bossGroup_) return;
  CharacterManager& characters = CharacterManager::Singleton();
  // A boss already being destroyed is left out, since it could otherwise get a new marker right
  // after ClearWorldBoss removed the old one.
  std::vector<engine::Ref<NPC>> bosses;
  for (const auto& boss : characters.GetAllWorldBoss())
    if (!boss->isBeingDestroyed()) bosses.push_back(boss);
  if (bosses.empty()) return;
  for (const auto& ref : bosses) {
    NPC* npc = ref.get();
    const int32_t id = npc->bossid;
    // The marker's existence is the sign that loading has begun, so the per-frame calls do not
    // start a second load.
    if (GetWorldBossMarker(id)) {
      PlaceWorldBoss(npc);
      continue;
    }
    engine::SceneObject* marker = NewMarker(bossTemplate_.get(), bossGroup_.get(), id);
    _worldBossIconDic[id] = engine::Ref<engine::SceneObject>(marker->childCount() > 0 ? marker->GetChild(0) : marker);
    _isCanShowWorldBossDic[id] = false;
    auto row = Config::BossBattleData::GetBossData(id);
    // Without a table row the marker stays unplaced, and later calls do not try again because the
    // marker now exists.
    if (!row) continue;
    engine::Ref<WinMinMap> self(this);
    engine::Ref<engine::SceneObject> markerRef(marker);
    engine::Ref<NPC> npcRef(npc);
    StartRoutine(BundleLoader::LoadAssetAsync(
        "prop_icon", std::to_string(row->boss_icon),
        [self, markerRef, npcRef, row, id](std::shared_ptr<engine::Asset> asset) {
          WinMinMap* window = self.get();
          engine::SceneObject* m = markerRef.get();
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
          // The marker may have been removed during the load; without a sprite the boss is not
          // shown as placed.
          if (!window || !m || !sprite) return;
          if (engine::SceneObject* icon = m->Find("Border/Icon"))
            if (auto* image = icon->GetComponent<engine::Image>()) {
              image->SetSprite(sprite);
              image->SetColor(engine::Color(1, 1, 1, 1));
            }
          if (engine::SceneObject* text = m->Find("Border/Text"))
            if (auto* label = text->GetComponent<engine::Text>()) label->SetText(Config::LocalizeText(row->copy_name));
          // Must come before PlaceWorldBoss, which returns early while the flag is false.
          window->_isCanShowWorldBossDic[id] = true;
          if (NPC* boss = npcRef.get()) window->PlaceWorldBoss(boss);
        },
        engine::AssetKind::Sprite));
  }
  // Reached only with at least one live boss; it turns on the per-frame calls from Update.
  _isWorldBossCanRefresh = true;
}

// Runs for each destroyed NPC. The refresh flag falls on the first destruction that finds no boss
// icons left, not on the one that removes the last; in between, InitWorldBossPos returns early
// when there is no boss.
void WinMinMap::ClearWorldBoss(NPC* npc) {
  if (_worldBossIconDic.empty()) {
    _isWorldBossCanRefresh = false;
    return;
  }
  if (!npc) return;
  if (engine::SceneObject* marker = GetWorldBossMarker(npc->bossid)) engine::DestroyImmediate(marker);
  _worldBossIconDic.erase(npc->bossid);
  _isCanShowWorldBossDic.erase(npc->bossid);
  _worldBossPosDic.erase(npc->bossid);
}

// A world-boss activity has opened, so the map server is asked for the bosses now out. The answer
// arrives later in OnMapGetMirrorBossInfo.
void WinMinMap::TimelimitActivityOpen(int32_t type) {
  if (type != kWorldBossActivity) return;
  MapScene* scene = Scene();
  if (scene && scene->mapClient) {
    scene->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapGetMirrorBossInfo, nullptr));
    return;
  }
  // Stopping the earlier wait leaves one routine, so several notices before the connection is
  // there lead to one request.
  _waitNetClient.Stop();
  _waitNetClient = StartRoutine(WaitNetClient());
}

// Asks once the map connection is there, looking every 0.1 s.
engine::Routine WinMinMap::WaitNetClient() {
  static const engine::WaitForSeconds step{0.1f};
  for (;;) {
    // Looked up anew on each pass, as the current scene can change while waiting.
    MapScene* scene = Scene();
    if (scene && scene->mapClient) {
      scene->mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapGetMirrorBossInfo, nullptr));
      co_return;
    }
    co_await step;
  }
}

void WinMinMap::OnTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice) {
  TimelimitActivityOpen(notice.type());
}

void WinMinMap::OnTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice) {
  TimelimitActivityClose(notice.type(), notice.data());
}

// The data is a serialized message with the closed boss's id; if it does not parse, the notice is
// dropped. Only an open world map is told, and this window's own list is left as it is until
// RemoveBossInfor.
void WinMinMap::TimelimitActivityClose(int32_t type, const std::string& data) {
  if (type != kWorldBossActivity) return;
  Pb::WorldBoss_CloseData closed;
  if (!closed.ParseFromString(data)) return;
  if (WinWorldMap* worldMap = WinWorldMap::Open()) worldMap->ClearDieWorldBoss(closed.bossid());
}

// Merges the answer into the list by boss id: a known boss gets the newer record, and bosses
// missing from the answer stay.
void WinMinMap::OnMapGetMirrorBossInfo(std::shared_ptr<Pb::Map_GetMirrorBossInfo_Response> msg) {
  if (!msg) return;
  for (const auto& npc : msg->npcs()) {
    Pb::NpcMirrorBossData boss;
    // The boss id is inside the record's extra data, so a record whose data does not parse has no
    // key and is skipped.
    if (!boss.ParseFromString(npc.extradata())) continue;
    _worldBossInforDic[boss.bossid()] = npc;
  }
  // An open world map redraws at once; one opened later can read the list through
  // GetWorldBossInfor.
  if (WinWorldMap* worldMap = WinWorldMap::Open(); worldMap && !_worldBossInforDic.empty())
    worldMap->UpdateWorldBossPos();
}
