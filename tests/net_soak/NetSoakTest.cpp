// 200 connect / drop / reconnect cycles against the fake game server, with
// the server's packets cut into random pieces, checking that no packet sent
// while connected is lost or changed. Bounded to 60 s of real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

#include "net/NetTestSupport.h"

namespace {

using fixtures::GameServer;

constexpr int kCycles = 200;
constexpr auto kBudget = std::chrono::seconds(60);

std::vector<uint8_t> SeqBody(uint32_t seq, size_t padding) {
  std::vector<uint8_t> body(4 + padding, static_cast<uint8_t>(seq * 31));
  std::memcpy(body.data(), &seq, 4);
  return body;
}
uint32_t SeqOf(std::span<const uint8_t> body) {
  uint32_t seq = 0;
  if (body.size() >= 4) std::memcpy(&seq, body.data(), 4);
  return seq;
}

class NetSoakTest : public nettest::NetTest {};

TEST_F(NetSoakTest, ConnectDropReconnectCyclesLoseNoPacketSentWhileConnected) {
  const auto started = std::chrono::steady_clock::now();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

  auto client = MakeClient(ClientType::Game);
  client->SetneedReconnect(true);
  std::vector<uint32_t> delivered;
  std::vector<std::vector<uint8_t>> bodies;
  client->RegisiterPacketHandler(30300, Net::NetClient::PacketHandler([&](const std::shared_ptr<Net::NetPacket>& p) {
                                   const auto body = p->Body();
                                   delivered.push_back(SeqOf(body));
                                   bodies.emplace_back(body.begin(), body.end());
                                 }));

  uint32_t toClient = 0;
  uint32_t toServer = 0;
  std::vector<std::vector<uint8_t>> expectedBodies;
  client->Connect();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    ASSERT_LT(std::chrono::steady_clock::now() - started, kBudget);
    ASSERT_TRUE(PumpUntil(*client, [&] { return client->connected(); }));
    ASSERT_TRUE(WaitFor([&] { return server.connectionCount(ClientType::Game) == cycle + 1; }));
    client->authenticated = true;

    // The client's requests.
    const int requests = uniform(0, 5);
    for (int i = 0; i < requests; ++i)
      ASSERT_EQ(client->SendPacket(nettest::Packet(30400, SeqBody(++toServer, uniform(0, 64)))), 0);

    // The server's packets as one stream cut at random places.
    std::vector<uint8_t> stream;
    const int packets = uniform(1, 8);
    for (int i = 0; i < packets; ++i) {
      auto body = SeqBody(++toClient, uniform(0, 3000));
      const auto frame = GameServer::Frame(30300, body);
      expectedBodies.push_back(std::move(body));
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    std::vector<size_t> pieces;
    for (size_t left = stream.size(); left > 0;) {
      const size_t n = std::min(left, static_cast<size_t>(uniform(1, random() % 4 == 0 ? 2000 : 40)));
      pieces.push_back(n);
      left -= n;
    }
    ASSERT_TRUE(server.WritePieces(ClientType::Game, stream, pieces));

    // Everything the client sent arrives before the drop is decided.
    ASSERT_TRUE(WaitFor([&] { return server.Received(ClientType::Game).size() == toServer; }));

    switch (uniform(0, 2)) {
      case 0:  // the server hangs up right behind its last packet
        server.CloseConnection(ClientType::Game);
        break;
      case 1: {  // the server dies in the middle of one more packet
        const auto partial = GameServer::Frame(30300, SeqBody(0, 100));
        server.WriteThenClose(ClientType::Game, partial, static_cast<size_t>(uniform(1, 60)));
        break;
      }
      default:  // the client drops once it has everything
        ASSERT_TRUE(PumpUntil(*client, [&] { return delivered.size() == toClient; }));
        client->Close();
        break;
    }
    ASSERT_TRUE(PumpUntil(*client, [&] { return !client->connected() && !client->session(); }));
    ASSERT_EQ(delivered.size(), toClient);
    Step(client->reconnectDelay() + 0.1);
  }

  std::vector<uint32_t> expected(toClient);
  for (uint32_t i = 0; i < toClient; ++i) expected[i] = i + 1;
  EXPECT_EQ(delivered, expected);
  EXPECT_EQ(bodies, expectedBodies);
  const auto received = server.Received(ClientType::Game);
  ASSERT_EQ(received.size(), toServer);
  for (uint32_t i = 0; i < toServer; ++i) EXPECT_EQ(SeqOf(received[i].body), i + 1);
}

}  // namespace
