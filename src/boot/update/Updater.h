#pragma once
// Updater: the window between the launcher and the login (bundle "main",
// template "updater"). It shows the client's version, fetches the server
// group's version file and decides: a newer application version offers the
// package download, a newer resource version with files goes on to the file
// download, anything else starts the game.
//
// The three copies of the version file are static:
//   bundleVersion  the package's text resource "configs/version", read once
//                  when the first updater window is created;
//   cachedVersion  "checkversion.json" in the persistent folder (the
//                  launcher copies the package's at first run; a completed
//                  resource update replaces it), read by LoadCachedVersion;
//   serverVersion  fetched by the check; none until then and after an
//                  "error" answer.
// The application version is compared with the built-in copy, the resource
// version with the cached one (the built-in one when nothing is cached).
//
// Downloads. A newer resource version goes through the file selection (only
// changed files, server paths kept inside the persistent folder), the
// player's confirmation and a download into the staging folder "_updater",
// each file verified by size and MD5; then a commit under the marker
// "_download_ok_" moves the staging folder into place, which CheckDownloadOK
// completes at the next start if the process died half-way. Native code
// ("libpath/*.so", "*.dll", "Tarvex.bytes") is verified and copied as data
// for the boot library, never loaded here, and asks for a restart
// ("_need_restart_"). A newer application version downloads the package
// with a resumable ranged download and hands it to the Android installer.
//
// Start-up seams (Hooks): Main and the launcher install what the window
// calls on them; unset hooks do nothing (the centre text then only logs).
//
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "boot/update/Notices.h"
#include "boot/update/ServerVersion.h"
#include "engine/android/JavaValue.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class PointerEventData;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class Updater : public MainWin {
 public:
  static constexpr const char* kDefaultInstallPackagePath = "/storage/emulated/0/Download";
  static constexpr const char* kVersionFile = "checkversion.json";
  static constexpr const char* kVersionResource = "configs/version";
  static constexpr const char* kChannelFile = "channel.txt";

  // The resources are current: the game starts (Main.StartGame, which
  // opened this window and hears it on the bus).
  static constexpr EventKey<> kStartGameEvent{"Updater_StartGame"};

  // What the window reaches of the launcher screen, which lies above it
  // (with Main, which it hands over to) and is neither a window nor a
  // controller.
  struct Hooks {
    // Launcher.SetText (the centre text while no updater window exists).
    static inline std::function<void(const std::string&)> launcherSetText;
    // Launcher.ChangeReviewBg on a background picture.
    static inline std::function<void(engine::Image*)> changeReviewBg;
    // The launcher's scene object while a launcher component exists.
    static inline std::function<engine::SceneObject*()> launcherObject;
    static void Reset();
  };

  Updater() = default;
  Updater(const Updater& other) : MainWin(other) {}
  ~Updater() override;

  static void Register();

  // --- Version copies ---
  static inline std::optional<BundleVersion> bundleVersion;
  static inline std::optional<ServerVersion> cachedVersion;
  static inline std::optional<ServerVersion> serverVersion;
  // The open updater window, or none.
  static inline engine::Ref<Updater> Instance;

  // cachedVersion's resVersion when one is loaded, else bundleVersion's
  // ("" when neither is).
  static std::string CurrentResVersion();
  // Reads "configs/version" from the package folder into bundleVersion
  // (a missing or unreadable resource is logged; bundleVersion stays none).
  static void LoadBundleVersion();
  static void LoadCachedVersion();
  static void checkChannel();
  static void SetCenterText(const std::string& s);

  // --- Folders (settings of the executable; tests point them at fixtures) ---
  // The folder of downloaded packages.
  static std::string InstallPackagePath();
  static void SetInstallPackagePath(std::string folder);
  // The app's internal files folder, asked from the current activity.
  static std::string APKFilesDir();
  // The current Android activity.
  static engine::JavaObject Current();
  // The Android API level.
  static int GetSDKLevel();

  // --- Staging and restart ---
  static constexpr const char* kStagingFolder = "_updater";
  static constexpr const char* kLibFolder = "libpath";
  static constexpr const char* kDownloadOkMarker = "_download_ok_";
  static constexpr const char* kNeedRestartMarker = "_need_restart_";
  // Completes a committed update at start; true when it needs a restart,
  // which is then kept until ShowKeptRestart can show its box.
  static bool CheckDownloadOK();
  static inline bool restartPending = false;
  // Waits until the window framework is ready, then shows a kept restart.
  static engine::Routine ShowKeptRestart();
  static void ShowRestartDialog();
  static void restart();

  // --- Window fields ---
  engine::Ref<engine::Text> progressLabel;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::SceneObject> progressBarEffect;
  engine::Ref<engine::Text> txtVersion;
  engine::Ref<engine::Text> txtCenter;
  engine::Ref<engine::RectTransform> bg;
  std::string BundleDirPath;
  MessengerListener listener;
  std::string URLBase;
  float totalSize = 0;
  bool hasBundleNameMap = false;
  bool needRestart = false;

  void checkVersion();
  void showVersion();
  void showProgress(const std::string& message, float percent);
  void PreloadResource();
  void removeCachedResources();
  // Null hides the notice button.
  void LoadAllNotice(const AllNotices* notice);
  void OnClickNotice(engine::PointerEventData& evt);
  void UpdateBgSize();
  engine::Routine checkUpdates();
  // Starts the resource download routine on the window.
  void DownloadRes();
  // Starts the package download routine on the window.
  void DownLoadApp();
  void installApp(const std::string& apkPath);
  bool DoInstallApp(const std::string& apkPath);
  engine::Routine WaitForInstll(engine::JavaObject context, engine::JavaObject intent);

  // Puts every static back to its start value (tests).
  static void ResetForTesting();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  // The decision on a decoded server copy.
  void Decide();
  // The file selection, then the download's confirmation.
  void ConfirmResourceDownload();
  void SelectFiles();
  engine::Routine DownloadResRoutine();
  // The commit of a complete staging folder; false (and a box) on a failure.
  bool CommitDownload();
  void ShowDownloadFailure(const std::string& message);
  engine::Routine _DowloadApp();
  void ShowPackageFailure();
  void OpenNoticeWindow(const AllNotices* notices);
  engine::Ref<engine::SceneObject> btnNotice_;
};
