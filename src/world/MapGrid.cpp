/*
 * Fills one map cell with its objects and empties it again, recycling models through the pools
 * shared by all cells of the map. Load starts a routine that creates chests, then postcard
 * triggers, and finally starts the bush routine; trees have their own LoadTrees and UnloadTrees.
 * Unload stops the running routines before it parks the objects, so nothing is added to a cell
 * being emptied. Since the scene or a pooled object can vanish between frames, both are checked
 * again after waits.
 */
#include "world/MapGrid.h"

#include <cstdlib>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/MapObjectTables.h"
#include "tables/RewardTables.h"
#include "world/MapWorld.h"

namespace {

// Inactive, so whatever is parked below it is hidden without being switched off itself and shows
// again once it moves under an active parent.
engine::SceneObject* MakeHolder(const char* name) {
  engine::SceneObject* holder = engine::SceneObject::Create(name);
  holder->SetActive(false);
  return holder;
}

}  // namespace

void MapObjectPools::CreateHolders() {
  treePoolContainer = MakeHolder("_TreePool");
  chestPoolContainer = MakeHolder("_ChestPool");
  postcardPoolContainer = MakeHolder("_PostcardPool");
}

MapGrid::MapGrid(MapWorld* owner, engine::SceneObject* cellContainer, int32_t x, int32_t z, bool isGlobal)
    : gridX(x), gridZ(z), container(cellContainer), scene(owner), global(isGlobal) {
  if (global) {
    bounds = engine::Bounds({0, 0, 0}, {999999, 1, 999999});
  } else {
    // Bounds take a centre and a size, so half a cell is added: gridX 2 gives centre 160 and
    // covers x from 128 to 192.
    bounds = engine::Bounds({static_cast<float>(GridSize * x + 32), 0, static_cast<float>(GridSize * z + 32)},
                            {static_cast<float>(GridSize), 1, static_cast<float>(GridSize)});
  }
}

bool MapGrid::InGrid(float x, float z) const {
  const engine::Vector3 lo = bounds.min(), hi = bounds.max();
  // Height plays no part; only x and z are compared.
  return x >= lo.x && x <= hi.x && z >= lo.z && z <= hi.z;
}

bool MapGrid::SceneGone() const { return !scene || !scene->SceneAlive(); }

// Reads through scene, so callers check SceneGone first.
engine::Component* MapGrid::Owner() const { return scene->view.SceneComponent(); }

void MapGrid::PrepareTrees(engine::SceneObject* allTrees) {
  treesContainer = allTrees;
  if (!allTrees) return;
  for (int i = 0; i < allTrees->childCount(); ++i) {
    engine::SceneObject* child = allTrees->GetChild(i);
    // Tests the start of the name: "tree_c1" is a bush, "tree_a1" a tree. A list without members
    // stays unset, and loading and unloading then skip it.
    auto& list = child->name().rfind("tree_c", 0) == 0 ? bushes : trees;
    if (!list) list.emplace();
    list->emplace_back(child);
  }
}

// ---------------------------------------------------------------- NPCs, chests and postcards

void MapGrid::Load() {
  if (SceneGone()) return;
  scene->view.LoadNpcModel(NPCs.get());
  // A second Load during a run does not start another one, which would create the same chests
  // twice.
  if (!c_LoadRun.IsRunning()) c_LoadRun = Owner()->StartRoutine(LoadRun());
}

engine::Routine MapGrid::LoadRun() {
  const int32_t mapId = scene->MapId();
  if (const Config::Rows<Config::ChestItem>* chestRows = Config::ChestItem::GetMapAllChests(mapId)) {
    // A copy, because the loop pauses for a frame after each chest and must not depend on the
    // table's own list meanwhile.
    const Config::Rows<Config::ChestItem> rows = *chestRows;
    for (const auto& row : rows) {
      if (!row || !InGrid(row->Pos())) continue;
      CreateChest(row);
      co_await engine::NextFrame{};
    }
  }
  const Config::Rows<Config::PostCardData> postcardRows = Config::PostCardData::GetPostCards(mapId);
  for (const auto& row : postcardRows) {
    if (!row || !InGrid(row->Pos())) continue;
    CreatPostcardTrigger(row);
    co_await engine::NextFrame{};
  }
  if (!c_LoadBushesRun.IsRunning()) c_LoadBushesRun = Owner()->StartRoutine(LoadTrees_Run(&bushes, true));
  c_LoadRun = {};
}

void MapGrid::CreateChest(const Config::Ptr<Config::ChestItem>& row) {
  engine::SceneObject* cell = container.get();
  if (!chestHolder && cell) chestHolder = engine::SceneObject::Create("Chests", cell);
  const std::string& name = Qz::Tools::GetStaticIntString(row->chest_model);
  MapObjectPools& pools = scene->pools;
  engine::SceneObject* object = nullptr;
  auto pooled = pools.chestPool.find(name);
  // Pooled references can have died, so entries are popped until a live one turns up or the pool
  // is empty.
  while (pooled != pools.chestPool.end() && !pooled->second.empty() && !object) {
    object = pooled->second.back().get();
    pooled->second.pop_back();
  }
  if (object) {
    object->SetParent(chestHolder.get(), false);
  } else {
    auto& tmpl = pools.chestTemplates[name];
    if (!tmpl) tmpl = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("chest_model", name);
    if (!tmpl) {
      // tmpl refers to the entry erased here, so it must not be used afterwards. Erasing leaves no
      // empty entry behind, and the next chest of this model tries the load again.
      pools.chestTemplates.erase(name);
      Qz::Logger::LogError(Qz::Format("宝箱模型 {0} 未找到！！", row->chest_model));
      return;
    }
    object = engine::Instantiate(*tmpl, chestHolder.get());
    if (!object) return;
  }
  // A pooled object comes without a Chest, since Unload destroys that component; reused and new
  // objects therefore take the same path from here.
  auto* chest = object->AddComponent<Chest>();
  chest->Init(row);
  chests[row->chest_id] = chest;
  Qz::Tools::AddIOClod(object, 0);
}

void MapGrid::CreatPostcardTrigger(const Config::Ptr<Config::PostCardData>& row) {
  engine::SceneObject* cell = container.get();
  if (!PostcardTriggerHolder && cell) PostcardTriggerHolder = engine::SceneObject::Create("PostcardTrigger", cell);
  MapObjectPools& pools = scene->pools;
  PostcardTrigger* trigger = nullptr;
  while (!pools.postcardPool.empty() && !trigger) {
    engine::SceneObject* object = pools.postcardPool.back().get();
    pools.postcardPool.pop_back();
    if (!object) continue;
    object->SetName(row->Postcard_name);
    object->SetParent(PostcardTriggerHolder.get(), false);
    // Unlike chests, pooled postcard objects keep their component, and Init gives it the new row.
    trigger = object->GetComponent<PostcardTrigger>();
    if (!trigger) trigger = object->AddComponent<PostcardTrigger>();
  }
  if (!trigger) {
    engine::SceneObject* object = engine::SceneObject::Create(row->Postcard_name, PostcardTriggerHolder.get());
    trigger = object->AddComponent<PostcardTrigger>();
  }
  trigger->Init(row);
  postcards[row->Postcard_id] = trigger;
}

void MapGrid::Unload() {
  if (SceneGone()) return;
  scene->view.DestroyNPCModel(NPCs.get());
  if (c_LoadRun.IsRunning()) c_LoadRun.Stop();
  c_LoadRun = {};
  MapObjectPools& pools = scene->pools;
  // The pool is keyed by the model name, which comes from the chest's config; it and the object
  // are read before the component is destroyed.
  for (auto& [id, ref] : chests) {
    Chest* chest = ref.get();
    if (!chest) continue;
    engine::SceneObject* object = chest->gameObject();
    const std::string& name = Qz::Tools::GetStaticIntString(chest->config ? chest->config->chest_model : 0);
    pools.chestPool[name].emplace_back(object);
    Qz::Tools::RemoveIOClod(object);
    object->SetParent(pools.chestPoolContainer.get(), false);
    engine::DestroyImmediate(chest);
  }
  chests.clear();
  for (auto& [id, ref] : postcards) {
    PostcardTrigger* trigger = ref.get();
    if (!trigger) continue;
    engine::SceneObject* object = trigger->gameObject();
    pools.postcardPool.emplace_back(object);
    object->SetParent(pools.postcardPoolContainer.get(), false);
  }
  postcards.clear();
  // Trees are not touched here; they go through UnloadTrees.
  UnloadTrees(bushes);
}

// ---------------------------------------------------------------- trees and bushes

void MapGrid::LoadTrees() {
  if (SceneGone() || c_LoadTreesRun.IsRunning()) return;
  c_LoadTreesRun = Owner()->StartRoutine(LoadTrees_Run(&trees, false));
}

void MapGrid::FillPlaceholder(engine::SceneObject* placeholder,
                              const std::shared_ptr<engine::SceneObjectTemplate>& tmpl) {
  engine::SceneObject* model = engine::Instantiate(*tmpl, placeholder);
  if (!model) {
    Qz::Logger::LogError("树创建失败：" + placeholder->name());
    return;
  }
  Qz::Tools::ChangeLayers(model, "Tree");
}

engine::Routine MapGrid::LoadTrees_Run(std::optional<std::vector<engine::Ref<engine::SceneObject>>>* list,
                                       bool bushList) {
  if (!SceneGone() && *list) {
    // A cell with gridX -5 gets phase 1 and works on frames 1, 5, 9 and so on.
    const int64_t phase = std::abs(gridX) % 4;
    // Iterates over a copy, as the routine can be suspended in the middle of the list.
    const std::vector<engine::Ref<engine::SceneObject>> placeholders = **list;
    for (const auto& ref : placeholders) {
      while (engine::Time::frameCount() % 4 != phase) co_await engine::NextFrame{};
      if (SceneGone()) break;
      engine::SceneObject* placeholder = ref.get();
      if (!placeholder) continue;
      const std::string name = placeholder->name();
      MapObjectPools& pools = scene->pools;
      auto pooled = pools.treePool.find(name);
      engine::SceneObject* model = nullptr;
      while (pooled != pools.treePool.end() && !pooled->second.empty() && !model) {
        model = pooled->second.back().get();
        pooled->second.pop_back();
      }
      if (model) {
        model->SetParent(placeholder, false);
        model->SetLocalPosition(engine::Vector3::zero());
        model->SetLocalRotation(engine::Quaternion::identity());
        continue;
      }
      auto cached = pools.treesTemplates.find(name);
      if (cached == pools.treesTemplates.end()) {
        // The callback shares ownership of the slot, so an answer arriving after the routine was
        // stopped still has a valid place to go.
        auto answer = std::make_shared<std::shared_ptr<engine::Asset>>();
        BundleLoader::AssetCallback store = [answer](std::shared_ptr<engine::Asset> asset) { *answer = std::move(asset); };
        auto load = BundleLoader::LoadAssetAsync("trees", name, store, engine::AssetKind::SceneObjectTemplate);
        co_await load;
        if (SceneGone()) break;
        // A failed load stores null, so this name is not requested again and its placeholders stay
        // empty. If another cell loaded the same name meanwhile, the entry is simply replaced.
        cached = pools.treesTemplates
                     .insert_or_assign(name, std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*answer))
                     .first;
        // Fetched again because the placeholder may have been destroyed during the load.
        placeholder = ref.get();
        if (!placeholder) continue;
      }
      if (cached->second) FillPlaceholder(placeholder, cached->second);
    }
  }
  if (!SceneGone()) (bushList ? c_LoadBushesRun : c_LoadTreesRun) = {};
}

void MapGrid::UnloadTrees() { UnloadTrees(trees); }

void MapGrid::UnloadTrees(std::optional<std::vector<engine::Ref<engine::SceneObject>>>& list) {
  if (!list || SceneGone()) return;
  // The loader is chosen by the list's address, so pass the member itself, not a copy: any list
  // other than bushes counts as trees.
  engine::RoutineHandle& loader = &list == &bushes ? c_LoadBushesRun : c_LoadTreesRun;
  // Stopped first, or the loader could refill placeholders that are emptied below.
  if (loader.IsRunning()) loader.Stop();
  loader = {};
  MapObjectPools& pools = scene->pools;
  for (const auto& ref : *list) {
    engine::SceneObject* placeholder = ref.get();
    if (!placeholder) continue;
    const std::string& name = placeholder->name();
    auto pool = pools.treePool.find(name);
    if (pool == pools.treePool.end()) {
      pool = pools.treePool.emplace(name, std::vector<engine::Ref<engine::SceneObject>>{}).first;
      pools.treePoolContainerByType[name] = engine::SceneObject::Create(name, pools.treePoolContainer.get());
    }
    // The loader had not reached this placeholder, or its template failed.
    if (placeholder->childCount() == 0) continue;
    engine::SceneObject* model = placeholder->GetChild(0);
    if (pool->second.size() >= static_cast<size_t>(kTreePoolLimit)) {
      engine::DestroyImmediate(model);
      continue;
    }
    model->SetParent(pools.treePoolContainerByType[name].get(), false);
    // The loader resets the local pose on reuse too, so a model always sits exactly on its
    // placeholder.
    model->SetLocalPosition(engine::Vector3::zero());
    model->SetLocalRotation(engine::Quaternion::identity());
    pool->second.emplace_back(model);
  }
}
