#pragma once
// The welfare screens' stack: the account stack (the fake game server on
// loopback, a real login that enters role 42 with a welfare record) on the
// client's own registrations (App::Register: the welfare controller, the
// hub and its pages, the reward road), the fake server's welfare script, a
// fake web back-end for the gift code, the sample package's welfare tables
// and texts, a server clock the tests set (UTC) and the role's seconds since
// login.

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "support/PackageTables.h"
#include "support/WindowProbes.h"
#include "activity/welfare/WinWelfare.h"
#include "app/AppRegistration.h"
#include "support/AccountFixture.h"
#include "tables/TableHooks.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/WelfareScript.h"
#include "fixtures/http/WebBackend.h"
#include "items/RewardManager.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "protocol/common/NDCBag.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/ActivityTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "boot/loader/BundleLoader.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace welfaretest {

constexpr int64_t kRole = 42;
// 2023-11-14 22:13:20 UTC, a Tuesday; the server opened 2023-07-22.
constexpr double kSandboxNow = 1700000000;

// Unix seconds of a UTC date and time.
inline double At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return static_cast<double>(
      Qz::Tools::DateTimeToUnixTimestamp(engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc)));
}

class WelfareFixture : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override { App::Register(); }

  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC"));
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    Model::Welfare::allTimeSinceLogin = [this] { return sinceLogin_; };
    SetOpening(At(2023, 7, 22, 0, 0, 0));
    Config::TableHooks::openServerTime = [this] { return opening_; };
    web_ = std::make_unique<fixtures::WebBackend>();
    ASSERT_TRUE(ServerAddresses::SetWebBackend(web_->baseUrl()));
    welfare_ = std::make_unique<fixtures::WelfareScript>(*server_, fixtures::WelfareScript::SandboxRecord());
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    LocalizationData::LoadData("local_zhs");
    engine::testing::UsePackageTables();
    LoadTables();
    // The reward road's manager, which Main holds in the client.
    engine::SceneObject* rewards = engine::SceneObject::Create("RewardManager");
    engine::DontDestroyOnLoad(rewards);
    rewards->AddComponent<RewardManager>();
    NetDataControllerManager::Singleton().InitModels();
    Step();
    AllowError("没有找到");  // item pictures the sample lacks
  }

  void TearDown() override {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->CloseAllWindow();
    StepFrames(3);
    NetDataControllerManager::Singleton().ClearModels(false);
    AccountFixture::TearDown();
    welfare_.reset();
    web_.reset();
    Config::ConfigManager::SetSource(nullptr);
    Qz::Tools::SetServerTimeSource(nullptr);
    Model::Welfare::allTimeSinceLogin = nullptr;
    Config::TableHooks::openServerTime = nullptr;
    engine::PlayerPrefs::DeleteAll();
  }

  static void LoadTables() {
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
    Config::ConfigManager::Load<Config::GameLimitItem>(false);
    Config::ConfigManager::Load<Config::ActivitySign>(false);
    Config::ConfigManager::Load<Config::ActivityReward>(false);
    Config::ConfigManager::Load<Config::ActivityConstant>(false);
    Config::ConfigManager::Load<Config::GameLucky>(false);
    // What the reward road reads: the item window's constants, the chat lines.
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::MessageContent>(false);
  }

  void SetOpening(double seconds) { opening_ = static_cast<int64_t>(seconds); }

  // Enters role 42 with `record` as its welfare and `diamonds`.
  void Enter(const Pb::WelFareData& record = fixtures::WelfareScript::SandboxRecord(), int64_t diamonds = 100,
             int64_t gold = 1000) {
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(kRole, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    Pb::User user = fixtures::AccountScript::FullUser(kRole, "Ash");
    user.set_lv(20);
    user.set_diamond(diamonds);
    user.set_gold(gold);
    *user.mutable_welfaredata() = record;
    welfare_->SetRecord(record);
    script_->SetUser(user);
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0 && Model::User::Me && Model::User::Me->m_WelfareData; }))
        << "role 42 did not enter";
    server_->ClearReceived();
  }

  static Model::Welfare& Welfare() { return *Model::User::Me->m_WelfareData; }
  static NDCWelfare* Controller() { return NDCWelfare::Instance(); }

  WinWelfare* OpenHub(std::any param = {}) {
    auto info = WindowManager::Instance()->CreateWindow(BundlePath::welfare_ui, MainWinFile::NewWelfare, "WinWelfare");
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(true).Open();
    WinWelfare* hub = nullptr;
    Pump([&] { return (hub = dynamic_cast<WinWelfare*>(WindowManager::Instance()->GetWindow("WinWelfare"))) &&
                      hub->LeftButton.size() == 11; });
    StepFrames(2);
    return hub;
  }
  template <class T>
  static T* PageOf(WinWelfare* hub, WinWelfare::WelfareType type) {
    engine::SceneObject* page = hub ? hub->PageObject(type) : nullptr;
    return page ? page->GetComponent<T>() : nullptr;
  }
  // Selects a page through its menu entry.
  bool Show(WinWelfare* hub, WinWelfare::WelfareType type) {
    return Tap(hub->Entry(static_cast<int>(type)));
  }

  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // Waits for the item reward window an answer opens, then closes it.
  void CloseAnswerRewards() {
    Pump([] { return WindowManager::Instance()->GetWindow("WinItemReward") != nullptr; });
    CloseRewards();
  }
  // Closes the item reward windows the answers opened over the page.
  void CloseRewards() {
    while (MainWin* reward = WindowManager::Instance()->GetWindow("WinItemReward")) {
      reward->Close();
      StepFrames(2);
    }
    StepFrames(2);
  }
  // Red points are checked in batches a second after their event.
  void CheckRedPoints() { StepFor(RPP::RedPointManager::kBatchSeconds + 0.1); }
  void StepFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) Step();
  }
  // Seconds pass on the server clock and the login clock while frames run.
  void Advance(double seconds) {
    now_ += seconds;
    sinceLogin_ += static_cast<int64_t>(seconds);
    StepFor(0.25);
  }

  template <class T>
  std::vector<T> Sent(uint32_t id) const {
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  size_t SentCount(uint32_t id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == id;
    return n;
  }
  bool WaitSent(uint32_t id, size_t n) {
    return Pump([&] { return SentCount(id) >= n; });
  }

  // The live tips' texts, oldest first.
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  static bool HasTip(const std::string& textId) {
    const auto tips = Tips();
    return std::find(tips.begin(), tips.end(), Text(textId)) != tips.end();
  }
  static void ClearTips() {
    for (const auto& tip : WindowManager::Instance()->_winTips)
      if (tip) engine::DestroyImmediate(tip->gameObject());
    WindowManager::Instance()->_winTips.clear();
  }
  static std::string Text(const std::string& key) { return Localization::GetString(key).value_or(key); }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  static bool Active(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeSelf();
  }
  static bool Interactable(engine::SceneObject* node) {
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable();
  }

  double now_ = kSandboxNow;
  int64_t sinceLogin_ = 0;
  int entered_ = 0;
  int64_t opening_ = 0;
  std::unique_ptr<fixtures::WelfareScript> welfare_;
  std::unique_ptr<fixtures::WebBackend> web_;
};

}  // namespace welfaretest
