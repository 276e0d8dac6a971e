#pragma once

// One-line readable forms of messages and packets for traces and logs.
//
// Fields named "token" or "pwd", at any depth, are secrets: their value is
// never printed, only whether it is set ("token: ***"). Text fields travel
// as bytes and are shown as UTF-8 with ill-formed sequences replaced.

#include "protocol/PbPairing.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <span>
#include <string>

namespace PbTrace {

// "Type { field: value ... }", fields in number order, unset fields left
// out, unknown fields counted.
std::string ToText(const google::protobuf::Message& message);

// A packet: its id's name and number, the error code when not 0, and the
// body decoded through the pairing table; a body without a class, or one
// that does not decode, is shown by its length only.
std::string Describe(uint32_t id, PbPairing::Direction direction, uint32_t errcode, std::span<const uint8_t> body);

}  // namespace PbTrace
