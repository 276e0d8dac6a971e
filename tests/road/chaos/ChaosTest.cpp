// The road under faults, a fixed sample of the matrix (scripts/chaos runs
// all of it): each pair plays the road with one link cut as its step
// starts and refused for 8 s, and must end recovered or said so; a failed
// pair names its link, its step and what the step waited for.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <string>
#include <vector>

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

// Every step of the road once, the links in rotation among those open at
// it, the battle's steps with the battle link (the picture and look-only
// steps minimap, after, hud and looked left to scripts/chaos).
const char* const kSample[] = {
    "web@start",      "web@notices",   "web@login",     "game@press",     "web@enter",      "game@map",
    "map@still",      "web@walk",      "game@city",     "map@guide",      "web@challenge",  "game@asked",
    "map@confirm",    "battle@battle", "battle@skill0", "battle@settle",  "battle@fight",   "battle@skill1",
    "battle@capture", "battle@aim",    "battle@throw",  "battle@caught",  "battle@leave",   "battle@won",
    "web@back",       "game@plates",   "map@reward",    "map@read2",      "web@handin",
    "game@userinfo",    "web@home",       "game@rest",      "map@unfold",
    "game@pets",      "map@petwindow", "web@lineup",    "game@look",      "map@petback",    "game@bagrow",
    "web@bag",        "game@bagwindow", "web@bagback",    "game@switch",    "map@again",
    "web@relogin",
};

class ChaosSampleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ChaosSampleTest, TheRoadRecoversOrSaysSo) {
  const std::string name = GetParam();
  road::ChaosPair pair{name.substr(0, name.find('@')), name.substr(name.find('@') + 1)};
  const auto steps = road::StepNames(std::filesystem::path(MIRVALE_SANDBOX_DIR) / "road.play");
  ASSERT_NE(std::find(steps.begin(), steps.end(), pair.step), steps.end()) << "the road has no step " << pair.step;
  road::ScratchFolder folder("chaos");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayWithDrop(pair, folder.path);
  EXPECT_TRUE(run.dropped) << name << ": the run never reached the step\n" << run.output;
  EXPECT_NE(run.outcome, road::ChaosOutcome::Failed) << name << ": " << run.detail << "\n" << run.output;
}

std::string PairName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '@', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sample, ChaosSampleTest, ::testing::ValuesIn(kSample), PairName);

}  // namespace
