/*
 * Opens the asset bundles listed in a manifest at start-up and serves assets and scenes out of
 * them. Start runs a routine that reads the name mapping first, then opens the bundles under their
 * mapped file names, then raises the ready flag. The bundle table, the mapping and the lists of
 * damaged or missing files are static, so the static loads work on shared state, while the Void
 * variants also need a live instance to run their routines. Asset loads translate the manifest
 * name through the mapping before looking in the table, whose keys are file names. Scene loads
 * ignore the bundle name and rely on the bundle already being open.
 */
#include "boot/loader/BundleLoader.h"

#include "engine/core/StaticReset.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/assets/Material.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/render/Renderer.h"
#include "engine/system/GC.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "engine/core/OnceRegistration.h"

// Means that start-up ran to its end, not that it succeeded: an unreadable mapping or an absent
// manifest still leads to true.
bool BundleLoader::initFinished = false;
// Manifest name to stored file name. A name without an entry stands for itself, so an empty map is
// a valid state.
std::unordered_map<std::string, std::string> BundleLoader::bundleNameMapping;
std::unordered_map<std::string, BundleLoader::BundleNameMap> BundleLoader::bundleMappingInfos;
engine::Ref<BundleLoader> BundleLoader::Instance;
std::shared_ptr<engine::AssetBundleManifest> BundleLoader::MainManifest;
std::shared_ptr<engine::AssetBundle> BundleLoader::MainBundle;
// Keyed by the mapped file name, not the manifest name. A bundle that could not be opened keeps
// its key with a null value, so finding a key does not prove that there is a bundle.
Config::OrderedDict<std::string, std::shared_ptr<engine::AssetBundle>> BundleLoader::bundlesLoaded;
// Files that exist but did not open go here, and those found nowhere go to missingBundles. Both
// lists describe the latest LoadAllBundles run, because UnloadAllBundles empties them first.
std::vector<BundleLoader::DamagedBundle> BundleLoader::damagedBundles;
std::vector<BundleLoader::DamagedBundle> BundleLoader::missingBundles;

namespace {

std::string Join(const std::string& folder, std::string_view file) { return folder + "/" + std::string(file); }

// Bundle and file names come from the manifest (which the updater may have
// downloaded) and the mapping file; they name files inside a bundle folder
// and nothing else: no absolute paths, no "..", no empty pieces.
bool IsSafeRelativeName(std::string_view name) {
  // A backslash is refused anywhere in the name, because the split below knows '/' as its sole
  // separator and would take "a\..\b" for one harmless piece.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "ui/" the first piece is "ui", start
  // becomes 3, which equals the size, and the empty piece read there refuses the name. With < the
  // name would pass. For "ui/icons" start ends at 9, past the size of 8, and the loop stops.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view piece = name.substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    start = end + 1;
  }
  return true;
}

// Opens the bundle file at `path`. A file that is there but does not open
// (truncated, corrupt, not a bundle) is noted in `damaged`; a file that is
// not there is no damage.
std::shared_ptr<engine::AssetBundle> OpenFile(const std::string& path, std::string* damaged) {
  auto bundle = engine::AssetBundle::LoadFromFile(path);
  // The first damaged path is kept when one string is passed through several tries. A null pointer
  // switches the noting off.
  if (!bundle && damaged && damaged->empty() && engine::File::Exists(path)) *damaged = path;
  return bundle;
}

// Opens bundle `name` stored as file `fileName`: persistent file, package
// file, persistent name, package name.
std::shared_ptr<engine::AssetBundle> OpenBundle(const std::string& name, const std::string& fileName,
                                                std::string* damaged) {
  const std::string persistent = engine::Application::persistentDataPath();
  const std::string package = engine::Application::streamingAssetsPath();
  const std::string persistentFile = Join(persistent, fileName);
  // A persistent file decides the outcome by being there: if it does not open, the result is null
  // with the damage noted, and the package copy is not tried.
  if (engine::File::Exists(persistentFile)) {
    // The updater writes a download's companion under the manifest name;
    // it belongs beside the file it describes.
    const std::string companion = persistentFile + ".manifest";
    const std::string namedCompanion = Join(persistent, name) + ".manifest";
    // An existing companion is never overwritten. A failed move is logged and the bundle is still
    // opened, since the companion is not needed for the steps below.
    if (!engine::File::Exists(companion) && engine::File::Exists(namedCompanion)) {
      try {
        engine::File::Move(namedCompanion, companion);
      } catch (const std::exception& e) {
        Qz::Logger::LogError(e.what());
      }
    }
    return OpenFile(persistentFile, damaged);
  }
  if (auto bundle = OpenFile(Join(package, fileName), damaged)) return bundle;
  // Without a mapping the name tries are the file tries just made.
  if (fileName == name) return nullptr;
  // Reached when a mapping renamed the bundle but no file of the new name opened. With "ui" mapped
  // to "a1", the tries so far were persistent "a1" and package "a1"; now comes persistent "ui", or
  // package "ui" if that file is not there.
  const std::string persistentName = Join(persistent, name);
  std::shared_ptr<engine::AssetBundle> bundle;
  if (engine::File::Exists(persistentName)) {
    bundle = OpenFile(persistentName, damaged);
  } else {
    bundle = OpenFile(Join(package, name), damaged);
  }
  // A later try that opens makes an earlier damaged file no fault.
  if (bundle && damaged) damaged->clear();
  return bundle;
}

void LogMissingBundle(const std::string& mappedName) { Qz::Logger::LogErrorFormat("没有找到Bundle:{0}", mappedName); }

// The scene without content that a non-additive switch passes through.
void EnsureEmptyScene() {
  // Runs before each load of the empty scene in this code, so the name is registered whichever
  // caller comes first.
  engine::SceneManager::RegisterBuiltInScene(
      BundleLoader::kEmptySceneName,
      std::make_shared<engine::SceneAsset>(BundleLoader::kEmptySceneName, engine::TemplateTree{}));
}

}  // namespace

void BundleLoader::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  const engine::OnceRegistration once;
  engine::ComponentRegistry::Register<BundleLoader>("BundleLoader");
  // The loader owns the process's bundles: its reset unloads every one,
  // the engine's list of loaded bundles included.
  engine::RegisterStaticReset(
      "BundleLoader",
      [] {
        UnloadAllBundles();
        bundleNameMapping.clear();
        bundleMappingInfos.clear();
        initFinished = false;
        // Reaches bundles that are not in bundlesLoaded, which the call above cannot close. The
        // language bundle is one that LoadAllBundles leaves out of that table.
        engine::AssetBundle::UnloadAllAssetBundles(false);
      },
      [] {
        return bundlesLoaded.empty() && bundleNameMapping.empty() && bundleMappingInfos.empty() && !initFinished &&
               engine::AssetBundle::GetAllLoadedAssetBundles().empty();
      });
}

// --- Lifecycle ---

void BundleLoader::Awake() {
  Qz::Logger::Log("BundleLoader created");
  Instance = engine::Ref<BundleLoader>(this);
}

void BundleLoader::Start() { StartRoutine(StartUp()); }

engine::Routine BundleLoader::StartUp() {
  // The mapping must be complete before the bundles are opened: LoadAllBundles asks MappedName for
  // each file and stores the bundle under that name. Awaiting here also keeps the ready flag down
  // until both steps are over.
  co_await LoadBundleMapping();
  LoadAllBundles();
  initFinished = true;
}

void BundleLoader::OnDestroy() {
  // A loader that is not the current instance leaves a live Instance alone. The second test covers
  // a reference that already reads as empty while its object is being destroyed.
  if (Instance.get() == this || !Instance) Instance.reset();
  initFinished = false;
}

// --- Mapping ---

std::string BundleLoader::MappedName(std::string_view bundleName) {
  // With "ui" mapped to "a1", "ui" gives "a1" and an unmapped "fx" gives "fx". The lookup is done
  // once and not repeated on the result, so callers pass manifest names, not names already mapped.
  auto it = bundleNameMapping.find(std::string(bundleName));
  return it == bundleNameMapping.end() ? std::string(bundleName) : it->second;
}

engine::Routine BundleLoader::LoadBundleMapping() {
  // Clearing first means that any early exit below leaves no mapping at all, so names stand for
  // themselves instead of following entries from an earlier read.
  bundleNameMapping.clear();
  bundleMappingInfos.clear();
  auto request = engine::WebRequest::Get(Join(engine::Application::streamingAssetsPath(), kMappingFileName));
  co_await request->SendWebRequest();
  if (request->result() != engine::WebRequestResult::Success) {
    Qz::Logger::LogError("读取BundleNameMapping错误");
    co_return;
  }
  BundleNameMappings mappings;
  try {
    auto json = nlohmann::json::parse(request->text());
    // A file holding only null maps nothing.
    if (json.is_null()) co_return;
    // A missing "items" key throws and lands in the catch below, while a missing field inside an
    // item just takes its default. Entries collect in a local list, so a failure halfway through
    // leaves the static maps empty rather than partly filled.
    for (const auto& item : json.at("items")) {
      BundleNameMap map;
      map.orignName = item.value("orignName", std::string());
      map.newName = item.value("newName", std::string());
      map.extLength = item.value("extLength", int32_t{0});
      mappings.items.push_back(std::move(map));
    }
  } catch (const std::exception&) {
    // A mapping that does not parse is as good as none; without this the
    // start-up would stop here and never report ready.
    Qz::Logger::LogError("读取BundleNameMapping错误");
    co_return;
  }
  // When an original name occurs twice, the later item replaces the earlier one in both maps,
  // which keeps them in agreement.
  for (auto& item : mappings.items) {
    bundleNameMapping[item.orignName] = item.newName;
    bundleMappingInfos[item.orignName] = item;
  }
}

// --- Opening and closing ---

void BundleLoader::LoadAllBundles() {
  // Closes what an earlier run opened and empties the fault lists, so the method can be called
  // again without mixing two runs.
  UnloadAllBundles();
  const std::string persistentManifest = Join(engine::Application::persistentDataPath(), kManifestBundleName);
  const std::string packageManifest = Join(engine::Application::streamingAssetsPath(), kManifestBundleName);
  std::string damagedManifest;
  MainBundle = OpenFile(engine::File::Exists(persistentManifest) ? persistentManifest : packageManifest,
                        &damagedManifest);
  if (!damagedManifest.empty()) damagedBundles.push_back({kManifestBundleName, damagedManifest});
  // The package path is the right one to report: no bundle and no damage means that the persistent
  // manifest was not there and the package was the place tried.
  if (!MainBundle && damagedManifest.empty()) missingBundles.push_back({kManifestBundleName, packageManifest});
  if (MainBundle) {
    MainManifest = MainBundle->LoadAsset<engine::AssetBundleManifest>(engine::AssetBundleManifest::kAssetName);
  }
  // Covers both a manifest bundle that did not open and one that opened without yielding the
  // manifest asset. Without the list of names no other bundle can be opened, so the table stays
  // empty.
  if (!MainManifest) {
    Qz::Logger::LogErrorFormat("没有找到Bundle:{0}", kManifestBundleName);
    return;
  }
  for (const std::string& name : MainManifest->GetAllAssetBundles()) {
    // The language bundle belongs to the language tables, so it is checked for faults but gets no
    // entry in bundlesLoaded.
    if (name == kLanguageBundleName) {
      NoteDamagedLanguageBundle();
      continue;
    }
    const std::string fileName = MappedName(name);
    std::shared_ptr<engine::AssetBundle> bundle;
    // Both names are checked because OpenBundle joins either of them to a folder. A refused name
    // is logged and enters neither fault list.
    if (IsSafeRelativeName(name) && IsSafeRelativeName(fileName)) {
      std::string damaged;
      bundle = OpenBundle(name, fileName, &damaged);
      if (!damaged.empty())
        damagedBundles.push_back({name, std::move(damaged)});
      else if (!bundle)
        missingBundles.push_back({name, Join(engine::Application::streamingAssetsPath(), fileName)});
    } else {
      Qz::Logger::LogErrorFormat("Bundle name refused (outside the bundle folder): {0} -> {1}", name, fileName);
    }
    // Runs for refused and unopened bundles too, storing null. GetBundle turns such an entry into
    // the same answer as an unknown name.
    bundlesLoaded.Set(fileName, std::move(bundle));
  }
}

void BundleLoader::NoteDamagedLanguageBundle() {
  // The language tables hold the bundle once they have read it; only when
  // they could not is the file looked at (and closed again at once, for the
  // tables may open it later).
  if (LocalizationData::langBundle) return;
  const std::string persistent = Join(engine::Application::persistentDataPath(), kLanguageBundleName);
  const std::string path = engine::File::Exists(persistent)
                               ? persistent
                               : Join(engine::Application::streamingAssetsPath(), kLanguageBundleName);
  if (!engine::File::Exists(path)) {
    missingBundles.push_back({kLanguageBundleName, path});
    return;
  }
  std::string damaged;
  if (auto bundle = OpenFile(path, &damaged)) bundle->Unload(false);
  if (!damaged.empty()) damagedBundles.push_back({kLanguageBundleName, std::move(damaged)});
}

// Safe to call with nothing loaded: null entries and a null main bundle are skipped. The bundles
// are unloaded explicitly rather than by dropping the pointers, since other holders of a shared
// pointer would keep them open.
void BundleLoader::UnloadAllBundles() {
  damagedBundles.clear();
  missingBundles.clear();
  MainManifest = nullptr;
  if (MainBundle) MainBundle->Unload(false);
  MainBundle = nullptr;
  for (auto& [name, bundle] : bundlesLoaded) {
    if (bundle) bundle->Unload(false);
  }
  bundlesLoaded.Clear();
}

std::shared_ptr<engine::AssetBundle> BundleLoader::GetBundle(std::string_view bundleName) {
  const auto* found = bundlesLoaded.Find(std::string(bundleName));
  // Three cases give null: no such key, a key whose bundle failed to open, and a bundle that has
  // been unloaded since. The argument must be a mapped file name, as the callers here pass it.
  if (!found || !*found || !(*found)->isLoaded()) return nullptr;
  return *found;
}

// --- Synchronous loads ---

std::shared_ptr<engine::Asset> BundleLoader::LoadAssetSync(std::string_view bundleName, std::string_view assetName,
                                                           engine::AssetKind type) {
  const std::string mapped = MappedName(bundleName);
  auto bundle = GetBundle(mapped);
  if (!bundle) {
    LogMissingBundle(mapped);
    return nullptr;
  }
  return bundle->LoadAsset(assetName, type);
}

BundleLoader::AssetDictionary BundleLoader::LoadAssetsSync(std::string_view bundleName,
                                                           const std::vector<std::string>& assetNames,
                                                           engine::AssetKind type) {
  AssetDictionary assets;
  const std::string mapped = MappedName(bundleName);
  auto bundle = GetBundle(mapped);
  if (!bundle) {
    LogMissingBundle(mapped);
    return assets;
  }
  for (const std::string& name : assetNames) {
    // A name listed twice is loaded once. If the bundle is absent, the caller gets an empty
    // dictionary, not one with null values.
    if (assets.ContainsKey(name)) continue;
    assets.Set(name, bundle->LoadAsset(name, type));
  }
  return assets;
}

// --- Asynchronous loads ---

engine::Routine BundleLoader::LoadAssetAsync(std::string bundleName, std::string assetName, AssetCallback callback,
                                             engine::AssetKind type) {
  // An empty name ends the routine without calling back, whereas an absent bundle calls back with
  // null. The strings are taken by value so that they live in the routine's frame; references
  // could dangle once it suspends.
  if (bundleName.empty() || assetName.empty()) co_return;
  const std::string mapped = MappedName(bundleName);
  auto bundle = GetBundle(mapped);
  if (!bundle) {
    LogMissingBundle(mapped);
    if (callback) callback(nullptr);
    co_return;
  }
  auto request = bundle->LoadAssetAsync(assetName, type);
  // Being resumed is not taken as proof that the request is finished, hence the wait on isDone
  // before the asset is read.
  co_await request;
  while (!request->isDone()) co_await engine::NextFrame{};
  if (callback) callback(request->asset());
}

void BundleLoader::VoidLoadAssetAsync(std::string bundleName, std::string assetName, AssetCallback callback,
                                      engine::AssetKind type) {
  // The routine is started on the loader component, so without an instance the request is dropped
  // and the callback is not run. The two other Void methods follow the same rule.
  BundleLoader* loader = Instance.get();
  if (!loader) return;
  loader->StartRoutine(LoadAssetAsync(std::move(bundleName), std::move(assetName), std::move(callback), type));
}

engine::Routine BundleLoader::LoadAssetsAsync(std::string bundleName, std::vector<std::string> assetNames,
                                              AssetsCallback callback, engine::AssetKind type) {
  AssetDictionary assets;
  const std::string mapped = MappedName(bundleName);
  auto bundle = GetBundle(mapped);
  if (!bundle) {
    // The multi-asset load ends here without calling back.
    LogMissingBundle(mapped);
    co_return;
  }
  for (const std::string& name : assetNames) {
    // Assets load one after another, and the callback gets the whole dictionary once at the end.
    // For "a", "", "a", "b" two requests are made, and the result holds "a" and "b". An empty list
    // still calls back, with an empty dictionary.
    if (name.empty() || assets.ContainsKey(name)) continue;
    auto request = bundle->LoadAssetAsync(name, type);
    co_await request;
    while (!request->isDone()) co_await engine::NextFrame{};
    assets.Set(name, request->asset());
  }
  if (callback) callback(assets);
}

void BundleLoader::VoidLoadAssetsAsync(std::string bundleName, std::vector<std::string> assetNames,
                                       AssetsCallback callback, engine::AssetKind type) {
  BundleLoader* loader = Instance.get();
  if (!loader) return;
  loader->StartRoutine(LoadAssetsAsync(std::move(bundleName), std::move(assetNames), std::move(callback), type));
}

engine::Routine BundleLoader::LoadSceneAsync(std::string bundleName, std::string levelName, bool isAdditive,
                                             SceneCallback callback) {
  // Replacing a scene goes through the empty one first: it is loaded, a frame passes, and garbage
  // is collected before the new scene begins to load. An additive load skips this, because the
  // scenes already open must stay.
  if (!isAdditive) {
    EnsureEmptyScene();
    engine::SceneManager::LoadScene(kEmptySceneName);
    co_await engine::NextFrame{};
    engine::GC::Collect();
  }
  // Scenes are found by name among the open bundles: the bundle name
  // serves no further purpose.
  (void)bundleName;
  auto operation = engine::SceneManager::LoadSceneAsync(levelName, isAdditive);
  co_await operation;
  while (!operation->isDone()) co_await engine::NextFrame{};
  // The scene is looked up by name after the operation ends and again on each waiting frame, so
  // the tests below see its current state. If it is ready at the first lookup, the wait loop does
  // not run.
  engine::LoadedScene scene = engine::SceneManager::GetSceneByName(levelName);
  // Guard: a scene that never becomes loaded and valid (no open bundle
  // holds it) ends the wait after kSceneWaitFrames frames, one log line a
  // frame; the callback then runs without an active scene of that name, so
  // that its caller can give up (the map manager closes the loading window)
  // instead of leaving the player behind it for good.
  int waited = 0;
  while ((!scene.isLoaded() || !scene.IsValid()) && waited < kSceneWaitFrames) {
    Qz::Logger::LogFormat("scene.isLoaded={0}, scene.IsValid() = {1}", scene.isLoaded(), scene.IsValid());
    ++waited;
    co_await engine::NextFrame{};
    scene = engine::SceneManager::GetSceneByName(levelName);
  }
  // The loop may have ended on the frame count, so readiness is tested again. A ready scene gets
  // one more frame before it becomes active.
  if (scene.isLoaded() && scene.IsValid()) {
    co_await engine::NextFrame{};
    engine::SceneManager::SetActiveScene(scene);
  } else {
    Qz::Logger::LogErrorFormat("scene {0} did not load", levelName);
  }
  // Runs after success and failure alike and carries no result, so a caller that must tell them
  // apart has to check the scene itself.
  if (callback) callback();
}

void BundleLoader::LoadEmptyScene() {
  EnsureEmptyScene();
  engine::SceneManager::LoadScene(kEmptySceneName);
}

void BundleLoader::VoidLoadSceneAsync(std::string bundleName, std::string levelName, bool isAdditive,
                                      SceneCallback callback) {
  BundleLoader* loader = Instance.get();
  if (!loader) return;
  loader->StartRoutine(LoadSceneAsync(std::move(bundleName), std::move(levelName), isAdditive, std::move(callback)));
}

// --- The language-art swap ---

void BundleLoader::OnLocalization(const engine::BaseEventData* evt, Localization* localization) {
  (void)evt;
  if (!localization) return;
  // Both sides are held as checked references because SetText or a finished load can run foreign
  // code that destroys the loader or the localization object. The name is copied up front for the
  // log lines.
  const engine::Ref<BundleLoader> self(this);
  const engine::Ref<Localization> owner(localization);
  const std::string objectName = localization->gameObject() ? localization->gameObject()->name() : std::string();
  const size_t count = localization->objects.size();
  for (size_t i = 0; i < count; ++i) {
    // A receiver below may destroy either side; stop when one is gone.
    if (!self || !owner) return;
    engine::Component* element = localization->objects[i].get();
    // Keys pair with objects by index, and a shorter key list is allowed: with three objects and
    // two keys, the third object gets an empty key and, if it is an image, is left as it is.
    const std::string key = i < localization->keys.size() ? localization->keys[i] : std::string();
    if (!element) {
      Qz::Logger::LogError("localization[i]==null," + objectName);
      continue;
    }
    if (auto* text = dynamic_cast<engine::Text*>(element)) {
      auto value = LocalizationData::TryGetValue(key);
      // A missing or empty translation keeps the text already shown instead of blanking it.
      if (value && !value->empty()) text->SetText(std::move(*value));
      continue;
    }
    try {
      if (auto* image = dynamic_cast<engine::Image*>(element)) {
        // Tested before the colour is changed: LoadAssetAsync returns without calling back on an
        // empty name, so the image would stay transparent.
        if (key.empty()) continue;
        const engine::Color color = image->color();
        // The image is hidden while its sprite loads, so the old language's art does not show
        // meanwhile. The original colour travels in the callback.
        image->SetColor(engine::Color{0, 0, 0, 0});
        // The load may outlast the image, so the callback holds a checked reference and does
        // nothing when the image is gone.
        engine::Ref<engine::Image> target(image);
        auto arrived = [target, color](std::shared_ptr<engine::Asset> asset) {
          engine::Image* live = target.get();
          if (!live) return;
          // The colour returns even when no asset arrived, so a failed load shows the previous
          // sprite again. The static cast below relies on the request asking for the Sprite kind.
          live->SetColor(color);
          if (asset) live->SetSprite(std::static_pointer_cast<engine::Sprite>(asset));
        };
        StartRoutine(LoadAssetAsync(Localization::GetLangBundle(), key, arrived, engine::AssetKind::Sprite));
      } else if (auto* raw = dynamic_cast<engine::RawImage*>(element)) {
        if (key.empty()) continue;
        const engine::Color color = raw->color();
        // Same hide and restore sequence as for Image. The requested kind must stay Texture2D to
        // match the cast in this callback.
        raw->SetColor(engine::Color{0, 0, 0, 0});
        engine::Ref<engine::RawImage> target(raw);
        auto arrived = [target, color](std::shared_ptr<engine::Asset> asset) {
          engine::RawImage* live = target.get();
          if (!live) return;
          live->SetColor(color);
          if (asset) live->SetTexture(std::static_pointer_cast<engine::Texture2D>(asset));
        };
        StartRoutine(LoadAssetAsync(Localization::GetLangBundle(), key, arrived, engine::AssetKind::Texture2D));
      }
    } catch (const std::exception& e) {
      // Caught per element, so one failing image does not keep the rest of the list from being
      // swapped.
      Qz::Logger::LogErrorFormat("catch Exception:{0}", e.what());
    }
  }
}

// --- Shaders ---

void BundleLoader::FixShaderInEditor(engine::SceneObject* obj) {
  if (!obj) return;
  for (engine::Renderer* renderer : obj->GetComponentsInChildren<engine::Renderer>(true)) {
    // These are shared materials, so a replaced shader shows on other renderers that use the same
    // material too.
    for (const auto& material : renderer->sharedMaterials()) FixShaderInEditor(material);
  }
}

void BundleLoader::FixShaderInEditor(const std::shared_ptr<engine::Material>& material) {
  if (!material || !material->shader()) return;
  // Swaps the shader for the one the engine finds under the same name. If none is found, the
  // material keeps the shader it has.
  if (auto shader = engine::Shader::Find(material->shader()->shaderName())) material->SetShader(shader);
}
