/*
 * Builds and parses packets made of a fixed little-endian header and a protobuf body. For sending,
 * NewPBPacket serializes the message behind the space kept for the header, and Pack fills that
 * space in once the body length is known. For receiving, DecodeHeader reads the header fields,
 * ForBody makes a packet with room for the announced body, and Body gives a view of the bytes
 * behind the header. On both paths usedLen, not a cursor, marks where the frame ends.
 */
#include "protocol/NetPacket.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Net {

NetPacket::NetPacket(uint32_t code) : ByteBuffer(HeaderLength), m_opcode(code) {
  // With code 0 writing starts at the first header byte instead of behind the header.
  wpos = code != 0 ? HeaderLength : 0;
}

NetPacket::NetPacket(const NetPacket& source)
    : ByteBuffer(source.Bytes()),
      m_opcode(source.m_opcode),
      m_errcode(source.m_errcode),
      bodyLength(source.bodyLength) {
  // The cursors are set rather than copied: reading starts at the body and writing continues after
  // the last used byte.
  rpos = HeaderLength;
  wpos = source.usedLen;
}

NetPacket::NetPacket(uint32_t code, int32_t bodySize) : ByteBuffer(0), m_opcode(code) {
  wpos = code != 0 ? HeaderLength : 0;
  // Counts only the header as used although the storage already covers the body; ExpandTo in
  // NewPBPacket then raises usedLen without a second allocation.
  usedLen = HeaderLength;
  if (bodySize > INT32_MAX - wpos) throw std::length_error("NetPacket::NewPBPacket: message too large");
  // Allocated once, at the capacity the growth rule gives for the body.
  storage.resize(static_cast<size_t>(GrownCapacity(HeaderLength, wpos + bodySize)));
}

std::shared_ptr<NetPacket> NetPacket::NewPBPacket(uint32_t msgid, const google::protobuf::Message* pbmsg) {
  if (pbmsg == nullptr) return std::make_shared<NetPacket>(msgid);

  // ByteSizeLong also caches the sizes that SerializeWithCachedSizesToArray relies on, so the
  // message must not change between the two calls.
  const size_t size = pbmsg->ByteSizeLong();
  if (size > static_cast<size_t>(INT32_MAX - HeaderLength))
    throw std::length_error("NetPacket::NewPBPacket: message too large");
  const auto len = static_cast<int32_t>(size);
  auto packet = std::make_shared<NetPacket>(msgid, len);
  packet->ExpandTo(packet->wpos + len);
  uint8_t* body = packet->storage.data() + packet->wpos;
  pbmsg->SerializeWithCachedSizesToArray(body);
  packet->wpos += len;

  // -0 is written by libprotobuf but is a default of the protocol: send a
  // copy with +0 in its place. Most messages hold no -0, and then the bytes
  // just written say so and are sent as they are.
  if (!PbMessage::MayWriteNegativeZero(*pbmsg, body, size) || !PbMessage::HasNegativeZero(*pbmsg)) return packet;
  std::unique_ptr<google::protobuf::Message> canonical(pbmsg->New());
  canonical->CopyFrom(*pbmsg);
  PbMessage::ClearNegativeZeros(*canonical);
  // Starts over instead of patching the bytes, because a field cleared to +0 can drop out of the
  // encoding and shorten it. The recursion ends once the copy holds no -0.
  return NewPBPacket(msgid, canonical.get());
}

namespace {

void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Store32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::shared_ptr<NetPacket> NetPacket::ForBody(const NetPacket& header) {
  // A negative length gets no body space, though the new packet keeps the raw value in bodyLength.
  const int32_t body = std::max(header.bodyLength, 0);
  if (body > INT32_MAX - HeaderLength) throw std::length_error("NetPacket::ForBody: body too large");
  if (header.Capacity() < HeaderLength) throw std::invalid_argument("长度不够");
  auto packet = std::make_shared<NetPacket>(header.m_opcode);
  packet->storage.resize(static_cast<size_t>(HeaderLength + body));
  std::memcpy(packet->storage.data(), header.storage.data(), static_cast<size_t>(HeaderLength));
  // Counts the body as used before it has arrived: with bodyLength 100, Body() already spans 100
  // bytes, all zero until they are filled in.
  packet->usedLen = HeaderLength + body;
  packet->rpos = HeaderLength;
  packet->wpos = HeaderLength;
  packet->m_errcode = header.m_errcode;
  packet->bodyLength = header.bodyLength;
  return packet;
}

void NetPacket::Pack() {
  // Measured from usedLen, so the position of wpos does not matter; a packet that was Reset has
  // usedLen 0 and gets length 0.
  bodyLength = usedLen == 0 ? 0 : usedLen - HeaderLength;
  ExpandTo(HeaderLength);
  uint8_t* p = storage.data();
  Store32(p, static_cast<uint32_t>(bodyLength));
  Store16(p + 4, VERSION);
  Store32(p + 6, m_opcode);
  // The error code field goes out as 0 whatever m_errcode holds.
  Store32(p + 10, 0);
  wpos = HeaderLength;
}

int NetPacket::DecodeHeader() {
  rpos = 0;
  if (Capacity() < HeaderLength) throw std::invalid_argument("长度不够");
  const uint8_t* p = storage.data();
  bodyLength = static_cast<int32_t>(Load32(p));
  m_version = Load16(p + 4);
  m_opcode = Load32(p + 6);
  m_errcode = Load32(p + 10);
  rpos = HeaderLength;
  // An oversized length is reported by returning 1 and zeroed, so a following ForBody allocates no
  // body for it. The other fields and rpos are already set by then.
  if (bodyLength > MaxBodyLength) {
    bodyLength = 0;
    return 1;
  }
  return 0;
}

// Leaves the storage alone, so a reused packet keeps its capacity; the old bytes remain, but
// Bytes() and Body() are empty because usedLen is 0.
void NetPacket::Reset() {
  rpos = 0;
  wpos = 0;
  usedLen = 0;
  m_opcode = 0;
  m_errcode = 0;
  bodyLength = 0;
  m_version = 0;
}

std::span<const uint8_t> NetPacket::Bytes() const {
  return {storage.data(), static_cast<size_t>(std::clamp(usedLen, 0, Capacity()))};
}

std::span<const uint8_t> NetPacket::Body() const {
  // Bounded by usedLen and not bodyLength, so it also works before Pack. The view points into
  // storage and is invalid once the buffer grows.
  const int32_t end = std::min(usedLen, Capacity());
  if (end <= HeaderLength) return {};
  return {storage.data() + HeaderLength, static_cast<size_t>(end - HeaderLength)};
}

}  // namespace Net
