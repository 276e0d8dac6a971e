// The client's end: run to the login window and quit, and play the road to
// the map entry and quit there (a role entered, its record, the feature
// models, the controllers, the map scene and its actors all held when the
// process ends). Each run exits 0 and prints no sanitizer report. The road's
// tests run again in the instrumented build (scripts/sanitize), where a use
// of a destroyed static, a double free or a leak at exit is a report.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/SandboxWorld.h"
#include "road/SandboxRoad.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ShutdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("shutdown");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // What a sanitizer writes when it reports.
  static void ExpectNoReport(const std::string& output) {
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "})
      EXPECT_EQ(output.find(report), std::string::npos) << report << "\n" << output;
  }

  fs::path folder_;
};

TEST_F(ShutdownTest, TheClientQuitsCleanlyAtTheLoginWindowAndOnTheMap) {
  struct Case {
    const char* name;
    const char* until;
    const char* reached;
  };
  const Case cases[] = {{"login window", "login", "step login: "}, {"map entry", "map", "step map: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::GameServer server;
    fixtures::SandboxWorld world(server,
                                 fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
    fs::create_directories(folder_ / c.until);
    road::Sandbox runner(folder_ / c.until, server.port(ClientType::Game));
    ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
    const engine::testing::CommandRun run =
        runner.Play(fs::path(MIRVALE_SANDBOX_DIR) / "road.play", std::string("--until ") + c.until);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.reached), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mirvale: stopped after"), std::string::npos) << run.output;
    ExpectNoReport(run.output);
  }
}

}  // namespace
