#pragma once
// BundleLoader: opens every asset bundle of the client once at start-up and
// serves every later load of an asset or a scene by bundle name.
//
// Where bundles come from. Two folders hold bundle files: the persistent
// folder (downloads land there) and the package folder (read-only files
// shipped in the package); the persistent one is tried first. The package
// folder's "BundleNameMapping.json" may store a bundle under another file
// name (`newName`) with `extLength` zero bytes after its data; every load
// call names the bundle by its manifest name and is mapped to the file name
// first. For bundle N stored as file F the loader opens, in this order:
// persistent F, package F, persistent N, package N. The manifest bundle
// "Android" comes from the persistent folder when it is there, else from the
// package. The manifest entry "localization" is not opened here: the
// language tables open and hold that bundle themselves (its file is only
// checked for damage when they hold none).
//
// State. All of it is static: one loader per process. `bundlesLoaded` is
// keyed by FILE name (GetBundle does not map; the load calls do). A bundle
// that could not be opened is an empty entry; loads from it log
// "没有找到Bundle:{0}" with the mapped name. A bundle whose file is there
// but does not open is also listed in `damagedBundles`, one of which no
// folder has a file in `missingBundles`; the start-up names each in its
// log and goes on to the update check, which can bring the file anew
// (until then the windows, tables or pictures it holds fail one by one,
// each load with its line).
//
// Lifecycle. The component lives on the scene object "BundleLoader" (the
// name is part of the interface: localized windows find it by it). Awake
// sets `Instance`; its first frame reads the mapping (a web request of the
// package file, so it completes on a later frame), opens every bundle and
// sets `initFinished`. OnDestroy clears `Instance` and `initFinished`. The
// hot updater calls UnloadAllBundles / LoadAllBundles around its work; the
// readiness flag does not change then. Closing a bundle leaves the assets
// already taken from it alive.
//
// Asynchronous loads are routines: LoadAssetAsync, LoadAssetsAsync and
// LoadSceneAsync return a Routine the caller starts on one of its own
// components (so a window destroyed while loading gets no callback); the
// Void* forms start the same routine on the loader's own component and do
// nothing when there is no loader. Any callback may be empty.
//
// A missing bundle, for each form: LoadAssetSync gives none,
// LoadAssetsSync an empty dictionary, LoadAssetAsync calls back with none,
// and LoadAssetsAsync ends WITHOUT calling back, each with the error line
// "没有找到Bundle:{0}". A missing asset in an open
// bundle gives none without a log line.
//
// The language-art swap (OnLocalization) sets the texts of a Localization
// component's elements to the current language's texts and loads its
// images' pictures from the language's art bundle (Localization::
// GetLangBundle()), hiding each image (colour (0,0,0,0)) until its picture
// arrives.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/OrderedDict.h"
#include "ui/localization/Localization.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

class BundleLoader : public engine::Component, public LocalizationHandler {
 public:
  // One record of the mapping file.
  struct BundleNameMap {
    std::string orignName;  // the bundle's name in the manifest and in load calls
    std::string newName;    // its file name, relative to the bundle folder
    int32_t extLength = 0;  // extra bytes after the bundle data
  };
  struct BundleNameMappings {
    std::vector<BundleNameMap> items;
  };

  // Asset name to asset, in the order the names were asked for; a name the
  // bundle lacks maps to none.
  using AssetDictionary = Config::OrderedDict<std::string, std::shared_ptr<engine::Asset>>;
  using AssetCallback = std::function<void(std::shared_ptr<engine::Asset>)>;
  using AssetsCallback = std::function<void(const AssetDictionary&)>;
  using SceneCallback = std::function<void()>;

  static constexpr const char* kObjectName = LocalizationHandler::kObjectName;
  static constexpr const char* kMappingFileName = "BundleNameMapping.json";
  static constexpr const char* kManifestBundleName = "Android";
  static constexpr const char* kLanguageBundleName = "localization";
  static constexpr const char* kEmptySceneName = "empty";
  // Frames LoadSceneAsync waits for a scene to become valid before it calls
  // back without it.
  static constexpr int kSceneWaitFrames = 30;

  // --- State (static: one loader per process) ---
  // True once the mapping was read and every bundle opened; false before
  // and again after the loader is destroyed.
  static bool initFinished;
  // Manifest name to file name.
  static std::unordered_map<std::string, std::string> bundleNameMapping;
  // Manifest name to the whole record (the updater reads newName and extLength).
  static std::unordered_map<std::string, BundleNameMap> bundleMappingInfos;
  static engine::Ref<BundleLoader> Instance;
  static std::shared_ptr<engine::AssetBundleManifest> MainManifest;
  static std::shared_ptr<engine::AssetBundle> MainBundle;
  // Every open bundle by FILE name, in opening order; a value is none when
  // no file could be opened.
  static Config::OrderedDict<std::string, std::shared_ptr<engine::AssetBundle>> bundlesLoaded;
  // A bundle whose file is there but did not open (truncated, corrupt): the
  // manifest name ("Android" for the manifest bundle) and the file.
  struct DamagedBundle {
    std::string name;
    std::string path;
  };
  // The damaged bundles of the last LoadAllBundles, in manifest order (the
  // manifest bundle first); a bundle without any file is not in it.
  static std::vector<DamagedBundle> damagedBundles;
  // The bundles of the last LoadAllBundles that no folder holds a file of,
  // in manifest order (the manifest bundle first), each with the package
  // file it should have been.
  static std::vector<DamagedBundle> missingBundles;

  // Registers the component class "BundleLoader". Idempotent.
  static void Register();

  // The bundle stored under exactly this (file) name, or none. No mapping.
  static std::shared_ptr<engine::AssetBundle> GetBundle(std::string_view bundleName);

  // --- Synchronous loads ---
  static std::shared_ptr<engine::Asset> LoadAssetSync(std::string_view bundleName, std::string_view assetName,
                                                      engine::AssetKind type = engine::AssetKind::Any);
  template <class T>
  static std::shared_ptr<T> LoadAssetSync(std::string_view bundleName, std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAssetSync(bundleName, assetName, T::kKind));
  }
  // Each name once, in order.
  static AssetDictionary LoadAssetsSync(std::string_view bundleName, const std::vector<std::string>& assetNames,
                                        engine::AssetKind type = engine::AssetKind::Any);

  // --- Asynchronous loads (routines; see above) ---
  // Ends at once without calling back when a name is empty.
  static engine::Routine LoadAssetAsync(std::string bundleName, std::string assetName, AssetCallback callback,
                                        engine::AssetKind type = engine::AssetKind::Any);
  static void VoidLoadAssetAsync(std::string bundleName, std::string assetName, AssetCallback callback,
                                 engine::AssetKind type = engine::AssetKind::Any);
  // Empty names and repeats are skipped; one background load at a time.
  static engine::Routine LoadAssetsAsync(std::string bundleName, std::vector<std::string> assetNames,
                                         AssetsCallback callback, engine::AssetKind type = engine::AssetKind::Any);
  static void VoidLoadAssetsAsync(std::string bundleName, std::vector<std::string> assetNames,
                                  AssetsCallback callback, engine::AssetKind type = engine::AssetKind::Any);
  // Switches to the engine's empty scene "empty" at once (not from a bundle).
  static void LoadEmptyScene();
  // Not additive: first switches to the scene "empty" and waits a frame.
  // The scene is found by levelName among the open bundles. Calls back once
  // the scene is loaded and active; a scene that does not become loaded
  // within kSceneWaitFrames (one log line per frame) is logged as an error
  // and the callback runs without it.
  static engine::Routine LoadSceneAsync(std::string bundleName, std::string levelName, bool isAdditive,
                                        SceneCallback callback);
  static void VoidLoadSceneAsync(std::string bundleName, std::string levelName, bool isAdditive,
                                 SceneCallback callback);

  // --- Opening and closing ---
  // UnloadAllBundles, then opens the manifest and every bundle.
  static void LoadAllBundles();
  // Closes the manifest bundle and every open bundle (assets stay alive).
  static void UnloadAllBundles();

  // --- The language-art swap ---
  void OnLocalization(const engine::BaseEventData* evt, Localization* localization) override;

  // Re-binds every material's shader to the shader of the same name the
  // engine has (for a scene object: the materials of its renderers and its
  // children's, inactive ones included). Anything else: nothing.
  static void FixShaderInEditor(engine::SceneObject* obj);
  static void FixShaderInEditor(const std::shared_ptr<engine::Material>& material);

  // Reads the mapping file of the package folder into bundleNameMapping and
  // bundleMappingInfos (empty, with an error line, when it cannot be read).
  static engine::Routine LoadBundleMapping();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The file name of bundle `bundleName` (the name itself without a record).
  static std::string MappedName(std::string_view bundleName);
  // Lists the language bundle in damagedBundles when the language tables
  // hold none and its file does not open, in missingBundles when there is
  // no file.
  static void NoteDamagedLanguageBundle();
  engine::Routine StartUp();
};
