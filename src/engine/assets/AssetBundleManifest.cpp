#include "engine/assets/AssetBundleManifest.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/assets/JsonRead.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::string name, std::vector<BundleInfo> bundles)
    : Asset(kKind, std::move(name)), bundles_(std::move(bundles)) {
  for (size_t i = 0; i < bundles_.size(); ++i) by_name_.emplace(bundles_[i].name, i);
}

std::optional<std::vector<AssetBundleManifest::BundleInfo>> AssetBundleManifest::Parse(std::string_view text,
                                                                                      std::string* error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  std::vector<BundleInfo> bundles;
  try {
    JsonReader reader(json, "manifest");
    reader.AllowOnly({"bundles"});
    std::unordered_set<std::string> names;
    if (const nlohmann::json* list = reader.Array("bundles")) {
      for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "manifest.bundles[" + std::to_string(i) + "]";
        JsonReader b((*list)[i], where);
        b.AllowOnly({"name", "hash", "dependencies"});
        BundleInfo info;
        info.name = b.String("name", "");
        if (info.name.empty()) throw JsonReadError(where + ".name is missing");
        if (!names.insert(info.name).second) throw JsonReadError(where + ": bundle \"" + info.name + "\" repeats");
        info.hash = b.String("hash", "");
        if (const nlohmann::json* deps = b.Array("dependencies")) {
          for (const auto& dep : *deps) {
            if (!dep.is_string()) throw JsonReadError(where + ".dependencies holds a non-string");
            info.dependencies.push_back(dep.get<std::string>());
          }
        }
        bundles.push_back(std::move(info));
      }
    }
    for (const auto& info : bundles)
      for (const auto& dep : info.dependencies)
        if (!names.count(dep))
          throw JsonReadError("manifest: \"" + info.name + "\" depends on \"" + dep + "\", which is not listed");
  } catch (const JsonReadError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return bundles;
}

std::string AssetBundleManifest::Write(const std::vector<BundleInfo>& bundles) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& info : bundles) {
    list.push_back({{"name", info.name}, {"hash", info.hash}, {"dependencies", info.dependencies}});
  }
  nlohmann::ordered_json json = {{"bundles", list}};
  return json.dump(1, '\t');
}

const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(std::string_view bundle) const {
  auto it = by_name_.find(std::string(bundle));
  return it == by_name_.end() ? nullptr : &bundles_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles_.size());
  for (const auto& info : bundles_) names.push_back(info.name);
  return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const BundleInfo* info = Find(bundle);
  return info ? info->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const BundleInfo* start = Find(bundle);
  if (!start) return out;
  std::unordered_set<std::string> seen{start->name};
  std::deque<const BundleInfo*> queue{start};
  while (!queue.empty()) {
    const BundleInfo* info = queue.front();
    queue.pop_front();
    for (const auto& dep : info->dependencies) {
      if (!seen.insert(dep).second) continue;
      out.push_back(dep);
      if (const BundleInfo* next = Find(dep)) queue.push_back(next);
    }
  }
  return out;
}

std::string AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
  const BundleInfo* info = Find(bundle);
  return info ? info->hash : std::string{};
}

void AssetBundleManifest::ReleaseData() {
  bundles_.clear();
  by_name_.clear();
}

}  // namespace engine
