// Net::NetSession against the fake game server on loopback.

#include <gtest/gtest.h>

#include "net/NetTestSupport.h"

namespace {

using nettest::Bytes;
using nettest::Concat;
using fixtures::GameServer;

// A session queues what it has to report and runs the handlers only inside Update(). Tests
// therefore wait for the io threads, pump Update(), and only then compare packets and events,
// which the base fixture's Attach() fills.
class NetSessionTest : public nettest::SessionTest {
 protected:
  // A session connected to the Game listener, recording what it reports.
  std::shared_ptr<Net::NetSession> Connected() {
    auto session = std::make_shared<Net::NetSession>(Net::ProtocolType::TCP);
    Attach(*session);
    session->SocketInit();
    // Taken before Connect() because a test may open several connections in turn; the wait below
    // must see this one, not an earlier one.
    const int before = server.connectionCount(ClientType::Game);
    session->Connect("127.0.0.1", server.port(ClientType::Game));
    // Both ends are awaited, since the client can be connected before the server has counted the
    // connection, and the tests then act on the server's side of it. EXPECT is used because ASSERT
    // cannot return from a function with a result.
    EXPECT_TRUE(WaitFor([&] { return session->connected() && server.connectionCount(ClientType::Game) == before + 1; }));
    return session;
  }

};

TEST_F(NetSessionTest, HeaderSplitFivePlusNineAndBodyInThreePiecesAreReassembled) {
  auto session = Connected();
  const auto body = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // 14 header bytes plus 10 body bytes make 24. The sizes 5, 9, 3 and 3 cover 20 of them and the
  // remaining 4 go out as a last piece, which gives the five receives checked below.
  const auto frame = GameServer::Frame(30300, body, 7);
  const uint64_t base = session->receiveCount();
  // Each piece is read on its own before the next is written.
  ASSERT_TRUE(server.WritePieces(ClientType::Game, frame, {5, 9, 3, 3}, [&](size_t i) {
    // Without this wait TCP could join neighbouring pieces into one receive, and the exact count
    // of five would no longer hold.
    ASSERT_TRUE(WaitFor([&] { return session->receiveCount() >= base + i + 1; }));
  }));
  ASSERT_TRUE(PumpUntil(*session, [&] { return packets.size() == 1; }));
  EXPECT_EQ(session->receiveCount(), base + 5);
  EXPECT_EQ(packets[0]->m_opcode, 30300u);
  EXPECT_EQ(packets[0]->m_errcode, 7u);
  EXPECT_EQ(packets[0]->bodyLength, 10);
  const auto got = packets[0]->Body();
  EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), body);
  // The read position stands just behind the 14-byte header, and the Body() call above has not
  // moved it.
  EXPECT_EQ(packets[0]->rpos, 14);
}

TEST_F(NetSessionTest, SeveralPacketsInOneWriteArriveInOrderAndAnEmptyBodyIsDeliveredAtOnce) {
  auto session = Connected();
  // The packet without a body sits in the middle on purpose: a reader that waited for body bytes
  // there would stall or eat into the header of 30302.
  const auto all = Concat({GameServer::Frame(30300, Bytes({1})), GameServer::Frame(30301),
                           GameServer::Frame(30302, Bytes({3, 3, 3}))});
  ASSERT_TRUE(server.Write(ClientType::Game, all));
  ASSERT_TRUE(PumpUntil(*session, [&] { return packets.size() == 3; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300", "Packet:30301", "Packet:30302"}));
  EXPECT_TRUE(packets[1]->Body().empty());
  EXPECT_EQ(packets[2]->Body().size(), 3u);
}

TEST_F(NetSessionTest, AnIdZeroPacketIsNeverDeliveredAndSetsTheRoundTripDelay) {
  // The fake must not answer by itself, so that the id 0 packet sent below, 0.25 s later on the
  // manual clock, is the only answer.
  server.SetAnswerHeartbeats(false);
  auto session = Connected();
  Step(1.0);
  session->CheckHeartBeat();  // the first check after connecting sends one
  ASSERT_TRUE(WaitFor([&] { return server.heartbeatCount(ClientType::Game) == 1; }));
  EXPECT_FALSE(session->heartBeatBack);
  Step(0.25);
  ASSERT_TRUE(server.Send(ClientType::Game, 0));
  ASSERT_TRUE(server.Send(ClientType::Game, 30300));  // something to wait for behind it
  // TCP keeps the order, so once 30300 is delivered the id 0 packet ahead of it has been handled,
  // although it leaves no event of its own.
  ASSERT_TRUE(PumpUntil(*session, [&] { return !packets.empty(); }));
  EXPECT_TRUE(session->heartBeatBack);
  EXPECT_EQ(session->delay, 250);
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300"}));
}

TEST_F(NetSessionTest, HeartbeatFrameCarriesItsNumberAndTheTimeWithinTheHour) {
  auto session = Connected();
  Net::NetPacket first(0);
  ASSERT_EQ(session->SendPacket(first), 0);
  // The number is raised before it is sent, so 3999 yields 4000 next; the one after wraps to 0 and
  // the last is 1 again.
  session->heartBeatId = 3999;
  for (int i = 0; i < 3; ++i) {
    Net::NetPacket heartbeat(0);
    ASSERT_EQ(session->SendPacket(heartbeat), 0);
  }
  ASSERT_TRUE(WaitFor([&] { return server.heartbeatCount(ClientType::Game) == 4; }));
  const auto sent = server.Received(ClientType::Game, true);
  ASSERT_EQ(sent.size(), 4u);
  std::vector<int> numbers;
  for (const auto& p : sent) {
    numbers.push_back(p.version);
    // A heartbeat carries its time in the errcode field and its number in the version field. The
    // wall clock is fixed, so all four show the same time.
    EXPECT_EQ(p.errcode, nettest::kMsWithinHour);
    EXPECT_EQ(p.bodyLength, 0);
  }
  // The first heartbeat of a session is 1; after 4000 comes 0.
  EXPECT_EQ(numbers, (std::vector<int>{1, 4000, 0, 1}));
}

TEST_F(NetSessionTest, UnansweredHeartbeatClosesAtTheFirstCheckMoreThanThreeSecondsLater) {
  server.SetAnswerHeartbeats(false);
  auto session = Connected();
  session->CheckHeartBeat();
  ASSERT_TRUE(WaitFor([&] { return server.heartbeatCount(ClientType::Game) == 1; }));
  Step(0.5);
  session->CheckHeartBeat();  // outstanding: no second heartbeat
  // 0.5 + 2.5 s make exactly 3000 ms, which is still tolerated; only the check at 3500 ms closes
  // the session.
  Step(2.5);
  session->CheckHeartBeat();
  EXPECT_EQ(session->waitHeartBeat, 3000);
  EXPECT_TRUE(session->connected());
  Step(0.5);
  session->CheckHeartBeat();
  EXPECT_EQ(session->waitHeartBeat, 3500);
  EXPECT_FALSE(session->connected());
  // The check has already closed the session, but the Close event stays queued until an Update()
  // delivers it.
  session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_EQ(server.heartbeatCount(ClientType::Game), 1u);
}

TEST_F(NetSessionTest, AnsweredHeartbeatsFollowTheCycleAfterEachAnswer) {
  auto session = Connected();
  session->HeartBeatCycle = 5;
  session->CheckHeartBeat();
  // The answer is taken in without any Update(). It has to be in before the clock moves, because
  // the cycle is counted from the answer.
  ASSERT_TRUE(WaitFor([&] { return session->heartBeatBack.load(); }));
  Step(5.0);
  session->CheckHeartBeat();  // not yet more than the cycle
  Step(0.5);
  session->CheckHeartBeat();
  ASSERT_TRUE(WaitFor([&] { return server.heartbeatCount(ClientType::Game) == 2; }));
  EXPECT_EQ(server.heartbeatCount(ClientType::Game), 2u);
}

TEST_F(NetSessionTest, ReadFailuresQueueCloseThenErrorWithTheirTexts) {
  struct Case {
    const char* name;
    std::function<void(GameServer&)> fault;
    std::string expected;
  };
  // The "need" figure is what the current read still lacks: 14 for an untouched header, 14 - 5 = 9
  // after five header bytes, and 2 when 16 bytes cover the header and two of four body bytes.
  const std::vector<Case> cases = {
      {"peer closes between packets", [](GameServer& s) { s.CloseConnection(ClientType::Game); },
       "Error:2:Read Error! 0 get,14 need."},
      {"peer closes inside a header",
       [](GameServer& s) { s.WriteThenClose(ClientType::Game, GameServer::Frame(30300, Bytes({1, 2})), 5); },
       "Error:2:Read Error! 0 get,9 need."},
      {"peer closes inside a body",
       [](GameServer& s) { s.WriteThenClose(ClientType::Game, GameServer::Frame(30300, Bytes({1, 2, 3, 4})), 16); },
       "Error:2:Read Error! 0 get,2 need."},
      {"body longer than the frame allows",
       [](GameServer& s) {
         auto frame = GameServer::Frame(30300);
         // The length is little-endian: 0x003E8001 is 62 * 65536 + 32769. No body bytes follow, so
         // the header alone must cause the refusal.
         frame[0] = 0x01, frame[1] = 0x80, frame[2] = 0x3e, frame[3] = 0x00;  // 4,096,001
         s.Write(ClientType::Game, frame);
       },
       "Error:2:DecodeHeader Error!1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record belongs to the fixture and outlives each case; leftovers would satisfy the wait
    // for two events too early.
    events.clear();
    auto session = Connected();
    c.fault(server);
    ASSERT_TRUE(PumpUntil(*session, [&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"Close", c.expected}));
    EXPECT_FALSE(session->connected());
  }
}

TEST_F(NetSessionTest, CloseIsIdempotentAndLateCompletionsChangeNothing) {
  auto session = Connected();
  const uint64_t before = session->receiveCount();
  session->Close();
  session->Close();
  // Bytes that reach the closed socket, and the woken receive, are ignored.
  server.Send(ClientType::Game, 30300);
  // Closing wakes the pending receive, and that still counts. Waiting for it ensures the late
  // completion has run before the updates look for stray events.
  ASSERT_TRUE(WaitFor([&] { return session->receiveCount() > before; }));
  session->Update();
  session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_EQ(session->SendPacket(nettest::Packet(30300)), 1);
  EXPECT_TRUE(WaitFor([&] { return !server.connectionOpen(ClientType::Game, 1); }));
}

TEST_F(NetSessionTest, EventsQueuedDuringUpdateWaitForTheNextUpdate) {
  auto session = Connected();
  // This handler calls Close() while Update() is delivering the packet, so the Close event is
  // queued in the middle of a pass and has to stay pending until the next one.
  session->PacketEvent += engine::Delegate<void(const std::shared_ptr<Net::NetPacket>&)>(
      [&](const std::shared_ptr<Net::NetPacket>&) { session->Close(); });
  server.Send(ClientType::Game, 30300);
  ASSERT_TRUE(PumpUntil(*session, [&] { return !packets.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300"}));
  EXPECT_EQ(session->pendingEventCount(), 1u);
  session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300", "Close"}));
}

TEST_F(NetSessionTest, AHandlerFailureLeavesTheRemainingEventsForTheNextUpdate) {
  auto session = Connected();
  // Added after the recorder from Attach(), so 30301 is recorded before the exception leaves
  // Update().
  session->PacketEvent += engine::Delegate<void(const std::shared_ptr<Net::NetPacket>&)>(
      [](const std::shared_ptr<Net::NetPacket>& p) {
        if (p->m_opcode == 30301) throw std::runtime_error("bad body");
      });
  server.Write(ClientType::Game, Concat({GameServer::Frame(30301), GameServer::Frame(30302)}));
  // Waits without pumping, so that a single Update() meets both packets. The throw uses up the
  // first, which is not delivered again, and leaves exactly one.
  ASSERT_TRUE(WaitFor([&] { return session->pendingEventCount() == 2; }));
  EXPECT_THROW(session->Update(), std::runtime_error);
  EXPECT_EQ(session->pendingEventCount(), 1u);
  session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30301", "Packet:30302"}));
}

TEST_F(NetSessionTest, ConnectFailureIsLoggedAndQueuesClose) {
  const uint16_t port = server.port(ClientType::Battle);
  server.SetRefuseConnections(ClientType::Battle, true);
  auto session = std::make_shared<Net::NetSession>(Net::ProtocolType::TCP);
  Attach(*session);
  session->Connect("127.0.0.1", port);
  ASSERT_TRUE(PumpUntil(*session, [&] { return !events.empty(); }));
  // A failed attempt reports Close alone, with no Error event behind it; the reason goes to the
  // log.
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_TRUE(log->Contains("OnTCPConnect Exception,"));
  EXPECT_FALSE(session->connected());
}

TEST_F(NetSessionTest, UdpGivesASessionWithoutSocket) {
  auto session = std::make_shared<Net::NetSession>(Net::ProtocolType::UDP);
  // The constructor logs the refusal rather than throwing, and the object can still be called:
  // sending returns 1, and the other calls queue nothing.
  EXPECT_TRUE(log->Contains("不支持的协议类型！！"));
  EXPECT_EQ(session->SendPacket(nettest::Packet(30300)), 1);
  session->Connect("127.0.0.1", server.port(ClientType::Game));
  session->Update();
  session->Close();
  EXPECT_EQ(session->pendingEventCount(), 0u);  // no socket, no Close event
}

TEST_F(NetSessionTest, APeerThatStopsReadingMakesSendFailWithinTheSendTimeOut) {
  auto session = Connected();
  // With the peer not reading, its receive buffer fills first and then the local send buffer,
  // until a send can no longer finish in time.
  server.SetReading(ClientType::Game, false);
  // This is a static setting shared by all sessions; the fixture's SetUp() puts it back to 2000
  // for the next test.
  Net::NetSession::SendTimeoutMs = 100;
  const std::vector<uint8_t> big(256 * 1024, 0x5a);
  int result = 0;
  int sends = 0;
  // The cap ends the loop after 400 * 256 KiB = 100 MiB even if no send ever fails.
  while (result == 0 && sends < 400) {
    auto packet = nettest::Packet(30300, big);
    result = session->SendPacket(*packet);
    ++sends;
  }
  EXPECT_EQ(result, 1) << "the send buffers never filled";
  EXPECT_TRUE(log->Contains("#网络# 发包错误"));
}

}  // namespace
