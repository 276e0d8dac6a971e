#pragma once
// Shared by the table tests: temporary folders, loose table files, and a
// fixture that puts the loader, the hooks and the language back to a clean
// start around each test.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/statics/EngineStatics.h"
#include "qz/Logger.h"
#include "tables/ConfigManager.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"
#include "tables/TableSource.h"

namespace tablestest {

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("mirvale-tables-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::filesystem::path SourceDir() { return MIRVALE_SOURCE_DIR; }

// Loose table files in a temporary folder, installed as the loader's source;
// the engine's statics are back at their defaults before and after.
class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Qz::Logger::Init();
    engine::RegisterEngineStatics();
    engine::ResetStatics();
    engine::Application::SetPersistentDataPath((temp_.path() / "persistent").string());
    engine::Application::SetStreamingAssetsPath((temp_.path() / "package").string());
    Config::TableHooks::isBanShuReview = nullptr;
    Config::TableHooks::loadAllConfig = true;
    Config::TableHooks::currentPlayer = nullptr;
    Config::ConfigManager::Clear();
    source_ = std::make_shared<Config::FolderTableSource>(configs());
    Config::ConfigManager::SetSource(source_);
    LocalizationData::LangData.clear();
  }
  void TearDown() override {
    Config::ConfigManager::Clear();
    Config::ConfigManager::SetSource(nullptr);
    Config::TableHooks::isBanShuReview = nullptr;
    Config::TableHooks::loadAllConfig = true;
    Config::TableHooks::currentPlayer = nullptr;
    LocalizationData::LangData.clear();
    engine::ResetStatics();
  }

  std::filesystem::path configs() const { return temp_.path() / "configs"; }
  void WriteTable(std::string_view asset, std::string_view json) {
    WriteFile(configs() / (std::string(asset) + ".json"), json);
  }
  void SetReview(bool on) {
    Config::TableHooks::isBanShuReview = [on] { return on; };
  }

  TempDir temp_;
  std::shared_ptr<Config::FolderTableSource> source_;
  engine::ScopedLogCapture log_;
};

// A player whose values the test sets.
class FakePlayer : public Config::PlayerInfo {
 public:
  int32_t lv = 1, vip = 0, sex = 1;
  int64_t power = 0;
  bool recharged = false;
  std::vector<std::pair<int64_t, std::shared_ptr<Model::ItemBase>>> items;
  int32_t Lv() const override { return lv; }
  int32_t VIPLv() const override { return vip; }
  int32_t Sex() const override { return sex; }
  int64_t superPower() const override { return power; }
  bool IsHadRechargeInTotalGame() const override { return recharged; }
  std::vector<std::pair<int64_t, std::shared_ptr<Model::ItemBase>>> PileItems() const override { return items; }
};

}  // namespace tablestest
