// Net::NetSession and Net::NetClient over KCP, against a KCP peer on real
// UDP on loopback (directly, or through a relay that drops and reorders
// datagrams).

#include <gtest/gtest.h>

#include "net/KcpPeer.h"
#include "net/NetTestSupport.h"

namespace kcpsessiontest {
namespace {

using nettest::Bytes;
using nettest::Concat;
using fixtures::GameServer;

std::vector<uint8_t> Counting(size_t n, size_t from) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((from * 31 + i) % 251);
  return out;
}

class KcpSessionTest : public nettest::SessionTest {
 protected:
  void TearDown() override {
    // A connected session's receive loop holds it until it is closed.
    for (const auto& session : made) session->Close();
    nettest::NetTest::TearDown();
  }
  std::shared_ptr<Net::NetSession> Make() {
    auto session = std::make_shared<Net::NetSession>(Net::ProtocolType::KCP);
    Attach(*session);
    session->SocketInit();
    made.push_back(session);
    return session;
  }
  // A session connected to `port` the way the client connects one: the
  // id-0 packet right after Connect, answered by the peer.
  std::shared_ptr<Net::NetSession> Connected(uint16_t port) {
    auto session = Make();
    session->Connect("127.0.0.1", port);
    Net::NetPacket hello(0);
    EXPECT_EQ(session->SendPacket(hello), 0);
    EXPECT_TRUE(PumpUntil(*session, [&] { return session->connected(); }));
    return session;
  }
  static std::vector<uint8_t> BodyOf(const Net::NetPacket& p) {
    const auto body = p.Body();
    return std::vector<uint8_t>(body.begin(), body.end());
  }

  nettest::KcpPeer peer;
  std::vector<std::shared_ptr<Net::NetSession>> made;
};

TEST_F(KcpSessionTest, TheFirstAnsweredPacketConnectsAndUsesOneFreshConversation) {
  auto session = Make();
  EXPECT_FALSE(log->Contains("不支持的协议类型！！"));
  session->Connect("127.0.0.1", peer.port());
  Net::NetPacket hello(0);
  ASSERT_EQ(session->SendPacket(hello), 0);  // queued until the socket is connected
  ASSERT_TRUE(PumpUntil(*session, [&] { return session->connected(); }));
  EXPECT_EQ(peer.heartbeatCount(), 1u);
  EXPECT_NE(peer.conv(), 0u);
  EXPECT_TRUE(events.empty());  // the answer is not delivered

  auto second = Connected(peer.port());
  EXPECT_EQ(peer.clientCount(), 2);
  EXPECT_NE(peer.conv(), 0u);
}

TEST_F(KcpSessionTest, PacketsSplitAcrossRunsAndPackedIntoOneAreReassembledInOrder) {
  auto session = Connected(peer.port());
  const auto body = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const auto first = GameServer::Frame(30300, body, 7);
  // One packet in four runs: the header ends inside the second, the body in
  // the fourth. Each run is read before the next is written.
  size_t at = 0;
  for (size_t piece : {5, 9, 3, 7}) {
    const uint64_t before = session->receiveCount();
    peer.Write(std::vector<uint8_t>(first.begin() + at, first.begin() + at + piece));
    at += piece;
    ASSERT_TRUE(WaitFor([&] { return session->receiveCount() > before; }));
  }
  // Three packets in one run, one without a body.
  peer.Write(Concat({GameServer::Frame(30301, Bytes({1})), GameServer::Frame(30302),
                     GameServer::Frame(30303, Bytes({3, 3, 3}))}));
  // A run that ends a body and starts the next header, and a body above the
  // segment size (many datagrams, one run).
  const auto big = Counting(5000, 1);
  const auto tail = Concat({GameServer::Frame(30304, Bytes({4, 4})), GameServer::Frame(30305, big)});
  peer.Write(std::vector<uint8_t>(tail.begin(), tail.begin() + 20));
  peer.Write(std::vector<uint8_t>(tail.begin() + 20, tail.end()));

  ASSERT_TRUE(PumpUntil(*session, [&] { return packets.size() == 6; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300", "Packet:30301", "Packet:30302", "Packet:30303",
                                              "Packet:30304", "Packet:30305"}));
  EXPECT_EQ(packets[0]->m_errcode, 7u);
  EXPECT_EQ(BodyOf(*packets[0]), body);
  EXPECT_EQ(packets[0]->rpos, 14);
  EXPECT_TRUE(packets[2]->Body().empty());
  EXPECT_EQ(BodyOf(*packets[3]), Bytes({3, 3, 3}));
  EXPECT_EQ(BodyOf(*packets[4]), Bytes({4, 4}));
  EXPECT_EQ(BodyOf(*packets[5]), big);
}

TEST_F(KcpSessionTest, AHeartbeatAnswerIsNotDeliveredAndSetsTheRoundTripDelay) {
  auto session = Connected(peer.port());
  peer.SetAnswerHeartbeats(false);
  // The answer to the packet that connected counts as the last answer.
  Step(5.5);
  session->CheckHeartBeat();
  ASSERT_TRUE(WaitFor([&] { return peer.heartbeatCount() == 2; }));
  EXPECT_FALSE(session->heartBeatBack);
  Step(0.25);
  peer.Write(Concat({GameServer::Frame(0), GameServer::Frame(30300)}));
  ASSERT_TRUE(PumpUntil(*session, [&] { return !packets.empty(); }));
  EXPECT_TRUE(session->heartBeatBack);
  EXPECT_EQ(session->delay, 250);
  EXPECT_EQ(events, (std::vector<std::string>{"Packet:30300"}));
}

TEST_F(KcpSessionTest, SentPacketsReachThePeerWhole) {
  auto session = Connected(peer.port());
  peer.SetEcho(false);
  ASSERT_EQ(session->SendPacket(nettest::Packet(30300, Bytes({9, 8, 7}))), 0);
  ASSERT_EQ(session->SendPacket(nettest::Packet(30301, Counting(4000, 2))), 0);
  ASSERT_TRUE(WaitFor([&] { return peer.Received().size() == 2; }));
  const auto got = peer.Received();
  EXPECT_EQ(got[0].id, 30300u);
  EXPECT_EQ(got[0].version, 1);
  EXPECT_EQ(got[0].body, Bytes({9, 8, 7}));
  EXPECT_EQ(got[1].id, 30301u);
  EXPECT_EQ(got[1].body, Counting(4000, 2));
}

TEST_F(KcpSessionTest, AnOversizedHeaderQueuesCloseThenError) {
  auto session = Connected(peer.port());
  auto frame = GameServer::Frame(30300);
  frame[0] = 0x01, frame[1] = 0x80, frame[2] = 0x3e, frame[3] = 0x00;  // 4,096,001
  peer.Write(frame);
  ASSERT_TRUE(PumpUntil(*session, [&] { return events.size() >= 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"Close", "Error:2:DecodeHeader Error!1"}));
  EXPECT_FALSE(session->connected());
}

TEST_F(KcpSessionTest, CloseIsIdempotentStopsSendingAndIgnoresLaterData) {
  auto session = Connected(peer.port());
  session->Close();
  session->Close();
  session->Update();
  session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_FALSE(session->connected());
  EXPECT_EQ(session->SendPacket(nettest::Packet(30300)), 1);
  // What the peer still sends is never delivered.
  peer.Write(GameServer::Frame(30300));
  Net::NetPacket heartbeat(0);
  EXPECT_EQ(session->SendPacket(heartbeat), 1);
  for (int i = 0; i < 50; ++i) session->Update();
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_EQ(peer.Received().size(), 0u);
}

TEST_F(KcpSessionTest, AConnectThatFailsIsLoggedAndQueuesClose) {
  auto session = Make();
  // A broadcast address: the socket refuses to be connected to it.
  session->Connect("255.255.255.255", 9);
  ASSERT_TRUE(PumpUntil(*session, [&] { return !events.empty(); }));
  EXPECT_EQ(events, (std::vector<std::string>{"Close"}));
  EXPECT_TRUE(log->Contains("OnKCPConnect Exception,"));
  EXPECT_FALSE(session->connected());
}

TEST_F(KcpSessionTest, ThroughALossyReorderingLinkEveryPacketArrivesOnceAndInOrder) {
  nettest::LossyRelay relay(peer.port());
  auto session = Connected(relay.port());
  // Echoed by the peer: both directions cross the relay. Some bodies span
  // several segments.
  constexpr int kPackets = 60;
  for (int i = 0; i < kPackets; ++i) {
    const size_t size = i % 10 == 9 ? 3000 : static_cast<size_t>(i * 7);
    ASSERT_EQ(session->SendPacket(nettest::Packet(40000 + i, Counting(size, i))), 0);
  }
  ASSERT_TRUE(GameServer::WaitFor(
      [&] {
        session->Update();
        return packets.size() >= kPackets;
      },
      std::chrono::milliseconds(30000)));
  for (int i = 0; i < 20; ++i) session->Update();  // nothing more comes
  ASSERT_EQ(packets.size(), static_cast<size_t>(kPackets));
  for (int i = 0; i < kPackets; ++i) {
    SCOPED_TRACE(i);
    const size_t size = i % 10 == 9 ? 3000 : static_cast<size_t>(i * 7);
    EXPECT_EQ(packets[static_cast<size_t>(i)]->m_opcode, static_cast<uint32_t>(40000 + i));
    EXPECT_EQ(BodyOf(*packets[static_cast<size_t>(i)]), Counting(size, i));
  }
  EXPECT_GT(relay.dropped(), 0u);
  EXPECT_GT(relay.reordered(), 0u);
  EXPECT_EQ(events.size(), static_cast<size_t>(kPackets));  // no close, no error
}

TEST_F(KcpSessionTest, AKcpClientSendsOneIdZeroPacketOnConnectAndIsConnectedByItsAnswer) {
  nettest::BusRecorder bus;
  Net::NetClient client(ClientType::Battle, "127.0.0.1", peer.port(), Net::ProtocolType::KCP);
  std::vector<uint32_t> handled;
  client.RegisiterPacketHandler(30300, Net::PacketHandler([&](const std::shared_ptr<Net::NetPacket>& p) {
                                  handled.push_back(p->m_opcode);
                                }));
  client.Connect();
  ASSERT_TRUE(PumpUntil(client, [&] { return client.connected(); }));
  EXPECT_EQ(peer.heartbeatCount(), 1u);
  EXPECT_EQ(bus.events, (std::vector<std::string>{"Net_Connected:1"}));
  peer.Write(GameServer::Frame(30300));
  ASSERT_TRUE(PumpUntil(client, [&] { return !handled.empty(); }));
  EXPECT_EQ(handled, (std::vector<uint32_t>{30300}));
}

}  // namespace
}  // namespace kcpsessiontest
