/*
 * Builds the surroundings of a download test and publishes files for it on the fake update server.
 * Setting up swaps in a scripted Java bridge and a recording boot library and keeps the previous
 * ones, which tearing down puts back. A test serves its files first and hands the returned entries
 * to the publishing helper, so that the version file lists exactly what was served. It then opens
 * the updater, answers the box, and compares the requested paths and the files on disk.
 */
#include "DownloadTestSupport.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "boot/update/Updater.h"
#include "engine/services/MD5.h"
#include "net/Messenger.h"
#include "engine/services/Zip.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace updatetest {

namespace fs = std::filesystem;

void DownloadTest::SetUp() {
  UpdateTest::SetUp();
  UsePackage(PackageFolder::Linked);
  filesDir_ = persistentFolder().parent_path() / "files";
  downloadDir_ = persistentFolder().parent_path() / "Download";
  fs::create_directories(filesDir_);
  // The folder has to be in the settings before the bridge is made from them.
  engine::DefaultAndroidBridge::Settings settings;
  settings.filesDir = filesDir_.string();
  bridge_ = std::make_shared<engine::ScriptedAndroidBridge>(settings);
  previousBridge_ = engine::AndroidBridge::Install(bridge_);
  boot_ = std::make_shared<engine::ScriptedNativeBootLibrary>();
  previousBoot_ = engine::NativeBootLibrary::Install(boot_);
  Updater::SetInstallPackagePath(downloadDir_.string());
  // Installed and cached versions both start at 1.0.0, the app version VersionJson writes, so a
  // published 1.0.5 differs in its resources alone.
  Updater::bundleVersion = BundleVersion{"1.0.0", "1.0.0"};
  Updater::cachedVersion = ServerVersion::Parse(R"({"appVersion": "1.0.0", "resVersion": "1.0.0"})");
  Messenger::AddGlobalListener<>(Updater::kStartGameEvent, Messenger::Callback<>([this] { ++starts_; }));
}

// The base is torn down while the scripted bridge and boot library are still installed, so
// anything it closes does not reach the previous ones.
void DownloadTest::TearDown() {
  UpdateTest::TearDown();
  engine::AndroidBridge::Install(previousBridge_);
  engine::NativeBootLibrary::Install(previousBoot_);
}

ResInfo DownloadTest::Serve(const std::string& path, const std::string& bytes) {
  WriteUpdateFile(std::string("versions/") + kNewRes + "/files/" + path, bytes);
  return ResInfo(path, static_cast<int32_t>(bytes.size()), engine::MD5::Hex(bytes), 0);
}

// Size and MD5 describe the unpacked library; only the last number belongs to the archive.
// "lib/a.so" is served as "lib/a.so.zip" with the entry "a.so".
ResInfo DownloadTest::ServeLibrary(const std::string& path, const std::string& bytes) {
  fs::path zip = persistentFolder().parent_path() / "library.zip";
  {
    // The inner scope ends the writer before the archive is read back.
    engine::ZipWriter writer(zip.string());
    writer.AddBytes(fs::path(path).filename().string(), bytes);
    writer.Close();
  }
  std::string archive = ReadBytes(zip);
  fs::remove(zip);
  WriteUpdateFile(std::string("versions/") + kNewRes + "/files/" + path + ".zip", archive);
  return ResInfo(path, static_cast<int32_t>(bytes.size()), engine::MD5::Hex(bytes),
                 static_cast<int32_t>(archive.size()));
}

std::string DownloadTest::VersionJson(const std::string& resVersion, const std::vector<ResInfo>& files,
                                      const std::string& channel) {
  nlohmann::json list = nlohmann::json::array();
  for (const ResInfo& f : files)
    list.push_back({{"path", f.path}, {"size", f.size}, {"hash", f.hash}, {"sizeZiped", f.sizeZiped}});
  nlohmann::json version = {{"appVersion", "1.0.0"}, {"resVersion", resVersion}, {"channel", channel},
                            {"resBaseURL", "files"}, {"files", list}};
  return version.dump();
}

std::string DownloadTest::Publish(const std::vector<ResInfo>& files, const std::string& channel) {
  std::string json = VersionJson(kNewRes, files, channel);
  WriteUpdateFile(kVersionFile, json);
  WriteUpdateFile(std::string("versions/") + kNewRes + "/files/checkversion.json", json);
  return json;
}

void DownloadTest::ShipInPackage(const std::vector<ResInfo>& files) {
  fs::path file = package() / "checkversion.json";
  // Removing the link first matters: writing through it would overwrite the built package's own
  // file.
  fs::remove(file);  // a link to the built package's file
  WriteBytes(file, VersionJson("1.0.0", files, ""));
}

// The wait also ends when the game starts without a box. A timeout is recorded but does not stop
// the test, so callers check the result themselves.
Updater* DownloadTest::OpenUntilBox() {
  manager().CreateWindow<Updater>(BundlePath::main, MainWinFile::updater)->Open();
  EXPECT_TRUE(StepUntil([&] { return !Boxes().empty() || starts_ > 0; })) << "no box";
  return Updater::Instance.get();
}

std::string DownloadTest::BoxMessage() { return Boxes().empty() ? "<none>" : Boxes().front()->message(); }

bool DownloadTest::TapBoxOk() {
  auto boxes = Boxes();
  return !boxes.empty() && ui().Tap(boxes.front()->gameObject()->Find("group/btn_ok"));
}

std::vector<std::string> DownloadTest::FetchedPaths() {
  const std::string prefix = UpdatePath(std::string("versions/") + kNewRes + "/files/");
  std::vector<std::string> out;
  // Finding the prefix at position 0 means "starts with"; requests for other addresses, such as
  // the version file, are left out.
  for (const auto& r : server().Requests())
    if (r.path.rfind(prefix, 0) == 0) out.push_back(r.path.substr(prefix.size()));
  return out;
}

void DownloadTest::WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string DownloadTest::ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace updatetest
