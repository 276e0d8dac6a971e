/*
 * Brings up a logged-in trading-house session for a test and supplies helpers to open its windows,
 * wait for traffic and read what is drawn. SetUp attaches the exchange script to the fake server
 * and adds the listeners that answer the login events. Enter then scripts the account, loads texts
 * and tables, connects, and waits for the listener to raise entered_, so it depends on SetUp
 * having run. After that Open creates the window, while AwaitSent, Sent and SentCount look at what
 * the server received.
 */
#pragma once
// The trading-house windows' fixture: role 42 entered on a real game
// connection with its bag and pets, the fake server's trading-house script,
// the app's trading-house registration, the sample package's trading-house
// tables and texts, and stand-ins for the windows these open that live
// elsewhere (the HUD, the bronze-medal purchase).

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ExchangeScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Exchange.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Tools.h"
#include "support/PackageTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"
#include "shop/exchange/RegisterExchange.h"
#include "shop/exchange/WinExchange.h"
#include "shop/exchange/WinExchangeItemInfo.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace exchangetest {

// A window that records its opening parameter.
class StandIn : public MainWin {
 public:
  static inline std::vector<std::pair<std::string, std::any>> opened;
  void OnInit(std::any param) override {
    // The parameter is copied here before the next line moves it away; in the other order a
    // moved-from value would be recorded.
    opened.emplace_back(gameObject() ? gameObject()->name() : std::string(), param);
    MainWin::OnInit(std::move(param));
  }
};

using fixtures::ExchangeScript;

class ExchangeFixture : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;
  // Sample items: experience candy and a capture ball in the trading
  // house's item sub-types (prop_type 2), a fashion outside them.
  static constexpr int32_t kCandy = 10010001;
  static constexpr int32_t kBall = 10030001;
  static constexpr int32_t kFashion = 100;

  void RegisterTypes() override {
    ShopExchange::Register();
    for (const char* name : {"WinHome", "WinBuyTip", "WinPetContrast", "WinGetWay", "WinRuleDic"})
      if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<StandIn>(name);
  }
  void SetUp() override {
    StandIn::opened.clear();
    AccountFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this check the
    // code below would go on after a failed start.
    if (HasFatalFailure()) return;
    exchange_ = std::make_unique<ExchangeScript>(*server_);
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    // Runs after both listeners are added, so an event raised from here on finds them.
    NetDataControllerManager::Singleton().InitModels();
  }
  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    Config::ConfigManager::SetSource(nullptr);
    AccountFixture::TearDown();
    exchange_.reset();
    StandIn::opened.clear();
  }

  // The role's record: level 20, 5,000 gold, the candy (25), the ball (6)
  // and the fashion, the trading-house counters and `pets`.
  Pb::User User(const std::vector<Pb::Pet>& pets = {}) {
    fixtures::PlayerRecordBuilder builder(kRole, "Ash");
    for (const Pb::Pet& pet : pets) builder.Pet(pet);
    builder.Item(kCandy, 501, 25).Item(kBall, 502, 6).Item(kFashion, 503, 1);
    Pb::User user = builder.Build();
    user.set_lv(20);
    user.set_gold(5000);
    Pb::ExChangeUserData* data = user.mutable_exchangedata();
    // The sell page's two header lines are drawn from these counters, so changing one changes
    // texts that tests expect.
    data->set_sellcount(2);
    data->set_poscount(3);
    data->set_buyposcount(0);
    data->set_useposcount(1);
    return user;
  }
  // The assertion at the end returns from Enter only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Enter(const Pb::User& user) {
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(kRole, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(user);
    // The tables first: the login fill builds the bag from the item table.
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::ExchangeData>(false);
    Config::ConfigManager::Load<Config::ExchangeConstantData>(false);
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role 42 did not enter";
  }
  bool AwaitText(engine::SceneObject* node, const std::string& text) {
    return Pump([&] { return TextAt(node) == text; });
  }
  void Enter() { Enter(User()); }
  // Hands out the table row itself, not a copy: a test's write changes what the windows read.
  // Enter loads the table, so call this after it.
  static Config::ExchangeConstantData& Constants() { return *Config::ExchangeConstantData::GetExchangeConstantData(); }

  // Without a parameter the window opens on the buy page, with int{1} on the sell page. Returns
  // null if the window does not appear in time, so callers assert on the result.
  WinExchange* Open(std::any param = {}) {
    manager()
        .CreateWindow(BundlePath::exchange_ui, MainWinFile::Exchange, "WinExchange")
        ->SetParam(std::move(param))
        .SetFullScreen(true)
        .Open();
    WinExchange* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinExchange*>(manager().GetWindow("WinExchange"))) != nullptr; });
    StepFor(0.3);
    return win;
  }
  // Looked up afresh on each call and null while no dialog is open, which is how tests notice that
  // it has closed.
  WinExchangeItemInfo* Dialog() { return dynamic_cast<WinExchangeItemInfo*>(manager().GetWindow("WinExchangeItemInfo")); }
  bool AwaitDialog() {
    // The comma expression yields true after the extra 0.2 s; a dialog that never came skips the
    // stepping and gives false.
    return Pump([&] { return Dialog() != nullptr; }) && (StepFor(0.2), true);
  }
  template <class T>
  std::vector<T> Sent(PbID::MessageId id) {
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  // Each id is read as ExChange_Buy because only the number of messages matters here, not their
  // fields.
  size_t SentCount(PbID::MessageId id) { return server_->ReceivedAs<Pb::ExChange_Buy>(ClientType::Game, id).size(); }
  // Waits until the server has seen `count` requests of `id`, then until
  // their answers came back.
  bool AwaitSent(PbID::MessageId id, size_t count) {
    // The count is a running total, not the number since the last call: to wait for one more
    // request, pass the earlier total plus one.
    const bool seen = Pump([&] { return SentCount(id) >= count; });
    StepWithIo(4);
    return seen;
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // Runs whole frames, so a remainder shorter than a frame still costs a full one.
  void StepFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) StepWithIo(1);
  }
  static std::string TextAt(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  // An id without a loaded text reads as itself.
  static std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }
  std::string LastTip() {
    const auto tips = TipTexts();
    return tips.empty() ? std::string() : tips.back();
  }
  static std::vector<std::string> Names(const std::vector<engine::SceneObject*>& rows) {
    std::vector<std::string> names;
    for (auto* row : rows) names.push_back(row->name());
    return names;
  }
  static double Now() { return Qz::Tools::ServerTime(); }

  std::unique_ptr<ExchangeScript> exchange_;
  // Starts at 0 for each test, since gtest builds a new fixture object every time.
  int entered_ = 0;
};

}  // namespace exchangetest
