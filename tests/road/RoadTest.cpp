// The main road as scripts/run plays it (content/sandbox/road.play), once,
// with the client on the stepped clock: every step ends, in the script's
// order, and the game server saw the road's packets (the login, the role
// entered, the map login with the sandbox's token, the joystick walk's
// moves, the auto-path's trip to the boss NPC); at the end the pet window
// showed the two pets and the client went back to the login window.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "protocol/PbID.h"
#include "protocol/map/map.pb.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The step names of a play script, in order.
std::vector<std::string> StepNames(const fs::path& script) {
  std::vector<std::string> names;
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name && !name.starts_with('#')) names.push_back(name);
  }
  return names;
}

// The sandbox's update server and web back-end as their own program, its
// output in a file; stopped when the test ends.
class SandboxHttp {
 public:
  SandboxHttp(const fs::path& root, const fs::path& log) : log_(log) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::freopen(log.c_str(), "w", stdout);
      ::dup2(::fileno(stdout), 2);
      const std::string backend = std::string(MIRVALE_SANDBOX_DIR) + "/backend.json";
      ::execl(MIRVALE_SANDBOX_HTTP, MIRVALE_SANDBOX_HTTP, "--root", root.c_str(), "--backend-script", backend.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~SandboxHttp() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // "update <url>" and "backend <url>", once the program printed both.
  bool WaitForUrls(std::string* update, std::string* backend) const {
    const std::regex updateLine("(^|\n)update (\\S+)"), backendLine("(^|\n)backend (\\S+)");
    return fixtures::GameServer::WaitFor([&] {
      const std::string text = ReadAll(log_);
      std::smatch u, b;
      if (!std::regex_search(text, u, updateLine) || !std::regex_search(text, b, backendLine)) return false;
      *update = u[2];
      *backend = b[2];
      return true;
    });
  }

 private:
  fs::path log_;
  pid_t pid_ = -1;
};

// One trip of the own role: its moves and the stop that ended it.
struct Trip {
  std::vector<Pb::Map_UnitMove> moves;
  Pb::Map_UnitStop stop;
};

// The own role's ended trips, in the order the map server saw them.
std::vector<Trip> Trips(const fixtures::GameServer& server, int64_t role) {
  std::vector<Trip> trips(1);
  for (const auto& packet : server.Received(ClientType::Map)) {
    const int size = static_cast<int>(packet.body.size());
    if (packet.id == fixtures::MapScript::kMapRoleMove) {
      Pb::Map_UnitMove move;
      if (move.ParseFromArray(packet.body.data(), size) && move.id() == role) trips.back().moves.push_back(move);
    } else if (packet.id == fixtures::MapScript::kMapRoleStop) {
      Pb::Map_UnitStop stop;
      if (!stop.ParseFromArray(packet.body.data(), size) || stop.id() != role) continue;
      trips.back().stop = stop;
      trips.emplace_back();
    }
  }
  trips.pop_back();  // moves without a stop yet
  return trips;
}

using ClientRun = engine::testing::CommandRun;

ClientRun RunClient(const std::string& arguments) {
  return engine::testing::RunCommand("'" MIRVALE_EXE "' " + arguments + " 2>&1");
}

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("road");
    ASSERT_FALSE(folder_.empty());
    // The sandbox's update tree, its server lists naming this test's game
    // server.
    fs::copy(fs::path(MIRVALE_SANDBOX_DIR) / "update", folder_ / "update", fs::copy_options::recursive);
    const std::string port = std::to_string(server_.port(ClientType::Game));
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / "update")) {
      if (!entry.is_regular_file() || entry.path().filename().string().find("_server_") == std::string::npos) continue;
      const std::string text = std::regex_replace(ReadAll(entry.path()), std::regex("\"IPPort\": *9100"),
                                                  "\"IPPort\": " + port);
      std::ofstream(entry.path()) << text;
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fixtures::GameServer server_;
  fs::path folder_;
};

TEST_F(RoadTest, TheRoadPlaysThroughInOrderAndTheSandboxSeesItsPackets) {
  fixtures::SandboxWorld world(server_, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  SandboxHttp http(folder_ / "update", folder_ / "http.log");
  std::string update, backend;
  ASSERT_TRUE(http.WaitForUrls(&update, &backend)) << ReadAll(folder_ / "http.log");

  const fs::path script = fs::path(MIRVALE_SANDBOX_DIR) / "road.play";
  const ClientRun run = RunClient("--package '" MIRVALE_BUILD_DIR "/package' --persistent '" +
                                  (folder_ / "persistent").string() + "' --update-url " + update + " --gm-url " +
                                  backend + " --stepped --frames 6000 --game-log --play '" + script.string() +
                                  "' --snapshots '" + (folder_ / "pictures").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Every step's line, in the script's order, and the total.
  std::vector<std::string> ended;
  const std::regex stepLine("(^|\n)step (\\S+): [0-9]+ frames, ");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), stepLine); it != std::sregex_iterator();
       ++it)
    ended.push_back((*it)[2]);
  const std::vector<std::string> names = StepNames(script);
  EXPECT_EQ(ended, names) << run.output;
  EXPECT_NE(run.output.find("play: " + std::to_string(names.size()) + " of " + std::to_string(names.size()) +
                            " steps in "),
            std::string::npos)
      << run.output;

  // The login and the entered role.
  const fixtures::SandboxWorld::Description& sandbox = world.description();
  EXPECT_EQ(world.account().Logins().size(), 1u);
  const auto enters = world.account().EnterGames();
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].id(), sandbox.role.id);
  // The map login with the sandbox's token.
  const auto logins = world.map()->Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].mapid(), sandbox.mapInstance);
  EXPECT_EQ(logins[0].userid(), sandbox.role.id);
  EXPECT_EQ(logins[0].token(), sandbox.mapToken);
  // The own role's trips on the map, each its moves and the stop that
  // ended it: the joystick walk (held up, away from the camera: each move
  // further along), then the auto-path to the boss NPC, which stops beside
  // it, within the trip's stop distance.
  const auto trips = Trips(server_, sandbox.role.id);
  ASSERT_GE(trips.size(), 2u) << run.output;
  const Trip& walk = trips[0];
  ASSERT_GE(walk.moves.size(), 2u) << run.output;
  for (size_t i = 1; i < walk.moves.size(); ++i)
    EXPECT_GT(walk.moves[i].nextpos().z(), walk.moves[i - 1].nextpos().z()) << "move " << i;
  const fixtures::SandboxWorld::Npc& boss = sandbox.npcs.at(0);
  const auto toBoss = [&](const Pb::Vector3& p) { return std::hypot(p.x() - boss.x, p.z() - boss.z); };
  const Trip& guide = trips[1];
  EXPECT_FALSE(guide.moves.empty());
  EXPECT_GT(toBoss(walk.stop.pos()), 4.0f);
  EXPECT_LE(toBoss(guide.stop.pos()), 2.5f) << guide.stop.ShortDebugString();

  // The road's end: the pet window showed the sandbox's two pets in its
  // line-up; the account switch took the client back through the update
  // check (the version file asked for once more) to the login window
  // (the single login above: it did not log in again).
  ASSERT_EQ(sandbox.pets.size(), 2u);
  const std::string shown = "step lineup: ";
  const size_t lineup = run.output.find(shown);
  ASSERT_NE(lineup, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(", pets " + std::to_string(sandbox.pets[0].id) + ", " + std::to_string(sandbox.pets[1].id) +
                                "\n",
                            lineup),
            std::string::npos)
      << run.output;
  // The sandbox prints what it served a moment later.
  const auto versionChecks = [&] {
    const std::string served = ReadAll(folder_ / "http.log");
    size_t n = 0;
    for (size_t at = served.find("checkversion.json"); at != std::string::npos;
         at = served.find("checkversion.json", at + 1))
      ++n;
    return n;
  };
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return versionChecks() >= 2; })) << ReadAll(folder_ / "http.log");
  EXPECT_EQ(versionChecks(), 2u);
  EXPECT_NE(run.output.find("ChangeUserCallback_Do:"), std::string::npos) << run.output;
  // Pictures ("NNN-<window>.png", numbered as taken) of the HUD, the pet
  // window and the login window the road ends on, taken before the run
  // stopped, then the last screen.
  std::vector<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(folder_ / "pictures"))
    pictures.push_back(entry.path().filename().string());
  std::sort(pictures.begin(), pictures.end());
  const auto taken = [&](const std::string& window) {
    return std::count_if(pictures.begin(), pictures.end(),
                         [&](const std::string& file) { return file.substr(4) == window + ".png"; });
  };
  ASSERT_GE(pictures.size(), 3u);
  EXPECT_EQ(pictures.back().substr(4), "last.png");
  EXPECT_EQ(pictures[pictures.size() - 2].substr(4), "WinLogin.png") << "the road's last window";
  EXPECT_EQ(taken("WinLogin"), 2) << "the login window before the road and at its end";
  EXPECT_EQ(taken("WinPet"), 1);
  EXPECT_GE(taken("WinHome"), 1);
}

}  // namespace
