#pragma once
// SortedMap<K, V>: a map kept as one vector of (key, value) pairs in key
// order, for records that are walked far more often than they change (the
// mail box is walked whole on every unread recount and collect-all). It
// answers the std::map calls the records use, in the same order; an insert
// or erase moves the entries behind it, and iterators and references do not
// survive either.
//
// Threads: as the record that holds it.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace Model {

template <class K, class V>
class SortedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  void reserve(size_t n) { entries_.reserve(n); }

  iterator find(const K& key) {
    const auto at = LowerBound(key);
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  const_iterator find(const K& key) const { return const_cast<SortedMap*>(this)->find(key); }
  size_t count(const K& key) const { return find(key) == end() ? 0 : 1; }
  bool contains(const K& key) const { return count(key) != 0; }
  V& at(const K& key) {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("SortedMap::at");
    return it->second;
  }
  const V& at(const K& key) const { return const_cast<SortedMap*>(this)->at(key); }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    const auto at = LowerBound(key);
    if (at != entries_.end() && at->first == key) return {at, false};
    return {entries_.emplace(at, std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<A>(args)...)),
            true};
  }
  template <class A>
  std::pair<iterator, bool> emplace(const K& key, A&& value) {
    return try_emplace(key, std::forward<A>(value));
  }

  size_t erase(const K& key) {
    const auto it = find(key);
    if (it == end()) return 0;
    entries_.erase(it);
    return 1;
  }
  iterator erase(const_iterator it) { return entries_.erase(it); }
  template <class P>
  friend size_t erase_if(SortedMap& map, P pred) {
    return std::erase_if(map.entries_, pred);
  }

 private:
  iterator LowerBound(const K& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const value_type& entry, const K& k) { return entry.first < k; });
  }

  std::vector<value_type> entries_;
};

}  // namespace Model
