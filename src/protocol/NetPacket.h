#pragma once

// Net::NetPacket: one packet between the client and a server.
//
// Wire layout (little-endian, no padding):
//   0  int32   body length (bytes after the header)
//   4  uint16  version, 1 on packets the client builds
//   6  uint32  message id (PbID::MessageId); 0 is the heartbeat
//   10 uint32  error code, 0 on packets the client builds; on server
//              packets the text id of the error, 0 for success
//   14 ...     the body: one encoded protocol message, or nothing
//
// The packet is the byte range [0, usedLen) of its buffer; the body is
// [14, usedLen). A packet built for a message id starts with 14 reserved
// header bytes and appends its body after them; Pack() fills the header in
// place before sending. A packet with id 0 (the heartbeat, the session's read
// buffer) writes from position 0.
//
// Receiving: the session reads the 14 header bytes into its read packet
// (Unfilled, Filled) and calls DecodeHeader(); then ForBody() makes the
// packet the handlers get, and the socket writes the bodyLength bytes of
// the body (zero or negative means none) straight into it. Each packet's
// bytes are written once, by the socket, and never copied on the way.
// Reset() keeps the storage.
//
// Packets built by controllers and clones are shared: the sender, the held
// packet of a client and the session's queue may all refer to one. A packet
// is not changed once handed on; nothing here locks.

#include "protocol/ByteBuffer.h"
#include "protocol/PbID.h"
#include "protocol/PbMessage.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace Net {

class NetPacket : public Shared::ByteBuffer {
 public:
  static constexpr uint16_t VERSION = 1;
  static constexpr int32_t HeaderLength = 14;
  static constexpr int32_t SizeLength = 4;
  static constexpr int32_t VersionLength = 2;
  static constexpr int32_t OpcodeLength = 4;
  static constexpr int32_t ErrCodeLength = 4;
  // Decimal: 4,096,000 bytes, not 4 MiB.
  static constexpr int32_t MaxBodyLength = 4096000;

  explicit NetPacket(uint32_t code);
  explicit NetPacket(PbID::MessageId code) : NetPacket(PbID::ToUInt(code)) {}
  // As NetPacket(code), with the capacity already grown for a body of
  // `bodySize` bytes (usedLen and wpos as NetPacket(code)).
  NetPacket(uint32_t code, int32_t bodySize);
  // A copy holding exactly source's bytes [0, usedLen), positioned to read
  // the body (rpos 14) and to append (wpos usedLen). The version is not
  // copied.
  NetPacket(const NetPacket& source);
  NetPacket& operator=(const NetPacket&) = delete;
  NetPacket(NetPacket&&) noexcept = default;
  NetPacket& operator=(NetPacket&&) noexcept = default;
  ~NetPacket() override = default;

  uint32_t m_opcode = 0;
  uint32_t m_errcode = 0;
  int32_t bodyLength = 0;
  uint16_t m_version = 0;

  uint32_t opcode() const { return m_opcode; }
  uint32_t errcode() const { return m_errcode; }
  uint16_t version() const { return m_version; }
  // Whether a packet that could not be sent is held for a later attempt.
  virtual bool needCache() const { return true; }

  // A packet for `msgid` whose body is `pbmsg` encoded (float and double
  // fields at -0 are written as the default they are); a header only when
  // `pbmsg` is null.
  static std::shared_ptr<NetPacket> NewPBPacket(uint32_t msgid, const google::protobuf::Message* pbmsg);
  static std::shared_ptr<NetPacket> NewPBPacket(uint32_t msgid, const google::protobuf::Message& pbmsg) {
    return NewPBPacket(msgid, &pbmsg);
  }
  static std::shared_ptr<NetPacket> NewPBPacket(PbID::MessageId msgid, const google::protobuf::Message* pbmsg) {
    return NewPBPacket(PbID::ToUInt(msgid), pbmsg);
  }
  static std::shared_ptr<NetPacket> NewPBPacket(PbID::MessageId msgid, const google::protobuf::Message& pbmsg) {
    return NewPBPacket(PbID::ToUInt(msgid), &pbmsg);
  }

  // Writes the header in front of the body: length usedLen - 14 (0 for an
  // empty packet), version 1, the id, error code 0. Leaves wpos at 14.
  void Pack();

  // Reads the header from the start of the buffer into bodyLength,
  // m_version, m_opcode and m_errcode. Returns 0, or 1 when the body length
  // exceeds MaxBodyLength (bodyLength is then 0). Throws
  // std::invalid_argument("长度不够") when fewer than 14 bytes are stored.
  int DecodeHeader();

  // Zeroes positions, length, id, error code, body length and version; keeps
  // the storage.
  void Reset();

  std::shared_ptr<NetPacket> Clone() const { return std::make_shared<NetPacket>(*this); }

  // The packet that receives the body announced by `header` (whose header
  // was decoded): its 14 bytes, room for exactly bodyLength more (none when
  // bodyLength <= 0), wpos 14. Once those bytes are written (Unfilled,
  // Filled) it is what header.Clone() would be after the body was appended.
  static std::shared_ptr<NetPacket> ForBody(const NetPacket& header);

  // The bytes [wpos, usedLen) still to be written, for a reader that writes
  // them in place; Filled(n) counts n of them as written (n is at most
  // their number).
  std::span<uint8_t> Unfilled() {
    const int32_t end = std::min(usedLen, Capacity());
    return wpos >= end ? std::span<uint8_t>() : std::span<uint8_t>(storage.data() + wpos, size_t(end - wpos));
  }
  void Filled(size_t n) { wpos += static_cast<int32_t>(n); }

  // The packet's bytes [0, usedLen), what goes on the wire after Pack().
  std::span<const uint8_t> Bytes() const;
  // The body bytes [14, usedLen); empty when there are none.
  std::span<const uint8_t> Body() const;

  // The body decoded as a T; an empty body gives T with every field at its
  // default. Throws PbMessage::InvalidProtocolBufferException when the body
  // is not a valid T.
  template <class T>
  T DecodePB() const {
    T message;
    DecodePB(message);
    return message;
  }
  // The same into an existing message (cleared first), so that a caller
  // decoding many packets reuses its allocations.
  void DecodePB(google::protobuf::MessageLite& message) const {
    const auto body = Body();
    PbMessage::ParseInto(message, body.data(), body.size());
  }
};

}  // namespace Net
