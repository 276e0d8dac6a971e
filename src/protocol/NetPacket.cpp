#include "protocol/NetPacket.h"

#include <algorithm>
#include <stdexcept>

namespace Net {

NetPacket::NetPacket(uint32_t code) : ByteBuffer(HeaderLength), m_opcode(code) {
  wpos = code != 0 ? HeaderLength : 0;
}

NetPacket::NetPacket(const NetPacket& source)
    : ByteBuffer(source.Bytes()),
      m_opcode(source.m_opcode),
      m_errcode(source.m_errcode),
      bodyLength(source.bodyLength) {
  rpos = HeaderLength;
  wpos = source.usedLen;
}

NetPacket::NetPacket(uint32_t code, int32_t bodySize) : ByteBuffer(0), m_opcode(code) {
  wpos = code != 0 ? HeaderLength : 0;
  usedLen = HeaderLength;
  if (bodySize > INT32_MAX - wpos) throw std::length_error("NetPacket::NewPBPacket: message too large");
  // Allocated once, at the capacity the growth rule gives for the body.
  storage.resize(static_cast<size_t>(GrownCapacity(HeaderLength, wpos + bodySize)));
}

std::shared_ptr<NetPacket> NetPacket::NewPBPacket(uint32_t msgid, const google::protobuf::Message* pbmsg) {
  if (pbmsg == nullptr) return std::make_shared<NetPacket>(msgid);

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
  return NewPBPacket(msgid, canonical.get());
}

void NetPacket::Pack() {
  wpos = 0;
  bodyLength = usedLen == 0 ? 0 : usedLen - HeaderLength;
  WriteInt32(bodyLength);
  WriteInt16(static_cast<int16_t>(VERSION));
  WriteUInt32(m_opcode);
  WriteUInt32(0);
}

int NetPacket::DecodeHeader() {
  rpos = 0;
  bodyLength = ReadInt32();
  m_version = ReadUInt16();
  m_opcode = ReadUInt32();
  m_errcode = ReadUInt32();
  if (bodyLength > MaxBodyLength) {
    bodyLength = 0;
    return 1;
  }
  return 0;
}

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
  const int32_t end = std::min(usedLen, Capacity());
  if (end <= HeaderLength) return {};
  return {storage.data() + HeaderLength, static_cast<size_t>(end - HeaderLength)};
}

}  // namespace Net
