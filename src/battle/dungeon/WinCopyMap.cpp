/*
 * Fills a window with the picture of the current dungeon map and keeps the player's and the
 * monsters' markers in step with the world. Awake resolves the nodes; Start loads the picture,
 * creates the markers and places the player once before the first Update. Monster markers pass
 * through two stages: InitMonster creates them unready and starts an icon load, and the load's
 * callback calls SetInitOver, which adds them to ready_. UpdateRolePos then moves only the entries
 * of ready_, frame by frame. Scene, mini map and actors are looked up anew for each pass, and a
 * missing one ends that step quietly.
 */
#include "battle/dungeon/WinCopyMap.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tables/DungeonTables.h"
#include "tables/NpcTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"
#include "world/WinMinMap.h"

namespace {

// Looked up per call, so no scene pointer is kept across a map change. The result can be null, and
// the callers here test it.
MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

// Moves the marker to the picture's pixel of `at`. `last` is the pixel it
// was put on: a marker already there is left alone (moving a rect transform
// re-syncs it with its parent).
void Place(engine::RectTransform* rect, const MapWorld& world, engine::Vector2 size, engine::Vector3 at,
           engine::Vector2Int& last, bool& placed) {
  if (!rect) return;
  const engine::Vector2Int p = world.GetPosInImage(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y), at);
  // `placed` is needed besides `last`: a fresh marker's `last` is (0, 0), so a first target of
  // exactly (0, 0) would otherwise count as reached and the marker would keep its old position.
  if (placed && p == last) return;
  rect->SetAnchoredPosition({static_cast<float>(p.x), static_cast<float>(p.y)});
  last = p;
  placed = true;
}

}  // namespace

void WinCopyMap::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();
  // The order matters: RolePos and MonsterPosGroup are searched under _map, PosText and UserIcon
  // under _rolePos.
  _map = templateparts::NodeRef(root, "Map");
  _rolePos = templateparts::NodeRef(_map.get(), "RolePos");
  if (engine::SceneObject* text = _rolePos ? _rolePos->Find("PosText") : nullptr)
    _rolePosText = engine::Ref<engine::Text>(text->GetComponent<engine::Text>());
  _roleIcon = templateparts::NodeRef(_rolePos.get(), "UserIcon");
  _monsterPosGroup = templateparts::NodeRef(_map.get(), "MonsterPosGroup");
}

void WinCopyMap::Start() {
  MainWin::Start();
  LoadMap();
  InitMonster();
  UpdateRolePos();
  engine::Ref<WinCopyMap> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (WinCopyMap* w = self.get()) w->Close();
                   }));
}

void WinCopyMap::Update() {
  MainWin::Update();
  UpdateRolePos();
}

void WinCopyMap::LoadMap() {
  MapScene* scene = Scene();
  if (!scene || !scene->world || !scene->world->copyZone || !_map) return;
  auto* image = _map->GetComponent<engine::Image>();
  if (!image) return;
  ChangeSpriteAsync("minmap", scene->world->copyZone->Copymap_res, image, true, true);
}

void WinCopyMap::InitMonster() {
  MapScene* scene = Scene();
  WinMinMap* mini = WinMinMap::Instance.get();
  // Start calls this once and Update does not retry, so the mini map and the actors must exist by
  // then for any marker to appear.
  if (!scene || !scene->mapConfig || scene->mapConfig->map_type != 2 || !mini || !CharacterManager::Exists()) return;
  engine::SceneObject* markerTemplate = mini->MonsterMarkerTemplate();
  if (!markerTemplate || !_monsterPosGroup) return;
  CharacterManager& actors = CharacterManager::Singleton();
  for (int64_t id : actors.npcOrder) {
    NPC* npc = actors.GetNpcById(id);
    if (!npc || npc->npc_type != 8) continue;
    engine::SceneObject* marker = engine::Instantiate(markerTemplate, _monsterPosGroup.get());
    marker->SetActive(true);
    marker->SetName(std::to_string(id));
    if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D({0, 0, 0});
    marker->SetLocalRotation(engine::Quaternion::identity());
    marker->SetLocalScale({1, 1, 1});
    engine::SceneObject* icon = marker->childCount() > 0 ? marker->GetChild(0) : nullptr;
    // The dictionary holds the icon, which is the marker's first child, and not the marker itself;
    // SetInitOver climbs back to the marker through parent().
    _monsterIconDic[id] = engine::Ref<engine::RectTransform>(icon ? icon->GetComponent<engine::RectTransform>() : nullptr);
    _isCanShowMonsterDic[id] = false;
    auto spot = Config::CopyBattleData::GetCopyBattleData(npc->bossid);
    // Without a battle row, an icon or a config no load is started: the marker stays unready and
    // UpdateRolePos leaves it at the group's origin.
    if (!spot || !icon || !npc->config) continue;
    const float scale = spot->unit_type == 1 ? kSmallMonsterScale : 1.f;
    auto* image = icon->GetComponent<engine::Image>();
    engine::Ref<WinCopyMap> self(this);
    // The load can finish after the window or the marker is gone, so the callback holds Refs and
    // tests each one before use.
    engine::Ref<engine::SceneObject> heldIcon(icon);
    engine::Ref<engine::Image> heldImage(image);
    StartRoutine(BundleLoader::LoadAssetAsync(
        "copymonster_icon", npc->config->icon_name,
        [self, heldIcon, heldImage, scale, id](std::shared_ptr<engine::Asset> asset) {
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
          if (!sprite) return;
          if (engine::Image* i = heldImage.get()) i->SetSprite(sprite);
          if (engine::SceneObject* i = heldIcon.get()) i->SetLocalScale({scale, scale, scale});
          if (WinCopyMap* w = self.get()) w->SetInitOver(id);
        },
        engine::AssetKind::Sprite));
  }
}

void WinCopyMap::SetInitOver(int64_t id) {
  auto it = _isCanShowMonsterDic.find(id);
  // An unknown or already ready id is ignored, which keeps ready_ at one entry per id at most.
  if (it == _isCanShowMonsterDic.end() || it->second) return;
  it->second = true;
  // The per-frame pass walks the ready markers in the registry's order.
  auto icon = _monsterIconDic.find(id);
  engine::SceneObject* marker = icon != _monsterIconDic.end() && icon->second ? icon->second->gameObject()->parent() : nullptr;
  ready_.push_back({id, engine::Ref<engine::RectTransform>(marker ? marker->GetComponent<engine::RectTransform>() : nullptr)});
  if (!CharacterManager::Exists()) return;
  const auto& order = CharacterManager::Singleton().npcOrder;
  // Loads finish in any order, so the list is sorted again after each arrival. With npcOrder 7, 3,
  // 9 and icons arriving as 9 then 7, ready_ becomes 7, 9. An id no longer in npcOrder ranks past
  // the end and goes last.
  auto rank = [&](int64_t key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
  std::stable_sort(ready_.begin(), ready_.end(), [&](const Ready& a, const Ready& b) { return rank(a.id) < rank(b.id); });
}

void WinCopyMap::UpdateRolePos() {
  MapScene* scene = Scene();
  WinMinMap* mini = WinMinMap::Instance.get();
  if (!scene || !scene->world || !mini || !CharacterManager::Exists()) return;
  CharacterManager& actors = CharacterManager::Singleton();
  Player* me = actors.myCharacter.get();
  if (!me) return;
  auto* area = _map ? _map->GetComponent<engine::RectTransform>() : nullptr;
  if (!area) return;
  // The size is read on each pass because GetPosInImage scales to it; after a resize the pixels
  // differ and Place moves the markers again.
  const engine::Rect r = area->rect();
  const engine::Vector2 size{r.width, r.height};
  const MapWorld& world = *scene->world;
  if (_rolePosText && _rolePosText->text() != mini->PosText()) _rolePosText->SetText(mini->PosText());
  if (_rolePos)
    Place(_rolePos->GetComponent<engine::RectTransform>(), world, size, me->gameObject()->position(), rolePixel_, rolePlaced_);
  if (_roleIcon)
    if (engine::SceneObject* arrow = mini->RoleArrow()) _roleIcon->SetRotation(arrow->rotation());
  for (Ready& entry : ready_) {
    NPC* npc = actors.GetNpcById(entry.id);
    engine::RectTransform* marker = entry.marker.get();
    // An NPC that is gone leaves its entry in ready_ and its marker at the last pixel.
    if (!npc || !marker) continue;
    Place(marker, world, size, npc->gameObject()->position(), entry.pixel, entry.placed);
  }
}
