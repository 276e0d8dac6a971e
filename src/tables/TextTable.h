#pragma once
// Text ids to texts, flat: every entry (its key's and its text's lengths,
// its key, its text) is copied once into a block of characters (the arena),
// and an open-addressing index of 8-byte slots (which block and where in it
// the entry starts, and 32 bits of the key's hash) finds it. A look-up then
// touches one slot and one entry, and a language of 100,000 texts is a few
// blocks and an index of about 1 MB instead of 200,000 small strings and as
// many map nodes. The index is filled up to four fifths: its slots are eight
// to a cache line, so a probe past the home slot rarely costs another miss.
// The arena is at most 63 blocks of at most 64 MB (Set throws
// std::length_error past that); blocks opened while filling grow with it.
//
// Texts handed out (Find) stay valid until the table is cleared, assigned or
// destroyed: a replaced or erased text keeps its bytes in the arena. Each
// text is followed by a NUL; BlockHolding hands out the block of characters
// a text lies in, to keep it alive beyond the table's changes.
//
// Share() hands out the table as it stands (a Snapshot): later changes to
// the table do not reach it, and it keeps its texts alive after the table
// is cleared. The index is copied only when the table changes while a
// snapshot holds it; the arena is only ever appended to, so its blocks are
// shared as they are.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Config {

// One slot of the table's index: where the entry starts (the number of its
// block, from 1, in the top bits, its offset in the block below; 0 for an
// empty slot) and the low 32 bits of its key's hash, which also give the
// slot's home, so that growing the index reads no entry.
struct TextTableSlot {
  uint32_t ref = 0;
  uint32_t tag = 0;
};

class TextTable {
 public:
  using Item = std::pair<std::string_view, std::string_view>;

  TextTable() = default;
  TextTable(std::initializer_list<Item> items);
  TextTable(const TextTable& other);
  TextTable(TextTable&& other) noexcept;
  TextTable& operator=(const TextTable& other);
  TextTable& operator=(TextTable&& other) noexcept;
  TextTable& operator=(std::initializer_list<Item> items);
  ~TextTable();

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Empties the table; its index and largest block of characters stay for
  // the texts that come next (assign an empty table to free them).
  void clear();
  // Room for `count` texts whose keys and texts take `bytes` characters in
  // all, so that filling the table allocates no more (as long as keys are
  // shorter than 128 bytes and texts than 16384; a longer one may take a
  // block of its own).
  void reserve(size_t count, size_t bytes);

  // The text of key, or none.
  std::optional<std::string_view> Find(std::string_view key) const;
  // The block holding the characters at `text` (a text Find handed out), or
  // none; good until the table changes. A block kept alive by a copy of its
  // handle is never written again: clear() reuses only a block nothing else
  // holds.
  const std::shared_ptr<char[]>* BlockHolding(const char* text) const;
  // Starts loading into the cache what a Find(key) touches first (its
  // index slot), then, once that is in, its entry: a batch of look-ups
  // (LocalizeAllInPlace) so waits for memory once per batch instead of once
  // per key. Neither changes anything.
  void PrefetchSlot(std::string_view key) const;
  void PrefetchEntry(std::string_view key) const;

  // The table as it stands now, unchanged by later sets, erases, clears or
  // assignments.
  class Snapshot {
   public:
    Snapshot() = default;
    std::optional<std::string_view> Find(std::string_view key) const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

   private:
    friend class TextTable;
    std::shared_ptr<const std::vector<TextTableSlot>> slots_;
    std::vector<std::shared_ptr<const char[]>> blocks_;
    size_t count_ = 0;
  };
  Snapshot Share() const;
  bool contains(std::string_view key) const { return Find(key).has_value(); }
  // Stores text under key; false when the key was there (its text is then
  // replaced).
  bool Set(std::string_view key, std::string_view text);
  // Removes key; false when it was not there.
  bool erase(std::string_view key);

  // table[key] = text, as a map is filled.
  class Slot {
   public:
    Slot& operator=(std::string_view text) {
      table_.Set(key_, text);
      return *this;
    }

   private:
    friend class TextTable;
    Slot(TextTable& table, std::string_view key) : table_(table), key_(key) {}
    TextTable& table_;
    std::string key_;
  };
  Slot operator[](std::string_view key) { return Slot(*this, key); }

  // Every entry, in no particular order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    if (!slots_) return;
    for (const Index& slot : *slots_)
      if (slot.ref) {
        const Entry entry = EntryAt(slot.ref);
        visit(entry.key, entry.text);
      }
  }

 private:
  using Index = TextTableSlot;
  struct Entry {
    std::string_view key, text;
  };
  Entry EntryAt(uint32_t ref) const;
  const char* Where(uint32_t ref) const;

  // The ref of a new entry holding key and text.
  uint32_t Store(std::string_view key, std::string_view text);
  // Appends a block of at least `size` characters.
  void OpenBlock(size_t size);
  void Rehash(size_t slots);
  // The index, copied first when a snapshot shares it.
  std::vector<Index>& OwnSlots();

  std::shared_ptr<std::vector<Index>> slots_;
  size_t count_ = 0;
  struct Block {
    std::shared_ptr<char[]> data;
    size_t size = 0;
    size_t used = 0;
  };
  std::vector<Block> arena_;
};

// A language's texts as they stood when shared, and the asset they came
// from (LocalizationData::ShareTexts).
struct SharedTexts {
  TextTable::Snapshot table;
  std::string asset;
};

}  // namespace Config
