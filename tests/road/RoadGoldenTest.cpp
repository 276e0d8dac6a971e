// The road's pictures looked at: the main road played once on the stepped
// clock, as the road test plays it, and
// - each picture it leaves compared with the reference of its name
//   (tests/golden/road; its README says what they show and how they are
//   kept). A changed picture, one without a reference and a reference no
//   picture matched fail, naming the difference pictures written into
//   <build>/Testing/Temporary/road-golden;
// - the client's screen check on the windows of every picture (texts under
//   an image drawn after them, texts past their boxes, icons drawn with no
//   picture or as a flat placeholder, see-through panels) held against the findings kept on purpose
//   in tests/road/screen-check-kept.txt: a finding not kept fails, and so
//   does a kept one the road no longer shows.
// One test, so that the road is played once under ctest too.
//
// With MIRVALE_UPDATE_GOLDEN=1 in the environment the test replaces the
// references with the road's pictures instead, and only prints what the
// screen check found beyond the kept findings (scripts/update-golden runs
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
#include "road/ScreenFindings.h"

namespace {

namespace fs = std::filesystem;

// The screen check's findings in `checked` that are not as kept, a line
// each; a file that does not read is one line too.
std::vector<std::string> UnkeptScreenFindings(const fs::path& checked) {
  std::vector<std::string> errors;
  const auto seen = road::ReadScreenFindings(checked, &errors);
  const auto kept = road::ReadKeptFindings(MIRVALE_SCREEN_CHECK_KEPT, &errors);
  if (!errors.empty()) return errors;
  return road::UnkeptFindings(seen, kept);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(RoadGoldenTest, TheRoadsPicturesMatchTheirReferencesAndShowNoFaultButTheKeptOnes) {
  fixtures::GameServer server;
  fixtures::SandboxWorld world(server, fixtures::SandboxWorld::Load(std::string(MIRVALE_SANDBOX_DIR) + "/world.json"));
  road::ScratchFolder folder("golden");
  ASSERT_FALSE(folder.path.empty());
  road::Sandbox runner(folder.path, server.port(ClientType::Game));
  ASSERT_TRUE(runner.WaitReady()) << runner.httpLog();
  const fs::path pictures = folder.path / "pictures";
  const fs::path checked = folder.path / "screen-check.txt";
  const engine::testing::CommandRun run =
      runner.Play(fs::path(MIRVALE_SANDBOX_DIR) / "road.play",
                  "--snapshots '" + pictures.string() + "' --screen-check '" + checked.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<std::string> findings = UnkeptScreenFindings(checked);
  const fs::path references = MIRVALE_GOLDEN_DIR;
  if (const char* update = std::getenv("MIRVALE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    const std::vector<std::string> written = golden::WriteReferences(pictures, references);
    std::printf("golden: %zu references written to %s\n", written.size(), references.c_str());
    if (!findings.empty())
      std::printf("screen check: %zu findings not as kept in %s:%s\n", findings.size(), MIRVALE_SCREEN_CHECK_KEPT,
                  Lines(findings).c_str());
    EXPECT_FALSE(written.empty());
    return;
  }
  const std::vector<std::string> faults = golden::CheckAgainstReferences(
      pictures, references, fs::path(MIRVALE_BUILD_DIR) / "Testing" / "Temporary" / "road-golden", {});
  EXPECT_TRUE(faults.empty()) << faults.size() << " of the road's pictures do not match their references "
                              << "(scripts/update-golden keeps the road's pictures as the new references):"
                              << Lines(faults);
  EXPECT_TRUE(findings.empty()) << findings.size() << " findings of the screen check are not as kept in "
                                << MIRVALE_SCREEN_CHECK_KEPT
                                << " (mend each, or keep it there with the reason its window draws it so):"
                                << Lines(findings);
}

}  // namespace
