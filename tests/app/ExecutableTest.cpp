// The executable run as a process from a folder that holds nothing of the
// client: without options it finds the package the build packs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

using ClientRun = engine::testing::CommandRun;

// Runs the executable with `arguments` in `folder`; stdout and stderr together.
ClientRun RunClient(const std::filesystem::path& folder, const std::string& arguments) {
  // The whole line goes through a shell: `&&` keeps the client from running when the `cd` fails,
  // and relative paths in `arguments` resolve against `folder`. The two paths are quoted, but
  // `arguments` is not, so the shell splits it into words and one string can carry several
  // options.
  return engine::testing::RunCommand("cd '" + folder.string() + "' && '" MIRVALE_EXE "' " + arguments + " 2>&1");
}

// GoogleTest builds a new fixture object for each test, so no test sees files that another one
// left in `folder_`.
class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::testing::MakeTempFolder("app");
    // A fatal failure here makes GoogleTest skip the test body, so no command runs with an empty
    // folder path; TearDown is still called.
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    // With an error code passed in, `remove_all` reports a file system error there instead of
    // throwing, so a folder that cannot be deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
};

TEST_F(ExecutableTest, TheBareExecutableRunsOnTheBuildsPackage) {
  const ClientRun run = RunClient(folder_, "--frames 10");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The client's output is compared as text, so symbolic links and `..` in the configured path are
  // resolved first. The weak form also accepts a path whose last parts do not exist.
  const std::string build = std::filesystem::weakly_canonical(MIRVALE_BUILD_DIR).string();
  EXPECT_NE(run.output.find("mirvale: package " + build + "/package, persistent " + build + "/persistent"),
            std::string::npos)
      << run.output;
  // `find` gives `npos` when the text is absent, so EXPECT_EQ with `npos` asserts absence and
  // EXPECT_NE asserts presence, here and in the tests below.
  EXPECT_EQ(run.output.find("has no launcher.json"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "nothing is written to the working folder";
}

TEST_F(ExecutableTest, AnExplicitPackageFolderStillWins) {
  // The folder has to exist: a missing one is refused with exit code 2, while an existing one
  // without launcher.json gets further and ends with 1.
  std::filesystem::create_directory(folder_ / "empty");
  const ClientRun run = RunClient(folder_, "--frames 10 --package empty --persistent persistent");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the package has no launcher.json"), std::string::npos) << run.output;
  // The option was given as the relative `empty`, yet the line must show the full path under the
  // working folder.
  EXPECT_NE(run.output.find("mirvale: package " + std::filesystem::weakly_canonical(folder_).string() + "/empty"),
            std::string::npos)
      << run.output;
}

TEST_F(ExecutableTest, HelpPrintsTheOptionsAndTheExitCodes) {
  // `--help` comes after a valid `--frames 10` and must still take over the run: usage printed,
  // exit code 0, nothing started.
  const ClientRun run = RunClient(folder_, "--frames 10 --help");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"usage: mirvale [OPTION]...", "--package DIR", "--play FILE", "--until STEP", "--help",
                           "exit codes:", "  4   a play step timed out"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("Launcher:Start"), std::string::npos) << "nothing started: " << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A command line the client cannot follow is refused with the usage before
// anything starts; so is a package folder that is not there.
TEST_F(ExecutableTest, ARefusedCommandLineSaysWhyAndStartsNothing) {
  struct Case {
    const char* arguments;
    const char* message;
    // Whether the usage text must appear. It is expected for unknown options, missing or surplus
    // values, stray arguments and a bad frame count, but not for a bad seed, options that need
    // another option, or a missing package folder.
    bool usage;
  };
  // Messages are matched as substrings of the output. The seed 4294967296 is 2^32, one more than
  // 32 unsigned bits can hold, so it is refused for its range with the same message as a word.
  const Case cases[] = {
      {"--frames 5 --snapshot pics", "mirvale: unknown option --snapshot", true},
      {"--frames=5 --snapshot=pics", "mirvale: unknown option --snapshot", true},
      {"--frames 5 --until-window", "mirvale: option --until-window needs a value", true},
      {"--frames 5 --stepped fast", "mirvale: option --stepped takes no value (\"fast\")", true},
      {"--frames 5 Login", "mirvale: unexpected argument \"Login\"", true},
      {"--frames five", "mirvale: option --frames: \"five\" is not a frame count", true},
      {"--frames 5 --seed one", "mirvale: --seed: \"one\" is not a whole number", false},
      {"--frames 5 --seed 4294967296", "mirvale: --seed: \"4294967296\" is not a whole number", false},
      {"--frames 5 --until login", "mirvale: option --until needs --play", false},
      {"--frames 5 --screen-check found.txt", "mirvale: option --screen-check needs --snapshots", false},
      {"--frames 5 --package missing", "mirvale: the package folder \"missing\" does not exist", false},
  };
  for (const Case& c : cases) {
    const ClientRun run = RunClient(folder_, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    // Comparing two booleans makes a row fail both when the usage is missing and when it is
    // printed although the row expects none.
    EXPECT_EQ(run.output.find("usage: mirvale") != std::string::npos, c.usage) << c.arguments << "\n" << run.output;
    EXPECT_EQ(run.output.find("Launcher:Start"), std::string::npos) << "nothing started: " << run.output;
  }
}

// The pictures of the last run stay until a run's command line and play
// script are accepted; an accepted run then replaces them.
TEST_F(ExecutableTest, ARefusedRunKeepsTheLastRunsPictures) {
  const std::filesystem::path pictures = folder_ / "pictures";
  std::filesystem::create_directory(pictures);
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the client starts. Only the file's name matters to the checks, so its content need not
  // be an image.
  std::ofstream(pictures / "001-Updater.png") << "last run";
  std::ofstream(folder_ / "road.play") << "a window Login\n";
  std::ofstream(folder_ / "bad.play") << "a wave Login\n";
  // Each row names the pictures folder correctly and has one other reason for refusal: an unknown
  // option, an unknown verb, a missing step `b` in a script that otherwise reads, a missing
  // package, or a zero frame rate.
  for (const char* arguments : {"--snapshots pictures --frames 5 --bogus",
                                "--snapshots pictures --frames 5 --play bad.play",
                                "--snapshots pictures --frames 5 --play road.play --until b",
                                "--snapshots pictures --frames 5 --package missing",
                                "--snapshots pictures --frames 5 --fps 0"}) {
    const ClientRun run = RunClient(folder_, arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    // The same picture is used for all the rows and never written again, so once a run deletes it,
    // the later rows fail too.
    EXPECT_TRUE(std::filesystem::exists(pictures / "001-Updater.png")) << arguments;
  }
  // This run has to come last, because it removes the picture the loop checks for.
  const ClientRun run = RunClient(folder_, "--snapshots pictures --frames 2");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(pictures / "001-Updater.png"));
  EXPECT_TRUE(std::filesystem::exists(pictures / "001-last.png")) << run.output;
}

// A play script that does not read, or an --until naming no step, stops the
// run before anything starts, naming the file and line.
TEST_F(ExecutableTest, APlayScriptThatDoesNotReadStopsTheRunAtOnce) {
  struct Case {
    const char* script;
    // Extra options put after `--play road.play`; an empty string adds only a trailing space.
    const char* arguments;
    const char* message;
  };
  // Line numbers count from 1, so a bad verb in the second line reports `road.play:2`; a script
  // without steps has no line to name. `again` and `retry` look backwards only: a step defined on
  // a later line, or the step itself, counts as not found.
  const Case cases[] = {
      {"a window Login\nb wave hello\n", "", "road.play:2: unknown verb \"wave\""},
      {"# only a comment\n", "", "road.play: no steps"},
      {"a tap Login\n", "", "road.play:1: tap takes 2 argument(s), not 1"},
      {"a joystick sideways 2\n", "", "road.play:1: direction \"sideways\" is not a number"},
      {"a skill 4\n", "", "road.play:1: skill slot \"4\" is not 0, 1, 2 or 3"},
      {"a pets 1.5\n", "", "road.play:1: pet count \"1.5\" is not a whole number"},
      {"a city first\n", "", "road.play:1: city id \"first\" is not a number"},
      {"a city 2.5\n", "", "road.play:1: city id \"2.5\" is not a whole number"},
      {"a plates shown\n", "", "road.play:1: plates takes 0 argument(s), not 1"},
      {"a finish drawn\n", "", "road.play:1: finish \"drawn\" is not won or lost"},
      {"a window Login timeout 0\n", "", "road.play:1: timeout must be above 0"},
      {"a window Login\na map\n", "", "road.play:2: a second step named \"a\""},
      {"a window Login again b\nb map\n", "", "road.play:1: again: no step \"b\" before this one"},
      {"a window Login again a\n", "", "road.play:1: again: no step \"a\" before this one"},
      {"a window Login\nb idle 2 again a\n", "", "road.play:2: again is for a tap, a tap on an NPC, a window or an event"},
      {"a window Login\nb idle 2 retry a\n", "", "road.play:2: retry is for a tap, a tap on an NPC, a window or an event"},
      {"a window Login retry b\nb map\n", "", "road.play:1: retry: no step \"b\" before this one"},
      {"a window Login ended-by-reentry\n", "", "road.play:1: ended-by-reentry is for a tap"},
      {"a window Login\nb window Updater again a via c\n", "", "road.play:2: via: no step \"c\""},
      {"a window Login\n", "--until b", "--until: the script has no step \"b\""},
  };
  for (const Case& c : cases) {
    // Opening the stream truncates the file, so each row replaces the script of the row before.
    std::ofstream(folder_ / "road.play") << c.script;
    const ClientRun run = RunClient(folder_, std::string("--frames 5 --play road.play ") + c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.script << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << run.output;
    EXPECT_EQ(run.output.find("Launcher:Start"), std::string::npos) << "nothing started: " << run.output;
  }
}

// Each step prints its line; one that times out names what it waited for
// and the open windows, and fails the run; --until stops after its step.
TEST_F(ExecutableTest, PlayedStepsPrintTheirLinesAndATimedOutStepFailsTheRun) {
  // The second step waits for a window that is not expected to open and gives up after 1 second,
  // so the third is never reached.
  std::ofstream(folder_ / "road.play") << "pause idle 0.5\n"
                                          "never window WinNoSuch timeout 1\n"
                                          "after idle 1\n";
  ClientRun run = RunClient(folder_, "--stepped --frames 600 --play road.play --game-log");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("step pause: 1"), std::string::npos) << run.output;
  // The match starts after the frame count, leaving that number free while fixing the waited time
  // at 1.0 s.
  EXPECT_NE(run.output.find(" frames (1.0 s) waiting for window WinNoSuch; no request of the step is unanswered; "
                            "open windows: "),
            std::string::npos)
      << run.output;
  // Only `pause` counts as played: the step that timed out is not included in the 1 of 3.
  EXPECT_NE(run.output.find("play: 1 of 3 steps in "), std::string::npos) << run.output;

  // The same script and the same 1 of 3, but stopping at `pause` is a success, so the exit code is
  // 0 instead of 4.
  run = RunClient(folder_, "--stepped --frames 600 --play road.play --until pause");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("play: 1 of 3 steps in "), std::string::npos) << run.output;
  // Without a line for `never`, the run is known to have ended before that step could begin
  // waiting.
  EXPECT_EQ(run.output.find("step never"), std::string::npos) << run.output;
}

}  // namespace
