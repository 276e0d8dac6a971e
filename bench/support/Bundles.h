#pragma once
// Small bundles a benchmark's fixture packs and opens in the loader, as the
// package's bundles would be: the templates, clips and pictures its paths
// load (a missing bundle or asset is an error on each load). Header only.
//
//   bench::PackBundle("copymonster_icon", {{"monster_1.png", bench::OnePixelPng()}});

#include <filesystem>
#include <fstream>
#include <functional>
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
// build folder) and opens it in the loader.
inline void PackBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("bundle_" + std::to_string(std::hash<std::string>{}(name)));
  for (const auto& [file, bytes] : files) {
    const auto path = folder / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  auto packed = engine::BundlePacker::PackFolder(folder, name, nullptr, nullptr);
  BundleLoader::bundlesLoaded.Set(name, engine::AssetBundle::LoadFromMemory(*packed));
}

}  // namespace bench
