#pragma once
// The manifest: every bundle of the game in build order, each with its
// hash and the bundles it depends on. It is the asset "AssetBundleManifest"
// of the manifest bundle (the platform bundle, "Android" for the game).
//
// Entry bytes (JSON):
//   {"bundles": [{"name": "commonui", "hash": "9e107d9d372bb6826bd81d3542a419d6",
//                 "dependencies": ["shaders"]}, ...]}
// Names are exact (case-sensitive). Dependencies name bundles of the list.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundleManifest : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Manifest;
  static constexpr const char* kAssetName = "AssetBundleManifest";

  struct BundleInfo {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;
  };

  AssetBundleManifest(std::string name, std::vector<BundleInfo> bundles);

  // nullopt with a reason when the text is not a valid manifest (unknown or
  // repeated bundle names included).
  static std::optional<std::vector<BundleInfo>> Parse(std::string_view json, std::string* error);
  static std::string Write(const std::vector<BundleInfo>& bundles);

  // Every bundle name in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  // The bundles `bundle` names itself; empty for an unknown bundle.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Its dependencies and theirs, each once, nearest first; never the bundle
  // itself (a cycle in the data ends there).
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  // The bundle's content hash, 32 hexadecimal digits; empty when unknown.
  std::string GetAssetBundleHash(std::string_view bundle) const;

 protected:
  void ReleaseData() override;

 private:
  const BundleInfo* Find(std::string_view bundle) const;
  std::vector<BundleInfo> bundles_;
  std::unordered_map<std::string, size_t> by_name_;
};

}  // namespace engine
