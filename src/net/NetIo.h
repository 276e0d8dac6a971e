#pragma once
// Net::NetIo: the one io thread of the network layer. Every session's socket
// operations (connect, receive, the final close) run on it; it only touches
// sockets and read buffers and hands results over through the sessions'
// event queues.
//
// Started on first use and stopped (its thread joined) at process exit,
// after everything that used it during start-up has been destroyed.
// Internal to the network layer.

// A standard header first: asio 1.22 decides how it allocates handler
// memory from a libstdc++ macro, and every file must decide the same way
// (aligned_alloc with free, not aligned_alloc with operator delete).
#include <cstddef>

#include <asio/io_context.hpp>

namespace Net {

class NetIo {
 public:
  // The io context served by the io thread (starting it on first use).
  static asio::io_context& Context();
  // Starts the io thread if it is not running yet.
  static void Touch() { Context(); }
};

}  // namespace Net
