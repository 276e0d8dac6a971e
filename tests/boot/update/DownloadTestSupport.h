#pragma once
// The download tests' fixture: the start-up fixture with a scripted Java
// bridge (its files folder a folder of this test's), a recording boot
// library, the package folder as links (so a test can give the package its
// own version file), and helpers that publish a resource version on the fake
// update server: files under "versions/<res>/files/", libraries as
// "<path>.zip", and the group's version file listing them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UpdateTestSupport.h"
#include "boot/update/ServerVersion.h"
#include "boot/update/Updater.h"
#include "engine/android/NativeBootLibrary.h"
#include "engine/android/ScriptedAndroidBridge.h"

namespace updatetest {

class DownloadTest : public UpdateTest {
 protected:
  static constexpr const char* kNewRes = "1.0.5";
  static constexpr const char* kVersionFile = "channels/test_checkversion.json";

  void SetUp() override;
  void TearDown() override;

  // A file of the new version: served as `served` (default: `bytes`), listed
  // with the size and MD5 of `bytes`.
  ResInfo Serve(const std::string& path, const std::string& bytes);
  // A library of the new version, served as "<path>.zip" holding one entry
  // named after the path's last element.
  ResInfo ServeLibrary(const std::string& path, const std::string& bytes);
  // The group's version file (and its copy in the version's files) for
  // `files`, with `channel` as new channel-file content.
  std::string Publish(const std::vector<ResInfo>& files, const std::string& channel = "");
  static std::string VersionJson(const std::string& resVersion, const std::vector<ResInfo>& files,
                                 const std::string& channel);
  // Replaces the package's own version file.
  void ShipInPackage(const std::vector<ResInfo>& files);

  // Opens the updater and steps until a box is shown.
  Updater* OpenUntilBox();
  std::string BoxMessage();
  bool TapBoxOk();
  // The paths below "versions/<res>/files/" requested so far, in order.
  std::vector<std::string> FetchedPaths();

  static void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
  static std::string ReadBytes(const std::filesystem::path& file);
  const std::filesystem::path& filesDir() const { return filesDir_; }
  const std::filesystem::path& downloadDir() const { return downloadDir_; }
  std::filesystem::path persistent() const { return persistentFolder(); }

  std::shared_ptr<engine::ScriptedAndroidBridge> bridge_;
  std::shared_ptr<engine::ScriptedNativeBootLibrary> boot_;
  int starts_ = 0;

 private:
  std::filesystem::path filesDir_;
  std::filesystem::path downloadDir_;
  std::shared_ptr<engine::AndroidBridge> previousBridge_;
  std::shared_ptr<engine::NativeBootLibrary> previousBoot_;
};

}  // namespace updatetest
