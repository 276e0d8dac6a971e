// The account controller on a real game connection: the version check, the
// login answers (no role, one, several, an error), role creation under
// review, the enter-game fill and its intake conditions, the same role
// again and another role, and the player's own notices.

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <limits>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/WindowProbes.h"
#include "support/AccountFixture.h"
#include "model/ChatMessageManager.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/UserPetPracticeData.h"
#include "protocol/common/NDCAccount.h"
#include "boot/login/RoleWindows.h"
#include "boot/login/WinChangeName.h"
#include "tables/AppearanceTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/TableSource.h"
#include "tables/TaskTables.h"
#include "tables/RechargeTables.h"
#include "ui/localization/Localization.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/SDKPlugin.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/player_notices.pb.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using ::testing::ElementsAre;
using fixtures::AccountScript;

// Stands in for Main: the listeners added in SetUp turn the account controller's events into
// counters, and answer an accepted version with a login and a refused one with a close. A test
// arranges the server's answer through `script_`, connects, and pumps until a counter, window or
// log line shows that the answer was handled.
class AccountTest : public accounttest::AccountFixture {
 protected:
  // Both markers are distinctive, so a substring search over the log lines matches only if the
  // value itself was written there.
  static constexpr const char* kCode = "CANARY-CODE-7f3a";
  static constexpr const char* kRefresh = "CANARY-REFRESH-91bc";

  // The listeners are in place before InitModels and the first Step, so no event the controller
  // raises from then on goes uncounted.
  void SetUp() override {
    AccountFixture::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so without this check the rest
    // would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // The account controller's turns that Main takes in the running client.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([this] {
                                     // `loginAccount_` is read when the event fires, not when the
                                     // listener is added. A test can therefore set it at any time
                                     // before it connects.
                                     ++loginRequests_;
                                     if (NDCAccount* a = account()) a->SendLogin(loginAccount_, kCode);
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kVersionRefusedEvent, Messenger::Callback<>([this] {
                                     ++closes_;
                                     // The expectation has to be registered before the close,
                                     // because closing is what logs the error.
                                     ExpectClose();
                                     ClientNetManager::Singleton().CloseClientAndNotReconnect(ClientType::Game);
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kReturnToLoginEvent, Messenger::Callback<>([this] { ++returns_; }));
    // The event carries the opening time first and the current time second, and the pairs are
    // stored in that order.
    Messenger::AddGlobalListener<int64_t, double>(
        NDCAccount::kServerTimeEvent,
        Messenger::Callback<int64_t, double>([this](int64_t open, double now) { serverTimes_.push_back({open, now}); }));
    // This server entry is what the role report later shows as server id "7" and name "seven".
    SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{7, "seven", "127.0.0.1", 0}); };
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    NetDataControllerManager::Singleton().InitModels();
    Step();
  }

  // A close of the game connection is logged as an error by the account and
  // by the connection itself; a close the client did not ask for (`lost`)
  // must have logged the connection's line.
  void ExpectClose(bool lost = false) {
    // Each error is registered once per test, however many closes follow. After CloseGame and then
    // Drop, the first call registers the account's line and the second adds only the connection's
    // line, because `closeExpected_` is already set.
    if (!closeExpected_) ExpectError("大厅断开");
    closeExpected_ = true;
    if (lost && !lostExpected_) ExpectError("NetClient.OnClose");
    lostExpected_ = lostExpected_ || lost;
  }
  // The server drops the connection.
  void Drop() {
    ExpectClose(true);
    script_->Drop();
    // Waits until the client itself has seen the loss; a login started earlier would still find
    // the old connection marked as connected.
    Pump([] { return !ClientNetManager::Singleton().GetClient(ClientType::Game)->connected(); });
  }
  // The client closes it.
  void CloseGame() {
    ExpectClose();
    ClientNetManager::Singleton().CloseClientAndNotReconnect(ClientType::Game);
    Step();
  }

  // Connects, logs in with the script's answer and waits for `done`.
  bool LoginUntil(const std::function<bool()>& done) {
    // Connect only starts the version check. The login goes out from the accepted-version listener
    // in SetUp, so a refused version never gets as far as a login here.
    Connect();
    return Pump(done);
  }

  // The last enter-game request named `id` and "UserOnEnterGame" was
  // broadcast `times` times in all.
  bool EnteredAs(int64_t id, int times = 1) {
    // `entered_` runs on through the whole test, so `times` has to count earlier logins too. After
    // a drop and a second login as 42, EnteredAs(42) would hold at once from the first login;
    // EnteredAs(42, 2) waits for the new one.
    const auto enters = script_->EnterGames();
    return !enters.empty() && enters.back().id() == id && entered_ >= times;
  }

  // The player record of `id` with one currency of each kind and the values
  // the controller fills itself.
  static Pb::User Player(int64_t id) {
    // The currency amounts all differ from one another, so a value that lands in the wrong player
    // field shows up in the comparison.
    Pb::User user = AccountScript::FullUser(id, "Ash");
    user.set_lv(12);
    user.set_gold(500);
    user.set_diamond(30);
    user.set_arenacoin(3);
    user.set_roadhallcoin(4);
    user.set_achievecoin(5);
    user.set_bosscoin(6);
    user.set_prestigecoin(7);
    user.set_points(10);
    user.set_medal(8);
    user.set_medallv(2);
    user.set_power(9000);
    user.set_followpetid(44);
    user.set_modnamecount(1);
    user.mutable_titledata()->set_curentadorntitle(17);
    user.mutable_titledata()->add_titleids(17);
    user.mutable_titledata()->add_titleids(18);
    (*user.mutable_decoratedata()->mutable_equipdecorates())[5] = 505;
    user.mutable_mysterystoredata()->set_nextrefreshtime(1234);
    // Ids 3 and 1 are out of numeric order on purpose of the check: the player must hold them in
    // the order the record lists them.
    user.add_guideids(3);
    user.add_guideids(1);
    user.add_neverreceivehonourids(2);
    // Setting by index needs the entry to exist already, so FullUser has to supply at least two
    // bag sizes. Index 0 becomes PetBagUpDateNum and index 1 PetBagBuyNum.
    user.set_petbagsize(0, 25);
    user.set_petbagsize(1, 5);
    user.set_cantriggerbattle(true);
    user.set_helptransfercd(1700000100);
    return user;
  }

  std::string loginAccount_;
  int loginRequests_ = 0;
  int closes_ = 0;
  // Never reset within a test, so later logins are recognised by comparing with an earlier value
  // or a running total.
  int entered_ = 0;
  bool closeExpected_ = false;
  bool lostExpected_ = false;
  int returns_ = 0;
  std::vector<std::pair<int64_t, double>> serverTimes_;
};

TEST_F(AccountTest, VersionNoticeLogsInUnlessTheClientIsOlder) {
  struct Case {
    const char* local;
    const char* server;
    bool login;
  };
  // Parts are compared as numbers: 1.0.10 is newer than 1.0.9, though as text it would sort first.
  // A missing part counts as older, so 1.2 is refused by 1.2.0. A server version that can't be
  // parsed does not block the login; it is only logged.
  const Case cases[] = {
      {"1.0.10", "1.0.9", true},  {"1.0.9", "1.0.9", true}, {"1.0.9", "1.0.10", false},
      {"1.2", "1.2.0", false},    {"1.0.9", "not-a-version", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.local) + " vs " + c.server);
    loginRequests_ = 0;
    closes_ = 0;
    Updater::bundleVersion->resVersion = c.local;
    script_->SetClientVersion(c.server);
    Connect();
    // Waits for either outcome, so a wrong decision fails in the count checks below with its case
    // name instead of running out the wait.
    ASSERT_TRUE(Pump([&] { return loginRequests_ > 0 || !Boxes().empty(); }));
    EXPECT_EQ(loginRequests_, c.login ? 1 : 0);
    EXPECT_EQ(closes_, c.login ? 0 : 1);
    if (!c.login) {
      ASSERT_EQ(Boxes().size(), 1u);
      MessageBox* box = Boxes().front();
      // A box opened later is drawn below the update box.
      manager().ShowMessageBox(std::string("later"), std::string("later"), MessageBox::ButtonType::MB_OK);
      Step();
      // The last child of a layer is the one drawn on top, so the update box must still hold the
      // highest index after the second box was added.
      engine::SceneObject* layer = box->gameObject()->parent();
      EXPECT_EQ(layer->GetChild(layer->childCount() - 1), box->gameObject());
      // OK leads back to login once.
      box->OnClickOK();
      EXPECT_EQ(returns_, 1);
      // Two of the cases are refused, and each expects exactly one return to login, so the count
      // starts again from zero.
      returns_ = 0;
      Step();
    }
    // The "later" box is still open at this point. Left there, it would end the next case's wait
    // at once, as that wait also stops on any open box.
    manager().CloseAllDialog();
    CloseGame();
  }
  EXPECT_TRUE(log().Contains("RevServerVersionNotify clientver=1.0.9,serverVer:not-a-version"));
}

TEST_F(AccountTest, OneRoleIsEnteredAndFillsThePlayer) {
  loginAccount_ = "";
  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash", 12)};
  Pb::PayToken token;
  token.set_openid("open-1");
  token.set_refreshtoken(kRefresh);
  acc.token = token;
  script_->SetDefaultAccount(acc);
  script_->SetUser(Player(42));
  // The current time comes first here and the opening time second, the reverse of the order in the
  // server-time event checked below.
  script_->SetServerTime(1700000000, 1690000000);

  // The listener on the enter-game event ends the wait, and by then the fill and the role report
  // have been made, so everything below can be read without more pumping.
  ASSERT_TRUE(LoginUntil([&] { return entered_ > 0; }));
  // The login on the wire: the empty account, the code, the channel's SDK id.
  const auto logins = script_->Logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].account(), "");
  EXPECT_EQ(logins[0].authorization(), kCode);
  EXPECT_EQ(logins[0].sdkid(), SDKInterface::SDK_Id());
  ASSERT_TRUE(account()->Token());
  EXPECT_EQ(account()->Token()->openid(), "open-1");
  EXPECT_TRUE(ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated);
  EXPECT_EQ(NDCAccount::lastLoginRoleId, 42);

  const auto& me = Model::User::Me;
  ASSERT_TRUE(me);
  EXPECT_EQ(me->ID, 42);
  EXPECT_EQ(me->Nick, "Ash");
  EXPECT_EQ(me->Lv(), 12);
  EXPECT_EQ(me->PetFollowId, 44);
  // Some fields go by another name on the player: the record's roadhallcoin (4) lands in CulbCoin
  // and its bosscoin (6) in HuntingCoin.
  EXPECT_EQ((std::vector<int64_t>{me->Gold, me->Diamond, me->ArenaCoin, me->CulbCoin, me->AchieveCoin,
                                  me->HuntingCoin, me->PrestigeCoin, me->Points}),
            (std::vector<int64_t>{500, 30, 3, 4, 5, 6, 7, 10}));
  EXPECT_EQ(me->Title, 17);
  EXPECT_THAT(me->TitlesList, ElementsAre(17, 18));
  // The head image is the decoration worn under key 5 of equipdecorates, which Player sets to 505.
  EXPECT_EQ(me->HeadImage, 505);
  EXPECT_EQ(me->nextRefreshTime, 1234);
  EXPECT_THAT(me->CompleteGuidesList, ElementsAre(3, 1));
  EXPECT_THAT(me->NeverReceiveHonourIDList, ElementsAre(2));
  EXPECT_EQ(me->PetBagUpDateNum, 25);
  EXPECT_EQ(me->PetBagBuyNum, 5);
  EXPECT_EQ(me->Medal, 8);
  EXPECT_EQ(me->MedalLv, 2);
  EXPECT_EQ(me->SuperPower, 9000);
  EXPECT_TRUE(me->IsCanTriggerBattle);
  EXPECT_EQ(me->LastHelpTransferTime, 1700000100);
  EXPECT_EQ(Config::TableHooks::Me(), nullptr);  // installed by Main, not here
  ASSERT_EQ(serverTimes_.size(), 1u);
  EXPECT_EQ(serverTimes_[0].first, 1690000000);
  EXPECT_EQ(serverTimes_[0].second, 1700000000.0);
  // The role report.
  const auto& info = SDKInterface::SDKRoleInfo;
  // The report's account id is the role id as text, not the account string sent with the login.
  // The server fields come from the hook installed in SetUp.
  EXPECT_EQ(info.accountid, "42");
  EXPECT_EQ(info.serverid, "7");
  EXPECT_EQ(info.servername, "seven");
  EXPECT_EQ(info.rolename, "Ash");
  EXPECT_EQ(info.rolelv, "12");
  EXPECT_EQ(info.gold, "500");
  EXPECT_EQ(info.diamond, "30");
  EXPECT_EQ(info.profession, "训练家");
  // The default "x" would come back if the key had not been stored, so this also proves that the
  // login wrote it.
  EXPECT_EQ(engine::PlayerPrefs::GetString(NDCAccount::kUsernameKey, "x"), "");
  // Neither the code nor the refresh token reaches the log.
  for (const auto& line : log().Lines()) {
    EXPECT_EQ(line.text.find(kCode), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kRefresh), std::string::npos) << line.text;
  }
}

// A login answer without a token, or with one whose refresh token is empty,
// keeps the token an earlier answer gave; one with a refresh token replaces
// it.
TEST_F(AccountTest, ALoginAnswerWithoutAUsableTokenKeepsTheEarlierOne) {
  loginAccount_ = "";
  const auto token = [](const char* openid, const char* refresh) {
    Pb::PayToken t;
    t.set_openid(openid);
    t.set_refreshtoken(refresh);
    return t;
  };
  struct Case {
    const char* name;
    std::optional<Pb::PayToken> answered;
    const char* kept;  // the openid held afterwards
  };
  // The rows build on each other and must stay in this order, since each starts with the token the
  // previous one left. Rows two and three expect "open-1" only because row one supplied it, and
  // the last row shows that the held token can still be replaced.
  const Case cases[] = {
      {"a token", token("open-1", kRefresh), "open-1"},
      {"no token", std::nullopt, "open-1"},
      {"an empty refresh token", token("open-2", ""), "open-1"},
      {"a new token", token("open-3", "refresh-3"), "open-3"},
  };
  script_->SetUser(Player(42));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccountScript::Account acc;
    acc.roles = {AccountScript::Role(42, "Ash", 12)};
    acc.token = c.answered;
    script_->SetDefaultAccount(acc);
    // The counter keeps growing over the passes, so each one waits for a rise above its own
    // starting value.
    const int before = entered_;
    ASSERT_TRUE(LoginUntil([&] { return entered_ > before; }));
    ASSERT_TRUE(account()->Token());
    EXPECT_EQ(account()->Token()->openid(), c.kept);
  }
}

// Each case removes one part of the record that the fill requires. The fill must then stop with an
// error, with neither the enter-game broadcast nor the role report.
TEST_F(AccountTest, IntakeConditionsStopTheFillWithoutBroadcast) {
  struct Case {
    const char* name;
    void (*breach)(Pb::User&);
  };
  const Case cases[] = {
      {"titleData", [](Pb::User& u) { u.clear_titledata(); }},
      {"mysteryStoreData", [](Pb::User& u) { u.clear_mysterystoredata(); }},
      {"petBagSize", [](Pb::User& u) { u.mutable_petbagsize()->RemoveLast(); }},
  };
  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash")};
  script_->SetDefaultAccount(acc);
  ExpectError("OnEnterGame: filling the player stopped");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous pass logged the same text; without clearing, the wait below would be satisfied
    // before this login was even answered.
    log().Clear();
    // A fresh record for each pass keeps the breaches apart, so every case is stopped by its own
    // missing part.
    Pb::User user = Player(42);
    c.breach(user);
    script_->SetUser(user);
    // The log line is the only signal to wait for, because a stopped fill broadcasts nothing.
    ASSERT_TRUE(LoginUntil([&] { return log().Contains("filling the player stopped"); }));
    EXPECT_EQ(entered_, 0);
    // The report would have set the account id to "42", so an empty one shows that it was never
    // made for the partly filled player.
    EXPECT_TRUE(SDKInterface::SDKRoleInfo.accountid.empty());
    CloseGame();
  }
}

// A record wearing no head icon still enters the game, with head image 0.
TEST_F(AccountTest, ARecordWithoutAHeadIconEntersWithNone) {
  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash")};
  script_->SetDefaultAccount(acc);
  Pb::User user = Player(42);
  // Key 5 is the entry the head image is read from. Unlike the missing parts in the previous test,
  // its absence does not stop the fill.
  user.mutable_decoratedata()->mutable_equipdecorates()->erase(5);
  script_->SetUser(user);
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42); }));
  // EnteredAs accepts one broadcast or more; this pins it to exactly one.
  EXPECT_EQ(entered_, 1);
  EXPECT_EQ(Model::User::Me->HeadImage, 0);
}

// Three logins in one test: role 42, role 42 again after a drop, then role 43. What decides
// between keeping and replacing the player is the role id, not the new connection.
TEST_F(AccountTest, SameRoleKeepsThePlayerAndChatHistoryAnotherRoleReplacesBoth) {
  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash")};
  script_->SetDefaultAccount(acc);
  script_->SetUser(Player(42));
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42); }));
  // Holding a shared pointer keeps the first player alive after it is replaced. Its address can't
  // be reused then, so the pointer comparisons below are meaningful.
  std::shared_ptr<Model::User> first = Model::User::Me;
  Pb::ChatHistoryData history;
  Pb::ChatHistoryEntry* world = history.add_type2data();
  world->set_key(4);
  world->mutable_value()->add_chatresponses()->set_snapshotid(77);
  // The history is put on the player directly and is not part of the server's record, so it can
  // survive the next login only if the player object itself does.
  first->m_ChatData->chatHistoryData = history;

  // A drop and a new login of the same role: the same object, history kept.
  log().Clear();
  Drop();
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42, 2); }));
  EXPECT_EQ(Model::User::Me, first);
  ASSERT_TRUE(first->m_ChatData->chatHistoryData);
  EXPECT_EQ(first->m_ChatData->chatHistoryData->type2data(0).value().chatresponses(0).snapshotid(), 77);

  // Another role: a new player without the history.
  acc.roles = {AccountScript::Role(43, "Misty")};
  script_->SetDefaultAccount(acc);
  script_->SetUser(Player(43));
  log().Clear();
  Drop();
  // The third broadcast of the test, counting both logins of role 42.
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(43, 3); }));
  ASSERT_TRUE(Model::User::Me);
  EXPECT_NE(Model::User::Me, first);
  EXPECT_EQ(Model::User::Me->ID, 43);
  EXPECT_FALSE(Model::User::Me->m_ChatData->chatHistoryData);
  EXPECT_EQ(Model::User::SaveUpUserId, 43);
}

// The enter-game answer fills the pets, line-ups, practice and capture data
// in their places; a second answer refreshes the same pet objects; an answer
// for another role leaves none of the old record's handlers on the bus.
TEST_F(AccountTest, EnterGameFillsPetsLineUpsAndPracticeAndRefillsThemInPlace) {
  // Runs three enter-game answers: the first through a full login, the other two sent by the
  // server on its own. They cover the first fill, the refill of existing pets, and the change to
  // another role.
  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash")};
  script_->SetDefaultAccount(acc);
  Pb::User user = Player(42);
  fixtures::PlayerRecordBuilder builder(42, "Ash");
  builder.Pet(fixtures::PetRecord(5, 1, 10)).Pet(fixtures::PetRecord(6, 2, 11)).Pet(fixtures::PetRecord(7, 3, 12));
  // Line-up 1 fills the battle container and line-up 2 the defence container. The entries 0 and -1
  // are no pets but must be kept in their places as sent.
  builder.LineUp(1, {5, 0, -1}).LineUp(2, {6});
  builder.Equipment(40010001, 900).Crystal(50010001, 901).TreasureMap(60010001, 902).Mount(3);
  // No item table is loaded here: the bag fill logs and skips those items.
  ExpectError("道具配置未找到");
  Pb::User extra = builder.Build();
  // MergeFrom appends repeated fields and overwrites singular ones that are set in the source. The
  // pets reach `user` only here, so the changes to pets(0) have to come after it.
  user.MergeFrom(extra);
  user.set_nick("Ash");
  (*user.mutable_pets(0)->mutable_crystalids())[0] = 901;
  // Pet 5 now refers to the equipment 900 and the crystal 901 that the builder put in the record.
  user.mutable_pets(0)->set_equipid(900);
  user.mutable_practicedata()->add_unlockplaces(4);
  user.mutable_capturedata()->add_battlefieldhascaped(8);
  user.mutable_lighthousedata()->set_layer(3);
  script_->SetUser(user);
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42); }));

  std::shared_ptr<Model::User> first = Model::User::Me;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->PetBagList(), (std::vector<int64_t>{5, 6, 7}));
  EXPECT_EQ(first->m_PetBattleContainerData->BattlePetsList, (std::vector<int64_t>{5, 0, -1}));
  EXPECT_EQ(first->m_DefBattleConData->BattlePetsList, (std::vector<int64_t>{6}));
  // The line-ups came first: their pets listen, the others do not.
  EXPECT_TRUE(first->GetPet(5)->listenerAdded);
  EXPECT_TRUE(first->GetPet(6)->listenerAdded);
  EXPECT_FALSE(first->GetPet(7)->listenerAdded);
  EXPECT_EQ(first->GetPet(5)->CrystalIds.at(0), 901);
  EXPECT_EQ(first->GetPet(5)->EquipId, 900);
  EXPECT_EQ(first->m_PracticeData->UnlockPlacesList, (std::vector<int32_t>{4}));
  EXPECT_EQ(first->BattleFieldHasCaped(), (std::vector<int64_t>{8}));
  ASSERT_TRUE(first->m_LightHouseUserData);
  EXPECT_EQ(first->m_LightHouseUserData->layer(), 3);

  // A second answer for the same role: the same pets, their snapshots refreshed.
  Model::Pet* five = first->GetPet(5);
  Pb::EnterGame_Response again;
  *again.mutable_user() = user;
  // The level is the one thing that differs from the first answer, so a pet that reads 30
  // afterwards must have been refilled.
  again.mutable_user()->mutable_pets(0)->set_lv(30);
  ASSERT_TRUE(script_->SendNotice(10006, again));
  ASSERT_TRUE(Pump([&] { return entered_ >= 2; }));
  EXPECT_EQ(Model::User::Me, first);
  EXPECT_EQ(first->GetPet(5), five);
  EXPECT_EQ(five->Lv, 30);
  // The saved earlier state is renewed along with the pet, so the refill does not leave a
  // difference between old and new level behind.
  EXPECT_EQ(five->SavePetBefore()->Lv, 30);

  // Another role: the old record's and its pets' handlers run no more.
  const auto levelEvent = GlobalEvent::GetString(GlobalEvent_Type::宠物_等级更新);
  // Makes sure there are handlers to begin with; otherwise the zero at the end would prove
  // nothing.
  ASSERT_GT(Messenger::ListenerCount(levelEvent), 0u);
  Pb::EnterGame_Response other;
  *other.mutable_user() = Player(43);
  ASSERT_TRUE(script_->SendNotice(10006, other));
  ASSERT_TRUE(Pump([&] { return entered_ >= 3; }));
  ASSERT_NE(Model::User::Me, first);
  // The four flags are a marker on the replaced player, which `first` keeps alive. If they are
  // unchanged after the broadcast, no handler of the old record has rewritten them.
  first->m_RPPData.PetBattlePosList = {true, true, true, true};
  Messenger::Broadcast(GlobalEvent_Type::宠物_出战位更新);
  EXPECT_EQ(first->m_RPPData.PetBattlePosList, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(Messenger::ListenerCount(levelEvent), 0u);  // the new role has no line-up pets
}

// Walks one controller through its possible login answers in turn: no role, the same again,
// several roles, and those roles once more after one was entered. The order matters, because later
// steps rely on what the controller remembers from earlier ones.
TEST_F(AccountTest, LoginAnswersOpenTheRightWindow) {
  // No role: the sex choice, once per controller life.
  ASSERT_TRUE(LoginUntil([&] { return manager().GetWindow("WinChooseSex") != nullptr; }));
  // The window can exist before it has stored its preselected choice, so the test waits for the
  // key. The preselection is 1, the boy.
  ASSERT_TRUE(Pump([] { return engine::PlayerPrefs::HasKey(WinChooseSex::kTempSexKey); }));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinChooseSex::kTempSexKey), 1);
  EXPECT_TRUE(account()->isStartSZ);
  auto* sex = dynamic_cast<WinChooseSex*>(manager().GetWindow("WinChooseSex"));
  ASSERT_NE(sex, nullptr);
  int confirmed = 0;
  // The window's own confirm handler is removed so that the taps are only counted and do not start
  // the opening scene.
  sex->OnConfirmDelegate.Clear();
  sex->OnConfirmDelegate += engine::Delegate<void()>([&confirmed] { ++confirmed; });
  ASSERT_TRUE(ui().Tap(sex->confirm.get()));
  // A second tap on the same button must not confirm again.
  ASSERT_TRUE(ui().Tap(sex->confirm.get()));
  EXPECT_EQ(confirmed, 1);
  manager().CloseWindow(sex);
  Step();
  // Clears the first login's lines, so the wait below can be met only by the second answer.
  log().Clear();
  Drop();
  ASSERT_TRUE(LoginUntil([&] { return log().Contains("RoleCount == 0"); }));
  // Gives a window opened by mistake a few frames to appear before its absence is checked.
  StepFrames(5);
  EXPECT_EQ(manager().GetWindow("WinChooseSex"), nullptr);

  // Several roles, none entered before: the role choice lists them by id.
  AccountScript::Account acc;
  // Sent as 30, 10, 20, so the expected 10, 20, 30 can come only from sorting by id.
  acc.roles = {AccountScript::Role(30, "c"), AccountScript::Role(10, "a"), AccountScript::Role(20, "b")};
  script_->SetDefaultAccount(acc);
  Drop();
  // The instance can be set before its parts are bound, so the wait covers the list container as
  // well.
  ASSERT_TRUE(LoginUntil([] { return WinChooseServer::Instance && WinChooseServer::Instance->JueseContent; }));
  StepFrames(2);
  WinChooseServer* choose = WinChooseServer::Instance.get();
  std::vector<std::string> names;
  std::vector<RoleItem*> rows;
  for (int i = 0; i < choose->JueseContent->childCount(); ++i) {
    engine::SceneObject* row = choose->JueseContent->GetChild(i);
    // Children of the container without a RoleItem are skipped, so the row indexes count roles and
    // not scene objects.
    if (auto* item = row->GetComponent<RoleItem>()) {
      rows.push_back(item);
      names.push_back(item->user ? std::to_string(item->user->roleid()) : "?");
    }
  }
  EXPECT_THAT(names, ElementsAre("10", "20", "30"));
  EXPECT_FALSE(choose->JueseTip->activeSelf());
  // Row 1 is role 20, the middle one. A choice that always took the first or the last role would
  // enter 10 or 30 instead.
  ASSERT_TRUE(ui().Tap(rows[1]->gameObject()));
  ASSERT_TRUE(Pump([&] { return EnteredAs(20); }));
  EXPECT_EQ(WinChooseServer::Instance.get(), nullptr);

  // The same roles again (a reconnect): the last entered one, no window.
  log().Clear();
  Drop();
  // Counts the requests because the id can't tell them apart: the reconnect asks for 20 again.
  ASSERT_TRUE(LoginUntil([&] { return script_->EnterGames().size() == 2; }));
  EXPECT_EQ(script_->EnterGames().back().id(), 20);
  EXPECT_EQ(WinChooseServer::Instance.get(), nullptr);
}

TEST_F(AccountTest, ConfirmingTheSexLoadsTheFirstSceneAndTheOpeningBattle) {
  // Waits for the confirm button too, since the window is registered before its controls can be
  // tapped.
  ASSERT_TRUE(LoginUntil([&] {
    auto* sex = dynamic_cast<WinChooseSex*>(manager().GetWindow("WinChooseSex"));
    return sex && sex->confirm;
  }));
  auto* sex = dynamic_cast<WinChooseSex*>(manager().GetWindow("WinChooseSex"));
  // In the game these live on under Main across scene loads.
  for (const char* root : {"BundleLoader", "UICamera", "EventSystem"})
    if (engine::SceneObject* object = engine::SceneObject::FindInScene(root)) engine::DontDestroyOnLoad(object);
  ASSERT_TRUE(ui().Tap(sex->confirm.get()));
  ASSERT_TRUE(Pump([] { return engine::SceneManager::GetActiveScene().name() == "sz"; }));
  // The window has to go away by itself once the scene is loaded; the test does not close it.
  ASSERT_TRUE(Pump([this] { return manager().GetWindow("WinChooseSex") == nullptr; }));
  ASSERT_TRUE(Pump([] { return engine::SceneObject::FindInScene("shouzhan(Clone)") != nullptr; }));
}

// A tap changes the stored choice at once but leaves the running blink phase alone. The images
// switch at the next step, so boy and girl are never shown as chosen together.
TEST_F(AccountTest, ANewSexChoiceTakesOverTheBlinkingAtTheNextStep) {
  ASSERT_TRUE(LoginUntil([&] {
    auto* sex = dynamic_cast<WinChooseSex*>(manager().GetWindow("WinChooseSex"));
    return sex && sex->confirm;
  }));
  auto* sex = dynamic_cast<WinChooseSex*>(manager().GetWindow("WinChooseSex"));
  auto shown = [](const engine::Ref<engine::SceneObject>& image) { return image && image->activeSelf(); };
  EXPECT_TRUE(shown(sex->boyChoose));
  // The girl, chosen during the boy's 1.5 s visible phase.
  ASSERT_TRUE(ui().Tap(sex->bt_Girl.get()));
  // The value 2 stands for the girl, the same number that role creation sends to the server as the
  // sex.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(WinChooseSex::kTempSexKey), 2);
  StepFrames(18);  // about 0.7 s in
  EXPECT_TRUE(shown(sex->boyChoose));
  EXPECT_FALSE(shown(sex->girlChoose));
  StepFrames(30);  // about 1.7 s: the next step, a hidden one
  EXPECT_FALSE(shown(sex->boyChoose));
  EXPECT_FALSE(shown(sex->girlChoose));
  StepFrames(9);  // about 2 s: the girl's images blink on
  EXPECT_TRUE(shown(sex->girlChoose));
  // Both of the girl's images follow the blinking together, not just the one named for the chosen
  // state.
  EXPECT_TRUE(shown(sex->girlUnchoose));
  EXPECT_FALSE(shown(sex->boyChoose));
}

TEST_F(AccountTest, LoginErrorTipsClearsSdkDataAndReenablesLogin) {
  AccountScript::Account acc;
  acc.errcode = 4321;
  script_->SetDefaultAccount(acc);
  // Starts as false, so turning true can only come from the controller's call to the hook; that
  // makes it the signal to wait for.
  bool pressable = false;
  SDKHooks::isLoginWindowOpen = [] { return true; };
  SDKHooks::setLoginButtonPressable = [&pressable](bool p) { pressable = p; };
  SDKInterface::LoginData = nlohmann::ordered_json{{"authorization_code", kCode}};
  ExpectError("#网络# 大厅登陆失败 pkt.errcode=4321");
  ASSERT_TRUE(LoginUntil([&] { return pressable; }));
  EXPECT_FALSE(SDKInterface::LoginData);
  EXPECT_TRUE(NDCAccount::logineventsended);
  // After a refused login the client must not reconnect on its own, as it would only meet the same
  // refusal again.
  EXPECT_FALSE(ClientNetManager::Singleton().GetClient(ClientType::Game)->needReconnect());
  EXPECT_THAT(TipTexts(), ElementsAre("4321"));
  // With the login window open the player can simply try again, so no return to login is raised.
  EXPECT_EQ(returns_, 0);
  // Without a login window the client goes back to login instead.
  SDKHooks::isLoginWindowOpen = [] { return false; };
  // The script still refuses the account, so the second login meets the same error and only the
  // answer of the window hook has changed.
  CloseGame();
  ASSERT_TRUE(LoginUntil([&] { return returns_ == 1; }));
}

TEST_F(AccountTest, ReviewCreationAsksANameCreatesAndEntersTheNewRole) {
  SDKInterface::SetBanShuReview(true);
  loginAccount_ = "7_open-1";
  script_->SetRandName("Drawn");
  // Opening the window asks the server for a random name once. The answer is handled later than
  // the request is counted, hence the second wait for the text in the input field.
  ASSERT_TRUE(LoginUntil([&] { return script_->randNameRequests() == 1; }));
  ASSERT_TRUE(Pump([&] {
    auto* win = dynamic_cast<WinChooseSexReview*>(manager().GetWindow("WinChooseSexReview"));
    return win && win->inputName && win->inputName->text() == "Drawn";
  }));
  auto* win = dynamic_cast<WinChooseSexReview*>(manager().GetWindow("WinChooseSexReview"));
  // The review window's buttons carry no click kind.
  for (auto* control : {win->bt_Boy.get(), win->bt_Girl.get(), win->randomName.get(), win->confirm.get()})
    EXPECT_EQ(engine::testing::ClickKinds(control),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << control->name();
  ASSERT_TRUE(ui().Tap(win->bt_Girl.get()));
  ASSERT_TRUE(ui().Tap(win->confirm.get()));
  // The script gives the created role the id 1001, so this waits for the whole chain: creation
  // request, answer, then the enter-game request for the new id.
  ASSERT_TRUE(Pump([&] { return EnteredAs(1001); }));
  const auto creates = script_->CreateUsers();
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].name(), "Drawn");
  // The tap on the girl's button is what makes this 2.
  EXPECT_EQ(creates[0].sex(), 2);
  EXPECT_THAT(creates[0].appearance(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(creates[0].platform(), "Android");
  EXPECT_EQ(creates[0].channel(), SDKInterface::ChannelName());
  StepFrames(2);
  EXPECT_EQ(manager().GetWindow("WinChooseSexReview"), nullptr);
  // The creation report carries the stored account string in the role-name
  // position.
  const auto reports = bridge_->CallsTo(SDKPlugin::SDKInterfaceClass(SDKInterface::SDK_Id()).Name(),
                                        SDKPlugin::kStatCreateRoleSuc);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports[0].args.size(), 4u);
  EXPECT_EQ(std::get<std::string>(reports[0].args[2]), "1001");
  EXPECT_EQ(std::get<std::string>(reports[0].args[3]), "7_open-1");
}

// Starts each test with role 42 in play at level 12 and one enter-game already counted, so the
// tests can send a single notice and look at its effect.
class AccountNoticeTest : public AccountTest {
 protected:
  // The bag controller hears the currency notices.
  void RegisterTypes() override { NDCBag::Register(); }
  void SetUp() override {
    AccountTest::SetUp();
    AccountScript::Account acc;
    acc.roles = {AccountScript::Role(42, "Ash", 12)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(Player(42));
    ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42); }));
  }
  // Sends a message as the server would and pumps until `done` holds; if the sending fails,
  // nothing is pumped. The error code travels beside the message, not inside it, so any notice can
  // be sent as a failed one.
  template <class T>
  bool Notice(uint32_t id, const T& message, const std::function<bool()>& done, uint32_t errcode = 0) {
    return script_->SendNotice(id, message, errcode) && Pump(done);
  }
};

// An answer the server sends on its own is handled as any other: a creation
// answer enters the role it names, and a login answer with one role enters
// that role, whatever role is in play.
TEST_F(AccountNoticeTest, AnswersTheServerSendsOnItsOwnEnterTheRoleTheyName) {
  struct Case {
    uint32_t id;
    int64_t role;
  };
  for (const Case& c :
       {Case{PbID::ToUInt(PbID::Message::CreateUser), 77}, Case{PbID::ToUInt(PbID::Message::Login), 9}}) {
    SCOPED_TRACE(c.id);
    // Role 42 has already been entered in SetUp, so the wait is for one request more than there
    // were at the start of the pass.
    const size_t enters = script_->EnterGames().size();
    const auto entered = [&] { return script_->EnterGames().size() > enters; };
    if (c.id == PbID::ToUInt(PbID::Message::CreateUser)) {
      Pb::CreateUser_Response answer;
      answer.set_id(c.role);
      ASSERT_TRUE(Notice(c.id, answer, entered));
    } else {
      Pb::LoginResponse answer;
      // With a single role in the answer there is nothing to choose, so the controller enters it
      // without a window. The role in play, 42, is not in the list and makes no difference.
      answer.add_users()->set_roleid(c.role);
      ASSERT_TRUE(Notice(c.id, answer, entered));
    }
    EXPECT_EQ(script_->EnterGames().back().id(), c.role);
    EXPECT_EQ(NDCAccount::lastLoginRoleId, c.role);
  }
}

TEST_F(AccountNoticeTest, CurrencyKindsSetTheirValueAndBroadcastTheirEvent) {
  struct Case {
    int32_t type;
    int64_t Model::User::*value;  // null: not a plain member
    bool broadcast;
  };
  // The kind is also the number of the event it raises. Kind 8 goes into the family data and so
  // has no member here. Kinds 0 and 11 lie outside the range: they change no value and raise no
  // event, but the bag is still told.
  const Case cases[] = {
      {1, &Model::User::Gold, true},         {2, &Model::User::Diamond, true},
      {3, &Model::User::ArenaCoin, true},    {4, &Model::User::CulbCoin, true},
      {5, &Model::User::AchieveCoin, true},  {6, &Model::User::HuntingCoin, true},
      {7, &Model::User::PrestigeCoin, true}, {8, nullptr, true},
      {9, &Model::User::CampIntegral, true}, {10, &Model::User::Points, true},
      {0, nullptr, false},                   {11, nullptr, false},
  };
  std::vector<int64_t> bagCalls;
  NDCBag* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>();
  ASSERT_NE(bag, nullptr);
  bag->AddUpdateItemNum(NDCBag::UpdateItemNumDelegate([&bagCalls](int64_t id) { bagCalls.push_back(id); }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    int events = 0;
    const auto name = GlobalEvent::GetString(static_cast<GlobalEvent_Type>(c.type));
    Messenger::Callback<> onEvent([&events] { ++events; });
    // A kind whose number has no event name gets no listener, so its count stays zero.
    if (!name.empty()) Messenger::AddGlobalListener<>(name, onEvent);
    bagCalls.clear();
    Pb::CurrencyChange_Notify notice;
    notice.set_type(c.type);
    notice.set_value(700 + c.type);
    // The bag call is the one effect shared by all kinds, including 0 and 11, which makes it the
    // only condition that works for every row.
    ASSERT_TRUE(Notice(10300, notice, [&] { return !bagCalls.empty(); }));
    if (c.value) {
      // Each kind gets its own amount, such as 703 for kind 3, so a value written to the wrong
      // member can't match by chance.
      EXPECT_EQ(Model::User::Me.get()->*c.value, 700 + c.type);
    }
    if (c.type == 8) {
      EXPECT_EQ(Model::User::Me->m_FamilyData->MyselfContribute, 708);
    }
    EXPECT_EQ(events, c.broadcast ? 1 : 0);
    EXPECT_THAT(bagCalls, ElementsAre(c.type));
    // The callback refers to `events`, which lives only for this pass, so it has to leave the bus
    // before the pass ends.
    if (!name.empty()) Messenger::RemoveGlobalListener<>(name, onEvent);
  }
  // Gold still holds the value from the first pass, so none of the later kinds wrote to it.
  EXPECT_EQ(Model::User::Me->Gold, 701);
}

TEST_F(AccountNoticeTest, LevelNoticeReportsOnlyAChangeAndAlwaysBroadcasts52) {
  int events = 0;
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(52)),
                                 Messenger::Callback<>([&events] { ++events; }));
  // A marker that a role report would overwrite. It stays after the first notice, because level 12
  // is the level the player already has.
  SDKInterface::SDKRoleInfo.rolelv = "unchanged";
  Pb::UserExpChanged_Notify same;
  same.set_lv(12);
  same.set_exp(40);
  ASSERT_TRUE(Notice(10009, same, [&] { return events == 1; }));
  EXPECT_EQ(Model::User::Me->EXP, 40);
  EXPECT_EQ(SDKInterface::SDKRoleInfo.rolelv, "unchanged");
  Pb::UserExpChanged_Notify up;
  up.set_lv(13);
  ASSERT_TRUE(Notice(10009, up, [&] { return events == 2; }));
  EXPECT_EQ(Model::User::Me->Lv(), 13);
  EXPECT_EQ(SDKInterface::SDKRoleInfo.rolelv, "13");
  // Level and experience stand as the server sent them, below zero too.
  Pb::UserExpChanged_Notify below;
  below.set_lv(-1);
  below.set_exp(-5);
  ASSERT_TRUE(Notice(10009, below, [&] { return events == 3; }));
  EXPECT_EQ(Model::User::Me->Lv(), -1);
  EXPECT_EQ(Model::User::Me->EXP, -5);
  // Sent with error code 5: the failure is shown as a tip, yet event 52 is broadcast all the same.
  ASSERT_TRUE(Notice(
      10009, up, [&] { return events == 4; }, 5));
  EXPECT_THAT(TipTexts(), ::testing::Contains(NDCAccount::kTextExpFailed));
}

TEST_F(AccountNoticeTest, PowerStandsAsTheServerSentIt) {
  // The negative value shows that power is taken over without being limited to zero.
  for (const int64_t power : {int64_t{900}, int64_t{-7}}) {
    Pb::UserPowerChanged_Notify notice;
    notice.set_power(power);
    ASSERT_TRUE(Notice(10305, notice, [&] { return Model::User::Me->SuperPower == power; })) << power;
  }
}

TEST_F(AccountNoticeTest, ExpGainsKeepOnlyTheLatestAndMedalsKeepThePreviousCount) {
  Pb::User_ExpGained_Notify first;
  (*first.mutable_extrarate())[1] = 0.1f;
  Pb::User_ExpGained_Notify second;
  (*second.mutable_extrarate())[1] = 0.05f;
  (*second.mutable_extrarate())[2] = 0.25f;
  ASSERT_TRUE(Notice(10314, first, [&] { return account()->SaveUser_ExpGained_Notify != nullptr; }));
  // Waiting for two rates tells the second notice from the first, which carried only one.
  ASSERT_TRUE(Notice(10314, second, [&] {
    return account()->SaveUser_ExpGained_Notify && account()->SaveUser_ExpGained_Notify->extrarate().size() == 2;
  }));
  // Rates are fractions and are shown as percentages with two decimals, so 0.25 becomes 25.00%.
  // The first notice's 0.1 is gone, because the second replaced it as a whole.
  const std::string text = account()->TakeExpRateText(100);
  EXPECT_NE(text.find("25.00%"), std::string::npos) << text;
  EXPECT_NE(text.find(",") , std::string::npos) << text;
  EXPECT_NE(text.find("5.00%"), std::string::npos) << text;
  EXPECT_LT(text.find("25.00%"), text.find("5.00%"));
  // Taking the text uses up the held notice, so a second call has nothing to show and the same
  // gain is not reported twice.
  EXPECT_EQ(account()->SaveUser_ExpGained_Notify, nullptr);
  EXPECT_EQ(account()->TakeExpRateText(100), "");

  Pb::UserMedalChanged_Notify m1;
  m1.set_medal(20);
  Pb::UserMedalChanged_Notify m2;
  m2.set_medal(26);
  ASSERT_TRUE(Notice(10010, m1, [] { return Model::User::Me->Medal == 20; }));
  ASSERT_TRUE(Notice(10010, m2, [] { return Model::User::Me->Medal == 26; }));
  // The player goes from 8 medals to 20 and then 26; the controller keeps the count from before
  // the latest notice, which is 20.
  EXPECT_EQ(account()->lastMedalcount, 20);
}

TEST_F(AccountNoticeTest, LotteryRewardsArriveAsJsonAndEachSetReplacesTheLast) {
  using Config::IndianaRewardConfig;
  // The rewards travel as JSON text inside the message, so a send can succeed while the text is
  // rejected. Each caller therefore waits for the table or the log line it expects.
  auto send = [&](const std::string& json, const std::function<bool()>& done) {
    Pb::IndianaRewardConfig message;
    message.set_rewardconfig(json);
    return Notice(2050000, message, done);
  };
  ASSERT_TRUE(send(R"({"12": {"props_id": [[1, 500, 2]]}, "7": {"props_id": [[1, 501, 4]]}})",
                   [] { return IndianaRewardConfig::Count() == 2; }));
  // The keys keep the order of the JSON text, 12 before 7, and are not sorted.
  EXPECT_EQ(IndianaRewardConfig::Keys(), (std::vector<int32_t>{12, 7}));
  EXPECT_EQ(IndianaRewardConfig::GetPropIdByRrewardId(7), 501);

  ASSERT_TRUE(send(R"({"3": {"props_id": [[1, 600, 1]]}})", [] { return IndianaRewardConfig::Count() == 1; }));
  EXPECT_EQ(IndianaRewardConfig::GetItemNumberByRrewardId(3), 1);
  // Reward 12 came with the previous set, which the new one replaced instead of extending.
  EXPECT_EQ(IndianaRewardConfig::GetIndianReward(12), nullptr);

  // A key that is no number after two good entries: those two stay.
  ExpectError("IndianaRewardConfig: reward id \"x\" is not a decimal integer");
  ASSERT_TRUE(send(R"({"1": {}, "2": {}, "x": {}, "4": {}})",
                   [&] { return log().Contains("is not a decimal integer"); }));
  // Reading stops at the bad key: 1 and 2 were already taken, and 4 after it is not. Reward 3 from
  // the earlier set is gone too, so the table had been replaced before the error.
  EXPECT_EQ(IndianaRewardConfig::Keys(), (std::vector<int32_t>{1, 2}));

  // A body that is not an object of reward records keeps the table.
  ExpectError("IndianaRewardConfig: the reward text is not a JSON object");
  // The text is valid JSON but an array. It is turned down before the table is touched, unlike the
  // bad key above.
  ASSERT_TRUE(send("[1, 2]", [&] { return log().Contains("is not a JSON object"); }));
  EXPECT_EQ(IndianaRewardConfig::Keys(), (std::vector<int32_t>{1, 2}));
  // The table is static and outlives the test, so its rewards are removed for the tests that
  // follow.
  IndianaRewardConfig::InitData({});
}

// A window that asked about another player.
class OtherPlayerView : public engine::Component {
 public:
  // One entry per answer in the order of arrival, so its size also tells the test how many have
  // been delivered.
  std::vector<std::string> nicks;
  void OnGetOtherUserInfo(Pb::GetOtherUserInfo_Response answer) { nicks.push_back(answer.user().nick()); }

 protected:
  // The name registered here has to be the one the view is added under with AddView, otherwise the
  // answer never reaches this handler.
  void Awake() override { Receive(NDCAccount::kOnGetOtherUserInfo, &OtherPlayerView::OnGetOtherUserInfo); }
};

TEST_F(AccountNoticeTest, RobotProfilesArriveWithTheirLocalizedName) {
  engine::SceneObject* object = engine::SceneObject::Create("view");
  auto* view = object->AddComponent<OtherPlayerView>();
  account()->AddView(NDCAccount::kOnGetOtherUserInfo, object);
  Pb::GetOtherUserInfo_Response robot;
  // A negative role id marks a robot. Its nick is taken as a localization key and translated,
  // while a player's nick is passed on as it is, even when it happens to equal a key.
  robot.mutable_user()->set_roleid(-7);
  robot.mutable_user()->set_nick(NDCAccount::kTextEnterGameFailed);
  Pb::GetOtherUserInfo_Response player;
  player.mutable_user()->set_roleid(7);
  player.mutable_user()->set_nick(NDCAccount::kTextEnterGameFailed);
  ASSERT_TRUE(Notice(10306, robot, [&] { return view->nicks.size() == 1; }));
  ASSERT_TRUE(Notice(10306, player, [&] { return view->nicks.size() == 2; }));
  EXPECT_THAT(view->nicks, ElementsAre(Localization::GetString(NDCAccount::kTextEnterGameFailed).value(),
                                       NDCAccount::kTextEnterGameFailed));
}

TEST_F(AccountNoticeTest, NoticeWithoutAPlayerIsDroppedWithALog) {
  // Removes the player while the connection stays up, so the notice arrives in a state where there
  // is nothing to apply it to.
  Model::User::Me.reset();
  ExpectError("no current player; notice dropped");
  Pb::UserPowerChanged_Notify power;
  power.set_power(5);
  ASSERT_TRUE(Notice(10305, power, [&] { return log().Contains("no current player"); }));
}

}  // namespace

namespace {

// Adds what the rename tests share to a player already in the game: opening the window, setting
// the price and counting the rename requests the server received.
class RenameTest : public AccountNoticeTest {
 protected:
  void TearDown() override {
    // The constants table is static, so a price set by one test would otherwise still apply in the
    // next.
    Config::GameConstant::GameConstantConfigDic.Clear();
    AccountNoticeTest::TearDown();
  }
  WinChangeName* Open() {
    manager()
        .CreateWindow(BundlePath::userinfo_ui, MainWinFile::ChangeNameMSG, "WinChangeName")
        ->SetShowCoverBack(true)
        .Open();
    // The window loads over several frames and its input field is bound last to be waited for. If
    // it never opens, the lookup below gives null, which the callers assert on.
    Pump([this] {
      auto* win = dynamic_cast<WinChangeName*>(manager().GetWindow("WinChangeName"));
      return win && win->InputText;
    });
    return dynamic_cast<WinChangeName*>(manager().GetWindow("WinChangeName"));
  }
  // Counts the packets that reached the server, not taps, so a request blocked by the client shows
  // up as zero.
  size_t Renames() const {
    size_t count = 0;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == 10008) ++count;
    return count;
  }
  // Replaces row 1 of the constants table, where the rename price is read.
  static void SetCost(std::vector<int32_t> cost) {
    auto row = std::make_shared<Config::GameConstant>();
    row->constant_id = 1;
    row->name_cost.Assign(std::move(cost));
    Config::GameConstant::GameConstantConfigDic.Set(1, row);
  }
};

TEST_F(RenameTest, NamesAreCutToFourteenUnitsAndOnlyLettersDigitsAndChineseAreTaken) {
  Model::User::Me->ChangeNameCount = 0;
  WinChangeName* win = Open();
  ASSERT_NE(win, nullptr);
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The limit is 14 units, with a Chinese character counting two and a letter or digit one. Eight
  // characters make 16 and are cut to seven; six characters and "abc" make 15 and lose the "c". In
  // "a?b c_dé9" the question mark, space, underscore and é are dropped, leaving "abcd9".
  const Case cases[] = {
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN"},
      {"一二三四五六七八", "一二三四五六七"},
      {"一二三四五六abc", "一二三四五六ab"},
      {"a?b c_dé9", "abcd9"},
      {"?", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Empties the field first, so every case is typed into a blank input and not over the previous
    // result.
    win->InputText->SetText("");
    win->InputText->SetText(c.typed);
    EXPECT_EQ(win->InputText->text(), c.kept);
  }
  // The two helpers measure differently. Here é counts one unit, so nine of them fit; by UTF-8 it
  // counts two bytes, so nine make 18 and only seven fit into 14. The filter on the input field
  // plays no part in either.
  EXPECT_EQ(WinChangeName::SplitNameByUnicode("ééééééééé"), "ééééééééé");
  EXPECT_EQ(WinChangeName::SplitNameByUTF8("ééééééééé"), "ééééééé");
}

TEST_F(RenameTest, FirstRenameIsFreeAndTheAnswerRenamesThePlayer) {
  Model::User::Me->ChangeNameCount = 0;
  // With no diamonds at all, the request can go out only because the first rename costs nothing.
  Model::User::Me->Diamond = 0;
  SetCost({1, 2, 50});
  WinChangeName* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_FALSE(win->MoneyText->activeSelf());
  win->InputText->SetText("Brock");
  ASSERT_TRUE(ui().Tap(win->Confirm.get()));
  ASSERT_TRUE(Pump([this] { return Renames() == 1; }));
  StepFrames(2);
  // The window closes once the request is sent and does not wait for the answer, which the test
  // sends only afterwards.
  EXPECT_EQ(manager().GetWindow("WinChangeName"), nullptr);

  Pb::UserRename_Response answer;
  answer.set_name("Brock");
  answer.set_modcount(1);
  ASSERT_TRUE(Notice(10008, answer, [] { return Model::User::Me->UserName == "Brock"; }));
  // The count comes from the answer. It is what makes the next rename cost something.
  EXPECT_EQ(Model::User::Me->ChangeNameCount, 1);
  EXPECT_THAT(TipTexts(), ::testing::Contains(Localization::GetString(NDCAccount::kTextRenameDone).value()));
}

TEST_F(RenameTest, TooFewDiamondsOpenTheShortagePromptAndSendNothing) {
  // Any count above zero makes the rename a paid one, so the price is shown and the 10 diamonds
  // are checked against it.
  Model::User::Me->ChangeNameCount = 2;
  Model::User::Me->Diamond = 10;
  SetCost({1, 2, 50});
  WinChangeName* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->MoneyText->activeSelf());
  win->InputText->SetText("Brock");
  ExpectError("待消耗物品配置出错！");  // the sample item table has no diamond row
  ASSERT_TRUE(ui().Tap(win->Confirm.get()));
  // Leaves time for a request sent by mistake to reach the server before the count is checked.
  StepFrames(3);
  EXPECT_EQ(Boxes().size(), 1u);
  // The rename window stays open behind the prompt, so the typed name is not lost.
  EXPECT_NE(manager().GetWindow("WinChangeName"), nullptr);
  EXPECT_EQ(Renames(), 0u);
}

// The enter-game answer fills the task model at its step of the fill: the
// tasks by type with their red points, the finished plots and the four task
// states; the next login removes the tasks the record lacks and merges the
// states in place.
TEST_F(AccountTest, EnterGameFillsTheTasksAndMergesTheTaskStatesAgain) {
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // or deleting each other's tables.
  const std::filesystem::path tables =
      std::filesystem::temp_directory_path() / ("mirvale-account-tasks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(tables);
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before a table is loaded from it.
  auto write = [&](const char* name, std::string_view text) { std::ofstream(tables / name) << text; };
  write("speak.json", "[]");
  write("task_limit.json", R"([{"limit_id": 11, "limit_condit": [[5, 1]]}])");
  write("task.json", R"([
    {"id": 1, "type": 3, "completeValue": [11]}, {"id": 8, "type": 8, "completeValue": [11]},
    {"id": 9, "type": 9}, {"id": 201, "type": 2, "plot": 201, "taskClass": 1}])");
  // Level 1 targets task 9, and the record below sets the honour level to 1, which ties the honour
  // red point to that task.
  write("Trainer_level.json", R"([{"id": 0}, {"id": 1, "target": [9]}])");
  // The tables have to be loaded before the login, because the fill looks up each task of the
  // record in them.
  Config::ConfigManager::SetSource(std::make_shared<Config::FolderTableSource>(tables));
  Config::ConfigManager::Load<Config::TaskSpeak>(false);
  Config::ConfigManager::Load<Config::TaskLimit>(false);
  Config::ConfigManager::Load<Config::Task>(false);
  Config::ConfigManager::Load<Config::TrainerLevel>(false);

  AccountScript::Account acc;
  acc.roles = {AccountScript::Role(42, "Ash")};
  script_->SetDefaultAccount(acc);
  auto taskState = [](int32_t id, int32_t state) {
    Pb::TaskState record;
    record.set_taskid(id);
    record.set_state(state);
    return record;
  };
  Pb::User user = Player(42);
  user.set_currenthonourlevel(1);
  // State 4 means ready to submit and 3 does not, so only tasks 8 and 9 start with something to
  // collect.
  for (auto [id, state] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {8, 4}, {9, 4}, {201, 3}})
    *user.add_taskstates() = taskState(id, state);
  user.add_taskplotstates()->set_plotid(301);
  auto* ring = user.mutable_taskringstate();
  ring->mutable_basestate()->set_step(12);
  (*ring->mutable_goalstate())[1].set_count(2);
  (*ring->mutable_goalstate())[2].set_count(1);
  (*user.mutable_tasksecuritystate()->mutable_medalcount())[1] = 2;
  (*user.mutable_tasksecuritystate()->mutable_medalcount())[3] = 1;
  (*user.mutable_taskdailystate()->mutable_daygoalstate())[1] = 2;
  (*user.mutable_taskdailystate()->mutable_daygoalstate())[2] = 1;
  user.mutable_taskfamilystate()->set_round(2);
  script_->SetUser(user);
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42); }));

  std::shared_ptr<Model::User> me = Model::User::Me;
  ASSERT_TRUE(me);
  Model::TaskManager& tasks = *me->m_TaskManager;
  EXPECT_EQ(tasks.AllTasksDataDic.Keys(), (std::vector<int32_t>{1, 8, 9, 201}));
  // Tasks 8 and 9, of the achievement and honour types, are held in the full list but kept out of
  // the common one.
  EXPECT_EQ(tasks.CommonTasksDataDic.Keys(), (std::vector<int32_t>{1, 201}));
  EXPECT_TRUE(tasks.RPPCheckAchieveCanReceiveAny(8));
  EXPECT_TRUE(tasks.RPPCheckHonorCanReceiveAny(9));
  EXPECT_TRUE(tasks.GetFinishTaskPlot(301));
  // Plot 301 is in no task table and not among the player's tasks; being listed as a finished plot
  // is enough to count as complete.
  EXPECT_TRUE(tasks.CheckTaskComplate(301));
  EXPECT_EQ(me->m_TaskRingStateData->baseState->CurrentStep, 12);
  EXPECT_EQ(me->m_TaskDailyStateData->DayGoalStateDic, (std::map<int32_t, int32_t>{{1, 2}, {2, 1}}));
  EXPECT_TRUE(me->m_TaskDailyStateData->RPDailyBaoxiangCanGet(2));
  EXPECT_EQ(me->m_TaskFamilyStateData->Round, 2);
  // These plain pointers are kept to check that the next login updates the same objects and does
  // not build new ones.
  Model::Task* kept = tasks.GetTask(1);
  const auto* ringHeld = me->m_TaskRingStateData.get();

  // The next login: only task 1 is left, the ring lacks goal 2, the security
  // record medal kind 3.
  std::vector<size_t> changes;
  // Records how many tasks are left at the moment of each event, which shows the order of the
  // removals and not just the end result.
  Messenger::AddGlobalListener<>(Model::TaskManager::kTaskChangeEvent, Messenger::Callback<>([&] {
                                   changes.push_back(tasks.AllTasksDataDic.Count());
                                 }));
  // The server now lists task 1 alone, this time ready to submit, so 8, 9 and 201 have to be
  // removed.
  user.clear_taskstates();
  *user.add_taskstates() = taskState(1, 4);
  user.clear_taskplotstates();
  user.mutable_taskringstate()->mutable_goalstate()->erase(2);
  user.mutable_tasksecuritystate()->mutable_medalcount()->erase(3);
  (*user.mutable_tasksecuritystate()->mutable_medalcount())[1] = 5;
  script_->SetUser(user);
  log().Clear();
  Drop();
  ASSERT_TRUE(LoginUntil([&] { return EnteredAs(42, 2); }));
  // The role is the same, so the player object stays, and with it the `tasks` reference taken
  // before the drop.
  ASSERT_EQ(Model::User::Me, me);
  // One event per removed task, then the last one.
  EXPECT_EQ(changes, (std::vector<size_t>{3, 2, 1, 1}));
  EXPECT_EQ(tasks.GetTask(1), kept);
  EXPECT_EQ(kept->TaskState, Model::Task::任务可提交);
  // The red points went with tasks 8 and 9, although no notice about them was ever sent.
  EXPECT_FALSE(tasks.AllAchieveRPShow());
  EXPECT_FALSE(tasks.AllHonorTaksRPShow());
  // Finished plots are replaced by the new record, unlike the merged states below, so a plot it no
  // longer lists is forgotten.
  EXPECT_FALSE(tasks.GetFinishTaskPlot(301));
  EXPECT_EQ(me->m_TaskRingStateData.get(), ringHeld);
  // A merge adds and overwrites but does not remove: goal 2 is absent from the new record and is
  // still held.
  EXPECT_EQ(me->m_TaskRingStateData->GoalStateDic.count(2), 1u);
  // Kind 1 is overwritten, from 2 to 5, while kind 3 keeps its 1 though the record no longer has
  // it.
  EXPECT_EQ(me->m_TaskSecurityStateData->MedalCountDic, (std::map<int32_t, int32_t>{{1, 5}, {3, 1}}));

  // The connection goes first, so no further answer can be handled while the tables are being
  // cleared. The static tables and their source are then reset before the folder they were read
  // from is deleted.
  Drop();
  Config::ConfigManager::Clear();
  Config::ConfigManager::SetSource(nullptr);
  std::filesystem::remove_all(tables);
}

}  // namespace

