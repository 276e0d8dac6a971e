// The reconnect window: shown on "Net_Connecting", kept while any client is
// still reconnecting, hidden once every listed client has logged in again;
// and once end to end with a real client against the fake game server.

#include <gtest/gtest.h>

#include "TipsTestSupport.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/GameServer.h"
#include "net/ClientNetManager.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "ui/windows/tips/NetConnectWindow.h"

namespace {

using Layer = WindowManager::WindowLayer;
using tipstest::TipsTest;

// Only the beginning of the window's text; the test compares it as a prefix, so whatever follows
// may vary.
constexpr const char* kReconnecting = "正在重新连接服务器";

class NetConnectWindowTest : public TipsTest {
 protected:
  // The stepped ticker is in place before the base set-up runs. The clock can follow the runtime
  // only afterwards, when the base fixture has provided one.
  void SetUp() override {
    ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
    TipsTest::SetUp();
    Net::NetClock::FollowRuntime(runtime());
  }
  // Undoes SetUp from the inside out: clients are shut down before their ticker is taken away, and
  // the clock lets go of the runtime before the base fixture tears it down.
  void TearDown() override {
    ClientNetManager::Shutdown();
    ClientNetManager::SetHeartbeatTicker(nullptr);
    Net::NetClock::UseSteadyClock();
    TipsTest::TearDown();
  }

  // A client that wants to reconnect and has not logged in.
  static std::shared_ptr<Net::NetClient> Reconnecting(ClientType kind) {
    auto client = ClientNetManager::Singleton().GetClient(kind);
    client->SetneedReconnect(true);
    client->authenticated = false;
    return client;
  }
  // Finds the windows by object name among the children of the Top layer, whether active or not,
  // so a hidden window is still counted.
  std::vector<engine::SceneObject*> Windows() {
    std::vector<engine::SceneObject*> found;
    engine::SceneObject* top = layer(Layer::Top);
    for (int i = 0; i < top->childCount(); ++i)
      if (top->GetChild(i)->name() == "Waitting") found.push_back(top->GetChild(i));
    return found;
  }
  // Requires exactly one window. A duplicate makes this false even if both are active.
  bool WindowShown() {
    auto windows = Windows();
    return windows.size() == 1 && windows[0]->activeSelf();
  }
};

// Two clients share one window. It may hide only when neither is left in the list, and leaving the
// list takes a login, not just a connection.
TEST_F(NetConnectWindowTest, OneWindowStaysUntilEveryReconnectingClientHasLoggedIn) {
  auto game = Reconnecting(ClientType::Game);
  auto map = Reconnecting(ClientType::Map);
  Messenger::Broadcast(Net::NetClient::kNetConnecting, static_cast<int>(ClientType::Game));
  Messenger::Broadcast(Net::NetClient::kNetConnecting, static_cast<int>(ClientType::Game));
  Messenger::Broadcast(Net::NetClient::kNetConnecting, static_cast<int>(ClientType::Map));
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(manager()._netConnectWin); }));
  // Three broadcasts leave two entries, because the repeated Game type is not added again. Game is
  // 0 and Map is 2, in order of arrival.
  EXPECT_EQ(manager()._netConnecting._netConnetingWinsByType, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_TRUE(WindowShown());
  EXPECT_FALSE(manager().Mask->activeSelf()) << "no cover";
  NetConnectWindow* win = manager()._netConnectWin.get();
  StepFrames(2);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text has this prefix.
  EXPECT_EQ(win->text->text().rfind(kReconnecting, 0), 0u) << win->text->text();

  // The Game client is back and logged in; the Map client is not yet.
  game->authenticated = true;
  // The authenticated flag is set before the broadcast because it decides the outcome: Game leaves
  // the list here, while the same message for Map below changes nothing visible.
  Messenger::Broadcast(Net::NetClient::kNetConnected, static_cast<int>(ClientType::Game));
  StepFrames(10);
  EXPECT_TRUE(WindowShown()) << "the Map client is still reconnecting";
  EXPECT_EQ(manager()._netConnecting._netConnetingWinsByType, (std::vector<int32_t>{2}));

  // Connected again but not logged in: the window stays.
  Messenger::Broadcast(Net::NetClient::kNetConnected, static_cast<int>(ClientType::Map));
  // Ten frames cover the window's own check, made every fifth frame, so it too must have decided
  // to stay.
  StepFrames(10);
  EXPECT_TRUE(WindowShown());

  map->authenticated = true;
  manager().HideNetConnectWin(static_cast<int>(ClientType::Map));  // as the map's login does
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(Windows().size(), 1u) << "hidden, kept for the next time";

  // The next reconnect shows the same window again.
  game->authenticated = false;
  Messenger::Broadcast(Net::NetClient::kNetConnecting, static_cast<int>(ClientType::Game));
  // No frames are stepped in between: the window is already loaded, so the broadcast itself shows
  // it again.
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(manager()._netConnectWin.get(), win);
}

// Covers the exit without any message: no broadcast and no hide call follows the change of
// needReconnect, so only the window's periodic check can notice it.
TEST_F(NetConnectWindowTest, WindowHidesItselfWhenNoClientIsReconnecting) {
  auto game = Reconnecting(ClientType::Game);
  Messenger::Broadcast(Net::NetClient::kNetConnecting, static_cast<int>(ClientType::Game));
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(manager()._netConnectWin); }));
  StepFrames(10);
  EXPECT_TRUE(WindowShown());
  game->SetneedReconnect(false);  // given up without a login
  // Five consecutive frames are sure to include one fifth frame, whatever the count was when the
  // flag changed.
  StepFrames(5);
  EXPECT_FALSE(WindowShown()) << "its own check every fifth frame";
}

TEST_F(NetConnectWindowTest, RealClientShowsTheWindowWhileItReconnectsAndHidesItAfterItsLogin) {
  // The dropped link and the refused attempt are both logged as errors, and both are wanted here.
  ExpectError("#网络# NetClient.OnClose 0");
  ExpectError("Connection refused");
  fixtures::GameServer server;
  auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
  // Drives the network client once per frame. The pointer is tested since the hook belongs to the
  // runtime and may run while no manager exists.
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
    if (auto* net = ClientNetManager::Instance()) net->Update();
  });
  client->SetneedReconnect(true);
  client->Connect("127.0.0.1", server.port(ClientType::Game));
  // Zero-length frames keep the client updated while the runtime's clock stands still; the socket
  // itself advances in real time.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    Step(0);
    return client->connected();
  }));
  client->authenticated = true;
  EXPECT_TRUE(Windows().empty());

  // The server drops the link and refuses the next attempt.
  server.SetRefuseConnections(ClientType::Game, true);
  // Refusal is switched on before the link is cut; otherwise the client could reconnect at once
  // and the window would have no reason to appear.
  server.CloseConnection(ClientType::Game);
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    Step(0);
    return !client->connected();
  }));
  EXPECT_FALSE(client->authenticated) << "a new link needs a new login";
  // Here the frames carry 0.25 s each, as NetClock follows the runtime and waiting between
  // attempts needs that clock to move.
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    Step(0.25);
    return manager()._netConnectWin && WindowShown();
  })) << "the refused attempt announces the reconnect";

  server.SetRefuseConnections(ClientType::Game, false);
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] {
    Step(0.25);
    return client->connected();
  }));
  StepFrames(10);
  EXPECT_TRUE(WindowShown()) << "connected, not logged in yet";
  client->authenticated = true;  // the login response
  // The login is imitated in two steps, flag first: the hide call keeps the window for a client
  // that is not yet authenticated.
  manager().HideNetConnectWin(static_cast<int>(ClientType::Game));
  EXPECT_FALSE(WindowShown());
}

}  // namespace
