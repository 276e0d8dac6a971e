#pragma once

// Net::PacketPool: the packets a reader makes for the bodies it receives
// (as NetPacket::ForBody does), made again in place once every holder has
// let go of them, so that a steady stream of packets allocates nothing once
// warm.
//
// A received packet is shared: the queue and the handlers hold it while
// they need it and drop it when done, on whatever thread. The pool keeps up
// to Slots of the packets it made; when one is held by the pool alone again,
// the next ForBody rebuilds it instead of making a new packet. Packets that
// some holder keeps are passed over; bodies above SmallBody bytes get
// packets of their own that the pool does not keep, so what the pool holds
// stays small.
//
// Threads: one thread (the reader) calls ForBody.

#include "protocol/NetPacket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Net {

class PacketPool {
 public:
  static constexpr size_t Slots = 16;
  static constexpr int32_t SmallBody = 4096;

  // What NetPacket::ForBody(header) gives, in a packet of the pool when one
  // is free.
  std::shared_ptr<NetPacket> ForBody(const NetPacket& header);

 private:
  std::array<std::shared_ptr<NetPacket>, Slots> slots_;
  size_t next_ = 0;
};

}  // namespace Net
