/*
 * Puts a recharge test into a running game: a scripted game server, a web back-end for orders, a
 * clock the test controls and the package's own tables. SetUp prepares the scripts and listeners
 * but does not log in; a test calls EnterGame for that, and only then are the tables loaded and
 * the role in the game. After that, tests open windows, tap nodes and step frames until a
 * condition holds. What happened is read back from the recorded bridge calls, received packets,
 * tips and events. Hooks and statics changed on the way outlive a test, so TearDown puts them
 * back.
 */
#include "RechargeFixture.h"

#include <chrono>

#include "support/PlainLogin.h"
#include "boot/loader/BundleLoader.h"
#include "boot/sdk/SDKPlugin.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalTime.h"
#include "engine/ui/Text.h"
#include "items/RewardManager.h"
#include "items/Rewards.h"
#include "model/Task.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "protocol/task/NDCTask.h"
#include "shop/recharge/ShopRecharge.h"
#include "shop/recharge/WinReCharge.h"
#include "support/PackageTables.h"
#include "support/UiDriver.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TableHooks.h"
#include "tables/TaskTables.h"
#include "engine/anim/Animator.h"
#include "engine/render/RegisterRenderTypes.h"
#include "shop/offers/ShopOffers.h"
#include "tables/BattleTables.h"
#include "tables/PetTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rechargetest {

namespace {
// The events whose broadcasts are recorded. Broadcasts answers 0 for a number that is not listed
// here, however often that event is sent.
constexpr int kRechargeEvents[] = {142, 143, 144, 145, 146};
}

void RechargeFixture::RegisterTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterAnimTypes();
  UICharacterModel::Register();
  NDCTask::Register();
  RPP::RedPointManager::Register();
  Rewards::Register();
  ShopOffers::Register();
  ShopRecharge::Register();
}

void RechargeFixture::SetUp() {
  AccountFixture::SetUp();
  if (HasFatalFailure()) return;
  // A fixed zone keeps results that depend on the local day the same on every machine.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  InstallPlainLogin();
  // The source reads now_ at each call, so a test moves the server's clock by changing that field.
  // It captures the fixture, which is why TearDown has to remove it.
  Qz::Tools::SetServerTimeSource([this] { return now_; });
  recharge_ = std::make_unique<fixtures::RechargeScript>(*server_);
  backend_ = std::make_unique<fixtures::WebBackend>();
  // The standing answer accepts every order; a test that wants a failure queues its own answer
  // ahead of it.
  backend_->SetAnswer(PayPath(), fixtures::paystart::Accepted());
  ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_->baseUrl()));
  // The web back-end of the tests is plain http on loopback.
  script_->SetServerTime(kNow, kNow - 86400 * 30);
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  for (int event : kRechargeEvents) {
    const std::string name(GlobalEvent::GetString(static_cast<GlobalEvent_Type>(event)));
    // The listener takes no argument, so the number is captured to tell the events apart in the
    // shared list.
    Messenger::AddGlobalListener<>(name, Messenger::Callback<>([this, event] { events_.push_back(event); }));
  }
  engine::SceneObject::Create("RewardManager")->AddComponent<RewardManager>();
  NetDataControllerManager::Singleton().InitModels();
  Step();
}

void RechargeFixture::TearDown() {
  NetDataControllerManager::Singleton().ClearModels(false);
  Config::ConfigManager::SetSource(nullptr);
  AccountFixture::TearDown();
  recharge_.reset();
  // The back-end is null when SetUp stopped before creating it, and TearDown runs even then.
  if (backend_) backend_->Stop();
  backend_.reset();
  Qz::Tools::SetServerTimeSource(nullptr);
  Config::TableHooks::channelCurrency = nullptr;
  // These are statics of the window class; a value left here would decide how the next test's
  // recharge window opens.
  WinReCharge::rechargeType = 1;
  WinReCharge::ReopenCharge = false;
}

// Scripts the account and user, loads the tables, then connects and waits for the role to enter.
// The waiting ASSERT returns only from this function, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void RechargeFixture::EnterGame(const fixtures::RechargeScript::Record& rec, std::vector<Pb::TaskState> tasks,
                                std::optional<Pb::PayToken> token) {
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(kRole, kNick, 20)};
  acc.token = std::move(token);
  script_->SetDefaultAccount(acc);
  Pb::User user = fixtures::AccountScript::FullUser(kRole, kNick);
  user.set_lv(20);
  user.set_diamond(1234);
  // Applied after the basic user has been filled in, so the record's recharge state lies on top of
  // it.
  fixtures::RechargeScript::Apply(user, rec, kNow);
  for (const auto& task : tasks) *user.add_taskstates() = task;
  script_->SetUser(user);
  // The tasks go to two places: into the user sent at login, and to the recharge script.
  recharge_->SetFundTasks(tasks);
  // As Main does at start-up: the recharge rows of the channel's currency.
  Config::TableHooks::channelCurrency = [] { return static_cast<int32_t>(SDKInterface::Currency()); };
  LocalizationData::LoadData("local_zhs");
  engine::testing::UsePackageTables();
  Config::ConfigManager::Load<Config::MessageContent>(false);
  Config::ConfigManager::Load<Config::PropData>(false);
  // Loaded after the currency hook is set, because the rows depend on the channel's currency.
  Config::ConfigManager::Load<Config::GameRecharge>(false);
  Config::ConfigManager::Load<Config::GameRechargeConstant>(false);
  Config::ConfigManager::Load<Config::Game_Reward>(false);
  Config::ConfigManager::Load<Config::Task>(false);
  Config::ConfigManager::Load<Config::TaskLimit>(false);
  Config::ConfigManager::Load<Config::TaskSecurityVip>(false);
  Config::ConfigManager::Load<Config::GameConstant>(false);
  // The first-recharge window's pets and their model rows.
  Config::ConfigManager::Load<Config::PetData>(false);
  Config::ConfigManager::Load<Config::UnitItem>(false);
  // Comes last, since the login already needs the scripted user and the loaded tables.
  Connect();
  ASSERT_TRUE(Wait([&] { return entered_ > 0; })) << "role 42 did not enter";
  // Drops what was broadcast during login, so Broadcasts counts only what the test itself causes.
  events_.clear();
}

MainWin* RechargeFixture::Open(const char* bundle, const char* asset, const char* type, std::any param) {
  WindowManager::Instance()->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).SetShowCoverBack(true).Open();
  MainWin* win = nullptr;
  Wait([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
  // The pages and slides settle.
  Advance(1.2);
  // Asks the manager again instead of returning win, which may have closed while the pages
  // settled; the caller then gets null, not a stale pointer.
  return WindowManager::Instance()->GetWindow(type);
}

bool RechargeFixture::Tap(engine::SceneObject* node) {
  return node && engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(node);
}

// A closed window or a wrong path ends as a null node, for which Tap returns false.
bool RechargeFixture::TapIn(const char* type, const std::string& path) {
  MainWin* win = WindowManager::Instance()->GetWindow(type);
  engine::SceneObject* node = win ? win->gameObject()->Find(path) : nullptr;
  return Tap(node);
}

bool RechargeFixture::Wait(const std::function<bool()>& done, double seconds) {
  // The limit is a number of frames, rounded down: with frames of 0.05 s, 2 seconds would allow 40
  // steps. It counts game time, not the wall clock.
  return StepUntil(done, static_cast<int>(seconds / kFrameSeconds));
}

void RechargeFixture::Advance(double seconds) {
  // Rounds up to whole steps: 0.25 runs at t = 0, 0.1 and 0.2, which is 0.3 s of game time. Zero
  // runs none.
  for (double t = 0; t < seconds; t += 0.1) StepAtRest(0.1);
}

std::vector<engine::JavaCall> RechargeFixture::PayCalls() const {
  std::vector<engine::JavaCall> pays;
  for (const auto& call : bridge_->Calls())
    if (call.member == SDKPlugin::kPay) pays.push_back(call);
  return pays;
}

size_t RechargeFixture::Sent(PbID::MessageId id) const {
  size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
  return n;
}

bool RechargeFixture::HasTip(const std::string& text) const {
  for (const auto& tip : TipTexts())
    if (tip == text) return true;
  return false;
}

std::string RechargeFixture::Text(const std::string& key) {
  const auto text = Localization::GetString(key);
  // An unknown key comes back as itself, so a failed comparison shows which text was missing.
  return text ? *text : key;
}

std::string RechargeFixture::TextAt(engine::SceneObject* root, const std::string& path) {
  engine::SceneObject* node = root ? root->Find(path) : nullptr;
  auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
  // The marker keeps a missing node or Text apart from a label that is there but empty.
  return text ? text->text() : std::string("<none>");
}

bool RechargeFixture::Active(engine::SceneObject* root, const std::string& path) {
  engine::SceneObject* node = root ? root->Find(path) : nullptr;
  // Looks at the node's own switch, not at its parents'. A missing node counts as inactive, so a
  // negated check passes for it too.
  return node && node->activeSelf();
}

int RechargeFixture::Broadcasts(int event) const {
  int n = 0;
  for (int e : events_) n += e == event;
  return n;
}

}  // namespace rechargetest
