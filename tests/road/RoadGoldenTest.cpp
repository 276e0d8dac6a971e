// The road's pictures against their kept references (tests/golden/road; its
// README says what they show and how they are kept): the main road played
// once on the stepped clock, as the road test plays it, each picture it
// leaves compared with the reference of its name. A changed picture, one
// without a reference and a reference no picture matched fail, naming the
// difference pictures written into <build>/Testing/Temporary/road-golden.
//
// With MIRVALE_UPDATE_GOLDEN=1 in the environment the test replaces the
// references with the road's pictures instead (scripts/update-golden runs
// it so).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "road/GoldenPictures.h"
#include "road/SandboxRoad.h"

namespace {

namespace fs = std::filesystem;

TEST(RoadGoldenTest, TheRoadsPicturesMatchTheirKeptReferences) {
  fixtures::GameServer server;
  fixtures::SandboxWorld world(server, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  road::ScratchFolder folder("golden");
  ASSERT_FALSE(folder.path.empty());
  road::Sandbox runner(folder.path, server.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
  const fs::path pictures = folder.path / "pictures";
  const engine::testing::CommandRun run =
      runner.Play(fs::path(MIRVALE_SANDBOX_DIR) / "road.play", "--snapshots '" + pictures.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const fs::path references = MIRVALE_GOLDEN_DIR;
  if (const char* update = std::getenv("MIRVALE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    const std::vector<std::string> written = golden::WriteReferences(pictures, references);
    std::printf("golden: %zu references written to %s\n", written.size(), references.c_str());
    EXPECT_FALSE(written.empty());
    return;
  }
  const std::vector<std::string> faults = golden::CheckAgainstReferences(
      pictures, references, fs::path(MIRVALE_BUILD_DIR) / "Testing" / "Temporary" / "road-golden", {});
  std::string report;
  for (const std::string& fault : faults) report += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of the road's pictures do not match their references "
                              << "(scripts/update-golden keeps the road's pictures as the new references):" << report;
}

}  // namespace
