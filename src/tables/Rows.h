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
// A table read from its asset keeps its rows in blocks of one store, and
// the blocks of their number arrays (and of their arrays of number arrays
// and of texts) in the store's byte arena: a row's Ptr shares the store,
// which lives until the last row held anywhere lets go.
//
// A table's texts view their characters in the same arena, or, once
// localized, in the language table's blocks, which the arena then keeps (see
// Text.h).
//
// All rows, lookups and loads belong to the main thread.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tables/Text.h"

namespace Config {

template <class T>
using Ptr = std::shared_ptr<T>;

// The rows of one table asset, in the order of the asset.
template <class T>
using Rows = std::vector<Ptr<T>>;

// Bytes handed out in order and freed together, with the table that holds
// them. The arena destroys nothing: what is constructed in it is destroyed
// by its owner (an array of arrays destroys its elements) or needs no
// destruction (numbers).
//
// A table's read ends with Finish, which hands the room left in the arena's
// last block to the next arena of the thread that needs a block: the blocks
// are shared, so that the start-up load's two hundred tables do not each
// leave most of a block unused (a row held across a reload then keeps at
// most one block of another table's besides its own).
class RowArena {
 public:
  RowArena() = default;
  RowArena(const RowArena&) = delete;
  RowArena& operator=(const RowArena&) = delete;

  void* Allocate(size_t bytes, size_t align) {
    size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
    if (bytes + pad > left_) return Grow(bytes, align);
    void* at = next_ + pad;
    next_ += pad + bytes;
    left_ -= pad + bytes;
    return at;
  }

  // `text` copied in, followed by a NUL.
  const char* CopyText(std::string_view text) {
    char* at = static_cast<char*>(Allocate(text.size() + 1, 1));
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
    return at;
  }

  // Hands the room left in the current block to the next arena that needs
  // a block; the arena takes a block of its own (or the room another left)
  // if it is written to again.
  void Finish();

  // Keeps `owner` (a block of characters that texts of the rows view) until
  // the arena goes; Keeps tells whether it already does.
  void Keep(std::shared_ptr<const void> owner) { kept_.push_back(std::move(owner)); }
  bool Keeps(const void* owner) const {
    for (const auto& kept : kept_)
      if (kept.get() == owner) return true;
    return false;
  }

  // An array of trivially copyable elements written one by one where the
  // arena stands, with no copy on the way: Open gives where it starts and
  // how many fit; Widen moves the `count` written so far to a new block
  // with room for more; Close hands out the `count` written. Nothing else
  // is allocated while one is open.
  template <class T>
  T* Open(size_t& room) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::byte* at = AlignedNext(alignof(T));
    room = at ? static_cast<size_t>(next_ + left_ - at) / sizeof(T) : 0;
    return reinterpret_cast<T*>(at);
  }
  template <class T>
  T* Widen(T* items, size_t count, size_t& room) {
    NewBlock((count * 2 + 16) * sizeof(T) + alignof(T));
    std::byte* at = AlignedNext(alignof(T));
    if (count) std::memcpy(at, static_cast<const void*>(items), count * sizeof(T));
    room = static_cast<size_t>(next_ + left_ - at) / sizeof(T);
    return reinterpret_cast<T*>(at);
  }
  template <class T>
  void Close(T* items, size_t count) {
    if (count == 0) return;
    std::byte* end = reinterpret_cast<std::byte*>(items + count);
    left_ -= static_cast<size_t>(end - next_);
    next_ = end;
  }

 private:
  void* Grow(size_t bytes, size_t align);
  void NewBlock(size_t bytes);
  // The next byte at `align`, or none when the block has no room left.
  std::byte* AlignedNext(size_t align) const {
    if (!next_) return nullptr;
    size_t pad = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
    return pad < left_ ? next_ + pad : nullptr;
  }

  std::vector<std::shared_ptr<std::byte[]>> blocks_;  // shared with the arenas given their room
  std::byte* next_ = nullptr;
  size_t left_ = 0;
  std::vector<std::shared_ptr<const void>> kept_;
};

// While a table's rows are handed to its InitConfigs: the arenas of the
// stores they were read into (a table with added rows has two), which keep
// the language blocks that their localized texts view. Without one, a
// localized text is a copy of its own.
class TextKeeperScope {
 public:
  explicit TextKeeperScope(std::vector<RowArena*> arenas);
  ~TextKeeperScope();
  TextKeeperScope(const TextKeeperScope&) = delete;
  TextKeeperScope& operator=(const TextKeeperScope&) = delete;

  // The arenas of the innermost scope, or none.
  static const std::vector<RowArena*>* Current();

 private:
  std::vector<RowArena*> arenas_;
  const std::vector<RowArena*>* previous_;
};

// A JSON array field. A row whose JSON lacks the key (or holds null there)
// has an absent array; "[]" gives a present, empty one. Readers that test
// "when present" ask present(); the rest treat an absent array as empty.
//
// Rows are many and their arrays short, so an Array is compact: a pointer,
// a count and the present flag (16 bytes), with the elements in one block of
// exactly their size. Its size is fixed once filled: replace it whole with
// Assign to change it; elements can be written in place.
// Elements of type U make elements of type T (texts from strings).
template <class U, class T>
concept MakesElement = !std::is_same_v<U, T> && std::is_constructible_v<T, const U&>;

template <class T>
class Array {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Array() = default;
  ~Array() { Free(); }
  Array(std::initializer_list<T> items) : Array(items.begin(), items.size()) {}
  explicit Array(const std::vector<T>& items) : Array(items.data(), items.size()) {}
  explicit Array(std::vector<T>&& items) { Assign(std::move(items)); }
  // From elements of another type that make these (texts from strings, an
  // array of arrays of them), presence kept.
  template <MakesElement<T> U>
  Array(const Array<U>& other) : Array(other.begin(), other.size()) {  // NOLINT: as the elements convert
    present_ = other.present();
  }
  template <MakesElement<T> U>
  explicit Array(const std::vector<U>& items) : Array(items.data(), items.size()) {}
  Array(const Array& other) : Array(other.data(), other.size_) { present_ = other.present_; }
  Array(Array&& other) noexcept
      : data_(other.data_),
        size_(other.size_),
        present_(other.present_),
        owned_(other.owned_),
        placed_(other.placed_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.present_ = false;
    other.owned_ = false;
    other.placed_ = false;
  }
  Array& operator=(const Array& other) {
    if (this != &other) *this = Array(other);
    return *this;
  }
  Array& operator=(Array&& other) noexcept {
    if (this == &other) return *this;
    Free();
    data_ = other.data_;
    size_ = other.size_;
    present_ = other.present_;
    owned_ = other.owned_;
    placed_ = other.placed_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.present_ = false;
    other.owned_ = false;
    other.placed_ = false;
    return *this;
  }

  bool present() const { return present_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }

  // Makes the array present (keeping its elements) or absent (dropping them).
  void SetPresent() { present_ = true; }
  void SetAbsent() {
    Free();
    size_ = 0;
    present_ = false;
  }
  // Replaces the elements; the array is present afterwards.
  void Assign(std::vector<T>&& items) { AssignMoved(items.data(), items.size()); }
  // Takes over count elements from items (left moved-from).
  void AssignMoved(T* items, size_t count) {
    T* block = count ? new T[count] : nullptr;
    for (size_t i = 0; i < count; ++i) block[i] = std::move(items[i]);
    Free();
    data_ = block;
    owned_ = block != nullptr;
    size_ = static_cast<uint32_t>(count);
    present_ = true;
  }
  // Copies count elements into a block of `arena`, which must outlive the
  // array (the table's rows and their arena go together).
  void AssignIn(RowArena& arena, const T* items, size_t count)
    requires std::is_trivially_copyable_v<T>
  {
    T* block = nullptr;
    if (count) {
      block = static_cast<T*>(arena.Allocate(count * sizeof(T), alignof(T)));
      std::memcpy(static_cast<void*>(block), items, count * sizeof(T));
    }
    Free();
    data_ = block;
    owned_ = false;
    size_ = static_cast<uint32_t>(count);
    present_ = true;
  }
  // Moves count elements from items into a block of `arena` (which must
  // outlive the array): a row's array of texts, or of arrays of numbers read
  // into the arena too, then costs no block of its own. The elements are
  // destroyed with the array, so a long text, or an element replaced later
  // by one with a block of its own, frees what it holds; the arena's bytes
  // go with the arena.
  void AssignMovedIn(RowArena& arena, T* items, size_t count) {
    T* block = nullptr;
    if (count) {
      block = static_cast<T*>(arena.Allocate(count * sizeof(T), alignof(T)));
      std::uninitialized_move_n(items, count, block);
    }
    Free();
    data_ = block;
    placed_ = block != nullptr;
    size_ = static_cast<uint32_t>(count);
    present_ = true;
  }
  void Assign(const std::vector<T>& items) { *this = Array(items); }
  template <MakesElement<T> U>
  void Assign(const std::vector<U>& items) {
    *this = Array(items);
  }
  // Takes `count` elements already written in a block of a RowArena (which
  // must outlive the array); the array is present afterwards.
  void AdoptArenaBlock(T* block, size_t count) {
    Free();
    data_ = count ? block : nullptr;
    size_ = static_cast<uint32_t>(count);
    present_ = true;
  }

  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  // Equal elements (presence is not compared).
  friend bool operator==(const Array& a, const Array& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
  // Against a vector of elements that compare (texts against strings too).
  template <class U>
  friend bool operator==(const Array& a, const std::vector<U>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  template <class U>
  Array(const U* items, size_t count) : size_(static_cast<uint32_t>(count)), present_(true) {
    if (count) {
      data_ = new T[count];
      owned_ = true;
      for (size_t i = 0; i < count; ++i) data_[i] = T(items[i]);
    }
  }
  void Free() {
    if (owned_) delete[] data_;
    if (placed_) std::destroy_n(data_, size_);
    data_ = nullptr;
    owned_ = false;
    placed_ = false;
  }

  T* data_ = nullptr;
  uint32_t size_ = 0;
  bool present_ = false;
  bool owned_ = false;   // false for an empty array or a block of a RowArena
  bool placed_ = false;  // elements constructed in a block of a RowArena
};

// A field kept as its JSON text (white space outside strings left out) and
// read into its own shape on first use: the table's read checks it as the
// shape's reader would, so a fault still fails the load, but builds nothing.
// For a large field that most rows never read. Empty: null, or no key.
struct RawJson {
  Text text;
};

}  // namespace Config
