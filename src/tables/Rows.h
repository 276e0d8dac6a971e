#pragma once
// Shapes shared by every table row.
//
// Rows are held by shared ownership. A table's lookups hand out Ptr<T>; a
// reload (every return to the login loads all tables again) replaces the
// table's rows with new objects, while a model or window that still holds an
// old Ptr keeps a valid, if stale, row until it lets go. Hold a Ptr only as
// long as the old values are good enough; look the row up again by id to see
// the new table.
//
// All rows, lookups and loads belong to the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Config {

template <class T>
using Ptr = std::shared_ptr<T>;

// The rows of one table asset, in the order of the asset.
template <class T>
using Rows = std::vector<Ptr<T>>;

// A JSON array field. A row whose JSON lacks the key (or holds null there)
// has an absent array; "[]" gives a present, empty one. Readers that test
// "when present" ask present(); the rest treat an absent array as empty.
template <class T>
class Array : public std::vector<T> {
 public:
  Array() = default;
  Array(std::initializer_list<T> items) : std::vector<T>(items), present_(true) {}
  explicit Array(std::vector<T> items) : std::vector<T>(std::move(items)), present_(true) {}

  bool present() const { return present_; }

  // Makes the array present (keeping its elements) or absent (dropping them).
  void SetPresent() { present_ = true; }
  void SetAbsent() {
    this->clear();
    present_ = false;
  }
  void Assign(std::vector<T> items) {
    std::vector<T>::operator=(std::move(items));
    present_ = true;
  }

 private:
  bool present_ = false;
};

}  // namespace Config
