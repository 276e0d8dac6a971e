#pragma once
// MapSceneView: what the world services (cells, zones, pictures, weather)
// need of the map scene that owns them. The map scene implements it; tests
// implement it with a small component of their own.
//
// Threads: main thread only.

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Config {
struct MapData;
}

class MapSceneView {
 public:
  virtual ~MapSceneView() = default;
  // The map scene's component: the cells' routines run on it and stop with it.
  virtual engine::Component* SceneComponent() = 0;
  // The map's table row, or none before InitConfig.
  virtual const Config::MapData* MapConfig() const = 0;
  // The placeholder at the entry position while the own character does not
  // exist, or none.
  virtual engine::SceneObject* InitPosObject() const = 0;
  // The NPC models under a cell's NPC holder come and go with the cell.
  virtual void LoadNpcModel(engine::SceneObject* npcs) { (void)npcs; }
  virtual void DestroyNPCModel(engine::SceneObject* npcs) { (void)npcs; }
};
