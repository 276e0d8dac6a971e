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
// The index is open addressing over the entries' positions, with no node
// per key: 4-byte slots (a position and 8 bits of the key's hash, so that a
// probe rarely reads an entry that is not the key's), filled up to four
// fifths. Clear keeps its room, so a reload fills it without allocating.
// A dictionary holds fewer than 2^24 entries.
//
// Remove keeps the order of the other entries. (The dictionary the tables
// were first written against reuses a removed entry's slot for the next new
// key; nothing in the tables removes entries, so that is not imitated.)

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    slots_ = other.slots_;
    return *this;
  }
  OrderedDict& operator=(OrderedDict&& other) noexcept {
    entries_ = std::move(other.entries_);
    slots_ = std::move(other.slots_);
    other.entries_.clear();
    other.slots_.clear();
    return *this;
  }
  const char* table() const { return table_; }

  size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }
  void Reserve(size_t n) {
    entries_.reserve(n);
    if (SlotsFor(n) > slots_.size()) Rehash(n);
  }

  bool ContainsKey(const K& key) const { return Position(key) != kNone; }

  // Stores value under key: a new key goes last, a present key keeps its
  // place and gets the new value.
  void Set(const K& key, V value) {
    auto [slot, hash] = Claim(key);
    if (*slot) {
      entries_[PositionIn(*slot)].second = std::move(value);
      return;
    }
    entries_.emplace_back(key, std::move(value));
    *slot = SlotFor(entries_.size() - 1, hash);
  }

  // Adds a new key; a key that is already present throws DuplicateKeyError.
  void Add(const K& key, V value) {
    auto [slot, hash] = Claim(key);
    if (*slot) {
      throw DuplicateKeyError(
          Qz::Format("An item with the same key has already been added. Key: {0}", key));
    }
    entries_.emplace_back(key, std::move(value));
    *slot = SlotFor(entries_.size() - 1, hash);
  }

  // The value under key, or nullptr.
  const V* Find(const K& key) const {
    size_t at = Position(key);
    return at == kNone ? nullptr : &entries_[at].second;
  }
  V* Find(const K& key) {
    size_t at = Position(key);
    return at == kNone ? nullptr : &entries_[at].second;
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
    auto [slot, hash] = Claim(key);
    if (*slot) return entries_[PositionIn(*slot)].second;
    entries_.emplace_back(key, V{});
    *slot = SlotFor(entries_.size() - 1, hash);
    return entries_.back().second;
  }

  bool Remove(const K& key) {
    size_t pos = Position(key);
    if (pos == kNone) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    Rehash(entries_.size());  // every later entry moved up one place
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

  // An entry's position + 1 in the low 24 bits (0 for an empty slot), the
  // top 8 bits of its key's hash above.
  using Slot = uint32_t;
  static constexpr uint32_t kPositionBits = 24;
  static constexpr uint32_t kPositionMask = (uint32_t{1} << kPositionBits) - 1;
  static constexpr size_t kNone = ~size_t{0};

  static size_t PositionIn(Slot slot) { return (slot & kPositionMask) - 1; }
  static uint32_t TagIn(Slot slot) { return slot >> kPositionBits; }
  static uint32_t TagOf(uint32_t hash) { return hash >> kPositionBits; }
  static Slot SlotFor(size_t position, uint32_t hash) {
    if (position + 1 > kPositionMask) throw std::length_error("OrderedDict: too many entries");
    return static_cast<Slot>(position + 1) | (TagOf(hash) << kPositionBits);
  }
  // The index for `count` entries at most four fifths full.
  static size_t SlotsFor(size_t count) {
    size_t size = 16;
    while (size * 4 < count * 5) size *= 2;
    return size;
  }

  static uint32_t HashOf(const K& key) {
    // Mixed: ids that step by a round number would crowd a few slots.
    uint64_t h = static_cast<uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
  }

  size_t Position(const K& key) const {
    if (slots_.empty()) return kNone;
    const uint32_t hash = HashOf(key);
    const uint32_t tag = TagOf(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot slot = slots_[at];
      if (!slot) return kNone;
      if (TagIn(slot) == tag && entries_[PositionIn(slot)].first == key) return PositionIn(slot);
    }
  }

  // The slot holding key, or the empty slot it would take, with room for
  // one more key.
  std::pair<Slot*, uint32_t> Claim(const K& key) {
    if ((entries_.size() + 1) * 5 > slots_.size() * 4) Rehash(std::max(entries_.size() + 1, slots_.size()));
    const uint32_t hash = HashOf(key);
    const uint32_t tag = TagOf(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot || (TagIn(slot) == tag && entries_[PositionIn(slot)].first == key)) return {&slot, hash};
    }
  }

  // An index with room for `count` entries (and at least the present
  // ones) over the entries.
  void Rehash(size_t count) {
    const size_t size = SlotsFor(std::max(count, entries_.size()));
    slots_.assign(size, Slot{});
    const size_t mask = size - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const uint32_t hash = HashOf(entries_[i].first);
      size_t at = hash & mask;
      while (slots_[at]) at = (at + 1) & mask;
      slots_[at] = SlotFor(i, hash);
    }
  }

  std::vector<value_type> entries_;
  std::vector<Slot> slots_;
  const char* table_ = nullptr;
};

}  // namespace Config
