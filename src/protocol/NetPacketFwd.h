#pragma once
// The packet type by name only, for headers whose handlers take a packet.

namespace Net {
class NetPacket;
}  // namespace Net
