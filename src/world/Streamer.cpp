/*
 * Keeps a grid of square zones filled around the followed object, in two steps driven by Update.
 * CheckPositionTiles changes zone states and fills zonesToLoad and zonesToUnload; ZoneAsyncManage
 * works these off over later frames, loads before unloads. A load runs through LoadZone,
 * LoadZoneRun and InstantiateZone, and every LoadZone must be matched by one LoadEnded, or
 * zoneLoadingCount stays above zero and blocks further work. The routines read the zone's state
 * again after their waits, since the position check may have changed it meanwhile. PreLoadZone
 * enters at LoadZone directly, past the queue.
 */
#include "world/Streamer.h"

#include <algorithm>
#include <cmath>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/system/LayerMask.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "world/GraphicSettings.h"
#include "world/MapWorld.h"

namespace {

// Rounds down, not toward zero, so zones keep one width across the origin: with size 64, -1 gives
// zone -1 and 1 gives zone 0. A plain cast would put both in zone 0.
int32_t FloorDiv(float value, int32_t size) { return static_cast<int32_t>(std::floor(value / static_cast<float>(size))); }

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The zone map and the sets of raw pointers into it are left out on purpose: the copy starts empty
// and its own Awake builds its zones.
Streamer::Streamer(const Streamer& other)
    : engine::Component(other),
      fullSize(other.fullSize),
      zoneSize(other.zoneSize),
      loadingRange(other.loadingRange),
      unloadingRange(other.unloadingRange),
      bundleName(other.bundleName),
      suffix(other.suffix),
      positionCheckTime(other.positionCheckTime),
      destroyDelay(other.destroyDelay),
      maxParallelSceneLoading(other.maxParallelSceneLoading),
      sceneLoadWaitFrames(other.sceneLoadWaitFrames),
      player(other.player) {}

void Streamer::Awake() {
  // Must come before the modulo and the division below, which a zero size would break.
  if (zoneSize == 0) zoneSize = 64;
  // An uneven split is only logged; the integer division then drops the remainder.
  if (fullSize % zoneSize != 0)
    Qz::Logger::LogError(Qz::Format("tileSize {0} 不能整除 fullSize {1}", zoneSize, fullSize));
  const int32_t n = fullSize / zoneSize;
  // The grid is centred on the origin. 2048 / 64 gives n = 32 and h = 16, so indices run from -16
  // to 15 on both axes. An odd n is rounded up: 5 gives h = 3 and six zones per axis, -3 to 2.
  const int32_t h = (n + 1) / 2;
  for (int32_t x = -h; x < h; ++x)
    for (int32_t z = -h; z < h; ++z) {
      auto zone = std::make_unique<StreamerZone>();
      zone->pos = {x, z};
      zones[{x, z}] = std::move(zone);
    }
}

void Streamer::Update() {
  if (!player) return;
  const auto now = static_cast<float>(engine::Time::time());
  // The position is checked at intervals, while the queues below are served every frame.
  if (now > lastCheckPosTime + positionCheckTime) {
    lastCheckPosTime = now;
    CheckPositionTiles();
  }
  ZoneAsyncManage();
}

Streamer::StreamerZone* Streamer::GetZone(engine::Vector3 pos) {
  auto it = zones.find({FloorDiv(pos.x, zoneSize), FloorDiv(pos.z, zoneSize)});
  return it == zones.end() ? nullptr : it->second.get();
}

// A position outside the grid counts as loaded, so a caller waiting on it is not held up for good.
// A zone waiting for destruction answers false although its object still stands.
bool Streamer::IsZoneLoaded(engine::Vector3 pos) {
  StreamerZone* zone = GetZone(pos);
  return !zone || zone->loadingState == LoadingState::Loaded;
}

void Streamer::CheckPositionTiles() {
  // If the followed object is gone, the last known position stays in use.
  if (engine::SceneObject* followed = player.get()) currentPos = followed->position();
  const int32_t X = FloorDiv(currentPos.x, zoneSize);
  const int32_t Z = FloorDiv(currentPos.z, zoneSize);
  // Nothing changes while the followed object stays in one zone. xPos and zPos start at INT32_MIN,
  // so the first check gets through.
  if (X == xPos && Z == zPos) return;
  xPos = X;
  zPos = Z;
  bool queued = false;
  // A square, not a circle: a range of 2 covers 5 x 5 zones, less those outside the grid.
  for (int32_t x = X - loadingRange; x <= X + loadingRange; ++x)
    for (int32_t z = Z - loadingRange; z <= Z + loadingRange; ++z) {
      auto it = zones.find({x, z});
      if (it == zones.end()) continue;
      StreamerZone* zone = it->second.get();
      if (zone->loadingState != LoadingState::Idle && zone->loadingState != LoadingState::NeedDestroy) continue;
      // The zone needs no new load. It is still in loadedZones, because only the actual
      // destruction removes it there, and its entry in zonesToUnload is dropped later because its
      // state is no longer NeedDestroy.
      if (zone->noTemplateObject || zone->zoneObject) {
        zone->loadingState = LoadingState::Loaded;
      } else {
        zone->loadingState = LoadingState::NeedLoading;
        zonesToLoad.push_back(zone);
        queued = true;
      }
    }
  if (queued) {
    auto distance = [X, Z](const StreamerZone* zone) {
      const float dx = static_cast<float>(zone->pos.first - X), dz = static_cast<float>(zone->pos.second - Z);
      return dx * dx + dz * dz;
    };
    // The whole queue is sorted again, including zones left from earlier checks, so the nearest to
    // the new position load first. Squared distances are enough for the order.
    std::stable_sort(zonesToLoad.begin(), zonesToLoad.end(),
                     [&](const StreamerZone* a, const StreamerZone* b) { return distance(a) < distance(b); });
  }
  for (StreamerZone* zone : loadedZones) {
    if (zone->loadingState == LoadingState::Idle || zone->loadingState == LoadingState::NeedDestroy) continue;
    // The unloading range is wider than the loading range by default, which stops zones at the
    // edge from flickering. With 2 and 3, zone -2 is loaded from zone 0, kept from zone 1 (3 away)
    // and marked from zone 2 (4 away).
    if (std::abs(zone->pos.first - X) <= unloadingRange && std::abs(zone->pos.second - Z) <= unloadingRange) continue;
    // There is no object to destroy, so the zone goes straight back to Idle.
    if (zone->noTemplateObject) {
      zone->loadingState = LoadingState::Idle;
      continue;
    }
    zone->loadingState = LoadingState::NeedDestroy;
    // The random part keeps zones that leave the range together from all being destroyed in one
    // frame.
    const double spread = Qz::Tools::CRandom().NextDouble() * 4.0;
    zone->doUnloadTime = static_cast<float>(engine::Time::unscaledTime() + destroyDelay + spread);
    zonesToUnload.insert(zone);
  }
}

void Streamer::ZoneAsyncManage() {
  if (!zonesToLoad.empty()) {
    // The next batch waits until the running one, preloads included, has ended.
    if (zoneLoadingCount > 0) return;
    // Counts frames down between batches: a value of 2 lets two frames pass and starts the batch
    // on the third.
    if (sceneLoadFrameNext >= 1) {
      --sceneLoadFrameNext;
      return;
    }
    sceneLoadFrameNext = sceneLoadWaitFrames;
    while (!zonesToLoad.empty() && zoneLoadingCount < maxParallelSceneLoading) {
      StreamerZone* zone = zonesToLoad.front();
      zonesToLoad.erase(zonesToLoad.begin());
      // A queued zone may have been preloaded since; it is dropped here without using up a slot of
      // the batch.
      if (zone->loadingState == LoadingState::NeedLoading) LoadZone(zone);
    }
    return;
  }
  // Destruction waits until no load is queued or running, so no zone object is removed while a
  // routine is still filling it.
  if (zoneLoadingCount > 0 || zonesToUnload.empty()) return;
  const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
  for (StreamerZone* zone : zonesToUnload) {
    // The zone came back into range; skipping it also leaves it out of the next set.
    if (zone->loadingState != LoadingState::NeedDestroy) continue;
    if (zone->doUnloadTime > now || zone->preventUnloadTime > now) {
      // Zones not yet due are gathered in a second set and swapped in afterwards, so the set being
      // walked is never altered.
      _zonesToUnload.insert(zone);
      continue;
    }
    if (engine::SceneObject* object = zone->zoneObject.get()) engine::Destroy(object);
    zone->zoneObject = nullptr;
    zone->loadingState = LoadingState::Idle;
    loadedZones.erase(zone);
  }
  std::swap(zonesToUnload, _zonesToUnload);
  _zonesToUnload.clear();
  // Raised once the last waiting zone has left the set, not after each destruction.
  if (zonesToUnload.empty()) GraphicSettings::NeedUnloadResource = true;
}

std::string Streamer::ZoneName(const StreamerZone& zone) const {
  // The suffix is argument 0 but is printed last: zone (-3, 5) with "_Big" gives "x-3_z5_Big".
  return Qz::Format("x{1}_z{2}{0}", suffix, zone.pos.first, zone.pos.second);
}

void Streamer::LoadZone(StreamerZone* zone) {
  // State and count are set before the routine starts, so the code that runs next already sees the
  // zone as loading.
  zone->loadingState = LoadingState::Loading;
  ++zoneLoadingCount;
  StartRoutine(LoadZoneRun(zone));
}

engine::Routine Streamer::LoadZoneRun(StreamerZone* zone) {
  // Held by shared pointers because the callback may outlive this routine, which stops when the
  // component is destroyed.
  auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
  auto done = std::make_shared<bool>(false);
  BundleLoader::AssetCallback callback = [answer, done](std::shared_ptr<engine::Asset> asset) {
    *answer = std::move(asset);
    *done = true;
  };
  auto load = BundleLoader::LoadAssetAsync(bundleName, ZoneName(*zone), callback,
                                           engine::AssetKind::SceneObjectTemplate);
  co_await load;
  // The load may end before its callback has run, so the flag decides when the answer can be read.
  if (!*done) {
    std::function<bool()> ready = [done] { return *done; };
    co_await engine::WaitUntil(ready);
  }
  if (zone->loadingState == LoadingState::Loading) {
    StartRoutine(InstantiateZone(zone, *answer));
  } else {
    // The zone was given up during the load; the asset is ignored but the count still has to go
    // down.
    LoadEnded();
  }
}

bool Streamer::TakesColliders(int32_t layer) {
  for (const char* name : {"Ground", "Building", "Smallthings", "Default", "Water", "DeepWater"})
    if (engine::LayerMask::NameToLayer(name) == layer) return true;
  return false;
}

engine::Routine Streamer::InstantiateZone(StreamerZone* zone, std::shared_ptr<engine::Asset> asset) {
  auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  // A failed load and an asset of another kind both end here. The zone is finished as usual so
  // that the count goes down.
  if (!tmpl) {
    zone->noTemplateObject = true;
    FinishZone(zone);
    co_return;
  }
  float d = 0;
  if (player) {
    const float half = static_cast<float>(zoneSize / 2);
    const engine::Vector3 centre{static_cast<float>(zone->pos.first * zoneSize) + half, currentPos.y,
                                 static_cast<float>(zone->pos.second * zoneSize) + half};
    const float dx = centre.x - currentPos.x, dz = centre.z - currentPos.z;
    // Measured from the last checked position to the zone's centre. With size 64 and the player at
    // (32, 32), zone (1, 0) is 64 away and waits 0.1 s, zone (2, 0) is 128 away and waits 0.3 s.
    // Without a player d stays 0 and there is no wait.
    d = std::sqrt(dx * dx + dz * dz);
    const float size = static_cast<float>(zoneSize);
    static const engine::WaitForSeconds near{0.1f};
    static const engine::WaitForSeconds far{0.3f};
    if (d < size)
      co_await engine::NextFrame{};
    else if (d < 2 * size)
      co_await near;
    else
      co_await far;
  }
  // A preload can load a zone that already has an object; the old one stands until its replacement
  // is about to be built.
  if (engine::SceneObject* old = zone->zoneObject.get()) engine::Destroy(old);
  const engine::Vector3 where = tmpl->root().localPosition;
  MapWorld* world = MapWorld::Current();
  engine::SceneObject* parent = world ? world->ZoneContainerAt(where) : nullptr;
  engine::SceneObject* zoneObject = engine::SceneObject::Create(tmpl->name(), parent);
  zoneObject->SetPosition(where);
  zone->zoneObject = zoneObject;
  // The object may be destroyed during the waits below, so it is looked up again through this
  // reference before each use.
  engine::Ref<engine::SceneObject> zoneRef = zoneObject;

  // One child copied at a time. The zone's terrain (the first one in the
  // template) is drawn as meshes: its height map is off, with the current
  // preset's pixel error and no base map. The template's tree is read anew
  // after every wait: an unloaded bundle leaves it empty.
  bool terrainSet = false;
  for (size_t i = 0; i < tmpl->root().children.size(); ++i) {
    // Skipped children also skip the waits at the end of the loop.
    if (EndsWith(tmpl->root().children[i].name, "_collision")) continue;
    if (engine::SceneObject* target = zoneRef.get()) {
      if (engine::SceneObject* copy = engine::InstantiateChild(*tmpl, i, target)) {
        if (!terrainSet)
          if (auto* terrain = copy->GetComponentInChildren<engine::Terrain>(true)) {
            terrainSet = true;
            terrain->SetDrawHeightmap(false);
            terrain->SetHeightmapPixelError(GraphicSettings::qualitySetting().heightmapPixelError);
            terrain->SetBasemapDistance(0);
          }
        // Colliders on objects without a renderer are removed, inactive ones included. This
        // happens at once, so they are gone before the tagging call below.
        for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true))
          if (!collider->gameObject()->GetComponent<engine::Renderer>()) engine::DestroyImmediate(collider);
        Qz::Tools::AddNavMeshTagToChildren(copy, false, TakesColliders(copy->layer()));
      }
    }
    // The index counts skipped children too. Four copied children cost two frames (after 0 and 2),
    // and six when the zone is more than one zone size away.
    if (i % 2 == 0) co_await engine::NextFrame{};
    if (d > static_cast<float>(zoneSize)) co_await engine::NextFrame{};
    // Ending without FinishZone keeps the new state, such as NeedDestroy, instead of overwriting
    // it with Loaded. The part already built stays in zoneObject, where the unload step finds it.
    if (zone->loadingState != LoadingState::Loading) {
      LoadEnded();
      co_return;
    }
  }
  if (engine::SceneObject* target = zoneRef.get()) Qz::Tools::AddIOClod(target, Qz::Tools::LayerMasks().AllWater);
  co_await engine::NextFrame{};
  FinishZone(zone);
}

void Streamer::FinishZone(StreamerZone* zone) {
  // Set before LoadEnded, which may broadcast, so a listener asking IsZoneLoaded gets the new
  // answer.
  zone->loadingState = LoadingState::Loaded;
  loadedZones.insert(zone);
  LoadEnded();
}

void Streamer::LoadEnded() {
  --zoneLoadingCount;
  IdleTest();
}

void Streamer::IdleTest() {
  // Zones still queued hold the event back between batches. It can fire many times in a map's
  // life.
  if (zoneLoadingCount == 0 && zonesToLoad.empty()) Messenger::Broadcast(GlobalEvent_Type::地图_建筑加载完成);
}

// Starts the loads at once, whatever the zones' states and the batch limit, and returns before
// they finish; the caller can watch the returned zone's state. Null means the position is outside
// the grid. A range of 1 covers up to 3 x 3 zones, and their objects are kept for at least 30
// seconds from the call.
Streamer::StreamerZone* Streamer::PreLoadZone(engine::Vector3 pos, int32_t range) {
  StreamerZone* centre = GetZone(pos);
  if (!centre) return nullptr;
  const float until = static_cast<float>(engine::Time::realtimeSinceStartup()) + 30;
  centre->preventUnloadTime = until;
  LoadZone(centre);
  if (range > 0) {
    for (auto& [key, zone] : zones) {
      if (zone.get() == centre) continue;
      if (std::abs(key.first - centre->pos.first) > range || std::abs(key.second - centre->pos.second) > range)
        continue;
      zone->preventUnloadTime = until;
      LoadZone(zone.get());
    }
  }
  return centre;
}

void Streamer::Register() {
  // The player is not among these fields, so Update does nothing until code sets it.
  engine::SerializedFields::Register<Streamer>("Streamer")
      .Field("fullSize", &Streamer::fullSize)
      .Field("zoneSize", &Streamer::zoneSize)
      .Field("loadingRange", &Streamer::loadingRange)
      .Field("unloadingRange", &Streamer::unloadingRange)
      .Field("bundleName", &Streamer::bundleName)
      .Field("suffix", &Streamer::suffix)
      .Field("positionCheckTime", &Streamer::positionCheckTime)
      .Field("destroyDelay", &Streamer::destroyDelay)
      .Field("maxParallelSceneLoading", &Streamer::maxParallelSceneLoading)
      .Field("sceneLoadWaitFrames", &Streamer::sceneLoadWaitFrames);
}
