/*
 * Runs the update window from its creation to the decision how the game goes on. Awake binds the
 * controls and reads the built-in version, StartUp retires the launcher and starts the check,
 * checkUpdates fetches the server's copy, and Decide compares the copies and leads to a package
 * download, a resource download or the start of the game. The version copies are static and
 * outlive a window, so Awake clears only serverVersion. cachedVersion is not read by the window's
 * own start: LoadCachedVersion has to run before the check, or the built-in resource version is
 * compared instead.
 */
#include "boot/update/Updater.h"

#include <exception>
#include <filesystem>

#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/StartupBoxes.h"
#include "boot/update/WinNotice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/SystemInfo.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kCheckingText = "正在检查更新...";
constexpr const char* kVersionLineText = "-1005183";
constexpr const char* kUpdateTitle = "游戏更新";
constexpr const char* kNoticeButton = "Btn_Notice";

std::string PersistentFile(std::string_view name) {
  // The path operator adds the separator, but an absolute name would replace the folder
  // altogether, so callers pass plain file names.
  return (std::filesystem::path(engine::Application::persistentDataPath()) / name).string();
}

// A package file name made from a version text must stay a plain file name
// inside its folder: the version comes from a downloaded file.
bool IsPlainFileName(std::string_view name) {
  // "mirvale_1.4.0.apk" passes; a version text of "../x" gives "mirvale_../x.apk", which is
  // refused.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

void Updater::Hooks::Reset() {
  launcherSetText = nullptr;
  changeReviewBg = nullptr;
  launcherObject = nullptr;
}

void Updater::Register() {
  engine::ComponentRegistry::Register<Updater>("Updater");
  // The versions read, the window, the restart flag, the install folder and
  // the launcher's hooks are one start's.
  engine::RegisterStaticReset("Updater", &ResetForTesting, [] {
    // True only when each static is back at its start value. A new static of this class has to be
    // added both here and to ResetForTesting.
    return !bundleVersion && !cachedVersion && !serverVersion && !Instance && !restartPending &&
           InstallPackagePath() == kDefaultInstallPackagePath && !Hooks::launcherSetText && !Hooks::changeReviewBg &&
           !Hooks::launcherObject;
  });
}

Updater::~Updater() = default;

// ---------------------------------------------------------------- versions

std::string Updater::CurrentResVersion() {
  if (cachedVersion) return cachedVersion->resVersion;
  if (bundleVersion) return bundleVersion->resVersion;
  return "";
}

void Updater::LoadBundleVersion() {
  std::string path = engine::Application::streamingAssetsPath() + "/" + kVersionResource;
  try {
    if (!engine::File::Exists(path)) {
      Qz::Logger::LogErrorFormat("内置版本文件不存在: {0}", kVersionResource);
      return;
    }
    bundleVersion = BundleVersion::Parse(engine::File::ReadAllText(path));
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("内置版本文件无法读取: {0}", e.what());
  }
}

void Updater::LoadCachedVersion() {
  std::string path = PersistentFile(kVersionFile);
  if (!engine::File::Exists(path)) {
    Qz::Logger::Log("无缓存文件checkversion.json");
    return;
  }
  try {
    // Parsed into a local first, so a file that does not parse leaves an earlier cachedVersion as
    // it was.
    ServerVersion version = ServerVersion::ParseCached(engine::File::ReadAllText(path));
    cachedVersion = std::move(version);
    Qz::Logger::LogFormat("缓存版本: {0},{1}", cachedVersion->appVersion, cachedVersion->resVersion);
  } catch (const std::exception& e) {
    Qz::Logger::LogFormat("cacheVersion is incorrect: {0}.", e.what());
    return;
  }
  // The downloaded package of the version now installed is no longer needed.
  std::string apk = Qz::Format("mirvale_{0}.apk", cachedVersion->appVersion);
  // The name goes into a delete below, so a version text with a separator or ".." must not lead
  // out of the install folder.
  if (!IsPlainFileName(apk)) return;
  std::error_code ec;
  std::filesystem::path installed = std::filesystem::path(InstallPackagePath()) / apk;
  // Cleaning up is optional: the error_code overloads keep a failed check or delete from throwing,
  // and the file type test spares a folder of that name.
  if (std::filesystem::is_regular_file(installed, ec)) std::filesystem::remove(installed, ec);
}

// Turns the version file's channel text into channel.txt, one part per line. It reads the file
// from disk, not cachedVersion, so a commit can call it as soon as the new version file is in
// place.
void Updater::checkChannel() {
  std::string path = PersistentFile(kVersionFile);
  if (!engine::File::Exists(path)) {
    Qz::Logger::Log("无缓存文件checkversion.json");
    return;
  }
  try {
    ServerVersion version = ServerVersion::Parse(engine::File::ReadAllText(path));
    // No channel means no write: a channel.txt from before stays as it is.
    if (version.channel.empty()) return;
    std::string text;
    size_t start = 0;
    // Splits at each bar and ends each part with a line break: "a|b" becomes "a\nb\n". The last
    // part has no bar after it, which ends the loop.
    while (true) {
      size_t bar = version.channel.find('|', start);
      text += version.channel.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      text += '\n';
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (!text.empty()) engine::File::WriteAllText(PersistentFile(kChannelFile), text);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(std::string("checkChannel: ") + e.what());
  }
}

void Updater::SetCenterText(const std::string& s) {
  // An open window takes the text even when it has no centre label; the launcher gets it only
  // while there is no window.
  if (Updater* window = Instance.get()) {
    if (engine::Text* text = window->txtCenter.get()) text->SetText(s);
    return;
  }
  if (Hooks::launcherSetText) Hooks::launcherSetText(s);
}

void Updater::ResetForTesting() {
  bundleVersion.reset();
  cachedVersion.reset();
  serverVersion.reset();
  Instance = {};
  restartPending = false;
  SetInstallPackagePath(kDefaultInstallPackagePath);
  Hooks::Reset();
}

// ---------------------------------------------------------------- window

void Updater::Awake() {
  GMEvent::SendOncePerDevice("创角_UpdaterAwake");
  engine::SceneObject* root = gameObject();
  progressLabel = templateparts::PartRef<engine::Text>(root, "bar_progress/txt_progress");
  progressBar = templateparts::PartRef<engine::Slider>(root, "bar_progress");
  txtVersion = templateparts::PartRef<engine::Text>(root, "txt_version");
  txtCenter = templateparts::PartRef<engine::Text>(root, "txt_center");
  bg = templateparts::PartRef<engine::RectTransform>(root, "bg");
  btnNotice_ = root->Find(kNoticeButton);
  BundleDirPath = engine::Application::persistentDataPath();
  Instance = this;
  // An answer fetched for an earlier window must not decide for this one.
  serverVersion.reset();
  Qz::Logger::Log("API level: " + engine::SystemInfo::operatingSystem());

  // Read once per process when it succeeds; after a failure bundleVersion is still none, so the
  // next window tries again.
  if (!bundleVersion) LoadBundleVersion();
  if (Hooks::changeReviewBg) Hooks::changeReviewBg(templateparts::PartRef<engine::Image>(root, "bg").get());

  if (engine::Text* version = txtVersion.get()) version->gameObject()->SetActive(false);
  showProgress(kCheckingText, 0);
  // The callback is bound to this window, so OnDestroy has to remove it before the window is gone.
  listener.AddListener<const AllNotices*>(MainNotices::kLoadAllNoticeComplate,
                                          Messenger::Callback<const AllNotices*>(this, &Updater::LoadAllNotice));
}

void Updater::Start() { StartRoutine(StartUp()); }

engine::Routine Updater::StartUp() {
  UpdateBgSize();
  showVersion();
  if (Hooks::launcherObject) {
    if (engine::SceneObject* launcher = Hooks::launcherObject()) {
      // The launcher can be destroyed by others during the one-frame wait. The Ref shows that,
      // while the raw pointer must not be used after the yield.
      engine::Ref<engine::SceneObject> held(launcher);
      launcher->SetActive(false);
      co_await engine::Yield;
      if (held) engine::Destroy(held.get());
    }
  }
  checkVersion();
  // Notices that were loaded before Awake added the listener are picked up here; later ones arrive
  // through the event.
  LoadAllNotice(MainNotices::CurrentNotice());
}

void Updater::Update() { UpdateBgSize(); }

void Updater::OnDestroy() {
  listener.RemoveAllListener();
  Close();
  // A newer window may already have put itself here in its Awake, so a window clears only its own
  // entry.
  if (Instance.get() == this) Instance = {};
}

void Updater::UpdateBgSize() {
  engine::RectTransform* rect = bg.get();
  WindowManager* manager = WindowManager::Instance().get();
  if (rect && manager) rect->SetSizeDelta({manager->bgWidth, manager->bgWidth});
}

// Despite its name, percent is a fraction from 0 to 1. Zero shows the message alone, with bar and
// effect hidden; 0.25 shows the bar a quarter full.
void Updater::showProgress(const std::string& message, float percent) {
  if (engine::Text* label = progressLabel.get()) label->SetText(message);
  const bool visible = percent > 0;
  if (engine::Slider* bar = progressBar.get()) {
    // Set without notifying, so listeners for slider changes do not take this for player input.
    bar->SetValueWithoutNotify(percent);
    bar->gameObject()->SetActive(visible);
  }
  if (engine::SceneObject* effect = progressBarEffect.get()) effect->SetActive(visible);
}

void Updater::showVersion() {
  engine::Text* version = txtVersion.get();
  if (!version) return;
  version->gameObject()->SetActive(true);
  // The line pairs the built-in application version with the resource version in use, which can
  // come from the cached copy.
  std::string app = bundleVersion ? bundleVersion->appVersion : std::string();
  version->SetText(Localization::StrFormat(kVersionLineText, app, CurrentResVersion()));
}

// Starts a whole new check; also used after a finished download and after the box of a failed one.
// It compares the copies in memory, so whoever changed the version file must call
// LoadCachedVersion first.
void Updater::checkVersion() {
  if (engine::Text* version = txtVersion.get()) version->gameObject()->SetActive(false);
  showProgress(kCheckingText, 0);
  Qz::Logger::LogFormat("内置版本: {0},  {1}", bundleVersion ? bundleVersion->appVersion : std::string(),
                        bundleVersion ? bundleVersion->resVersion : std::string());
  showVersion();
  Qz::Logger::LogFormat("缓存目录: {0}", BundleDirPath);
  StartRoutine(checkUpdates());
}

// Loads nothing itself: it reports the end of the update step and tells the bus that the game can
// start. The window is not closed here.
void Updater::PreloadResource() {
  GMEvent::SendOncePerDevice("创角_UpdaterEnd");
  Messenger::Broadcast(kStartGameEvent);
}

void Updater::removeCachedResources() {
  std::error_code ec;
  // Only the file goes; a cachedVersion already in memory stays in use until it is replaced. A
  // file that is not there is no error.
  std::filesystem::remove(std::filesystem::path(BundleDirPath) / kVersionFile, ec);
}

// ---------------------------------------------------------------- the check

engine::Routine Updater::checkUpdates() {
  const std::string group = SDKInterface::ServerGroup();
  const std::vector<std::string> urls{SDKInterface::UpdateUrlBase()};
  Qz::Logger::Log("检查更新...");
  Qz::Logger::LogFormat("urls[0]={0}", urls[0]);

  std::string failure;
  for (const std::string& base : urls) {
    URLBase = base;
    // The tick count makes each address different, so that a cache on the way does not answer with
    // an old version file.
    std::string url = Qz::Format("{0}/channels/{1}_checkversion.json?{2}", base, engine::WebRequest::EscapeURL(group),
                                 engine::DateTime::UtcNow().Ticks());
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(10);
    Qz::Logger::LogFormat("url={0}", url);
    Qz::Logger::LogFormat("获取版本信息中: {0}", url);
    co_await request->SendWebRequest();

    std::string body = request->text();
    // An empty body counts as a failure even when the request itself succeeded, as there is
    // nothing to decide on.
    if (request->isNetworkError() || request->isHttpError() || body.empty()) {
      failure = Qz::Format("获取版本信息失败:{0}", request->error());
      Qz::Logger::LogError(failure);
      continue;
    }
    // A body that does not read as a version file (or names versions that
    // are not dotted versions) fails like a missing answer, so the player
    // gets the box that starts the game instead of a check that never ends.
    std::optional<ServerVersion> version;
    try {
      version = ServerVersion::Parse(body);
      // Comparing a version with itself gives no news; the call is there to throw on text that
      // cannot be compared. Decide can therefore blame the client's own copies when its comparison
      // throws. An "error" answer is exempt, since only its text is shown.
      if (!version->error) {
        (void)CompareVersion(version->appVersion, version->appVersion);
        (void)CompareVersion(version->resVersion, version->resVersion);
      }
    } catch (const std::exception& e) {
      failure = Qz::Format("获取版本信息失败:{0}", e.what());
      Qz::Logger::LogError(failure);
      continue;
    }
    request->Dispose();
    // Decide reads the static, so the answer has to be stored before the call.
    serverVersion = std::move(version);
    Qz::Logger::Log("decode version ok");
    Decide();
    co_return;
  }

  Qz::Logger::Log("检查更新失败");
  engine::Ref<Updater> self(this);
  auto start = [self] {
    if (Updater* window = self.get()) window->PreloadResource();
  };
  // Without a box nobody could press it: start at once.
  if (!StartupBoxes::Show(kUpdateTitle, failure, MessageBox::ButtonType::MB_OK, start, start)) start();
}

void Updater::Decide() {
  if (serverVersion->error) {
    // Copied first, because the reset destroys the string it comes from.
    std::string text = *serverVersion->error;
    serverVersion.reset();
    StartupBoxes::Show("提示", text, MessageBox::ButtonType::MB_OK, nullptr, nullptr);
    return;
  }
  Qz::Logger::LogFormat("服务器版本: {0}, {1}", serverVersion->appVersion, serverVersion->resVersion);

  // The application version against the built-in copy, the resources
  // against the cached one (the built-in one when nothing is cached).
  int appOrder = 0;
  int resOrder = 0;
  try {
    // A negative result means the client is older: built-in 1.2.0 against server 1.3.0 gives
    // appOrder < 0. A missing built-in copy goes in as empty text.
    appOrder = CompareVersion(bundleVersion ? bundleVersion->appVersion : std::string(), serverVersion->appVersion);
    resOrder = CompareVersion(CurrentResVersion(), serverVersion->resVersion);
  } catch (const std::exception& e) {
    // The client's own version copies are unreadable: start with what it has.
    Qz::Logger::LogError(Qz::Format("本地版本无法比较: {0}", e.what()));
    Qz::Logger::Log("检查更新失败");
    engine::Ref<Updater> self(this);
    auto start = [self] {
      if (Updater* window = self.get()) window->PreloadResource();
    };
    if (!StartupBoxes::Show(kUpdateTitle, Qz::Format("获取版本信息失败:{0}", e.what()),
                            MessageBox::ButtonType::MB_OK, start, start))
      start();
    return;
  }

  // Tested before the resources and left with a return, so a newer package wins and no resource
  // files are fetched for the old one.
  if (appOrder < 0) {
    engine::Ref<Updater> self(this);
    auto download = [self] {
      if (Updater* window = self.get()) window->DownLoadApp();
    };
    if (!StartupBoxes::Show(kUpdateTitle, Qz::Format("需要更新到新版本\n\n{0}", serverVersion->appVersion),
                            MessageBox::ButtonType::MB_OK, download, nullptr))
      download();
    return;
  }
  Qz::Logger::Log("整包更新检测完毕");
  // Equal or newer resources start the game, and so does an older version when the server lists no
  // files. Cached 1.0.5 against server 1.0.7 with files goes on to the download.
  if (resOrder >= 0 || serverVersion->files.empty()) {
    Qz::Logger::Log("不需更新");
    PreloadResource();
    return;
  }
  Qz::Logger::Log("资源更新检测完毕");
  ConfirmResourceDownload();
}

// ---------------------------------------------------------------- notices

void Updater::LoadAllNotice(const AllNotices* notice) {
  engine::SceneObject* button = btnNotice_.get();
  if (!notice) {
    if (button) button->SetActive(false);
    return;
  }
  // The board opens by itself when notices arrive; the button is for opening it again later.
  OpenNoticeWindow(notice);
  if (button) {
    button->SetActive(true);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick, UIPointerCallback(this, &Updater::OnClickNotice),
                     UIType::Other);
  }
}

void Updater::OnClickNotice(engine::PointerEventData& evt) {
  (void)evt;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // The button is a toggle: a click while the board is open closes it.
  if (auto info = manager->GetWinInfo<WinNotice>()) {
    info->Close();
    return;
  }
  OpenNoticeWindow(MainNotices::CurrentNotice());
}

void Updater::OpenNoticeWindow(const AllNotices* notices) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // The open callback can run after this method has returned, so it captures its own copy instead
  // of the caller's pointer. Null notices become an empty set.
  AllNotices copy = notices ? *notices : AllNotices{};
  manager->CreateWindow<WinNotice>(BundlePath::commonui, MainWinFile::gameBBS)
      ->SetOpenWindowCallBack(WindowManager::Winopencallback([copy](MainWin* win) {
        if (auto* board = dynamic_cast<WinNotice*>(win)) board->SetData(copy);
      }))
      .Open();
}
