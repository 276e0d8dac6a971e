/*
 * Runs two loopback UDP ends for tests, a KCP server and a lossy relay, each on a polling thread
 * that its constructor starts and its destructor joins. In the peer, Take feeds a datagram to the
 * KCP object, appends the messages that come out to one byte stream, and has Reframe cut packets
 * from it. Replies made there leave with Take's closing Flush, while Write just queues bytes for
 * the thread's next round. The mutex guards the received packets and queued writes, which the
 * test's thread shares.
 */
#include "net/KcpPeer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace nettest {

namespace {
// Little-endian layout: body length at 0, version at 4, id at 6, errcode at 10, body from 14.
constexpr int kHeader = 14;

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// A UDP socket bound to 127.0.0.1 on a free port.
int BoundSocket(uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) throw std::runtime_error("udp socket");
  // The port stays 0, which lets the kernel choose one; getsockname then reads back the choice.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("udp bind");
  }
  port = ntohs(address.sin_port);
  return fd;
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// Reads one datagram if one is waiting.
bool ReadDatagram(int fd, std::vector<uint8_t>& buffer, sockaddr_in& from) {
  // The previous call shrank the buffer to its datagram, so it is grown again, beyond the largest
  // UDP payload, and nothing is cut off.
  buffer.resize(65536);
  socklen_t length = sizeof(from);
  const ssize_t n =
      ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
  if (n < 0) return false;
  buffer.resize(static_cast<size_t>(n));
  return true;
}
}  // namespace

KcpPeer::KcpPeer() {
  fd_ = BoundSocket(port_);
  thread_ = std::thread([this] { Run(); });
}

KcpPeer::~KcpPeer() {
  // The order matters: the thread uses the socket until it is joined, so closing comes last.
  stop_ = true;
  thread_.join();
  ::close(fd_);
}

void KcpPeer::Write(std::vector<uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  writes_.push_back(std::move(bytes));
}

std::vector<KcpPeer::Packet> KcpPeer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void KcpPeer::Run() {
  std::vector<uint8_t> datagram;
  while (!stop_) {
    // Nothing wakes the poll for a queued write, a KCP timer or a stop, so the 2 ms time-out
    // bounds how long they wait.
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, 2);
    sockaddr_in from{};
    while (ReadDatagram(fd_, datagram, from)) Take(datagram.data(), datagram.size(), from);
    if (!kcp_) continue;
    std::deque<std::vector<uint8_t>> writes;
    {
      std::lock_guard lock(mutex_);
      // Swapping keeps the lock short; Write does not wait while KCP sends.
      writes.swap(writes_);
    }
    for (const auto& bytes : writes) kcp_->Send(bytes);
    kcp_->Update(NowMs());
    if (!writes.empty()) kcp_->Flush();
  }
}

void KcpPeer::Take(const uint8_t* data, size_t size, const sockaddr_in& from) {
  if (size < Net::Kcp::HeaderSize) return;
  const uint32_t conv = Get32(data);
  const bool sameClient = kcp_ && conv == kcp_->conv() && from.sin_port == client_.sin_port &&
                          from.sin_addr.s_addr == client_.sin_addr.s_addr;
  if (!sameClient) {
    client_ = from;
    stream_.clear();
    {
      std::lock_guard lock(mutex_);
      received_.clear();
      // Bytes written before this client appeared are dropped, so a test should wait for
      // clientCount() to rise before it calls Write.
      writes_.clear();
    }
    kcp_ = std::make_unique<Net::Kcp>(conv, [this](std::span<const uint8_t> d) {
      ::sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&client_), sizeof(client_));
    });
    kcp_->SetMtu(1400);
    kcp_->SetWindow(128, 128);
    kcp_->SetNoDelay(true, 10, 2, true);
    // Sets the new object's clock before the Input and Flush below, which run ahead of the loop's
    // own Update.
    kcp_->Update(NowMs());
    conv_ = conv;
    ++clients_;
  }
  kcp_->Input(std::span<const uint8_t>(data, size));
  std::vector<uint8_t> message;
  while (kcp_->Recv(message)) stream_.insert(stream_.end(), message.begin(), message.end());
  Reframe();
  kcp_->Flush();
}

void KcpPeer::Reframe() {
  size_t at = 0;
  // One message may hold several packets or part of one. `at` stays within the stream, so the
  // subtraction cannot wrap.
  while (stream_.size() - at >= static_cast<size_t>(kHeader)) {
    const uint8_t* h = stream_.data() + at;
    const auto length = static_cast<int32_t>(Get32(h));
    const size_t body = length > 0 ? static_cast<size_t>(length) : 0;
    // An incomplete packet stays for a later call: with length 3 it needs 17 bytes, so 16 are left
    // untouched.
    if (stream_.size() - at < kHeader + body) break;
    Packet packet;
    packet.version = static_cast<uint16_t>(h[4] | (h[5] << 8));
    packet.id = Get32(h + 6);
    packet.errcode = Get32(h + 10);
    packet.body.assign(h + kHeader, h + kHeader + body);
    at += kHeader + body;
    if (packet.id == 0) {
      ++heartbeats_;
      if (answer_heartbeats_) SendFrame(0, {});
      continue;
    }
    // Must come before the move below, which empties packet.body.
    if (echo_) SendFrame(packet.id, packet.body);
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(packet));
  }
  stream_.erase(stream_.begin(), stream_.begin() + static_cast<std::ptrdiff_t>(at));
}

void KcpPeer::SendFrame(uint32_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> frame(kHeader);
  const auto length = static_cast<uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(length >> (8 * i));
  frame[4] = 1;
  // Low byte first: id 30300 (0x765C) becomes 5C 76 00 00. Bytes 10 to 13 keep their zeros, giving
  // errcode 0.
  for (int i = 0; i < 4; ++i) frame[6 + i] = static_cast<uint8_t>(id >> (8 * i));
  frame.insert(frame.end(), body.begin(), body.end());
  kcp_->Send(frame);
}

LossyRelay::LossyRelay(uint16_t target) {
  front_ = BoundSocket(port_);
  uint16_t unused = 0;
  back_ = BoundSocket(unused);
  const sockaddr_in peer = Loopback(target);
  // Connecting the UDP socket lets Run use send without an address and limits what it receives to
  // the target's datagrams.
  if (::connect(back_, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)) != 0)
    throw std::runtime_error("udp connect");
  thread_ = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay() {
  stop_ = true;
  thread_.join();
  ::close(front_);
  ::close(back_);
}

template <class Send>
void LossyRelay::Forward(Direction& direction, std::vector<uint8_t> datagram, Send send) {
  // Counting from 0, datagrams 2, 7 and 12 are dropped, and 4 goes out after 5. Number 11 is held,
  // 12 is dropped, so 11 follows 13. Number 32 meets both rules and is dropped, as that test comes
  // first.
  const size_t n = direction.count++;
  if (n % 5 == 2) {
    ++dropped_;
    return;
  }
  if (n % 7 == 4 && !direction.holding) {
    direction.held = std::move(datagram);
    direction.holding = true;
    return;
  }
  send(datagram);
  if (direction.holding) {
    send(direction.held);
    direction.holding = false;
    ++reordered_;
  }
}

void LossyRelay::Run() {
  // Separate counts keep one direction's traffic from shifting the other's pattern. A datagram
  // still held when the loop ends is discarded.
  Direction toPeer;
  Direction toSession;
  std::vector<uint8_t> datagram;
  while (!stop_) {
    pollfd p[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
    ::poll(p, 2, 2);
    sockaddr_in from{};
    while (ReadDatagram(front_, datagram, from)) {
      session_ = from;
      knowSession_ = true;
      Forward(toPeer, datagram, [&](const std::vector<uint8_t>& d) { ::send(back_, d.data(), d.size(), 0); });
    }
    while (ReadDatagram(back_, datagram, from)) {
      // Without a datagram from the session there is no address to forward to; such a datagram is
      // discarded uncounted.
      if (!knowSession_) continue;
      Forward(toSession, datagram, [&](const std::vector<uint8_t>& d) {
        ::sendto(front_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&session_), sizeof(session_));
      });
    }
  }
}

}  // namespace nettest
