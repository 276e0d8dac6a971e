/*
 * Divides the map into 64-unit cells, finds the cell for a position and keeps the cells around the
 * viewer loaded. BuildZones has to fill the grid first; StreamStep then takes the viewer's point,
 * compares the neighbourhoods of the old and new cell and loads or unloads only the difference.
 * Cells are owned by the zones map, while currentZone and the neighbour lists hold plain pointers
 * into it. Preloading uses the same lookup to make terrain and streamer content ready around a
 * position.
 */
#include "world/MapWorld.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterManager.h"
#include "boot/main/Main.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/MapTables.h"
#include "ui/models/ModelServices.h"
#include "world/GraphicSettings.h"
#include "world/Streamer.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"

namespace {

// A point beyond the range of a zone index (a position from the server at
// infinity or far out) lies in the outermost one, which no map has.
int32_t ZoneIndex(float v) { return engine::SaturateCast<int32_t>(std::floor(v * 0.015625f)); }

// The direct child of that name, made (local placement kept) when missing.
engine::SceneObject* FindOrCreate(engine::SceneObject* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
  return engine::SceneObject::Create(name, parent);
}

engine::SceneObject* ChildNamed(engine::SceneObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
  return nullptr;
}

void PrepareCell(MapGrid& cell, engine::SceneObject* container) {
  if (auto* terrain = container->GetComponentInChildren<engine::Terrain>(true)) cell.terrain = terrain;
  if (engine::SceneObject* mesh = ChildNamed(container, "Mesh")) cell.terrainMeshes.emplace_back(mesh);
  cell.PrepareTrees(ChildNamed(container, "Trees"));
}

// The newest map world while it lives: the monster-area tip's hook and the
// streamers' zone cells read it.
MapWorld* g_tipWorld = nullptr;

}  // namespace

MapWorld::MapWorld(MapSceneView& sceneView) : view(sceneView) {
  g_tipWorld = this;
}

MapWorld* MapWorld::Current() { return g_tipWorld; }

MapWorld::~MapWorld() {
  // A new world may be made before the old one dies; the check keeps the old destructor from
  // clearing the newer world's entry.
  if (g_tipWorld == this) {
    g_tipWorld = nullptr;
  }
}

bool MapWorld::SceneAlive() const {
  if (!sceneRef_) {
    // Taken on first use: the scene's component may still be under
    // construction when its world is made.
    if (engine::Component* component = view.SceneComponent()) const_cast<MapWorld*>(this)->sceneRef_ = component;
  }
  return static_cast<bool>(sceneRef_);
}

int32_t MapWorld::MapId() const {
  const Config::MapData* map = view.MapConfig();
  return map ? map->map_id : 0;
}

// ---------------------------------------------------------------- the grid

void MapWorld::BuildZones(engine::SceneObject* zonesRoot, int32_t sizeX, int32_t sizeZ) {
  zones.clear();
  // currentZone points into the map just cleared, so it must be dropped with it; a null one also
  // makes the next StreamStep load the whole neighbourhood afresh.
  currentZone = nullptr;
  if (!zonesRoot) {
    engine::SceneObject* global = engine::SceneObject::FindRootByPath("GlobalZone");
    if (!global) global = engine::SceneObject::Create("GlobalZone");
    auto cell = std::make_unique<MapGrid>(this, global, 0, 0, true);
    engine::SceneObject* npcs = ChildNamed(global, "NPCs");
    cell->NPCs = npcs ? npcs : engine::SceneObject::Create("NPCs", global);
    cell->PrepareTrees(ChildNamed(global, "Trees"));
    zones[{0, 0}] = std::move(cell);
    return;
  }
  // 0.015625 is 1/64. The count is rounded up to an even number so that the loops can run equally
  // far to both sides of the origin: size 300 gives 4.69, then 5, then 6, hence indices -3 to 2.
  auto count = [](int32_t size) {
    int32_t n = static_cast<int32_t>(std::ceil(static_cast<float>(size) * 0.015625f));
    return n % 2 != 0 ? n + 1 : n;
  };
  const int32_t a = count(sizeX), b = count(sizeZ);
  for (int32_t z = -b / 2; z < b / 2; ++z)
    for (int32_t x = -a / 2; x < a / 2; ++x) {
      // Cells are grouped by eights under a common parent. Floor, unlike integer division, rounds
      // down for negative indices: x = -3 gives -0.375, then -1, so gx is -8 and the cell joins
      // the group of -8 to -1, not the one starting at 0.
      const int32_t gx = static_cast<int32_t>(std::floor(x * 0.125)) * 8;
      const int32_t gz = static_cast<int32_t>(std::floor(z * 0.125)) * 8;
      engine::SceneObject* group = FindOrCreate(zonesRoot, Qz::Format("x{0}~{1}  z{2}~{3}", gx, gx + 7, gz, gz + 7));
      engine::SceneObject* container = FindOrCreate(group, Qz::Format("x{0}_z{1}", x, z));
      auto cell = std::make_unique<MapGrid>(this, container, x, z, false);
      PrepareCell(*cell, container);
      cell->NPCs = engine::SceneObject::Create("NPCs", container);
      zones[{x, z}] = std::move(cell);
    }
}

MapGrid* MapWorld::GetZoneAtPos(engine::Vector3 pos) const {
  if (zones.empty()) {
    Qz::Logger::LogError("no zones??");
    return nullptr;
  }
  if (zones.size() == 1) return zones.begin()->second.get();
  // Floor puts x = -10 in index -1, the cell from -64 up to 0; truncation would put it in cell 0.
  // Outside the grid the answer is null.
  auto it = zones.find({ZoneIndex(pos.x), ZoneIndex(pos.z)});
  return it == zones.end() ? nullptr : it->second.get();
}

void MapWorld::GetZoneNeighbors(const MapGrid* zone, std::vector<MapGrid*>& neighbors, int32_t range) const {
  neighbors.clear();
  if (!zone) return;
  const int32_t gx = zone->gridX, gz = zone->gridZ;
  for (int32_t x = gx - range; x <= gx + range; ++x)
    for (int32_t z = gz - range; z <= gz + range; ++z) {
      // From range 3 on the corners are cut to make a disc: at range 3 the offset (3, 1) gives 10
      // > 9 and is skipped, (2, 2) gives 8 and stays. Smaller ranges keep the full square, so
      // range 1 yields up to nine cells, the zone itself included.
      if (range >= 3 && (gx - x) * (gx - x) + (gz - z) * (gz - z) > range * range) continue;
      auto it = zones.find({x, z});
      if (it != zones.end()) neighbors.push_back(it->second.get());
    }
}

engine::SceneObject* MapWorld::ZoneContainerAt(engine::Vector3 pos) const {
  if (zones.empty()) return nullptr;
  MapGrid* cell = GetZoneAtPos(pos);
  return cell ? cell->container.get() : nullptr;
}

// ---------------------------------------------------------------- preloads and streamers

void MapWorld::PreloadTerrainMesh(engine::Vector3 pos, int32_t zoneSize) {
  MapGrid* zone = GetZoneAtPos(pos);
  if (!zone) return;
  if (zoneSize < 1) {
    preloadZones.assign(1, zone);
  } else {
    GetZoneNeighbors(zone, preloadZones, zoneSize);
  }
  if (!IOCcam::EnableIOC) return;
  for (MapGrid* cell : preloadZones)
    for (const auto& mesh : cell->terrainMeshes)
      if (engine::SceneObject* object = mesh.get())
        for (IOClod* culler : object->GetComponentsInChildren<IOClod>(true)) culler->UnHide(1);
}

Streamer::StreamerZone* MapWorld::PreLoadBigObj(engine::Vector3 pos, int32_t zoneSize) {
  PreloadTerrainMesh(pos, zoneSize);
  for (const auto& ref : mapStreamers) {
    Streamer* streamer = ref.get();
    if (!streamer || streamer->loadingRange <= 1) continue;
    return streamer->PreLoadZone(pos, zoneSize);
  }
  return nullptr;
}

bool MapWorld::IsStreamerLoaded(engine::Vector3 pos) const {
  for (const auto& ref : mapStreamers)
    if (Streamer* streamer = ref.get(); streamer && !streamer->IsZoneLoaded(pos)) return false;
  // Reached also when no streamer is registered or the registered ones are gone: nothing is left
  // to wait for.
  return true;
}

void MapWorld::SetStreamerPlayer(engine::SceneObject* tran) {
  // The list is rebuilt from the whole scene, so streamers that appear later are unknown here
  // until the next call.
  mapStreamers.clear();
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) return;
  for (engine::SceneObject* root : runtime->scene().GetRootObjects())
    for (Streamer* streamer : root->GetComponentsInChildren<Streamer>(true)) {
      streamer->player = tran;
      mapStreamers.emplace_back(streamer);
    }
}

// ---------------------------------------------------------------- streaming

std::optional<engine::Vector3> MapWorld::StreamReference() const {
  Main* main = Main::Existing();
  engine::Camera* camera = main ? main->m_MainCamera.get() : nullptr;
  if (camera && CharacterManager::MyCharacterObject()) return camera->gameObject()->position();
  if (engine::SceneObject* start = view.InitPosObject()) return start->position();
  return std::nullopt;
}

void MapWorld::StreamStep() {
  const std::optional<engine::Vector3> reference = StreamReference();
  if (!reference) return;
  MapGrid* zone = GetZoneAtPos(*reference);
  // Outside the grid zone is null: its lists come out empty, so the cells around the old zone are
  // unloaded, and the next step outside returns here.
  if (zone == currentZone) return;
  const int32_t treeRange = GraphicSettings::quality_level >= GraphicSettings::Level::Medium ? 4 : 3;
  // All four lists must be built while currentZone is still the old cell. A step from x = 0 to x =
  // 1 at the same z, well inside the grid, unloads the three near cells at x = -1, loads the three
  // at x = 2 and leaves the other six alone.
  GetZoneNeighbors(currentZone, zoneNeighborsOld, 1);
  GetZoneNeighbors(zone, zoneNeighborsNew, 1);
  GetZoneNeighbors(currentZone, zoneNeighborsOldBig, treeRange);
  GetZoneNeighbors(zone, zoneNeighborsNewBig, treeRange);
  auto holds = [](const std::vector<MapGrid*>& list, MapGrid* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
  };
  for (MapGrid* cell : zoneNeighborsOld)
    if (!holds(zoneNeighborsNew, cell)) cell->Unload();
  for (MapGrid* cell : zoneNeighborsNew)
    if (!holds(zoneNeighborsOld, cell)) cell->Load();
  for (MapGrid* cell : zoneNeighborsOldBig)
    if (!holds(zoneNeighborsNewBig, cell)) cell->UnloadTrees();
  for (MapGrid* cell : zoneNeighborsNewBig)
    if (!holds(zoneNeighborsOldBig, cell)) cell->LoadTrees();
  currentZone = zone;
}

void MapWorld::FrameStep2() {
  MonsterAreaStep();
  WeatherClockStep();
}
