#include "RoleFixture.h"

#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"

namespace socialroles {

void RoleFixture::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
  Net::NetClock::FollowRuntime(runtime());
  GlobalEvent::InitEventStrings();
  engine::AndroidBridge::ClearPending();
  engine::AndroidBridge::Install(std::make_shared<engine::ScriptedAndroidBridge>());
  SDKInterface::Init();
  RegisterWindowTypes();
  NDCAccount::Register();
  RegisterControllers();
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
    if (auto* net = ClientNetManager::Instance()) net->Update();
  });
  server_ = std::make_unique<fixtures::GameServer>();
  account_ = std::make_unique<fixtures::AccountScript>(*server_);
  MakeScripts();
  Updater::bundleVersion = BundleVersion{};
  Updater::bundleVersion->resVersion = "1.0.0";
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                     a->SendLogin("ash", "code");
                                 }));
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
}

void RoleFixture::TearDown() {
  NetDataControllerManager::Singleton().ClearModels(false);
  ClientNetManager::Shutdown();
  ClientNetManager::SetHeartbeatTicker(nullptr);
  Net::NetClock::UseSteadyClock();
  DropScripts();
  account_.reset();
  server_.reset();
  Model::User::ResetStatics();
  SamplePackageFixture::TearDown();
  engine::AndroidBridge::ClearPending();
  engine::AndroidBridge::Install(nullptr);
}

void RoleFixture::ResetStatics() {
  SamplePackageFixture::ResetStatics();
  NDCAccount::ResetStatics();
  Model::User::ResetStatics();
  SDKInterface::ResetForTesting();
  SDKHooks::Reset();
  Updater::bundleVersion.reset();
}

void RoleFixture::EnterAs(const Pb::User& user) {
  fixtures::AccountScript::Account acc;
  acc.roles = {fixtures::AccountScript::Role(kA, "Ash", 12)};
  account_->SetDefaultAccount(acc);
  account_->SetUser(user);
  const int before = entered_;
  ClientNetManager::Singleton().GetClient(ClientType::Game)->Connect("127.0.0.1", server_->port(ClientType::Game));
  ASSERT_TRUE(Pump([&] { return entered_ > before; })) << "role A did not enter";
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id != 0) connection_ = packet.connection;
  ASSERT_GT(connection_, 0);
}

std::unique_ptr<fixtures::PeerClient> RoleFixture::ConnectPeer(const std::function<void(int connection)>& seat) {
  const int before = server_->connectionCount(ClientType::Game);
  auto peer = std::make_unique<fixtures::PeerClient>(server_->port(ClientType::Game));
  EXPECT_TRUE(peer->connected());
  EXPECT_TRUE(fixtures::GameServer::WaitFor([&] { return server_->connectionCount(ClientType::Game) > before; }));
  seat(server_->connectionCount(ClientType::Game));
  return peer;
}

}  // namespace socialroles
