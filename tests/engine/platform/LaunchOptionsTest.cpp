/*
 * Checks the two steps of LaunchOptions: Parse reads and validates an argument list, and Apply
 * writes the known options to the static platform settings. Unknown options stay available through
 * Get, and bare words through positional. A malformed known option makes Parse throw, so there is
 * no object left to Apply.
 */
#include "engine/platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformFixture.h"

namespace engine {
namespace {

using LaunchOptionsTest = test::PlatformTest;

TEST_F(LaunchOptionsTest, KnownOptionsApplyAndOthersAreKept) {
  const std::string persistent = At("p");
  const std::string persistent_option = "--persistent=" + persistent;
  // Both spellings are mixed here, "--name value" and "--name=value". The array only borrows the
  // text of persistent_option, which must therefore outlive the Parse call.
  const char* argv[] = {"mirvale",        "--package",     "/opt/pkg",   persistent_option.c_str(),
                        "--frames",       "120",           "--language", "ChineseTraditional",
                        "--device-id",    "dev-7",         "--fps",      "30",
                        "--time-zone",    "Asia/Shanghai", "--screen",   "2400x1080",
                        "--until-window", "WinLogin",      "--verbose",  "--trace=",
                        "extra"};
  auto o = LaunchOptions::Parse(static_cast<int>(std::size(argv)), argv);
  EXPECT_EQ(o.frames(), 120);
  EXPECT_EQ(o.Get("until-window"), "WinLogin");
  // An option directly followed by another option gets an empty value, which differs from the
  // nullopt of an option that was not given.
  EXPECT_EQ(o.Get("verbose"), "");
  EXPECT_EQ(o.Get("trace"), "");
  EXPECT_EQ(o.Get("absent"), std::nullopt);
  EXPECT_EQ(o.positional(), std::vector<std::string>{"extra"});

  o.Apply();
  EXPECT_EQ(Application::streamingAssetsPath(), "/opt/pkg");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "dev-7");
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_EQ(TimeZoneSetting::Name(), "Asia/Shanghai");
  EXPECT_EQ(Screen::width(), 2400);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Application::persistentDataPath(), persistent);
}

TEST_F(LaunchOptionsTest, MalformedKnownOptionsAreRejectedBeforeAnythingApplies) {
  // These lists start at the first option, without a program name. In the last one "--frames" must
  // not be swallowed as the value of "--persistent".
  const std::vector<std::vector<std::string>> bad = {
      {"--frames", "ten"},      {"--frames", "-1"},         {"--frames"},
      {"--fps", "0"},           {"--language", "Klingon"},  {"--time-zone", "Mars/Base"},
      {"--screen", "1920"},     {"--screen", "0x100"},      {"--package"},
      {"--persistent", "--frames", "3"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    try {
      LaunchOptions::Parse(args);
      // Reached only when Parse returns. It is a non-fatal failure, so the remaining lists still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
