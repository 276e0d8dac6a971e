// Main::StartGame and its routine (tables, controllers, sound, server list,
// shaders, login window), and the small services WaitForMainAndCall,
// CreateComponent and ShowLoginWindow.

#include "boot/loader/BundleLoader.h"
#include "boot/main/Launcher.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/StartupBoxes.h"
#include "boot/update/Updater.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "qz/Format.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigLoadSchedule.h"
#include "tables/ConfigManager.h"
#include "tables/LocalizationData.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// The tables come from the data-table bundle once the client runs through
// the launcher (the bundle loader has opened it by then).
void UseTableBundle() {
  std::string file = "json";
  auto mapped = BundleLoader::bundleNameMapping.find(file);
  if (mapped != BundleLoader::bundleNameMapping.end()) file = mapped->second;
  Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle(file)));
}

}  // namespace

void Main::StartGame() {
  engine::Log::Info("Main.StartGame");
  // c_StartGame stays running from StartRoutine below until the routine clears it, so a second
  // call in that time neither runs the StartGame steps again nor starts a second login.
  if (c_StartGame.IsRunning()) {
    engine::Log::Error("c_StartGame != null");
    return;
  }
  RunSteps(Moment::StartGame);
  c_StartGame = StartRoutine(StartGameIEnumerator());
}

bool Main::IsStartGameRunning() const { return c_StartGame.IsRunning(); }

engine::Routine Main::StartGameIEnumerator() {
  engine::Log::Info("SDKInterface.Login()");
  // The fault leaves the handler as text, and the box is shown after the try block has ended.
  std::string loginFault;
  try {
    SDKInterface::Login();
  } catch (const std::exception& e) {
    loginFault = e.what();
  }
  if (!loginFault.empty()) {
    // Guard: a login call that throws would end the routine on the loading
    // screen, with no login and no way on: the box says so and ends the run.
    engine::Log::Error(Qz::Format("Main: the SDK login cannot start ({0}); the start stops here", loginFault));
    // One handler serves both box callbacks and the case where no box can be shown, so each way
    // ends the process with exit code 1.
    static constexpr auto quit = [] { engine::Application::Quit(1); };
    if (!StartupBoxes::Show("", Qz::Format("SDK login failed: {0}", loginFault), MessageBox::ButtonType::MB_OK, quit,
                            quit))
      quit();
    c_StartGame = {};
    co_return;
  }
  const bool banShu = SDKInterface::IsBanShuReview();
  // Set before the first TextOf below and before the tables load, so texts looked up from here on
  // use the temporary language.
  if (banShu) LocalizationData::SetTempLanguage(static_cast<int>(engine::SystemLanguage::Chinese));

  Updater::SetCenterText(TextOf(kTextLoading) + "...");
  engine::Routine tables = LoadConfigData();
  co_await tables;

  // Runs only after the table load has been awaited; moving it up would set the controllers up
  // without table data.
  NetDataControllerManager::Singleton().InitModels();

  CheckSoundBanks();
  PlayBgSound("", banShu ? "Login_p" : "Login");

  engine::Routine servers = GetServerInfo();
  co_await servers;

  characterXRayShader = BundleLoader::LoadAssetSync("shaders", "characterXRay", engine::AssetKind::Shader);
  uiCharacterShader = BundleLoader::LoadAssetSync("shaders", "uicharacter", engine::AssetKind::Shader);
  // Both shader fields are assigned by now, so a step registered for this moment can read them.
  RunSteps(Moment::ShadersLoaded);
  co_await engine::Yield;

  // The updater and launcher screens are closed by the callback, not here, so they stay up until
  // the login window reports that it has opened.
  ShowLoginWindow(engine::Delegate<void(MainWin*)>(this, &Main::OnLoginWindowOpened));
  // Cleared without waiting for that callback. From here StartGame can run again and ReturnToLogin
  // is no longer turned away as busy.
  c_StartGame = {};
}

engine::Routine Main::LoadConfigData() {
  // LaunchGame sets fromLaunch. On a start that did not pass through it, the table source is left
  // as it was.
  if (fromLaunch) UseTableBundle();
  static constexpr auto setCenterText = [](const std::string& line) { Updater::SetCenterText(line); };
  engine::Routine schedule = Config::ConfigLoadSchedule::LoadConfigData(setCenterText);
  co_await schedule;
  DoGC();
  GMEvent::SendOncePerDevice("创角_LoadConfigFinish");
}

void Main::OnLoginWindowOpened(MainWin* win) {
  (void)win;
  // Either screen may be absent: a review start goes straight to StartGame and opens no updater
  // window.
  if (Updater* updater = Updater::Instance.get()) updater->Close();
  if (Launcher* launcher = Launcher::Instance.get()) {
    engine::SceneObject* object = launcher->gameObject();
    object->SetActive(false);
    engine::Destroy(object);
  }
}

void Main::ShowLoginWindow(engine::Delegate<void(MainWin*)> callback) { WinLogin::Show(std::move(callback)); }

void Main::WaitForMainAndCall(std::function<void()> action) {
  // Once initialisation is done the action runs inside this call, otherwise in a later frame, so
  // callers must not count on either order.
  if (initFinished) {
    if (action) action();
    return;
  }
  // The routine reaches this and action through the lambda's captures, so the lambda object must
  // live as long as the routine does.
  StartRoutine([this, action = std::move(action)]() -> engine::Routine {
    auto ready = [this] { return initFinished; };
    co_await engine::WaitUntil(ready);
    if (action) action();
  });
}

engine::Component* Main::CreateComponent(engine::SceneObject* target, std::string_view componentname) {
  // Checked before the target, so an unregistered name is logged even when the target is null.
  if (!engine::ComponentRegistry::Find(componentname)) {
    engine::Log::Error(Qz::Format("无法找到类型:{0}", componentname));
    return nullptr;
  }
  if (!target) return nullptr;
  return target->AddComponent(componentname);
}
