#pragma once
// Scene loads: a scene asset (a tree of root objects, found by name in the
// open bundles or among the built-in scenes) becomes the roots of the
// runtime's scene.
//
// A load that does not add replaces: every root not kept across loads
// (DontDestroyOnLoad) is destroyed, then the scene's roots are created (see
// Instantiate.h), and the loaded scene becomes the only one and the active
// one. An additive load only creates the scene's roots beside the others;
// the active scene stays. Either way the switch happens at the end of a
// frame (the EndOfFrame hooks): LoadScene switches at the end of the frame
// it is called in, LoadSceneAsync at the end of the next frame at the
// earliest, and its operation completes then, so a routine awaiting it goes
// on in the frame after. A scene that no open bundle and no built-in scene
// holds is logged at once; its operation completes without a scene, and
// GetSceneByName keeps answering an invalid scene.
//
// Scenes are named by their asset names. Roots made by code belong to the
// active scene. State belongs to the current Runtime and starts afresh with
// a new one.
//
// Threads: main thread only; needs a Runtime.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class SceneAsset;
class SceneObject;

// A handle on a loaded (or loading) scene; copying it is cheap. A default
// handle, or one whose scene was unloaded, is not valid.
class LoadedScene {
 public:
  LoadedScene() = default;
  const std::string& name() const { return name_; }
  bool isLoaded() const;
  bool IsValid() const;
  // Its root objects (not those kept across loads), in order.
  std::vector<SceneObject*> GetRootObjects() const;
  int rootCount() const { return static_cast<int>(GetRootObjects().size()); }
  friend bool operator==(const LoadedScene& a, const LoadedScene& b) { return a.handle_ == b.handle_; }

 private:
  friend class SceneManager;
  friend struct SceneLoadAccess;
  LoadedScene(int handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  int handle_ = 0;
  std::string name_;
};

class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : scene_name_(std::move(sceneName)) {}
  const std::string& sceneName() const { return scene_name_; }
  // The scene once loaded; not valid when the load failed.
  const LoadedScene& scene() const { return scene_; }

 private:
  friend class SceneManager;
  friend struct SceneLoadAccess;
  void Finish();
  std::string scene_name_;
  LoadedScene scene_;
};

class SceneManager {
 public:
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view sceneName, bool additive = false);
  // Switches at the end of the current frame.
  static void LoadScene(std::string_view sceneName, bool additive = false);

  // The first loaded scene of that name; not valid when there is none.
  static LoadedScene GetSceneByName(std::string_view sceneName);
  static LoadedScene GetActiveScene();
  // False (and no change) for a scene that is not loaded.
  static bool SetActiveScene(const LoadedScene& scene);
  static int sceneCount();
  static LoadedScene GetSceneAt(int index);

  // A scene that is part of the program rather than of a bundle (the game's
  // scene without content, for instance). Replaces one of the same name.
  static void RegisterBuiltInScene(std::string name, std::shared_ptr<SceneAsset> scene);
};

}  // namespace engine
