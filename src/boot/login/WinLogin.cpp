/*
 * Runs the login window: background video, server bar, notice board, and the login and
 * account-switch buttons. Show asks the window manager for the window, Awake looks up its parts
 * and registers listeners, and Start leaves the filling of logo, account name and server bar to
 * the StartUp routine. The chosen server lives in Main's server list, and its id also goes to
 * PlayerPrefs under kLastServerKey, so the next start can preselect it. An accepted login press
 * disables the button until the link-lost listener or an SDKHooks setter enables it again. Those
 * hooks find the window through Instance, which Awake sets and OnDestroy clears.
 */
#include "boot/login/WinLogin.h"

#include <filesystem>

#include "boot/ads/AdManager.h"
#include "boot/login/VideoPlayerComponent.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Notices.h"
#include "boot/update/ServerList.h"
#include "boot/update/WinNotice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace {

// Main's server-list part. Main derives from MainServerList and MainNotices
// (and links this library), so the window reaches the list through the
// notices' accessor instead of naming Main.
MainServerList* MainServers() { return dynamic_cast<MainServerList*>(MainNotices::Current()); }

std::string PackageFile(const char* name) {
  return (std::filesystem::path(engine::Application::streamingAssetsPath()) / name).string();
}

// Null in gives null out, and so does an object without a Text, so callers need to test just the
// result.
engine::Text* TextOf(engine::SceneObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }


}  // namespace

// --- Creation ---

engine::Vector2Int WinLogin::VideoTextureSize(int screenHeight) {
  // The limit lies a little under 1080, so a slightly shorter screen still gets the large texture:
  // a height of 1069 gives 1280 x 720, 1070 gives 1920 x 1080. Both are 16:9, so the picture keeps
  // its shape.
  return screenHeight < 1070 ? engine::Vector2Int{1280, 720} : engine::Vector2Int{1920, 1080};
}

void WinLogin::Show(engine::Delegate<void(MainWin*)> callback) {
  // Done before the manager check, so the game client's flag is cleared even when no window can be
  // opened.
  ClientNetManager::Singleton().GetClient(ClientType::Game)->SetneedReconnect(false);
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) {
    engine::Log::Error("Main.ShowLoginWindow: no window manager");
    return;
  }
  if (MainWin* notice = manager->GetWindow("WinNotice")) notice->Close();
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::Login, "WinLogin");
  info->SetShowCoverBack(false);
  // The callback has to be in place before Open; an empty one is not set at all.
  if (callback) info->SetOpenWindowCallBack(std::move(callback));
  info->Open();
}

void WinLogin::Awake() {
  MainWin::Awake();
  engine::SceneObject* root = gameObject();

  // The advert chain shows again after this login.
  if (AdManager* ads = AdManager::Instance.get()) ads->IsHadShowAd = false;
  GMEvent::SendOncePerDevice(kEnterLoginEvent);
  // From here on the SDKHooks functions act on this window. A later login window takes the place
  // over, which is why OnDestroy compares before it clears.
  Instance = this;
  // While the window is open, a lost game link lets the player press login
  // again.
  listener.AddListener<>(ClientNetManager::kGameLinkLostEvent,
                         Messenger::Callback<>(engine::Ref<WinLogin>(this), [this] {
                           // An older window that still exists stays quiet, so the player gets one
                           // tip and the button of the current window is the one enabled.
                           if (Instance.get() != this) return;
                           if (engine::Button* button = clickBtn.get()) button->SetInteractable(true);
                           templateparts::Tip(kLinkLostTip, 4);
                         }));

  if (engine::SceneObject* logo = root->Find("logo")) {
    Logo = logo->GetComponent<engine::Image>();
    // Hidden until StartUp has chosen the sprite, so the picture stored in the window does not
    // flash up first.
    logo->SetActive(false);
  }
  username = root->GetComponentInChildren<engine::InputField>(true);
  choose_server = root->Find("choose_server");
  choose_serverName = choose_server ? choose_server->FindChild("Text") : nullptr;
  SeverState = root->Find("choose_server/status");
  engine::SceneObject* video = root->Find("bgvideo");
  myVideo = video ? video->GetComponent<VideoPlayerComponent>() : nullptr;
  engine::SceneObject* videoImage = root->Find("bgvideoimage");
  bgimage = videoImage ? videoImage->GetComponent<engine::RawImage>() : nullptr;
  if (engine::SceneObject* button = root->Find("btnLogin")) clickBtn = button->GetComponent<engine::Button>();
  btnNotice_ = root->Find("btnNotice");
  btnSwitch_ = root->Find("btnSwitch");

  const engine::Vector2Int size = VideoTextureSize(engine::Screen::height());
  // This texture joins the two halves of the background: the player draws into it and the RawImage
  // shows it. Both get the same object, so a change of size has to be made here, before they are
  // connected.
  videoTexture = std::make_shared<engine::RenderTexture>(size.x, size.y, 0);
  videoTexture->SetName(kVideoTextureName);
  if (VideoPlayerComponent* player = myVideo.get()) player->player().SetTargetTexture(videoTexture);
  if (engine::RawImage* image = bgimage.get()) image->SetTexture(videoTexture);

  const std::string persistentVideo =
      (std::filesystem::path(engine::Application::persistentDataPath()) / kVideoFile).string();
  // A clip in the persistent folder wins over the packaged one, so the background can be replaced
  // without a new package.
  const std::string url = engine::File::Exists(persistentVideo) ? persistentVideo : PackageFile(kVideoFile);

  // In this mode the video routine is never started, and the still image "bgblack" serves as the
  // background.
  if (SDKInterface::IsBanShuReview()) {
    templateparts::Show(myVideo ? myVideo->gameObject() : nullptr, false);
    templateparts::Show(bgimage ? bgimage->gameObject() : nullptr, false);
    if (engine::SceneObject* black = root->Find("bgblack"))
      if (auto* image = black->GetComponent<engine::Image>()) image->SetColor(engine::Color::white());
  } else {
    StartRoutine(playThisURLInVideo(url));
  }

  // With a real SDK the account is not typed in here. The field is just hidden, so StartUp still
  // fills it.
  if (SDKInterface::SDK_Type() != "NoSDK" && username) username->gameObject()->SetActive(false);

  if (NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->ClearToken();

  AddEventCallBack(choose_server.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinLogin::OnSelectServer), UIType::CommonButton);
  if (engine::Button* button = clickBtn.get()) button->onClick.AddListener(this, &WinLogin::OnClickLogin);
  // Covers notices that finish loading after this point; those already loaded are picked up by the
  // last step of StartUp.
  listener.AddListener<const AllNotices*>(MainNotices::kLoadAllNoticeComplate,
                                          Messenger::Callback<const AllNotices*>(this, &WinLogin::LoadNoticeComplate));
}

// `url` is taken by value because the routine outlives the call: a reference could dangle after
// the first wait.
engine::Routine WinLogin::playThisURLInVideo(std::string url) {
  VideoPlayerComponent* component = myVideo.get();
  if (!component) co_return;
  component->player().SetUrl(url);
  component->player().Prepare();
  // Checked every frame for as long as the window lives: a clip that never
  // gets ready leaves the background empty.
  while (true) {
    // Fetched again after each wait, since the component may be destroyed between frames. The loop
    // ends with a non-null component, so Play below needs no test.
    component = myVideo.get();
    if (component && component->player().isPrepared()) break;
    co_await engine::NextFrame{};
  }
  Qz::Logger::Log("Video should play");
  component->player().Play();
}

// --- Start ---

void WinLogin::Start() {
  MainWin::Start();
  StartRoutine(StartUp());
}

// Steps 1 to 6 contain no wait and run in one go; step 7 waits for a request, so the switch button
// and the notices are settled later than the rest.
engine::Routine WinLogin::StartUp() {
  engine::SceneObject* root = gameObject();
  const bool banShu = SDKInterface::IsBanShuReview();

  // 1. The publication-approval text.
  if (engine::SceneObject* shenpi = root->Find("shenpiText")) {
    // All three conditions must hold: "Dvr" in "CN" shows the text, while the same package with
    // banShu true hides it.
    const bool show = SDKInterface::GetCountry() == "CN" && !banShu && SDKInterface::SDK_Type() == "Dvr";
    shenpi->SetActive(show);
    if (show) StartRoutine(GetBanshuText(engine::Ref<engine::Text>(shenpi->GetComponent<engine::Text>())));
  }

  // 2.-3. Size and logo.
  UpdateBgSize();
  if (engine::Image* logo = Logo.get()) {
    logo->gameObject()->SetActive(!banShu);
    if (!banShu) {
      // A sprite from Tools goes first. Without one the name is built from the SDK id, so an id of
      // "abc" loads "abc_logo" from the current language's bundle.
      std::shared_ptr<engine::Sprite> override = Qz::Tools::GetLogoSprite();
      if (override) logo->SetSprite(std::move(override));
      else ChangeSpriteSync(Localization::GetLangBundle(), Qz::Format("{0}_logo", SDKInterface::SDK_Id()), logo);
    }
  }

  // 4. The stored account name.
  if (engine::InputField* field = username.get())
    field->SetTextWithoutNotify(engine::PlayerPrefs::GetString(kUsernameKey, ""));

  // 5. The server of the last login attempt, else the list's active one.
  if (MainServerList* main = MainServers(); main && main->serverConfig) {
    // The list's active id is used when no id is stored. With 7 stored and 3 active, 7 is looked
    // up; if the list has no 7, the bar and the stored id stay as they are.
    const int id = engine::PlayerPrefs::HasKey(kLastServerKey) ? engine::PlayerPrefs::GetInt(kLastServerKey)
                                                                : main->serverConfig->active;
    if (const MainServerList::ServerInfo* found = main->serverConfig->FindServer(id)) {
      // A copy, so the values shown below do not depend on the list entry while main is being
      // updated.
      MainServerList::ServerInfo server = *found;
      // The active id, main's server info and the stored id are set together: OnClickLogin tests
      // the info but stores the active id, so they must name the same server.
      main->serverConfig->active = server.id;
      main->SetServerInfo(server);
      engine::PlayerPrefs::SetInt(kLastServerKey, server.id);
      ShowServer(server.name, server.IP, server.status);
    }
  }

  // 6.
  listener.AddListener<>(MainServerList::kRefreshServerInfo, Messenger::Callback<>(this, &WinLogin::RefreshServerInfo));

  // 7. The package marker that hides the account-switch button.
  auto marker = engine::WebRequest::Get(PackageFile(kNoSwitchButtonFile));
  co_await marker->SendWebRequest();
  // The mere presence of the file is the signal; its content is not read. A failed request is
  // therefore the normal case, in which the button stays and gets its handler.
  if (marker->error().empty()) {
    templateparts::Show(btnSwitch_, false);
  } else {
    AddEventCallBack(btnSwitch_.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinLogin::OnClickSwitch));
  }

  // 8.
  LoadNoticeComplate(MainNotices::CurrentNotice());
}

// The text is emptied first, so a placeholder never shows while loading, and a failed request
// leaves it empty. The Ref is read again after the wait because the text may be gone by then.
engine::Routine WinLogin::GetBanshuText(engine::Ref<engine::Text> shenpiText) {
  if (engine::Text* text = shenpiText.get()) text->SetText("");
  auto request = engine::WebRequest::Get(PackageFile(kBanshuTextFile));
  co_await request->SendWebRequest();
  if (!request->error().empty()) co_return;
  if (engine::Text* text = shenpiText.get()) text->SetText(request->text());
}

// Repeated each frame so that a change of the manager's bgWidth reaches the picture.
void WinLogin::Update() { UpdateBgSize(); }

void WinLogin::UpdateBgSize() {
  engine::RawImage* image = bgimage.get();
  WindowManager* manager = WindowManager::Instance().get();
  if (!image || !manager) return;
  // 1280 is the width at which the picture is unscaled: a bgWidth of 1600 gives 1.25 on both axes,
  // which keeps the proportions.
  const float scale = manager->bgWidth / 1280.0f;
  image->gameObject()->SetLocalScale({scale, scale, 1});
}

// --- The server bar ---

void WinLogin::ShowServer(const std::string& name, const std::string& ip, int status) {
  // A server without a name is shown by its address.
  if (engine::Text* text = TextOf(choose_serverName.get())) text->SetText(name.empty() ? ip : name);
  ShowStateIcons(status);
}

void WinLogin::ShowStateIcons(int status) {
  engine::SceneObject* icons = SeverState.get();
  if (!icons) return;
  const int state = MainServerList::ServerConfig::GetSeverState(status);
  // The icons are children named "1" to "3", and at most one is lit: state 2 shows "2" and hides
  // the others, while a state outside 1 to 3 hides them all.
  for (int i = 1; i <= 3; ++i)
    if (engine::SceneObject* icon = icons->FindChild(std::to_string(i))) icon->SetActive(state == i);
}

void WinLogin::RefreshServerInfo() {
  MainServerList* main = MainServers();
  if (!main || !main->serverInfo()) return;
  // The bar keeps its name: a refresh re-reads the current server's state.
  ShowStateIcons(main->serverInfo()->status);
}

// `SI` is a server id, not a position in the list. The choice is not stored here; OnClickLogin
// does that, so a server picked without pressing login is not remembered.
void WinLogin::SelectServerBack(int SI) {
  MainServerList* main = MainServers();
  if (!main || !main->serverConfig) return;
  if (const MainServerList::ServerInfo* found = main->serverConfig->FindServer(SI))
    ShowServer(found->name, found->IP, found->status);
  main->serverConfig->active = SI;
  for (const auto& server : main->serverConfig->servers) {
    if (server.id == SI) {
      main->SetServerInfo(server);
      break;
    }
  }
}

void WinLogin::OnSelectServer(engine::PointerEventData& data) {
  (void)data;
  // A disabled login button means a login is under way, and the server must not change beneath it.
  // If the button was not found, the choice stays possible.
  if (engine::Button* button = clickBtn.get(); button && !button->interactable()) return;
  MainServerList* main = MainServers();
  if (!main || !main->serverConfig || main->serverConfig->servers.empty()) {
    templateparts::Tip(kNoServerTip);
    return;
  }
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::server_ui, MainWinFile::Server, "WinChooseServer")->SetShowCoverBack(true).Open();
}

// --- Login ---

void WinLogin::OnClickLogin() {
  // Every check that can refuse the press comes before the button is disabled, so after a tip the
  // player can simply try again.
  MainServerList* main = MainServers();
  if (!main || !main->serverInfo()) {
    templateparts::Tip(kNoServerTip);
    return;
  }
  const MainServerList::ServerInfo& server = *main->serverInfo();
  if (server.status == kStatusNotOpen) {
    std::string when = Qz::Tools::TimeFromUnixstamp(server.openingTime).ToString();
    for (char& c : when)
      if (c == '/') c = '-';
    templateparts::Tip(Localization::StrFormat(kNotOpenTip, when), 6);
    return;
  }
  if (server.status == kStatusMaintenance) {
    templateparts::Tip(kMaintenanceTip);
    return;
  }
  // Disabled before the login call, so a second press cannot start a second login.
  if (engine::Button* button = clickBtn.get()) button->SetInteractable(false);
  // With login data already present the SDK login is skipped and the ready event is sent straight
  // away, provided something listens for it.
  if (SDKInterface::LoginData) {
    if (Messenger::HasEvent(SDKInterface::kLoginDataReadyEvent.name)) Messenger::Broadcast(SDKInterface::kLoginDataReadyEvent);
    else Qz::Logger::LogWarning("WinLogin: no game-server connection in this build; the login stops here");
  } else {
    SDKInterface::Login();
  }
  // Stored at the press, not on success, so a failed attempt also decides which server the next
  // start shows.
  if (main->serverConfig) engine::PlayerPrefs::SetInt(kLastServerKey, main->serverConfig->active);
}

// Logs out at once and leaves the new login to DealyLogin, 0.2 seconds later. That login goes
// straight to the SDK, without the server checks of OnClickLogin.
void WinLogin::OnClickSwitch(engine::PointerEventData& data) {
  (void)data;
  SDKInterface::Logout();
  StartRoutine(DealyLogin());
}

engine::Routine WinLogin::DealyLogin() {
  static const engine::WaitForSeconds wait{0.2f};
  co_await wait;
  SDKInterface::Login();
}

// --- Notices ---

void WinLogin::LoadNoticeComplate(const AllNotices* notice) {
  // Null means there are no notices, so the button that would open them is hidden.
  if (!notice) {
    templateparts::Show(btnNotice_, false);
    return;
  }
  OpenNotices(*notice);
  templateparts::Show(btnNotice_, true);
  AddEventCallBack(btnNotice_.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinLogin::OnClickNotice), UIType::Other);
}

// Taken by value and moved into the callback, which then owns its notices: the window may open
// after the caller's data has changed or gone.
void WinLogin::OpenNotices(AllNotices notice) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto opened = [notice = std::move(notice)](MainWin* win) {
    if (auto* board = dynamic_cast<WinNotice*>(win)) board->SetData(notice);
  };
  manager->CreateWindow<WinNotice>(BundlePath::commonui, MainWinFile::gameBBS)
      ->SetOpenWindowCallBack(WindowManager::Winopencallback(std::move(opened)))
      .Open();
}

void WinLogin::OnClickNotice(engine::PointerEventData& data) {
  (void)data;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // The button works as a toggle: an open board is closed, otherwise one opens with the notices
  // current at the press, not those known when the handler was added.
  if (WinNotice* board = manager->GetWindow<WinNotice>()) {
    board->Close();
    return;
  }
  if (const AllNotices* notice = MainNotices::CurrentNotice()) OpenNotices(*notice);
}

// --- End ---

void WinLogin::OnDestroy() {
  // If a newer login window has already taken Instance, it must stay registered.
  if (Instance.get() == this) {
    Instance = nullptr;
  }
  // The listeners point back to this window, so they are removed before the base class tears it
  // down.
  listener.RemoveAllListener();
  MainWin::OnDestroy();
}

void WinLogin::Register() {
  VideoPlayerComponent::Register();
  if (!engine::ComponentRegistry::Find("WinLogin")) engine::ComponentRegistry::Register<WinLogin>("WinLogin");
  // The hooks look up Instance when called, so they can be installed before any login window
  // exists. Without a window the two queries answer false and the setter does nothing.
  SDKHooks::isLoginWindowOpen = [] { return static_cast<bool>(Instance); };
  SDKHooks::isLoginButtonPressable = [] {
    WinLogin* win = Instance.get();
    engine::Button* button = win ? win->clickBtn.get() : nullptr;
    return button && button->interactable();
  };
  SDKHooks::setLoginButtonPressable = [](bool pressable) {
    WinLogin* win = Instance.get();
    if (engine::Button* button = win ? win->clickBtn.get() : nullptr) button->SetInteractable(pressable);
  };
  // The open login window is one start's.
  engine::RegisterStaticReset(
      "WinLogin", [] { Instance = nullptr; }, [] { return !Instance; });
}
