// The login window opened from the sample package's "Login" template, as
// far as it shows: the server bar with the "lastsever" or active server and
// its state icon, the channel and review look, the background video, the
// notices, the account-switch button, and the login button's gating.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/PixelTexture2D.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "LoginTestSupport.h"
#include "boot/ads/AdManager.h"
#include "boot/login/VideoPlayerComponent.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/WinNotice.h"
#include "engine/android/JavaValue.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "fixtures/http/WebBackend.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowManager.h"

namespace logintest {
namespace {

using engine::PlayerPrefs;

// --- The server bar ---

struct ServerCase {
  const char* name;
  // An empty optional leaves the preference unset, which is a different case from a stored id that
  // the list lacks, such as 99.
  std::optional<int> lastsever;  // stored before the window opens
  int active;
  // The test expects this one id in three places after opening: the current server, the config's
  // active id and the stored preference.
  int shownId;             // the server that becomes current
  std::string shownText;   // the bar's text
  // With the four servers of the test, status 2103 shows "1", 2102 shows "2", and both 2105 and
  // 2101 show "3".
  std::string icon;        // the state icon shown
  // GoogleTest finds this friend through argument-dependent lookup and prints the case by its
  // name; without it a failure would dump the struct's raw bytes.
  friend void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter to the shared fixture in a class of its own, so LoginTest stays usable for
// the plain TEST_F cases below.
class LoginServerBarTest : public LoginTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(LoginServerBarTest, ShowsTheLastOrActiveServerWithItsStateIcon) {
  const ServerCase& c = GetParam();
  // Each server serves one branch: 1 is the active one, 2 the stored one, 3 has no name and so
  // falls back to its address, and 4 is the newest. The list and the stored id must be in place
  // before the window opens, because it picks its server while opening.
  SetServers(c.active, {Server(1, "一区", 2103), Server(2, "二区", 2102), Server(3, "", 2101, "10.0.0.3"),
                        Server(4, "四区", 2105)});
  if (c.lastsever) PlayerPrefs::SetInt("lastsever", *c.lastsever);

  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(TextAt("choose_server/Text"), c.shownText);
  EXPECT_EQ(ShownStateIcons(), c.icon);
  // This has to be an ASSERT, since the next line dereferences the server info.
  ASSERT_TRUE(main().serverInfo());
  EXPECT_EQ(main().serverInfo()->id, c.shownId);
  // Opening overwrites the configured active id as well: in the unlisted case it goes from 1 to 4.
  EXPECT_EQ(main().serverConfig->active, c.shownId);
  // The default of -1 matches no listed id, so a preference that was never written fails here.
  EXPECT_EQ(PlayerPrefs::GetInt("lastsever", -1), c.shownId) << "stored at once";
}

// In the unlisted case the stored 99 is not among ids 1 to 4. The active server 1 is passed over
// too, and server 4 is taken, whose status 2105 shows icon "3". The active id counts only when
// nothing is stored. The case names become test name suffixes, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginServerBarTest,
    ::testing::Values(ServerCase{"StoredServer", 2, 1, 2, "二区", "2"},
                      ServerCase{"NoStoredServerTakesTheActiveOne", std::nullopt, 1, 1, "一区", "1"},
                      ServerCase{"AnUnlistedStoredServerGivesTheNewest", 99, 1, 4, "四区", "3"},
                      ServerCase{"ANamelessServerShowsItsAddress", 3, 1, 3, "10.0.0.3", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, ServerBarFollowsTheChoiceAndTheListRefresh) {
  SetServers(1, {Server(1, "一区", 2103), Server(2, "二区", 2102)});
  WinLogin* win = OpenLogin();
  ASSERT_NE(win, nullptr);

  // Calls the handler that takes a chosen server id directly, without opening the choice window.
  // The bar, the current server and the active id all change within the call, so no frame is
  // stepped.
  win->SelectServerBack(2);
  EXPECT_EQ(TextAt("choose_server/Text"), "二区");
  EXPECT_EQ(ShownStateIcons(), "2");
  EXPECT_EQ(main().serverInfo()->id, 2);
  EXPECT_EQ(main().serverConfig->active, 2);

  // An id the list lacks: the bar shows the newest server, the choice
  // stays where it was.
  win->SelectServerBack(7);
  // The active id is taken over without a check against the list, while the current server info
  // remains on 2. After an unlisted id the two therefore differ.
  EXPECT_EQ(main().serverConfig->active, 7);
  EXPECT_EQ(main().serverInfo()->id, 2);

  // The server-list loader's refresh re-reads the current server's state;
  // the bar's name stays.
  auto changed = *main().serverInfo();
  // Status and name are both changed so the refresh can be told apart: 2102 to 2105 must move the
  // icon from "2" to "3", while the new name must not reach the bar.
  changed.status = 2105;
  changed.name = "二区新";
  main().SetServerInfo(changed);
  Messenger::Broadcast(MainServerList::kRefreshServerInfo);
  // The broadcast runs its listeners before it returns, so the icon can be checked without
  // stepping a frame.
  EXPECT_EQ(ShownStateIcons(), "3");
  EXPECT_EQ(TextAt("choose_server/Text"), "二区");
}

TEST_F(LoginTest, AnEmptyServerListAnswersWithATipOnTheBarAndTheLoginButton) {
  SetServers(0, {});
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_FALSE(main().serverInfo());
  EXPECT_TRUE(ui().Tap("UICamera/WindowManager/NormalUI/Login/choose_server"));
  EXPECT_TRUE(ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin"));
  // One tip comes from the bar and one from the login button; equal texts are not merged into a
  // single tip.
  EXPECT_EQ(Tips(), std::vector<std::string>(2, "无可进入服务器！"));
  StepFrames(90);  // 3 s
  EXPECT_TRUE(Tips().empty());
  // The empty list is caught before the button is locked and before the SDK is called, so the
  // player can press again.
  EXPECT_TRUE(login()->clickBtn->interactable());
  EXPECT_TRUE(bridge().CallsTo(kPluginClass, "Login").empty());
}

// --- What the channel and the review state show ---

struct LookCase {
  const char* name;
  bool banShu;
  std::string country;
  std::string sdkType;
  // Follows the review flag alone: every row under review has it off and every other row has it
  // on.
  bool video;      // video player and its image shown
  bool logo;
  // Needs all three conditions at once: no review, country "CN" and SDK type "Dvr". Changing any
  // one of them hides the text.
  bool approval;   // "shenpiText" shown with the package's text
  // Depends only on the SDK type: both "NoSDK" rows show the field, with or without review.
  bool username;
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class LoginLookTest : public LoginTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LoginLookTest, ShowsWhatTheChannelAndReviewAllow) {
  const LookCase& c = GetParam();
  // The channel config is read first and the case's values are set afterwards, so that they are
  // the last ones written before the window opens.
  SDKInterface::ReadChannelConfig();
  SDKInterface::PUBLISH_SDKType = c.sdkType;
  SDKInterface::SetBanShuReview(c.banShu);
  bridge().Return(kPluginClass, "GetCountry", engine::JavaValue(std::in_place_type<std::string>, c.country));
  PlayerPrefs::SetString("Login.Username", "ash");
  SetServers(1, {Server(1, "一区", 2103)});

  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(Shown("bgvideo"), c.video);
  EXPECT_EQ(Shown("bgvideoimage"), c.video);
  // Comparing the equality with the flag checks both directions: white under review, and some
  // other colour in the remaining cases.
  const auto black = Part("bgblack")->GetComponent<engine::Image>()->color();
  EXPECT_EQ(black == engine::Color::white(), c.banShu) << "white background only under review";
  EXPECT_EQ(Shown("logo"), c.logo);
  if (c.logo) {
    auto sprite = login()->Logo->sprite();
    ASSERT_TRUE(sprite) << "the channel logo of the language art";
    EXPECT_EQ(sprite->name(), "zintu_cn_logo");
  }
  EXPECT_EQ(Shown("shenpiText"), c.approval);
  // Only a fragment is searched for, so the rest of the package's text may change without breaking
  // the test.
  if (c.approval) {
    EXPECT_NE(TextAt("shenpiText").find("审批文号"), std::string::npos);
  }
  EXPECT_EQ(Shown("username"), c.username);
  // The stored name is filled in even where the field is hidden, as in the "DvrInChina" case.
  EXPECT_EQ(login()->username->text(), "ash");
}

// The rows differ from "DvrInChina" in one input where possible. Another country or another SDK
// type costs only the approval text, while review also removes the video and the logo.
// "NoSdkUnderReview" combines two changes and still shows the user name.
INSTANTIATE_TEST_SUITE_P(Cases, LoginLookTest,
                         ::testing::Values(LookCase{"DvrInChina", false, "CN", "Dvr", true, true, true, false},
                                           LookCase{"DvrAbroad", false, "US", "Dvr", true, true, false, false},
                                           LookCase{"OtherSdkInChina", false, "CN", "Vivo", true, true, false, false},
                                           LookCase{"NoSdk", false, "CN", "NoSDK", true, true, false, true},
                                           LookCase{"UnderReview", true, "CN", "Dvr", false, false, false, false},
                                           LookCase{"NoSdkUnderReview", true, "CN", "NoSDK", false, false, false,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, AnOverrideLogoPictureWinsOverTheChannelArt) {
  // The unusual size of 12 by 7 identifies this picture when the sprite's texture is checked
  // below.
  engine::PixelTexture2D picture("picture", 12, 7);
  const std::vector<uint8_t> png = picture.EncodeToPNG();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the window reads it.
  std::ofstream(persistentFolder() / "override_Logo.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  ASSERT_NE(OpenLogin(), nullptr);
  auto sprite = login()->Logo->sprite();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture(), nullptr);
  // The name marks a texture made from the override file, but the next test gets the same name
  // from bytes that are no picture. Only the size proves that this PNG was really decoded.
  EXPECT_EQ(sprite->texture()->name(), "new:logo");
  EXPECT_EQ(sprite->texture()->width(), 12);
  EXPECT_EQ(sprite->texture()->height(), 7);
}

TEST_F(LoginTest, AnOverrideLogoThatIsNoPictureStillTakesThePlaceOfTheChannelArt) {
  // The file's bytes are not checked: whatever they load into stands as
  // the logo.
  std::ofstream(persistentFolder() / "override_Logo.bytes", std::ios::binary) << "not a picture";
  ASSERT_NE(OpenLogin(), nullptr);
  ASSERT_NE(login()->Logo->sprite(), nullptr);
  ASSERT_NE(login()->Logo->sprite()->texture(), nullptr);
  EXPECT_EQ(login()->Logo->sprite()->texture()->name(), "new:logo");
}

// --- The background video ---

TEST_F(LoginTest, TheVideoPlaysThePackageClipIntoATextureSizedByTheScreen) {
  // Just below the 1920 by 1070 of the next test. Together the two tests bracket the switch from a
  // 1280 by 720 texture to a 1920 by 1080 one, without telling which dimension decides it.
  engine::Screen::SetSize(1900, 1069);
  ASSERT_NE(OpenLogin(), nullptr);
  auto& player = login()->myVideo->player();
  EXPECT_EQ(player.url(), (package() / "login.mp4").string());
  ASSERT_TRUE(login()->videoTexture);
  EXPECT_EQ(login()->videoTexture->width(), 1280);
  EXPECT_EQ(login()->videoTexture->height(), 720);
  EXPECT_EQ(login()->videoTexture->depth(), 0);
  EXPECT_EQ(login()->videoTexture->name(), "new:rt for video");
  // The player draws into the same texture that the image shows. If either side held another one,
  // the clip would play unseen.
  EXPECT_EQ(player.targetTexture(), login()->videoTexture);
  EXPECT_EQ(login()->bgimage->texture(), login()->videoTexture);
  // Playback does not begin within the opening call; the window's routine waits for the clip to be
  // ready, so frames have to pass.
  ASSERT_TRUE(StepUntil([&] { return player.isPlaying(); }));
  EXPECT_TRUE(log().Contains("Video should play"));

  // The image follows the manager's background width.
  const float width = WindowManager::Instance()->bgWidth;
  // With a width of 0 the expected scale would be 0 too, and the comparisons below would prove
  // nothing.
  ASSERT_GT(width, 0);
  // The divisor is the texture's width: a background 1920 wide would give 1920 / 1280 = 1.5. The
  // height uses the same factor, which keeps the picture's proportions.
  EXPECT_FLOAT_EQ(login()->bgimage->gameObject()->localScale().x, width / 1280);
  EXPECT_FLOAT_EQ(login()->bgimage->gameObject()->localScale().y, width / 1280);
}

TEST_F(LoginTest, TheVideoPrefersThePersistentCopyAndAFullHdTexture) {
  engine::Screen::SetSize(1920, 1070);
  const auto copy = persistentFolder() / "login.mp4";
  // An output stream does not create missing folders, so the folder has to exist before the copy
  // is written.
  std::filesystem::create_directories(persistentFolder());
  // The content is no real clip. That is enough here, because only the chosen path and the texture
  // size are checked, not playback.
  std::ofstream(copy) << "clip";
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(login()->myVideo->player().url(), copy.string());
  EXPECT_EQ(login()->videoTexture->width(), 1920);
  EXPECT_EQ(login()->videoTexture->height(), 1080);
}

TEST_F(LoginTest, AClipThatNeverGetsReadyLeavesTheBackgroundEmptyAndIsWaitedFor) {
  std::filesystem::remove(package() / "login.mp4");
  ExpectError("login.mp4");
  ASSERT_NE(OpenLogin(), nullptr);
  StepFrames(30);
  EXPECT_FALSE(login()->myVideo->player().isPlaying());
  EXPECT_FALSE(log().Contains("Video should play"));
  // One routine is still running after 30 frames, so the wait has not given up by then.
  EXPECT_EQ(login()->routineCount(), 1u) << "the video routine keeps checking";
}

// --- Notices ---

TEST_F(LoginTest, WithoutNoticesTheNoticeButtonIsHiddenAndNoBoardOpens) {
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_FALSE(Shown("btnNotice"));
  EXPECT_EQ(WindowManager::Instance()->GetWindow<WinNotice>(), nullptr);
}

TEST_F(LoginTest, NoticesPopUpAndTheNoticeButtonTogglesTheBoard) {
  AllNotices notices;
  notices.id = 5;
  notices.notices.push_back({"维护公告", "今晚维护", 1, 0, 0, 0});
  // Set before the window opens, because the board is expected to appear without any later notice
  // event.
  main().notice = notices;
  ASSERT_NE(OpenLogin(), nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowManager::Instance()->GetWindow<WinNotice>() != nullptr; }))
      << "the notices open by themselves";
  EXPECT_TRUE(Shown("btnNotice"));

  // The board covers the login window; once it is closed the notice
  // button opens it again, and while it is open the button's action closes it.
  EXPECT_FALSE(ui().Tap("UICamera/WindowManager/NormalUI/Login/btnNotice")) << "covered by the board";
  WindowManager::Instance()->GetWindow<WinNotice>()->Close();
  ASSERT_TRUE(StepUntil([] { return WindowManager::Instance()->GetWindow<WinNotice>() == nullptr; }));
  EXPECT_TRUE(ui().Tap("UICamera/WindowManager/NormalUI/Login/btnNotice"));
  ASSERT_TRUE(StepUntil([] { return WindowManager::Instance()->GetWindow<WinNotice>() != nullptr; }));
  // The open board covers the button, so a tap could not reach it; the handler is called directly
  // instead.
  engine::PointerEventData click;
  login()->OnClickNotice(click);
  EXPECT_TRUE(StepUntil([] { return WindowManager::Instance()->GetWindow<WinNotice>() == nullptr; }));

  // A later notice load with nothing valid hides the button again.
  Messenger::Broadcast(MainNotices::kLoadAllNoticeComplate, static_cast<const AllNotices*>(nullptr));
  // A null list counts as having no notices. The cast above gives the null the pointer type that
  // the event carries.
  EXPECT_FALSE(Shown("btnNotice"));
}

// --- The account-switch button ---

TEST_F(LoginTest, TheSwitchButtonLogsOutAndLogsInAgainAfterAFifthOfASecond) {
  ASSERT_NE(OpenLogin(), nullptr);
  ASSERT_TRUE(Shown("btnSwitch"));
  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnSwitch");
  EXPECT_EQ(bridge().CallsTo(kPluginClass, "Logout").size(), 1u);
  EXPECT_TRUE(bridge().CallsTo(kPluginClass, "Login").empty());
  // 0.2 s after the click (the tap's second frame): six frames of 1/30 s.
  StepFrames(5);
  // Five frames make 5/30 s, about 0.17 s, which is short of the delay; the sixth reaches 0.2 s.
  EXPECT_TRUE(bridge().CallsTo(kPluginClass, "Login").empty());
  Step();
  EXPECT_EQ(bridge().CallsTo(kPluginClass, "Login").size(), 1u);
}

TEST_F(LoginTest, ThePackageMarkerHidesTheSwitchButton) {
  // The file is empty because its presence alone hides the button.
  AddPackageFile("noSwitchButton", "");
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_FALSE(Shown("btnSwitch"));
}

// --- Pressing login ---

TEST_F(LoginTest, AServerNotYetOpenShowsItsOpeningTimeAndStartsNothing) {
  // The tip prints the opening time as local time, so a fixed zone keeps the expected text the
  // same on every machine.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
  // Supplies the text for this key only. The other refusal's key has no text here, so its tip
  // shows the bare key "-1005064".
  LocalizationData::LangData["-1005065"] = "服务器将于{0}开放";
  auto notOpen = Server(1, "一区", 2101);
  notOpen.openingTime = 1700000000;  // 2023-11-14 22:13:20 UTC
  SetServers(1, {notOpen, Server(2, "二区", 2105)});
  ASSERT_NE(OpenLogin(), nullptr);

  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin");
  EXPECT_EQ(Tips(), std::vector<std::string>{"服务器将于11-14-2023 22:13:20开放"});

  // Server 2 has status 2105 and is refused as well, but with a different tip, so both refusals
  // are seen side by side.
  login()->SelectServerBack(2);
  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"服务器将于11-14-2023 22:13:20开放", "-1005064"}));
  // The opening-time tip stays 6 s, the other one 3 s.
  StepFrames(90);
  EXPECT_EQ(Tips(), std::vector<std::string>{"服务器将于11-14-2023 22:13:20开放"});
  StepFrames(90);
  EXPECT_TRUE(Tips().empty());

  // Neither refusal may lock the button or reach the SDK; the player stays free to pick another
  // server.
  EXPECT_TRUE(login()->clickBtn->interactable());
  EXPECT_TRUE(bridge().CallsTo(kPluginClass, "Login").empty());
}

TEST_F(LoginTest, PressingLoginStartsTheSdkLoginAndLocksTheServerBar) {
  SetServers(1, {Server(1, "一区", 2103), Server(2, "二区", 2102)});
  ASSERT_NE(OpenLogin(), nullptr);
  // Moves off the active server 1, so that the stored id checked below can only come from this
  // choice.
  login()->SelectServerBack(2);
  EXPECT_TRUE(SDKHooks::LoginWindowOpen());

  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin");
  EXPECT_EQ(bridge().CallsTo(kPluginClass, "Login").size(), 1u);
  EXPECT_FALSE(login()->clickBtn->interactable());
  // The SDK layer sees the button through this hook, so its answer has to agree with the button's
  // own state.
  EXPECT_FALSE(SDKHooks::isLoginButtonPressable());
  EXPECT_EQ(PlayerPrefs::GetInt("lastsever", -1), 2);

  // While the login is in progress the server bar does nothing (no tip, and
  // no open of the server choice, whose class this build lacks and would
  // report).
  ui().Tap("UICamera/WindowManager/NormalUI/Login/choose_server");
  EXPECT_TRUE(Tips().empty());

  // The SDK layer gives the button back (a cancelled login).
  SDKHooks::setLoginButtonPressable(true);
  EXPECT_TRUE(login()->clickBtn->interactable());
}

TEST_F(LoginTest, ALostGameLinkGivesThePressedLoginButtonBackWithItsTip) {
  SetServers(1, {Server(1, "一区", 2103)});
  ASSERT_NE(OpenLogin(), nullptr);
  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin");
  ASSERT_FALSE(login()->clickBtn->interactable());
  // Announced before the link is closed, because the close itself logs this error.
  ExpectError("#网络# 大厅断开");
  auto& net = ClientNetManager::Singleton();
  // Reports the close of the manager's own game client by hand, so the test needs no real
  // connection to lose.
  net.OnGameClientClose(*net.GetClient(ClientType::Game));
  EXPECT_TRUE(login()->clickBtn->interactable());
  EXPECT_EQ(Tips(), std::vector<std::string>{"5016"});
}

TEST_F(LoginTest, HeldLoginDataGoesStraightToTheGameServerConnection) {
  SetServers(1, {Server(1, "一区", 2103)});
  int connects = 0;
  Messenger::AddGlobalListener<>(SDKInterface::kLoginDataReadyEvent, Messenger::Callback<>([&connects] { ++connects; }));
  // Login data that is already present makes the press skip the SDK's login and announce that the
  // data is ready.
  SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", "abc"}};
  ASSERT_NE(OpenLogin(), nullptr);
  ui().Tap("UICamera/WindowManager/NormalUI/Login/btnLogin");
  // The event is sent while the tap is handled, and exactly once; a second one would start a
  // second connection.
  EXPECT_EQ(connects, 1);
  EXPECT_TRUE(bridge().CallsTo(kPluginClass, "Login").empty());
}

// --- Life ---

TEST_F(LoginTest, ClosingTheWindowClearsTheInstanceAndItsSubscriptions) {
  SetServers(1, {Server(1, "一区", 2103)});
  WinLogin* win = OpenLogin();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(WinLogin::Instance.get(), win);
  // Checked while the window is open, so that the absence of the event after closing means
  // something.
  EXPECT_TRUE(Messenger::HasEvent(MainServerList::kRefreshServerInfo));
  win->Close();
  // The window's removal takes effect during the following frame, so the checks come after it.
  Step();
  EXPECT_FALSE(WinLogin::Instance);
  EXPECT_FALSE(SDKHooks::LoginWindowOpen());
  // The messenger is shared by the whole process, so this holds only if nothing else in the test
  // listens to these events. A subscription left behind would call into a destroyed window.
  EXPECT_FALSE(Messenger::HasEvent(MainServerList::kRefreshServerInfo));
  EXPECT_FALSE(Messenger::HasEvent(MainNotices::kLoadAllNoticeComplate));
  EXPECT_FALSE(Messenger::HasEvent(ClientNetManager::kGameLinkLostEvent.name));
}

// A login window starts the login afresh: the token of the last login is
// forgotten, and the advert chain shows again after this one.
TEST_F(LoginTest, OpeningForgetsTheLastTokenAndLetsTheAdvertsShowAgain) {
  // The model has to be registered before the models are created, or the lookup below would find
  // none.
  NDCAccount::Register();
  NetDataControllerManager::Singleton().InitModels();
  NDCAccount* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  ASSERT_NE(account, nullptr);
  // An empty token is enough: it is not null, so the null found after opening shows that the
  // window cleared it.
  account->SetToken(std::make_shared<Pb::PayToken>());
  AdManager::Register();
  auto* ads = engine::SceneObject::Create("AdManager")->AddComponent<AdManager>();
  ads->IsHadShowAd = true;
  SetServers(1, {Server(1, "一区", 2103)});
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(account->Token(), nullptr);
  EXPECT_FALSE(ads->IsHadShowAd);
  // These managers are singletons that outlive the test, so they are emptied here to keep the
  // account model from reaching later tests.
  NetDataControllerManager::Singleton().ClearModels(false);
  ClientNetManager::Shutdown();
}

TEST_F(LoginTest, OpeningSendsTheEnterLoginTrackingEventToTheBackEnd) {
  fixtures::WebBackend backend;
  // The address has to be set before the window opens, since opening is what sends the event.
  ASSERT_TRUE(ServerAddresses::SetWebBackend(backend.baseUrl()));
  SDKHooks::main = [this]() -> engine::Component* { return &main(); };
  ASSERT_NE(OpenLogin(), nullptr);
  // The request travels over HTTP apart from the frame loop, so frames are stepped until it
  // arrives, up to the given limit.
  ASSERT_TRUE(StepUntil([&] { return !backend.PostsTo("/api/track/server").empty(); }, 200));
  const auto posts = backend.PostsTo("/api/track/server");
  ASSERT_EQ(posts.size(), 1u);
  auto body = nlohmann::json::parse(posts[0].body);
  const std::string content = body["Content"];
  // The content is a string inside the JSON body with its fields parted by bars. Searching with
  // both bars keeps a longer event name from matching.
  EXPECT_NE(content.find("|创角_进入登录界面|"), std::string::npos) << content;
}

}  // namespace
}  // namespace logintest
