#pragma once
// The protocol a session speaks and what a session reports to the main
// thread.

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/NetPacket.h"

namespace Net {

enum class ProtocolType : int32_t {
  TCP = 0,
  KCP = 1,
  UDP = 2,
};

enum class NetEventType : int32_t {
  Close = 0,
  Packet = 1,
  Error = 2,
};

// Only READ is ever reported.
enum class ErrorCode : int32_t {
  UNKNOW = 0,
  CONNECT = 1,
  READ = 2,
  WRITE = 3,
  CLOSE = 4,
};

// One queued happening of a session.
struct NetEvent {
  NetEventType eventType = NetEventType::Close;
  // The ErrorCode of an Error event.
  int32_t stat = 0;
  // The packet of a Packet event.
  std::shared_ptr<NetPacket> packet;
  // The text of an Error event.
  std::string text;
};

}  // namespace Net
