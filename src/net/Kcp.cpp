/*
 * Splits outgoing bytes into numbered segments, resends them until acknowledged, and rebuilds the
 * peer's messages in order. Outgoing data waits in snd_queue_ until Flush numbers it into
 * snd_buf_, where it stays until Input sees its acknowledgement. Incoming data goes from Input
 * through rcv_buf_, sorted by sn, into rcv_queue_, where Recv takes it. Input only notes the
 * acknowledgements and window replies it owes; they leave in Flush, which Update calls on
 * schedule. The clock current_ moves only in Update, so round trips are measured no finer than the
 * calls to it.
 */
#include "net/Kcp.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Net {

namespace {
// These two are bits of probe_, so both requests can be pending for the same flush.
constexpr uint32_t kAskSend = 1;  // ask the peer for its window
constexpr uint32_t kAskTell = 2;  // tell the peer ours
constexpr uint32_t kProbeInit = 7000;
constexpr uint32_t kProbeLimit = 120000;
constexpr uint32_t kRtoMax = 60000;
constexpr uint32_t kRtoNoDelayMin = 30;
constexpr uint32_t kRtoDefaultMin = 100;
// A fast resend goes out at most this often per segment; later losses wait
// for the time-out.
constexpr uint32_t kFastResendLimit = 5;
// A clock jump larger than this restarts the flush schedule.
constexpr int32_t kClockJump = 10000;

// Serial numbers and clocks wrap: compare by signed difference.
int32_t Diff(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }

// Shifting byte by byte fixes the little-endian order whatever the host's own order or alignment.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

void Kcp::EncodeHeader(const KcpSegmentHeader& h, uint8_t* out) {
  Put32(out, h.conv);
  out[4] = h.cmd;
  out[5] = h.frg;
  Put16(out + 6, h.wnd);
  Put32(out + 8, h.ts);
  Put32(out + 12, h.sn);
  Put32(out + 16, h.una);
  Put32(out + 20, h.len);
}

// Checks the length only. Input judges conv, cmd and len itself.
bool Kcp::DecodeHeader(std::span<const uint8_t> bytes, KcpSegmentHeader& h) {
  if (bytes.size() < HeaderSize) return false;
  const uint8_t* p = bytes.data();
  h.conv = Get32(p);
  h.cmd = p[4];
  h.frg = p[5];
  h.wnd = Get16(p + 6);
  h.ts = Get32(p + 8);
  h.sn = Get32(p + 12);
  h.una = Get32(p + 16);
  h.len = Get32(p + 20);
  return true;
}

Kcp::Kcp(uint32_t conv, Output output) : conv_(conv), output_(std::move(output)) {
  // incr_ is the congestion window in bytes, so it starts at one segment to match cwnd_ = 1.
  incr_ = mss_;
  buffer_.reserve(mtu_);
}

bool Kcp::SetMtu(uint32_t mtu) {
  // The minimum of 50 keeps mss_ at 26 or more, so the subtraction below cannot wrap and the
  // divisions by mss_ never meet zero. A refused value changes nothing.
  if (mtu < 50) return false;
  mtu_ = mtu;
  mss_ = mtu - HeaderSize;
  buffer_.reserve(mtu_);
  if (incr_ < mss_) incr_ = mss_;
  return true;
}

void Kcp::SetWindow(uint32_t send, uint32_t receive) {
  if (send > 0) snd_wnd_ = send;
  if (receive > 0) rcv_wnd_ = receive;
}

void Kcp::SetNoDelay(bool nodelay, uint32_t interval, uint32_t fastResend, bool noCongestion) {
  nodelay_ = nodelay;
  // Only the lower bound changes here; rx_rto_ keeps its value until the next measured round trip.
  rx_minrto_ = nodelay ? kRtoNoDelayMin : kRtoDefaultMin;
  interval_ = std::clamp<uint32_t>(interval, 10, 5000);
  fastresend_ = fastResend;
  nocwnd_ = noCongestion;
}

int Kcp::Send(std::span<const uint8_t> data) {
  if (stream_) {
    // Top up the last queued segment first.
    if (!snd_queue_.empty() && snd_queue_.back().data.size() < mss_) {
      auto& tail = snd_queue_.back().data;
      const size_t take = std::min<size_t>(mss_ - tail.size(), data.size());
      tail.insert(tail.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(take));
      data = data.subspan(take);
    }
    while (!data.empty()) {
      const size_t take = std::min<size_t>(mss_, data.size());
      Segment segment;
      segment.data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(take));
      snd_queue_.push_back(std::move(segment));
      data = data.subspan(take);
    }
    return 0;
  }
  // Message mode: an empty message is one empty segment.
  const size_t count = data.empty() ? 1 : (data.size() + mss_ - 1) / mss_;
  // A receive queue stops filling at its window, so a message with more fragments than that would
  // never be complete at a peer whose window equals ours. The check comes before the loop so that
  // a refused message leaves no fragments queued.
  if (count > std::min(MaxFragments, rcv_wnd_)) return -2;
  for (size_t i = 0; i < count; ++i) {
    const size_t take = std::min<size_t>(mss_, data.size());
    Segment segment;
    segment.data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(take));
    // With mss_ 1376, a message of 3000 bytes gives count 3: segments of 1376, 1376 and 248 bytes
    // with frg 2, 1 and 0.
    segment.frg = static_cast<uint32_t>(count - i - 1);
    snd_queue_.push_back(std::move(segment));
    data = data.subspan(take);
  }
  return 0;
}

int Kcp::PeekSize() const {
  if (rcv_queue_.empty()) return -1;
  const Segment& first = rcv_queue_.front();
  if (first.frg == 0) return static_cast<int>(first.data.size());
  // frg counts the fragments still to come, so a first fragment with frg 2 needs three segments in
  // the queue before the message is whole.
  if (rcv_queue_.size() < first.frg + 1) return -1;
  size_t size = 0;
  for (const Segment& segment : rcv_queue_) {
    size += segment.data.size();
    if (segment.frg == 0) break;
  }
  return static_cast<int>(size);
}

bool Kcp::Recv(std::vector<uint8_t>& out) {
  const int size = PeekSize();
  if (size < 0) return false;
  // Taken before anything is removed, because the peer needs the extra window message only if the
  // queue was full until now.
  const bool wasFull = rcv_queue_.size() >= rcv_wnd_;
  out.clear();
  out.reserve(static_cast<size_t>(size));
  while (!rcv_queue_.empty()) {
    Segment segment = std::move(rcv_queue_.front());
    rcv_queue_.pop_front();
    out.insert(out.end(), segment.data.begin(), segment.data.end());
    if (segment.frg == 0) break;
  }
  // Segments held back in rcv_buf_ by the full queue can move up now. This runs before the window
  // test below, since they may fill the queue again.
  MoveToReceiveQueue();
  // The peer saw a closed window: tell it that there is room again.
  if (wasFull && rcv_queue_.size() < rcv_wnd_) probe_ |= kAskTell;
  return true;
}

uint32_t Kcp::FreeReceiveWindow() const {
  // Counts only rcv_queue_, so out-of-order segments in rcv_buf_ do not reduce the announced
  // window.
  return rcv_queue_.size() < rcv_wnd_ ? rcv_wnd_ - static_cast<uint32_t>(rcv_queue_.size()) : 0;
}

// snd_buf_ is ordered by sn, so its front is the oldest unacknowledged segment; with nothing in
// flight, snd_una_ catches up with snd_nxt_.
void Kcp::ShrinkBuffer() { snd_una_ = snd_buf_.empty() ? snd_nxt_ : snd_buf_.front().sn; }

void Kcp::DropAcknowledged(uint32_t una) {
  while (!snd_buf_.empty() && Diff(una, snd_buf_.front().sn) > 0) snd_buf_.pop_front();
}

void Kcp::DropSegment(uint32_t sn) {
  // Only numbers in [snd_una_, snd_nxt_) can be in flight; a late or repeated acknowledgement ends
  // here.
  if (Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0) return;
  for (auto it = snd_buf_.begin(); it != snd_buf_.end(); ++it) {
    if (it->sn == sn) {
      snd_buf_.erase(it);
      return;
    }
    // The list ascends by sn, so passing the wanted number means it was already dropped.
    if (Diff(sn, it->sn) < 0) return;
  }
}

void Kcp::CountFastAcks(uint32_t sn, uint32_t ts) {
  if (Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0) return;
  // Segments sent before the acknowledged one, and not yet acknowledged,
  // were probably lost.
  for (Segment& segment : snd_buf_) {
    if (Diff(sn, segment.sn) <= 0) break;
    // A segment last sent after the acknowledged one does not count: its newest copy may still be
    // on the way.
    if (Diff(ts, segment.ts) >= 0) ++segment.fastack;
  }
}

// Keeps a smoothed round trip and its deviation, and derives the RTO from them. With interval_
// 100, a first sample of 100 gives 100 and 50, so the RTO is 100 + max(100, 200) = 300. A second
// sample of 60 gives deviation (150 + 40) / 4 = 47 and round trip (700 + 60) / 8 = 95, so 95 + 188
// = 283.
void Kcp::MeasureRoundTrip(int32_t rtt) {
  if (rx_srtt_ == 0) {
    rx_srtt_ = rtt;
    rx_rttval_ = rtt / 2;
  } else {
    const int32_t delta = std::abs(rtt - rx_srtt_);
    rx_rttval_ = (3 * rx_rttval_ + delta) / 4;
    rx_srtt_ = (7 * rx_srtt_ + rtt) / 8;
    // Zero marks "no sample yet", so an average that rounds down to 0 is raised to 1.
    if (rx_srtt_ < 1) rx_srtt_ = 1;
  }
  const uint32_t rto =
      static_cast<uint32_t>(rx_srtt_) + std::max<uint32_t>(interval_, 4 * static_cast<uint32_t>(rx_rttval_));
  rx_rto_ = std::clamp(rto, rx_minrto_, kRtoMax);
}

void Kcp::TakeData(Segment&& segment) {
  const uint32_t sn = segment.sn;
  // Accepts only sn in [rcv_nxt_, rcv_nxt_ + rcv_wnd_), which also bounds how much rcv_buf_ can
  // hold.
  if (Diff(sn, rcv_nxt_ + rcv_wnd_) >= 0 || Diff(sn, rcv_nxt_) < 0) return;
  // rcv_buf_ is ordered by sn; new data mostly belongs at the end.
  auto it = rcv_buf_.end();
  while (it != rcv_buf_.begin()) {
    auto before = std::prev(it);
    if (before->sn == sn) return;  // a duplicate
    if (Diff(sn, before->sn) > 0) break;
    it = before;
  }
  rcv_buf_.insert(it, std::move(segment));
  MoveToReceiveQueue();
}

void Kcp::MoveToReceiveQueue() {
  // Stops at the first gap: with 5, 6 and 8 buffered and rcv_nxt_ 5, segments 5 and 6 move and 8
  // waits for 7.
  while (!rcv_buf_.empty() && rcv_buf_.front().sn == rcv_nxt_ && rcv_queue_.size() < rcv_wnd_) {
    rcv_queue_.push_back(std::move(rcv_buf_.front()));
    rcv_buf_.pop_front();
    ++rcv_nxt_;
  }
}

int Kcp::Input(std::span<const uint8_t> datagram) {
  if (datagram.size() < HeaderSize) return InputNotOurs;
  // Remembered so that the window growth at the end happens at most once per datagram, however
  // many segments it acknowledges.
  const uint32_t previousUna = snd_una_;
  bool acked = false;
  uint32_t maxAck = 0;
  uint32_t latestTs = 0;
  int result = InputOk;
  while (datagram.size() >= HeaderSize) {
    KcpSegmentHeader h;
    DecodeHeader(datagram, h);
    if (h.conv != conv_) {
      result = InputNotOurs;
      break;
    }
    // Subtracting from the size, known to be at least HeaderSize, avoids the wrap that adding a
    // huge len could cause.
    if (datagram.size() - HeaderSize < h.len) {
      result = InputTruncated;
      break;
    }
    if (h.cmd != CmdPush && h.cmd != CmdAck && h.cmd != CmdWindowAsk && h.cmd != CmdWindowTell) {
      result = InputBadCommand;
      break;
    }
    const auto data = datagram.subspan(HeaderSize, h.len);
    datagram = datagram.subspan(HeaderSize + h.len);

    // Every accepted segment carries wnd and una, so data from the peer also updates the window
    // and acknowledges ours.
    rmt_wnd_ = h.wnd;
    DropAcknowledged(h.una);
    ShrinkBuffer();
    switch (h.cmd) {
      case CmdAck:
        // The acknowledgement echoes our ts: sent at 1000 and answered at 1080 gives a sample of
        // 80. A ts ahead of our clock yields no sample.
        if (Diff(current_, h.ts) >= 0) MeasureRoundTrip(Diff(current_, h.ts));
        DropSegment(h.sn);
        ShrinkBuffer();
        // Keeps only the highest acknowledged sn, so a datagram full of acknowledgements raises
        // each fastack by at most one.
        if (!acked || Diff(h.sn, maxAck) > 0) {
          acked = true;
          maxAck = h.sn;
          latestTs = h.ts;
        }
        break;
      case CmdPush:
        // Data beyond the window is neither stored nor acknowledged, so the peer has to send it
        // again later.
        if (Diff(h.sn, rcv_nxt_ + rcv_wnd_) < 0) {
          // Acknowledged even when it is a duplicate: the peer resends until
          // it hears of it.
          acklist_.push_back({h.sn, h.ts});
          if (Diff(h.sn, rcv_nxt_) >= 0) {
            Segment segment;
            segment.frg = h.frg;
            segment.ts = h.ts;
            segment.sn = h.sn;
            segment.data.assign(data.begin(), data.end());
            TakeData(std::move(segment));
          }
        }
        break;
      case CmdWindowAsk:
        probe_ |= kAskTell;
        break;
      default:  // CmdWindowTell: its wnd was taken above
        break;
    }
  }
  if (acked) CountFastAcks(maxAck, latestTs);

  // Acknowledged progress opens the congestion window: one segment per ack
  // below the threshold, about one per window above it.
  if (Diff(snd_una_, previousUna) > 0 && cwnd_ < rmt_wnd_) {
    if (cwnd_ < ssthresh_) {
      ++cwnd_;
      incr_ += mss_;
    } else {
      if (incr_ < mss_) incr_ = mss_;
      // The gain shrinks as the window grows: with mss_ 1376 and incr_ 2752 it is 688 + 86 = 774
      // bytes. cwnd_ changes only once incr_ has gathered enough for another whole segment.
      incr_ += (mss_ * mss_) / incr_ + mss_ / 16;
      if ((cwnd_ + 1) * mss_ <= incr_) cwnd_ = (incr_ + mss_ - 1) / mss_;
    }
    if (cwnd_ > rmt_wnd_) {
      cwnd_ = rmt_wnd_;
      incr_ = rmt_wnd_ * mss_;
    }
  }
  return result;
}

void Kcp::EmitBuffer() {
  if (buffer_.empty()) return;
  // The span points into buffer_, which is cleared right after, so the output function must copy
  // what it wants to keep.
  output_(std::span<const uint8_t>(buffer_.data(), buffer_.size()));
  buffer_.clear();
}

void Kcp::Write(uint8_t cmd, const Segment& segment, uint32_t wnd) {
  // Packs segments together until the next would exceed mtu_, then sends what has been gathered
  // first.
  if (buffer_.size() + HeaderSize + segment.data.size() > mtu_) EmitBuffer();
  KcpSegmentHeader h;
  h.conv = conv_;
  h.cmd = cmd;
  h.frg = static_cast<uint8_t>(segment.frg);
  // The header field has 16 bits, so a larger window is announced as 65535 instead of wrapping to
  // a small number.
  h.wnd = static_cast<uint16_t>(std::min<uint32_t>(wnd, 0xffff));
  h.ts = segment.ts;
  h.sn = segment.sn;
  h.una = rcv_nxt_;
  h.len = static_cast<uint32_t>(segment.data.size());
  const size_t at = buffer_.size();
  buffer_.resize(at + HeaderSize);
  EncodeHeader(h, buffer_.data() + at);
  buffer_.insert(buffer_.end(), segment.data.begin(), segment.data.end());
}

void Kcp::Flush() {
  if (!updated_) return;
  const uint32_t wnd = FreeReceiveWindow();

  // Acknowledgements are written first, so window messages and data can share their datagram.
  for (const PendingAck& ack : acklist_) {
    Segment segment;
    segment.sn = ack.sn;
    segment.ts = ack.ts;
    Write(CmdAck, segment, wnd);
  }
  acklist_.clear();

  // A peer with a closed window is asked again and again, at growing
  // intervals, in case its window update was lost.
  if (rmt_wnd_ == 0) {
    if (probe_wait_ == 0) {
      probe_wait_ = kProbeInit;
      // The first flush that sees the closed window only starts the timer. The first question goes
      // out 7000 ms later, and the wait then grows to 10500, 15750 and so on.
      ts_probe_ = current_ + probe_wait_;
    } else if (Diff(current_, ts_probe_) >= 0) {
      probe_wait_ = std::min(std::max(probe_wait_, kProbeInit) + probe_wait_ / 2, kProbeLimit);
      ts_probe_ = current_ + probe_wait_;
      probe_ |= kAskSend;
    }
  } else {
    probe_wait_ = 0;
    ts_probe_ = 0;
  }
  if (probe_ & kAskSend) Write(CmdWindowAsk, Segment{}, wnd);
  if (probe_ & kAskTell) Write(CmdWindowTell, Segment{}, wnd);
  probe_ = 0;

  uint32_t window = std::min(snd_wnd_, rmt_wnd_);
  if (!nocwnd_) window = std::min(window, cwnd_);
  // With snd_una_ 10 and a window of 4, numbers 10 to 13 may be in flight; 14 waits until 10 is
  // acknowledged.
  while (!snd_queue_.empty() && Diff(snd_nxt_, snd_una_ + window) < 0) {
    Segment segment = std::move(snd_queue_.front());
    snd_queue_.pop_front();
    segment.ts = current_;
    segment.sn = snd_nxt_++;
    segment.resendts = current_;
    segment.rto = rx_rto_;
    segment.fastack = 0;
    segment.xmit = 0;
    snd_buf_.push_back(std::move(segment));
  }

  // With fast resend off, the threshold is a count that fastack does not reach in practice.
  const uint32_t fastAcks = fastresend_ > 0 ? fastresend_ : UINT32_MAX;
  const uint32_t firstWait = nodelay_ ? 0 : (rx_rto_ >> 3);
  bool timedOut = false;
  bool fastResent = false;
  // Goes through everything in flight, so due segments are resent even when the peer's window is
  // closed.
  for (Segment& segment : snd_buf_) {
    bool send = false;
    if (segment.xmit == 0) {
      send = true;
      segment.rto = rx_rto_;
      // Without nodelay the first wait is an eighth longer: an RTO of 200 gives 225 ms.
      segment.resendts = current_ + segment.rto + firstWait;
    } else if (Diff(current_, segment.resendts) >= 0) {
      send = true;
      // An RTO of 200 becomes 300 with nodelay. Otherwise it becomes 400, or more if rx_rto_ has
      // risen above 200 meanwhile.
      segment.rto += nodelay_ ? segment.rto / 2 : std::max(segment.rto, rx_rto_);
      segment.resendts = current_ + segment.rto;
      // Only noted here; the congestion window changes after the loop and so takes effect from the
      // next flush.
      timedOut = true;
    } else if (segment.fastack >= fastAcks && segment.xmit <= kFastResendLimit) {
      send = true;
      segment.fastack = 0;
      segment.resendts = current_ + segment.rto;
      fastResent = true;
    }
    if (!send) continue;
    if (segment.xmit > 0) ++resends_;
    ++segment.xmit;
    // The fresh ts makes the echoed acknowledgement measure this copy and not the first one.
    segment.ts = current_;
    Write(CmdPush, segment, wnd);
  }
  EmitBuffer();

  // Losses shrink the congestion window: by half after a fast retransmit,
  // to one segment after a time-out.
  if (fastResent) {
    const uint32_t inflight = snd_nxt_ - snd_una_;
    ssthresh_ = std::max<uint32_t>(inflight / 2, 2);
    // With 10 in flight and fastresend_ 2, the threshold becomes 5 and the window 7.
    cwnd_ = ssthresh_ + fastresend_;
    incr_ = cwnd_ * mss_;
  }
  // Comes after the fast-resend step, so when both happened in one flush the time-out decides and
  // cwnd_ ends at 1.
  if (timedOut) {
    ssthresh_ = std::max<uint32_t>(cwnd_ / 2, 2);
    cwnd_ = 1;
    incr_ = mss_;
  }
  if (cwnd_ < 1) {
    cwnd_ = 1;
    incr_ = mss_;
  }
}

void Kcp::Update(uint32_t current) {
  current_ = current;
  if (!updated_) {
    updated_ = true;
    ts_flush_ = current_;
  }
  int32_t slap = Diff(current_, ts_flush_);
  if (slap >= kClockJump || slap < -kClockJump) {
    ts_flush_ = current_;
    slap = 0;
  }
  if (slap >= 0) {
    ts_flush_ += interval_;
    // After a late call the missed flushes are not made up. With interval_ 100 and a flush due at
    // 1000, a call at 1030 plans 1100, but a call at 1250 plans 1350.
    if (Diff(current_, ts_flush_) >= 0) ts_flush_ = current_ + interval_;
    Flush();
  }
}

uint32_t Kcp::Check(uint32_t current) const {
  if (!updated_) return current;
  uint32_t tsFlush = ts_flush_;
  const int32_t slap = Diff(current, tsFlush);
  // Applies Update's clock-jump rule to a local copy, because this method changes no state.
  if (slap >= kClockJump || slap < -kClockJump) tsFlush = current;
  if (Diff(current, tsFlush) >= 0) return current;
  // The wait is the time to the next flush, capped at interval_ and shortened by the earliest
  // resend: a flush in 80 ms and a resend due in 30 give current + 30.
  int32_t wait = std::min<int32_t>(Diff(tsFlush, current), static_cast<int32_t>(interval_));
  for (const Segment& segment : snd_buf_) {
    const int32_t due = Diff(segment.resendts, current);
    if (due <= 0) return current;
    wait = std::min(wait, due);
  }
  return current + static_cast<uint32_t>(wait);
}

}  // namespace Net
