#pragma once
// engine::Scene: the runtime's roots. Objects without a parent are roots of
// the scene, in creation order; roots marked with DontDestroyOnLoad live in a
// separate kept list (in the order they were marked) and survive
// DestroyNonKeptRoots, which the scene loader calls when it replaces the
// scene. The Runtime owns the one Scene; reach it through Runtime::scene().
//
// Threads: main thread only.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
namespace detail {
class Lifecycle;
}

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The roots of the scene (not kept), in order.
  std::vector<SceneObject*> GetRootObjects() const;
  // The roots kept across loads, in order.
  std::vector<SceneObject*> GetKeptRootObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  int keptRootCount() const { return static_cast<int>(kept_.size()); }

  // Destroys at once every root that is not kept (with their subtrees), in
  // root order. Roots created by their OnDestroy hooks are destroyed too.
  void DestroyNonKeptRoots();

 private:
  friend class SceneObject;
  friend class detail::Lifecycle;
  friend class Runtime;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> kept_;
};

}  // namespace engine
