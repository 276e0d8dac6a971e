#include "engine/assets/SceneManager.h"

#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/FrameHook.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The private parts of the handles, for the loader below.
struct SceneLoadAccess {
  static LoadedScene Make(int handle, std::string name) { return LoadedScene(handle, std::move(name)); }
  static void SetScene(SceneLoadOperation& op, LoadedScene scene) { op.scene_ = std::move(scene); }
  static void Finish(SceneLoadOperation& op) { op.Finish(); }
};

namespace {

struct Record {
  int handle = 0;
  std::string name;
  bool loaded = false;
  std::vector<Ref<SceneObject>> roots;
};

struct Request {
  std::shared_ptr<SceneLoadOperation> op;
  std::shared_ptr<SceneAsset> asset;
  bool additive = false;
  int64_t frame = 0;
  bool this_frame = false;  // LoadScene: switch at the end of the calling frame
};

struct State {
  std::vector<Record> scenes;
  int active = 0;
  int next_handle = 1;
  std::vector<Request> requests;
};

State& S() {
  static State state;
  return state;
}

std::map<std::string, std::shared_ptr<SceneAsset>, std::less<>>& BuiltIns() {
  static std::map<std::string, std::shared_ptr<SceneAsset>, std::less<>> scenes;
  return scenes;
}

void Process();

detail::LazyFrameHook& Hook() {
  static detail::LazyFrameHook hook(FramePhase::EndOfFrame, [] { Process(); });
  return hook;
}

// Brings the state in line with the current runtime: a new runtime starts
// with one loaded, active start-up scene that owns the roots made by code.
bool Sync() {
  bool installed = false;
  const bool running = Hook().Ensure(&installed);
  if (!running || installed) {
    State& s = S();
    s.scenes.clear();
    s.requests.clear();
    s.next_handle = 1;
    s.active = 0;
    if (running) {
      s.scenes.push_back({s.next_handle++, "", true, {}});
      s.active = s.scenes.back().handle;
    }
  }
  return running;
}

Record* Find(int handle) {
  for (auto& record : S().scenes)
    if (record.handle == handle) return &record;
  return nullptr;
}

void Switch(Request& request) {
  State& s = S();
  const std::string name = request.op->sceneName();
  if (!request.additive) {
    Runtime::Current()->scene().DestroyNonKeptRoots();
    s.scenes.clear();
  }
  const int handle = s.next_handle++;
  s.scenes.push_back({handle, name, false, {}});
  if (!request.additive) s.active = handle;
  // Awake of the new objects may start other loads; records stay put.
  std::vector<SceneObject*> roots = detail::InstantiateRoots(request.asset->tree(), "Scene '" + name + "'");
  if (Record* record = Find(handle)) {
    record->roots.assign(roots.begin(), roots.end());
    record->loaded = true;
  }
  SceneLoadAccess::SetScene(*request.op, SceneLoadAccess::Make(handle, name));
}

void Process() {
  State& s = S();
  const int64_t frame = Time::frameCount();
  std::vector<Request> due;
  std::vector<Request> later;
  for (auto& request : s.requests)
    ((request.this_frame ? request.frame <= frame : request.frame < frame) ? due : later).push_back(std::move(request));
  s.requests = std::move(later);
  for (auto& request : due) {
    if (request.asset) Switch(request);
    SceneLoadAccess::Finish(*request.op);
  }
}

std::shared_ptr<SceneLoadOperation> Enqueue(std::string_view sceneName, bool additive, bool thisFrame) {
  auto op = std::make_shared<SceneLoadOperation>(std::string(sceneName));
  if (!Sync()) {
    Log::Error("Scene '" + std::string(sceneName) + "' couldn't be loaded: there is no runtime");
    return op;
  }
  std::shared_ptr<SceneAsset> asset = AssetBundle::FindScene(sceneName);
  if (!asset) {
    auto it = BuiltIns().find(sceneName);
    if (it != BuiltIns().end()) asset = it->second;
  }
  if (!asset)
    Log::Error("Scene '" + std::string(sceneName) +
               "' couldn't be loaded: no open asset bundle and no built-in scene holds it");
  S().requests.push_back({op, std::move(asset), additive, Time::frameCount(), thisFrame});
  return op;
}

}  // namespace

void SceneLoadOperation::Finish() { Complete(); }

bool LoadedScene::isLoaded() const {
  Sync();
  const Record* record = Find(handle_);
  return record && record->loaded;
}

bool LoadedScene::IsValid() const {
  Sync();
  return Find(handle_) != nullptr;
}

std::vector<SceneObject*> LoadedScene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  if (!Sync()) return out;
  const Record* record = Find(handle_);
  if (!record || !record->loaded) return out;
  auto owned_by = [](const Record& r, const SceneObject* object) {
    for (const auto& root : r.roots)
      if (root.get() == object) return true;
    return false;
  };
  if (handle_ == S().active) {
    // Its own roots and every root that no other scene made.
    for (SceneObject* root : Runtime::Current()->scene().GetRootObjects()) {
      bool other = false;
      for (const Record& r : S().scenes) other = other || (r.handle != handle_ && owned_by(r, root));
      if (!other) out.push_back(root);
    }
    return out;
  }
  for (const auto& root : record->roots) {
    SceneObject* object = root.get();
    if (object && !object->parent() && !object->keptAcrossLoads()) out.push_back(object);
  }
  return out;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view sceneName, bool additive) {
  return Enqueue(sceneName, additive, false);
}

void SceneManager::LoadScene(std::string_view sceneName, bool additive) { Enqueue(sceneName, additive, true); }

LoadedScene SceneManager::GetSceneByName(std::string_view sceneName) {
  Sync();
  for (const auto& record : S().scenes)
    if (record.name == sceneName) return LoadedScene(record.handle, record.name);
  return {};
}

LoadedScene SceneManager::GetActiveScene() {
  Sync();
  const Record* record = Find(S().active);
  return record ? LoadedScene(record->handle, record->name) : LoadedScene();
}

bool SceneManager::SetActiveScene(const LoadedScene& scene) {
  Sync();
  const Record* record = Find(scene.handle_);
  if (!record || !record->loaded) return false;
  S().active = record->handle;
  return true;
}

int SceneManager::sceneCount() {
  Sync();
  return static_cast<int>(S().scenes.size());
}

LoadedScene SceneManager::GetSceneAt(int index) {
  Sync();
  const auto& scenes = S().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return {};
  return LoadedScene(scenes[index].handle, scenes[index].name);
}

void SceneManager::RegisterBuiltInScene(std::string name, std::shared_ptr<SceneAsset> scene) {
  BuiltIns()[std::move(name)] = std::move(scene);
}

}  // namespace engine
