#pragma once
// The bundle loader's test fixture (also used by the localization tests):
// a manual-clock runtime whose frames pump web requests (the mapping file is
// read through one), a persistent and a package folder of its own, bundles
// packed with the engine's packer from small source trees, and the loader's
// static state cleared before and after each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/statics/EngineStatics.h"
#include "engine/web/WebRequest.h"
#include "qz/Logger.h"

namespace loadertest {

namespace fs = std::filesystem;

// Relative file path to content, packed as one bundle's source tree.
using Files = std::map<std::string, std::string>;

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("mirvale_loader_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(persistent());
    fs::create_directories(package());
    engine::RegisterEngineStatics();
    engine::ResetStatics();
    engine::Application::SetPersistentDataPath(persistent().string());
    engine::Application::SetStreamingAssetsPath(package().string());
    capture_ = std::make_unique<engine::ScopedLogCapture>();
    runtime_ = std::make_unique<engine::Runtime>(engine::ManualClock{});
    engine::WebRequest::InstallPump(*runtime_);
    Qz::Logger::Init();
    BundleLoader::Register();
    ResetLoader();
  }

  void TearDown() override {
    BundleLoader::UnloadAllBundles();
    runtime_.reset();
    ResetLoader();
    engine::AssetBundle::UnloadAllAssetBundles(false);
    capture_.reset();
    engine::ResetStatics();
    fs::remove_all(root_);
  }

  static void ResetLoader() {
    BundleLoader::UnloadAllBundles();
    BundleLoader::bundleNameMapping.clear();
    BundleLoader::bundleMappingInfos.clear();
    BundleLoader::initFinished = false;
  }

  fs::path persistent() const { return root_ / "persistent"; }
  fs::path package() const { return root_ / "package"; }
  engine::Runtime& runtime() { return *runtime_; }
  engine::CaptureSink& log() { return **capture_; }
  void Step(int frames = 1) { runtime_->StepFrames(frames, 1.0 / 30); }

  // The container bytes of bundle `name` packed from `files`.
  std::vector<uint8_t> Pack(const std::string& name, const Files& files) {
    const fs::path source = root_ / "sources" / (name + "_" + std::to_string(++packed_));
    for (const auto& [path, text] : files) WriteFile(source / path, text);
    std::string error;
    auto bytes = engine::BundlePacker::PackFolder(source, name, nullptr, &error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes ? *bytes : std::vector<uint8_t>{};
  }
  // Packs bundle `name` and writes it as `path` with `pad` zero bytes after it.
  void WriteBundle(const fs::path& path, const std::string& name, const Files& files, size_t pad = 0) {
    auto bytes = Pack(name, files);
    bytes.resize(bytes.size() + pad, 0);
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // The manifest bundle "Android" in `folder`, listing `names` in order.
  void WriteManifest(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<engine::AssetBundleManifest::BundleInfo> infos;
    for (const auto& name : names) infos.push_back({name, std::string(32, '0'), {}});
    engine::BundleWriter writer(BundleLoader::kManifestBundleName);
    std::string error;
    ASSERT_TRUE(writer.Add(engine::AssetKind::Manifest, engine::AssetBundleManifest::kAssetName,
                           engine::AssetBundleManifest::Write(infos), &error))
        << error;
    auto bytes = writer.Finish(&error);
    ASSERT_FALSE(bytes.empty()) << error;
    WriteFile(folder / BundleLoader::kManifestBundleName,
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  struct Mapping {
    std::string orignName;
    std::string newName;
    int extLength;
  };
  void WriteMapping(const std::vector<Mapping>& items) {
    std::string json = R"({"items": [)";
    for (size_t i = 0; i < items.size(); ++i) {
      json += (i ? "," : "") + std::string(R"({"orignName": ")") + items[i].orignName + R"(", "newName": ")" +
              items[i].newName + R"(", "extLength": )" + std::to_string(items[i].extLength) + "}";
    }
    WriteFile(package() / BundleLoader::kMappingFileName, json + "]}");
  }

  // The loader on its object "BundleLoader" (kept across scene loads, as
  // under Main), stepped until it is ready.
  BundleLoader* StartLoader() {
    auto* object = engine::SceneObject::Create(BundleLoader::kObjectName);
    engine::DontDestroyOnLoad(object);
    auto* loader = object->AddComponent<BundleLoader>();
    for (int i = 0; i < 10 && !BundleLoader::initFinished; ++i) Step();
    EXPECT_TRUE(BundleLoader::initFinished);
    return loader;
  }

 private:
  fs::path root_;
  int packed_ = 0;
  std::unique_ptr<engine::ScopedLogCapture> capture_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace loadertest
