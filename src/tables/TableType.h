#pragma once
// What the loader knows of a row class, in place of looking its members up
// at run time: the class's simple name, its asset names and how to turn an
// asset's text into rows and hand them to the class's InitConfigs.
//
// Every row class has one TableType, reached through TableOf<T>() (defined
// next to the class's generated JSON reader). A TableType without an
// InitConfigs or without an asset name is a class the loader reports and
// skips, as it would a row class that lacks those members.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/JsonText.h"
#include "tables/Rows.h"

namespace Config {

// Rows of one table, type-erased for the loader.
class LoadedRows {
 public:
  virtual ~LoadedRows() = default;
  virtual size_t Count() const = 0;
};

template <class T>
class TypedRows : public LoadedRows {
 public:
  explicit TypedRows(Rows<T> r) : rows(std::move(r)) {}
  size_t Count() const override { return rows.size(); }
  Rows<T> rows;
  // The arenas of the stores the rows were read into (see TextKeeperScope).
  std::vector<std::shared_ptr<RowArena>> arenas;
};

// One JSON key of a row, as the sample-data and benchmark generators see it.
struct FieldInfo {
  enum Kind { Int, Long, Float, Double, Bool, String, Object };
  const char* name;
  Kind kind;
  int arrayDepth;  // 0 for a scalar, 1 for T[], 2 for T[][], ...
  bool text;       // a text id the table replaces by its text
  bool isKey;      // the row key
};

class TableType {
 public:
  virtual ~TableType() = default;

  // The row class's name without its namespace ("PropData").
  std::string name;
  // The table's asset in the bundle "json"; none for a class no asset fills.
  std::optional<std::string> AssetName;
  // Read instead of AssetName under the publication-review switch.
  std::optional<std::string> AssetName1;
  // Rows appended to the main rows under the publication-review switch.
  std::optional<std::string> AssetAddName;
  // The JSON keys of a row, in declaration order.
  std::vector<FieldInfo> fields;

  // Parses a table asset's text; throws (TableParseError) on text the reader
  // rejects. May pad `text` in place.
  virtual std::unique_ptr<LoadedRows> Parse(std::string& text) const = 0;
  // Parses one row object (a row of an index file); throws like Parse.
  virtual std::shared_ptr<void> ParseRow(std::string& text) const = 0;
  // The rows as a JSON array text that Parse reads back equal.
  virtual std::string Write(const LoadedRows& rows) const = 0;
  // Appends `added` after the rows of `rows` (both of this type).
  virtual void Append(LoadedRows& rows, LoadedRows&& added) const = 0;
  virtual bool HasInitConfigs() const = 0;
  // Hands the rows to the class's InitConfigs; whatever it throws passes on.
  virtual void InitConfigs(LoadedRows& rows) const = 0;
};

template <class T>
const TableType& TableOf();

}  // namespace Config
