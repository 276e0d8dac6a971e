#pragma once
// Model::Dictionary<K, V>: a map that iterates in slot order, for records
// whose lists the windows show in that order (friends, team members, join
// requests). Entries sit in slots in the order they were added; removing one
// frees its slot, and the next key added takes the slot freed last, so after
// removals a new key can appear before older ones.
//
// It answers the std::map calls the records use (find, count, at,
// operator[], emplace, try_emplace, insert, erase, clear, size, empty,
// begin/end); iterators are invalidated by any insert or erase except
// erase(iterator), which returns the next entry.
//
// Threads: as the record that holds it.

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <optional>
#include <tuple>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Model {

template <class K, class V>
class Dictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::pair<K, V>;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    using Slots =
        std::conditional_t<Const, const std::vector<std::optional<value_type>>, std::vector<std::optional<value_type>>>;
    Iterator() = default;
    Iterator(Slots* slots, size_t pos) : slots_(slots), pos_(pos) { Skip(); }
    // A mutable iterator converts to a const one.
    operator Iterator<true>() const requires(!Const) { return Iterator<true>(slots_, pos_); }
    reference operator*() const { return *(*slots_)[pos_]; }
    pointer operator->() const { return &*(*slots_)[pos_]; }
    Iterator& operator++() {
      ++pos_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.pos_ == b.pos_; }
    size_t position() const { return pos_; }

   private:
    void Skip() {
      while (slots_ && pos_ < slots_->size() && !(*slots_)[pos_]) ++pos_;
    }
    Slots* slots_ = nullptr;
    size_t pos_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  void clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  size_t count(const K& key) const { return index_.count(key); }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(&slots_, it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(&slots_, it->second);
  }
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("Dictionary::at: no such key");
    return (*slots_[it->second]).second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("Dictionary::at: no such key");
    return (*slots_[it->second]).second;
  }
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Adds key with a value made from args unless the key is there already.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    auto it = index_.find(key);
    if (it != index_.end()) return {iterator(&slots_, it->second), false};
    size_t at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
      slots_[at].emplace(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(std::forward<Args>(args)...));
    } else {
      at = slots_.size();
      slots_.emplace_back(std::in_place, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    }
    index_.emplace(key, at);
    return {iterator(&slots_, at), true};
  }
  template <class KeyArg, class ValueArg>
  std::pair<iterator, bool> emplace(KeyArg&& key, ValueArg&& value) {
    return try_emplace(K(std::forward<KeyArg>(key)), std::forward<ValueArg>(value));
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

  size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    Free(it->second);
    index_.erase(it);
    return 1;
  }
  iterator erase(const_iterator where) {
    const size_t at = where.position();
    index_.erase((*slots_[at]).first);
    Free(at);
    return iterator(&slots_, at + 1);
  }
  iterator erase(iterator where) { return erase(const_iterator(where)); }

 private:
  void Free(size_t at) {
    slots_[at].reset();
    free_.push_back(at);
  }

  std::vector<std::optional<value_type>> slots_;
  std::vector<size_t> free_;  // freed slots, the last freed last
  std::unordered_map<K, size_t> index_;
};

}  // namespace Model
