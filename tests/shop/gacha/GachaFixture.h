/*
 * Brings up a logged-in client against a scripted game server, with the config tables loaded, so a
 * gacha test can begin at the open window. SetUp wires the clock, the login listeners and the
 * account before it connects, then waits for the role to enter before loading tables. From there a
 * test sets gacha state and tickets, opens and taps windows found by node path, and reads back the
 * draws the server script recorded. Client and server script share one clock, which advances with
 * engine time, so stepping frames also moves cooldowns and countdowns.
 */
#pragma once
// The gacha's test stack: a real login against the fake game server (its
// account script and gacha script) on the client's own registration
// (App::Register), the sample package's pools, tickets and pets, and the
// gacha window opened as the HUD and the NPCs open it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "support/AccountFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "model/Pet.h"
#include "net/Messenger.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/GashaponScript.h"
#include "model/User.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Tools.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/WinGashaPonPools.h"
#include "shop/gacha/WinGashapon.h"
#include "shop/gacha/WinGashaponRewardShow.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "boot/loader/BundleLoader.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"
#include "tables/LocalizationData.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace gachatest {

namespace M = PbID::Message;
using fixtures::GashaponScript;

// The sample package's pools.
constexpr int32_t kOrdinary = 1;      // a ticket 10050101 a draw; 3 free draws, 600 s apart
constexpr int32_t kMysteryA = 101;    // a mystery ticket a draw
constexpr int32_t kMysteryFive = 102; // 5 mystery tickets a draw
constexpr int32_t kMysteryGold = 103; // 200 gold a draw
constexpr int32_t kTicket = 10050101, kMysteryTicket = 10050102;
constexpr int64_t kCooldown = 600;

class GachaFixture : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    AccountFixture::SetUp();
    // A fatal assertion only leaves the function it fires in, so the base's failure has to be
    // checked here before server_ and script_ are used. Derived fixtures repeat the check for the
    // same reason.
    if (HasFatalFailure()) return;
    AllowError("创建WinPlug失败");
    gacha_ = std::make_unique<GashaponScript>(*server_);
    // The server clock runs with the test's clock from the account's time.
    Qz::Tools::SetServerTimeSource([this] { return static_cast<double>(script_->serverTime()) + engine::Time::time(); });
    // The script reads the client's own time, cut to whole seconds, so both sides judge a free
    // draw's cooldown by the same clock.
    gacha_->SetClock([] { return static_cast<int64_t>(Qz::Tools::ServerTime()); });
    // Both listeners must be in place before Connect(): the first answers the accepted version
    // with the login, the second counts the entry that the Pump below waits for.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    // The time given to the gacha state lies 2 * 600 = 1200 s before the account's time, so the
    // 600 s cooldown has already run out when a test starts.
    Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
    *user.mutable_gashapon() = GashaponScript::State(1, Now() - 2 * kCooldown, 40);
    script_->SetUser(user);
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    // The source has to be set before the loads below, which read their tables through it.
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    LocalizationData::Init();
    for (auto load : {&Config::ConfigManager::Load<Config::GashaponItem>, &Config::ConfigManager::Load<Config::GashaponConstant>,
                      &Config::ConfigManager::Load<Config::ShopContentItem>, &Config::ConfigManager::Load<Config::PropData>,
                      &Config::ConfigManager::Load<Config::PetData>, &Config::ConfigManager::Load<Config::Game_Reward>,
                      &Config::ConfigManager::Load<Config::GameConstant>})
      load(false);
    WindowHooks::playUISound = [this](const std::string& path) { sounds_.push_back(path); };
    // Drops the login's traffic, so what a test finds received comes from its own steps.
    server_->ClearReceived();
  }

  void TearDown() override {
    // Windows close while the server script still exists, and get a few frames to finish. gacha_
    // was built on the base's server, so it goes before the base is torn down.
    if (WindowManager* windows = WindowManager::Instance().get()) windows->CloseAllWindow();
    StepFrames(3);
    gacha_.reset();
    AccountFixture::TearDown();
  }

  int64_t Now() const { return script_->serverTime(); }
  // Now() plus the engine's running time: with the engine at 45 s this gives Now() + 45. Use it
  // for times the windows compare with.
  static double ClientNow() { return Qz::Tools::ServerTime(); }

  // The player's gacha state, here and on the server.
  void SetState(const Pb::GashaponData& state) {
    gacha_->SetState(state);
    Model::User::Me->InitGashaponData(state);
  }
  // The bag's ticket stacks.
  static void GiveTickets(int32_t tickets, int32_t mysteryTickets) {
    Pb::Bag bag;
    int64_t instance = 700000;
    // A count of zero or less adds no stack, so GiveTickets(0, 20) builds a single stack of 20
    // mystery tickets with instance id 700001, and GiveTickets(0, 0) passes an empty bag.
    for (auto [id, count] : {std::pair{kTicket, tickets}, std::pair{kMysteryTicket, mysteryTickets}}) {
      if (count <= 0) continue;
      auto* item = bag.add_pileitemslist();
      item->set_configid(id);
      item->set_instanceid(++instance);
      item->set_num(count);
    }
    Model::User::Me->InitPileItems(bag);
  }

  // Null while the window is not open, which lets tests wait on it for both opening and closing.
  static WinGashapon* Gacha() {
    return dynamic_cast<WinGashapon*>(WindowManager::Instance()->GetWindow(WinGashapon::kClassName));
  }
  static WinGashaponRewardShow* Show() {
    return dynamic_cast<WinGashaponRewardShow*>(WindowManager::Instance()->GetWindow(WinGashaponRewardShow::kClassName));
  }
  static WinGashaPonPools* Pools() {
    return dynamic_cast<WinGashaPonPools*>(WindowManager::Instance()->GetWindow(WinGashaPonPools::kClassName));
  }

  // The gacha window as the HUD's button opens it.
  WinGashapon* OpenGacha() {
    manager().OpenGashapon();
    // The window may take several frames to appear. Null means it never did, so callers assert on
    // the result.
    if (!Pump([] { return Gacha() != nullptr; })) return nullptr;
    StepFrames(2);
    return Gacha();
  }

  // A missing node or null window records a test failure and returns false, without ending the
  // test.
  bool Tap(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window ? window->gameObject()->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node && ui().Tap(node);
  }
  // How many mystery pool slots the window shows.
  static int ShownSlots(WinGashapon* win) {
    int shown = 0;
    // Reads each slot's own flag, so a slot counts even if a parent is hidden, unlike Shown().
    for (int i = 0; win && i < gachaparts::kMysterySlots; ++i) shown += win->Slot(i) && win->Slot(i)->activeSelf();
    return shown;
  }
  static engine::SceneObject* Node(MainWin* window, const std::string& path) {
    return window ? window->gameObject()->Find(path) : nullptr;
  }
  static bool Shown(MainWin* window, const std::string& path) {
    engine::SceneObject* node = Node(window, path);
    // False for a missing node as well as a hidden one, so a false result does not prove that the
    // path exists.
    return node && node->activeInHierarchy();
  }
  static std::string Label(MainWin* window, const std::string& path) {
    engine::SceneObject* node = Node(window, path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // The marker keeps a missing window, node or text component apart from a label that is merely
    // empty.
    return text ? text->text() : std::string("<none>");
  }
  MessageBox* LastBox() const {
    const auto boxes = Boxes();
    return boxes.empty() ? nullptr : boxes.back();
  }
  // Unlike Tap(), a null box only returns false and records no failure, so the caller must assert
  // the result.
  bool TapBox(MessageBox* box, bool ok) {
    engine::Button* button = box ? (ok ? box->btn_ok.get() : box->btn_cancel.get()) : nullptr;
    return button && ui().Tap(button->gameObject());
  }

  // The draws the server received.
  std::vector<std::pair<uint32_t, Pb::GashaponLot>> Draws() const { return gacha_->Draws(); }
  // Steps until the server received `count` draws.
  bool WaitDraws(size_t count) { return Pump([&] { return Draws().size() >= count; }); }

  std::unique_ptr<GashaponScript> gacha_;
  std::vector<std::string> sounds_;
  int entered_ = 0;
};

}  // namespace gachatest
