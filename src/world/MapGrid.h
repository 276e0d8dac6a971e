#pragma once
// MapGrid: one 64 x 64 cell of an open-world map (or the one global cell of
// a small map), and what loads and unloads with it: the NPC models (through
// the map scene), the chests and postcard triggers of the tables (one per
// frame), and the tree and bush models, taken from and given back to pools
// the map keeps for its whole life.
//
// Ownership. The map's world services (MapWorld) own the cells and the
// pools; a cell's routines run on the map scene's component and end with
// it. Pooled objects stay in the scene under their pool holders.
//
// Trees. A placeholder under the cell's "Trees" object names the tree
// template to show there; its first child is the model shown. Trees and
// bushes ("tree_c" names) are filled only on frames whose count modulo 4
// is |gridX| modulo 4, so cells of neighbouring columns work on different
// frames; pooled models and cached templates fill at once on such a frame,
// only template loads spread the work. At most 24 idle models are kept per
// tree name; the 25th is destroyed.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/render/Bounds.h"
#include "tables/Rows.h"
#include "world/Chest.h"
#include "world/PostcardTrigger.h"

namespace engine {
class SceneObject;
class SceneObjectTemplate;
class Terrain;
}  // namespace engine

namespace Config {
struct ChestItem;
struct PostCardData;
}  // namespace Config

class MapWorld;

// The map-wide pools and template caches the cells share.
struct MapObjectPools {
  std::map<std::string, std::shared_ptr<engine::SceneObjectTemplate>> treesTemplates;
  std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> treePool;
  std::map<std::string, engine::Ref<engine::SceneObject>> treePoolContainerByType;
  engine::Ref<engine::SceneObject> treePoolContainer;
  std::map<std::string, std::shared_ptr<engine::SceneObjectTemplate>> chestTemplates;
  std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>> chestPool;
  engine::Ref<engine::SceneObject> chestPoolContainer;
  engine::Ref<engine::SceneObject> postcardPoolContainer;
  std::vector<engine::Ref<engine::SceneObject>> postcardPool;

  // The inactive holders "_TreePool", "_ChestPool" and "_PostcardPool"
  // (scene roots: they outlive any cell).
  void CreateHolders();
};

class MapGrid {
 public:
  static constexpr int32_t GridSize = 64;
  static constexpr int32_t kTreePoolLimit = 24;

  MapGrid(MapWorld* scene, engine::SceneObject* container, int32_t x, int32_t z, bool global);

  int32_t gridX = 0, gridZ = 0;
  engine::Ref<engine::SceneObject> container;
  engine::Ref<engine::Terrain> terrain;
  std::vector<engine::Ref<engine::SceneObject>> terrainMeshes;
  std::optional<std::vector<engine::Ref<engine::SceneObject>>> bushes;
  std::optional<std::vector<engine::Ref<engine::SceneObject>>> trees;
  engine::Ref<engine::SceneObject> treesContainer;
  engine::Ref<engine::SceneObject> NPCs;
  MapWorld* scene = nullptr;
  engine::Bounds bounds;
  bool global = false;
  std::map<int32_t, engine::Ref<Chest>> chests;
  std::map<int32_t, engine::Ref<PostcardTrigger>> postcards;
  engine::RoutineHandle c_LoadTreesRun, c_LoadBushesRun, c_LoadRun;
  engine::Ref<engine::SceneObject> chestHolder;
  engine::Ref<engine::SceneObject> PostcardTriggerHolder;

  bool InGrid(engine::Vector3 pos) const { return InGrid(pos.x, pos.z); }
  bool InGrid(float x, float z) const;
  void PrepareTrees(engine::SceneObject* allTrees);
  void Load();
  void Unload();
  void LoadTrees();
  void UnloadTrees();
  void UnloadTrees(std::optional<std::vector<engine::Ref<engine::SceneObject>>>& list);
  void CreateChest(const Config::Ptr<Config::ChestItem>& row);
  void CreatPostcardTrigger(const Config::Ptr<Config::PostCardData>& row);
  void LoadBig() {}
  void UnloadBig() {}

 private:
  bool SceneGone() const;
  engine::Component* Owner() const;
  engine::Routine LoadRun();
  engine::Routine LoadTrees_Run(std::optional<std::vector<engine::Ref<engine::SceneObject>>>* list, bool bushList);
  void FillPlaceholder(engine::SceneObject* placeholder, const std::shared_ptr<engine::SceneObjectTemplate>& tmpl);
};
