#pragma once

// What every protocol message offers beyond the generated code.
//
// The generated classes (namespace Pb) give construction, copying, merging,
// field access, encoding and parsing. Three rules of the protocol differ from
// what libprotobuf does on its own, and live here:
// - A float or double field holding -0 is at its default and is not written
//   (libprotobuf writes it). ClearNegativeZeros turns every -0 into +0;
//   Net::NetPacket::NewPBPacket applies it to every message it sends.
// - Equality compares floats by bit pattern (NaN equals the same NaN, 0
//   differs from -0), repeated fields in order, maps as sets of pairs
//   (including maps declared as repeated ...Entry records) and unknown
//   fields by content. libprotobuf has no such operation: Equals.
// - A body that does not parse throws InvalidProtocolBufferException
//   (libprotobuf returns false and keeps a half-filled message).

#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace PbMessage {

class InvalidProtocolBufferException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when some float or double of `message`, at any depth, is -0.
bool HasNegativeZero(const google::protobuf::Message& message);

// Whether `data`, the encoding of `message`, may write some float or double
// of it as -0. False is certain; true may be wrong (confirm with
// HasNegativeZero). Costs a read of the bytes, not of the fields.
bool MayWriteNegativeZero(const google::protobuf::Message& message, const uint8_t* data, size_t size);

// Sets every float or double -0 of `message`, at any depth, to +0. Returns
// whether anything changed.
bool ClearNegativeZeros(google::protobuf::Message& message);

// Message equality as the protocol defines it (see above). False for two
// different message types.
bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b);

// The encoding with map entries in key order: equal messages give equal
// bytes. Unknown fields follow the known ones, as received.
std::string SerializeDeterministic(const google::protobuf::Message& message);

// Parses `size` bytes into `message` (cleared first); throws
// InvalidProtocolBufferException naming the message type when they are not a
// valid encoding of it.
void ParseInto(google::protobuf::MessageLite& message, const void* data, size_t size);

}  // namespace PbMessage
