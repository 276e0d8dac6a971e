// ClientNetManager: the three clients, registration, the per-frame pump and
// the heartbeat thread (stepped, not slept).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "net/Messenger.h"
#include "net/NetSettle.h"
#include "net/NetTestSupport.h"
#include "fixtures/gameserver/NetRest.h"

namespace {

using fixtures::GameServer;

class ClientNetManagerTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ticker = UseSteppedHeartbeat();
  }
  // Points a client of the manager at the fake server and connects it.
  std::shared_ptr<Net::NetClient> Connect(ClientType kind) {
    auto client = ClientNetManager::Singleton().GetClient(kind);
    client->ip = "127.0.0.1";
    client->port = server.port(kind);
    ConnectAndWait(*client, kind);
    return client;
  }
  std::shared_ptr<Net::SteppedHeartbeatTicker> ticker;
};

TEST_F(ClientNetManagerTest, FirstUseCreatesTheThreeClientsOnce) {
  EXPECT_EQ(ClientNetManager::Instance(), nullptr);
  auto& manager = ClientNetManager::Singleton();
  EXPECT_EQ(&ClientNetManager::Singleton(), &manager);
  EXPECT_TRUE(manager.runheartbeat);
  const auto game = manager.FindClient(ClientType::Game);
  ASSERT_NE(game, nullptr);
  EXPECT_NE(manager.FindClient(ClientType::Battle), nullptr);
  EXPECT_NE(manager.FindClient(ClientType::Map), nullptr);
  EXPECT_EQ(manager.GetClient(ClientType::Game), game);
  EXPECT_EQ(game->protocol, Net::ProtocolType::TCP);
  EXPECT_EQ(game->clientType, 0);
  EXPECT_EQ(manager.GetClient(ClientType::Map)->clientType, 2);
  // Nothing was sent or connected while starting.
  EXPECT_EQ(server.connectionCount(ClientType::Game), 0);
}

TEST_F(ClientNetManagerTest, TheHeartbeatThreadChecksEveryClientWhenStepped) {
  auto game = Connect(ClientType::Game);
  auto map = Connect(ClientType::Map);
  ASSERT_TRUE(ticker->Step());
  ASSERT_TRUE(WaitFor([&] {
    return server.heartbeatCount(ClientType::Game) == 1 && server.heartbeatCount(ClientType::Map) == 1;
  }));
  // Unanswered from now on: the thread's check more than 3 s later closes.
  server.SetAnswerHeartbeats(false);
  ASSERT_TRUE(WaitFor([&] { return game->session()->heartBeatBack && map->session()->heartBeatBack; }));
  Step(5.5);
  ASSERT_TRUE(ticker->Step());
  ASSERT_TRUE(WaitFor([&] { return server.heartbeatCount(ClientType::Game) == 2; }));
  Step(3.5);
  ASSERT_TRUE(ticker->Step());
  EXPECT_FALSE(game->session()->connected());
  EXPECT_FALSE(map->session()->connected());
  ClientNetManager::Singleton().Update();
  EXPECT_FALSE(game->connected());
  EXPECT_FALSE(map->connected());
}

// A map server that stops reading fills the map link's buffers until its
// send waits (up to the send time-out). Every link's sends go one at a time,
// so the game link's send waits for the map's to end; the links still read,
// and another link closes.
TEST_F(ClientNetManagerTest, AMapServerThatStopsReadingHoldsUpTheOtherLinksSendsButNotTheirReads) {
  auto game = Connect(ClientType::Game);
  auto map = Connect(ClientType::Map);
  auto battle = Connect(ClientType::Battle);
  auto mapSession = map->session();
  server.SetReading(ClientType::Map, false);
  Net::NetSession::SendTimeoutMs = 20000;  // longer than the test: the server's reading ends the wait
  std::atomic<bool> stop{false};
  std::atomic<int> mapResult{0};
  std::thread sender([&] {
    const std::vector<uint8_t> big(256 * 1024, 0x5a);
    while (!stop && mapResult == 0) {
      auto packet = nettest::Packet(1010002, big);
      mapResult = mapSession->SendPacket(*packet);
    }
  });
  ASSERT_TRUE(WaitFor([&] { return mapSession->sendWaiting(); })) << "the map's send never had to wait";

  // The game link's send waits behind the map's...
  std::atomic<int> gameResult{-1};
  std::thread gameSender([&] {
    auto packet = nettest::Packet(30300, nettest::Bytes({1, 2, 3}));
    gameResult = game->session()->SendPacket(*packet);
  });
  // ...while the game link reads.
  server.Send(ClientType::Game, 30301);
  EXPECT_TRUE(WaitFor([&] { return game->session()->pendingEventCount() == 1; }));
  // A link closing meanwhile does not stop the io thread: the game link still reads.
  battle->Close();
  EXPECT_TRUE(WaitFor([&] { return !server.connectionOpen(ClientType::Battle, 1); }));
  server.Send(ClientType::Game, 30302);
  EXPECT_TRUE(WaitFor([&] { return game->session()->pendingEventCount() == 2; }));
  EXPECT_TRUE(mapSession->sendWaiting());
  EXPECT_EQ(gameResult, -1) << "the game's send went out while the map's waited";
  EXPECT_TRUE(server.Received(ClientType::Game).empty());

  // The map's send ends once the server reads again; the game's follows.
  stop = true;
  server.SetReading(ClientType::Map, true);
  sender.join();
  gameSender.join();
  EXPECT_EQ(mapResult, 0) << "the map's send went through once the server read again";
  EXPECT_EQ(gameResult, 0);
  EXPECT_TRUE(WaitFor([&] { return server.Received(ClientType::Game).size() == 1; }));
}

TEST_F(ClientNetManagerTest, UpdatePumpsTheClientsInIndexOrder) {
  auto game = Connect(ClientType::Game);
  auto map = Connect(ClientType::Map);
  auto battle = Connect(ClientType::Battle);
  std::vector<std::string> order;
  auto record = [&](std::string name) {
    return Net::NetClient::PacketHandler([&order, name](const std::shared_ptr<Net::NetPacket>&) { order.push_back(name); });
  };
  auto& manager = ClientNetManager::Singleton();
  manager.RegisterMessageHandler(ClientType::Map, 1010002, record("map"));
  manager.RegisterMessageHandler(ClientType::Battle, 1020002, record("battle"));
  manager.RegisterMessageHandler(ClientType::Game, 30300, record("game"));
  server.Send(ClientType::Map, 1010002);
  server.Send(ClientType::Battle, 1020002);
  server.Send(ClientType::Game, 30300);
  ASSERT_TRUE(WaitFor([&] {
    return game->session()->pendingEventCount() == 1 && map->session()->pendingEventCount() == 1 &&
           battle->session()->pendingEventCount() == 1;
  }));
  manager.Update();
  EXPECT_EQ(order, (std::vector<std::string>{"game", "battle", "map"}));
}

// A stepped run settles the network before each client's pump: the pump
// right after a request takes in the answer the server sent a moment later,
// with what followed it, and a connection that answer's handler opened is
// up by the next client's pump (the battle link a battle's notice on the
// game link opens). Settled by a quiet time, the answer must come within
// it; settled by the sandbox's rest port, it may come however late.
TEST_F(ClientNetManagerTest, SettledPumpsTakeInWhatTheServerSentAfterARequest) {
  struct Case {
    const char* name;
    std::chrono::milliseconds answerAfter;
    bool restPort;
  };
  for (const Case& c : {Case{"quiet time", std::chrono::milliseconds(30), false},
                        Case{"rest port", std::chrono::milliseconds(250), true}}) {
    SCOPED_TRACE(c.name);
    auto game = Connect(ClientType::Game);
    auto battle = ClientNetManager::Singleton().GetClient(ClientType::Battle);
    battle->ip = "127.0.0.1";
    battle->port = server.port(ClientType::Battle);
    server.OnPacket(ClientType::Game, 30300, [&c](GameServer& s, const GameServer::Packet&) {
      std::this_thread::sleep_for(c.answerAfter);
      s.Send(ClientType::Game, 30301);
      std::this_thread::sleep_for(c.answerAfter);
      s.Send(ClientType::Game, 30302);
    });
    int answers = 0, notices = 0;
    const Net::NetClient::PacketHandler answered([&](const std::shared_ptr<Net::NetPacket>&) {
      ++answers;
      battle->Connect();
    });
    const Net::NetClient::PacketHandler noticed([&](const std::shared_ptr<Net::NetPacket>&) { ++notices; });
    ClientNetManager::Singleton().RegisterMessageHandler(ClientType::Game, 30301, answered);
    ClientNetManager::Singleton().RegisterMessageHandler(ClientType::Game, 30302, noticed);
    std::optional<fixtures::RestReporter> rest;
    if (c.restPort) {
      rest.emplace();
      Net::NetSettle::EnableRest(rest->port(), std::chrono::milliseconds(5000));
    } else {
      Net::NetSettle::Enable(std::chrono::milliseconds(60), std::chrono::milliseconds(2000));
    }
    struct Off {
      ~Off() { Net::NetSettle::Disable(); }
    } off;
    auto request = nettest::Packet(30300);
    ASSERT_EQ(game->session()->SendPacket(*request), 0);
    ClientNetManager::Singleton().Update();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(battle->connected());
    ClientNetManager::Singleton().UnRegisterMessageHandler(ClientType::Game, 30301, answered);
    ClientNetManager::Singleton().UnRegisterMessageHandler(ClientType::Game, 30302, noticed);
    battle->Close();
    ASSERT_TRUE(PumpUntil(*battle, [&] { return !battle->connected(); }));
  }
}

TEST_F(ClientNetManagerTest, RegisteringACommandListTwiceAddsEachHandlerOnce) {
  int calls = 0;
  Net::NetClient::PacketHandler handler([&](const std::shared_ptr<Net::NetPacket>&) { ++calls; });
  const std::vector<CommandInfo> commands = {{ClientType::Game, 30300, handler}, {ClientType::Map, 1010002, handler}};
  ClientNetManager::Singleton().Clear();
  EXPECT_EQ(ClientNetManager::Singleton().FindClient(ClientType::Map), nullptr);
  ClientNetManager::RegisterCommands(commands);
  ClientNetManager::RegisterCommands(commands);
  auto& manager = ClientNetManager::Singleton();
  ASSERT_NE(manager.FindClient(ClientType::Map), nullptr);  // created by the registration
  EXPECT_EQ(manager.GetClient(ClientType::Game)->Handlers[30300].size(), 1u);
  EXPECT_EQ(manager.GetClient(ClientType::Map)->Handlers[1010002].size(), 1u);
  ClientNetManager::UnRegisterCommands(commands);
  EXPECT_TRUE(manager.GetClient(ClientType::Game)->Handlers[30300].empty());
  EXPECT_TRUE(manager.GetClient(ClientType::Map)->Handlers[1010002].empty());
  ClientNetManager::UnRegisterCommands(commands);  // nothing left: no effect
}

TEST_F(ClientNetManagerTest, UnregisteringWithoutAManagerDoesNotCreateOne) {
  ClientNetManager::UnRegisterCommands({{ClientType::Game, 30300, {}}});
  EXPECT_EQ(ClientNetManager::Instance(), nullptr);
}

TEST_F(ClientNetManagerTest, CloseClientAndNotReconnectLeavesTheClientDown) {
  auto game = Connect(ClientType::Game);
  game->SetneedReconnect(true);
  ClientNetManager::Singleton().CloseClientAndNotReconnect(ClientType::Game);
  ASSERT_TRUE(PumpUntil(*game, [&] { return !game->connected(); }));
  Step(10);
  ClientNetManager::Singleton().Update();
  EXPECT_FALSE(game->connecting);
  EXPECT_EQ(server.connectionCount(ClientType::Game), 1);
}

TEST_F(ClientNetManagerTest, OnGameClientCloseReactsToTheGameClientOnly) {
  int resets = 0;
  Messenger::Listener listener;
  listener.AddListener<>(ClientNetManager::kGameLinkLostEvent, Messenger::Callback<>([&] { ++resets; }));
  auto& manager = ClientNetManager::Singleton();
  manager.OnGameClientClose(*manager.GetClient(ClientType::Map));
  manager.OnGameClientClose(*manager.GetClient(ClientType::Battle));
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(log->Contains("#网络# 大厅断开"));
  manager.OnGameClientClose(*manager.GetClient(ClientType::Game));
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(log->Contains("#网络# 大厅断开"));
  listener.RemoveAllListener();
}

TEST_F(ClientNetManagerTest, ShutdownStopsTheHeartbeatThreadAndClosesTheClients) {
  auto game = Connect(ClientType::Game);
  ClientNetManager::Shutdown();
  EXPECT_EQ(ClientNetManager::Instance(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return !server.connectionOpen(ClientType::Game, 1); }));
}

}  // namespace
