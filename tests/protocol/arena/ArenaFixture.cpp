/*
 * Runs the arena and ranking controllers against a fake game server and records what reaches their
 * views. SetUp chains the login steps to bus events, creates the controllers and attaches one
 * probe to each. EnterGame then fills the account script, connects and waits for the enter event.
 * The Deliver methods push packets from the server and wait for their effect, while probes and
 * event listeners append to the shared journal_ in order. SentCount and SentBodies read the
 * opposite direction from the packets the server received. EnterGame has to run before a test
 * delivers anything, since it makes the connection.
 */
#include "ArenaFixture.h"

#include "ArenaWindowProbes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "boot/loader/BundleLoader.h"
#include "support/PackageTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace arenatest {

namespace {
constexpr GlobalEvent_Type kEvents[] = {
    GlobalEvent_Type::红点_竞技场_目标奖励_可领取,
    GlobalEvent_Type::红点_竞技场_每日奖励_可领取,
    GlobalEvent_Type::红点_竞技场_复仇_有仇敌,
    GlobalEvent_Type::消息通知_竞技场战斗信息,
};
}  // namespace

void ViewProbe::Awake() {
// One list entry gives both the registered name and the method pointer, so the two cannot drift
// apart.
#define ARENA_VIEW_RECEIVE(name) Receive(#name, &ViewProbe::name);
  ARENA_VIEW_NAMES(ARENA_VIEW_RECEIVE)
#undef ARENA_VIEW_RECEIVE
}

void ArenaFixture::SetUp() {
  AccountFixture::SetUp();
  // A fatal assertion in the base only leaves the base's own SetUp; without this check the next
  // line would use a server that may not exist.
  if (HasFatalFailure()) return;
  arena_ = std::make_unique<fixtures::ArenaScript>(*server_);
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("ash", "code");
                                 }));
  // EnterGame polls this counter to learn that the login road is done.
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  for (GlobalEvent_Type type : kEvents) {
    const std::string name(GlobalEvent::GetString(type));
    // The name is captured by value because the callback outlives this pass of the loop.
    Messenger::AddGlobalListener<>(name, Messenger::Callback<>([this, name] { journal_.push_back("event " + name); }));
  }
  TipHooks::queueRewardItem = [this](const RewardTipEntry& item, int) { rewardTips_.push_back(item); };

  NetDataControllerManager::Singleton().InitModels();
  // Holds the addresses of the fixture's own pointers, so that the loop below can fill probe_ and
  // rankProbe_. The controllers are looked up here, hence after InitModels.
  const std::pair<NetDataController*, ViewProbe**> probes[] = {{arena(), &probe_}, {rank(), &rankProbe_}};
  for (const auto& [controller, probe] : probes) {
    ASSERT_NE(controller, nullptr);
    engine::SceneObject* view = engine::SceneObject::Create("ArenaViews");
    *probe = view->AddComponent<ViewProbe>();
    (*probe)->journal = &journal_;
#define ARENA_VIEW_ADD(name) controller->AddView(#name, view);
    ARENA_VIEW_NAMES(ARENA_VIEW_ADD)
#undef ARENA_VIEW_ADD
  }
  Step();
}

void ArenaFixture::RegisterTypes() {
  NDCArena::Register();
  NDCRank::Register();
  arenatest::RegisterArenaWindows();
  engine::ComponentRegistry::Register<ViewProbe>("ViewProbe");
}

void ArenaFixture::TearDown() {
  NetDataControllerManager::Singleton().ClearModels(false);
  Config::ConfigManager::SetSource(nullptr);
  // The positions are static and would otherwise still be there for the next test.
  Model::ArenaUserPosData::ArenaPosDatas.clear();
  // The server's thread calls the script for every packet: the script goes
  // only once the client is shut and the server stopped.
  AccountFixture::TearDown();
  arena_.reset();
}

void ArenaFixture::EnterGame(bool withArena, int32_t rankNow) {
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(kRole, "Ash", 20)};
  script_->SetDefaultAccount(acc);
  Pb::User user = fixtures::AccountScript::FullUser(kRole, "Ash");
  user.set_lv(20);
  if (withArena)
    *user.mutable_arenadata() = fixtures::ArenaScript::Ladder(kRole, rankNow);
  else
    user.clear_arenadata();
  script_->SetUser(user);
  ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role 42 did not enter";
  // The texts and chat lines the game loads with its tables.
  LocalizationData::LoadData("local_zhs");
  engine::testing::UsePackageTables();
  Config::ConfigManager::Load<Config::MessageContent>(false);
  Config::ConfigManager::Load<Config::PropData>(false);
  // Drops what entering the game recorded, so that a test can compare the whole journal.
  journal_.clear();
}

// Counts calls instead of looking for content. If the script has answered one request under this
// id and nothing was delivered yet, it waits for 1 call, sends, then waits for a second one. The
// next delivery to that view first waits for 1 + 1 = 2.
void ArenaFixture::Deliver(PbID::MessageId id, const google::protobuf::Message& message, const std::string& view) {
  // Every name without the RecArena prefix goes to the ranking probe, RevRankGetPetRankResponse
  // included.
  ViewProbe* probe = view.starts_with("RecArena") ? probe_ : rankProbe_;
  // The script's own answers to the client's requests reach the view first:
  // one still on its way would land on top of this message.
  int& delivered = delivered_[view];
  const int answered = arena_ ? static_cast<int>(arena_->Answered(PbID::ToUInt(id))) : 0;
  ASSERT_TRUE(Pump([&] { return probe->Count(view) >= answered + delivered; })) << view << " missed an answer";
  ++delivered;
  const int before = probe->Count(view);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, id, message));
  ASSERT_TRUE(Pump([&] { return probe->Count(view) > before; })) << view << " was not called";
}

void ArenaFixture::DeliverQuiet(PbID::MessageId id, const google::protobuf::Message& message) {
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, id, message));
  Settle();
}

// `tips` is the total on screen, not the number added. A tip left from before satisfies the wait
// at once, so clear the tips first when the new one matters.
void ArenaFixture::DeliverError(uint32_t id, uint32_t errcode, size_t tips) {
  ASSERT_TRUE(server_->Send(ClientType::Game, id, {}, errcode));
  ASSERT_TRUE(Pump([&] { return Tips().size() >= tips; })) << "no tip for " << id;
}

size_t ArenaFixture::SentCount(PbID::MessageId id) const {
  size_t n = 0;
  for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
  return n;
}

std::vector<std::vector<uint8_t>> ArenaFixture::SentBodies(PbID::MessageId id) const {
  std::vector<std::vector<uint8_t>> bodies;
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(id)) bodies.push_back(packet.body);
  return bodies;
}

std::vector<std::string> ArenaFixture::Tips() {
  std::vector<std::string> texts;
  // Empty slots and tips without a text object are skipped, so the result can be shorter than the
  // window manager's list.
  for (const auto& tip : WindowManager::Instance()->_winTips)
    if (tip && tip->text) texts.push_back(tip->text->text());
  return texts;
}

void ArenaFixture::ClearTips() { WindowManager::Instance()->_winTips.clear(); }

// Falls back to the key when the text is missing or empty, so an expectation still has something
// to compare with.
std::string ArenaFixture::Text(const std::string& key) {
  const auto text = Localization::GetString(key);
  return text && !text->empty() ? *text : key;
}

bool ArenaFixture::WindowListed(const std::string& type) {
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == type) return true;
  return false;
}

}  // namespace arenatest
