// The login road through the real start-up chain: from the login button to a
// role in the game on a loopback game server (the SDK login, the connect,
// the version notice, the login on the wire), the silent re-login after a
// drop, connect failures, a refused client version and the way back to the
// login screen (which empties the role's dungeon records and gets past a
// loading window that never closes), and a login
// request with nothing to log in with; and what a role leaves in
// process-wide state, gone at an account switch and kept over a drop only
// where it is the role's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BootTestSupport.h"
#include "app/AppRegistration.h"
#include "camp/WinCampMain.h"
#include "family/WinGuildBattle.h"
#include "home/HomeActivities.h"
#include "model/AllTogetherActivity.h"
#include "model/Hangup.h"
#include "model/SubModels.h"
#include "model/Task.h"
#include "net/RoleReset.h"
#include "pets/roster/WinPetRestraint.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/common/NDCBag.h"
#include "protocol/task/task_records.pb.h"
#include "pvp/RankItem.h"
#include "tasks/MissonItem.h"
#include "model/ChatMessageManager.h"
#include "protocol/common/NDCAccount.h"
#include "boot/login/WinLogin.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/DefaultAndroidBridge.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/MapScript.h"
#include "model/DungeonModel.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "qz/Logger.h"
#include "tables/MapTables.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/NetConnectWindow.h"
#include "engine/ui/Text.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "world/GraphicSettings.h"

namespace boottest {
namespace {

using fixtures::AccountScript;

class LoginRoadTest : public BootTest {
 protected:
  static constexpr const char* kCode = "CANARY-CODE-d41e";
  static constexpr const char* kRefresh = "CANARY-REFRESH-2b77";

  void SetUp() override {
    BootTest::SetUp();
    engine::DefaultAndroidBridge::Settings settings;
    settings.authorizationCode = kCode;
    engine::AndroidBridge::Install(std::make_shared<engine::DefaultAndroidBridge>(settings));
    // The SDK's answers arrive as messages to scene objects, delivered once a
    // frame (as the engine host does).
    engine::AndroidBridge::SetMessageSink([](const std::string& object, const std::string& method,
                                             const std::string& arg) {
      if (engine::SceneObject* target = engine::SceneObject::FindInScene(object)) target->SendMessage(method, std::any(arg));
    });
    runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] { engine::AndroidBridge::DeliverPending(); });
    // The clients' reconnect waits run on the test's clock.
    Net::NetClock::FollowRuntime(runtime());
    server_ = std::make_unique<fixtures::GameServer>();
    script_ = std::make_unique<AccountScript>(*server_);
    AccountScript::Account account;
    account.roles = {AccountScript::Role(42, "Ash", 3)};
    Pb::PayToken token;
    token.set_openid("open-7");
    token.set_refreshtoken(kRefresh);
    account.token = token;
    script_->SetDefaultAccount(account);
    script_->SetClientVersion("1.0.0");
    // The dungeon controller, which holds the role's dungeon records.
    NDCGameCopy::Register();
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  }
  void TearDown() override {
    ClientNetManager::Shutdown();
    Net::NetClock::UseSteadyClock();
    script_.reset();
    server_.reset();
    engine::AndroidBridge::SetMessageSink(nullptr);
    engine::AndroidBridge::ClearPending();
    engine::AndroidBridge::Install(nullptr);
    BootTest::TearDown();
  }

  // Starts the game to the login window and points its server at `port`.
  void OpenLogin(uint16_t port) {
    ASSERT_NE(StartLauncher(), nullptr);
    ASSERT_TRUE(StepUntil([] { return WinLogin::Instance && Main::Existing() && Main::Existing()->serverInfo(); }));
    StepWithIo(2);
    // The launcher turns the game's log off, as shipped builds have it.
    Qz::Logger::SetEnabled(true);
    PointServersAt(port);
  }
  // The server list (read anew on each way to the login window) at `port`.
  static void PointServersAt(uint16_t port) {
    Main* main = Main::Existing();
    for (auto& server : main->serverConfig->servers) server.IPPort = port;
    auto current = *main->serverInfo();
    current.IPPort = port;
    main->SetServerInfo(current);
  }

  bool Pump(const std::function<bool()>& done, int frames = 900) { return SamplePackageFixture::Pump(done, frames); }

  static bool LoginPressable() {
    WinLogin* login = WinLogin::Instance.get();
    return login && login->clickBtn && login->clickBtn->interactable();
  }
  static void PressLogin() {
    WinLogin::Instance->clickBtn->onClick.Invoke();
  }

  size_t TrackedEvents(const std::string& name) const {
    size_t count = 0;
    for (const auto& post : const_cast<LoginRoadTest*>(this)->backend().PostsTo("/api/track/server"))
      if (post.body.find(name) != std::string::npos) ++count;
    return count;
  }

  std::unique_ptr<fixtures::GameServer> server_;
  std::unique_ptr<AccountScript> script_;
  int entered_ = 0;
};

TEST_F(LoginRoadTest, LoginButtonReachesTheRoleAndADropLogsInAgainSilently) {
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  // A new pet still waiting for its reveal from an earlier login.
  ControlGetNewPetData::Instance()->PetsDataQue.push_back(std::make_unique<Pb::Pet>());
  // Without SDK data the button asks the SDK first; its callback connects.
  SDKInterface::ClearLoginData();
  PressLogin();
  EXPECT_FALSE(LoginPressable());
  ASSERT_TRUE(Pump([this] { return entered_ == 1; }));
  // The login answer dropped it.
  EXPECT_TRUE(ControlGetNewPetData::Instance()->PetsDataQue.empty());
  // Entering the role is no controller login: the role's state changes
  // where the client changes role.
  EXPECT_FALSE(log().Contains("OnRoleLogin"));
  EXPECT_TRUE(log().Contains("#网络# 正在连接服务器"));
  EXPECT_TRUE(log().Contains("#网络# Login to 127.0.0.1:" + std::to_string(server_->port(ClientType::Game))));
  auto logins = script_->Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].account(), "");
  EXPECT_EQ(logins[0].authorization(), kCode);
  ASSERT_TRUE(Model::User::Me);
  std::shared_ptr<Model::User> me = Model::User::Me;
  EXPECT_EQ(me->ID, 42);
  EXPECT_EQ(me->Nick, "Ash");
  EXPECT_GT(Main::ServerTime(), 1699999999.0);
  EXPECT_EQ(Config::TableHooks::Me(), me.get());
  me->m_ChatData->chatHistoryData.emplace();
  me->m_ChatData->chatHistoryData->add_type2data()->mutable_value()->add_chatresponses()->set_snapshotid(5);

  // A drop: the client reconnects by itself and logs in with the token.
  ExpectError("NetClient.OnClose");
  script_->Drop();
  ASSERT_TRUE(Pump([this] { return entered_ == 2; }));
  logins = script_->Logins();
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1].account(), SDKInterface::SDK_Id() + "_open-7");
  EXPECT_EQ(logins[1].authorization(), kRefresh);
  EXPECT_EQ(script_->EnterGames().back().id(), 42);
  EXPECT_EQ(Model::User::Me, me);
  ASSERT_TRUE(me->m_ChatData->chatHistoryData);
  EXPECT_EQ(me->m_ChatData->chatHistoryData->type2data(0).value().chatresponses(0).snapshotid(), 5);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinChooseServer"), nullptr);
  // The SDK bridge reads the role and the token's open id.
  EXPECT_EQ(SDKHooks::RoleId(), 42);
  EXPECT_EQ(SDKHooks::openId(), "open-7");

  for (const auto& line : log().Lines()) {
    EXPECT_EQ(line.text.find(kCode), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kRefresh), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("open-7"), std::string::npos) << line.text;
  }
}

TEST_F(LoginRoadTest, AnAccountWithoutRolesGetsTheSexChoiceInPlaceOfTheLoginWindow) {
  script_->SetDefaultAccount({});
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  PressLogin();
  ASSERT_TRUE(Pump([] { return WindowOpen("WinChooseSex") && !WinLogin::Instance; }));
  ASSERT_TRUE(Pump([] { return engine::PlayerPrefs::HasKey("TempSex"); }));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TempSex"), 1);
  EXPECT_EQ(entered_, 0);
  // The opening keeps the screen awake.
  EXPECT_TRUE(GraphicSettings::NeverSleep());
}

TEST_F(LoginRoadTest, TwoFailedConnectsTrackTheFailureOnce) {
  // A port nobody listens on: the refused listener of a stopped server.
  server_->SetRefuseConnections(ClientType::Game, true);
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ExpectError("Connection refused");
  ExpectError("NetClient.OnClose");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    PressLogin();
    ASSERT_TRUE(Pump([] { return LoginPressable(); }));
    EXPECT_EQ(log().Count("#网络# 连接大厅服务器失败"), static_cast<size_t>(attempt));
  }
  ASSERT_TRUE(StepUntil([this] { return TrackedEvents("GameConnetFail") == 1; }));
  StepWithIo(30);
  EXPECT_EQ(TrackedEvents("GameConnetFail"), 1u);
  EXPECT_TRUE(script_->Logins().empty());
}

// No game server: the refused connect ends as a failed connect. The
// connecting tip goes, the failure tip says why, no box asks anything, and
// the login button connects anew.
TEST_F(LoginRoadTest, ARefusedConnectEndsAsAFailedConnect) {
  server_->SetRefuseConnections(ClientType::Game, true);
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ExpectError("Connection refused");
  ExpectError("NetClient.OnClose");
  const std::string connecting = Main::TextOf(Main::kTipConnecting);
  const auto connectingShown = [this, &connecting] {
    for (const std::string& text : TipTexts())
      if (text.rfind(connecting, 0) == 0) return true;
    return false;
  };
  PressLogin();
  EXPECT_TRUE(connectingShown());
  ASSERT_TRUE(Pump([] { return LoginPressable(); }));
  EXPECT_FALSE(connectingShown());
  EXPECT_THAT(TipTexts(), ::testing::ElementsAre(Localization::StrFormat(Main::TextOf(Main::kTipConnectFailed),
                                                                         "connection closed")));
  StepWithIo(5);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(log().Count("#网络# 正在连接服务器"), 1u) << "nothing connects by itself";
  server_->SetRefuseConnections(ClientType::Game, false);
  PressLogin();
  ASSERT_TRUE(Pump([this] { return entered_ == 1; }));
}

TEST_F(LoginRoadTest, OnlyTheFirstLoginAnswerOfTheProcessTracksAFailure) {
  AccountScript::Account refused;
  refused.errcode = 3005;
  script_->SetDefaultAccount(refused);
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ExpectError("大厅登陆失败 pkt.errcode=3005");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    PressLogin();
    ASSERT_TRUE(Pump([&] { return script_->Logins().size() == static_cast<size_t>(attempt) && LoginPressable(); }));
    // The failure drops the SDK's data: the next press asks the SDK again.
    EXPECT_FALSE(SDKInterface::LoginData);
  }
  ASSERT_TRUE(StepUntil([this] { return TrackedEvents("GameLoginFail") == 1; }));
  StepWithIo(30);
  EXPECT_EQ(TrackedEvents("GameLoginFail"), 1u);
}

TEST_F(LoginRoadTest, RefusedVersionClosesTheClientAndOkReturnsToTheUpdaterOnceLoadingIsGone) {
  script_->SetClientVersion("99.0.0");
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  PressLogin();
  ASSERT_TRUE(Pump([this] { return !Boxes().empty(); }));
  EXPECT_TRUE(script_->Logins().empty());
  EXPECT_EQ(Boxes().front()->title(), Main::TextOf(NDCAccount::kTextUpdateTitle));
  EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Game)->needReconnect());

  UILoading::isShow = true;
  Boxes().front()->OnClickOK();
  StepFrames(10);
  // Still waiting for the loading window: a second request is refused.
  EXPECT_FALSE(Updater::Instance);
  Main::Existing()->ReturnToLogin();
  EXPECT_THAT(TipTexts(), ::testing::Contains(Main::TextOf(Main::kTipReturnBusy)));
  UILoading::isShow = false;
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }));
  EXPECT_FALSE(WinLogin::Instance);
  EXPECT_EQ(NDCAccount::lastLoginRoleId, 0);
  EXPECT_FALSE(SDKInterface::LoginData);
}

// A game server that stays down after a drop: the reconnect window covers
// the game while the client retries; 30 s after the drop the window goes and
// the player is on the way back to the login with the failure tip. A server
// back inside that time is logged in to again, with no way back.
class ReconnectBoundTest : public LoginRoadTest {
 protected:
  static bool ReconnectWindowShown() {
    NetConnectWindow* win = WindowManager::Instance()->_netConnectWin.get();
    return win && win->gameObject()->activeInHierarchy() && win->text &&
           win->text->text().rfind(Main::TextOf(NetConnectWindow::kTextId), 0) == 0;
  }
  // Logs in, then drops the link with the game server refusing for
  // `downSeconds` after the drop (the window shown all that time).
  void DropWithServerDown(double downSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
    PressLogin();
    ASSERT_TRUE(Pump([this] { return entered_ == 1; }));
    ExpectError("NetClient.OnClose");
    ExpectError("Connection refused");
    server_->SetRefuseConnections(ClientType::Game, true);
    const double dropped = Net::NetClock::Now();
    script_->Drop();
    ASSERT_TRUE(StepUntil(ReconnectWindowShown, 0.5));
    while (Net::NetClock::Now() - dropped < downSeconds) {
      StepAtRest(0.5);
      ASSERT_TRUE(ReconnectWindowShown()) << Net::NetClock::Now() - dropped;
      ASSERT_FALSE(Updater::Instance);
    }
    dropped_ = dropped;
  }
  double dropped_ = 0;
};

TEST_F(ReconnectBoundTest, AServerDownForGoodLeadsBackToTheLoginAfterThirtySeconds) {
  ExpectError("30秒未能重连");
  ExpectError("重连失败，返回登录");
  ASSERT_NO_FATAL_FAILURE(DropWithServerDown(28));
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }, 0.5));
  EXPECT_GE(Net::NetClock::Now() - dropped_, 29.0);
  StepFrames(10);
  EXPECT_FALSE(ReconnectWindowShown());
  EXPECT_THAT(
      TipTexts(),
      ::testing::Contains(::testing::StartsWith(Localization::StrFormat(Main::TextOf(Main::kTipConnectFailed), ""))));
  // The updater goes on to the login window, whose login connects again.
  ASSERT_TRUE(StepUntil([] { return WinLogin::Instance && WinLogin::Instance->gameObject()->activeInHierarchy(); }));
  EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Game)->needReconnect());
}

TEST_F(ReconnectBoundTest, AServerBackInsideTheBoundIsLoggedInToAgain) {
  ASSERT_NO_FATAL_FAILURE(DropWithServerDown(20));
  server_->SetRefuseConnections(ClientType::Game, false);
  ASSERT_TRUE(StepUntil([this] { return entered_ == 2; }, 0.5));
  ASSERT_TRUE(StepUntil([] { return !ReconnectWindowShown(); }, 0.1));
  StepWithIo(90, 0.5);
  EXPECT_FALSE(Updater::Instance);
  EXPECT_TRUE(ClientNetManager::Singleton().GetClient(ClientType::Game)->needReconnect());
}

TEST_F(LoginRoadTest, AReturnToLoginEmptiesTheDungeonRecordsSoTheNextLoginBringsOnlyItsOwn) {
  auto user = [](std::vector<int32_t> dungeons) {
    Pb::User record = AccountScript::FullUser(42, "Ash");
    for (int32_t id : dungeons) {
      Pb::FbRecord* dungeon = record.mutable_fbdata()->add_records();
      dungeon->set_id(id);
      dungeon->set_unlock(true);
      dungeon->set_passstar(3);
    }
    return record;
  };
  auto dungeons = [] {
    std::vector<int32_t> ids;
    if (Model::User::Me && Model::User::Me->m_CopyUserData)
      for (const auto& [id, record] : Model::User::Me->m_CopyUserData->copyRecord) ids.push_back(id);
    return ids;
  };
  script_->SetUser(user({11, 12}));
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  PressLogin();
  ASSERT_TRUE(Pump([this] { return entered_ == 1; }));
  EXPECT_THAT(dungeons(), ::testing::ElementsAre(11, 12));
  const std::shared_ptr<Model::User> me = Model::User::Me;

  Main::Existing()->ReturnToLogin();
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }));
  EXPECT_TRUE(log().Contains("OnRoleLogout"));
  EXPECT_TRUE(dungeons().empty());

  // The same role again, now with one dungeon: nothing of the first login
  // is merged in.
  script_->SetUser(user({11}));
  ASSERT_TRUE(StepUntil([] { return LoginPressable() && Main::Existing()->serverInfo(); }));
  PointServersAt(server_->port(ClientType::Game));
  PressLogin();
  ASSERT_TRUE(Pump([this] { return entered_ == 2; }));
  EXPECT_EQ(Model::User::Me, me);
  EXPECT_THAT(dungeons(), ::testing::ElementsAre(11));
}

// The whole client's registration (App::Register): every library's resets
// of what a role leaves in process-wide state. A sample of them, of each
// kind and library, is set as a role's play would leave it.
class RoleResetTest : public LoginRoadTest {
 protected:
  void SetUp() override {
    LoginRoadTest::SetUp();
    if (HasFatalFailure()) return;
    App::Register();
    // The HUD the client opens on entering is not under test here.
    AllowError("创建WinPlug失败");
    // The tracked task of the sample has no table row.
    AllowError("任务配置不存在");
  }
  struct Static {
    const char* name;
    RoleReset::Scope scope;
    std::function<void()> set;
    std::function<bool()> atDefault;
  };
  static std::vector<Static> Sample() {
    using S = RoleReset::Scope;
    return {
        {"the tracked task", S::Role, [] { MissonItem::SelectTask = std::make_shared<Model::Task>(Pb::TaskState()); },
         [] { return MissonItem::SelectTask == nullptr; }},
        {"the selected ranking place", S::Role, [] { RankItem::Currentrank = 3; },
         [] { return RankItem::Currentrank == -1; }},
        {"the family battle's selected family", S::Role,
         [] {
           // A row that outlives the role change, as the standings' may.
           auto* row = engine::SceneObject::Create("family row")->AddComponent<GuildBattleGuild>();
           engine::DontDestroyOnLoad(row->gameObject());
           GuildBattleGuild::SetSelected(row);
         },
         [] { return GuildBattleGuild::selected() == nullptr; }},
        {"the restraint page's pet", S::Role, [] { WinPetRestraint::currentPet = 99; },
         [] { return WinPetRestraint::currentPet == 0; }},
        {"the family battle prompt shown once", S::Role, [] { HomeActivities::guildStartIsShow = false; },
         [] { return HomeActivities::guildStartIsShow; }},
        {"the hang-up fighting", S::Role, [] { Model::HangupData::IsHangUpBattle = true; },
         [] { return !Model::HangupData::IsHangUpBattle; }},
        {"the ship ticket", S::Role, [] { Model::SailingData::Single()->IsHaveShipTicket = true; },
         [] { return !Model::SailingData::Single()->IsHaveShipTicket; }},
        {"the family battle's open state", S::Role, [] { NDCActivity::GuildBattleOpen = true; },
         [] { return !NDCActivity::GuildBattleOpen; }},
        {"the camp battle's start", S::Role, [] { WinCampMain::isCampFightStart = true; },
         [] { return !WinCampMain::isCampFightStart; }},
        {"a task battle being created", S::Connection, [] { MissonItem::LoadBattleing = true; },
         [] { return !MissonItem::LoadBattleing; }},
        {"a take-box request waiting", S::Connection, [] { Model::AllTogetherActivity::pendingTakeAward.push_back(5); },
         [] { return Model::AllTogetherActivity::pendingTakeAward.empty(); }},
        {"the item a use request named", S::Connection, [] { NDCBag::WinUseSpecialInfo_CurrUseItem = 12; },
         [] { return NDCBag::WinUseSpecialInfo_CurrUseItem == 0; }},
    };
  }
  void LogIn() {
    ASSERT_TRUE(StepUntil([] { return LoginPressable() && Main::Existing()->serverInfo(); }));
    PointServersAt(server_->port(ClientType::Game));
    const int before = entered_;
    PressLogin();
    ASSERT_TRUE(Pump([&] { return entered_ > before; }));
  }
};

TEST_F(RoleResetTest, AnAccountSwitchLeavesTheNextRoleNoneOfTheLastOnesStatics) {
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_EQ(Model::User::Me->ID, 42);
  const std::vector<Static> sample = Sample();
  for (const Static& s : sample) s.set();
  // The SDK's account switch takes the client back to the login; the other
  // account's role enters.
  AccountScript::Account other;
  other.roles = {AccountScript::Role(43, "Misty", 3)};
  script_->SetDefaultAccount(other);
  script_->SetUser(AccountScript::FullUser(43, "Misty"));
  Main::Existing()->OnSdkSwitchAccount("");
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_EQ(Model::User::Me->ID, 43);
  for (const Static& s : sample) EXPECT_TRUE(s.atDefault()) << s.name;
}

TEST_F(RoleResetTest, ADropKeepsTheRolesStaticsAndDropsTheConnections) {
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const std::vector<Static> sample = Sample();
  for (const Static& s : sample) s.set();
  ExpectError("NetClient.OnClose");
  AllowError("大厅断开");
  script_->Drop();
  ASSERT_TRUE(Pump([this] { return entered_ == 2; }));
  ASSERT_EQ(Model::User::Me->ID, 42);
  for (const Static& s : sample)
    EXPECT_EQ(s.atDefault(), s.scope == RoleReset::Scope::Connection) << s.name;
  for (const Static& s : sample) s.set();
  // Back to the login and in again with the same role: nothing carries over.
  Main::Existing()->ReturnToLogin();
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }));
  for (const Static& s : sample) EXPECT_TRUE(s.atDefault()) << s.name << ", at the login";
}

// The map road's two dead ends behind the loading window, on the client's
// own registration: a map whose scene no open bundle holds gives up and
// closes the window; a map whose server refuses every login keeps it up,
// and the account switch behind it still reaches the login road (the
// updater), closing the window on its way.
TEST_F(RoleResetTest, AMapThatNeverFinishesLoadingLetsTheAccountSwitchReturn) {
  fixtures::MapScript map(*server_);
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  auto row = std::make_shared<Config::MapData>(*Config::MapData::GetMapItem(1));
  row->map_id = 90;
  row->map_res = "no_such_scene";
  Config::MapData::MapDataConfigDic.Set(90, row);
  ExpectError("no_such_scene");
  ASSERT_TRUE(map.SendEnter(map.Enter(90, 7090, "tok-9")));
  ASSERT_TRUE(StepUntil([] { return UILoading::isShow; }));
  ASSERT_TRUE(StepUntil([] { return !UILoading::isShow && !WindowOpen("UILoading"); }));

  // No login was scripted: the map server refuses every one.
  AllowError("登录地图失败");
  AllowError("地图连接已断开");
  ASSERT_TRUE(map.SendEnter(map.Enter(1, 7001, "tok-1")));
  ASSERT_TRUE(Pump([&] { return map.loginCount() >= 2; }));
  EXPECT_TRUE(UILoading::isShow);
  Main::Existing()->OnSdkSwitchAccount("");
  ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Updater::Instance); }));
  EXPECT_FALSE(UILoading::isShow);
  EXPECT_FALSE(WindowOpen("UILoading"));
  EXPECT_TRUE(log().Contains("ReturnToLogin: the loading window is still up"));
}

TEST_F(LoginRoadTest, LoginRequestWithNothingToLogInWithSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenLogin(server_->port(ClientType::Game)));
  script_->SetSendVersionOnConnect(false);
  PressLogin();
  ASSERT_TRUE(Pump([this] { return server_->connected(ClientType::Game); }));
  SDKInterface::ClearLoginData();
  ExpectError("DoLoginRequest: neither a token nor SDK login data");
  Main::Existing()->DoLoginRequest();
  EXPECT_TRUE(LoginPressable());
  StepWithIo(5);
  EXPECT_TRUE(script_->Logins().empty());
}

TEST(MainLoginInfoTest, OpenIdsSplitAtEveryBar) {
  using ::testing::ElementsAre;
  EXPECT_THAT(Main::GetLoginInfo("a|b|c"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Main::GetLoginInfo("a||"), ElementsAre("a", "", ""));
  EXPECT_THAT(Main::GetLoginInfo("plain"), ElementsAre("plain", ""));
}

}  // namespace
}  // namespace boottest
