// Net::Kcp on its own: segment coding, how messages become segments, and
// the resend, reordering and window rules on an in-memory link with a
// stepped clock.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/Kcp.h"

namespace kcptest {
namespace {

using Net::Kcp;
using Net::KcpSegmentHeader;

// One segment cut out of a datagram. The data is a copy, so it stays valid after the datagram it
// came from has been popped or cleared.
struct Seg {
  KcpSegmentHeader header;
  std::vector<uint8_t> data;
};

// Walks a datagram from front to back: decode a header, copy the len bytes after it, and move on
// by HeaderSize + len. With 24-byte headers, a datagram of 68 bytes holding two segments of 10
// data bytes takes two rounds of 34. It expects datagrams that a Kcp end produced whole, since len
// is used as it stands.
std::vector<Seg> Segments(const std::vector<uint8_t>& datagram) {
  std::vector<Seg> out;
  std::span<const uint8_t> rest(datagram);
  while (rest.size() >= Kcp::HeaderSize) {
    Seg s;
    Kcp::DecodeHeader(rest, s.header);
    s.data.assign(rest.begin() + Kcp::HeaderSize, rest.begin() + Kcp::HeaderSize + s.header.len);
    rest = rest.subspan(Kcp::HeaderSize + s.header.len);
    out.push_back(std::move(s));
  }
  return out;
}

// Bytes that count up from `from` and wrap at 251. Passing a different start per message makes
// equal-sized messages differ, so a swapped or repeated one shows up in a comparison of contents
// and not just of lengths.
std::vector<uint8_t> Counting(size_t n, size_t from = 0) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((from + i) % 251);
  return out;
}

// Two ends of one conversation; each end's datagrams wait in a list until
// the test delivers (or drops) them.
struct Link {
  // The lists are declared before the two ends because the ends' output callbacks write into them:
  // members are built in this order and destroyed in reverse. The callbacks also capture `this`,
  // so a Link has to stay where it was constructed.
  std::deque<std::vector<uint8_t>> toB, toA;
  Kcp a{7, [this](std::span<const uint8_t> d) { toB.emplace_back(d.begin(), d.end()); }};
  Kcp b{7, [this](std::span<const uint8_t> d) { toA.emplace_back(d.begin(), d.end()); }};

  Link(uint32_t mtu, uint32_t fastResend) {
    // Both ends get the same settings. The closing Update(0) starts each end's clock at 0, so the
    // tests can call Flush, or Update with a later time, straight away.
    for (Kcp* k : {&a, &b}) {
      k->SetMtu(mtu);
      k->SetNoDelay(true, 10, fastResend, true);
      k->Update(0);
    }
  }
  // Delivers in sending order and empties the list. The front element is popped only after Input
  // returns, because Input is given a view of its bytes.
  static void Deliver(std::deque<std::vector<uint8_t>>& from, Kcp& to) {
    while (!from.empty()) {
      to.Input(from.front());
      from.pop_front();
    }
  }
  // Drains everything that is ready. An empty message still counts as one, because the loop goes
  // by Recv's result and not by the size of what it returned.
  static std::vector<std::vector<uint8_t>> Messages(Kcp& k) {
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> m;
    while (k.Recv(m)) out.push_back(m);
    return out;
  }
};

TEST(KcpTest, SegmentHeadersAreCodedLittleEndianInTwentyFourBytes) {
  struct Case {
    KcpSegmentHeader header;
    std::vector<uint8_t> bytes;
  };
  // The expected bytes are written out by hand. A round trip alone would also pass if encoder and
  // decoder shared the same mistake in order or width.
  const std::vector<Case> cases = {
      {{0x01020304, Kcp::CmdPush, 2, 0x0180, 0xA0B0C0D0, 7, 5, 3},
       {0x04, 0x03, 0x02, 0x01, 81, 2, 0x80, 0x01, 0xD0, 0xC0, 0xB0, 0xA0, 7, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0}},
      {{1, Kcp::CmdAck, 0, 128, 1000, 0xFFFFFFFF, 0, 0},
       {1, 0, 0, 0, 82, 0, 128, 0, 0xE8, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{0xFFFFFFFF, Kcp::CmdWindowAsk, 0, 0, 0, 0, 0x10000, 0},
       {0xFF, 0xFF, 0xFF, 0xFF, 83, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {{9, Kcp::CmdWindowTell, 0, 0xFFFF, 0, 0, 0, 0},
       {9, 0, 0, 0, 84, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.header.cmd));
    std::vector<uint8_t> bytes(Kcp::HeaderSize);
    Kcp::EncodeHeader(c.header, bytes.data());
    EXPECT_EQ(bytes, c.bytes);
    KcpSegmentHeader back;
    ASSERT_TRUE(Kcp::DecodeHeader(bytes, back));
    EXPECT_EQ(back, c.header);
  }
  // One byte less than a header must be refused.
  KcpSegmentHeader unused;
  EXPECT_FALSE(Kcp::DecodeHeader(std::vector<uint8_t>(23), unused));
}

// Checks each case twice: on the wire, by the fragment number and length of every segment, and at
// the receiver, by the sizes and joined bytes Recv returns. Fragment numbers count down to 0, so
// 250 bytes travel as 2, 1, 0 and come back as one message. In stream mode every segment carries 0
// and is handed over by itself: sends of 60 and 60 become 100 and 20.
TEST(KcpTest, SendsBecomeSegmentsOfAtMostTheMssAndTheReceiverGetsThemBack) {
  struct Case {
    const char* name;
    bool stream;
    std::vector<size_t> sends;
    std::vector<std::pair<int, size_t>> segments;  // frg, length
    std::vector<size_t> received;                  // what Recv hands over
  };
  // mtu 124: an mss of 100 bytes.
  const std::vector<Case> cases = {
      {"empty message", false, {0}, {{0, 0}}, {0}},
      {"one byte", false, {1}, {{0, 1}}, {1}},
      {"exactly the mss", false, {100}, {{0, 100}}, {100}},
      {"one byte above", false, {101}, {{1, 100}, {0, 1}}, {101}},
      {"three fragments, then one", false, {250, 30}, {{2, 100}, {1, 100}, {0, 50}, {0, 30}}, {250, 30}},
      {"stream joins the tail", true, {60, 60}, {{0, 100}, {0, 20}}, {100, 20}},
      {"stream cuts", true, {250}, {{0, 100}, {0, 100}, {0, 50}}, {100, 100, 50}},
      {"stream of nothing", true, {0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Link link(124, 0);
    link.a.SetStream(c.stream);
    std::vector<uint8_t> all;
    for (size_t n : c.sends) {
      // Each send continues the byte count where the previous one stopped, so `joined` equals
      // `all` only if nothing was lost, doubled or moved.
      const auto bytes = Counting(n, all.size());
      all.insert(all.end(), bytes.begin(), bytes.end());
      ASSERT_EQ(link.a.Send(bytes), 0);
    }
    link.a.Flush();
    std::vector<std::pair<int, size_t>> segments;
    for (const auto& d : link.toB) {
      // The mtu covers header and data together: 24 + 100.
      EXPECT_LE(d.size(), 124u);
      for (const auto& s : Segments(d)) {
        EXPECT_EQ(s.header.cmd, Kcp::CmdPush);
        EXPECT_EQ(s.header.conv, 7u);
        segments.emplace_back(s.header.frg, s.data.size());
      }
    }
    EXPECT_EQ(segments, c.segments);
    Link::Deliver(link.toB, link.b);
    std::vector<size_t> received;
    std::vector<uint8_t> joined;
    for (const auto& m : Link::Messages(link.b)) {
      received.push_back(m.size());
      joined.insert(joined.end(), m.begin(), m.end());
    }
    EXPECT_EQ(received, c.received);
    EXPECT_EQ(joined, all);
  }
}

TEST(KcpTest, AMessageMayHaveNoMoreFragmentsThanTheReceiveWindowOrTwoHundredFiftyFive) {
  struct Case {
    uint32_t receiveWindow;
    size_t size;
    int result;
  };
  // With an mss of 100 each limit is tried at its edge. 12800 bytes make 128 fragments and fit a
  // window of 128, while one byte more makes 129. With a window of 1024 the fragment limit of 255
  // applies instead, so 25500 bytes pass and 25501 do not.
  const std::vector<Case> cases = {
      {128, 128 * 100, 0}, {128, 128 * 100 + 1, -2}, {1024, 255 * 100, 0}, {1024, 255 * 100 + 1, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    Kcp k(1, [](std::span<const uint8_t>) {});
    k.SetMtu(124);
    k.SetWindow(0, c.receiveWindow);
    EXPECT_EQ(k.Send(std::vector<uint8_t>(c.size)), c.result);
    // A refused message leaves nothing queued. An accepted one counts in segments, rounded up.
    EXPECT_EQ(k.WaitSnd(), c.result == 0 ? (c.size + 99) / 100 : 0u);
  }
}

TEST(KcpTest, InputRefusesDatagramsThatAreNotWellFormedSegmentsOfItsConversation) {
  // The announced length and the real number of data bytes are separate arguments, so that a case
  // can announce 5 bytes and carry 2.
  auto segment = [](uint32_t conv, uint8_t cmd, uint32_t len, size_t dataBytes) {
    std::vector<uint8_t> d(Kcp::HeaderSize + dataBytes, 0x11);
    Kcp::EncodeHeader({conv, cmd, 0, 32, 0, 0, 0, len}, d.data());
    return d;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> datagram;
    int result;
  };
  const std::vector<Case> cases = {
      {"shorter than a header", std::vector<uint8_t>(10), Kcp::InputNotOurs},
      {"another conversation", segment(8, Kcp::CmdPush, 2, 2), Kcp::InputNotOurs},
      {"data cut short", segment(7, Kcp::CmdPush, 5, 2), Kcp::InputTruncated},
      {"unknown command", segment(7, 90, 0, 0), Kcp::InputBadCommand},
      {"well formed", segment(7, Kcp::CmdPush, 2, 2), Kcp::InputOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kcp k(7, [](std::span<const uint8_t>) {});
    EXPECT_EQ(k.Input(c.datagram), c.result);
    // Refused input must not leave a readable message behind either: PeekSize stays at -1 and
    // gives 2 only for the well-formed push.
    EXPECT_EQ(k.PeekSize(), c.result == Kcp::InputOk ? 2 : -1);
  }
}

TEST(KcpTest, ALostSegmentIsResentAfterTwoLaterAcksAndReorderedDataIsHandedOverInOrder) {
  Link link(124, 2);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(link.a.Send(Counting(100, i)), 0);
  link.a.Flush();
  ASSERT_EQ(link.toB.size(), 4u);
  link.toB.pop_front();  // sn 0 is lost
  // The rest arrives backwards, each acknowledged on its own.
  link.b.Update(20);
  // Indexes 2, 1, 0 are sn 3, 2, 1 now that sn 0 is gone. The flush after each input gives every
  // segment its own acknowledgement datagram, so the sender sees sn 0 passed over three times,
  // which is above the threshold of 2.
  for (int i = 2; i >= 0; --i) {
    link.b.Input(link.toB[static_cast<size_t>(i)]);
    link.b.Flush();
  }
  link.toB.clear();
  EXPECT_EQ(link.b.PeekSize(), -1);  // waits for sn 0
  ASSERT_EQ(link.toA.size(), 3u);
  Link::Deliver(link.toA, link.a);
  // Acknowledgements only mark the segment as due. The resend itself goes out with the next flush,
  // which the Update below brings.
  EXPECT_EQ(link.a.resends(), 0u);
  link.a.Update(20);  // long before the 200 ms time-out
  EXPECT_EQ(link.a.resends(), 1u);
  ASSERT_EQ(link.toB.size(), 1u);
  EXPECT_EQ(Segments(link.toB.front()).at(0).header.sn, 0u);
  Link::Deliver(link.toB, link.b);
  const auto messages = Link::Messages(link.b);
  ASSERT_EQ(messages.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(messages[static_cast<size_t>(i)], Counting(100, i));
  // The acknowledgement of the resent segment empties the sender.
  link.b.Flush();
  Link::Deliver(link.toA, link.a);
  EXPECT_EQ(link.a.WaitSnd(), 0u);
}

TEST(KcpTest, AnUnacknowledgedSegmentIsResentWhenItsTimeOutPassesGrowingByHalf) {
  Link link(1400, 0);
  ASSERT_EQ(link.a.Send(Counting(10)), 0);
  std::vector<uint32_t> sentAt;
  // Runs the sender against a link that loses everything. The waits are 200, 300 and 450 ms, which
  // puts the resends at 200, 500 and 950 after the first send. The next wait would be 675 ms and
  // end beyond the loop.
  for (uint32_t t = 0; t <= 1000; t += 10) {
    link.a.Update(t);
    for (const auto& d : link.toB)
      for (const auto& s : Segments(d))
        if (s.header.cmd == Kcp::CmdPush) sentAt.push_back(t);
    link.toB.clear();  // everything is lost
  }
  ASSERT_FALSE(sentAt.empty());
  std::vector<uint32_t> sinceFirst;
  // Times are taken relative to the first push, so the result does not depend on which 10 ms step
  // carried it.
  for (uint32_t t : sentAt) sinceFirst.push_back(t - sentAt.front());
  EXPECT_EQ(sinceFirst, (std::vector<uint32_t>{0, 200, 500, 950}));
  EXPECT_EQ(link.a.resends(), 3u);

  // Check names the resend time when it comes before the next flush.
  Kcp slow(1, [](std::span<const uint8_t>) {});
  // With a flush interval of 5000 ms the resend at 200 is the nearest event. Asked at 50, Check
  // gives that later time; asked at 200, it gives the present moment because the resend is already
  // due.
  slow.SetNoDelay(true, 5000, 0, true);
  slow.Send(Counting(10));
  slow.Update(0);
  EXPECT_EQ(slow.Check(50), 200u);
  EXPECT_EQ(slow.Check(200), 200u);
}

TEST(KcpTest, AClosedReceiveWindowIsProbedAndReopensWhenTheReaderCatchesUp) {
  // The receiver has room for 4 messages and nobody reads until 8000 ms, so ten messages fill it
  // and the sender has to ask for the window. Zero in firstAsk and tellAfterReading means not seen
  // yet.
  Link link(1400, 2);
  link.b.SetWindow(0, 4);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(link.a.Send(Counting(10, i)), 0);
  std::vector<std::vector<uint8_t>> got;
  uint32_t firstAsk = 0;
  uint32_t tellAfterReading = 0;
  for (uint32_t t = 0; t <= 30000 && got.size() < 10; t += 10) {
    link.a.Update(t);
    for (const auto& d : link.toB)
      for (const auto& s : Segments(d))
        if (s.header.cmd == Kcp::CmdWindowAsk && firstAsk == 0) firstAsk = t;
    // The order within a step matters: the receiver takes its input, the reader drains it from
    // 8000 ms on, and only then does the receiver update. That lets the reopened window be
    // announced in the very step that starts reading, hence exactly 8000 below.
    Link::Deliver(link.toB, link.b);
    if (t >= 8000)
      for (auto& m : Link::Messages(link.b)) got.push_back(std::move(m));
    link.b.Update(t);
    for (const auto& d : link.toA)
      for (const auto& s : Segments(d))
        if (s.header.cmd == Kcp::CmdWindowTell && t >= 8000 && tellAfterReading == 0) tellAfterReading = t;
    Link::Deliver(link.toA, link.a);
  }
  // The window closed at once; the first probe follows 7 s later.
  EXPECT_GE(firstAsk, 7000u);
  EXPECT_LT(firstAsk, 7100u);
  EXPECT_EQ(tellAfterReading, 8000u);
  ASSERT_EQ(got.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], Counting(10, i));
}

}  // namespace
}  // namespace kcptest
