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

}  // namespace

std::string_view TextTable::TextOf(const Index& slot) {
  uint32_t length;
  std::memcpy(&length, slot.entry, kHeader);
  return {slot.entry + kHeader + slot.keyLength, length};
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
  slots_.clear();
  slots_.shrink_to_fit();
  arena_.clear();
  arena_.shrink_to_fit();
  count_ = 0;
}

void TextTable::reserve(size_t count, size_t bytes) {
  size_t wanted = (count_ + count) * 2;
  if (wanted > slots_.size()) {
    size_t slots = 16;
    while (slots < wanted) slots *= 2;
    Rehash(slots);
  }
  bytes += count * kHeader;
  size_t room = arena_.empty() ? 0 : arena_.back().size - arena_.back().used;
  if (bytes > room) {
    Block block;
    block.size = bytes;
    block.data.reset(new char[bytes]);
    arena_.push_back(std::move(block));
  }
}

const char* TextTable::Store(std::string_view key, std::string_view text) {
  const size_t size = kHeader + key.size() + text.size();
  if (arena_.empty() || arena_.back().size - arena_.back().used < size) {
    Block block;
    block.size = std::max(kMinBlock, size);
    block.data.reset(new char[block.size]);
    arena_.push_back(std::move(block));
  }
  Block& block = arena_.back();
  char* at = block.data.get() + block.used;
  const auto length = static_cast<uint32_t>(text.size());
  std::memcpy(at, &length, kHeader);
  if (!key.empty()) std::memcpy(at + kHeader, key.data(), key.size());
  if (!text.empty()) std::memcpy(at + kHeader + key.size(), text.data(), text.size());
  block.used += size;
  return at;
}

void TextTable::Rehash(size_t slots) {
  std::vector<Index> old = std::move(slots_);
  slots_.assign(slots, Index{});
  const size_t mask = slots - 1;
  for (const Index& slot : old) {
    if (!slot.entry) continue;
    size_t at = HashOf(KeyOf(slot)) & mask;
    while (slots_[at].entry) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

// The slot holding key, or the empty slot where it would go.
size_t TextTable::Probe(std::string_view key, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = TagOf(hash);
  size_t at = hash & mask;
  for (;;) {
    const Index& slot = slots_[at];
    if (!slot.entry) return at;
    // An empty key may come without characters (no data to compare).
    if (slot.tag == tag && slot.keyLength == key.size() &&
        (key.empty() || std::memcmp(slot.entry + kHeader, key.data(), key.size()) == 0))
      return at;
    at = (at + 1) & mask;
  }
}

std::optional<std::string_view> TextTable::Find(std::string_view key) const {
  if (count_ == 0) return std::nullopt;
  const Index& slot = slots_[Probe(key, HashOf(key))];
  if (!slot.entry) return std::nullopt;
  return TextOf(slot);
}

bool TextTable::Set(std::string_view key, std::string_view text) {
  if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(16, slots_.size() * 2));
  const uint64_t hash = HashOf(key);
  Index& slot = slots_[Probe(key, hash)];
  const bool added = !slot.entry;
  slot.entry = Store(key, text);
  slot.tag = TagOf(hash);
  slot.keyLength = static_cast<uint32_t>(key.size());
  if (added) ++count_;
  return added;
}

bool TextTable::erase(std::string_view key) {
  if (count_ == 0) return false;
  size_t hole = Probe(key, HashOf(key));
  if (!slots_[hole].entry) return false;
  // Moves back the entries after it that their probe passed the hole by.
  const size_t mask = slots_.size() - 1;
  for (size_t at = (hole + 1) & mask; slots_[at].entry; at = (at + 1) & mask) {
    const size_t home = HashOf(KeyOf(slots_[at])) & mask;
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      slots_[hole] = slots_[at];
      hole = at;
    }
  }
  slots_[hole] = Index{};
  --count_;
  return true;
}

}  // namespace Config
