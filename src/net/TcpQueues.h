#pragma once
// Net::ReadTcpQueues: what a connected TCP socket has received in all (the
// kernel's count, read or not) and what it still holds back unsent (small
// writes wait for the peer's acknowledgement), for telling whether both
// ends of a loopback connection have taken in everything. Kept apart: the
// kernel's headers that carry these clash with the C library's, which asio
// includes.
//
// Threads: any.

#include <cstdint>
#include <optional>

namespace Net {

struct TcpQueues {
  uint64_t received = 0;  // bytes received since the connection opened
  uint64_t unsent = 0;    // bytes written but not sent yet
};

// The figures of descriptor `fd`; nothing when it is not a TCP socket (or
// closed).
std::optional<TcpQueues> ReadTcpQueues(int fd);

}  // namespace Net
