#pragma once
// Decoding a packet's body inside its handler. A body that does not decode
// ends only the handler that read it: one error line names the handler, and
// the caller gets none, so the next packet of the same frame is handled as
// usual.

#include <exception>
#include <memory>
#include <optional>

#include "protocol/NetPacket.h"
#include "qz/Logger.h"

namespace Net {

template <class T>
std::optional<T> DecodeOrLog(const std::shared_ptr<NetPacket>& pkt, const char* handler) {
  try {
    // Decoded where it is returned: a message moved is made once more.
    std::optional<T> message(std::in_place);
    pkt->DecodePB(*message);
    return message;
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", handler, e.what());
    return std::nullopt;
  }
}

}  // namespace Net
