#pragma once
// Reads little-endian values from a byte span, as .NET's BinaryReader reads
// a stream: fixed-size integers and floats, and strings with a 7-bit encoded
// length prefix (LEB128: seven bits per byte, low bits first, the high bit
// set on every byte but the last) followed by that many UTF-8 bytes.
//
// Reading past the end throws engine::EndOfStreamException and leaves the
// position where the failed read started. The reader does not own the bytes.

#include <cstdint>
#include <bit>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

namespace engine {

class EndOfStreamException : public std::runtime_error {
 public:
  EndOfStreamException() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t position() const { return position_; }
  void SetPosition(size_t position);
  size_t remaining() const { return bytes_.size() - position_; }

  uint8_t ReadByte();
  int32_t ReadInt32() { return Read<int32_t>(); }
  uint32_t ReadUInt32() { return Read<uint32_t>(); }
  int64_t ReadInt64() { return Read<int64_t>(); }
  int16_t ReadInt16() { return Read<int16_t>(); }
  float ReadSingle() { return Read<float>(); }
  double ReadDouble() { return Read<double>(); }
  bool ReadBoolean() { return ReadByte() != 0; }
  // The 7-bit encoded length, then that many bytes. A length prefix longer
  // than five bytes or a negative length throws engine::FormatException.
  std::string ReadString();
  int32_t Read7BitEncodedInt();
  std::span<const uint8_t> ReadBytes(size_t count);
  // Throws EndOfStreamException unless `count` more bytes are there.
  void Require(size_t count) const {
    if (count > remaining()) throw EndOfStreamException();
  }

 private:
  template <typename T>
  T Read() {
    Require(sizeof(T));
    T value;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));  // the host is little-endian
    position_ += sizeof(T);
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

static_assert(std::endian::native == std::endian::little, "BinaryReader reads little-endian data by copying");

}  // namespace engine
