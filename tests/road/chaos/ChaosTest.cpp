// The road under faults, a fixed sample of the matrix (scripts/chaos runs
// all of it): each pair plays the road with one link cut as its step
// starts and refused for 8 s, and must end recovered or said so; a failed
// pair names its link, its step and what the step waited for.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <fstream>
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

// The pairs come from the script alone: game, map and web at each step,
// the battle link from the step before the battle window to the step after
// the battle's end.
TEST(ChaosFixtureTest, ThePairsAreReadFromTheScript) {
  road::ScratchFolder folder("chaos-pairs");
  ASSERT_FALSE(folder.path.empty());
  const std::filesystem::path script = folder.path / "road.play";
  std::ofstream(script) << "# a comment\n"
                           "walk   joystick up 1\n"
                           "ok     tap MessageBox group/btn_ok\n"
                           "\n"
                           "battle window WinBattle\n"
                           "skill  skill 0\n"
                           "won    finish won\n"
                           "back   map\n"
                           "home   window WinHome\n";
  std::vector<std::string> names;
  for (const road::ChaosPair& pair : road::ScriptPairs(script)) names.push_back(pair.Name());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "game@walk",  "map@walk",   "web@walk",   "game@ok",   "map@ok",      "battle@ok",
                       "web@ok",     "game@battle", "map@battle", "battle@battle", "web@battle", "game@skill",
                       "map@skill",  "battle@skill", "web@skill", "game@won",  "map@won",     "battle@won",
                       "web@won",    "game@back",  "map@back",   "battle@back", "web@back",  "game@home",
                       "map@home",   "web@home"}));
}

// A sample of the matrix, chosen from its results: every link, a game, a
// map and a web pair in each stretch of fifty steps of the road, the
// battle's link at its steps, each answer the client gives to a lost link
// once (the login window, the connect failure's tip, the update check's
// box), and the pairs whose recovery once went wrong: a donation and a
// bag's chest after a new role login or a map link lost as it was tapped.
const char* const kSample[] = {
    "game@start", "web@start", "game@notices", "web@notices", "battle@battle", "battle@skill0", "battle@throw",
    "map@leave", "battle@won", "game@taskpic", "map@adornpic", "web@pets", "map@items", "game@looked", "map@filter",
    "map@echoed", "web@overlay", "game@socialin", "map@famlook", "web@famhelplook", "game@camppetpic",
    "map@campcountpic", "web@campleave", "game@rankload", "map@clubempic", "web@togetherpic", "game@donatesend",
    "game@trainerclose", "map@roadgone", "game@drawn", "web@praysload", "game@honourgone", "map@exgone",
    "web@gachasure", "game@activityinfoclose", "map@carnival5", "web@limitpoolback", "game@airdroplook",
    "map@explorelook", "web@tidbittab",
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
