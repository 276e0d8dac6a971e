#include "engine/system/BinaryReader.h"

#include "engine/system/FormatException.h"

namespace engine {

void BinaryReader::SetPosition(size_t position) {
  if (position > bytes_.size()) throw std::out_of_range("position beyond the end of the bytes");
  position_ = position;
}

uint8_t BinaryReader::ReadByte() {
  Require(1);
  return bytes_[position_++];
}

int32_t BinaryReader::Read7BitEncodedInt() {
  const size_t start = position_;
  uint32_t result = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (position_ >= bytes_.size()) {
      position_ = start;
      throw EndOfStreamException();
    }
    uint8_t b = bytes_[position_++];
    result |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return static_cast<int32_t>(result);
  }
  position_ = start;
  throw FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
  const size_t start = position_;
  int32_t length = Read7BitEncodedInt();
  if (length < 0) {
    position_ = start;
    throw FormatException("Invalid string length " + std::to_string(length));
  }
  if (static_cast<size_t>(length) > remaining()) {
    position_ = start;
    throw EndOfStreamException();
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
  position_ += length;
  return text;
}

std::span<const uint8_t> BinaryReader::ReadBytes(size_t count) {
  Require(count);
  auto out = bytes_.subspan(position_, count);
  position_ += count;
  return out;
}

}  // namespace engine
