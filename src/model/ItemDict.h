#pragma once
// Model::ItemDict: the player's item dictionaries (instance id or item id to
// item). Iteration visits entries in the order their keys were first added;
// storing under a present key replaces the value in place. Removal is O(1):
// the slot is left empty and the slots are compacted once most of them are
// empty, so a change notice on a large bag never walks the whole bag.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Model {

template <class V>
class ItemDict {
 public:
  using Entry = std::pair<int64_t, V>;

  class const_iterator {
   public:
    const_iterator(const std::vector<std::optional<Entry>>* slots, size_t pos) : slots_(slots), pos_(pos) { Skip(); }
    const Entry& operator*() const { return *(*slots_)[pos_]; }
    const Entry* operator->() const { return &*(*slots_)[pos_]; }
    const_iterator& operator++() {
      ++pos_;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return pos_ == other.pos_; }
    bool operator!=(const const_iterator& other) const { return pos_ != other.pos_; }

   private:
    void Skip() {
      while (pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
    }
    const std::vector<std::optional<Entry>>* slots_;
    size_t pos_;
  };

  size_t Count() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  bool ContainsKey(int64_t key) const { return index_.count(key) != 0; }
  void Reserve(size_t n) {
    slots_.reserve(n);
    index_.reserve(n);
  }
  void Clear() {
    slots_.clear();
    index_.clear();
  }

  void Set(int64_t key, V value) {
    auto [it, added] = index_.try_emplace(key, slots_.size());
    if (added)
      slots_.emplace_back(Entry{key, std::move(value)});
    else
      (*slots_[it->second]).second = std::move(value);
  }
  // The value under key, or nullptr.
  const V* Find(int64_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
  }
  // The value under key, or a default value (none for pointers).
  V Get(int64_t key) const {
    const V* found = Find(key);
    return found ? *found : V{};
  }
  bool Remove(int64_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].reset();
    index_.erase(it);
    if (slots_.size() > 64 && index_.size() * 2 < slots_.size()) Compact();
    return true;
  }

  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

 private:
  void Compact() {
    size_t out = 0;
    for (size_t in = 0; in < slots_.size(); ++in) {
      if (!slots_[in]) continue;
      if (out != in) slots_[out] = std::move(slots_[in]);
      index_[slots_[out]->first] = out;
      ++out;
    }
    slots_.resize(out);
  }

  std::vector<std::optional<Entry>> slots_;
  std::unordered_map<int64_t, size_t> index_;
};

}  // namespace Model
