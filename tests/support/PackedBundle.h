#pragma once
// A bundle packed from small source files, as the bundle tool packs a
// folder: `files` maps paths below the bundle folder ("templates/x.json")
// to their text, written under `folder` first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"

namespace engine::testing {

inline std::shared_ptr<AssetBundle> PackBundle(const std::filesystem::path& folder, const std::string& name,
                                               const std::map<std::string, std::string>& files) {
  for (const auto& [file, text] : files) {
    std::filesystem::create_directories((folder / file).parent_path());
    std::ofstream(folder / file, std::ios::binary) << text;
  }
  std::string error;
  auto bytes = BundlePacker::PackFolder(folder, name, nullptr, &error);
  EXPECT_TRUE(bytes) << error;
  if (!bytes) return nullptr;
  auto bundle = AssetBundle::LoadFromMemory(*bytes);
  EXPECT_TRUE(bundle);
  return bundle;
}

}  // namespace engine::testing
