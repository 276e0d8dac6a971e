#pragma once
// Net::NetSession: one connection attempt to one server.
//
// A session owns its socket, reassembles incoming packets, queues what
// happened (packet, close, error) for the main thread, writes outgoing
// packets and runs the heartbeat that keeps the link alive and notices a dead
// one. It is never reused: every (re)connect of a NetClient makes a fresh
// session and attaches its callbacks to it. Create it with std::make_shared:
// socket completions keep it alive while they are pending.
//
// Thread contract
//   io thread (Net::NetIo)   connect completion and the reader. Touches only
//                            the read packet, the connected flag, the
//                            heartbeat answer fields and `delay`, and only
//                            ENQUEUES events (a Packet carries the
//                            packet as read).
//                            Heartbeat answers (id 0) are consumed here and
//                            never queued.
//   heartbeat thread         CheckHeartBeat, under lock_heart_beat; it may
//                            send a heartbeat (under lock_send) or Close
//                            (lock_close while holding lock_heart_beat).
//   main thread              Update (drains the queue and runs the
//                            callbacks), SendPacket of game packets, Close.
//   any thread               Close (idempotent: one Close event), SendPacket.
// lock_heart_beat, lock_close and lock_send are shared by every session of
// the process; lock_heart_beat comes before lock_close. Every send of every
// session, from the main thread or the heartbeat thread, is serialised on
// lock_send, which is held through one whole write and while taking no
// other session lock, so the bytes of two packets never interleave. A
// session whose peer stopped reading thus holds up the other sessions'
// sends and heartbeats for as long as its send waits (SendTimeoutMs at
// most); reads go on. The socket object itself is only used on the io
// thread; a send writes to its descriptor holding the socket's in-use lock,
// and the io thread closes the descriptor only while that lock is free (a
// send in progress hands the close back when it ends, without the io thread
// waiting), so a send never writes to a descriptor that was closed (or
// reused).
//
// Reading (TCP): one receive outstanding at a time, of exactly the bytes still
// missing (14 for a header, the body length for a body), written by the
// socket straight into the packet the handlers get. Those packets come from
// the session's PacketPool: once the handlers have dropped them they carry
// the next packets, so steady traffic allocates nothing. Fewer bytes than
// asked with no error continue the same read; zero bytes or an error end the
// session with "Read Error! <got> get,<asked> need.".
//
// Sending (TCP) is blocking on the calling thread, serialised on lock_send,
// with SIGPIPE suppressed. A peer that stops reading fills the socket's
// buffer; a send that cannot finish within SendTimeoutMs (real time: it is
// a wait inside one call) fails like any other failed send, a heartbeat's
// too (it then stays unanswered and the time-out closes the session). A
// failure after part of the frame went out closes the session, since the
// stream can no longer be framed.
//
// Time: heartbeat waits and round-trip delays read Net::NetClock (monotonic,
// stepped in tests); the heartbeat frame carries the local wall-clock time
// within the hour (engine::DateTime::Now) in bytes 10-13.
//
// KCP (reliable UDP, Net::KcpSocket): the same session over one KCP
// conversation on a UDP socket. There is no connect handshake: `connected`
// becomes true with the first complete packet, which is the answer to the
// id-0 packet the client sends right after Connect. The data KCP delivers
// comes in runs that may end inside a header or a body or hold several
// packets; the reader completes headers and bodies across runs and
// delivers each packet (or takes a heartbeat answer) as the TCP reader does.
// Sends hand the frame to KCP (never waiting); Update first runs KCP's
// periodic update (resends, window probes). A receive error of the UDP
// socket is a read error ("Read Error! 0 get,<missing> need."); a connect
// that fails (a name that does not resolve) logs "OnKCPConnect
// Exception,<failure>" and closes.
//
// UDP alone is not built: asking for it logs "不支持的协议类型！！" and gives
// a session without a socket, whose sends all return 1.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "net/NetEvent.h"
#include "protocol/NetPacket.h"
#include "protocol/PacketPool.h"

namespace Net {

namespace detail {
struct TcpSocket;
}
class KcpSocket;

class NetSession : public std::enable_shared_from_this<NetSession> {
 public:
  // Seconds an outstanding heartbeat may wait for its answer (all sessions).
  static inline float HeartBeatTimeOut = 3;
  // Guard: milliseconds a blocked send may wait for the peer to make room;
  // without the bound a peer that stops reading would hang the sending
  // thread (the main thread) for good.
  static inline std::atomic<int> SendTimeoutMs{2000};
  // Heartbeat numbers run 1 .. HeartBeatIdMax, then 0, 1, 2 ...
  static constexpr int32_t HeartBeatIdMax = 4000;

  explicit NetSession(ProtocolType protocol);
  ~NetSession();
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // heartBeatBack = true, heartBeatSendTime = now. Called right after
  // construction.
  void SocketInit();
  // Resets the read packet and starts connecting (asynchronously).
  void Connect(const std::string& ip, uint16_t port);
  // 0 when the bytes were handed to the socket, 1 when there is no socket
  // or the write failed.
  int SendPacket(NetPacket& pkt);
  int SendPacket(const std::shared_ptr<NetPacket>& pkt) { return pkt ? SendPacket(*pkt) : 1; }
  // Sends the next heartbeat unless one is outstanding.
  void HeartBeat();
  // The heartbeat step (heartbeat thread, about every 500 ms): closes the
  // session when the outstanding heartbeat waited more than
  // HeartBeatTimeOut, else sends the next one when the cycle has passed.
  void CheckHeartBeat();
  // Main thread: handles the events queued before this call started.
  void Update();
  // Closes the connection and queues one Close event. Any thread, any
  // number of times.
  void Close();

  // True once the connect completed, false after Close.
  bool connected() const { return connected_.load(); }
  // Why the connect failed ("Connection refused"); "" while it has not.
  std::string connectError() const;
  ProtocolType protocol() const { return protocol_; }
  // Events waiting for the next Update.
  size_t pendingEventCount() const;
  // Receive completions handled so far (for KCP: runs of delivered data;
  // diagnostics; tests wait on it to know that a piece of a packet was read
  // on its own).
  uint64_t receiveCount() const { return receive_count_.load(); }
  // True while a send of this session waits for the peer to make room
  // (diagnostics; tests wait on it).
  bool sendWaiting() const { return sends_waiting_.load() > 0; }
  // TCP, for tests on loopback, where what one end sends is in the other's
  // socket at once: SentAll, nothing this session wrote is held back unsent
  // (a small write waits for the peer's acknowledgement); TookInAll, every
  // byte the socket has received has been read and handled (the packets
  // among them queued for Update). Both true without an open socket (nothing
  // more comes or goes) and over KCP. Any thread.
  bool SentAll() const;
  bool TookInAll() const;

  // --- Fields shared with the other threads ---
  // Seconds between a heartbeat answer and the next heartbeat.
  std::atomic<float> HeartBeatCycle{5};
  // Round-trip milliseconds of the last answered heartbeat.
  std::atomic<int64_t> delay{0};
  // Milliseconds the outstanding heartbeat had waited at the last check.
  std::atomic<int64_t> waitHeartBeat{0};
  // The ClientType value of the owning client.
  std::atomic<int32_t> clientType{0};
  // True when no heartbeat is outstanding.
  std::atomic<bool> heartBeatBack{true};
  // NetClock seconds when the last heartbeat was sent and answered.
  std::atomic<double> heartBeatSendTime{0};
  std::atomic<double> heartBeatGetTime{0};
  // The last heartbeat number sent.
  std::atomic<int32_t> heartBeatId{0};
  // Process-wide serial number.
  const int32_t id;

  // --- Callbacks, run on the main thread by Update ---
  engine::Event<const std::shared_ptr<NetPacket>&> PacketEvent;
  engine::Event<NetSession*, int32_t, const std::string&> ErrorEvent;
  engine::Event<NetSession*> CloseEvent;

  // Shared by every session.
  static std::mutex lock_heart_beat;
  static std::mutex lock_close;
  static std::mutex lock_send;

 private:
  using Socket = std::shared_ptr<detail::TcpSocket>;
  using KcpSocketPtr = std::shared_ptr<KcpSocket>;
  void Enqueue(NetEvent event);
  Socket CurrentSocket() const;
  KcpSocketPtr CurrentKcpSocket() const;
  // Packs `pkt` and, for a heartbeat, writes its number and time.
  std::vector<uint8_t> Frame(NetPacket& pkt);
  int SendKcp(KcpSocket& socket, NetPacket& pkt);
  void ConnectKcp(const KcpSocketPtr& socket, const std::string& ip, uint16_t port);
  // The KCP reader: takes one run of delivered data.
  void HandleKcpData(const KcpSocketPtr& socket, std::span<const uint8_t> data);
  void OnTCPConnect(const Socket& socket, int error, const std::string& message);
  // Receives the bytes still missing of the header or the body.
  void StartReceive(const Socket& socket);
  void HandleTCPRead(const Socket& socket, int32_t asked, bool failed, size_t got);
  // Makes the read packet ready for the next header.
  void StartHeader();
  // The header has come whole: decodes it and readies the body. False when
  // the header is refused (reported as a read error).
  bool HeaderComplete();
  void PacketComplete();
  void handleError(ErrorCode code, const std::string& text);

  static inline std::atomic<int32_t> id_max{0};

  const ProtocolType protocol_;
  // Guarded by lock_close; null once closed (or without a socket). At
  // most one of them is set.
  Socket socket_tcp;
  KcpSocketPtr socket_kcp;
  // Used on the io thread only: the header being read, then the packet
  // whose body is being read (null while reading a header).
  NetPacket packetRead{0};
  std::shared_ptr<NetPacket> packetBody;
  PacketPool packets;
  std::atomic<bool> connected_{false};
  std::atomic<uint64_t> receive_count_{0};
  // Bytes the TCP reader has handled (counted once the completion is done).
  std::atomic<uint64_t> bytes_handled_{0};
  std::atomic<int> sends_waiting_{0};

  mutable std::mutex events_mutex_;
  std::deque<NetEvent> events;
  std::string connect_error_;  // under events_mutex_
};

}  // namespace Net
