#include "net/NetSession.h"

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

#include "engine/system/DateTime.h"
#include "net/KcpSocket.h"
#include "net/NetClock.h"
#include "net/NetIo.h"
#include "net/NetSettle.h"
#include "net/TcpQueues.h"
#include "qz/Logger.h"

namespace Net {

namespace detail {
struct TcpSocket {
  explicit TcpSocket(asio::io_context& context) : socket(context) {}
  asio::ip::tcp::socket socket;
  int fd = -1;
  // False once the session closed it; then nobody but the io thread's final
  // close touches it.
  std::atomic<bool> open{true};
  // Held through one whole write to this socket (inside lock_send): the
  // descriptor is closed only while it is free.
  std::mutex in_use;
  // The io thread's close found a write in progress: the writer hands the
  // close back to the io thread when it ends.
  std::atomic<bool> closeWaiting{false};
};

namespace {
// Closes the descriptor on the io thread once no write uses it. It never
// waits for a write: a write in progress (cut short by the shutdown) posts
// this again when it ends.
void PostDescriptorClose(const std::shared_ptr<TcpSocket>& socket) {
  asio::post(NetIo::Context(), [socket] {
    socket->closeWaiting = true;
    std::unique_lock writing(socket->in_use, std::try_to_lock);
    if (!writing.owns_lock()) return;
    socket->closeWaiting = false;
    asio::error_code ignored;
    socket->socket.close(ignored);
  });
}
}  // namespace
}  // namespace detail

std::mutex NetSession::lock_heart_beat;
std::mutex NetSession::lock_close;
std::mutex NetSession::lock_send;

namespace {
constexpr int32_t kHeader = NetPacket::HeaderLength;

// Whole milliseconds of a duration in seconds (the tolerance keeps a stepped
// 0.25 s from reading as 249 ms).
int64_t WholeMs(double seconds) { return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6)); }

// The local wall-clock time within the current hour, in milliseconds.
uint32_t MillisecondsWithinHour() {
  const engine::DateTime now = engine::DateTime::Now();
  return static_cast<uint32_t>(now.Minute() * 60000 + now.Second() * 1000 + now.Millisecond());
}

// Writes all of `bytes` to `fd`, waiting at most `timeout_ms` in total for the
// peer to make room (counted in `waiting` while it waits). `written` tells
// how far it got.
// Guard: the bound keeps the main thread (and the heartbeat thread) from
// hanging for good on a peer that stopped reading: while a send holds the
// send lock no heartbeat goes out, so the heartbeat time-out would never
// come to close that session.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes, int timeout_ms, size_t& written, std::atomic<int>& waiting) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (written < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd, POLLOUT, 0};
      ++waiting;
      const int r = ::poll(&p, 1, static_cast<int>(left));
      --waiting;
      if (r < 0 && errno != EINTR) return false;
      if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
      continue;
    }
    return false;
  }
  return true;
}
}  // namespace

NetSession::NetSession(ProtocolType protocol) : id(id_max.fetch_add(1)), protocol_(protocol) {
  // No answer yet: the first heartbeat goes out at the first check after the
  // connection opens, whatever value the monotonic clock starts from.
  heartBeatGetTime = -std::numeric_limits<double>::infinity();
  if (protocol == ProtocolType::KCP) {
    try {
      socket_kcp = std::make_shared<KcpSocket>(NetIo::Context());
    } catch (const std::exception& e) {
      Qz::Logger::LogError(std::string("#网络# socket: ") + e.what());
    }
    return;
  }
  if (protocol != ProtocolType::TCP) {
    Qz::Logger::LogError("不支持的协议类型！！");
    return;
  }
  try {
    auto socket = std::make_shared<detail::TcpSocket>(NetIo::Context());
    socket->socket.open(asio::ip::tcp::v4());
    socket->fd = socket->socket.native_handle();
    socket_tcp = std::move(socket);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(std::string("#网络# socket: ") + e.what());
  }
}

NetSession::~NetSession() {
  // Only a session that was never closed still has its socket; no completion
  // is pending then (each holds the session).
  if (socket_tcp) {
    asio::error_code ignored;
    socket_tcp->socket.close(ignored);
  }
}

void NetSession::SocketInit() {
  heartBeatBack = true;
  heartBeatSendTime = NetClock::Now();
}

bool NetSession::SentAll() const {
  Socket socket = CurrentSocket();
  if (!socket || !socket->open) return true;
  const std::optional<TcpQueues> queues = ReadTcpQueues(socket->fd);
  return !queues || queues->unsent == 0;
}

bool NetSession::TookInAll() const {
  Socket socket = CurrentSocket();
  if (!socket || !socket->open) return true;
  const std::optional<TcpQueues> queues = ReadTcpQueues(socket->fd);
  // Not connected (yet): nothing has come in.
  return !queues || queues->received == bytes_handled_.load();
}

NetSession::Socket NetSession::CurrentSocket() const {
  std::lock_guard lock(lock_close);
  return socket_tcp;
}

NetSession::KcpSocketPtr NetSession::CurrentKcpSocket() const {
  std::lock_guard lock(lock_close);
  return socket_kcp;
}

void NetSession::Connect(const std::string& ip, uint16_t port) {
  if (protocol_ == ProtocolType::KCP) {
    if (KcpSocketPtr kcp = CurrentKcpSocket()) ConnectKcp(kcp, ip, port);
    return;
  }
  Socket socket = CurrentSocket();
  if (!socket) return;
  NetSettle::Mark();
  auto self = shared_from_this();
  asio::post(NetIo::Context(), [self, socket, ip, port] {
    self->StartHeader();
    if (!socket->open) return;
    auto done = [self, socket](const asio::error_code& ec) {
      self->OnTCPConnect(socket, ec.value(), ec ? ec.message() : std::string());
    };
    asio::error_code parse_error;
    const auto address = asio::ip::make_address_v4(ip, parse_error);
    if (!parse_error) {
      socket->socket.async_connect(asio::ip::tcp::endpoint(address, port), done);
      return;
    }
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(NetIo::Context());
    resolver->async_resolve(asio::ip::tcp::v4(), ip, std::to_string(port),
                            [socket, resolver, done](const asio::error_code& ec,
                                                     const asio::ip::tcp::resolver::results_type& results) {
                              if (ec || results.empty()) {
                                done(ec ? ec : asio::error::host_not_found);
                                return;
                              }
                              if (!socket->open) return;
                              socket->socket.async_connect(*results.begin(), done);
                            });
  });
}

void NetSession::OnTCPConnect(const Socket& socket, int error, const std::string& message) {
  if (!socket->open) return;  // closed while connecting: nothing left to report
  NetSettle::Mark();
  if (error != 0) {
    Qz::Logger::LogErrorFormat("OnTCPConnect Exception,{0}", message);
    {
      std::lock_guard lock(events_mutex_);
      connect_error_ = message.empty() ? "error " + std::to_string(error) : message;
    }
    Close();
    return;
  }
  StartHeader();
  connected_ = true;
  StartReceive(socket);
}

void NetSession::StartReceive(const Socket& socket) {
  try {
    // The bytes still missing go straight into the packet they belong to:
    // the read packet while the header is read, then the packet the
    // handlers will get. The completion holds that packet, so its bytes stay
    // where the socket writes them.
    std::shared_ptr<NetPacket> target = packetBody;
    const std::span<uint8_t> room = target ? target->Unfilled() : packetRead.Unfilled();
    const auto asked = static_cast<int32_t>(room.size());
    auto self = shared_from_this();
    socket->socket.async_receive(asio::buffer(room.data(), room.size()),
                                 [self, socket, target, asked](const asio::error_code& ec, size_t got) {
                                   (void)target;  // kept alive until the bytes are in
                                   self->HandleTCPRead(socket, asked, static_cast<bool>(ec), got);
                                 });
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
    handleError(ErrorCode::READ, std::string("StartRecive Exception:") + e.what());
  }
}

void NetSession::HandleTCPRead(const Socket& socket, int32_t asked, bool failed, size_t got) {
  if (!socket) {
    Qz::Logger::LogError("What's wrong in HandleTCPRead??");
    return;
  }
  ++receive_count_;
  // Counted once this completion is done with them (their packet queued).
  struct Handled {
    std::atomic<uint64_t>& bytes;
    size_t got;
    ~Handled() { bytes += got; }
  } handled{bytes_handled_, got};
  // A late completion after Close.
  if (!socket->open || !connected_) return;
  try {
    NetPacket& filling = packetBody ? *packetBody : packetRead;
    filling.Filled(got);
    if (static_cast<int32_t>(got) < asked) {
      if (got >= 1 && !failed) {
        StartReceive(socket);
      } else {
        handleError(ErrorCode::READ, "Read Error! " + std::to_string(got) + " get," + std::to_string(asked) + " need.");
      }
      return;
    }
    if (!packetBody) {
      if (!HeaderComplete()) return;
      if (packetRead.bodyLength > 0) {
        StartReceive(socket);
        return;
      }
    }
    PacketComplete();
    StartHeader();
    StartReceive(socket);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
    if (socket->open) handleError(ErrorCode::READ, std::string("HandleRead exception: ") + e.what());
  }
}

void NetSession::StartHeader() {
  packetRead.Reset();
  packetRead.ExpandTo(kHeader);
  packetBody.reset();
}

bool NetSession::HeaderComplete() {
  const int result = packetRead.DecodeHeader();
  if (result != 0) {
    handleError(ErrorCode::READ, "DecodeHeader Error!" + std::to_string(result));
    return false;
  }
  packetBody = packets.ForBody(packetRead);
  return true;
}

void NetSession::PacketComplete() {
  connected_ = true;
  std::shared_ptr<NetPacket> packet = std::move(packetBody);
  if (packet->m_opcode != 0) {
    NetEvent event;
    event.eventType = NetEventType::Packet;
    event.packet = std::move(packet);
    Enqueue(std::move(event));
    return;
  }
  // A heartbeat answer: its content is not read.
  const double now = NetClock::Now();
  heartBeatBack = true;
  heartBeatGetTime = now;
  delay = WholeMs(now - heartBeatSendTime.load());
}

void NetSession::handleError(ErrorCode code, const std::string& text) {
  Close();
  NetEvent event;
  event.eventType = NetEventType::Error;
  event.stat = static_cast<int32_t>(code);
  event.text = text;
  Enqueue(std::move(event));
}

std::vector<uint8_t> NetSession::Frame(NetPacket& pkt) {
  pkt.Pack();
  const auto packed = pkt.Bytes();
  std::vector<uint8_t> bytes(packed.begin(), packed.end());
  if (pkt.m_opcode == 0 && bytes.size() >= static_cast<size_t>(kHeader)) {
    const int32_t previous = heartBeatId.load();
    const int32_t next = previous + 1 >= HeartBeatIdMax + 1 ? 0 : previous + 1;
    heartBeatId = next;
    bytes[4] = static_cast<uint8_t>(next & 0xff);
    bytes[5] = static_cast<uint8_t>((next >> 8) & 0xff);
    const uint32_t ms = MillisecondsWithinHour();
    for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<uint8_t>((ms >> (8 * i)) & 0xff);
    heartBeatSendTime = NetClock::Now();
  }
  return bytes;
}

int NetSession::SendPacket(NetPacket& pkt) {
  if (protocol_ == ProtocolType::KCP) {
    KcpSocketPtr kcp = CurrentKcpSocket();
    return kcp ? SendKcp(*kcp, pkt) : 1;
  }
  Socket socket = CurrentSocket();
  if (!socket) return 1;
  size_t written = 0;
  bool sent;
  {
    std::lock_guard sending(lock_send);
    std::lock_guard writing(socket->in_use);
    const std::vector<uint8_t> bytes = Frame(pkt);
    sent = socket->open && WriteAll(socket->fd, bytes, SendTimeoutMs.load(), written, sends_waiting_);
  }
  if (pkt.m_opcode != 0) NetSettle::Mark();  // the server's answer is on its way
  if (socket->closeWaiting.exchange(false)) detail::PostDescriptorClose(socket);
  if (!sent) {
    Qz::Logger::LogError("#网络# 发包错误");
    // Guard: half a frame went out; nothing after it could be framed again,
    // so the session closes rather than send on a corrupted stream.
    if (written > 0) Close();
    return 1;
  }
  return 0;
}

int NetSession::SendKcp(KcpSocket& socket, NetPacket& pkt) {
  bool sent;
  {
    // Never waits long: KCP only queues and sends what its window allows.
    std::lock_guard sending(lock_send);
    sent = socket.Send(Frame(pkt));
  }
  if (pkt.m_opcode != 0) NetSettle::Mark();
  if (!sent) {
    Qz::Logger::LogError("#网络# 发包错误");
    return 1;
  }
  return 0;
}

void NetSession::ConnectKcp(const KcpSocketPtr& socket, const std::string& ip, uint16_t port) {
  NetSettle::Mark();
  auto self = shared_from_this();
  asio::post(NetIo::Context(), [self, socket, ip, port] {
    self->StartHeader();
    // The receiver and the failure run on the io thread and hold the
    // session while the socket's receive loop runs.
    socket->Connect(
        ip, port, [self, socket](std::span<const uint8_t> data) { self->HandleKcpData(socket, data); },
        [self, socket](const std::string& failure) {
          // The bytes still missing of the header or body being read.
          ++self->receive_count_;
          if (!socket->open()) return;
          NetPacket& filling = self->packetBody ? *self->packetBody : self->packetRead;
          Qz::Logger::LogError(failure);
          self->handleError(ErrorCode::READ,
                            "Read Error! 0 get," + std::to_string(filling.Unfilled().size()) + " need.");
        },
        [self, socket](const std::string& failure) {
          if (failure.empty() || !socket->open()) return;
          Qz::Logger::LogErrorFormat("OnKCPConnect Exception,{0}", failure);
          self->Close();
        });
  });
}

void NetSession::HandleKcpData(const KcpSocketPtr& socket, std::span<const uint8_t> data) {
  ++receive_count_;
  // A late run after Close.
  if (!socket->open()) return;
  try {
    while (!data.empty()) {
      NetPacket& filling = packetBody ? *packetBody : packetRead;
      const std::span<uint8_t> room = filling.Unfilled();
      const size_t n = std::min(room.size(), data.size());
      std::copy_n(data.begin(), n, room.begin());
      filling.Filled(n);
      data = data.subspan(n);
      if (n < room.size()) return;  // the rest comes with a later run
      if (!packetBody) {
        if (!HeaderComplete()) return;
        if (packetRead.bodyLength > 0) continue;
      }
      PacketComplete();
      StartHeader();
    }
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
    if (socket->open()) handleError(ErrorCode::READ, std::string("HandleRead exception: ") + e.what());
  }
}

void NetSession::HeartBeat() {
  if (!heartBeatBack.exchange(false)) return;
  NetPacket heartbeat(0);
  SendPacket(heartbeat);
}

void NetSession::CheckHeartBeat() {
  std::lock_guard lock(lock_heart_beat);
  const double now = NetClock::Now();
  if (!heartBeatBack) {
    waitHeartBeat = WholeMs(now - heartBeatSendTime.load());
    if (waitHeartBeat.load() > static_cast<int64_t>(HeartBeatTimeOut * 1000)) Close();
  } else if (connected_ && now > heartBeatGetTime.load() + HeartBeatCycle.load()) {
    HeartBeat();
  }
}

void NetSession::Close() {
  std::lock_guard lock(lock_close);
  heartBeatBack = true;
  connected_ = false;
  Socket socket = std::move(socket_tcp);
  socket_tcp = nullptr;
  KcpSocketPtr kcp = std::move(socket_kcp);
  socket_kcp = nullptr;
  if (!socket && !kcp) return;
  try {
    if (kcp) kcp->Close();
    if (socket) {
      socket->open = false;
      // Wakes a pending receive and cuts a waiting send short at once; the
      // descriptor itself is closed on the io thread while no send of this
      // session writes to it.
      ::shutdown(socket->fd, SHUT_RDWR);
      detail::PostDescriptorClose(socket);
    }
  } catch (const std::exception& e) {
    Qz::Logger::LogError(std::string("#网络# Close Exception ") + e.what());
  }
  NetEvent event;
  event.eventType = NetEventType::Close;
  Enqueue(std::move(event));
}

std::string NetSession::connectError() const {
  std::lock_guard lock(events_mutex_);
  return connect_error_;
}

void NetSession::Enqueue(NetEvent event) {
  std::lock_guard lock(events_mutex_);
  events.push_back(std::move(event));
  NetSettle::Mark();
}

size_t NetSession::pendingEventCount() const {
  std::lock_guard lock(events_mutex_);
  return events.size();
}

void NetSession::Update() {
  if (protocol_ == ProtocolType::KCP)
    if (KcpSocketPtr kcp = CurrentKcpSocket()) kcp->Update();
  size_t count;
  {
    std::lock_guard lock(events_mutex_);
    count = events.size();
  }
  for (size_t i = 0; i < count; ++i) {
    NetEvent event;
    {
      std::lock_guard lock(events_mutex_);
      if (events.empty()) return;
      event = std::move(events.front());
      events.pop_front();
    }
    switch (event.eventType) {
      case NetEventType::Close:
        CloseEvent(this);
        break;
      case NetEventType::Error:
        ErrorEvent(this, event.stat, event.text);
        break;
      case NetEventType::Packet:
        PacketEvent(event.packet);
        break;
    }
  }
}

}  // namespace Net
