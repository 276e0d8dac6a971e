// The reconnect window's rules: which kinds are listed, when the window may
// hide.

#include "net/NetConnectWindowLogic.h"

#include <gtest/gtest.h>

#include "net/NetTestSupport.h"

namespace {

class NetConnectWindowLogicTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    UseSteppedHeartbeat();
  }
  std::shared_ptr<Net::NetClient> Client(ClientType kind) { return ClientNetManager::Singleton().GetClient(kind); }
  Net::NetConnectWindowLogic logic;
};

TEST_F(NetConnectWindowLogicTest, TheWindowStaysUntilEveryReconnectingClientLoggedInAgain) {
  Client(ClientType::Game)->SetneedReconnect(true);
  Client(ClientType::Map)->SetneedReconnect(true);
  EXPECT_TRUE(logic.NetConnectingShowNetConnectWin(0));
  EXPECT_FALSE(logic.NetConnectingShowNetConnectWin(0));  // listed once
  EXPECT_TRUE(logic.NetConnectingShowNetConnectWin(2));
  EXPECT_EQ(logic._netConnetingWinsByType, (std::vector<int32_t>{0, 2}));

  // Connected but not logged in yet: both stay.
  EXPECT_FALSE(logic.HideNetConnectWin(0));
  Client(ClientType::Game)->authenticated = true;
  EXPECT_FALSE(logic.HideNetConnectWin(0));
  EXPECT_EQ(logic._netConnetingWinsByType, (std::vector<int32_t>{2}));
  // The map connection is given up: the last kind goes, the window hides.
  Client(ClientType::Map)->SetneedReconnect(false);
  EXPECT_TRUE(logic.HideNetConnectWin(2));
  EXPECT_TRUE(logic._netConnetingWinsByType.empty());
}

TEST_F(NetConnectWindowLogicTest, TheWindowHidesOnceNoClientIsStillReconnecting) {
  EXPECT_TRUE(Net::NetConnectWindowLogic::ShouldHide());  // no manager yet
  auto game = Client(ClientType::Game);
  EXPECT_TRUE(Net::NetConnectWindowLogic::ShouldHide());  // nobody wants to reconnect
  game->SetneedReconnect(true);
  EXPECT_FALSE(Net::NetConnectWindowLogic::ShouldHide());
  game->ip = "127.0.0.1";
  game->port = server.port(ClientType::Game);
  ConnectAndWait(*game, ClientType::Game);
  EXPECT_FALSE(Net::NetConnectWindowLogic::ShouldHide());  // connected, not logged in
  game->authenticated = true;
  EXPECT_TRUE(Net::NetConnectWindowLogic::ShouldHide());
  EXPECT_TRUE(Net::NetConnectWindowLogic::IsCheckFrame(10));
  EXPECT_FALSE(Net::NetConnectWindowLogic::IsCheckFrame(11));
}

}  // namespace
