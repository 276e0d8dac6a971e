// The resource download of the updater window: the file selection, the
// confirmation, the download into the staging folder with its verification,
// the commit and its completion at the next start, and the restart.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Bootstrap.h"
#include "boot/update/FileSelection.h"
#include "boot/update/FileTool.h"
#include "boot/update/SilenceBound.h"
#include "boot/update/StartupBoxes.h"
#include "boot/update/Updater.h"
#include "boot/update/ZipHelper.h"
#include "engine/android/JavaClass.h"
#include "engine/android/JavaNames.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/Screen.h"
#include "engine/web/DownloadHandlerFile.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUpdateTitle = "游戏更新";
constexpr const char* kDownloadingText = "正在下载新资源...";
constexpr const char* kVerifyingText = "正在校验文件...";
constexpr const char* kCodeAssembly = "Tarvex.bytes";
// The version file is not in the server's list with a size, so this figure stands in for it in the
// total and the progress. It is not checked against the file received.
constexpr int32_t kVersionFileSize = 20000;
// In bytes. Files above it get the verifying text while they are unpacked and hashed.
constexpr int64_t kLargeFile = 5000000;
constexpr const char* kAbiPrefixes[] = {"arm64-v8a_", "armeabi-v7a_", "x86_"};

// A key without a table entry is returned as it is, so a box or label still shows something while
// texts are missing.
std::string Text(std::string_view key) { return LocalizationData::TryGetValue(key).value_or(std::string(key)); }

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The bytes that travel, for totals and progress only: sizeZiped 300 with size 900 counts 300,
// while sizeZiped 0 counts 900.
int32_t DownloadSize(const ResInfo& info) { return info.sizeZiped >= 1 ? info.sizeZiped : info.size; }

bool IsNativeLibrary(const std::string& path) { return EndsWith(path, ".so"); }
bool IsCodeLibrary(const std::string& path) { return EndsWith(path, ".dll"); }

// The package's own version file: what the package ships. None when it
// cannot be read.
std::optional<ServerVersion> PackageVersion() {
  std::string path = engine::Application::streamingAssetsPath() + "/" + Updater::kVersionFile;
  try {
    if (engine::File::Exists(path)) return ServerVersion::Parse(engine::File::ReadAllText(path));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("包内版本文件无法读取: {0}", e.what()));
  }
  return std::nullopt;
}

// Null when no map is loaded or the path has no entry. The result points into
// BundleLoader::bundleMappingInfos, so it holds only as long as that entry stays there.
const BundleLoader::BundleNameMap* MappingOf(bool hasMap, const std::string& path) {
  if (!hasMap) return nullptr;
  auto it = BundleLoader::bundleMappingInfos.find(path);
  return it == BundleLoader::bundleMappingInfos.end() ? nullptr : &it->second;
}

std::string MB(double value) { return Qz::Format("{0:N2}", value); }

// Why a download attempt stopped; its message is what the box shows.
struct DownloadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// ---------------------------------------------------------------- folders

namespace {
// A static inside a function is built on first use, so the folder is ready even for code that runs
// during static initialisation.
std::string& InstallFolder() {
  static std::string folder = Updater::kDefaultInstallPackagePath;
  return folder;
}
}  // namespace

std::string Updater::InstallPackagePath() { return InstallFolder(); }
void Updater::SetInstallPackagePath(std::string folder) { InstallFolder() = std::move(folder); }

engine::JavaObject Updater::Current() {
  return engine::JavaClass(engine::JavaNames::kPlayerClass)
      .GetStatic<engine::JavaObject>(engine::JavaNames::kCurrentActivityField);
}

std::string Updater::APKFilesDir() {
  return Current().Call<engine::JavaObject>("getFilesDir").Call<std::string>("getPath");
}

// The dollar sign is Java's binary name for a nested class: VERSION inside Build.
int Updater::GetSDKLevel() { return engine::JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); }

// ---------------------------------------------------------------- selection

void Updater::ConfirmResourceDownload() {
  // The selection edits serverVersion->files, so it must come before the version file is added and
  // the sizes are summed.
  SelectFiles();
  // Added at the end, so it is fetched after the other files. Its empty hash and last place are
  // how DownloadResRoutine recognises it.
  serverVersion->files.emplace_back(kVersionFile, kVersionFileSize, "", 0);
  // Summed as double, since adding many sizes in a float would lose bytes along the way; only the
  // finished total is narrowed.
  double total = 0;
  for (const ResInfo& file : serverVersion->files) total += DownloadSize(file);
  totalSize = static_cast<float>(total);
  engine::Ref<Updater> self(this);
  auto download = [self] {
    if (Updater* window = self.get()) window->DownloadRes();
  };
  // Without a box nobody could press it (a damaged "commonui", which this
  // download may replace): download at once.
  if (!StartupBoxes::Show(
          kUpdateTitle,
          Qz::Format("需要更新到新资源版本\n{0}\n\n下载大小{1}MB", serverVersion->resVersion, MB(total / 1024 / 1024)),
          MessageBox::ButtonType::MB_OK, download, nullptr))
    download();
}

void Updater::SelectFiles() {
  // The bundles are released while the selection looks at the files and loaded again at the end,
  // since the confirmation box that follows may need them.
  BundleLoader::UnloadAllBundles();
  const fs::path persistent(BundleDirPath);
  std::string filesDir;
  try {
    filesDir = APKFilesDir();
  } catch (const std::exception& e) {
    // Not fatal: the selection goes on with an empty filesDir.
    Qz::Logger::LogError(Qz::Format("APKFilesDir: {0}", e.what()));
  }
  const std::string abi = Bootstrap::get_arch_abi();
  Qz::Logger::LogFormat("arch abi: {0}", abi);
  // Remembered for the download, which must use the same name mapping as the selection.
  hasBundleNameMap = !BundleLoader::bundleMappingInfos.empty();
  const std::optional<ServerVersion> shipped = PackageVersion();

  FileSelection selection;
  selection.persistent = BundleDirPath;
  selection.staging = (persistent / kStagingFolder).string();
  selection.filesDir = filesDir;
  selection.abi = abi;
  selection.mapping = hasBundleNameMap ? &BundleLoader::bundleMappingInfos : nullptr;
  // Points at the local copy above, so the selection must be applied before this method returns.
  selection.shipped = shipped ? &*shipped : nullptr;
  selection.Apply(serverVersion->files);
  Qz::Logger::Log("资源更新列表");
  BundleLoader::LoadAllBundles();
}

// ---------------------------------------------------------------- download

void Updater::DownloadRes() { StartRoutine(DownloadResRoutine()); }

// Fetches the files one after another into the staging folder, checks each, then commits them
// together. Until CommitDownload the installed files are untouched, so a failure only ends the
// loop through the failure text and shows a box.
engine::Routine Updater::DownloadResRoutine() {
  GMEvent::Send("UpdateStart");
  SDKInterface::Stat_StartDownLoad();
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  Qz::Logger::Log("开始更新资源...");
  SetCenterText(kDownloadingText);
  showProgress(Text("start_res_update"), 0);

  const fs::path persistent(BundleDirPath);
  const fs::path staging = persistent / kStagingFolder;
  // A copy, because the static can be reset or replaced while the routine is suspended.
  const ServerVersion server = *serverVersion;
  const double totalMB = static_cast<double>(totalSize) / 1024 / 1024;
  // Takes megabytes done. With 3145728 bytes in total, 1.5 gives "1.50MB/3.00MB" and a bar at 0.5.
  // The clamps keep a larger file than announced from passing the total, and a zero total is not
  // divided by.
  auto progress = [this, totalMB](double mb) {
    double shown = std::clamp(mb, 0.0, totalMB);
    float bar = totalMB > 0 ? static_cast<float>(std::clamp(mb / totalMB, 0.0, 1.0)) : 0.0f;
    showProgress(Qz::Format("{0}MB/{1}MB", MB(shown), MB(totalMB)), bar);
  };

  std::string failure;
  try {
    fs::create_directories(staging);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  double downloaded = 0;
  if (failure.empty()) progress(0);

  for (size_t index = 0; failure.empty() && index < server.files.size(); ++index) {
    const ResInfo& entry = server.files[index];
    // All three conditions are needed: a file the server lists without a hash, or under the same
    // path further up, still has to pass the hash check.
    const bool versionFile = index + 1 == server.files.size() && entry.path == kVersionFile && entry.hash.empty();
    const BundleLoader::BundleNameMap* mapping = versionFile ? nullptr : MappingOf(hasBundleNameMap, entry.path);
    const bool library = IsNativeLibrary(entry.path) || IsCodeLibrary(entry.path);
    std::string downloadPath = entry.path;
    // Libraries are fetched as zip archives and ask for a restart, as a running process keeps the
    // code it has loaded.
    if (library) {
      needRestart = true;
      downloadPath += ".zip";
    }
    if (entry.path == kCodeAssembly) needRestart = true;

    const std::string url =
        Qz::Format("{0}/versions/{1}/{2}/{3}", URLBase, server.resVersion, server.resBaseURL, downloadPath);
    Qz::Logger::LogFormat("更新资源: {0}", url);
    const double size = DownloadSize(entry);
    // A mapped bundle is stored under its mapped name, while the address above keeps the server's
    // path.
    const fs::path staged = staging / (mapping ? mapping->newName : downloadPath);
    std::shared_ptr<engine::WebRequest> request;
    try {
      fs::create_directories(staged.parent_path());
      request = engine::WebRequest::Get(url);
      request->SetDownloadHandler(std::make_shared<engine::DownloadHandlerFile>(staged.string()));
      request->SendWebRequest();
    } catch (const std::exception& e) {
      failure = e.what();
      break;
    }
    // Guard: a server that takes the request and then sends nothing would
    // hold the download, and the player behind it, for good: a file that
    // receives nothing for SilenceBound::kSeconds fails as a request error.
    SilenceBound silence(*request);
    while (!request->isDone()) {
      // The finished files plus the received share of this one, divided by 1048576 to get
      // megabytes.
      progress((downloaded + request->downloadProgress() * size) / 1048576);
      silence.Check();
      co_await engine::Yield;
    }
    downloaded += size;
    progress(downloaded / 1048576);
    if (size > kLargeFile) {
      SetCenterText(kVerifyingText);
      // One frame passes so that the verifying text is drawn before unpacking and hashing hold up
      // the main thread.
      co_await engine::Yield;
    }

    try {
      if (request->isNetworkError() || request->isHttpError() ||
          request->result() != engine::WebRequestResult::Success) {
        Qz::Logger::LogError(Qz::Format("downloading_res_fail {0} {1}", url, request->error()));
        throw DownloadFailure("downloading_res_fail");
      }
      // The handler has to let go of the file before it is extended, unpacked or hashed below.
      if (auto* handler = dynamic_cast<engine::DownloadHandlerFile*>(request->downloadHandler())) handler->Close();
      if (mapping && mapping->extLength > 0) {
        std::vector<uint8_t> zeros(static_cast<size_t>(mapping->extLength), 0);
        // The mapping's extLength is added as zero bytes after the download. A file of 1000 bytes
        // with extLength 16 has 1016 on disk, and the hash below covers only the first 1000.
        engine::File::AppendAllBytes(staged.string(), zeros);
      }
      fs::path final = staged;
      if (library) {
        ZipHelper::UnZip(staged.string(), staged.parent_path().string(), "", true);
        fs::remove(staged);
        // The archive holds the library under the archive's own name; the
        // boot library wants it without the ABI prefix.
        std::string unpackedName = staged.filename().string();
        // Cuts off ".zip": "arm64-v8a_libfoo.so.zip" becomes "arm64-v8a_libfoo.so", and the loop
        // below then makes it "libfoo.so".
        unpackedName.resize(unpackedName.size() - 4);
        std::string name = unpackedName;
        for (const char* prefix : kAbiPrefixes) {
          if (name.rfind(prefix, 0) == 0) {
            name.erase(0, std::string_view(prefix).size());
            break;
          }
        }
        fs::path from = staged.parent_path() / unpackedName;
        final = staged.parent_path() / name;
        Qz::Logger::LogFormat("move {0} to {1}", from.string(), final.string());
        if (from != final) {
          std::error_code ec;
          // Clears a file left under the target name by an earlier attempt.
          if (fs::exists(final, ec)) fs::remove(final);
          fs::rename(from, final);
        }
      }
      // For a library this is the hash of the unpacked file, not of the archive, so entry.hash
      // must describe the unpacked content.
      const std::string hash = Shared::FileTool::GetMD5HashFromFilePrefix(
          final.string(), fs::file_size(final) - static_cast<uint64_t>(mapping ? mapping->extLength : 0));
      Qz::Logger::Log(final.string() + ",hash is:" + hash);
      // The version file has no hash to check it against.
      if (!versionFile && hash != entry.hash) {
        throw DownloadFailure(Text("check_up_res_fail") + downloadPath);
      }
      if (size > kLargeFile) SetCenterText(kDownloadingText);
      request->Dispose();
    } catch (const std::exception& e) {
      failure = e.what();
      request->Dispose();
    }
  }

  if (!failure.empty()) {
    ShowDownloadFailure(failure);
    co_return;
  }
  if (!CommitDownload()) co_return;

  GMEvent::Send("UpdateFinish");
  SDKInterface::Stat_EndDownLoad();
  Qz::Logger::Log("全部资源更新完毕.");
  BundleLoader::LoadAllBundles();
  // The commit has replaced the version file, so it is read again. Without this the check below
  // would compare the old resource version and offer the same download once more.
  LoadCachedVersion();
  showVersion();
  showProgress(Text("res_update_success"), 1);
  if (WindowManager* manager = WindowManager::Instance().get()) manager->LoadTemplates();
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
  static const engine::WaitForSeconds oneSecond{1.0f};
  co_await oneSecond;
  if (needRestart) {
    // New code takes effect only in a new process; a data-only update goes through the check
    // again, which now finds the resources current.
    ShowRestartDialog();
  } else {
    checkVersion();
  }
}

void Updater::ShowDownloadFailure(const std::string& message) {
  Qz::Logger::LogError(message);
  engine::Ref<Updater> self(this);
  auto again = [self] {
    // Trying again means a new check, which fetches a fresh file list; the old one was already
    // changed by the selection.
    if (Updater* window = self.get()) window->checkVersion();
  };
  StartupBoxes::Show(Text("error"), message, MessageBox::ButtonType::MB_OK, again, again);
}

// ---------------------------------------------------------------- commit

namespace {

// Creates an empty file only when there is none. A stream does not throw by default when it cannot
// open the file, so the second test turns that into an exception.
void Touch(const fs::path& file) {
  if (!fs::exists(file)) std::ofstream(file, std::ios::binary).close();
  if (!fs::exists(file)) throw std::runtime_error("cannot create " + file.string());
}

// Copies the staging folder into place and removes it; true when it held
// the code assembly.
bool MoveStagingIntoPlace(const fs::path& persistent) {
  const fs::path staging = persistent / Updater::kStagingFolder;
  // No folder means an earlier run had already moved everything and died before removing the
  // marker; the commit can then simply go on.
  if (!fs::is_directory(staging)) return false;
  // Looked up before the move, since the folder is gone afterwards.
  const bool codeAssembly = fs::exists(staging / kCodeAssembly);
  // Copied first and deleted after, so a process that dies during the copy leaves a full staging
  // folder to repeat it from.
  Qz::Tools::DirectoryCopy(staging, persistent);
  fs::remove_all(staging);
  return codeAssembly;
}

void PointBootLibraryAtLibraries(const fs::path& persistent) {
  Bootstrap::use_data_dir((persistent / Updater::kLibFolder).string(), "");
}

}  // namespace

bool Updater::CommitDownload() {
  const fs::path persistent(BundleDirPath);
  try {
    const fs::path restartMarker = persistent / kNeedRestartMarker;
    if (needRestart) {
      // Written before the commit marker: CheckDownloadOK acts once it sees the commit marker and
      // must then find the restart request too.
      Touch(restartMarker);
    } else if (fs::exists(restartMarker)) {
      // A marker left by an earlier update would make CheckDownloadOK ask for a restart that this
      // one does not need.
      fs::remove(restartMarker);
    }
    // From here on the update counts as complete: CheckDownloadOK finishes it at the next start if
    // the steps below do not get to their end.
    Touch(persistent / kDownloadOkMarker);
    if (MoveStagingIntoPlace(persistent)) needRestart = true;
    PointBootLibraryAtLibraries(persistent);
    // Needs the new version file in place, so it comes after the move.
    checkChannel();
    // Removed last, because its absence says that nothing is left to complete.
    fs::remove(persistent / kDownloadOkMarker);
  } catch (const std::exception& e) {
    // The commit marker stays: the next start completes the commit.
    ShowDownloadFailure(e.what());
    return false;
  }
  return true;
}

// Repeats the commit's steps, which can be run again from any point where the process died. It
// works without a window, so it takes the folder from the application. After an exception it
// returns false, and the marker, removed last, lets the next start try again.
bool Updater::CheckDownloadOK() {
  const fs::path persistent(engine::Application::persistentDataPath());
  std::error_code ec;
  if (!fs::exists(persistent / kDownloadOkMarker, ec)) return false;
  try {
    MoveStagingIntoPlace(persistent);
    PointBootLibraryAtLibraries(persistent);
    checkChannel();
    const bool restart = fs::exists(persistent / kNeedRestartMarker);
    fs::remove(persistent / kDownloadOkMarker);
    if (restart) restartPending = true;
    return restart;
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("CheckDownloadOK: {0}", e.what()));
    return false;
  }
}

engine::Routine Updater::ShowKeptRestart() {
  auto ready = [] { return WindowManager::Inited; };
  co_await engine::WaitUntil(ready);
  if (!restartPending) co_return;
  // Cleared before the box appears, so another call does not show it a second time.
  restartPending = false;
  ShowRestartDialog();
}

void Updater::ShowRestartDialog() {
  Qz::Logger::Log("restart");
  auto reboot = [] { restart(); };
  // When no box can be shown, nobody could confirm, so the restart happens at once.
  if (!StartupBoxes::Show(kUpdateTitle, "更新完毕\n\n点击确认重启游戏", MessageBox::ButtonType::MB_OK, reboot, nullptr))
    reboot();
}

void Updater::restart() { Bootstrap::Reboot(); }
