#pragma once
// An open asset bundle: a container file (BundleFormat.h) held in memory,
// from which assets are loaded by name and kind.
//
// Opening. LoadFromFile reads the container starting at `offset` and
// ignores whatever follows its end; LoadFromMemory copies the bytes. A file
// that is missing, truncated or corrupt, or whose CRC differs from a
// non-zero `crc`, is logged as an error and gives none. One bundle name can
// be open once: opening a bundle while another with the same bundle name is
// open is an error, logged with both names (the loader relies on the rule).
//
// Loading. Names are the asset names the game asks for (file names without
// their kind's extension, see BundlePacker.h), compared ignoring ASCII case.
// A kind filter of Any takes the first entry of that name; Sprite is served
// by texture entries. A missing asset gives none without a log line; an
// asset whose bytes do not decode gives none and logs why. Loading the same
// asset again gives the same object while it is alive.
//
// Closing. Unload(false) closes the bundle; assets taken from it stay alive.
// Unload(true) also destroys every asset taken from it (Asset::IsDestroyed).
// Either way later loads from it give none and log; the bundle name can be
// opened again.
//
// Asynchronous loads are AsyncOperations completed by PumpAll(), which the
// runtime calls once per frame: a request completes at the first pump of a
// frame later than the one it was made in, never inside the call that made
// it. The load itself happens at completion.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class AssetBundle;
class SceneAsset;
class Shader;

class AssetBundleRequest : public AsyncOperation {
 public:
  // The asset loaded (the first one for a load of all); none if missing.
  const std::shared_ptr<Asset>& asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> assetAs() const {
    return std::dynamic_pointer_cast<T>(asset_);
  }
  const std::vector<std::shared_ptr<Asset>>& allAssets() const { return all_; }

 private:
  friend class AssetBundle;
  void Finish(std::vector<std::shared_ptr<Asset>> assets);
  std::shared_ptr<Asset> asset_;
  std::vector<std::shared_ptr<Asset>> all_;
};

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  // The opened bundle, none when it could not be opened.
  const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }

 private:
  friend class AssetBundle;
  void Finish(std::shared_ptr<AssetBundle> bundle);
  std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
  struct Private {};

 public:
  AssetBundle(Private, std::string source, BundleImage image);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc = 0, uint64_t offset = 0);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t crc = 0,
                                                                     uint64_t offset = 0);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes, uint32_t crc = 0);

  // Every bundle open now, in the order they were opened.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  // Completes the asynchronous operations that are due; once per frame.
  static void PumpAll();
  // Asynchronous operations not yet completed.
  static size_t PendingOperations();
  // Forgets every operation not yet completed, its completion unrun: for a
  // runtime that shuts down with loads on their way.
  static void DropPendingOperations();

  // The bundle name stored in the container.
  const std::string& name() const { return name_; }
  // Where it was opened from: the file path, or "memory".
  const std::string& source() const { return source_; }
  bool isLoaded() const { return image_.has_value(); }
  uint32_t crc() const { return crc_; }

  bool Contains(std::string_view assetName) const;
  // Asset names in entry order, scenes excluded.
  std::vector<std::string> GetAllAssetNames() const;
  // Scene names in entry order.
  std::vector<std::string> GetAllScenePaths() const;

  std::shared_ptr<Asset> LoadAsset(std::string_view assetName, AssetKind kind = AssetKind::Any);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAsset(assetName, T::kKind));
  }
  // Every asset of the kind in entry order (for Any: every asset but
  // scenes, each texture followed by its sprite).
  std::vector<std::shared_ptr<Asset>> LoadAllAssets(AssetKind kind = AssetKind::Any);
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& asset : LoadAllAssets(T::kKind)) out.push_back(std::static_pointer_cast<T>(asset));
    return out;
  }

  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, AssetKind kind = AssetKind::Any);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(AssetKind kind = AssetKind::Any);

  void Unload(bool unloadAllLoadedObjects);

  // Decodes every asset of a container without opening it as a bundle;
  // false with the first fault (the packing tool checks its output so).
  static bool Validate(std::span<const uint8_t> bytes, std::string* error);

  // A scene of this name in any open bundle, or none (scene loads look
  // scenes up by name across bundles).
  static std::shared_ptr<SceneAsset> FindScene(std::string_view sceneName);

 private:
  // Index of the entry that serves (name, kind), or -1.
  int FindEntry(std::string_view assetName, AssetKind kind) const;
  std::shared_ptr<Asset> LoadEntry(size_t index, AssetKind kind);
  std::shared_ptr<Asset> Decode(const BundleEntry& entry, AssetKind kind, std::string* error);
  std::shared_ptr<Asset> FindByName(std::string_view assetName, AssetKind kind, bool otherBundles);
  // A shader of this bundle with this asset name or shader name.
  std::shared_ptr<Shader> ShaderInBundle(std::string_view name);
  bool CheckLoaded(std::string_view assetName) const;
  static std::shared_ptr<AssetBundle> Open(std::string source, std::optional<BundleImage> image, uint32_t crc);

  std::string name_;
  std::string source_;
  uint32_t crc_ = 0;
  std::optional<BundleImage> image_;
  std::unordered_map<std::string, std::vector<size_t>> by_name_;
  std::vector<std::weak_ptr<Asset>> cache_;
  std::vector<std::weak_ptr<Asset>> sprite_cache_;
};

}  // namespace engine
