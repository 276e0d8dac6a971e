// The start-up on a package a newcomer may meet broken, through the real
// launcher: a bundle file that is there but damaged, or one that the
// manifest lists and that is not there at all, is named and the start goes
// on, whichever bundle it is (to the update check wherever the start can
// reach it); a window whose template does not load opens nothing and the
// start goes on.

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

// The launcher started on the broken package: the start names the bundle
// (`namedLine`) and goes on; it is never ended. With the bundles the start
// needs before the update check (`reachesUpdateCheck`) it reaches the check,
// which can bring the file anew; without the common windows, the root's
// layout or the manifest the window manager never gets ready and the start
// waits behind the launcher screen.
class BrokenStartTest : public BootTest {
 protected:
  void ExpectTheStartGoesOn(const std::vector<const char*>& errors, const std::string& namedLine,
                            bool reachesUpdateCheck) {
    AllowError("could not be opened");
    AllowError("没有找到");
    ExpectError(namedLine);
    for (const char* line : errors) AllowError(line);

    ASSERT_NE(StartLauncher(), nullptr);
    ASSERT_TRUE(StepUntil([this, namedLine] { return log().Contains(namedLine); }));
    if (reachesUpdateCheck) {
      EXPECT_TRUE(StepUntil([this] { return RequestsFor(kVersionFile) > 0; }));
    } else {
      StepWithIo(60);
      ASSERT_NE(Main::Existing(), nullptr);
      EXPECT_FALSE(Main::Existing()->initFinished);
      EXPECT_EQ(RequestsFor(kVersionFile), 0u);
    }
    EXPECT_FALSE(engine::Application::quitRequested());
  }
};

// What a start without its manifest logs on the way: no bundle opens, so
// the root's layout and the window manager's object never come.
const std::vector<const char*> kWithoutManifest = {"bundle manifest \"Android\" cannot be read", "no asset \"Main\"",
                                                   "no child \"UICamera/WindowManager\""};

// A bundle file of the package damaged one way or another: the common
// windows, a window's templates, the tables, the language texts, the
// manifest.
struct DamagedBundle {
  const char* bundle;
  bool truncate;  // else a run of bytes in the middle is overwritten
  bool reachesUpdateCheck;
  // Error lines the damage may cause on the way.
  std::vector<const char*> errors;
  friend void PrintTo(const DamagedBundle& c, std::ostream* os) {
    *os << c.bundle << (c.truncate ? ", truncated" : ", overwritten");
  }
};

class DamagedBundleTest : public BrokenStartTest, public ::testing::WithParamInterface<DamagedBundle> {};

TEST_P(DamagedBundleTest, NamesTheBundleAndGoesOn) {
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
  ExpectTheStartGoesOn(c.errors, std::string("Main: the bundle \"") + c.bundle + "\" is damaged and does not open (",
                       c.reachesUpdateCheck);
}

INSTANTIATE_TEST_SUITE_P(Bundles, DamagedBundleTest,
                         ::testing::Values(DamagedBundle{"commonui", false, false, {}},
                                           DamagedBundle{"pet_ui", true, true, {}},
                                           DamagedBundle{"json", false, true, {}},
                                           DamagedBundle{"localization", true, true, {"没有找到本地化文件"}},
                                           DamagedBundle{"Android", false, false, kWithoutManifest}),
                         [](const ::testing::TestParamInfo<DamagedBundle>& info) {
                           return std::string(info.param.bundle) + (info.param.truncate ? "Truncated" : "Overwritten");
                         });

// A bundle the manifest lists whose file is gone from the package (and was
// never downloaded): named with where the package should hold it, and the
// start goes on as for a damaged one.
struct MissingBundle {
  const char* bundle;
  bool reachesUpdateCheck;
  std::vector<const char*> errors;
};

class MissingBundleTest : public BrokenStartTest, public ::testing::WithParamInterface<MissingBundle> {};

TEST_P(MissingBundleTest, NamesTheBundleAndGoesOn) {
  const MissingBundle& c = GetParam();
  const std::filesystem::path file = package() / c.bundle;
  ASSERT_TRUE(std::filesystem::remove(file));
  std::filesystem::remove(package() / (std::string(c.bundle) + ".manifest"));
  ExpectTheStartGoesOn(c.errors,
                       std::string("Main: the bundle \"") + c.bundle + "\" is missing (" + file.string() + ")",
                       c.reachesUpdateCheck);
}

INSTANTIATE_TEST_SUITE_P(Bundles, MissingBundleTest,
                         ::testing::Values(MissingBundle{"battle", true, {}}, MissingBundle{"commonui", false, {}},
                                           MissingBundle{"json", true, {}},
                                           MissingBundle{"localization", true, {"没有找到本地化文件"}},
                                           MissingBundle{"Android", false, kWithoutManifest}),
                         [](const ::testing::TestParamInfo<MissingBundle>& info) {
                           return std::string(info.param.bundle);
                         });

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
