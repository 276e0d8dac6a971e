// The start-up on a package a newcomer may meet broken, through the real
// launcher: a bundle file that is there but damaged, or one that the
// manifest lists and that is not there at all, stops the start with a clear
// error naming it, whichever bundle it is; a window whose template does not
// load opens nothing and the start goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Main.h"
#include "engine/assets/BundlePacker.h"
#include "engine/platform/Application.h"
#include "ui/windows/WindowManager.h"

namespace boottest {
namespace {

// The launcher started on the broken package: the start stops with exit 1
// before Main finishes, with the bundle check's line (`stopLine`) and the
// error lines the loss caused before it (`earlier`), and nothing past the
// check runs.
class StoppedStartTest : public BootTest {
 protected:
  void ExpectTheStartStops(const std::vector<const char*>& earlier, const std::string& stopLine) {
    ExpectError("could not be opened");
    ExpectError("the start stops here");
    for (const char* line : earlier) ExpectError(line);

    ASSERT_NE(StartLauncher(), nullptr);
    EXPECT_TRUE(StepUntil([] { return engine::Application::quitRequested(); }));
    EXPECT_EQ(engine::Application::exitCode(), 1);
    ASSERT_NE(Main::Existing(), nullptr);
    EXPECT_FALSE(Main::Existing()->initFinished);
    EXPECT_TRUE(log().Contains(stopLine));
    StepFrames(10);
    EXPECT_EQ(log().Count("没有找到Asset"), 0u);
    EXPECT_FALSE(WindowOpen("Updater"));
  }
};

// A bundle file of the package damaged one way or another: the common
// windows, a window's templates, the tables, the language texts, the
// manifest. Nothing past the bundle check runs (no tables, no updater).
struct DamagedBundle {
  const char* bundle;
  bool truncate;  // else a run of bytes in the middle is overwritten
  // Error lines the damage causes before the start's own check, if any.
  std::vector<const char*> earlier;
  friend void PrintTo(const DamagedBundle& c, std::ostream* os) {
    *os << c.bundle << (c.truncate ? ", truncated" : ", overwritten");
  }
};

class DamagedBundleTest : public StoppedStartTest, public ::testing::WithParamInterface<DamagedBundle> {};

TEST_P(DamagedBundleTest, EndsTheStartNamingTheBundle) {
  const DamagedBundle& c = GetParam();
  const std::filesystem::path file = package() / c.bundle;
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 64u);
  if (c.truncate) {
    bytes.resize(bytes.size() / 2);
  } else {
    bytes.replace(bytes.size() / 2, 8, "XXXXXXXX");
  }
  WriteFile(file, bytes);
  ExpectTheStartStops(c.earlier, std::string("Main: the bundle \"") + c.bundle + "\" is damaged and does not open (");
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, DamagedBundleTest,
    ::testing::Values(DamagedBundle{"commonui", false, {}}, DamagedBundle{"pet_ui", true, {}},
                      DamagedBundle{"json", false, {}}, DamagedBundle{"localization", true, {"没有找到本地化文件"}},
                      DamagedBundle{"Android", false,
                                    {"bundle manifest \"Android\" cannot be read", "没有找到Bundle:Android"}}),
    [](const ::testing::TestParamInfo<DamagedBundle>& info) {
      return std::string(info.param.bundle) + (info.param.truncate ? "Truncated" : "Overwritten");
    });

// A bundle the manifest lists whose file is gone from the package (and was
// never downloaded): the same stop as for a damaged one, naming the bundle
// and where the package should hold it.
struct MissingBundle {
  const char* bundle;
  // Error lines the loss causes before the start's own check, if any.
  std::vector<const char*> earlier;
};

class MissingBundleTest : public StoppedStartTest, public ::testing::WithParamInterface<MissingBundle> {};

TEST_P(MissingBundleTest, EndsTheStartNamingTheBundle) {
  const MissingBundle& c = GetParam();
  const std::filesystem::path file = package() / c.bundle;
  ASSERT_TRUE(std::filesystem::remove(file));
  std::filesystem::remove(package() / (std::string(c.bundle) + ".manifest"));
  ExpectTheStartStops(c.earlier, std::string("Main: the bundle \"") + c.bundle + "\" is missing (" + file.string() +
                                     "); the start stops here");
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, MissingBundleTest,
    ::testing::Values(MissingBundle{"battle", {}}, MissingBundle{"commonui", {}}, MissingBundle{"json", {}},
                      MissingBundle{"localization", {"没有找到本地化文件"}},
                      MissingBundle{"Android", {"bundle manifest \"Android\" cannot be read", "没有找到Bundle:Android"}}),
    [](const ::testing::TestParamInfo<MissingBundle>& info) { return std::string(info.param.bundle); });

// The common bundle packed again without the notice board's template: the
// start goes on to the login window, and each open of the board (the one the
// start makes, the notice button's) ends in an error line and no window.
TEST_F(BootTest, AWindowWhoseTemplateDoesNotLoadOpensNothing) {
  const std::filesystem::path folder = persistentFolder().parent_path() / "commonui";
  std::filesystem::copy(std::filesystem::path(MIRVALE_CONTENT_DIR) / "bundles" / "commonui", folder,
                        std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(folder / "templates" / "gameBBS.json"));
  std::string error;
  auto bytes = engine::BundlePacker::PackFolder(folder, "commonui", nullptr, &error);
  ASSERT_TRUE(bytes) << error;
  WriteFile(package() / "commonui", std::string(bytes->begin(), bytes->end()));
  const char* notices =
      R"({"id": 1, "notices": [{"title": "公告", "content": "维护", "id": 3, "start_time": 1, "end_time": 4102444800}]})";
  for (const char* language : {"chinese", "english", "traditional"}) {
    WriteUpdateFile(std::string("channels/notice_") + language + ".json", notices);
    WriteUpdateFile(std::string("channels/test_notice_") + language + ".json", notices);
  }
  ExpectError("创建窗口失败,bundle:commonui不存在asset:gameBBS");

  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntil([this] { return log().Count("不存在asset:gameBBS") == 1; })) << "the start's own open of the board";
  EXPECT_FALSE(WindowOpen("WinNotice"));
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(WinLogin::Instance); }));
  // The login window opens the board once more when the notices arrive.
  ASSERT_TRUE(StepUntil([this] { return log().Count("不存在asset:gameBBS") == 2; }));

  engine::PointerEventData click;
  WinLogin::Instance->OnClickNotice(click);
  ASSERT_TRUE(StepUntil([this] { return log().Count("不存在asset:gameBBS") == 3; })) << "the notice button's open";
  StepFrames(5);
  EXPECT_FALSE(WindowOpen("WinNotice"));
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace boottest
