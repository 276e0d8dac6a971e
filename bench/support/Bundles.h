#pragma once
// Small bundles a benchmark's fixture packs and opens in the loader, as the
// package's bundles would be: the templates, clips and pictures its paths
// load (a missing bundle or asset is an error on each load). Header only.
//
//   bench::PackBundle("copymonster_icon", {{"monster_1.png", bench::OnePixelPng()}});

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"

namespace bench {

// A white pixel as a PNG file: a picture asset with pixels.
inline std::string OnePixelPng() {
  static const unsigned char bytes[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
      0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
      0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// Packs the files (path in the bundle, bytes) into the bundle `name` (the
// folder under the temporary folder, which is the benchmark's own under the
// build folder), with the files packed into it before, and opens it in the
// loader in place of the earlier one. A fixture made again for the next
// benchmark packs the same files again: that changes nothing (loads the
// earlier fixture started keep their bundle).
inline void PackBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  static std::map<std::string, std::map<std::string, std::string>> packed_files;
  auto& held = packed_files[name];
  bool changed = !BundleLoader::bundlesLoaded.Find(name);
  for (const auto& [file, bytes] : files) {
    auto [it, added] = held.emplace(file, bytes);
    if (!added && it->second == bytes) continue;
    it->second = bytes;
    changed = true;
  }
  if (!changed) return;
  const auto folder =
      std::filesystem::temp_directory_path() / ("bundle_" + std::to_string(std::hash<std::string>{}(name)));
  for (const auto& [file, bytes] : files) {
    const auto path = folder / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  auto packed = engine::BundlePacker::PackFolder(folder, name, nullptr, nullptr);
  if (auto* before = BundleLoader::bundlesLoaded.Find(name); before && *before) (*before)->Unload(false);
  BundleLoader::bundlesLoaded.Set(name, engine::AssetBundle::LoadFromMemory(*packed));
}

// Pictures (one white pixel each) named `names` in the bundle `bundle`, with
// the pictures packed into it before: item icons, frames, language art.
inline void PackPictures(const std::string& bundle, const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& picture : names) files.emplace_back(picture + ".png", OnePixelPng());
  PackBundle(bundle, files);
}

// The item frames of every quality the windows ask for: "p_<q>", the small
// "p_<q>_s" and the rank frame "p_rank_<q>", q from 0 to 9.
inline void PackQualityFrames() {
  std::vector<std::string> names;
  for (int q = 0; q <= 9; ++q)
    for (const char* form : {"p_{}", "p_{}_s", "p_rank_{}"}) {
      std::string name(form);
      name.replace(name.find("{}"), 2, std::to_string(q));
      names.push_back(name);
    }
  PackPictures("prop_quality", names);
}

}  // namespace bench
