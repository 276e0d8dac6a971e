// The executable run as a process from a folder that holds nothing of the
// client: without options it finds the package the build packs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

struct ClientRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Runs the executable with `arguments` in `folder`.
ClientRun RunClient(const std::filesystem::path& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.string() + "' && '" MIRVALE_EXE "' " + arguments + " 2>&1";
  ClientRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("app");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
};

TEST_F(ExecutableTest, TheBareExecutableRunsOnTheBuildsPackage) {
  const ClientRun run = RunClient(folder_, "--frames 10");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string build = std::filesystem::weakly_canonical(MIRVALE_BUILD_DIR).string();
  EXPECT_NE(run.output.find("mirvale: package " + build + "/package, persistent " + build + "/persistent"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("has no launcher.json"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "nothing is written to the working folder";
}

TEST_F(ExecutableTest, AnExplicitPackageFolderStillWins) {
  const ClientRun run = RunClient(folder_, "--frames 10 --package empty --persistent persistent");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the package has no launcher.json"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("mirvale: package " + std::filesystem::weakly_canonical(folder_).string() + "/empty"),
            std::string::npos)
      << run.output;
}

}  // namespace
