// Net::NetClient: attempts, reconnect scheduling, the login gate and
// dispatch, against the fake game server.

#include <arpa/inet.h>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Routine.h"
#include "net/NetTestSupport.h"

namespace {

using fixtures::GameServer;
using nettest::Bytes;

// A listener whose accept queue is full and that never accepts: a connect
// to it neither succeeds nor fails.
class BlackHole {
 public:
  // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
  // Backlog 0 keeps the accept queue as small as possible, so that the two fillers are enough to
  // occupy it.
  BlackHole() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listen_, 0);
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // The fillers are non-blocking because their connects may never finish, and their results are
    // ignored for the same reason. They stay open as long as the object lives, since they are what
    // keeps the queue full.
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM, 0);
      ::fcntl(filler, F_SETFL, O_NONBLOCK);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  }
  ~BlackHole() {
    for (int filler : fillers_) ::close(filler);
    ::close(listen_);
  }
  // In host byte order, ready to be passed to a NetClient.
  uint16_t port = 0;

 private:
  int listen_ = -1;
  int fillers_[2] = {-1, -1};
};

class NetClientTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    // The base class sets up first and tears down last, so the recorder lives entirely inside the
    // environment that the base provides.
    NetTest::SetUp();
    recorder_ = std::make_unique<nettest::BusRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    NetTest::TearDown();
  }
  std::vector<std::string>& events() { return recorder_->events; }

 private:
  std::unique_ptr<nettest::BusRecorder> recorder_;
};

// Follows one link through loss, a refused attempt and recovery. The clock moves only where the
// test steps it, so each due time is checked from both sides: 4.9 s after the close nothing
// happens, and at 5.1 s the attempt starts.
TEST_F(NetClientTest, ReconnectsFiveSecondsAfterAHeartbeatTimeOutAndAnnouncesFromTheSecondAttempt) {
  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  ConnectAndWait(*client, ClientType::Game);
  EXPECT_EQ(events(), (std::vector<std::string>{"Net_Connected:0"}));
  EXPECT_TRUE(log->Contains("#网络# type=0,连接返回True,连接成功"));

  // The link dies: heartbeats go unanswered.
  server.SetAnswerHeartbeats(false);
  // The first check sends a heartbeat that stays unanswered. The second one, 3.5 s later, finds it
  // still open and closes the session, which the client learns about while it is pumped.
  client->CheckHeartBeat();
  Step(3.5);
  client->CheckHeartBeat();
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected(); }));
  EXPECT_TRUE(log->Contains("#网络# NetClient.OnClose 0"));
  // Losing an established connection does not count as a failed attempt. The count becomes 1 only
  // when the refused attempt below has ended, and it returns to 0 on success.
  EXPECT_EQ(client->reconnectCount, 0);
  EXPECT_EQ(client->session(), nullptr);

  // The next attempt is due 5 s after the close; this one is refused.
  server.SetRefuseConnections(ClientType::Game, true);
  Step(4.9);
  client->Update();
  EXPECT_FALSE(client->connecting);
  Step(0.2);
  client->Update();
  EXPECT_TRUE(client->connecting);
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connecting; }));
  EXPECT_EQ(client->reconnectCount, 1);
  EXPECT_EQ(events(), (std::vector<std::string>{"Net_Connected:0", "Net_Connecting:0"}));

  // And the one after it, 5 s later, succeeds.
  server.SetRefuseConnections(ClientType::Game, false);
  Step(5.1);
  ASSERT_TRUE(PumpUntil(*client, [&] { return client->connected(); }));
  EXPECT_EQ(client->reconnectCount, 0);
  EXPECT_EQ(events(), (std::vector<std::string>{"Net_Connected:0", "Net_Connecting:0", "Net_Connected:0"}));
  // The client's connect completes in the kernel before the server's accept
  // has run: wait for the server to count it.
  EXPECT_TRUE(WaitFor([&] { return server.connectionCount(ClientType::Game) == 2; }));
}

TEST_F(NetClientTest, AHeldBackRequestMakesTheNextReconnectWaitOneSecond) {
  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  ConnectAndWait(*client, ClientType::Game);
  // A return value of 1 means the packet was held back and not sent. Besides keeping it, the
  // client marks the next reconnect as urgent, which shortens the wait from 5 s to 1 s: nothing at
  // 0.9 s, an attempt at 1.1 s.
  EXPECT_EQ(client->SendPacket(nettest::Packet(30300)), 1);  // not logged in yet
  EXPECT_TRUE(client->reconnectUrgent);
  server.CloseConnection(ClientType::Game);
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected(); }));
  Step(0.9);
  client->Update();
  EXPECT_FALSE(client->connecting);
  Step(0.2);
  client->Update();
  EXPECT_TRUE(client->connecting);
  ASSERT_TRUE(PumpUntil(*client, [&] { return client->connected(); }));
  // A successful connect uses up the urgency, so a later drop starts again from the normal wait.
  EXPECT_FALSE(client->reconnectUrgent);
}

TEST_F(NetClientTest, BattleClientReconnectsAtTheNextUpdateAfterAClose) {
  auto client = MakeClient(ClientType::Battle);
  EXPECT_EQ(client->HeartBeatCycle(), 3.0f);
  client->SetneedReconnect(true);
  ConnectAndWait(*client, ClientType::Battle);
  EXPECT_FALSE(client->reconnectUrgent);
  server.CloseConnection(ClientType::Battle);
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected(); }));
  // For this client type the close alone sets the urgent mark; no request was held back. A step of
  // 0.02 s, about one frame, is then enough to start the attempt.
  EXPECT_TRUE(client->reconnectUrgent);
  EXPECT_FALSE(client->connecting);
  Step(0.02);
  client->Update();
  EXPECT_TRUE(client->connecting);

  // A refused attempt closes its session; the next frame tries again.
  server.SetRefuseConnections(ClientType::Battle, true);
  // Connect replaces the attempt already in progress with one that the server refuses, so the wait
  // below ends in a failure and not in a connection.
  client->Connect();
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connecting; }));
  Step(0.02);
  client->Update();
  EXPECT_TRUE(client->connecting);
}

TEST_F(NetClientTest, AnAttemptThatDoesNotCompleteWithinEightSecondsFails) {
  // A refusing server would end the attempt at once. Only a peer that gives no answer keeps it
  // open long enough to reach the time limit. The hole is declared before the client and therefore
  // outlives it.
  BlackHole hole;
  auto client = std::make_shared<Net::NetClient>(ClientType::Game, "127.0.0.1", hole.port, Net::ProtocolType::TCP);
  client->SetneedReconnect(true);
  client->Connect();
  // Exactly 8.0 s is still within the limit; the attempt fails at 8.1 s.
  Step(8.0);
  client->Update();
  EXPECT_TRUE(client->connecting);
  Step(0.1);
  client->Update();
  EXPECT_FALSE(client->connecting);
  EXPECT_FALSE(client->connected());
  EXPECT_EQ(client->reconnectCount, 1);
  EXPECT_TRUE(log->Contains("#网络# type=0,连接返回False,连接失败"));
  EXPECT_EQ(events(), (std::vector<std::string>{"Net_Connecting:0"}));
  // The next due time counts from the moment of the failure, not from the start of the attempt.
  EXPECT_NEAR(client->nextConnectTime, client->now + 5, 1e-6);
}

// There is a single slot for a held request. Blocked packets overwrite one another there, packets
// that pass the gate leave it alone, and the first Update after login sends what is in it and
// empties it. The test sets `authenticated` itself, since no login answer is involved.
TEST_F(NetClientTest, LoginGateHoldsTheLatestRequestAndSendsItOnceAuthenticated) {
  auto client = MakeClient(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  auto first = nettest::Packet(30300, Bytes({1}));
  auto report = nettest::Packet(71000, Bytes({5}));
  EXPECT_EQ(client->SendPacket(first), 1);
  EXPECT_EQ(client->unsendPacket, first);
  // A second blocked request replaces the first, whatever its kind.
  EXPECT_EQ(client->SendPacket(report), 1);
  EXPECT_EQ(client->unsendPacket, report);
  // The heartbeat and the login request pass the gate; the held one stays.
  EXPECT_EQ(client->SendPacket(nettest::Packet(0)), 0);
  EXPECT_EQ(client->SendPacket(nettest::Packet(10001, Bytes({9}))), 0);
  EXPECT_EQ(client->unsendPacket, report);
  // An Update before login must not release the held packet. The server therefore sees just the
  // login request; the heartbeat sent before it does not show up in Received.
  client->Update();
  ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Game).size() == 1; }));
  EXPECT_EQ(server.Received(ClientType::Game)[0].id, 10001u);

  client->authenticated = true;
  client->Update();
  ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Game).size() == 2; }));
  const auto sent = server.Received(ClientType::Game);
  EXPECT_EQ(sent[1].id, 71000u);
  EXPECT_EQ(sent[1].body, Bytes({5}));
  EXPECT_EQ(client->unsendPacket, nullptr);
  // A further Update must not send the held packet again. If it did, 71000 would stand at index 2,
  // where 30301 is expected.
  client->Update();
  EXPECT_EQ(client->SendPacket(nettest::Packet(30301)), 0);
  ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Game).size() == 3; }));
  EXPECT_EQ(server.Received(ClientType::Game)[2].id, 30301u) << "the first request was lost";
}

TEST_F(NetClientTest, LoginIdsOfEveryKindPassTheGateOnAnyClient) {
  auto client = MakeClient(ClientType::Map);
  ConnectAndWait(*client, ClientType::Map);
  // The loop goes over the client's own list of login ids, and the client has not logged in. Three
  // packets arriving at the server confirm that they were really sent and not just reported as
  // sent.
  for (uint32_t id : Net::NetClient::LoginOpcodes) EXPECT_EQ(client->SendPacket(nettest::Packet(id)), 0) << id;
  ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Map).size() == 3; }));
}

TEST_F(NetClientTest, ASendWithoutSessionHoldsThePacketAndReconnectsAtTheNextFrame) {
  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  // With authentication already set, the login gate cannot be what stops the packet; the missing
  // session is the only reason left for holding it.
  client->authenticated = true;
  auto request = nettest::Packet(30300);
  EXPECT_EQ(client->SendPacket(request), 1);
  EXPECT_EQ(client->unsendPacket, request);
  EXPECT_TRUE(client->reconnectUrgent);
  Step(0.05);
  client->Update();
  EXPECT_TRUE(client->connecting);
}

// A manual connect leaves a due time set earlier alone: it fires and starts
// another attempt.
TEST_F(NetClientTest, AScheduledReconnectStillFiresAfterAManualConnect) {
  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  ConnectAndWait(*client, ClientType::Game);
  server.CloseConnection(ClientType::Game);
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected(); }));
  // NoConnectDue stands for no attempt being scheduled and compares greater than any due time, so
  // "less than" reads as "scheduled".
  ASSERT_LT(client->nextConnectTime, Net::NetClient::NoConnectDue);  // due in 5 s
  Step(1.0);
  ConnectAndWait(*client, ClientType::Game);
  client->authenticated = true;
  // Kept for comparison: the pointer has to change once the old due time fires. That happens 6 s
  // after the drop, since 1 s passed before the manual connect and 5 s pass after it.
  const auto session = client->session();
  Step(5.0);
  client->Update();
  EXPECT_NE(client->session(), session);
  // Authentication belongs to a connection, so the new attempt clears it although the client was
  // logged in a moment ago.
  EXPECT_FALSE(client->authenticated);
  EXPECT_TRUE(client->connecting);
  EXPECT_EQ(client->nextConnectTime, Net::NetClient::NoConnectDue);
  // The original connection, the manual one and the one started by the old due time.
  EXPECT_TRUE(WaitFor([&] { return server.connectionCount(ClientType::Game) == 3; }));
}

// A close the client asked for is an ordinary event; a connection the
// server dropped is a fault, logged as an error.
TEST_F(NetClientTest, AnAskedCloseAndALostConnectionAreBothLoggedAsErrors) {
  // Collects every matching line since the log capture began. The second wait therefore asks for
  // two lines, as the one from the first close is still among them.
  const auto closeLines = [&] { return log->Matching("#网络# NetClient.OnClose 0"); };
  auto client = MakeClient(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  client->Close();
  ASSERT_TRUE(PumpUntil(*client, [&] { return !closeLines().empty(); }));
  EXPECT_EQ(closeLines().back().level, engine::LogLevel::Error);

  ConnectAndWait(*client, ClientType::Game);
  server.CloseConnection(ClientType::Game);
  ASSERT_TRUE(PumpUntil(*client, [&] { return closeLines().size() == 2; }));
  EXPECT_EQ(closeLines().back().level, engine::LogLevel::Error);
}

TEST_F(NetClientTest, TheSessionAConnectReplacesIsClosed) {
  auto client = MakeClient(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  // The server numbers connections from 1 in the order it accepted them. Its side is polled
  // because the closing of the old socket reaches it with a delay.
  EXPECT_TRUE(WaitFor([&] { return !server.connectionOpen(ClientType::Game, 1); }));
  EXPECT_TRUE(server.connectionOpen(ClientType::Game, 2));
  // The replaced session's close reaches nobody.
  EXPECT_TRUE(client->connected());
  EXPECT_FALSE(log->Contains("NetClient.OnClose"));
}

TEST_F(NetClientTest, NoAutomaticConnectWhileNotWantedAndAnEarlierDueTimeFiresLater) {
  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  EXPECT_TRUE(log->Contains("#网络# type=0,设置needReconnect=True"));
  client->ReConnect(5);
  client->ReConnect(0);  // the earlier of the two stays
  EXPECT_EQ(client->nextConnectTime, client->now);
  // Switching reconnects off does not clear a due time that is already set. It passes during the
  // next step without effect and fires as soon as reconnects are wanted again.
  client->SetneedReconnect(false);
  Step(1.0);
  client->Update();
  EXPECT_FALSE(client->connecting);
  // This call leaves no trace: the attempt further down comes from the due time set before
  // reconnects were switched off.
  client->ReConnect(0);  // not wanted: nothing scheduled
  client->SetneedReconnect(true);
  Step(0.1);
  client->Update();
  EXPECT_TRUE(client->connecting);
}

TEST_F(NetClientTest, DispatchCallsRegisteredHandlersInOrderOverACopyOfTheList) {
  auto client = MakeClient(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  std::vector<std::string> calls;
  Net::NetClient::PacketHandler a([&](const std::shared_ptr<Net::NetPacket>& p) {
    calls.push_back("a" + std::to_string(p->Body().size()));
  });
  Net::NetClient::PacketHandler late([&](const std::shared_ptr<Net::NetPacket>&) { calls.push_back("late"); });
  // Handler b changes the list while it is being called. For the first packet the copy holds a and
  // b, so `late` has to wait; for the second packet a is gone and `late` follows b. Registering
  // `late` again at that point adds nothing, because a handler is kept once per id.
  Net::NetClient::PacketHandler b([&](const std::shared_ptr<Net::NetPacket>&) {
    calls.push_back("b");
    client->RegisiterPacketHandler(30300, late);  // from the next packet on
    client->UnRegisterPacketHandler(30300, a);
  });
  client->RegisiterPacketHandler(30300, a);
  client->RegisiterPacketHandler(30300, a);  // once only
  client->RegisiterPacketHandler(30300, b);
  server.Send(ClientType::Game, 30300, Bytes({1, 2}));
  server.Send(ClientType::Game, 30999);  // nobody handles it
  server.Send(ClientType::Game, 30300);
  ASSERT_TRUE(PumpUntil(*client, [&] { return calls.size() >= 4; }));
  // The 2 in "a2" is the body size of the first packet. The packet with id 30999 lies between the
  // two others and leaves no entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b", "b", "late"}));
}

TEST_F(NetClientTest, AFailingHandlerEndsItsDispatchAndTheRestWaitsForTheNextFrame) {
  auto client = MakeClient(ClientType::Game);
  ConnectAndWait(*client, ClientType::Game);
  std::vector<uint32_t> seen;
  // Throws only for 30300, so that the same handler can show that 30301 still arrives afterwards.
  Net::NetClient::PacketHandler failing([&](const std::shared_ptr<Net::NetPacket>& p) {
    seen.push_back(p->m_opcode);
    if (p->m_opcode == 30300) throw std::runtime_error("handler failed");
  });
  Net::NetClient::PacketHandler after([&](const std::shared_ptr<Net::NetPacket>&) { seen.push_back(1); });
  client->RegisiterPacketHandler(30300, failing);
  client->RegisiterPacketHandler(30300, after);
  client->RegisiterPacketHandler(30301, failing);
  server.Write(ClientType::Game, nettest::Concat({GameServer::Frame(30300), GameServer::Frame(30301)}));
  // Both packets must be queued before the first Update. Otherwise the second might simply not
  // have arrived yet, and the test would say nothing about what an exception does to the rest of
  // the queue.
  ASSERT_TRUE(WaitFor([&] { return client->session()->pendingEventCount() == 2; }));
  EXPECT_THROW(client->Update(), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<uint32_t>{30300}));
  client->Update();
  // The missing 1 shows that `after` was not called for the failed packet, neither in that frame
  // nor in the next: the packet counts as consumed, and the queue goes on with the one behind it.
  EXPECT_EQ(seen, (std::vector<uint32_t>{30300, 30301}));
}

TEST_F(NetClientTest, OwnerCallbacksHearAttemptsAndCloses) {
  auto client = MakeClient(ClientType::Game);
  std::vector<std::string> heard;
  client->ConnectEvent = [&](Net::NetClient& c, bool ok, const std::string& text) {
    heard.push_back(std::to_string(c.clientType) + (ok ? " ok " : " failed ") + text);
  };
  client->CloseEvent = [&](Net::NetClient&) { heard.push_back("closed"); };
  ConnectAndWait(*client, ClientType::Game);
  client->Close();
  ASSERT_TRUE(PumpUntil(*client, [&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (std::vector<std::string>{"0 ok 连接成功", "closed"}));
  // Without a session both values read -1.
  EXPECT_EQ(client->delay(), -1);
  EXPECT_EQ(client->waitHeartBeat(), -1);
}

// A Game or Map link that drops: with the server refusing for good, the
// client gives up 30 s after the drop and tries no more; a server back
// inside that bound is reconnected to as before.
TEST_F(NetClientTest, AGameOrMapLinkGivesUpThirtySecondsAfterTheDropUnlessTheServerIsBack) {
  // One run of the scenario. A server that comes back after 24 s leaves time for one more of the 5
  // s retries before the 30 s bound.
  struct Case {
    ClientType kind;
    double backAfter;  // seconds after the drop, or < 0: never
  };
  for (const Case c :
       {Case{ClientType::Game, -1}, Case{ClientType::Map, -1}, Case{ClientType::Game, 24}, Case{ClientType::Map, 24}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " back after " + std::to_string(c.backAfter));
    // The recorder belongs to the fixture and is shared by all four cases, so events of the
    // previous case have to go before this one is counted.
    events().clear();
    auto client = MakeClient(c.kind);
    client->SetneedReconnect(true);
    ConnectAndWait(*client, c.kind);
    server.SetRefuseConnections(c.kind, true);
    server.CloseConnection(c.kind);
    ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected(); }));
    const std::string kind = std::to_string(static_cast<int>(c.kind));
    const std::string gaveUp = "Net_GaveUp:" + kind;
    const auto gave = [&] { return std::ranges::count(events(), gaveUp); };
    double elapsed = 0;
    // Steps through the first 29.5 s in halves of a second and expects no giving up at any of
    // them. Each round pumps until no attempt is open before the clock moves again, so a refusal
    // is handled at the time it happened and attempts do not run into the 8 s limit.
    for (; elapsed < 29.5; elapsed += 0.5) {
      if (c.backAfter >= 0 && elapsed >= c.backAfter) server.SetRefuseConnections(c.kind, false);
      Step(0.5);
      ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connecting; }));
      ASSERT_EQ(gave(), 0) << "at " << elapsed;
    }
    if (c.backAfter >= 0) {
      EXPECT_TRUE(client->connected());
      EXPECT_TRUE(client->needReconnect());
    }
    // Goes on to 60 s, well past the bound, to show that giving up is announced exactly once and
    // that no attempt follows it.
    for (; elapsed < 60; elapsed += 0.5) {
      Step(0.5);
      ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connecting; }));
    }
    if (c.backAfter >= 0) {
      EXPECT_EQ(gave(), 0);
      EXPECT_TRUE(client->connected());
    } else {
      EXPECT_EQ(gave(), 1);
      // Giving up switches reconnects off and clears the due time, so the client stays idle until
      // somebody asks for a connection again.
      EXPECT_FALSE(client->needReconnect());
      EXPECT_FALSE(client->connected());
      EXPECT_EQ(client->nextConnectTime, Net::NetClient::NoConnectDue);
      EXPECT_TRUE(log->Contains("#网络# type=" + kind + ",30秒未能重连，放弃"));
    }
    server.SetRefuseConnections(c.kind, false);
    // Switched off before the Close so that the close does not schedule a reconnect. The final
    // Update lets the client handle the close before the next case starts with a new client on the
    // same server.
    client->SetneedReconnect(false);
    client->Close();
    client->Update();
  }
}

}  // namespace
