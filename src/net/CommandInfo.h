#pragma once
// One packet handler registration of a controller, apart from the network
// stack so that the controllers' headers can hold their command lists
// without it.

#include <cstdint>
#include <memory>

#include "engine/core/Delegate.h"
#include "protocol/ClientType.h"
#include "protocol/NetPacketFwd.h"

namespace Net {
using PacketHandler = engine::Delegate<void(const std::shared_ptr<NetPacket>&)>;
}  // namespace Net

struct CommandInfo {
  ClientType type = ClientType::Game;
  uint32_t messageid = 0;
  Net::PacketHandler handler;
};
