// The resource download against the fake update server: which files the
// selection fetches, the download into the staging folder, the commit and
// the restart, and the faults that must leave nothing partial in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "DownloadTestSupport.h"
#include "boot/loader/BundleLoader.h"
#include "boot/update/Updater.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/MD5.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace updatetest {
namespace {

namespace fs = std::filesystem;

class ResourceDownloadTest : public DownloadTest {
 protected:
  // Steps until the download ended: a box shown after the confirmation.
  bool DownloadUntilBox(std::vector<std::string>* progressTexts = nullptr) {
    if (!TapBoxOk()) return false;
    StepWithIo(1);
    return StepUntil([&] {
      if (progressTexts) {
        if (Updater* u = Updater::Instance.get()) {
          std::string text = u->progressLabel->text();
          if (progressTexts->empty() || progressTexts->back() != text) progressTexts->push_back(text);
        }
      }
      return !Boxes().empty() || starts_ > 0;
    });
  }
  fs::path Staging() const { return persistent() / Updater::kStagingFolder; }
};

TEST_F(ResourceDownloadTest, SelectsOnlyChangedFilesOfTheDeviceAndCommitsThem) {
  const std::string bundle(1000, 'b');
  const std::string library = "new native code";
  struct Row {
    const char* what;
    ResInfo entry;
    std::function<void(const ResInfo&)> arrange;
    bool fetched;
  };
  BundleLoader::bundleMappingInfos["ui"] = {"ui", "ui_mapped.ab", 16};
  std::vector<Row> rows = {
      {"a mapped bundle without a local copy", Serve("ui", bundle), nullptr, true},
      {"a library of another ABI", ServeLibrary("libpath/x86_libother.so", "x86 code"),
       [&](const ResInfo&) { WriteBytes(filesDir() / "libother.so", "old"); }, false},
      {"a library without a copy on the device", ServeLibrary("libpath/arm64-v8a_libnone.so", "none"), nullptr,
       false},
      {"a library whose copy differs", ServeLibrary("libpath/arm64-v8a_libgame.so", library),
       [&](const ResInfo&) { WriteBytes(filesDir() / "libgame.so", "old native code"); }, true},
      {"an on-demand file without a copy", Serve("data/extra__download", "on demand"), nullptr, false},
      {"an on-demand file with an older copy", Serve("data/older__download", "newer"),
       [&](const ResInfo&) { WriteBytes(persistent() / "data/older__download", "older"); }, true},
      {"a file the package ships", Serve("data/shipped.txt", "shipped"), nullptr, false},
      {"a file only the cached list names (a lost download)", Serve("data/lost.txt", "lost"), nullptr, true},
      {"a current file", Serve("data/current.txt", "current"),
       [&](const ResInfo&) { WriteBytes(persistent() / "data/current.txt", "current"); }, false},
      {"a changed file", Serve("data/changed.txt", "changed"),
       [&](const ResInfo&) { WriteBytes(persistent() / "data/changed.txt", "unchanged"); }, true},
      {"a climbing path", ResInfo("../outside.txt", 3, engine::MD5::Hex("out"), 0), nullptr, false},
      {"an absolute path", ResInfo("/tmp/outside.txt", 3, engine::MD5::Hex("out"), 0), nullptr, false},
      {"an empty step", ResInfo("data//twice.txt", 3, engine::MD5::Hex("out"), 0), nullptr, false},
      {"a backslash", ResInfo("data\\..\\x.txt", 3, engine::MD5::Hex("out"), 0), nullptr, false},
  };
  std::vector<ResInfo> files;
  double expectedBytes = 20000;  // the version file
  std::vector<std::string> expectedFetches;
  for (Row& row : rows) {
    if (row.arrange) row.arrange(row.entry);
    files.push_back(row.entry);
    if (row.fetched) {
      expectedBytes += row.entry.sizeZiped > 0 ? row.entry.sizeZiped : row.entry.size;
      bool lib = row.entry.path.ends_with(".so");
      expectedFetches.push_back(row.entry.path + (lib ? ".zip" : ""));
    }
  }
  expectedFetches.push_back("checkversion.json");
  ShipInPackage({files[6]});
  Updater::cachedVersion->files = {files[7]};
  Publish(files, "a|b|c");
  ExpectError("alarm_manager set time ");

  Updater* updater = OpenUntilBox();
  ASSERT_NE(updater, nullptr);
  EXPECT_EQ(BoxMessage(), Qz::Format("需要更新到新资源版本\n1.0.5\n\n下载大小{0:N2}MB", expectedBytes / 1024 / 1024));
  EXPECT_EQ(LogCount("资源路径不在缓存目录内"), 4);
  EXPECT_TRUE(FetchedPaths().empty()) << "nothing is fetched before the player agrees";

  std::vector<std::string> progress;
  ASSERT_TRUE(DownloadUntilBox(&progress));
  EXPECT_EQ(FetchedPaths(), expectedFetches) << "the selection in the server's order, the version file last";
  const std::string total = Qz::Format("{0:N2}", expectedBytes / 1024 / 1024);
  ASSERT_GE(progress.size(), 2u);
  EXPECT_TRUE(std::find(progress.begin(), progress.end(), "0.00MB/" + total + "MB") != progress.end())
      << ::testing::PrintToString(progress);
  EXPECT_EQ(progress.back(), "res_update_success");

  // Committed: everything in place, nothing staged, the boot library told.
  EXPECT_EQ(BoxMessage(), "更新完毕\n\n点击确认重启游戏") << "a library came: the restart is offered";
  EXPECT_TRUE(updater->needRestart);
  EXPECT_EQ(fs::file_size(persistent() / "ui_mapped.ab"), 1016u);
  EXPECT_EQ(engine::MD5::HexOfFilePrefix((persistent() / "ui_mapped.ab").string(), 1000), files[0].hash);
  EXPECT_EQ(ReadBytes(persistent() / "libpath/libgame.so"), library) << "unpacked without its ABI prefix";
  EXPECT_FALSE(fs::exists(persistent() / "libpath/arm64-v8a_libgame.so"));
  EXPECT_FALSE(fs::exists(persistent() / "libpath/arm64-v8a_libgame.so.zip"));
  EXPECT_EQ(ReadBytes(persistent() / "data/lost.txt"), "lost");
  EXPECT_EQ(ReadBytes(persistent() / "data/changed.txt"), "changed");
  EXPECT_EQ(ReadBytes(persistent() / "data/older__download"), "newer");
  EXPECT_FALSE(fs::exists(persistent() / "data/shipped.txt"));
  EXPECT_FALSE(fs::exists(persistent().parent_path() / "outside.txt"));
  EXPECT_FALSE(fs::exists(Staging()));
  EXPECT_FALSE(fs::exists(persistent() / Updater::kDownloadOkMarker));
  EXPECT_TRUE(fs::exists(persistent() / Updater::kNeedRestartMarker));
  EXPECT_EQ(ReadBytes(persistent() / "channel.txt"), "a\nb\nc\n");
  ASSERT_TRUE(Updater::cachedVersion.has_value());
  EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.5") << "the server's copy is the cached one now";
  EXPECT_EQ(updater->txtVersion->text(), "版本 1.0.0 资源 1.0.5");
  const engine::ScriptedNativeBootLibrary::Call pointed{"use_data_dir", {(persistent() / "libpath").string(), ""}};
  EXPECT_EQ(boot_->Calls().back(), pointed);

  // The restart goes through the activity and becomes the engine's request.
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(2);
  EXPECT_EQ(bridge_->CallsTo("android.app.AlarmManager", "set").size(), 1u);
  EXPECT_EQ(bridge_->CallsTo("android.app.Activity", "finish").size(), 1u);
  EXPECT_EQ(bridge_->CallsTo("android.os.Process", "killProcess").size(), 1u);
  EXPECT_TRUE(engine::Application::restartRequested());
  EXPECT_EQ(LogCount("alarm_manager set time "), 1);

  // Next time the same list finds everything current (the mapped bundle is
  // hashed without its extra bytes).
  updater->Close();
  manager().CloseAllDialog();
  StepWithIo(2);
  Updater::cachedVersion->resVersion = "1.0.0";
  WriteBytes(filesDir() / "libgame.so", library);  // what the boot library uses after the restart
  server().ClearRequests();
  OpenUntilBox();
  EXPECT_EQ(BoxMessage(), "需要更新到新资源版本\n1.0.5\n\n下载大小0.02MB") << "only the version file is left";
}

TEST_F(ResourceDownloadTest, AFailedAttemptKeepsVerifiedFilesAndTheRetryFetchesTheRest) {
  struct Case {
    const char* what;
    std::function<void(fixtures::UpdateServer&)> fault;
    const char* message;
  };
  const Case cases[] = {
      {"a corrupt file",
       [](fixtures::UpdateServer& s) { s.ServeWrongBody(UpdatePath("versions/1.0.5/files/data/b.txt"), "bad"); },
       "check_up_res_fail" "data/b.txt"},
      // Aimed at b.txt: a cut of "the next answer" could still catch a.txt,
      // whose request is recorded before its body goes out.
      {"a cut body",
       [](fixtures::UpdateServer& s) { s.CutNextBody(3, UpdatePath("versions/1.0.5/files/data/b.txt")); },
       "downloading_res_fail"},
  };
  ExpectError("downloading_res_fail");
  ExpectError("check_up_res_fail");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(persistent());
    fs::create_directories(persistent());
    Updater::cachedVersion->resVersion = "1.0.0";
    std::vector<ResInfo> files = {Serve("Tarvex.bytes", "code assembly"), Serve("data/a.txt", "first file"),
                                  Serve("data/b.txt", "second file")};
    const std::string published = Publish(files);
    server().ServeWrongBody(UpdatePath("versions/1.0.5/files/data/b.txt"), "second file");
    server().ServeWrongBody(UpdatePath("versions/1.0.5/files/checkversion.json"), published);
    server().ClearRequests();

    Updater* updater = OpenUntilBox();
    ASSERT_NE(updater, nullptr);
    // The fault hits the second or later file: the first two go through.
    ASSERT_TRUE(TapBoxOk());
    StepWithIo(1);
    ASSERT_TRUE(StepUntil([&] { return FetchedPaths().size() >= 2; }));
    c.fault(server());
    ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
    EXPECT_EQ(BoxMessage(), c.message);
    EXPECT_EQ(Boxes().front()->title(), "error");
    EXPECT_FALSE(fs::exists(persistent() / "data/a.txt")) << "nothing reaches its place before the commit";
    EXPECT_FALSE(fs::exists(persistent() / Updater::kDownloadOkMarker));
    EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.0");

    // A new window (a fresh needRestart): the retry fetches only what was not
    // verified, and the staged code assembly still asks for the restart.
    server().ServeWrongBody(UpdatePath("versions/1.0.5/files/data/b.txt"), "second file");
    server().ServeWrongBody(UpdatePath("versions/1.0.5/files/checkversion.json"), published);
    manager().CloseAllDialog();
    updater->Close();
    StepWithIo(2);
    server().ClearRequests();
    Updater* retry = OpenUntilBox();
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(TapBoxOk());
    StepWithIo(1);
    ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
    EXPECT_EQ(FetchedPaths(), (std::vector<std::string>{"data/b.txt", "checkversion.json"}));
    EXPECT_EQ(BoxMessage(), "更新完毕\n\n点击确认重启游戏") << "Tarvex.bytes was found staged at commit";
    EXPECT_EQ(ReadBytes(persistent() / "data/b.txt"), "second file");
    EXPECT_EQ(ReadBytes(persistent() / "Tarvex.bytes"), "code assembly");
    EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.5");
    manager().CloseAllDialog();
    retry->Close();
    StepWithIo(2);
  }
}

TEST_F(ResourceDownloadTest, AFileServerThatGoesSilentFailsTheAttemptAfterTenSeconds) {
  ExpectError("downloading_res_fail");
  std::vector<ResInfo> files = {Serve("data/a.txt", "first file"), Serve("data/b.txt", "second file")};
  Publish(files);
  const std::string silent = UpdatePath("versions/1.0.5/files/data/b.txt");
  server().SetSilent(silent);
  Updater* updater = OpenUntilBox();
  ASSERT_NE(updater, nullptr);
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(1);
  // The frame that asks for the file logs its address.
  ASSERT_TRUE(StepUntil([&] { return LogCount("更新资源: " + server().baseUrl() + silent) > 0; }));
  const double asked = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
  EXPECT_GE(engine::Time::realtimeSinceStartup() - asked, 10.0) << "not before ten quiet seconds";
  EXPECT_EQ(server().RequestsFor(silent).size(), 1u) << "the server took the request";
  EXPECT_EQ(Boxes().front()->title(), "error");
  EXPECT_EQ(BoxMessage(), "downloading_res_fail");
  EXPECT_FALSE(fs::exists(persistent() / "data/a.txt")) << "nothing reaches its place before the commit";

  // The box's OK checks again; the file that came is not fetched again.
  server().SetSilent("");
  server().ClearRequests();
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(1);
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
  EXPECT_EQ(BoxMessage(), "需要更新到新资源版本\n1.0.5\n\n下载大小0.02MB");
}

TEST_F(ResourceDownloadTest, WithoutNativeCodeTheCommitStartsTheGameOnTheNewVersion) {
  const std::string big(5000001, 'z');
  std::vector<ResInfo> files = {Serve("data/a.txt", "first file"), Serve("data/big.bin", big)};
  Publish(files);
  WriteBytes(persistent() / Updater::kNeedRestartMarker, "");
  Updater* updater = OpenUntilBox();
  ASSERT_NE(updater, nullptr);
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(1);
  std::vector<std::string> centre;
  ASSERT_TRUE(StepUntil([&] {
    if (Updater* u = Updater::Instance.get()) {
      if (centre.empty() || centre.back() != u->txtCenter->text()) centre.push_back(u->txtCenter->text());
    }
    return starts_ > 0;
  })) << "the new check finds the resources current";
  // A file above 5000000 bytes shows the verification text for a frame.
  const std::vector<std::string> expectedCentre = {"正在下载新资源...", "正在校验文件...", "正在下载新资源..."};
  EXPECT_EQ(std::vector<std::string>(centre.begin(), centre.begin() + std::min<size_t>(3, centre.size())),
            expectedCentre);
  EXPECT_EQ(fs::file_size(persistent() / "data/big.bin"), big.size());
  EXPECT_TRUE(Boxes().empty()) << BoxMessage();
  EXPECT_FALSE(fs::exists(persistent() / Updater::kNeedRestartMarker)) << "a commit without restart clears it";
  EXPECT_EQ(ReadBytes(persistent() / "data/a.txt"), "first file");
  EXPECT_EQ(server().RequestsFor(UpdatePath(kVersionFile)).size(), 2u);
}

// Without the message box template (a damaged "commonui") nobody could
// press the download's box: the download starts at once and brings the files.
TEST_F(ResourceDownloadTest, WithoutABoxTheDownloadStartsAtOnce) {
  ExpectError("MessageBox unavailable");
  std::vector<ResInfo> files = {Serve("data/a.txt", "first file")};
  Publish(files);
  manager().MessageBoxTemplate = nullptr;
  manager().CreateWindow<Updater>(BundlePath::main, MainWinFile::updater)->Open();
  ASSERT_TRUE(StepUntil([&] { return starts_ > 0; })) << "the new check finds the resources current";
  EXPECT_EQ(ReadBytes(persistent() / "data/a.txt"), "first file");
}

// The version-file entry has no hash and is not checked: whatever the server
// gives for it is committed as the cached copy.
TEST_F(ResourceDownloadTest, TheVersionFileIsNotVerified) {
  std::vector<ResInfo> files = {Serve("data/a.txt", "first file")};
  Publish(files);
  server().ServeWrongBody(UpdatePath("versions/1.0.5/files/checkversion.json"), VersionJson("1.0.4", {}, ""));
  Updater* updater = OpenUntilBox();
  ASSERT_NE(updater, nullptr);
  ASSERT_TRUE(TapBoxOk());
  StepWithIo(1);
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
  EXPECT_NE(Boxes().front()->title(), "error") << BoxMessage();
  EXPECT_EQ(ReadBytes(persistent() / "data/a.txt"), "first file");
  ASSERT_TRUE(Updater::cachedVersion);
  EXPECT_EQ(Updater::cachedVersion->resVersion, "1.0.4");
}

// A commit that died half-way leaves its marker and the staging folder: the
// process died either right after writing the marker or while copying the
// staged files into place (part of them in place). A fresh start completes it.
TEST_F(ResourceDownloadTest, AStartCompletesACommitThatDiedHalfWay) {
  for (const char* step : {"after the marker", "during the copy"}) {
    SCOPED_TRACE(step);
    fs::remove_all(persistent());
    fs::create_directories(persistent());
    Updater::cachedVersion->resVersion = "1.0.0";
    std::vector<ResInfo> files = {Serve("Tarvex.bytes", "code assembly"), Serve("data/a.txt", "first file"),
                                  Serve("data/b.txt", "second file")};
    // What the download staged: the files and the new version file.
    WriteBytes(Staging() / "Tarvex.bytes", "code assembly");
    WriteBytes(Staging() / "data/a.txt", "first file");
    WriteBytes(Staging() / "data/b.txt", "second file");
    WriteBytes(Staging() / Updater::kVersionFile, Publish(files, "x|y"));
    // The commit marks the restart (the code assembly is among the files),
    // then the commit itself.
    WriteBytes(persistent() / Updater::kNeedRestartMarker, "");
    WriteBytes(persistent() / Updater::kDownloadOkMarker, "");
    if (std::string(step) == "during the copy") WriteBytes(persistent() / "data/a.txt", "first file");

    // A fresh start.
    Updater::ResetForTesting();
    boot_->ClearCalls();
    EXPECT_TRUE(Updater::CheckDownloadOK());
    EXPECT_EQ(ReadBytes(persistent() / "data/a.txt"), "first file");
    EXPECT_EQ(ReadBytes(persistent() / "data/b.txt"), "second file");
    EXPECT_EQ(ReadBytes(persistent() / "Tarvex.bytes"), "code assembly");
    EXPECT_EQ(ReadBytes(persistent() / "channel.txt"), "x\ny\n");
    EXPECT_FALSE(fs::exists(Staging()));
    EXPECT_FALSE(fs::exists(persistent() / Updater::kDownloadOkMarker));
    ASSERT_EQ(boot_->Calls().size(), 1u);
    EXPECT_EQ(boot_->Calls()[0].args[0], (persistent() / "libpath").string());
    // The restart waits for the window framework, then is offered once.
    main().StartRoutine(Updater::ShowKeptRestart());
    ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }));
    EXPECT_EQ(BoxMessage(), "更新完毕\n\n点击确认重启游戏");
    EXPECT_FALSE(Updater::CheckDownloadOK()) << "done: a second start finds nothing to complete";
    manager().CloseAllDialog();
    StepWithIo(2);
    Updater::bundleVersion = BundleVersion{"1.0.0", "1.0.0"};
    Updater::cachedVersion = ServerVersion::Parse(R"({"appVersion": "1.0.0", "resVersion": "1.0.0"})");
    Updater::SetInstallPackagePath(downloadDir().string());
  }
}

}  // namespace
}  // namespace updatetest
