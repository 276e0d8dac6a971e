#pragma once
// Main: the single root component of the running client, on the scene object
// "Main" that survives every scene load. Every other part of the client
// reaches it through Main::Instance().
//
// Main is made of several bases, each kept by the part of the client it
// belongs to, so that the rest of the client uses one set of names:
//   MainSound        (boot/sound)   banks, music, interface sounds, voices,
//                                   the global post-process swap;
//   MainServerList   (boot/update)  Main::ServerInfo / ServerConfig / PSInfo,
//                                   psInfo, serverConfig, serverInfo(),
//                                   GetServerInfo() and the 10 s polling;
//   MainNotices      (boot/update)  notice, LoadAllNotice().
// This class adds the start-up chain and the frame loop:
//
// Creation (Instance() when there is none): a scene object "Main" carrying
// this component; an orphan "Main" object with a Main but no stored instance
// is destroyed at once first. Awake sets background loading to high, keeps
// the object across scene loads, fills the global event names, listens on
// the bus to the layers below that hand over to it (the account controller,
// the updater, the SDK bridge) and adds the children "BundleLoader",
// "DramaManager", "RewardManager" and "AdManager" (those this build has
// classes for). The start-up routine then waits for the
// bundle loader, adopts the children of the asset "Main" of the bundle
// "main" (MainCamera, WorldCanvas, UICamera/WindowManager, postprocess),
// attaches the window manager, waits for it and sets initFinished.
//
// LaunchGame (from the launcher, once the package files are in place): sets
// fromLaunch and starts Launch on Main: the review check (the publication-
// review record at "configs/psUrl", or for the SDK types "Dvr" and "NoSDK"
// the channel review file), then StartGame or the updater window. Failed
// fetches (an error, no answer in 10 s, an empty or unreadable body) wait
// 2 s (the first three) or 4 s and count; past the limit (6, then 10 more
// after each OK) an OK/Cancel box asks to go on or quit. The retry tip
// "-400277" stays until a fetch succeeds.
//
// StartGame: SDK login, the 16 table steps, one frame apart (each
// step's dot text shown in the progress
// text), the controllers, the banks and login music, the server list, two
// shaders, then the login window (which closes the updater and destroys the
// launcher). An SDK login that cannot start (a
// refused SDK id) ends the routine in an error box whose OK quits with exit
// code 1 (at once when no box can be shown).
//
// The frame callback (Update): back key -> SDKInterface::Exit, Ctrl+Shift+H
// toggles the UI camera, the server clock, the network pump, the Monday
// (90) and evening (91) welfare events, and the world canvas's scale. A
// fault in one step is logged and the others still run.
//
// The server clock: ServerTime() = the server time given at login plus the
// real time since then (the difference taken in single precision, as the
// game does). The static clock readers read the live Main; without one they
// read as a fresh Main would (no server time given yet).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/sound/MainSound.h"
#include "boot/update/Notices.h"
#include "boot/update/ServerList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/system/DateTime.h"
#include "net/MessengerListener.h"

namespace engine {
class Asset;
class Camera;
class Canvas;
class Component;
class SceneObject;
}  // namespace engine

class MainWin;
class WindowManager;
class WindowTip;

namespace Net {
class NetClient;
}

class Main : public MainSound, public MainServerList, public MainNotices {
 public:
  // --- Names the start-up chain uses ---
  static constexpr const char* kObjectName = "Main";
  static constexpr const char* kMainBundle = "main";
  static constexpr const char* kMainAsset = "Main";
  static constexpr const char* kPsUrlResource = "configs/psUrl";
  // Launcher texts.
  static constexpr const char* kTextStarting = "-1005972";
  static constexpr const char* kTextBanShu = "-1005973";
  static constexpr const char* kTextUpdater = "-1005974";
  static constexpr const char* kTextLoading = "-1005182";
  // Retry tip and box of the review check.
  static constexpr const char* kRetryTip = "-400277";
  static constexpr const char* kRetryBoxText = "-400278";
  static constexpr const char* kRetryBoxOk = "-400279";
  static constexpr const char* kRetryBoxCancel = "-400280";
  static constexpr int kReviewAttemptLimit = 6;
  // Welfare events (GlobalEvent_Type values).
  static constexpr int kEventMonday = 90;
  static constexpr int kEventNight = 91;

  Main();
  ~Main() override;

  // --- The instance ---
  // The live Main, created (with its object "Main") when there is none.
  static Main* Instance();
  // The live Main without creating one (null when there is none).
  static Main* Existing();
  // Starts `routine` on the live Main's runner, or on the runtime's own
  // when there is no Main (a test, the shutdown): a routine that must
  // outlive the object that starts it.
  static engine::RoutineHandle RunOnMain(engine::Routine routine);
  static inline engine::Ref<Main> _instance;

  // True from LaunchGame until the instance is destroyed.
  static inline bool fromLaunch = false;
  // Address of the publication-review record (text resource "configs/psUrl").
  static inline std::string url_ps;
  // The account name in the login window at the last login request (the
  // invitation page's open id when the account holds no login token).
  static inline std::string userName;
  // All tables are loaded at start.
  static bool isLoadAllConfig() { return true; }

  // --- Fields ---
  bool initFinished = false;
  engine::RoutineHandle c_StartGame;
  engine::Ref<engine::Camera> m_MainCamera;
  engine::Ref<engine::Camera> DefaultMainCamera;
  engine::Ref<engine::Canvas> WorldCanvas;
  engine::Ref<engine::SceneObject> SoundEffectsObj;
  int lockCamera = 0;
  MessengerListener listener;

  engine::Camera* MainCamera() const;
  // Then runs the MainCameraSet steps (the map scenes' occlusion camera takes it).
  void SetMainCamera(engine::Camera* camera);

  // --- Start-up chain ---
  static void LaunchGame();
  engine::Routine Launch();
  // Logs "Main.StartGame"; refused (logged "c_StartGame != null") while the
  // start-game routine runs.
  void StartGame();
  bool IsStartGameRunning() const;
  engine::Routine StartGameIEnumerator();
  // The 16 table steps, one frame apart.
  engine::Routine LoadConfigData();
  // Runs `action` now when ready, else in the first frame after initFinished.
  void WaitForMainAndCall(std::function<void()> action);
  // Attaches the registered component class `componentname` to `target`;
  // null (logged "无法找到类型:{0}") for an unknown name.
  static engine::Component* CreateComponent(engine::SceneObject* target, std::string_view componentname);
  // Opens WinLogin (closing WinNotice first); `callback` gets the window.
  void ShowLoginWindow(engine::Delegate<void(MainWin*)> callback);

  // --- Server clock and timed events ---
  int64_t _openServerTime = 0;
  double _serverTimeBase = 0;
  float _localTimeBase = 0;
  double _serverTime = 0;
  engine::DateTime _serverDateTimeUTC;
  engine::DateTime _serverDateTime;
  static const engine::DateTime _time1970base;
  bool IsInformMonday = false;
  bool IsInformNight = false;
  static inline int64_t GCFrame = 0;
  // The low-memory handler's subscription (LaunchGame).
  static inline uint64_t lowMemorySubscription_ = 0;

  // Both in seconds since 1970-01-01 UTC (the enter-game response). A `now`
  // outside the calendar (not finite, before year 1 or past 9999) is refused
  // (logged) and the clock keeps its previous time.
  void InitServerTime(int64_t openServerTime, double now);
  static double ServerTime();
  static int64_t OpenServerTime();
  // Local time; the device's clock until a server time was given.
  static engine::DateTime ServerDateTime();
  static engine::DateTime ServerDateTimeUTC();
  // Whole seconds since the server time was given (since start before that).
  static int64_t AllTimeSinceLogin();
  static engine::DateTime TimeStampToDateTime(double stamp);
  // Logs "DoGC", runs a full collection and unloads the assets no longer
  // referenced.
  static void DoGC();
  // At most one collection per 61 frames, none in the first 60.
  static void OnLowMemory();
  // Paused: 2 fps; resumed: 30, then the Resumed steps (24 at low graphics
  // quality).
  static void OnApplicationPause(bool paused);
  // The text of a text id (the id itself when the texts have none).
  static std::string TextOf(std::string_view id);

  // --- Game login (the connection, the login request, the way back) ---
  static constexpr const char* kTipConnecting = "-300224";
  static constexpr const char* kTipConnectFailed = "-300225";  // "{0}" = the failure
  static constexpr const char* kTipLoggingIn = "-300226";
  static constexpr const char* kTipReturnBusy = "-300227";
  engine::Ref<WindowTip> tipLogin;
  // A connection result was reported to the tracking back-end in this run.
  static inline bool connectEventSended = false;
  engine::RoutineHandle waitReturnCor;
  // The parts of the last open id of the SDK's login notice.
  std::vector<std::string> sdkInfo = {"", ""};

  // Opens the game connection to the current server.
  void ConnectLoginServer();
  void OnGameConnected(Net::NetClient& client, bool success, const std::string& msg);
  // A close before the attempt reported its result counts as a failed
  // connect: the failure tip, and the login button takes presses again.
  void OnGameClosed(Net::NetClient& client);
  // Sends the login request (on the account controller's
  // kVersionAcceptedEvent, once the server accepted the client's version):
  // the held token's "{SDK id}_{open id}" and refresh token, else an empty
  // account and the SDK's authorization code; with neither, sends nothing
  // and lets the player press login again.
  void DoLoginRequest();
  void CloseGameClient();
  // Starts the way back to the login screen (the tip "-300227" while it or
  // the start-game routine already runs). It waits for the loading window
  // to close, kReturnLoadingWaitSeconds at most, then closes it itself.
  static constexpr float kReturnLoadingWaitSeconds = 10.0f;
  void ReturnToLogin();
  engine::Routine WaitReturnToLogin();
  // A Game or Map client gave up reconnecting: the way back to the login,
  // then the tip "-300225" with the last failure once the login is up.
  void OnLinkGaveUp(int clientType);
  // The tip the way back shows at its end, or empty.
  std::string returnTip_;
  void OnSdkLoginSuccess(const std::string& openId);
  void OnSdkLoginFailed(const std::string& openId);
  void OnSdkLoginOut(const std::string& openId);
  void OnSdkSwitchAccount(const std::string& openId);
  // The parts of an open id split at every "|"; without one, the id and "".
  static std::vector<std::string> GetLoginInfo(const std::string& openId);

  // --- The steps of the features above Main ---
  // Main's start-up and login road reach the features above it (the graphics
  // settings, the map scenes, the actors) only at these moments of its own;
  // the app registers what each feature does there. Steps of one moment run
  // in the order they were first registered, each given the live Main; a
  // moment without steps is passed by.
  enum class Moment {
    // StartGame, before the start-game routine starts (GraphicSettings.Init).
    StartGame,
    // The start-game routine loaded characterXRayShader and uiCharacterShader
    // (they go to Player.XRayShader and Player.UiShader).
    ShadersLoaded,
    // SetMainCamera stored the new main camera (the map scenes' occlusion
    // camera takes it).
    MainCameraSet,
    // The application resumed and the frame rate is back at 30 (the graphics
    // settings lower it to 24 at low quality).
    Resumed,
    // The way back to login closed the game client and the windows
    // (MapSceneManager.GoEmptyScene).
    ReturnToLogin,
  };
  using Step = std::function<void(Main&)>;
  // Registers `step` under `name` at `moment`; a name registered again
  // replaces its step in place, so registering twice changes nothing.
  static void AddStep(Moment moment, std::string name, Step step);
  // The names of a moment's steps in the order they run.
  static std::vector<std::string> StepNames(Moment moment);

  // The two character shaders of the start-game routine (bundle "shaders").
  std::shared_ptr<engine::Asset> characterXRayShader;
  std::shared_ptr<engine::Asset> uiCharacterShader;

  // Registers "Main" and the start-up components, the account controller
  // and the login road's windows, and points the layers below (SDK bridge,
  // window framework, updater, game logger's clock) at Main. Idempotent.
  // What Main's road reaches of the features above it (their windows,
  // controllers and steps) the app registers after it
  // (App::RegisterStartUp).
  static void Register();
  // Puts the statics back, the steps included (tests; the instance must be gone).
  static void ResetStatics();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Registers the account controller and the login road's windows and
  // points the SDK bridge and the tables at Main and the current player.
  static void RegisterGameLogin();
  // The advert chain, the jump table's and the platform tools' seams (MainTools.cpp).
  static void RegisterAdsAndTools();
  engine::Routine StartUp();
  void RunSteps(Moment moment);
  void UpdateServerClock();
  // Runs one step of the frame callback; a fault is logged and the frame goes on.
  static void RunFrameStep(const char* what, const std::function<void()>& step);
  void RaiseTimedEvents();
  void OnLoginWindowOpened(MainWin* win);
  // What every failed login connect does: the connecting tip goes, the
  // failure is tracked (once per run) and logged, and the login button takes
  // presses again.
  void EndFailedConnect(WindowManager& manager, const std::string& msg);
  // One review fetch with the retry rules (attempt_ and attemptLimit_);
  // `read` takes the body and throws when it cannot be read.
  engine::Routine FetchWithRetry(std::function<std::string()> address,
                                 std::function<void(const std::string&)> read);

  int attempt_ = 0;
  // ConnectLoginServer's attempt has not reported its result yet.
  bool gameConnecting_ = false;
  int attemptLimit_ = kReviewAttemptLimit;
  uint64_t pauseSubscription_ = 0;
};
