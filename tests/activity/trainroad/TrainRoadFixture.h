/*
 * Brings a role into the game against the fake server before each test, then offers helpers that
 * open a window, tap it and read back what it shows and what was sent. SetUp drives the login
 * through listeners and waits for the role to enter before it loads texts and tables. A test then
 * puts its answers on `road_`, delivers its activities with Login and opens the window with Open.
 * The waits run on Pump and report a timeout as false or null, so callers must check the result
 * before they use a window.
 */
#pragma once
// The three windows' fixture: the activity controller on a real game
// connection after the login road's enter-game fill, the fake server's
// road script, the windows registered as the app registers them, the
// sample package's templates, item rows and texts, and a record of the
// reward windows' items.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "support/WindowProbes.h"
#include "activity/trainroad/TrainRoadParts.h"
#include "activity/trainroad/TrainRoadWindows.h"
#include "support/AccountFixture.h"
#include "items/Rewards.h"
#include "support/RewardWindow.h"
#include "tables/RewardTables.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "net/Messenger.h"
#include "fixtures/gameserver/TrainRoadScript.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/ids/ActivityIds.h"
#include "support/PackageTables.h"
#include "support/UiDriver.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace trainroadtest {

namespace M = PbID::Message;
using fixtures::TrainRoadScript;

// Stand-ins of the windows these open that live elsewhere.
class OpenedStandIn : public MainWin {};

class TrainRoadFixture : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    NDCActivity::Register();
    TrainRoadWindows::Register();
    Rewards::Register();
    RegisterRuleWindows();
    for (const char* name : {"WinRewardDetail", "WinGetWay", "WinShopCenter"})
      if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<OpenedStandIn>(name);
  }

  void SetUp() override {
    AccountFixture::SetUp();
    // A fatal assertion in the base's SetUp only leaves that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    road_ = std::make_unique<TrainRoadScript>(*server_);
    // This listener carries the login on: once the version is accepted it sends the login, and the
    // enter-game event later raises `entered_`. Both listeners must be registered before Connect,
    // or the events could pass unheard.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    NetDataControllerManager::Singleton().InitModels();
    Step();
    // The account and its role must be on the script before Connect, since the login that follows
    // is answered from them.
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    script_->SetUser(fixtures::AccountScript::FullUser(42, "Ash"));
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    Config::ConfigManager::Load<Config::PropData>(false);
    // The reward road's window, as the client shows the granted items.
    engine::testing::LoadRewardWindowTables();
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }

  // The table source and the message texts are static and would outlive this fixture, so they are
  // reset here for the next test in the same process.
  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    Config::ConfigManager::SetSource(nullptr);
    Config::MessageContent::MessageContentConfigDic.Clear();
    AccountFixture::TearDown();
    road_.reset();
  }

  // Can be null, which is why Login tests it before reading the activities.
  static NDCActivity* controller() { return NDCActivity::Instance(); }
  // Start and end times in the tests are built from the server's clock, not the machine's, so they
  // can be compared with what the server time yields in the windows.
  static int64_t Now() { return trainroadparts::ServerNow(); }

  // The login list of `activities` with their states.
  void Login(const Pb::DynamicActivity_LoginActivityDatas_Notify& list) {
    // A failed assertion leaves only this helper, not the test that called it; the test goes on to
    // its own check of the opened window.
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::DynamicActivityLoginActivityDatas, list));
    // The wait compares counts alone: it ends when the controller holds as many activities as the
    // list has entries, so an entry the controller does not keep makes it fail.
    ASSERT_TRUE(Pump([&] {
      return controller() && static_cast<int>(controller()->dynamicActivities.size()) == list.activities_size();
    }));
  }

  // `type` is both the name the window is created under and the key it is looked up by, and T must
  // match it. A window that never appears and one of another class both come back as null.
  template <class T = MainWin>
  T* Open(const char* bundle, const char* asset, const char* type, std::any param) {
    WindowManager::Instance()->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
    // The extra frames let the window run its first updates before a test reads it.
    StepFrames(3);
    return dynamic_cast<T*>(win);
  }

  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }

  // The rule window a tap on `button` opens: the text of its small panel and
  // whether the dimmed cover is behind it ("<none>" and false without one).
  std::pair<std::string, bool> RuleShown(engine::SceneObject* button) {
    std::pair<std::string, bool> shown{"<none>", false};
    if (!Tap(button)) return shown;
    MainWin* rule = nullptr;
    Pump([&] { return (rule = WindowManager::Instance()->GetWindow("WinRuleDic")) != nullptr; });
    StepFrames(2);
    if (!rule) return shown;
    shown.first = TextAt(rule->gameObject(), "Body/Bg_1/Bg_2/Dic");
    // The cover flag is kept in the manager's window info and not in the window itself, so it is
    // looked up there by type name.
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == "WinRuleDic") shown.second = info->Show_cover_back();
    return shown;
  }

  template <class T>
  std::vector<T> Sent(PbID::MessageId id) const {
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  size_t SentCount(PbID::MessageId id) const {
    size_t n = 0;
    // The comparison adds 1 or 0. The count runs over everything received on the game connection,
    // not just since the last call.
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  bool WaitSent(PbID::MessageId id, size_t n) {
    // `n` is a running total, so a test's third request waits for 3. More than `n` also passes; a
    // test that needs an exact number has to compare SentCount after some frames.
    return Pump([&] { return SentCount(id) >= n; });
  }

  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  // A key with a missing or empty text comes back as itself.
  static std::string Text(const std::string& key) {
    const auto text = Localization::GetString(key);
    return text && !text->empty() ? *text : key;
  }
  static bool Opened(const std::string& type) { return engine::testing::WindowAsked(type); }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  // Reads the node's own flag only. A path that leads nowhere is false as well, so a check for
  // "not shown" proves little unless the same path is shown elsewhere in the test.
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeSelf();
  }
  // The name of the sprite a node's image shows (empty: none).
  static std::string SpriteAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->name() : std::string();
  }

  std::unique_ptr<TrainRoadScript> road_;
  // Counts enter-game events; SetUp waits until it leaves zero.
  int entered_ = 0;
};

}  // namespace trainroadtest
