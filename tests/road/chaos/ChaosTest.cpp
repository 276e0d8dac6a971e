// The road under faults, a fixed sample of the matrix (scripts/chaos runs
// all of it): each pair plays the road with one link cut as its step
// starts and refused for 8 s, and must end recovered or said so; a failed
// pair names its link, its step and what the step waited for. And a sample
// of the long outages (scripts/chaos --long runs all of them): the link
// down for 300 s, each pair must recover or answer with a way out that the
// player takes back into play.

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

// The long outages are pairs of the road's matrix: every link at each of
// their steps, the battle link only where the matrix has it.
TEST(ChaosFixtureTest, TheLongOutagesArePairsOfTheRoad) {
  const auto matrix = road::ScriptPairs(std::filesystem::path(MIRVALE_SANDBOX_DIR) / "road.play");
  const auto isPair = [&](const road::ChaosPair& pair) {
    return std::any_of(matrix.begin(), matrix.end(), [&](const road::ChaosPair& p) { return p.Name() == pair.Name(); });
  };
  const auto pairs = road::LongPairs();
  ASSERT_FALSE(pairs.empty());
  for (const road::ChaosPair& pair : pairs) {
    EXPECT_TRUE(isPair(pair)) << pair.Name();
    EXPECT_EQ(pair.seconds, road::kLongOutageSeconds) << pair.Name();
    for (const char* link : {"game", "map", "web"})
      EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(),
                              [&](const road::ChaosPair& p) { return p.step == pair.step && p.link == link; }))
          << link << "@" << pair.step;
  }
  EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](const road::ChaosPair& p) { return p.link == "battle"; }));
}

// What the player can do about the client's answer to a lost link: a box
// has its button, the login window its login (the notice board it opens
// over itself closed first), a tip that leaves the HUD up the map; the
// reconnect window and a tip on any other screen offer nothing.
TEST(ChaosFixtureTest, AnAnswerOffersAWayOutOnlyThroughABoxOrTheLoginWindow) {
  using Kind = road::detail::WayOut::Kind;
  struct Case {
    const char* answer;
    const char* windows;  // the end's list of open windows
    Kind kind;
    std::vector<std::string> taps;
  };
  const Case cases[] = {
      {"box \"网络断开\"", "\nwindow WinHome home/Home\n", Kind::Box, {"tap MessageBox group/btn_ok"}},
      {"the login window", "\nwindow WinLogin commonui/Login\n", Kind::Login, {"tap Login btnLogin"}},
      {"the tip \"连接失败\"",
       "\nwindow WinLogin commonui/Login\nwindow WinNotice commonui/gameBBS\n",
       Kind::Login,
       {"tap WinNotice background/top/close", "tap Login btnLogin"}},
      {"the reconnect window (battle)", "\nwindow WinBattle battle/Battle\n", Kind::None, {}},
      {"the tip \"战斗服连接失败！\"", "\nwindow WinHome homeui/home\n", Kind::Map, {}},
      {"the tip \"连接失败\"", "\nwindow WinBattle battle/Battle\n", Kind::None, {}},
  };
  for (const Case& c : cases) {
    const auto way = road::detail::WayOutOf(c.answer, c.windows);
    EXPECT_EQ(way.kind, c.kind) << c.answer;
    EXPECT_EQ(way.taps, c.taps) << c.answer;
  }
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

// The long outages that the client answers well (scripts/chaos --long
// plays the others): the update check's box taken through the web's
// outage, the login taken again through the game's, a battle whose server
// stays away given up with its tip at each of its stretches, and the web
// down where the road does not need it.
const char* const kLongSample[] = {
    "web@start",    "game@start", "game@press", "battle@battle", "battle@skill0", "battle@capture",
    "battle@throw", "web@battle", "web@throw",  "web@map",       "web@security",
};

class LongOutageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LongOutageTest, ThePlayRecoversOrTakesTheWayOutBackIntoPlay) {
  const std::string name = GetParam();
  road::ChaosPair pair{name.substr(0, name.find('@')), name.substr(name.find('@') + 1), road::kLongOutageSeconds};
  road::ScratchFolder folder("chaos-long");
  ASSERT_FALSE(folder.path.empty());
  const road::ChaosRun run = road::PlayLongOutage(pair, folder.path);
  EXPECT_TRUE(run.dropped) << name << ": the run never reached the step\n" << run.output;
  EXPECT_NE(run.outcome, road::ChaosOutcome::Failed) << name << ": " << run.detail << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Long, LongOutageTest, ::testing::ValuesIn(kLongSample), PairName);

}  // namespace
