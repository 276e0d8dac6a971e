// Main::LaunchGame and the launch routine: the review check (publication-
// review record or channel review file, with the retry rules), then the
// game or the updater window.

#include <memory>

#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/StartupBoxes.h"
#include "boot/update/Updater.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/system/DateTime.h"
#include "engine/tween/DOTween.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// Guard: a review fetch whose server takes the connection and never answers
// would hold the start on the launcher screen for good, with neither the
// retry tip nor the box: past this it ends as a failed attempt.
constexpr int kFetchTimeoutSeconds = 10;

std::string Trimmed(std::string text) {
  const char* space = " \t\r\n";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

void CloseAllTips() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->CloseAllTips();
}

}  // namespace

std::string Main::TextOf(std::string_view id) {
  std::optional<std::string> text = LocalizationData::TryGetValue(id);
  return text ? *text : std::string(id);
}

void Main::LaunchGame() {
  // Once per process, however often the launcher hands over.
  engine::Application::lowMemory().Unsubscribe(lowMemorySubscription_);
  lowMemorySubscription_ = engine::Application::lowMemory().Subscribe([] { OnLowMemory(); });
  fromLaunch = true;
  // An update an earlier run committed but did not finish is completed first;
  // the restart it asks for waits until message boxes can be shown.
  const bool restart = Updater::CheckDownloadOK();
  engine::DOTween::defaultRecyclable = false;
  engine::DOTween::SetTweensCapacity(400, 100);
  Main* main = Instance();
  if (restart) main->StartRoutine(Updater::ShowKeptRestart());
  main->StartRoutine(main->Launch());
}

engine::Routine Main::Launch() {
  Launcher::SetText(TextOf(kTextStarting));
  std::function<bool()> ready = [this] { return initFinished; };
  co_await engine::WaitUntil(ready);

  Updater::LoadCachedVersion();

  const std::string sdkType = SDKInterface::SDK_Type();
  const bool usesFlagRecord = sdkType != "Dvr" && sdkType != "NoSDK";
  attempt_ = 0;
  attemptLimit_ = kReviewAttemptLimit;

  if (usesFlagRecord) {
    const std::string resource = engine::Application::streamingAssetsPath() + "/" + kPsUrlResource;
    if (engine::File::Exists(resource)) {
      url_ps = Trimmed(engine::File::ReadAllText(resource));
      static constexpr auto address = [] { return Qz::Format("{0}?{1}", url_ps, engine::DateTime::UtcNow().Ticks()); };
      static constexpr auto read = [](const std::string& body) {
        PSInfo record = PSInfo::Parse(body);
        if (record.P)
          SDKInterface::SetBanShuReview(true);
        else
          SDKInterface::CheckBanShuReview(record.V);
        psInfo = std::move(record);
      };
      engine::Routine fetch = FetchWithRetry(address, read);
      co_await fetch;
      CloseAllTips();
    }
  }

  Launcher::SetBanshuState(SDKInterface::IsBanShuReview());
  if (SDKInterface::IsBanShuReview()) {
    Launcher::SetText(TextOf(kTextBanShu));
    StartGame();
    co_return;
  }

  if (!usesFlagRecord) {
    attempt_ = 0;
    static constexpr auto address = [] {
      return Qz::Format("{0}/channels/{1}_{2}_review.json?{3}", SDKInterface::UpdateUrlBase(),
                        SDKInterface::SDK_Id(), SDKInterface::ChannelName(), engine::DateTime::UtcNow().Ticks());
    };
    static constexpr auto read = [](const std::string& body) { SDKInterface::CheckReview(Trimmed(body)); };
    engine::Routine fetch = FetchWithRetry(address, read);
    co_await fetch;
    CloseAllTips();
  }

  if (SDKInterface::IsReview()) {
    StartGame();
    co_return;
  }
  Launcher::SetText(TextOf(kTextUpdater));
  if (WindowManager* manager = WindowManager::Instance().get()) {
    Updater::Register();
    manager->CreateWindow<Updater>(std::string(kMainBundle), "updater")->Open();
  }
}

engine::Routine Main::FetchWithRetry(std::function<std::string()> address,
                                     std::function<void(const std::string&)> read) {
  static const engine::WaitForSeconds shortWait{2.0f};
  static const engine::WaitForSeconds longWait{4.0f};
  static const engine::WaitForSeconds poll{0.1f};
  bool failedBefore = false;
  while (true) {
    const std::string url = address();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(kFetchTimeoutSeconds);
    co_await request->SendWebRequest();
    const std::string body = request->text();
    engine::Log::Info(url);
    engine::Log::Info(Trimmed(body));

    if (!request->isNetworkError() && !request->isHttpError() && !body.empty()) {
      try {
        read(body);
        co_return;
      } catch (const std::exception& e) {
        engine::Log::Error(Qz::Format("Main: unreadable answer from {0}: {1}", url, e.what()));
      }
    }

    // Guard: an answer that arrived but cannot be read (a Wi-Fi login page
    // answers every address with 200) counts as a failed attempt. Fetched
    // again at once and uncounted, it would keep the launcher asking as fast
    // as answers come, with neither the retry tip nor the box ever shown.
    ++attempt_;
    if (!failedBefore) {
      failedBefore = true;
      engine::Log::Info(Qz::Format("Main: fetch failed: {0} {1}", url, request->error()));
      if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(kRetryTip, 0, true, true);
    }
    if (attempt_ < 4) {
      co_await shortWait;
      continue;
    }
    if (attempt_ <= attemptLimit_) {
      co_await longWait;
      continue;
    }

    // Past the limit the player decides: ten more attempts, or quit.
    auto pressed = std::make_shared<int>(0);  // 1 OK, 2 Cancel
    std::function<void()> onOk = [pressed] { *pressed = 1; };
    std::function<void()> onCancel = [pressed] { *pressed = 2; };
    if (!StartupBoxes::Show("", TextOf(kRetryBoxText), MessageBox::ButtonType::MB_OKCANCEL, onOk, onCancel,
                            TextOf(kRetryBoxOk), TextOf(kRetryBoxCancel))) {
      // No box to ask with: go on as OK would, rather than wait for a press
      // that cannot come.
      engine::Log::Error("Main: no message box to ask whether to go on; the review check keeps trying");
      *pressed = 1;
    }
    while (*pressed == 0) co_await poll;
    if (*pressed == 2) {
      engine::Application::Quit();
      // The application ends after this frame; nothing after the check runs.
      while (true) co_await engine::Yield;
    }
    attemptLimit_ += 10;
  }
}
