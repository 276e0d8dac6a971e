/*
 * Carries a KCP byte stream over one connected UDP socket. Send queues bytes in kcp_, whose
 * flushes come back through Output to the system's send call; received datagrams go from
 * StartReceive into kcp_, and what KCP releases goes to the receiver. Until Connect succeeds,
 * ready_ is false and data only queues. Pending handlers hold a shared_ptr to the object, so it
 * outlives them.
 */
#include "net/KcpSocket.h"

#include <asio/post.hpp>
#include <sys/socket.h>

#include <chrono>
#include <random>


namespace Net {

namespace {
// Zero is drawn again, so the id is non-zero; the lock lets several threads make sockets from one
// generator.
uint32_t NewConversation() {
  static std::mutex lock;
  static std::mt19937 generator{std::random_device{}()};
  std::lock_guard guard(lock);
  uint32_t conv = 0;
  while (conv == 0) conv = generator();
  return conv;
}

// Large enough for any datagram, so that none is cut.
constexpr size_t kDatagramRoom = 65536;
}  // namespace

KcpSocket::KcpSocket(asio::io_context& context)
    : socket_(context), conv_(NewConversation()), kcp_(conv_, [this](std::span<const uint8_t> d) { Output(d); }) {
  socket_.open(asio::ip::udp::v4());
  // Kept apart from socket_ so that Output can send from any thread; an asio socket object must
  // not be used by two threads at once.
  fd_ = socket_.native_handle();
  kcp_.SetMtu(Mtu);
  kcp_.SetWindow(Window, Window);
  kcp_.SetNoDelay(true, IntervalMs, FastResend, true);
  kcp_.SetStream(true);
}

uint32_t KcpSocket::NowMs() {
  using namespace std::chrono;
  // The cut to 32 bits wraps after 2^32 ms, about 49.7 days, so only differences between two
  // values mean anything.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void KcpSocket::Output(std::span<const uint8_t> datagram) {
  // Under lock_. A datagram that cannot go now (a full buffer, a refusal
  // reported late) is lost like any other: KCP resends it.
  if (!ready_ || fd_ < 0) return;
  (void)::send(fd_, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

void KcpSocket::Connect(const std::string& host, uint16_t port, Receiver receiver, Failed failed,
                        Connected connected) {
  if (!open_) return;
  asio::error_code ec;
  const auto address = asio::ip::make_address_v4(host, ec);
  if (!ec) {
    Connect(asio::ip::udp::endpoint(address, port), std::move(receiver), std::move(failed), std::move(connected));
    return;
  }
  // A name: resolved without holding up the io thread.
  auto resolver = std::make_shared<asio::ip::udp::resolver>(socket_.get_executor());
  auto self = shared_from_this();
  resolver->async_resolve(
      asio::ip::udp::v4(), host, std::to_string(port),
      [self, resolver, receiver = std::move(receiver), failed = std::move(failed), connected = std::move(connected)](
          const asio::error_code& error, const asio::ip::udp::resolver::results_type& results) {
        if (!self->open_) return;
        if (error || results.empty()) {
          connected((error ? error : asio::error::host_not_found).message());
          return;
        }
        self->Connect(results.begin()->endpoint(), receiver, failed, connected);
      });
}

void KcpSocket::Connect(const asio::ip::udp::endpoint& endpoint, Receiver receiver, Failed failed,
                        Connected connected) {
  asio::error_code ec;
  // For UDP this sends nothing: it fixes the peer, so that send needs no address and datagrams
  // from other senders are not delivered.
  socket_.connect(endpoint, ec);
  if (ec) {
    connected(ec.message());
    return;
  }
  {
    std::lock_guard lock(lock_);
    if (!open_) return;
    ready_ = true;
    kcp_.Update(NowMs());
    kcp_.Flush();
  }
  // Called without lock_, which is not recursive, so the callback may call Send.
  connected(std::string());
  StartReceive(std::move(receiver), std::move(failed));
}

void KcpSocket::StartReceive(Receiver receiver, Failed failed) {
  if (!open_) return;
  datagram_.resize(kDatagramRoom);
  auto self = shared_from_this();
  socket_.async_receive(
      asio::buffer(datagram_.data(), datagram_.size()),
      [self, receiver = std::move(receiver), failed = std::move(failed)](const asio::error_code& ec, size_t got) {
        if (!self->open_ || ec == asio::error::operation_aborted) return;
        if (ec && ec != asio::error::connection_refused) {
          failed(ec.message());
          return;
        }
        if (!ec) {
          ++self->datagrams_;
          self->message_.clear();
          {
            std::lock_guard lock(self->lock_);
            self->kcp_.Update(NowMs());
            // A datagram of another conversation changes nothing.
            self->kcp_.Input(std::span<const uint8_t>(self->datagram_.data(), got));
            // Everything KCP can release now goes out as one run: pieces of 300 and 500 bytes
            // reach the receiver as 800.
            std::vector<uint8_t> piece;
            while (self->kcp_.Recv(piece)) self->message_.insert(self->message_.end(), piece.begin(), piece.end());
            // Acknowledge at once rather than at the next update.
            if (self->kcp_.AckPending()) self->kcp_.Flush();
          }
          // The span views message_, which the next datagram clears, so a receiver must copy what
          // it keeps.
          if (!self->message_.empty()) receiver(self->message_);
        }
        self->StartReceive(receiver, failed);
      });
}

bool KcpSocket::Send(std::span<const uint8_t> bytes) {
  std::lock_guard lock(lock_);
  // Checked before queuing: with 16384 segments waiting a send is still accepted, with 16385 it is
  // refused.
  if (!open_ || kcp_.WaitSnd() > MaxWaitSegments) return false;
  if (kcp_.Send(bytes) != 0) return false;
  if (ready_) {
    kcp_.Update(NowMs());
    kcp_.Flush();
  }
  return true;
}

void KcpSocket::Update() {
  std::lock_guard lock(lock_);
  if (!ready_ || !open_) return;
  kcp_.Update(NowMs());
}

void KcpSocket::Close() {
  // Only the first caller passes. New calls of Send and Update are refused from here on, before
  // the posted close has run; that close aborts the pending receive.
  if (!open_.exchange(false)) return;
  auto self = shared_from_this();
  asio::post(socket_.get_executor(), [self] {
    std::lock_guard lock(self->lock_);
    self->fd_ = -1;
    self->ready_ = false;
    asio::error_code ignored;
    self->socket_.close(ignored);
  });
}

}  // namespace Net
