/*
 * Implements byte storage that keeps small contents inside the object and larger ones on the heap,
 * and the little-endian buffer on top of it. Writes first make room through ExpandTo and then go
 * in at wpos; reads check the capacity and then advance rpos, so the two cursors move
 * independently. GrownCapacity alone decides how far a buffer grows, while ByteStorage allocates
 * exactly the size it is asked for.
 */
#include "protocol/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Shared {

ByteStorage::ByteStorage(const uint8_t* bytes, size_t size) {
  // Every byte is copied over: no zeroing first.
  if (size > capacity_) {
    heap_ = new uint8_t[size];
    capacity_ = size;
  }
  size_ = size;
  // An empty source may have a null pointer, which memcpy does not accept even for zero bytes.
  if (size != 0) std::memcpy(data(), bytes, size);
}

ByteStorage& ByteStorage::operator=(const ByteStorage& other) {
  if (this != &other) {
    // The copy is made first, so if its allocation throws, this object still holds its old bytes.
    ByteStorage copy(other);
    *this = std::move(copy);
  }
  return *this;
}

ByteStorage& ByteStorage::operator=(ByteStorage&& other) noexcept {
  if (this != &other) {
    delete[] heap_;
    heap_ = nullptr;
    Take(other);
  }
  return *this;
}

// Overwrites heap_ without freeing it, so the caller must have released its own block first. A
// heap block changes hands by pointer; inline bytes have to be copied, at most InlineCapacity of
// them.
void ByteStorage::Take(ByteStorage& other) noexcept {
  size_ = other.size_;
  capacity_ = other.capacity_;
  if (other.heap_ != nullptr) {
    heap_ = other.heap_;
  } else {
    heap_ = nullptr;
    std::memcpy(inline_, other.inline_, size_);
  }
  // Leaves the source empty and inline; otherwise both destructors would free the same block.
  other.heap_ = nullptr;
  other.size_ = 0;
  other.capacity_ = InlineCapacity;
}

void ByteStorage::Grow(size_t size) {
  auto* grown = new uint8_t[size];
  // Must come before heap_ changes, since data() picks the inline or heap bytes by that pointer.
  std::memcpy(grown, data(), size_);
  std::memset(grown + size_, 0, size - size_);
  delete[] heap_;
  heap_ = grown;
  capacity_ = size;
  size_ = size;
}

ByteBuffer::ByteBuffer(int32_t initSize)
    : usedLen(initSize), storage(static_cast<size_t>(std::max<int32_t>(initSize, 0))) {}

ByteBuffer::ByteBuffer(std::span<const uint8_t> bytes)
    : usedLen(static_cast<int32_t>(bytes.size())), storage(bytes.data(), bytes.size()) {}

// Examples: capacity 40 and newsize 100 double to 80, then 160; newsize 8193 gives 16384, and
// 16384 gives 24576, as an exact multiple still gains a full step.
int32_t ByteBuffer::GrownCapacity(int32_t capacity, int32_t newsize) {
  if (capacity >= newsize) return capacity;
  if (newsize < 32) return 32;
  if (newsize > 8192) {
    // Computed in 64 bits because newsize + 8192 can pass the int32_t range.
    const int64_t grown = (static_cast<int64_t>(newsize) + 8192) / 8192 * 8192;
    if (grown > INT32_MAX) throw std::length_error("ByteBuffer larger than 2 GiB");
    return static_cast<int32_t>(grown);
  }
  // An empty buffer (a clone of a reset packet) doubles from 1, not 0,
  // which would never grow.
  int32_t grown = std::max(capacity, 1);
  while (grown < newsize) grown *= 2;
  return grown;
}

void ByteBuffer::Grow(int32_t newsize) {
  storage.resize(static_cast<size_t>(GrownCapacity(Capacity(), newsize)));
}

void ByteBuffer::WriteInt16(int16_t value) {
  ExpandTo(wpos + 2);
  // Negative values go out as two's complement: -2 becomes the bytes 0xFE 0xFF.
  const auto v = static_cast<uint16_t>(value);
  storage[wpos] = static_cast<uint8_t>(v);
  storage[wpos + 1] = static_cast<uint8_t>(v >> 8);
  wpos += 2;
}

void ByteBuffer::WriteUInt32(uint32_t value) {
  ExpandTo(wpos + 4);
  // Taken after ExpandTo, which may have moved the bytes to a new block.
  uint8_t* p = storage.data() + wpos;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
  wpos += 4;
}

void ByteBuffer::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void ByteBuffer::WriteBuffer(std::span<const uint8_t> bytes, int32_t len) {
  WriteBuffer(bytes, 0, len == -1 ? static_cast<int32_t>(bytes.size()) : len);
}

void ByteBuffer::WriteBuffer(std::span<const uint8_t> bytes, int32_t offset, int32_t len) {
  // Comes before the range check, so an empty write returns quietly whatever the offset.
  if (len <= 0) return;
  if (offset < 0 || static_cast<size_t>(offset) + static_cast<size_t>(len) > bytes.size())
    throw std::out_of_range("ByteBuffer::WriteBuffer: range outside the source");
  ExpandTo(wpos + len);
  std::memcpy(storage.data() + wpos, bytes.data() + offset, static_cast<size_t>(len));
  wpos += len;
}

void ByteBuffer::RequireReadable(int32_t width) const {
  // Subtracting from the capacity avoids the overflow that rpos + width could have. With capacity
  // 32 and rpos 30, two bytes can be read but four throw, and rpos stays at 30.
  if (rpos < 0 || Capacity() - rpos < width) throw std::invalid_argument("长度不够");
}

uint16_t ByteBuffer::ReadUInt16() {
  RequireReadable(2);
  const uint8_t* p = storage.data() + rpos;
  rpos += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteBuffer::ReadUInt32() {
  RequireReadable(4);
  const uint8_t* p = storage.data() + rpos;
  rpos += 4;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t ByteBuffer::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

}  // namespace Shared
