#pragma once
// The logged-in role's test stack on the sample package, shared by every
// fixture that logs a role in: the window framework, the account
// controller and the role windows, a stepped heartbeat, the scripted Java
// bridge, and the fake game server with its account script on loopback TCP.
// Fixtures derive from it, register what else they need in RegisterTypes,
// make the scripts of their own in MakeScripts and drop them in DropScripts
// (after the network closed, before the account script and the server go),
// choose the login with InstallPlainLogin or LogInAs, and install their own
// hooks after its SetUp. The SDK bridge's, the updater's and the account's
// statics and hooks go back to their defaults through the registered resets
// (SDKInterface::RegisterTypes, Updater::Register, NDCAccount::Register).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "protocol/PbID.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/ids/CommonIds.h"
#include "boot/login/RoleWindows.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/Messenger.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "support/sample/SamplePackageFixture.h"

namespace accounttest {

class AccountFixture : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    ClientNetManager::SetHeartbeatTicker(std::make_shared<Net::SteppedHeartbeatTicker>());
    Net::NetClock::FollowRuntime(runtime());
    GlobalEvent::InitEventStrings();
    runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] { engine::AndroidBridge::DeliverPending(); });
    engine::AndroidBridge::ClearPending();
    bridge_ = std::make_shared<engine::ScriptedAndroidBridge>();
    engine::AndroidBridge::Install(bridge_);
    SDKInterface::Init();
    RegisterWindowTypes();
    SDKInterface::RegisterTypes();
    Updater::Register();
    NDCAccount::Register();
    RoleWindows::Register();
    RegisterTypes();
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] {
      if (auto* net = ClientNetManager::Instance()) net->Update();
    });
    server_ = std::make_unique<fixtures::GameServer>();
    script_ = std::make_unique<fixtures::AccountScript>(*server_);
    MakeScripts();
    Updater::bundleVersion = BundleVersion{};
    Updater::bundleVersion->resVersion = "1.0.0";
  }

  // Classes the fixture's windows need beyond the role windows.
  virtual void RegisterTypes() {}
  // The fixture's own scripts on server_, made after the account script.
  virtual void MakeScripts() {}
  // Drops them while the account script and the server still stand: the
  // client's network is closed by then.
  virtual void DropScripts() {}

  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    ClientNetManager::Shutdown();
    ClientNetManager::SetHeartbeatTicker(nullptr);
    Net::NetClock::UseSteadyClock();
    DropScripts();
    script_.reset();
    server_.reset();
    SamplePackageFixture::TearDown();
    engine::AndroidBridge::ClearPending();
    engine::AndroidBridge::Install(nullptr);
  }

  // Logins with the empty account string and a fixed code, on server 7
  // (defined in support/PlainLogin.h, which the tests using it include:
  // the bus it registers on stays out of every other fixture's build).
  static void InstallPlainLogin();

  // Once the client accepted the server's version, logs in as `name` with
  // `code`; from then on every role that enters counts in entered_.
  void LogInAs(std::string name, std::string code) {
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent,
                                   Messenger::Callback<>([name = std::move(name), code = std::move(code)] {
                                     if (NDCAccount* a = account()) a->SendLogin(name, code);
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
  }

  // Offers the account the one role `role` with `user` as its record,
  // connects the game client and waits until the role entered (LogInAs
  // logs in and counts).
  void EnterRole(const Pb::SimpleUser& role, const Pb::User& user) {
    fixtures::AccountScript::Account acc;
    acc.roles = {role};
    script_->SetDefaultAccount(acc);
    script_->SetUser(user);
    const int before = entered_;
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > before; })) << "role " << role.roleid() << " did not enter";
  }

  // The game connection that spoke last: after EnterRole, the role's.
  int LastGameConnection() const {
    int connection = 0;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id != 0) connection = packet.connection;
    return connection;
  }

  static NDCAccount* account() { return NetDataControllerManager::Singleton().GetModel<NDCAccount>(); }

  // Connects the game client to the fake server. The controllers InitModels
  // makes register their packet handlers as they start, in the next frame:
  // the server greets a connection at once, and a greeting handled before
  // that frame would reach nobody, so that frame comes first.
  void Connect() {
    auto client = ClientNetManager::Singleton().GetClient(ClientType::Game);
    if (account() && !client->Handlers.contains(PbID::ToUInt(PbID::Message::GetClientVersion))) Step();
    client->Connect("127.0.0.1", server_->port(ClientType::Game));
  }

  std::shared_ptr<engine::ScriptedAndroidBridge> bridge_;
  std::unique_ptr<fixtures::GameServer> server_;
  // The account script. A fixture whose own script takes the name script_
  // reaches this one as AccountFixture::script_.
  std::unique_ptr<fixtures::AccountScript> script_;
  int entered_ = 0;  // roles entered since SetUp (LogInAs counts them)
};

}  // namespace accounttest
