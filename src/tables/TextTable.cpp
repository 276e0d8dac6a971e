#include "tables/TextTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace Config {

namespace {

// A ref: the block's number (from 1) above kOffsetBits, the entry's offset
// in it below. 63 blocks of up to 64 MB; blocks opened while filling grow
// with the arena, so that takes far more texts than any language has.
constexpr uint32_t kOffsetBits = 26;
constexpr size_t kMaxBlock = size_t{1} << kOffsetBits;
constexpr size_t kMaxBlocks = (size_t{1} << (32 - kOffsetBits)) - 1;
constexpr size_t kMinBlock = size_t{64} << 10;
// What reserve() counts per text beyond its characters: a key shorter than
// 128 bytes and a text shorter than 16384 take three bytes of lengths, and
// the NUL after the text one more.
constexpr size_t kReservedOverhead = 4;

uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash); }

// The index for `count` texts at most four fifths full.
size_t SlotsFor(size_t count) {
  size_t slots = 16;
  while (slots * 4 < count * 5) slots *= 2;
  return slots;
}

size_t LengthSize(size_t length) {
  size_t bytes = 1;
  for (; length >= 0x80; length >>= 7) ++bytes;
  return bytes;
}

char* WriteLength(char* at, size_t length) {
  for (; length >= 0x80; length >>= 7) *at++ = static_cast<char>((length & 0x7f) | 0x80);
  *at++ = static_cast<char>(length);
  return at;
}

const char* ReadLength(const char* at, size_t& length) {
  auto byte = static_cast<uint8_t>(*at++);
  length = byte & 0x7f;
  for (unsigned shift = 7; byte & 0x80; shift += 7) {
    byte = static_cast<uint8_t>(*at++);
    length |= static_cast<size_t>(byte & 0x7f) << shift;
  }
  return at;
}

struct Decoded {
  const char* key;
  size_t keyLength;
  size_t textLength;
};

Decoded Decode(const char* entry) {
  Decoded out;
  entry = ReadLength(entry, out.keyLength);
  out.key = ReadLength(entry, out.textLength);
  return out;
}

// The slot holding key, or the empty slot where it would go; `where` turns
// a ref into the entry's first byte.
template <class Where>
size_t Probe(const std::vector<TextTableSlot>& slots, std::string_view key, uint32_t tag, Where&& where) {
  const size_t mask = slots.size() - 1;
  for (size_t at = tag & mask;; at = (at + 1) & mask) {
    const TextTableSlot& slot = slots[at];
    if (!slot.ref) return at;
    if (slot.tag != tag) continue;
    size_t keyLength;
    const char* keyAt = ReadLength(where(slot.ref), keyLength);
    if (keyLength != key.size()) continue;
    size_t textLength;
    keyAt = ReadLength(keyAt, textLength);
    // An empty key may come without characters (no data to compare).
    if (key.empty() || std::memcmp(keyAt, key.data(), key.size()) == 0) return at;
  }
}

template <class Where>
std::optional<std::string_view> FindIn(const std::vector<TextTableSlot>* slots, size_t count, std::string_view key,
                                       Where&& where) {
  if (count == 0 || !slots) return std::nullopt;
  const TextTableSlot& slot = (*slots)[Probe(*slots, key, TagOf(HashOf(key)), where)];
  if (!slot.ref) return std::nullopt;
  const Decoded entry = Decode(where(slot.ref));
  return std::string_view(entry.key + entry.keyLength, entry.textLength);
}

uint32_t BlockOf(uint32_t ref) { return ref >> kOffsetBits; }
uint32_t OffsetOf(uint32_t ref) { return ref & static_cast<uint32_t>(kMaxBlock - 1); }

}  // namespace

const char* TextTable::Where(uint32_t ref) const { return arena_[BlockOf(ref) - 1].data.get() + OffsetOf(ref); }

TextTable::Entry TextTable::EntryAt(uint32_t ref) const {
  const Decoded entry = Decode(Where(ref));
  return {{entry.key, entry.keyLength}, {entry.key + entry.keyLength, entry.textLength}};
}

std::optional<std::string_view> TextTable::Snapshot::Find(std::string_view key) const {
  return FindIn(slots_.get(), count_, key,
                [this](uint32_t ref) { return blocks_[BlockOf(ref) - 1].get() + OffsetOf(ref); });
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
  const size_t wanted = SlotsFor(count_ + count);
  if (wanted > (slots_ ? slots_->size() : 0)) Rehash(wanted);
  bytes += count * kReservedOverhead;
  size_t room = arena_.empty() ? 0 : arena_.back().size - arena_.back().used;
  if (bytes > room && arena_.size() < kMaxBlocks) OpenBlock(bytes);
}

void TextTable::OpenBlock(size_t size) {
  // Never smaller than the arena so far: a table filled without reserve(),
  // or by many small reserves (languages read one after another), still
  // takes few blocks, and never runs out of them with room to spare.
  size_t total = 0;
  for (const Block& block : arena_) total += block.size;
  Block block;
  block.size = std::min(kMaxBlock, std::max(size, total));
  block.data = std::shared_ptr<char[]>(new char[block.size]);
  arena_.push_back(std::move(block));
}

uint32_t TextTable::Store(std::string_view key, std::string_view text) {
  const size_t size = LengthSize(key.size()) + LengthSize(text.size()) + key.size() + text.size() + 1;
  if (arena_.empty() || arena_.back().size - arena_.back().used < size) {
    if (size > kMaxBlock || arena_.size() >= kMaxBlocks) throw std::length_error("language table full");
    OpenBlock(std::max(kMinBlock, size));
  }
  Block& block = arena_.back();
  char* start = block.data.get() + block.used;
  char* at = WriteLength(WriteLength(start, key.size()), text.size());
  if (!key.empty()) std::memcpy(at, key.data(), key.size());
  if (!text.empty()) std::memcpy(at + key.size(), text.data(), text.size());
  at[key.size() + text.size()] = '\0';
  const auto ref = static_cast<uint32_t>((arena_.size() << kOffsetBits) | block.used);
  block.used += size;
  return ref;
}

void TextTable::Rehash(size_t slots) {
  // A new index: a snapshot holding the old one keeps it. A slot's tag is
  // its hash's low bits, so no entry is read.
  auto fresh = std::make_shared<std::vector<Index>>(slots, Index{});
  const size_t mask = slots - 1;
  if (slots_) {
    for (const Index& slot : *slots_) {
      if (!slot.ref) continue;
      size_t at = slot.tag & mask;
      while ((*fresh)[at].ref) at = (at + 1) & mask;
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
  return FindIn(slots_.get(), count_, key, [this](uint32_t ref) { return Where(ref); });
}

void TextTable::PrefetchSlot(std::string_view key) const {
  if (count_ == 0) return;
  __builtin_prefetch(&(*slots_)[TagOf(HashOf(key)) & (slots_->size() - 1)]);
}

void TextTable::PrefetchEntry(std::string_view key) const {
  if (count_ == 0) return;
  // The first slot of the key's probe with its tag: the slots are in the
  // cache by now (PrefetchSlot), and at four fifths full a key is often a
  // slot or two past its home.
  const std::vector<Index>& slots = *slots_;
  const uint32_t tag = TagOf(HashOf(key));
  const size_t mask = slots.size() - 1;
  for (size_t at = tag & mask; slots[at].ref; at = (at + 1) & mask) {
    if (slots[at].tag == tag) {
      __builtin_prefetch(Where(slots[at].ref));
      return;
    }
  }
}

bool TextTable::Set(std::string_view key, std::string_view text) {
  const size_t size = slots_ ? slots_->size() : 0;
  if ((count_ + 1) * 5 > size * 4) Rehash(std::max<size_t>(16, size * 2));
  const uint32_t tag = TagOf(HashOf(key));
  std::vector<Index>& slots = OwnSlots();
  Index& slot = slots[Probe(slots, key, tag, [this](uint32_t ref) { return Where(ref); })];
  const bool added = !slot.ref;
  slot.ref = Store(key, text);
  slot.tag = tag;
  if (added) ++count_;
  return added;
}

bool TextTable::erase(std::string_view key) {
  if (count_ == 0) return false;
  const uint32_t tag = TagOf(HashOf(key));
  auto where = [this](uint32_t ref) { return Where(ref); };
  if ((*slots_)[Probe(*slots_, key, tag, where)].ref == 0) return false;
  std::vector<Index>& slots = OwnSlots();
  size_t hole = Probe(slots, key, tag, where);
  // Moves back the entries after it that their probe passed the hole by.
  const size_t mask = slots.size() - 1;
  for (size_t at = (hole + 1) & mask; slots[at].ref; at = (at + 1) & mask) {
    const size_t home = slots[at].tag & mask;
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
