#pragma once
// A dictionary that keeps the order in which keys were first added, as the
// tables' finders rely on ("table order"): iteration visits entries in that
// order, storing under a key that is already there replaces the value in
// place (the entry keeps its position), and Add refuses a key that is
// already there (the tables that must not hold one id twice).
//
// A dictionary that holds a table's rows carries the table's name: Get
// (the row of an id) then logs the id when it finds nothing (LookupMiss.h);
// Find, TryGetValue and ContainsKey ask whether a key is there and log
// nothing. Assigning to a named dictionary keeps its name.
//
// Remove keeps the order of the other entries. (The dictionary the tables
// were first written against reuses a removed entry's slot for the next new
// key; nothing in the tables removes entries, so that is not imitated.)

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qz/Format.h"
#include "tables/LookupMiss.h"

namespace Config {

// Thrown by OrderedDict::Add for a key that is already present; the text is
// the one the loader reports for such a table.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <class K, class V, class Hash = std::hash<K>>
class OrderedDict {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedDict() = default;
  // A table's rows under `table` (a name that outlives the dictionary).
  explicit OrderedDict(const char* table) : table_(table) {}
  OrderedDict(const OrderedDict&) = default;
  OrderedDict(OrderedDict&&) noexcept = default;
  OrderedDict& operator=(const OrderedDict& other) {
    entries_ = other.entries_;
    index_ = other.index_;
    return *this;
  }
  OrderedDict& operator=(OrderedDict&& other) noexcept {
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
    return *this;
  }
  const char* table() const { return table_; }

  size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  void Reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

  // Stores value under key: a new key goes last, a present key keeps its
  // place and gets the new value.
  void Set(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[it->second].second = std::move(value);
    }
  }

  // Adds a new key; a key that is already present throws DuplicateKeyError.
  void Add(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (!added) {
      throw DuplicateKeyError(
          Qz::Format("An item with the same key has already been added. Key: {0}", key));
    }
    entries_.emplace_back(key, std::move(value));
  }

  // The value under key, or nullptr.
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  bool TryGetValue(const K& key, V& out) const {
    const V* found = Find(key);
    if (!found) return false;
    out = *found;
    return true;
  }

  // The value under key, or a default-constructed value (none for Ptr);
  // a named dictionary logs the miss.
  V Get(const K& key) const {
    const V* found = Find(key);
    if (found) return *found;
    if (table_) ReportMiss(key);
    return V{};
  }

  // The value under key, creating it default-constructed at the end.
  V& operator[](const K& key) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, V{});
    return entries_[it->second].second;
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, p] : index_) {
      if (p > pos) --p;
    }
    return true;
  }

  // Entries in table order.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const value_type& At(size_t position) const { return entries_.at(position); }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(entries_.size());
    for (const auto& e : entries_) values.push_back(e.second);
    return values;
  }

 private:
  void ReportMiss(const K& key) const {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
      ReportMissedLookup(table_, static_cast<int64_t>(key));
    else if constexpr (std::is_convertible_v<const K&, std::string_view>)
      ReportMissedLookup(table_, std::string_view(key));
    else
      ReportMissedLookup(table_, Qz::Format("{0}", key));
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, size_t, Hash> index_;
  const char* table_ = nullptr;
};

}  // namespace Config
