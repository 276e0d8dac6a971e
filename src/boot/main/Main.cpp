// Main: the instance, its creation set-up, the start-up routine, the frame
// callback with the server clock, and the hooks that point the layers below
// at Main. The launch routine is in MainLaunch.cpp, the start-game routine
// and the small services in MainStartGame.cpp.

#include "boot/main/Main.h"

#include <cmath>
#include <map>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Launcher.h"
#include "boot/main/StartupComponents.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/tools/PhotoTool.h"
#include "boot/login/WinLogin.h"
#include "boot/update/OpenChooseWindow.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "boot/update/WinNotice.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/system/GC.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "model/Welfare.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/LocalizationData.h"
#include "tables/TableHooks.h"
#include "ui/models/InternalTools.h"
#include "ui/pointer/UiPointerTypes.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

const engine::DateTime Main::_time1970base = engine::DateTime::UnixEpoch();

Main::Main() = default;
Main::~Main() = default;

// ---------------------------------------------------------------- instance

Main* Main::Existing() { return _instance.get(); }

engine::RoutineHandle Main::RunOnMain(engine::Routine routine) {
  if (Main* main = Existing()) return main->StartRoutine(std::move(routine));
  engine::Runtime* runtime = engine::Runtime::Current();
  return runtime ? runtime->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

Main* Main::Instance() {
  if (Main* live = _instance.get()) return live;
  // An object "Main" left without a stored instance (a scene that carried
  // one) makes way for a fresh one.
  if (engine::SceneObject* orphan = engine::SceneObject::FindInScene(kObjectName)) {
    if (orphan->GetComponent<Main>()) engine::DestroyImmediate(orphan);
  }
  Register();
  engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
  Main* main = object->AddComponent<Main>();
  _instance = main;
  return main;
}

// ---------------------------------------------------------------- creation

void Main::Awake() {
  if (!_instance) _instance = this;
  // The engine has no background loading priority to raise: every load of
  // this engine completes on the main thread at the next pump.
  engine::DontDestroyOnLoad(gameObject());
  GlobalEvent::InitEventStrings();
  pauseSubscription_ = engine::Application::pauseChanged().Subscribe([](bool paused) { OnApplicationPause(paused); });
  // The account controller and the updater below tell Main of the start-up
  // and login road's turns.
  listener.AddListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>(this, &Main::DoLoginRequest));
  listener.AddListener<>(NDCAccount::kVersionRefusedEvent, Messenger::Callback<>(this, &Main::CloseGameClient));
  listener.AddListener<>(NDCAccount::kReturnToLoginEvent, Messenger::Callback<>(this, &Main::ReturnToLogin));
  listener.AddListener<int>(Net::NetClient::kNetGaveUp, Messenger::Callback<int>(this, &Main::OnLinkGaveUp));
  listener.AddListener<int64_t, double>(NDCAccount::kServerTimeEvent,
                                        Messenger::Callback<int64_t, double>(this, &Main::InitServerTime));
  listener.AddListener<>(Updater::kStartGameEvent, Messenger::Callback<>(this, &Main::StartGame));
  // So does the SDK bridge; its photo answers go on to the photo tool.
  listener.AddListener<>(SDKInterface::kLoginDataReadyEvent, Messenger::Callback<>(this, &Main::ConnectLoginServer));
  listener.AddListener<>(SDKInterface::kAccountChangedEvent, Messenger::Callback<>(this, &Main::ReturnToLogin));
  auto savePhoto = [](std::string path) { PhotoTool::SavePhotoCallback(path); };
  auto photoAccess = [](std::string result) { PhotoTool::PhotoAuthorizationCallback(result); };
  listener.AddListener<std::string>(SDKInterface::kSavePhotoEvent, Messenger::Callback<std::string>(savePhoto));
  listener.AddListener<std::string>(SDKInterface::kPhotoAuthorizationEvent,
                                    Messenger::Callback<std::string>(photoAccess));
  // The model tools below ask for the current main camera.
  using CameraReply = std::function<void(engine::Camera*)>;
  listener.AddListener<CameraReply>(
      InternalTools::kMainCameraAsk,
      Messenger::Callback<CameraReply>(engine::Ref<Main>(this), [this](CameraReply reply) { reply(MainCamera()); }));

  BundleLoader::Register();
  static constexpr const char* kChildren[] = {BundleLoader::kObjectName, "DramaManager", "RewardManager",
                                              "AdManager"};
  for (const char* name : kChildren) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->SetParent(gameObject(), false);
    // Their classes live above Main (the dramas, the rewards, the adverts):
    // attached by name when they are registered.
    if (engine::ComponentRegistry::Find(name)) child->AddComponent(name);
  }
}

void Main::Start() { StartRoutine(StartUp()); }

engine::Routine Main::StartUp() {
  GMEvent::SendOncePerDevice("创角_MainStart");

  std::function<bool()> loaderReady = [] { return BundleLoader::initFinished; };
  co_await engine::WaitUntil(loaderReady);

  // A bundle file that is there but does not open, or a bundle of the
  // manifest that no folder holds, is an empty entry: each load from it logs
  // and finds nothing. The start goes on to the update check, which can
  // bring the file anew.
  for (const BundleLoader::DamagedBundle& damaged : BundleLoader::damagedBundles)
    engine::Log::Error(
        Qz::Format("Main: the bundle \"{0}\" is damaged and does not open ({1})", damaged.name, damaged.path));
  for (const BundleLoader::DamagedBundle& missing : BundleLoader::missingBundles)
    engine::Log::Error(Qz::Format("Main: the bundle \"{0}\" is missing ({1})", missing.name, missing.path));

  // The layout of the root object: its children come from the asset "Main".
  std::shared_ptr<engine::Asset> layout;
  BundleLoader::AssetCallback keep = [&layout](std::shared_ptr<engine::Asset> asset) { layout = std::move(asset); };
  engine::Routine load =
      BundleLoader::LoadAssetAsync(kMainBundle, kMainAsset, keep, engine::AssetKind::SceneObjectTemplate);
  co_await load;
  if (auto tree = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(layout)) {
    engine::SceneObject* copy = engine::Instantiate(*tree);
    while (copy->childCount() > 0) copy->GetChild(0)->SetParent(gameObject(), false);
    engine::DestroyImmediate(copy);
  } else {
    engine::Log::Error(std::string("Main: no asset \"") + kMainAsset + "\" in the bundle \"" + kMainBundle + "\"");
  }

  engine::Log::Info("Main: layout in place");
  gameObject()->AddComponent<AudioListener>();

  if (engine::SceneObject* cameraObject = gameObject()->FindChild("MainCamera")) {
    if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
      // The world camera is the one engine::Camera::main() answers with.
      cameraObject->SetTag("MainCamera");
      DefaultMainCamera = camera;
      camera->SetNearClipPlane(0.1f);
      cameraObject->AddComponent<CameraDepthTexture>();
      if (!m_MainCamera) SetMainCamera(camera);
    }
  }
  if (engine::SceneObject* canvasObject = gameObject()->FindChild("WorldCanvas"))
    WorldCanvas = canvasObject->GetComponent<engine::Canvas>();

  WindowManager::Register();
  if (engine::SceneObject* managerObject = gameObject()->Find("UICamera/WindowManager")) {
    managerObject->AddComponent<WindowManager>();
  } else {
    engine::Log::Error("Main: no child \"UICamera/WindowManager\"");
  }

  engine::SceneObject* effects = engine::SceneObject::Create("SoundEffects");
  effects->SetParent(gameObject(), false);
  SoundEffectsObj = effects;

  std::function<bool()> managerReady = [] { return WindowManager::Inited; };
  co_await engine::WaitUntil(managerReady);

  // Without either common pop-up (a damaged "commonui") the start goes on:
  // a tip is then not shown, and a question whose box cannot show is
  // answered by its caller (StartupBoxes).
  if (WindowManager* manager = WindowManager::Instance().get();
      manager && (!manager->MessageBoxTemplate || !manager->TipTemplate)) {
    std::string missing;
    if (!manager->MessageBoxTemplate) missing = "\"MessageBox\"";
    if (!manager->TipTemplate) missing += std::string(missing.empty() ? "" : " and ") + "\"Tip\"";
    engine::Log::Error(Qz::Format("Main: the common window templates (bundle \"commonui\") are missing: {0}", missing));
  }

  initFinished = true;
  engine::Log::Info("Main: ready");
  StartRoutine(LoadAllNotice());

  if (engine::SceneObject* bg = engine::SceneObject::FindInScene("launcher/bg")) {
    if (engine::SceneObject* parent = bg->parent()) {
      if (auto* scaler = parent->GetComponent<engine::CanvasScaler>())
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    }
    if (auto* rect = bg->GetComponent<engine::RectTransform>()) {
      float side = WindowManager::Instance() ? WindowManager::Instance()->bgWidth : 0;
      rect->SetSizeDelta({side, side});
    }
  }
}

void Main::OnDestroy() {
  engine::Log::Warning("Main OnDestroy!");
  listener.RemoveAllListener();
  engine::Application::pauseChanged().Unsubscribe(pauseSubscription_);
  if (ClientNetManager* net = ClientNetManager::Instance()) net->CloseClientAndNotReconnect(ClientType::Game);
  if (_instance.get() == this || !_instance) {
    _instance = {};
    fromLaunch = false;
  }
}

// ---------------------------------------------------------------- cameras

engine::Camera* Main::MainCamera() const { return m_MainCamera.get(); }

void Main::SetMainCamera(engine::Camera* camera) {
  m_MainCamera = camera;
  RunSteps(Moment::MainCameraSet);
}

// ---------------------------------------------------------------- frame

void Main::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RunFrameStep("the back key", [] { SDKInterface::Exit(); });

  if (engine::Input::GetKey(engine::KeyCode::LeftControl) && engine::Input::GetKey(engine::KeyCode::LeftShift) &&
      engine::Input::GetKeyDown(engine::KeyCode::H)) {
    if (auto manager = WindowManager::Instance()) {
      engine::SceneObject* uiCamera = manager->gameObject()->parent();
      if (auto* camera = uiCamera ? uiCamera->GetComponent<engine::Camera>() : nullptr)
        camera->SetEnabled(!camera->enabled());
    }
  }

  // Each step on its own: a fault in one (a clock past the calendar, a
  // throwing listener) must never hold up the network pump.
  RunFrameStep("the server clock", [this] { UpdateServerClock(); });
  RunFrameStep("the network pump", [] { ClientNetManager::Singleton().Update(); });
  RunFrameStep("the timed events", [this] { RaiseTimedEvents(); });

  if (auto manager = WindowManager::Instance()) {
    engine::Canvas* worldCanvas = WorldCanvas.get();
    engine::Canvas* uiCanvas = manager->_Canvas.get();
    if (worldCanvas && uiCanvas) {
      engine::Vector3 wanted = uiCanvas->gameObject()->localScale();
      if (worldCanvas->gameObject()->localScale() != wanted) worldCanvas->gameObject()->SetLocalScale(wanted);
    }
  }
}

void Main::RunFrameStep(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::Error(Qz::Format("Main.Update: {0} failed: {1}", what, e.what()));
  }
}

// ---------------------------------------------------------------- clock

void Main::UpdateServerClock() {
  // The elapsed real time is a single-precision difference, as the game
  // computes it; the clock is rebuilt from its two bases every frame and so
  // does not drift with frame times.
  float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup()) - _localTimeBase;
  _serverTime = _serverTimeBase + static_cast<double>(elapsed);
  _serverDateTimeUTC = TimeStampToDateTime(_serverTime);
  _serverDateTime = _serverDateTimeUTC.ToLocalTime();
}

void Main::InitServerTime(int64_t openServerTime, double now) {
  // A time the calendar cannot show would fail every frame: refuse it.
  bool inRange = std::isfinite(now);
  if (inRange) {
    try {
      (void)TimeStampToDateTime(now).ToLocalTime();
    } catch (const std::exception&) {
      inRange = false;
    }
  }
  if (!inRange) {
    engine::Log::Error(Qz::Format("Main: server time {0} is out of range; the clock keeps its previous time", now));
    return;
  }
  _openServerTime = openServerTime;
  _serverTimeBase = now;
  _localTimeBase = static_cast<float>(engine::Time::realtimeSinceStartup());
  UpdateServerClock();
}

void Main::RaiseTimedEvents() {
  if (_serverDateTime.GetDayOfWeek() != engine::DayOfWeek::Monday) {
    IsInformMonday = false;
  } else if (!IsInformMonday) {
    Messenger::Broadcast(static_cast<GlobalEvent_Type>(kEventMonday));
    IsInformMonday = true;
  }

  engine::TimeSpan timeOfDay = ServerDateTime().TimeOfDay();
  bool evening = timeOfDay > engine::TimeSpan(19, 0, 0) && timeOfDay < engine::TimeSpan(22, 0, 0);
  if (!evening) {
    IsInformNight = false;
  } else if (!IsInformNight) {
    Messenger::Broadcast(static_cast<GlobalEvent_Type>(kEventNight));
    IsInformNight = true;
  }
}

double Main::ServerTime() {
  if (Main* main = Existing()) return main->_serverTime;
  return static_cast<double>(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

int64_t Main::OpenServerTime() {
  Main* main = Existing();
  return main ? main->_openServerTime : 0;
}

engine::DateTime Main::ServerDateTime() {
  Main* main = Existing();
  if (main && main->_serverTimeBase != 0) return main->_serverDateTime;
  return engine::DateTime::Now();
}

engine::DateTime Main::ServerDateTimeUTC() {
  Main* main = Existing();
  if (main && main->_serverTimeBase != 0) return main->_serverDateTimeUTC;
  return engine::DateTime::UtcNow();
}

int64_t Main::AllTimeSinceLogin() {
  Main* main = Existing();
  float base = main ? main->_localTimeBase : 0;
  return static_cast<int64_t>(static_cast<float>(engine::Time::realtimeSinceStartup()) - base);
}

engine::DateTime Main::TimeStampToDateTime(double stamp) { return _time1970base.AddSeconds(stamp); }

// ---------------------------------------------------------------- memory and pause

void CameraDepthTexture::Apply() {
  if (auto* camera = GetComponent<engine::Camera>())
    camera->SetDepthTextureMode(renderDepth ? engine::DepthTextureMode::Depth : engine::DepthTextureMode::None);
}

void Main::DoGC() {
  engine::Log::Info("DoGC");
  engine::GC::Collect();
  engine::Resources::UnloadUnusedAssets();
}

void Main::OnLowMemory() {
  int64_t frame = engine::Time::frameCount();
  if (frame > GCFrame + 60) {
    GCFrame = frame;
    DoGC();
  }
}

void Main::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Application::SetTargetFrameRate(2);
  } else {
    engine::Application::SetTargetFrameRate(30);
    if (Main* main = Existing()) main->RunSteps(Moment::Resumed);
  }
}

// ---------------------------------------------------------------- steps

namespace {

struct NamedStep {
  std::string name;
  Main::Step step;
};

std::map<Main::Moment, std::vector<NamedStep>>& StepTable() {
  static std::map<Main::Moment, std::vector<NamedStep>> table;
  return table;
}

}  // namespace

void Main::AddStep(Moment moment, std::string name, Step step) {
  std::vector<NamedStep>& steps = StepTable()[moment];
  for (NamedStep& known : steps) {
    if (known.name == name) {
      known.step = std::move(step);
      return;
    }
  }
  steps.push_back({std::move(name), std::move(step)});
}

std::vector<std::string> Main::StepNames(Moment moment) {
  std::vector<std::string> names;
  auto found = StepTable().find(moment);
  if (found != StepTable().end())
    for (const NamedStep& known : found->second) names.push_back(known.name);
  return names;
}

void Main::RunSteps(Moment moment) {
  auto found = StepTable().find(moment);
  if (found == StepTable().end()) return;
  // A step may register others: those run from the next time on.
  const std::vector<NamedStep> steps = found->second;
  for (const NamedStep& known : steps)
    if (known.step) known.step(*this);
}

// ---------------------------------------------------------------- registration

void Main::Register() {
  engine::ComponentRegistry::Register<Main>("Main");
  Launcher::Register();
  MainSound::Register();
  SDKInterface::RegisterTypes();
  // The interface canvas of the layout asset "Main" carries the game's raycaster.
  RegisterUiPointerTypes();
  // The windows of the start-up chain, opened by class name.
  WindowManager::Register();
  Updater::Register();
  UILoading::Register();
  WinNotice::Register();
  OpenChooseWindow::Register();
  WinLogin::Register();

  // The layers below Main read it through their hooks.
  MainNotices::SetCurrentSource([]() -> MainNotices* { return Existing(); });
  SDKHooks::main = []() -> engine::Component* { return Existing(); };
  SDKHooks::serverInfo = []() -> std::optional<SDKServerInfo> {
    Main* main = Existing();
    if (!main || !main->serverInfo()) return std::nullopt;
    const ServerInfo& info = *main->serverInfo();
    return SDKServerInfo{info.id, info.name, info.IP, info.IPPort};
  };
  SDKHooks::serverDateTimeUTC = [] { return ServerDateTimeUTC(); };
  SDKHooks::langStr = [] { return GetLangStrByChooseLanguaue(); };
  SDKHooks::cachedResVersion = []() -> std::optional<std::string> {
    // The review checks run before any updater window has read the built-in
    // version: read it here when the cached copy is missing or unreadable.
    if (!Updater::cachedVersion && !Updater::bundleVersion) Updater::LoadBundleVersion();
    std::string version = Updater::CurrentResVersion();
    if (version.empty()) return std::nullopt;
    return version;
  };
  WindowHooks::fromLaunch = [] { return fromLaunch; };
  WindowHooks::isBanShuReview = [] { return SDKInterface::IsBanShuReview(); };
  Config::TableHooks::isBanShuReview = [] { return SDKInterface::IsBanShuReview(); };
  Config::TableHooks::channelCurrency = [] { return static_cast<int32_t>(SDKInterface::Currency()); };
  Config::TableHooks::openServerTime = [] { return OpenServerTime(); };
  Model::Welfare::allTimeSinceLogin = [] { return AllTimeSinceLogin(); };
  WindowManager::InstallTableHooks();
  WindowHooks::resourceUrlBase = [] { return SDKInterface::ResourceUrlBase(); };
  WindowHooks::worldCamera = []() -> engine::Camera* {
    Main* main = Existing();
    return main ? main->DefaultMainCamera.get() : nullptr;
  };
  WindowHooks::playUISound = [](const std::string& path) {
    if (Main* main = Existing()) main->PlayUISound(path);
  };
  Updater::Hooks::launcherSetText = [](const std::string& text) { Launcher::SetText(text); };
  Updater::Hooks::changeReviewBg = [](engine::Image* image) { Launcher::ChangeReviewBg(image); };
  Updater::Hooks::launcherObject = []() -> engine::SceneObject* {
    Launcher* launcher = Launcher::Instance.get();
    return launcher ? launcher->gameObject() : nullptr;
  };
  Qz::Tools::SetServerTimeSource([] { return ServerTime(); });
  RegisterGameLogin();
  RegisterAdsAndTools();
  // A plug-in that cannot answer (one refused at start) leaves the device's
  // locale unknown, which picks the default language: the start goes on to
  // the SDK login, which reports the fault.
  static constexpr auto ask = [](std::string (*query)(), const char* what) -> std::string {
    try {
      return query();
    } catch (const std::exception& e) {
      engine::Log::Warning(Qz::Format("Main: the SDK gives no device {0}: {1}", what, e.what()));
      return {};
    }
  };
  LocalizationData::SetDeviceLocale([] { return ask(&SDKInterface::GetLanguage, "language"); },
                                    [] { return ask(&SDKInterface::GetCountry, "country"); });
  // The instance, the launch flag, the review record, the memory clean-up's
  // frame, the steps the features above added and the server clock belong
  // to one start: the next one (or test) registers them again.
  engine::RegisterStaticReset("Main", &ResetStatics, [] {
    return !_instance && !fromLaunch && url_ps.empty() && !psInfo && GCFrame == 0 && lowMemorySubscription_ == 0 &&
           StepTable().empty() && !connectEventSended;
  });
}

void Main::ResetStatics() {
  _instance = {};
  fromLaunch = false;
  url_ps.clear();
  psInfo.reset();
  GCFrame = 0;
  engine::Application::lowMemory().Unsubscribe(lowMemorySubscription_);
  lowMemorySubscription_ = 0;
  StepTable().clear();
  Qz::Tools::SetServerTimeSource(nullptr);
  connectEventSended = false;
}
