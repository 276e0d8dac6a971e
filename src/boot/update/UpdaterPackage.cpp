// The package download of the updater window: the channel's package
// address, the browser for addresses that are no package, the permission
// test, the resumable download and the installer loop.

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>

#include "boot/sdk/SDKInterface.h"
#include "boot/update/DownloadHandlerFileRange.h"
#include "boot/update/SilenceBound.h"
#include "boot/update/StartupBoxes.h"
#include "boot/update/Updater.h"
#include "engine/android/JavaClass.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/system/DateTime.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kFileProvider = "android.support.v4.content.FileProvider";
constexpr const char* kPackageType = "application/vnd.android.package-archive";
constexpr const char* kAuthorityTestFile = "authority_test";
constexpr int kAddressTimeoutSeconds = 10;

bool IsWebAddress(const std::string& url) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string head = lower(url.substr(0, 8));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

bool IsPackageAddress(const std::string& url) {
  size_t dot = url.rfind('.');
  std::string last = dot == std::string::npos ? url : url.substr(dot + 1);
  for (char& c : last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return last == "apk";
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string Authority(bool forInstall) {
  if (SDKInterface::SDK_Type() == "Dvrh5")
    return "com.qz.sdk.mirvale." + SDKInterface::SDK_Id() + (forInstall ? ".fileprovider" : ".file_provider");
  return Updater::Current().Call<std::string>("getPackageName") + ".file_provider";
}

engine::JavaObject ViewIntent() {
  engine::JavaClass intentClass(kIntent);
  auto intent = engine::JavaObject::New(kIntent, intentClass.GetStatic<std::string>("ACTION_VIEW"));
  intent.Call<engine::JavaObject>("setFlags", intentClass.GetStatic<int32_t>("FLAG_ACTIVITY_NEW_TASK"));
  return intent;
}

// Whether the file provider can hand out the package folder's files.
bool PermissionTest(std::string& failure) {
  try {
    fs::path folder(Updater::InstallPackagePath());
    fs::create_directories(folder);
    fs::path test = folder / kAuthorityTestFile;
    if (!fs::exists(test)) std::ofstream(test, std::ios::binary).close();
    if (!fs::exists(test)) throw std::runtime_error("cannot create " + test.string());
    (void)ViewIntent();
    auto file = engine::JavaObject::New("java.io.File", test.string());
    (void)engine::JavaClass(kFileProvider)
        .CallStatic<engine::JavaObject>("getUriForFile", Updater::Current(), Authority(false), file);
    return true;
  } catch (const std::exception& e) {
    failure = e.what();
    return false;
  }
}

}  // namespace

void Updater::DownLoadApp() { StartRoutine(_DowloadApp()); }

engine::Routine Updater::_DowloadApp() {
  const std::string listUrl =
      Qz::Format("{0}/channels/{1}_{2}_url.json?{3}", SDKInterface::UpdateUrlBase(), SDKInterface::SDK_Id(),
                 SDKInterface::ChannelName(), engine::DateTime::UtcNow().Ticks());
  auto listRequest = engine::WebRequest::Get(listUrl);
  // Guard: a server that takes the request and never answers would leave
  // the player on the updater with no box and no way on: past this the
  // request fails into the failure box, whose OK checks again.
  listRequest->SetTimeout(kAddressTimeoutSeconds);
  co_await listRequest->SendWebRequest();
  const std::string url = listRequest->text();
  if (listRequest->isNetworkError() || listRequest->isHttpError() || url.empty()) {
    Qz::Logger::LogError(Qz::Format("获取整包地址失败:{0}", listRequest->error()));
    listRequest->Dispose();
    ShowPackageFailure();
    co_return;
  }
  listRequest->Dispose();
  Qz::Logger::LogError("appURL:" + url);
  if (!IsPackageAddress(url)) {
    Qz::Logger::LogError("OpenURL:" + url);
    engine::Application::OpenURL(url);
    co_return;
  }
  // Guard: the request reads "file://" addresses and plain paths from the
  // device, so a package address the server names outside the web would
  // copy a local file of its choosing into the shared download folder and
  // hand it to the installer: only a web address is downloaded.
  if (!IsWebAddress(url)) {
    Qz::Logger::LogError("整包地址不是网址: " + url);
    ShowPackageFailure();
    co_return;
  }
  std::string failure;
  if (!PermissionTest(failure)) {
    Qz::Logger::LogError(failure);
    Qz::Logger::LogError("OpenURL:" + url);
    engine::Application::OpenURL(url);
    co_return;
  }

  const std::string appVersion = serverVersion ? serverVersion->appVersion : std::string();
  const std::string name = Qz::Format("mirvale_{0}.apk", appVersion);
  if (!IsPlainFileName(name)) {
    Qz::Logger::LogError("整包版本号不能作为文件名: " + appVersion);
    ShowPackageFailure();
    co_return;
  }
  const std::string target = (fs::path(InstallPackagePath()) / name).string();
  Qz::Logger::LogFormat("正在下载整包:{0}，{1}", url, serverVersion ? serverVersion->appURL : std::string());

  // A 416 whose total is not the length held means the part on disk is not
  // the server's file: it is fetched afresh, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto request = engine::WebRequest::Get(url);
    auto handler = std::make_shared<DownloadHandlerFileRange>(target, request);
    request->SetDownloadHandler(handler);
    request->SendWebRequest();
    // Guard: a server that goes silent would hold the download, and the
    // player on it, for good: a package that receives nothing for
    // SilenceBound::kSeconds fails into the failure box; the part on disk
    // stays for the next attempt.
    SilenceBound silence(*request);
    while (!request->isDone() && !request->isNetworkError() && !request->isHttpError()) {
      float done = handler->DownloadProgress();
      showProgress(Qz::Format("文件大小 {0:N0} KB,下载速度 {1:N0} KB/s，已下载 {2:0.##}%", handler->FileSize() / 1024,
                              handler->Speed(), done * 100),
                   done);
      silence.Check();
      co_await engine::Yield;
    }
    const bool success = request->result() == engine::WebRequestResult::Success;
    const bool rangeDone = request->responseCode() == 416;
    const auto total = rangeDone ? DownloadHandlerFileRange::Total416(*request) : std::nullopt;
    const int64_t held = handler->LocalFileSize;
    handler->Dispose();
    request->Dispose();
    if (success || (rangeDone && total && *total == held)) {
      installApp(target);
      co_return;
    }
    if (rangeDone && attempt == 0) {
      std::error_code ec;
      fs::remove(target, ec);
      continue;
    }
    break;
  }
  Qz::Logger::LogError("更新失败");
  ShowPackageFailure();
}

void Updater::ShowPackageFailure() {
  engine::Ref<Updater> self(this);
  auto again = [self] {
    if (Updater* window = self.get()) window->checkVersion();
  };
  StartupBoxes::Show("游戏更新", "更新失败\n\n点击确认重试", MessageBox::ButtonType::MB_OK, again, again);
}

void Updater::installApp(const std::string& apkPath) {
  try {
    DoInstallApp(apkPath);
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("调用安装失败:{0}", e.what()));
  }
}

bool Updater::DoInstallApp(const std::string& apkPath) {
  try {
    engine::JavaObject activity = Current();
    engine::JavaObject intent = ViewIntent();
    auto file = engine::JavaObject::New("java.io.File", apkPath);
    engine::JavaObject uri;
    if (GetSDKLevel() > 23) {
      uri = engine::JavaClass(kFileProvider).CallStatic<engine::JavaObject>("getUriForFile", activity, Authority(true), file);
      intent.Call<engine::JavaObject>("addFlags",
                                      engine::JavaClass(kIntent).GetStatic<int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
    } else {
      uri = engine::JavaClass("android.net.Uri").CallStatic<engine::JavaObject>("fromFile", file);
    }
    intent.Call<engine::JavaObject>("setDataAndType", uri, std::string(kPackageType));
    StartRoutine(WaitForInstll(activity, intent));
    return true;
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("调用安装失败2:{0}", e.what()));
    return false;
  }
}

engine::Routine Updater::WaitForInstll(engine::JavaObject context, engine::JavaObject intent) {
  static const engine::WaitForSeconds twoSeconds{2.0f};
  while (true) {
    context.Call("startActivity", intent);
    co_await twoSeconds;
  }
}
