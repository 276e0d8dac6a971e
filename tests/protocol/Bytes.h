#pragma once

// Byte helpers for golden-byte tests of the protocol.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace protocol_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& s) { return {s.begin(), s.end()}; }
inline Bytes ToBytes(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }
inline std::string ToString(const Bytes& b) { return {b.begin(), b.end()}; }

}  // namespace protocol_test
