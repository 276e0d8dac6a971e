#pragma once
// WinLogin: the login screen, opened by WinLogin::Show (Main.ShowLoginWindow)
// from the template "Login" of the bundle "commonui". At most one exists;
// WinLogin::Instance names it.
//
// What it shows: a full-screen background video ("login.mp4", persistent
// copy first) played into a render texture, the game logo (an override
// picture or the channel's "<SDK id>_logo" of the language art), the
// publication-approval text (country "CN", SDK type "Dvr", no publication
// review), the account name field (SDK type "NoSDK" only), the server bar
// with the current server's name and state icon ("1", "2", "3"), the notice
// button (notices pop up by themselves when they arrive) and the
// account-switch button (hidden when the package has "noSwitchButton").
//
// Life: Awake does the creation steps (video texture and source, review
// look, event subscriptions), Start runs the start routine (approval text,
// logo, stored account name, the "lastsever" or active server, notices);
// each frame scales the video image to the window manager's background
// width. OnDestroy clears Instance (when it is this window) and removes every
// subscription.
//
// The login button's interactable state means "no login in progress":
// OnClickLogin clears it; the SDK and connection layers set it again through
// SDKHooks (Register points SDKHooks' login-window hooks at this window).
// Pressing login starts the SDK login, or the game-server connection when
// the SDK already holds login data (SDKInterface::kLoginDataReadyEvent, which
// the connection layer hears); the server bar does nothing while a login is
// in progress.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Button;
class Image;
class InputField;
class PointerEventData;
class RawImage;
class RenderTexture;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

class VideoPlayerComponent;
struct AllNotices;

class WinLogin : public MainWin {
 public:
  static constexpr const char* kNoServerTip = "无可进入服务器！";
  static constexpr const char* kNotOpenTip = "-1005065";   // "{0}" = opening date and time
  static constexpr const char* kMaintenanceTip = "-1005064";
  static constexpr const char* kLinkLostTip = "5016";
  static constexpr const char* kVideoFile = "login.mp4";
  static constexpr const char* kBanshuTextFile = "banshuText.txt";
  static constexpr const char* kNoSwitchButtonFile = "noSwitchButton";
  static constexpr const char* kLastServerKey = "lastsever";
  static constexpr const char* kUsernameKey = "Login.Username";
  static constexpr const char* kVideoTextureName = "new:rt for video";
  static constexpr const char* kEnterLoginEvent = "创角_进入登录界面";
  static constexpr int kStatusNotOpen = 2101;
  static constexpr int kStatusMaintenance = 2105;

  // --- Fields (in the order the game declares them) ---
  engine::Ref<engine::InputField> username;
  engine::Ref<engine::SceneObject> choose_server;
  engine::Ref<engine::SceneObject> choose_serverName;
  static inline engine::Ref<WinLogin> Instance;
  engine::Ref<engine::Button> clickBtn;
  engine::Ref<VideoPlayerComponent> myVideo;
  engine::Ref<engine::Image> Logo;
  engine::Ref<engine::SceneObject> SeverState;
  engine::Ref<engine::RawImage> bgimage;
  MessengerListener listener;

  // The video's target (1280 x 720 below a screen height of 1070, else 1920 x 1080).
  std::shared_ptr<engine::RenderTexture> videoTexture;

  // --- Interfaces ---
  // Makes server SI the current one (server choice window, role rows).
  void SelectServerBack(int SI);
  // The login button's action.
  void OnClickLogin();
  // Re-sets the state icons from Main's current server (none: unchanged).
  void RefreshServerInfo();
  // Shows the notices (none: the notice button is hidden).
  void LoadNoticeComplate(const AllNotices* notice);

  // --- Click handlers ---
  void OnSelectServer(engine::PointerEventData& data);
  void OnClickNotice(engine::PointerEventData& data);
  void OnClickSwitch(engine::PointerEventData& data);

  // --- Routines ---
  engine::Routine playThisURLInVideo(std::string url);
  engine::Routine GetBanshuText(engine::Ref<engine::Text> shenpiText);
  engine::Routine DealyLogin();

  // Scales the video image to the window manager's background width.
  void UpdateBgSize();

  // The render-texture size for a screen of that height.
  static engine::Vector2Int VideoTextureSize(int screenHeight);

  // Registers "WinLogin" and the video component. Idempotent.
  static void Register();

  // Main.ShowLoginWindow: turns the game client's reconnection off, closes
  // the notice window when it is open and opens this window without the
  // dimming cover; `callback` gets the window once it is open. Logs an error
  // and opens nothing without a window manager.
  static void Show(engine::Delegate<void(MainWin*)> callback = {});

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  // Name and state icons of a server on the bar.
  void ShowServer(const std::string& name, const std::string& ip, int status);
  void ShowStateIcons(int status);
  // Opens the notice window and fills it with `notice` once it is open.
  void OpenNotices(AllNotices notice);

  engine::Ref<engine::SceneObject> btnNotice_;
  engine::Ref<engine::SceneObject> btnSwitch_;
};
