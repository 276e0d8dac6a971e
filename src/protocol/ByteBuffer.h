#pragma once

// Shared::ByteBuffer: a growable byte buffer with little-endian reads and
// writes, the base of the packet frame.
//
// `storage` is the allocation; its size is the buffer's capacity. `usedLen`
// is the high-water mark of all writes (a new buffer of n bytes already
// counts n as used). Reads are checked against the capacity, not `usedLen`,
// and fail with std::invalid_argument("长度不够").
//
// Growth (ExpandTo) follows one fixed rule so that a reused read buffer keeps
// predictable capacities: below 32 bytes the capacity becomes 32; above 8192
// it becomes (size + 8192) rounded down to a multiple of 8192; in between the
// current capacity doubles until it is large enough.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Shared {

// The bytes of a ByteBuffer: like a std::vector<uint8_t> of size() bytes
// (new bytes are zero), with room for small packets inside the object, so
// that a packet and its bytes are one allocation. Most packets are small.
class ByteStorage {
 public:
  static constexpr size_t InlineCapacity = 128;

  ByteStorage() = default;
  explicit ByteStorage(size_t size) { resize(size); }
  ByteStorage(const uint8_t* bytes, size_t size);
  ByteStorage(const ByteStorage& other) : ByteStorage(other.data(), other.size()) {}
  ByteStorage(ByteStorage&& other) noexcept { Take(other); }
  ByteStorage& operator=(const ByteStorage& other);
  ByteStorage& operator=(ByteStorage&& other) noexcept;
  ~ByteStorage() { delete[] heap_; }

  size_t size() const { return size_; }
  uint8_t* data() { return heap_ != nullptr ? heap_ : inline_; }
  const uint8_t* data() const { return heap_ != nullptr ? heap_ : inline_; }
  uint8_t& operator[](size_t i) { return data()[i]; }
  const uint8_t& operator[](size_t i) const { return data()[i]; }
  uint8_t* begin() { return data(); }
  uint8_t* end() { return data() + size_; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size_; }

  // Keeps the first min(size, size()) bytes; bytes added are zero.
  void resize(size_t size) {
    if (size > capacity_) return Grow(size);
    if (size > size_) std::memset(data() + size_, 0, size - size_);
    size_ = size;
  }

 private:
  void Grow(size_t size);
  void Take(ByteStorage& other) noexcept;

  size_t size_ = 0;
  size_t capacity_ = InlineCapacity;
  uint8_t* heap_ = nullptr;  // null while the bytes are inline
  uint8_t inline_[InlineCapacity];
};

class ByteBuffer {
 public:
  explicit ByteBuffer(int32_t initSize);
  // A buffer of exactly `bytes.size()` bytes holding a copy of them.
  explicit ByteBuffer(std::span<const uint8_t> bytes);
  virtual ~ByteBuffer() = default;

  ByteBuffer(const ByteBuffer&) = default;
  ByteBuffer& operator=(const ByteBuffer&) = default;
  ByteBuffer(ByteBuffer&&) noexcept = default;
  ByteBuffer& operator=(ByteBuffer&&) noexcept = default;

  int32_t rpos = 0;
  int32_t wpos = 0;
  int32_t usedLen = 0;
  ByteStorage storage;

  int32_t Capacity() const { return static_cast<int32_t>(storage.size()); }

  // The capacity ExpandTo(newsize) gives a buffer of `capacity` bytes.
  static int32_t GrownCapacity(int32_t capacity, int32_t newsize);

  // Makes room for writes up to `newsize` bytes and raises `usedLen` to it.
  void ExpandTo(int32_t newsize) {
    if (usedLen < newsize) usedLen = newsize;
    if (Capacity() < newsize) Grow(newsize);
  }

  void WriteInt16(int16_t value);
  void WriteUInt32(uint32_t value);
  void WriteInt32(int32_t value);
  // Appends the first `len` bytes of `bytes`; -1 appends all of them.
  void WriteBuffer(std::span<const uint8_t> bytes, int32_t len = -1);
  // Appends `len` bytes of `bytes` starting at `offset`.
  void WriteBuffer(std::span<const uint8_t> bytes, int32_t offset, int32_t len);

  uint16_t ReadUInt16();
  uint32_t ReadUInt32();
  int32_t ReadInt32();

 private:
  void Grow(int32_t newsize);
  void RequireReadable(int32_t width) const;
};

}  // namespace Shared
