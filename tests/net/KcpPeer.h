#pragma once
// Test peers for KCP sessions, on real UDP sockets on loopback, each served
// by a thread of its own.
//
// KcpPeer: a server end. It takes the conversation id from the first
// segment it gets (a datagram from another address or conversation starts
// a new client), reframes the packets the session sends, answers
// heartbeats (id 0) with an id-0 packet and echoes every other packet (same
// id and body) unless told not to. Write sends raw bytes as one KCP message:
// a message that fits a datagram reaches the session as one run of data, so
// a test decides where runs end (inside a header, inside a body, between
// packets). The peer speaks message mode, so a write above the segment size
// travels as fragments.
//
// LossyRelay: forwards datagrams both ways between a session and a peer,
// dropping and reordering some by a fixed rule (counted per direction):
// every fifth datagram from the third on is dropped, and every seventh from
// the fifth on is held back and sent after the next one that passes.

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/Kcp.h"

namespace nettest {

class KcpPeer {
 public:
  struct Packet {
    uint32_t id = 0;
    uint16_t version = 0;
    uint32_t errcode = 0;
    std::vector<uint8_t> body;
  };

  KcpPeer();
  ~KcpPeer();
  KcpPeer(const KcpPeer&) = delete;
  KcpPeer& operator=(const KcpPeer&) = delete;

  uint16_t port() const { return port_; }
  void SetAnswerHeartbeats(bool answer) { answer_heartbeats_ = answer; }
  void SetEcho(bool echo) { echo_ = echo; }
  // Sends `bytes` to the current client as one KCP message.
  void Write(std::vector<uint8_t> bytes);

  // Packets received from the current client (heartbeats counted apart).
  std::vector<Packet> Received() const;
  size_t heartbeatCount() const { return heartbeats_.load(); }
  // Conversations seen so far, and the current one's id.
  int clientCount() const { return clients_.load(); }
  uint32_t conv() const { return conv_.load(); }

 private:
  void Run();
  void Take(const uint8_t* data, size_t size, const sockaddr_in& from);
  void Reframe();
  void SendFrame(uint32_t id, const std::vector<uint8_t>& body);

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answer_heartbeats_{true};
  std::atomic<bool> echo_{true};
  std::atomic<size_t> heartbeats_{0};
  std::atomic<int> clients_{0};
  std::atomic<uint32_t> conv_{0};

  mutable std::mutex mutex_;
  std::vector<Packet> received_;
  std::deque<std::vector<uint8_t>> writes_;

  // Peer thread only.
  std::unique_ptr<Net::Kcp> kcp_;
  sockaddr_in client_{};
  std::vector<uint8_t> stream_;
  std::thread thread_;
};

class LossyRelay {
 public:
  // Forwards to the peer listening on 127.0.0.1:`target`.
  explicit LossyRelay(uint16_t target);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  // Where the session connects.
  uint16_t port() const { return port_; }
  size_t dropped() const { return dropped_.load(); }
  size_t reordered() const { return reordered_.load(); }

 private:
  struct Direction {
    size_t count = 0;
    std::vector<uint8_t> held;
    bool holding = false;
  };
  void Run();
  // Applies the rule to one datagram; `send` puts a datagram on its way.
  template <class Send>
  void Forward(Direction& direction, std::vector<uint8_t> datagram, Send send);

  int front_ = -1;  // faces the session
  int back_ = -1;   // faces the peer
  uint16_t port_ = 0;
  sockaddr_in session_{};
  bool knowSession_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> dropped_{0};
  std::atomic<size_t> reordered_{0};
  std::thread thread_;
};

}  // namespace nettest
