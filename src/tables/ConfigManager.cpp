/*
 * Drives one table from asset name to initialised row class, through callbacks that serve
 * synchronous and asynchronous loads alike. Load picks the asset names, fetches the main rows,
 * appends the added rows if there are any, and then calls InitConfigs. Two static sets track
 * asynchronous loads only, and the source slot supplies the bundle name.
 */
#include "tables/ConfigManager.h"

#include <exception>
#include <functional>
#include <utility>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/JsonLoader.h"
#include "tables/TableHooks.h"

namespace Config {

// Only asynchronous loads are entered here, so IsLoaded stays false for a table that was loaded
// synchronously.
std::set<const TableType*> ConfigManager::configLoaded;
std::set<const TableType*> ConfigManager::configLoading;

namespace {

std::shared_ptr<TableSource>& SourceSlot() {
  static std::shared_ptr<TableSource> source;
  return source;
}

std::string BundleName() {
  auto& source = SourceSlot();
  return source ? source->BundleName() : std::string("json");
}

using RowsCallback = Shared::JsonLoader::RowsCallback;
using FailCallback = Shared::JsonLoader::FailCallback;

void FromJsonToArray(const TableType& type, const std::string& asset, bool async, RowsCallback done,
                     FailCallback failed) {
  Shared::JsonLoader::FromJsonToArray(type, BundleName(), asset, async, std::move(done), std::move(failed));
}

}  // namespace

void ConfigManager::SetSource(std::shared_ptr<TableSource> source) { SourceSlot() = std::move(source); }
std::shared_ptr<TableSource> ConfigManager::Source() { return SourceSlot(); }

void ConfigManager::Load(const TableType& type, bool async) {
  if (async) {
    if (configLoaded.count(&type) || configLoading.count(&type)) return;
    configLoading.insert(&type);
  }
  // A failed asynchronous load leaves the loading state, so that a start-up
  // waiting for AllLoaded goes on as it does after a failed synchronous load.
  auto failed = [&type, async] {
    if (async) configLoading.erase(&type);
  };
  if (!type.HasInitConfigs()) {
    Qz::Logger::LogError(Qz::Format("{0}没有找到非public的InitConfigs函数", type.name));
    failed();
    return;
  }
  std::optional<std::string> asset;
  std::optional<std::string> added;
  if (TableHooks::IsBanShuReview()) {
    asset = type.AssetName1;
    added = type.AssetAddName;
  }
  // Covers both the ordinary case and a class without AssetName1 under the review switch.
  if (!asset) asset = type.AssetName;
  if (!asset) {
    Qz::Logger::LogError(Qz::Format("{0}没有找到AssetName属性", type.name));
    failed();
    return;
  }

  auto finish = [&type, async](LoadedRows& rows) {
    if (async) {
      if (!configLoading.count(&type)) return;  // cleared while it was loading
      configLoading.erase(&type);
      configLoaded.insert(&type);
    }
    type.InitConfigs(rows);
  };

  std::string main = *asset;
  // The callbacks may run after Load has returned, so they copy the names and the flag. The type
  // is captured by reference and must outlive the load.
  auto withRows = [&type, main, added, async, finish, failed](std::unique_ptr<LoadedRows> rows) {
    if (!rows) {
      Qz::Logger::LogError(Qz::Format("{0}没有找到Asset", main));
      failed();
      return;
    }
    if (!added) {
      finish(*rows);
      return;
    }
    // The main rows wait in a shared holder while the added asset loads
    // (on a later frame in the asynchronous road).
    std::shared_ptr<LoadedRows> held(std::move(rows));
    // The holder is shared because this callback gets copied, which a unique_ptr capture would
    // forbid. If the added asset is missing, the main rows are used alone.
    auto withAdded = [&type, held, finish](std::unique_ptr<LoadedRows> more) {
      if (more) type.Append(*held, std::move(*more));
      finish(*held);
    };
    FromJsonToArray(type, *added, async, withAdded, failed);
  };
  FromJsonToArray(type, main, async, withRows, failed);
}

// Loads synchronously despite its name. Leaving the loading set first makes a pending asynchronous
// result get dropped in finish, so it cannot overwrite the fresh rows.
void ConfigManager::AsyncReload(const TableType& type) {
  configLoading.erase(&type);
  configLoaded.erase(&type);
  Load(type, false);
}

// Forgets the tracking only; lookups already built by InitConfigs stay, and AllLoaded turns true
// at once.
void ConfigManager::Clear() {
  configLoading.clear();
  configLoaded.clear();
}

bool ConfigManager::AllLoaded() { return configLoading.empty(); }
int ConfigManager::LoadingCount() { return static_cast<int>(configLoading.size()); }
bool ConfigManager::IsLoading(const TableType& type) { return configLoading.count(&type) != 0; }
bool ConfigManager::IsLoaded(const TableType& type) { return configLoaded.count(&type) != 0; }

void InitTableData(const TableType& type, LoadedRows& rows) {
  if (!type.HasInitConfigs()) {
    Qz::Logger::LogError(Qz::Format("{0}没有找到非public的InitConfigs函数", type.name));
    return;
  }
  type.InitConfigs(rows);
}

}  // namespace Config
