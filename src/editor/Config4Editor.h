#pragma once
// The editors' table store: the rows of twenty tables read straight from the
// folder configDir, each table kept in a dictionary by an integer key field.
// Nothing in the client loads it; the running game's tables are apart.
//
//   Config4Editor::configDir = "/path/to/configs";
//   Config4Editor::LoadConfigs();
//   auto npc = Config4Editor::GetConfig<Config::NPCData>(1001);
//
// File names are made only from configDir, the integer review id and the
// table's own asset name: "<asset>.json", and for a review variant the added
// rows of "pingshen<reviewId>/<asset>_a.json" when that file exists.
//
// Errors are raised (std::runtime_error): a missing key field
// ("类型{0}没有字段{1}"), a key field that is not an integer
// ("类型{0}的字段{1}为不支持的类型{2}"), a missing or unreadable table file.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "tables/OrderedDict.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config4Editor {

extern bool configLoaded;
extern std::string configDir;
extern int32_t reviewId;

template <class T>
struct Configs {
  static inline Config::OrderedDict<int32_t, Config::Ptr<T>> Datas;
};

namespace detail {
// The table file's rows (and the review variant's added rows); none, logged,
// for a class without an asset name.
std::unique_ptr<Config::LoadedRows> LoadJsonConfig(const Config::TableType& type, const std::string& dirPath);
// The class's field named mainkey; throws "类型{0}没有字段{1}" without one.
const Config::FieldInfo& KeyField(const Config::TableType& type, const std::string& mainkey);
// The integer key of every row, read from the rows' JSON form.
std::vector<int32_t> KeysOf(const Config::TableType& type, const Config::LoadedRows& rows,
                            const Config::FieldInfo& key);
}  // namespace detail

template <class T>
std::optional<Config::Rows<T>> LoadJsonConfig(const std::string& dirPath) {
  auto rows = detail::LoadJsonConfig(Config::TableOf<T>(), dirPath);
  if (!rows) return std::nullopt;
  return std::move(static_cast<Config::TypedRows<T>&>(*rows).rows);
}

// Fills T's store from its table file by the key field named mainkey; a
// later row with a key replaces the earlier.
template <class T>
void LoadConfig(const std::string& mainkey) {
  auto& store = Configs<T>::Datas;
  store.Clear();
  const auto& type = Config::TableOf<T>();
  const Config::FieldInfo& key = detail::KeyField(type, mainkey);  // before the file is read
  auto rows = detail::LoadJsonConfig(type, configDir);
  if (!rows) return;
  auto keys = detail::KeysOf(type, *rows, key);
  const auto& typed = static_cast<Config::TypedRows<T>&>(*rows).rows;
  for (size_t i = 0; i < typed.size(); ++i) store.Set(keys[i], typed[i]);
}

template <class T>
Config::OrderedDict<int32_t, Config::Ptr<T>>& GetConfigs() {
  return Configs<T>::Datas;
}

template <class T>
Config::Ptr<T> GetConfig(int32_t id) {
  return Configs<T>::Datas.Get(id);
}

template <class T>
bool AddConfig(Config::Ptr<T> row, int32_t id) {
  if (Configs<T>::Datas.ContainsKey(id)) return false;
  Configs<T>::Datas.Set(id, std::move(row));
  return true;
}

template <class T>
void RemoveConfig(int32_t id) {
  Configs<T>::Datas.Remove(id);
}

template <class T>
void RemoveConfig(const Config::Ptr<T>&, int32_t id) {
  Configs<T>::Datas.Remove(id);
}

// The language table, then the twenty stores, then every dialogue's lines.
void LoadConfigs();

}  // namespace Config4Editor
