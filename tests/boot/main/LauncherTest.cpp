// The launcher's first-run extraction: what a first start copies and
// deletes, what a later start of the same package leaves alone, a package
// of another version, and a failed copy held in the message box.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BootTestSupport.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/Application.h"

namespace boottest {
namespace {

namespace fs = std::filesystem;

// A test plants files and the stored version first, then starts the launcher, then compares the
// persistent folder with the package. Planted texts differ from the package's, so a copy or a
// deletion shows.
class LauncherTest : public BootTest {
 protected:
  // Steps frames until the launcher reports its extraction done or is gone. Returns null if it was
  // not created or did not survive, so callers assert on the result. The checks here are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  Launcher* StartAndExtract() {
    Launcher* launcher = StartLauncher();
    EXPECT_NE(launcher, nullptr);
    if (!launcher) return nullptr;
    // The reference turns empty when the launcher is destroyed while frames run; the raw pointer
    // would dangle.
    engine::Ref<Launcher> ref(launcher);
    EXPECT_TRUE(StepUntil([ref] { return !ref || ref->extracted; }));
    return ref.get();
  }
  // A persistent file that the launcher must not have replaced (or must have).
  void Plant(const std::string& relative, const std::string& text) { WriteFile(Persistent(relative), text); }
  // What a previous start of the package left behind.
  void PreviousStart(const std::string& version) {
    // A finished extraction leaves two marks, the cached version file and the version under
    // kVersionInApkKey. With both present and "1.0.0" stored, the launcher copies nothing; another
    // stored version or a missing file makes it copy again.
    Plant("checkversion.json", ReadFile(package() / "checkversion.json"));
    engine::PlayerPrefs::SetString(Launcher::kVersionInApkKey, version);
  }
  std::string PackageText(const std::string& relative) { return ReadFile(package() / relative); }
};

TEST_F(LauncherTest, FirstStartCopiesThePackageFilesAndDeletesStaleDownloads) {
  // Downloads of an older package: bundles the manifest names, their
  // companions, and a mapped bundle's download under its stored name.
  WriteFile(package() / "BundleNameMapping.json",
            R"({"items": [{"orignName": "ui", "newName": "data/ui_f", "extLength": 0}]})");
  // The mapping says that "ui" is stored as data/ui_f, so the package has to hold the bundle under
  // that name too.
  fs::create_directories(package() / "data");
  fs::copy_file(package() / "ui", package() / "data/ui_f");
  Plant("commonui", "old");
  Plant("commonui.manifest", "old");
  Plant("data/ui_f", "old");
  // No bundle of this name exists, so it shows that deletion goes by the bundles' names and does
  // not sweep the folder.
  Plant("unrelated.bytes", "mine");

  ASSERT_NE(StartAndExtract(), nullptr);

  for (const std::string& file : Launcher::ExtractList()) {
    if (!fs::exists(package() / file)) continue;  // optional files the sample package lacks
    EXPECT_EQ(ReadFile(Persistent(file)), PackageText(file)) << file;
  }
  EXPECT_EQ(ReadFile(Persistent("checkversion.json")), PackageText("checkversion.json"));
  EXPECT_EQ(engine::PlayerPrefs::GetString(Launcher::kVersionInApkKey), "1.0.0");
  // The channel file changes its name on the way: configs/channel in the package becomes
  // channel.txt in the persistent folder.
  EXPECT_EQ(ReadFile(Persistent("channel.txt")), PackageText("configs/channel"));
  EXPECT_EQ(ReadFile(Persistent(Launcher::kLauncherCountFile)), "0");
  EXPECT_FALSE(fs::exists(Persistent("commonui")));
  EXPECT_FALSE(fs::exists(Persistent("commonui.manifest")));
  EXPECT_FALSE(fs::exists(Persistent("data/ui_f")));
  EXPECT_TRUE(fs::exists(Persistent("unrelated.bytes")));
  EXPECT_EQ(Launcher::VersionInApk.resVersion, "1.0.0");
  EXPECT_TRUE(Launcher::ExtractEror.empty());
}

TEST_F(LauncherTest, SecondStartOfTheSamePackageCopiesNothing) {
  // The stored version equals the package's, so the two planted downloads have to survive with
  // their own text.
  PreviousStart("1.0.0");
  Plant("soundbanks/skill.bytes", "downloaded");
  Plant("commonui", "downloaded");

  ASSERT_NE(StartAndExtract(), nullptr);
  EXPECT_TRUE(log().Contains("资源已经释放过了"));
  EXPECT_FALSE(log().Contains("正在释放"));
  EXPECT_EQ(ReadFile(Persistent("soundbanks/skill.bytes")), "downloaded");
  EXPECT_EQ(ReadFile(Persistent("commonui")), "downloaded");
  // The hand-over to Main follows at once.
  StepWithIo(1);
  EXPECT_TRUE(Main::fromLaunch);
}

struct BrokenCacheCase {
  const char* name;
  const char* text;
  friend void PrintTo(const BrokenCacheCase& c, std::ostream* os) { *os << c.name; }
};

// The cached version file is present but unusable, while the stored version still matches. The
// launcher goes by the file being there, not by what it says, so this still counts as extracted.
class LauncherBrokenCacheTest : public LauncherTest, public ::testing::WithParamInterface<BrokenCacheCase> {};

TEST_P(LauncherBrokenCacheTest, LaterStartKeepsTheCachedVersionFileAndHandsOver) {
  PreviousStart("1.0.0");
  Plant("checkversion.json", GetParam().text);
  Plant("commonui", "downloaded");
  ASSERT_NE(StartAndExtract(), nullptr);
  EXPECT_TRUE(log().Contains("资源已经释放过了"));
  EXPECT_FALSE(log().Contains("正在释放"));
  EXPECT_EQ(ReadFile(Persistent("checkversion.json")), GetParam().text) << "the launcher copies nothing";
  EXPECT_EQ(ReadFile(Persistent("commonui")), "downloaded");
  // The update check falls back to the package's version on its own.
  StepWithIo(1);
  EXPECT_TRUE(Main::fromLaunch);
}

// The first text breaks off after the key and does not parse. The second parses, but "latest" is
// not a dotted version.
INSTANTIATE_TEST_SUITE_P(Unreadable, LauncherBrokenCacheTest,
                         ::testing::Values(BrokenCacheCase{"NotJson", R"({"resVersion": )"},
                                           BrokenCacheCase{"NoDottedResVersion",
                                                           R"({"appVersion": "1.0.0", "resVersion": "latest"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The package is 1.0.0. Stored versions 0.9.0 and 2.0.0 show that a difference in either direction
// copies again; the third case stores 1.0.0 and removes only the version file, which is enough by
// itself.
struct RecopyCase {
  const char* name;
  const char* storedVersion;
  bool keepVersionFile;
  friend void PrintTo(const RecopyCase& c, std::ostream* os) { *os << c.name; }
};

class LauncherRecopyTest : public LauncherTest, public ::testing::WithParamInterface<RecopyCase> {};

TEST_P(LauncherRecopyTest, CopiesEverythingAgainButKeepsTheChannelFile) {
  PreviousStart(GetParam().storedVersion);
  if (!GetParam().keepVersionFile) fs::remove(Persistent("checkversion.json"));
  // channel.txt is the exception to the copying: an existing one is kept, while the bank and
  // Dovrachannel.txt planted next to it are replaced. On a first start, with none there, it is
  // written from the package.
  Plant("channel.txt", "mine\nNoSDK\nzintu_cn\nRMB\ntest\n");
  Plant("soundbanks/skill.bytes", "downloaded");
  Plant("Dovrachannel.txt", "downloaded");

  ASSERT_NE(StartAndExtract(), nullptr);
  EXPECT_EQ(ReadFile(Persistent("soundbanks/skill.bytes")), PackageText("soundbanks/skill.bytes"));
  EXPECT_EQ(ReadFile(Persistent("Dovrachannel.txt")), PackageText("Dovrachannel.txt"));
  EXPECT_EQ(ReadFile(Persistent("channel.txt")), "mine\nNoSDK\nzintu_cn\nRMB\ntest\n");
  EXPECT_EQ(engine::PlayerPrefs::GetString(Launcher::kVersionInApkKey), "1.0.0");
  // In the case that removed it, the version file has to be back, or the following start would
  // extract once more.
  EXPECT_TRUE(fs::exists(Persistent("checkversion.json")));
}

INSTANTIATE_TEST_SUITE_P(Starts, LauncherRecopyTest,
                         ::testing::Values(RecopyCase{"NewerPackage", "0.9.0", true},
                                           RecopyCase{"OlderPackage", "2.0.0", true},
                                           RecopyCase{"VersionFileDeletedByTheUser", "1.0.0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, FailedCopyHoldsTheStartInTheBoxUntilOkCopiesAgain) {
  ExpectError("释放文件错误");
  // Kept in memory so that the same bytes can be put back before OK is tapped.
  const std::string bank = ReadFile(package() / "soundbanks/skill.bytes");
  fs::remove(package() / "soundbanks/skill.bytes");
  Launcher* launcher = StartLauncher();
  ASSERT_NE(launcher, nullptr);
  engine::Ref<Launcher> ref(launcher);
  ASSERT_TRUE(StepUntil([ref] { return ref->msgbox->activeSelf(); }));
  // Extra frames with the box open: the start must stay held, without handing over to Main.
  StepWithIo(5);
  EXPECT_FALSE(ref->extracted);
  EXPECT_FALSE(Main::Existing());
  // Neither mark of a finished extraction may exist after a failure; otherwise the next start
  // would skip the copying and run with the bank missing.
  EXPECT_FALSE(fs::exists(Persistent("checkversion.json")));
  EXPECT_NE(ref->txt_msg->text().find("skill.bytes"), std::string::npos);
  EXPECT_TRUE(engine::PlayerPrefs::GetString(Launcher::kVersionInApkKey).empty());

  WriteFile(package() / "soundbanks/skill.bytes", bank);
  // The file is back in the package by now, so the retry succeeds, closes the box, sets the stored
  // version and lets Main start.
  ASSERT_TRUE(ui().Tap(ref->msgbox->Find("btn_ok")));
  ASSERT_TRUE(StepUntil([ref] { return ref->extracted; }));
  EXPECT_FALSE(ref->msgbox->activeSelf());
  EXPECT_EQ(ReadFile(Persistent("soundbanks/skill.bytes")), bank);
  EXPECT_EQ(engine::PlayerPrefs::GetString(Launcher::kVersionInApkKey), "1.0.0");
  StepWithIo(1);
  EXPECT_TRUE(Main::Existing());
}

TEST_F(LauncherTest, CancelInTheBoxQuits) {
  ExpectError("释放文件错误");
  fs::remove(package() / "soundbanks/skill.bytes");
  engine::Ref<Launcher> ref(StartLauncher());
  ASSERT_TRUE(StepUntil([ref] { return ref->msgbox->activeSelf(); }));
  ASSERT_TRUE(ui().Tap(ref->msgbox->Find("btn_cancel")));
  // Checked right after the tap with no frame stepped, so the quit request is made in the click
  // itself.
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_FALSE(ref->msgbox->activeSelf());
}

TEST_F(LauncherTest, MissingOptionalFilesDoNotStopTheStart) {
  // Unlike the sound bank in the tests above, this file may be absent: no error is recorded, no
  // box holds the start and nothing is written in its place.
  fs::remove(package() / "login.mp4");
  ASSERT_NE(StartAndExtract(), nullptr);
  EXPECT_TRUE(Launcher::ExtractEror.empty());
  EXPECT_FALSE(fs::exists(Persistent("login.mp4")));
}

// The flag is inverted between the two calls: SetBanshuState(true) means under review, so
// IsReviewPassed gives false, and the other way round. With nothing set yet the build counts as
// not passed and the background has no sprite.
TEST_F(LauncherTest, FormalBackgroundOnlyOnceAStartFoundTheBuildOutOfReview) {
  Launcher* launcher = StartLauncher();
  ASSERT_NE(launcher, nullptr);
  auto* bg = launcher->gameObject()->FindChild("bg")->GetComponent<engine::Image>();
  EXPECT_EQ(bg->sprite(), nullptr);
  EXPECT_FALSE(Launcher::IsReviewPassed());

  Launcher::SetBanshuState(false);
  EXPECT_TRUE(Launcher::IsReviewPassed());
  // Called directly on the image, so the test needs no second start to see the formal sprite.
  Launcher::ChangeReviewBg(bg);
  ASSERT_NE(bg->sprite(), nullptr);
  EXPECT_EQ(bg->sprite()->name(), Launcher::kFormalBgSprite);

  Launcher::SetBanshuState(true);
  EXPECT_FALSE(Launcher::IsReviewPassed());
}

TEST_F(LauncherTest, SetTextWritesTheProgressTextWhileTheLauncherLives) {
  Launcher* launcher = StartLauncher();
  ASSERT_NE(launcher, nullptr);
  Launcher::SetText("loading");
  EXPECT_EQ(launcher->tip->text(), "loading");
  // Destroys at once rather than at the end of a frame, so Instance is already empty on the next
  // line.
  engine::DestroyImmediate(launcher->gameObject());
  EXPECT_FALSE(Launcher::Instance);
  Launcher::SetText("after");  // nothing to write into, nothing happens
}

}  // namespace
}  // namespace boottest
