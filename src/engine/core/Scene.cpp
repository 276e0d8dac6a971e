/*
 * Copies out the two root lists and destroys the roots that are not kept.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Defined here, where SceneObject is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
Scene::Scene() = default;
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_) out.push_back(root.get());
  return out;
}

std::vector<SceneObject*> Scene::GetKeptRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(kept_.size());
  for (const auto& root : kept_) out.push_back(root.get());
  return out;
}

void Scene::DestroyNonKeptRoots() {
  std::vector<ObjectId> ids;
  // Hooks can change roots_, so each round works on copied ids and stops after 100 rounds.
  for (int round = 0; !roots_.empty(); ++round) {
    if (round == 100) {
      Log::Error("Scene: roots keep being created while the scene is destroyed");
      return;
    }
    ids.clear();
    for (const auto& root : roots_) ids.push_back(root->id());
    for (const ObjectId id : ids) DestroyImmediate(ObjectDB::Get(id));
  }
}

}  // namespace engine
