// The packet frame decoder fed arbitrary server bytes. The input is a byte
// stream: frames are cut from it as the session's reader does (header into
// the reused read packet, DecodeHeader, body appended, Clone delivered)
// until a header is rejected or the stream ends inside a frame.
//
// Round trip: every delivered packet holds exactly the bytes it was cut
// from, and the same id and body packed again gives the same frame with
// version 1 and error code 0 (heartbeats aside).

#include "protocol/NetPacket.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

uint32_t ReadLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = Net::NetPacket::HeaderLength;
  Net::NetPacket reader(0);
  size_t pos = 0;
  while (size - pos >= kHeader) {
    const uint8_t* header = data + pos;
    reader.Reset();
    reader.WriteBuffer(std::span<const uint8_t>(header, kHeader));
    pos += kHeader;
    const int result = reader.DecodeHeader();
    const auto announced = static_cast<int32_t>(ReadLE32(header));
    Check(reader.opcode() == ReadLE32(header + 6));
    Check(reader.errcode() == ReadLE32(header + 10));
    Check(reader.version() == (header[4] | (header[5] << 8)));
    if (result != 0) {
      Check(announced > Net::NetPacket::MaxBodyLength && reader.bodyLength == 0);
      break;  // the session fails the connection
    }
    Check(reader.bodyLength == announced);
    const size_t length = static_cast<size_t>(std::max(reader.bodyLength, 0));
    if (size - pos < length) break;  // the rest has not arrived
    reader.WriteBuffer(std::span<const uint8_t>(data + pos, length));

    auto delivered = reader.Clone();
    Check(delivered->rpos == static_cast<int32_t>(kHeader));
    Check(delivered->opcode() == reader.opcode() && delivered->errcode() == reader.errcode());
    Check(delivered->Body().size() == length);
    Check(std::equal(delivered->Bytes().begin(), delivered->Bytes().end(), header));

    // Id 0 is the heartbeat, whose packet writes from position 0 and is not
    // built from a body.
    if (delivered->opcode() == 0) {
      pos += length;
      continue;
    }
    Net::NetPacket again(delivered->opcode());
    again.WriteBuffer(delivered->Body());
    again.Pack();
    Check(again.bodyLength == static_cast<int32_t>(length));
    const auto bytes = again.Bytes();
    Check(bytes.size() == kHeader + length);
    Check(ReadLE32(bytes.data()) == length && bytes[4] == 1 && bytes[5] == 0);
    Check(std::memcmp(bytes.data() + 6, header + 6, 4) == 0);
    Check(ReadLE32(bytes.data() + 10) == 0);
    Check(std::equal(bytes.begin() + kHeader, bytes.end(), data + pos));
    pos += length;
  }
  return 0;
}
