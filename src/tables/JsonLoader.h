#pragma once
// Turning table texts into rows and rows into text.
//
//   Shared::JsonLoader::FromJsonToArray<Config::SkillInfoItem>("json", "monster_skill", done, false);
//   auto rows = Shared::JsonLoader::FromJson<Config::PropData>(R"([{"prop_id": 1}])");
//
// FromJsonToArray reads one table asset from the loader's source (the bundle
// "json", or loose files on the development road) and calls back with its
// rows, or with none when the asset is missing. Whatever fails on the way,
// the callback included, is caught and logged once as
// "解析JSON错误,{0}-{1},{2}" (bundle, asset, error); the chain then ends.
//
// FromJson, FromJsonWrapped and ToJson throw Config::TableParseError on text
// the reader rejects. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tables/JsonRead.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Shared {

class JsonLoader {
 public:
  // The object form FromJsonWrapped reads and ToJson writes: {"items": [...]}.
  template <class T>
  struct Wrapper {
    Config::Rows<T> items;
  };

  using RowsCallback = std::function<void(std::unique_ptr<Config::LoadedRows> rows)>;
  using FailCallback = std::function<void()>;

  // The table's asset read through the loader's source; `done` gets the rows
  // or null for a missing asset, `failed` runs after a logged fault.
  static void FromJsonToArray(const Config::TableType& type, const std::string& bundle, const std::string& asset,
                              bool async, RowsCallback done, FailCallback failed = nullptr);
  // Parses a text (none: a missing asset) and hands the rows on.
  static void TextToConfig(const Config::TableType& type, const std::string& bundle, const std::string& asset,
                           std::optional<std::string> text, const RowsCallback& done,
                           const FailCallback& failed = nullptr);

  template <class T>
  static void FromJsonToArray(const std::string& bundle, const std::string& asset,
                              std::function<void(Config::Rows<T>* rows)> callback, bool async) {
    FromJsonToArray(Config::TableOf<T>(), bundle, asset, async, Typed<T>(std::move(callback)));
  }
  template <class T>
  static void TextToConfig(const std::string& bundle, const std::string& asset, std::optional<std::string> text,
                           std::function<void(Config::Rows<T>* rows)> callback) {
    TextToConfig(Config::TableOf<T>(), bundle, asset, std::move(text), Typed<T>(std::move(callback)));
  }

  // {"items": <arrayText>} with the spacing the game's writer uses.
  static std::string WrapArray(const std::string& arrayText);
  // The raw text of the "items" value of a wrapper object.
  static std::string ItemsOf(const std::string& objectText);

  template <class T>
  static Config::Rows<T> FromJson(const std::string& arrayText) {
    return FromJsonWrapped<T>(WrapArray(arrayText));
  }
  template <class T>
  static Config::Rows<T> FromJsonWrapped(const std::string& objectText) {
    std::string items = ItemsOf(objectText);
    auto rows = Config::TableOf<T>().Parse(items);
    return std::move(static_cast<Config::TypedRows<T>&>(*rows).rows);
  }
  template <class T>
  static std::string ToJson(const Config::Rows<T>& rows, bool prettyPrint = false) {
    Config::TypedRows<T> typed(rows);
    return WriteWrapper(Config::TableOf<T>().Write(typed), prettyPrint);
  }

  // Loads the asset asynchronously through the loader's source, parses its
  // text as one row, lets the text go and calls back once (with null for a
  // missing asset); a text that does not parse is logged and calls nobody back.
  template <class T>
  static void FromJsonAsync(const std::string& bundle, const std::string& asset,
                            std::function<void(Config::Ptr<T> row)> callback) {
    FromJsonAsync(bundle, asset, [callback = std::move(callback)](std::string* text) {
      Config::Ptr<T> row;
      if (text) row = std::static_pointer_cast<T>(Config::TableOf<T>().ParseRow(*text));
      callback(std::move(row));
    });
  }
  static void FromJsonAsync(const std::string& bundle, const std::string& asset,
                            std::function<void(std::string* text)> parse);

 private:
  template <class T>
  static RowsCallback Typed(std::function<void(Config::Rows<T>* rows)> callback) {
    return [callback = std::move(callback)](std::unique_ptr<Config::LoadedRows> rows) {
      if (!rows) {
        callback(nullptr);
        return;
      }
      callback(&static_cast<Config::TypedRows<T>&>(*rows).rows);
    };
  }
  static std::string WriteWrapper(const std::string& arrayText, bool prettyPrint);
};

}  // namespace Shared
