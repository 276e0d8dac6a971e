/*
 * Gives one row class its place behind the type-erased table interface. Callers hold a LoadedRows,
 * and the overrides cast it back to TypedRows<T> unchecked, so it must come from the table of the
 * same T. Append has to run before InitConfigs for added rows to reach the lookups, and the arenas
 * travel with their rows throughout.
 */
#pragma once
// The TableType of a row class T: parses with the generated FieldReader<T>
// and calls T::InitConfigs. Included by the generated readers (and by tests
// that define a row class of their own).

#include <stdexcept>
#include <utility>

#include "tables/JsonRead.h"
#include "tables/JsonWrite.h"
#include "tables/Rows.h"
#include "tables/TableType.h"

namespace Config {

template <class T>
class RowTable : public TableType {
 public:
  using InitFunction = void (*)(Rows<T>& rows);

  RowTable(std::string className, std::optional<std::string> asset,
           std::optional<std::string> reviewAsset, std::optional<std::string> addedAsset,
           InitFunction init, std::vector<FieldInfo> fieldInfo = {})
      : init_(init) {
    // These members belong to the base class, so they are assigned here, not in the initializer
    // list.
    fields = std::move(fieldInfo);
    name = std::move(className);
    AssetName = std::move(asset);
    AssetName1 = std::move(reviewAsset);
    AssetAddName = std::move(addedAsset);
  }

  std::unique_ptr<LoadedRows> Parse(std::string& text) const override {
    std::shared_ptr<RowArena> arena;
    auto rows = std::make_unique<TypedRows<T>>(ReadRows<T>(text, &arena));
    rows->arenas.push_back(std::move(arena));
    return rows;
  }
  std::shared_ptr<void> ParseRow(std::string& text) const override { return ReadRow<T>(text); }
  // Moves the added rows behind the existing ones, then their arenas too, because InitConfigs
  // lists the arenas of both reads.
  void Append(LoadedRows& rows, LoadedRows&& added) const override {
    auto& to = static_cast<TypedRows<T>&>(rows).rows;
    auto& from = static_cast<TypedRows<T>&>(added).rows;
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
    auto& arenas = static_cast<TypedRows<T>&>(added).arenas;
    auto& into = static_cast<TypedRows<T>&>(rows).arenas;
    into.insert(into.end(), std::make_move_iterator(arenas.begin()), std::make_move_iterator(arenas.end()));
    arenas.clear();
  }
  std::string Write(const LoadedRows& rows) const override {
    // A writer that declares kMissing is detected at compile time, so WriteRows is not
    // instantiated for it; calling Write then throws.
    if constexpr (requires { Json::FieldWriter<T>::kMissing; }) {
      (void)rows;
      throw std::logic_error(name + " has no JSON writer");
    } else {
      return Json::WriteRows(static_cast<const TypedRows<T>&>(rows).rows);
    }
  }
  bool HasInitConfigs() const override { return init_ != nullptr; }
  void InitConfigs(LoadedRows& rows) const override {
    if (!init_) return;
    auto& typed = static_cast<TypedRows<T>&>(rows);
    std::vector<RowArena*> arenas;
    for (const auto& arena : typed.arenas) arenas.push_back(arena.get());
    // Must stay alive across init_, so that texts localized there can view language blocks which
    // these arenas keep.
    TextKeeperScope keepers(std::move(arenas));
    init_(typed.rows);
  }

  // The rows as the class's own type (tests).
  static Rows<T>& RowsOf(LoadedRows& rows) { return static_cast<TypedRows<T>&>(rows).rows; }

 private:
  InitFunction init_;
};

}  // namespace Config
