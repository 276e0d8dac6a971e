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
// Neither download is part of this window yet: where a download would start,
// the window shows its confirmation box and stops with a log line saying so.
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
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "net/Messenger.h"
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
  static constexpr const char* InstallPackagePath = "/storage/emulated/0/Download";
  static constexpr const char* kVersionFile = "checkversion.json";
  static constexpr const char* kVersionResource = "configs/version";
  static constexpr const char* kChannelFile = "channel.txt";

  // What the window calls on the start-up code.
  struct Hooks {
    // Main.StartGame.
    static inline std::function<void()> startGame;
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

  // --- Window fields ---
  engine::Ref<engine::Text> progressLabel;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::SceneObject> progressBarEffect;
  engine::Ref<engine::Text> txtVersion;
  engine::Ref<engine::Text> txtCenter;
  engine::Ref<engine::RectTransform> bg;
  std::string BundleDirPath;
  Messenger::Listener listener;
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
  // The package download's start (not built yet: logs and stays).
  void DownLoadApp();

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
  // The resource download's confirmation (the download is not built yet).
  void ConfirmResourceDownload();
  void OpenNoticeWindow(const AllNotices* notices);
  engine::Ref<engine::SceneObject> btnNotice_;
};
