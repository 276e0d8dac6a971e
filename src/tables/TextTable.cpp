#include "tables/TextTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Config {

namespace {

constexpr size_t kMinBlock = size_t{64} << 10;
constexpr size_t kHeader = sizeof(uint32_t);

uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

// The slot holding key, or the empty slot where it would go.
size_t Probe(const std::vector<TextTableSlot>& slots, std::string_view key, uint64_t hash) {
  const size_t mask = slots.size() - 1;
  const uint32_t tag = TagOf(hash);
  size_t at = hash & mask;
  for (;;) {
    const TextTableSlot& slot = slots[at];
    if (!slot.entry) return at;
    // An empty key may come without characters (no data to compare).
    if (slot.tag == tag && slot.keyLength == key.size() &&
        (key.empty() || std::memcmp(slot.entry + kHeader, key.data(), key.size()) == 0))
      return at;
    at = (at + 1) & mask;
  }
}

std::string_view KeyIn(const TextTableSlot& slot) { return {slot.entry + kHeader, slot.keyLength}; }

std::string_view TextIn(const TextTableSlot& slot) {
  uint32_t length;
  std::memcpy(&length, slot.entry, kHeader);
  return {slot.entry + kHeader + slot.keyLength, length};
}

std::optional<std::string_view> FindIn(const std::vector<TextTableSlot>* slots, size_t count, std::string_view key) {
  if (count == 0 || !slots) return std::nullopt;
  const TextTableSlot& slot = (*slots)[Probe(*slots, key, HashOf(key))];
  if (!slot.entry) return std::nullopt;
  return TextIn(slot);
}

}  // namespace

std::string_view TextTable::KeyOf(const Index& slot) { return KeyIn(slot); }

std::string_view TextTable::TextOf(const Index& slot) { return TextIn(slot); }

std::optional<std::string_view> TextTable::Snapshot::Find(std::string_view key) const {
  return FindIn(slots_.get(), count_, key);
}

TextTable::Snapshot TextTable::Share() const {
  Snapshot snapshot;
  snapshot.slots_ = slots_;
  snapshot.count_ = count_;
  snapshot.blocks_.reserve(arena_.size());
  for (const Block& block : arena_) snapshot.blocks_.push_back(block.data);
  return snapshot;
}

std::vector<TextTable::Index>& TextTable::OwnSlots() {
  if (!slots_)
    slots_ = std::make_shared<std::vector<Index>>();
  else if (slots_.use_count() > 1)
    slots_ = std::make_shared<std::vector<Index>>(*slots_);
  return *slots_;
}

TextTable::TextTable(std::initializer_list<Item> items) { *this = items; }

TextTable::TextTable(const TextTable& other) { *this = other; }

TextTable::TextTable(TextTable&& other) noexcept
    : slots_(std::move(other.slots_)), count_(other.count_), arena_(std::move(other.arena_)) {
  other.clear();
}

TextTable& TextTable::operator=(const TextTable& other) {
  if (this == &other) return *this;
  clear();
  size_t bytes = 0;
  other.ForEach([&](std::string_view key, std::string_view text) { bytes += key.size() + text.size(); });
  reserve(other.size(), bytes);
  other.ForEach([&](std::string_view key, std::string_view text) { Set(key, text); });
  return *this;
}

TextTable& TextTable::operator=(TextTable&& other) noexcept {
  slots_ = std::move(other.slots_);
  count_ = other.count_;
  arena_ = std::move(other.arena_);
  other.clear();
  return *this;
}

TextTable& TextTable::operator=(std::initializer_list<Item> items) {
  // The items may view this table's own texts: fill a new table first.
  TextTable fresh;
  for (const auto& [key, text] : items) fresh.Set(key, text);
  return *this = std::move(fresh);
}

TextTable::~TextTable() = default;

void TextTable::clear() {
  // The next language load fills a table of about the same size: the index
  // and the largest block are kept for it, unless a snapshot still holds
  // them (it keeps its own texts then, and the table starts afresh).
  if (slots_ && slots_.use_count() == 1)
    std::fill(slots_->begin(), slots_->end(), Index{});
  else
    slots_.reset();
  Block kept;
  for (Block& block : arena_) {
    if (block.data.use_count() == 1 && block.size > kept.size) kept = std::move(block);
  }
  arena_.clear();
  if (kept.data) {
    kept.used = 0;
    arena_.push_back(std::move(kept));
  }
  count_ = 0;
}

void TextTable::reserve(size_t count, size_t bytes) {
  size_t wanted = (count_ + count) * 2;
  if (wanted > (slots_ ? slots_->size() : 0)) {
    size_t slots = 16;
    while (slots < wanted) slots *= 2;
    Rehash(slots);
  }
  bytes += count * (kHeader + 1);
  size_t room = arena_.empty() ? 0 : arena_.back().size - arena_.back().used;
  if (bytes > room) {
    Block block;
    block.size = bytes;
    block.data = std::shared_ptr<char[]>(new char[bytes]);
    arena_.push_back(std::move(block));
  }
}

const char* TextTable::Store(std::string_view key, std::string_view text) {
  const size_t size = kHeader + key.size() + text.size() + 1;
  if (arena_.empty() || arena_.back().size - arena_.back().used < size) {
    Block block;
    block.size = std::max(kMinBlock, size);
    block.data = std::shared_ptr<char[]>(new char[block.size]);
    arena_.push_back(std::move(block));
  }
  Block& block = arena_.back();
  char* at = block.data.get() + block.used;
  const auto length = static_cast<uint32_t>(text.size());
  std::memcpy(at, &length, kHeader);
  if (!key.empty()) std::memcpy(at + kHeader, key.data(), key.size());
  if (!text.empty()) std::memcpy(at + kHeader + key.size(), text.data(), text.size());
  at[kHeader + key.size() + text.size()] = '\0';
  block.used += size;
  return at;
}

void TextTable::Rehash(size_t slots) {
  // A new index: a snapshot holding the old one keeps it.
  auto fresh = std::make_shared<std::vector<Index>>(slots, Index{});
  const size_t mask = slots - 1;
  if (slots_) {
    for (const Index& slot : *slots_) {
      if (!slot.entry) continue;
      size_t at = HashOf(KeyOf(slot)) & mask;
      while ((*fresh)[at].entry) at = (at + 1) & mask;
      (*fresh)[at] = slot;
    }
  }
  slots_ = std::move(fresh);
}

const std::shared_ptr<char[]>* TextTable::BlockHolding(const char* text) const {
  for (const Block& block : arena_) {
    const char* start = block.data.get();
    if (text >= start && text < start + block.used) return &block.data;
  }
  return nullptr;
}

std::optional<std::string_view> TextTable::Find(std::string_view key) const {
  return FindIn(slots_.get(), count_, key);
}

void TextTable::PrefetchSlot(std::string_view key) const {
  if (count_ == 0) return;
  __builtin_prefetch(&(*slots_)[HashOf(key) & (slots_->size() - 1)]);
}

void TextTable::PrefetchEntry(std::string_view key) const {
  if (count_ == 0) return;
  // The key's home slot; a key further along its probe gets no prefetch.
  if (const char* entry = (*slots_)[HashOf(key) & (slots_->size() - 1)].entry) __builtin_prefetch(entry);
}

bool TextTable::Set(std::string_view key, std::string_view text) {
  const size_t size = slots_ ? slots_->size() : 0;
  if ((count_ + 1) * 2 > size) Rehash(std::max<size_t>(16, size * 2));
  const uint64_t hash = HashOf(key);
  std::vector<Index>& slots = OwnSlots();
  Index& slot = slots[Probe(slots, key, hash)];
  const bool added = !slot.entry;
  slot.entry = Store(key, text);
  slot.tag = TagOf(hash);
  slot.keyLength = static_cast<uint32_t>(key.size());
  if (added) ++count_;
  return added;
}

bool TextTable::erase(std::string_view key) {
  if (count_ == 0) return false;
  if ((*slots_)[Probe(*slots_, key, HashOf(key))].entry == nullptr) return false;
  std::vector<Index>& slots = OwnSlots();
  size_t hole = Probe(slots, key, HashOf(key));
  // Moves back the entries after it that their probe passed the hole by.
  const size_t mask = slots.size() - 1;
  for (size_t at = (hole + 1) & mask; slots[at].entry; at = (at + 1) & mask) {
    const size_t home = HashOf(KeyOf(slots[at])) & mask;
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      slots[hole] = slots[at];
      hole = at;
    }
  }
  slots[hole] = Index{};
  --count_;
  return true;
}

}  // namespace Config
