#pragma once
// Net::Kcp: the KCP reliable-delivery protocol over an unreliable datagram
// link, with no socket of its own (the caller feeds it the datagrams that
// arrived and gives it a function that sends the datagrams it makes).
//
// Segments (all integers little-endian), any number of them in a datagram:
//   0  u32 conv  the conversation; a segment of another conversation is
//                refused
//   4  u8  cmd   Push 81 (data), Ack 82, WindowAsk 83, WindowTell 84
//   5  u8  frg   fragments of the message still to come after this one
//   6  u16 wnd   the sender's free receive window, in segments
//   8  u32 ts    the sender's clock (ms) when sent; an Ack echoes the ts of
//                the segment it acknowledges
//   12 u32 sn    serial number of a Push, or the sn an Ack acknowledges
//   16 u32 una   every sn below this one has arrived at the sender
//   20 u32 len   data bytes that follow (Push only)
//   24 ...       the data
//
// Sending: Send queues a message. In message mode it is cut into segments of
// at most mss() bytes whose frg counts down to 0 on the last, so the peer
// hands the message over whole; in stream mode the bytes join the tail of
// the queue and every segment has frg 0 (any length, the reader reframes).
// Flush moves queued segments into flight while the window allows (the
// smaller of the own send window, the peer's announced receive window and,
// unless turned off, the congestion window) and (re)sends: a segment goes
// again when its retransmission time passed (RTO, from the smoothed round
// trip, doubling or growing by half per resend) or, with fast resend on,
// once that many acknowledgements of later segments arrived (fast
// retransmit). A peer announcing a window of 0 is asked for its window
// (WindowAsk), first after 7 s, then at growing intervals up to 120 s.
//
// Receiving: Input takes one datagram: acknowledgements and una drop
// segments from flight and feed the round-trip estimate; data in the
// receive window is acknowledged (also a duplicate, so that the peer stops
// resending) and kept in order of sn; in-order segments move to the receive
// queue while it has room. Recv hands over the next whole message (for a
// peer in stream mode, each segment). A receive queue that was full and has
// room again tells the peer its window (WindowTell).
//
// Time: the caller passes its millisecond clock (wrapping 32-bit) to Update,
// which flushes every interval; Check tells when Update is due next.
//
// Threads: none of its own; the caller serialises every call.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace Net {

// One segment's header as it travels.
struct KcpSegmentHeader {
  uint32_t conv = 0;
  uint8_t cmd = 0;
  uint8_t frg = 0;
  uint16_t wnd = 0;
  uint32_t ts = 0;
  uint32_t sn = 0;
  uint32_t una = 0;
  uint32_t len = 0;
  bool operator==(const KcpSegmentHeader&) const = default;
};

class Kcp {
 public:
  static constexpr uint32_t HeaderSize = 24;
  static constexpr uint8_t CmdPush = 81;
  static constexpr uint8_t CmdAck = 82;
  static constexpr uint8_t CmdWindowAsk = 83;
  static constexpr uint8_t CmdWindowTell = 84;
  // A message in message mode has at most this many fragments (frg is one
  // byte), and never more than the receive window holds.
  static constexpr uint32_t MaxFragments = 255;

  // Input's results.
  static constexpr int InputOk = 0;
  static constexpr int InputNotOurs = -1;   // shorter than a header, or another conversation
  static constexpr int InputTruncated = -2;  // a segment announces more data than the datagram holds
  static constexpr int InputBadCommand = -3;

  // Writes `header` into out[0, 24).
  static void EncodeHeader(const KcpSegmentHeader& header, uint8_t* out);
  // Reads a header from the start of `bytes`; false when fewer than 24 bytes.
  static bool DecodeHeader(std::span<const uint8_t> bytes, KcpSegmentHeader& header);

  using Output = std::function<void(std::span<const uint8_t> datagram)>;
  Kcp(uint32_t conv, Output output);

  // Largest datagram made (header and data); at least 50. Default 1400.
  bool SetMtu(uint32_t mtu);
  // In segments; 0 leaves a value as it is. Defaults 32 and 128.
  void SetWindow(uint32_t send, uint32_t receive);
  // nodelay: a smaller minimum RTO (30 ms instead of 100) that grows by half
  // per resend instead of doubling; interval: ms between flushes (10 to
  // 5000, default 100); fastResend: acks of later segments that resend a
  // segment (0: off); noCongestion: ignore the congestion window.
  void SetNoDelay(bool nodelay, uint32_t interval, uint32_t fastResend, bool noCongestion);
  void SetStream(bool stream) { stream_ = stream; }

  // Queues `data`. 0, or -2 when a message would need more fragments than
  // allowed (nothing is queued then).
  int Send(std::span<const uint8_t> data);
  // Size of the next whole message, -1 when none is complete.
  int PeekSize() const;
  // Replaces `out` with the next whole message; false when none is complete.
  bool Recv(std::vector<uint8_t>& out);
  // One datagram from the peer. InputOk or one of the errors above (segments
  // before a bad one are taken).
  int Input(std::span<const uint8_t> datagram);
  // Sets the clock; flushes when the interval has passed since the last
  // flush. The first call starts the clock.
  void Update(uint32_t current);
  // The clock value at which Update is due next (`current` when at once).
  uint32_t Check(uint32_t current) const;
  // Sends acknowledgements, window probes, new and due segments now (after
  // the first Update; before it, nothing).
  void Flush();

  uint32_t conv() const { return conv_; }
  uint32_t mss() const { return mss_; }
  uint32_t rto() const { return rx_rto_; }
  // Segments queued or in flight.
  size_t WaitSnd() const { return snd_queue_.size() + snd_buf_.size(); }
  bool AckPending() const { return !acklist_.empty(); }
  // Resends so far (retransmission time-outs and fast retransmits).
  uint64_t resends() const { return resends_; }

 private:
  struct Segment {
    uint32_t frg = 0;
    uint32_t ts = 0;
    uint32_t sn = 0;
    uint32_t resendts = 0;
    uint32_t rto = 0;
    uint32_t fastack = 0;
    uint32_t xmit = 0;
    std::vector<uint8_t> data;
  };
  struct PendingAck {
    uint32_t sn;
    uint32_t ts;
  };

  uint32_t FreeReceiveWindow() const;
  void DropAcknowledged(uint32_t una);
  void DropSegment(uint32_t sn);
  void CountFastAcks(uint32_t sn, uint32_t ts);
  void ShrinkBuffer();
  void MeasureRoundTrip(int32_t rtt);
  void TakeData(Segment&& segment);
  void MoveToReceiveQueue();
  void Write(uint8_t cmd, const Segment& segment, uint32_t wnd);
  void EmitBuffer();

  uint32_t conv_;
  Output output_;
  uint32_t mtu_ = 1400;
  uint32_t mss_ = 1400 - HeaderSize;
  bool stream_ = false;

  uint32_t snd_una_ = 0;
  uint32_t snd_nxt_ = 0;
  uint32_t rcv_nxt_ = 0;

  uint32_t snd_wnd_ = 32;
  uint32_t rcv_wnd_ = 128;
  uint32_t rmt_wnd_ = 128;
  uint32_t cwnd_ = 1;
  uint32_t incr_ = 0;
  uint32_t ssthresh_ = 2;

  int32_t rx_srtt_ = 0;
  int32_t rx_rttval_ = 0;
  uint32_t rx_rto_ = 200;
  uint32_t rx_minrto_ = 100;

  uint32_t current_ = 0;
  uint32_t interval_ = 100;
  uint32_t ts_flush_ = 100;
  bool updated_ = false;
  bool nodelay_ = false;
  uint32_t fastresend_ = 0;
  bool nocwnd_ = false;

  // Window probing.
  uint32_t probe_ = 0;
  uint32_t ts_probe_ = 0;
  uint32_t probe_wait_ = 0;

  std::deque<Segment> snd_queue_;
  std::deque<Segment> snd_buf_;
  std::deque<Segment> rcv_buf_;
  std::deque<Segment> rcv_queue_;
  std::vector<PendingAck> acklist_;
  std::vector<uint8_t> buffer_;
  uint64_t resends_ = 0;
};

}  // namespace Net
