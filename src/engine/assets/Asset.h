#pragma once
// Base of every asset an asset bundle hands out: text assets, textures and
// sprites, materials and shaders, audio banks, scene-object templates,
// scenes and the bundle manifest.
//
// Ownership: assets are shared (std::shared_ptr). A bundle keeps a weak
// cache of what it handed out, so loading the same asset twice gives the
// same object. Closing a bundle with AssetBundle::Unload(false) leaves the
// assets already taken alive and usable; Unload(true) destroys them: each
// one then reports IsDestroyed() and has dropped its data, the way a
// destroyed engine object reads as gone to whoever still holds it.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The asset kinds. The numbers are also the entry types of the bundle
// container (BundleFormat.h), so they never change; Any and Sprite are never
// stored (a sprite is read from a texture entry).
enum class AssetKind : uint8_t {
  Any = 0,
  TextAsset = 1,
  Texture2D = 2,
  Sprite = 3,
  Material = 4,
  Shader = 5,
  AudioBank = 6,
  SceneObjectTemplate = 7,
  Scene = 8,
  Manifest = 9,
  // Kinds whose classes live in areas above this one; those areas register
  // their decoders (AssetDecoders.h).
  AnimationClip = 10,
  AnimatorController = 11,
  AnimatorOverrideController = 12,
  TimelineAsset = 13,
};

const char* AssetKindName(AssetKind kind);
// True for the kinds a container entry may have.
bool IsStorableAssetKind(uint8_t type);

class Asset {
 public:
  virtual ~Asset() = default;
  Asset(const Asset&) = default;
  Asset& operator=(const Asset&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  AssetKind kind() const { return kind_; }

  // True once the asset was destroyed with its bundle (Unload(true)).
  bool IsDestroyed() const { return destroyed_; }
  // Drops the asset's data and marks it destroyed. Idempotent.
  void Destroy();

 protected:
  Asset(AssetKind kind, std::string name) : name_(std::move(name)), kind_(kind) {}
  // Frees the kind's data; called once by Destroy.
  virtual void ReleaseData() {}

 private:
  std::string name_;
  AssetKind kind_;
  bool destroyed_ = false;
};

// An asset that is present and not destroyed.
inline bool IsAlive(const std::shared_ptr<Asset>& asset) { return asset && !asset->IsDestroyed(); }
template <class T>
bool IsAlive(const std::shared_ptr<T>& asset) {
  return asset && !asset->IsDestroyed();
}

}  // namespace engine
