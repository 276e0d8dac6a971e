#include "protocol/PacketPool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Net {

std::shared_ptr<NetPacket> PacketPool::ForBody(const NetPacket& header) {
  const int32_t body = std::max(header.bodyLength, 0);
  if (body > SmallBody) return NetPacket::ForBody(header);
  if (header.Capacity() < NetPacket::HeaderLength) throw std::invalid_argument("长度不够");
  for (size_t i = 0; i < Slots; ++i) {
    const size_t index = (next_ + i) % Slots;
    std::shared_ptr<NetPacket>& slot = slots_[index];
    if (!slot) {
      slot = NetPacket::ForBody(header);
      next_ = index + 1;
      return slot;
    }
    if (slot.use_count() != 1) continue;
    // The last other holder let go with a release; this makes everything it
    // did with the packet happen before the packet is written again.
    std::atomic_thread_fence(std::memory_order_acquire);
    NetPacket& packet = *slot;
    // Not zeroed first: the header is copied over and the body is written
    // by the reader before anyone else sees the packet.
    packet.storage.resize(static_cast<size_t>(NetPacket::HeaderLength + body));
    std::memcpy(packet.storage.data(), header.storage.data(), static_cast<size_t>(NetPacket::HeaderLength));
    packet.usedLen = NetPacket::HeaderLength + body;
    packet.rpos = NetPacket::HeaderLength;
    packet.wpos = NetPacket::HeaderLength;
    packet.m_opcode = header.m_opcode;
    packet.m_errcode = header.m_errcode;
    packet.bodyLength = header.bodyLength;
    packet.m_version = 0;
    next_ = index + 1;
    return slot;
  }
  // Every kept packet is still held: one more, not kept.
  return NetPacket::ForBody(header);
}

}  // namespace Net
