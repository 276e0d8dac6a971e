// The road under faults, a fixed sample of the matrix (scripts/chaos runs
// all of it): each pair plays the road with one link cut as its step
// starts and refused for 8 s, and must end recovered or said so; a failed
// pair names its link, its step and what the step waited for.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include "road/ChaosRoad.h"

namespace {

// A listener that refuses takes no connection until it listens again.
TEST(ChaosFixtureTest, ARefusedListenerRefusesUntilItListensAgain) {
  fixtures::GameServer server;
  const auto tryConnect = [&] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port(ClientType::Battle));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
  };
  // An open connection, cut as the road's drop cuts it.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.port(ClientType::Battle));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_TRUE(fixtures::GameServer::WaitFor([&] { return server.connected(ClientType::Battle); }));
  server.SetRefuseConnections(ClientType::Battle, true);
  server.CloseConnection(ClientType::Battle);
  ::close(held);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(tryConnect()) << i;
  server.SetRefuseConnections(ClientType::Battle, false);
  EXPECT_TRUE(tryConnect());
}

}  // namespace
