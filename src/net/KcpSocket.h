#pragma once
// Net::KcpSocket: the reliable-UDP socket of a KCP session: one IPv4 UDP
// socket on the network io thread (Net::NetIo), connected to the server's
// address, carrying one KCP conversation (Net::Kcp).
//
// Conversation id: a random non-zero 32-bit value chosen when the socket is
// made. There is no handshake: the server learns the id from the first
// segment it gets and answers under it. A fresh value per session keeps a
// server from mistaking a new connection for the previous one (a reused
// address and port) and makes the new session refuse late segments of the
// old conversation.
//
// Settings (the link of a game, latency before throughput): datagrams of at
// most 1400 bytes (below the usual path MTU, so they are never split on the
// way), windows of 128 segments each way, no delay (30 ms minimum
// retransmission time-out, growing by half per resend), flushes every 10 ms,
// fast resend after 2 acknowledgements of later segments, no congestion
// window. Outgoing data is a byte stream (stream mode: the session's packets
// of any length are cut into full segments); incoming data is taken as the
// peer sends it, messages or stream, and handed to the receiver as it
// comes, so the session reframes it.
//
// Threads:
//   io thread     Connect, the receive loop (Input, then the receiver with
//                 the data KCP delivered, outside the socket's lock), the
//                 descriptor's close.
//   main thread   Update (the periodic KCP clock: resends, window probes).
//   any thread    Send, Close.
// One lock guards the KCP state and the descriptor; it is held only for
// KCP's own work and non-blocking sends, never while calling out. The
// descriptor is closed on the io thread under that lock, so no send writes
// to a descriptor that was closed (or reused).
//
// Errors: a datagram that is not of this conversation is dropped. A refused
// datagram (an ICMP port-unreachable from a server not yet or no longer
// listening) is not fatal: KCP resends, and the session's connect and
// heartbeat time-outs notice a server that stays away. Any other receive
// error ends the receive loop and is reported to the failure callback.
// Sends fail once the socket is closed, or when more than MaxWaitSegments
// segments wait for acknowledgement (a peer that stopped acknowledging,
// as a full TCP send buffer).

// A standard header first (see NetIo.h).
#include <cstddef>

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "net/Kcp.h"

namespace Net {

class KcpSocket : public std::enable_shared_from_this<KcpSocket> {
 public:
  static constexpr uint32_t Mtu = 1400;
  static constexpr uint32_t Window = 128;
  static constexpr uint32_t IntervalMs = 10;
  static constexpr uint32_t FastResend = 2;
  static constexpr size_t MaxWaitSegments = 16384;

  // Each run of data KCP delivered (io thread).
  using Receiver = std::function<void(std::span<const uint8_t>)>;
  // Connect's result (io thread): empty on success, else the failure.
  using Connected = std::function<void(const std::string& failure)>;
  // The receive loop ended on an error (io thread).
  using Failed = std::function<void(const std::string& failure)>;

  // Opens the UDP socket (throws asio::system_error when it cannot).
  explicit KcpSocket(asio::io_context& context);
  KcpSocket(const KcpSocket&) = delete;
  KcpSocket& operator=(const KcpSocket&) = delete;

  // Io thread: resolves `host` (IPv4), connects the socket to it, sends what
  // was queued meanwhile and starts the receive loop. `connected` runs
  // once, before any data is received.
  void Connect(const std::string& host, uint16_t port, Receiver receiver, Failed failed, Connected connected);
  // Hands `bytes` to KCP and flushes. False when closed or too much waits.
  bool Send(std::span<const uint8_t> bytes);
  // KCP's periodic update on the steady clock; nothing before the connect.
  void Update();
  // Stops sending and receiving; the descriptor is closed on the io thread.
  void Close();

  bool open() const { return open_.load(); }
  uint32_t conv() const { return conv_; }
  // Datagrams received so far (diagnostics).
  uint64_t datagramCount() const { return datagrams_.load(); }

 private:
  static uint32_t NowMs();
  void Connect(const asio::ip::udp::endpoint& endpoint, Receiver receiver, Failed failed, Connected connected);
  void Output(std::span<const uint8_t> datagram);
  void StartReceive(Receiver receiver, Failed failed);

  asio::ip::udp::socket socket_;
  const uint32_t conv_;
  std::atomic<bool> open_{true};
  std::atomic<uint64_t> datagrams_{0};

  // Guarded by lock_.
  std::mutex lock_;
  Kcp kcp_;
  int fd_ = -1;
  bool ready_ = false;  // connected to the server's address

  // Io thread only.
  std::vector<uint8_t> datagram_;
  std::vector<uint8_t> message_;
};

}  // namespace Net
