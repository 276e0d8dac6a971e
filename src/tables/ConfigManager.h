#pragma once
// The table loader: turns a table asset into rows and hands them to the row
// class's InitConfigs, which builds the class's static lookups.
//
//   Config::ConfigManager::Load<Config::PropData>(false);
//
// A synchronous Load has read, parsed and initialised the table when it
// returns; it may be repeated, and each repeat rebuilds the table. An
// asynchronous Load tracks the class in two sets: loading (from the call
// until its rows arrive) and loaded (afterwards); a class already in either
// set is not loaded again. Clear and AsyncReload send classes back to not
// loaded; rows that arrive for a class no longer loading are dropped.
//
// Under the publication-review switch a class with AssetName1 reads that
// asset instead of AssetName, and a class with AssetAddName appends the rows
// of that asset (when it exists) to its main rows.
//
// Failures are logged and end that table's load; start-up goes on:
//   "{0}没有找到非public的InitConfigs函数"  class without InitConfigs
//   "{0}没有找到AssetName属性"              class without an asset name
//   "{0}没有找到Asset"                      the asset is missing ({0}: asset)
//   "解析JSON错误,{0}-{1},{2}"              the text does not parse, or the
//       added asset's text does not, or InitConfigs throws ({0} bundle,
//       {1} asset, {2} the error); the table keeps what it had built.
// A class whose asynchronous load fails leaves the loading set without
// entering the loaded one, so that a start-up waiting for AllLoaded goes on,
// as it does after a failed synchronous load.
//
// Main thread only.

#include <memory>
#include <set>
#include <string>

#include "tables/Rows.h"
#include "tables/TableSource.h"
#include "tables/TableType.h"

namespace Config {

class ConfigManager {
 public:
  template <class T>
  static void Load(bool async) {
    Load(TableOf<T>(), async);
  }
  template <class T>
  static void SyncLoad() {
    Load(TableOf<T>(), false);
  }
  template <class T>
  static void AsyncReload() {
    AsyncReload(TableOf<T>());
  }
  // Hands rows straight to T's InitConfigs.
  template <class T>
  static void InitData(Rows<T>& rows);
  // Editor only (the editor library defines it): writes the rows as the
  // table file "<asset>.json" in dirPath, or in "Res/configs" under the
  // data folder for an empty dirPath.
  template <class T>
  static void Save(const Rows<T>& rows, const std::string& dirPath) {
    Save(TableOf<T>(), TypedRows<T>(rows), dirPath);
  }
  static void Save(const TableType& type, const LoadedRows& rows, const std::string& dirPath);

  static void Load(const TableType& type, bool async);
  static void AsyncReload(const TableType& type);
  static void Clear();
  static bool AllLoaded();
  static int LoadingCount();
  static bool IsLoading(const TableType& type);
  static bool IsLoaded(const TableType& type);

  // Where texts come from; none until set (every load then finds no asset).
  static void SetSource(std::shared_ptr<TableSource> source);
  static std::shared_ptr<TableSource> Source();

 private:
  static std::set<const TableType*> configLoaded;
  static std::set<const TableType*> configLoading;
};

// The row class's own InitConfigs through its TableType; logs for a class
// without one.
void InitTableData(const TableType& type, LoadedRows& rows);

template <class T>
void ConfigManager::InitData(Rows<T>& rows) {
  TypedRows<T> typed(std::move(rows));
  InitTableData(TableOf<T>(), typed);
  rows = std::move(typed.rows);
}

}  // namespace Config
