#pragma once
// The logged-in role's test stack on the sample package, shared by every
// fixture that logs a role in: the window framework, the account
// controller and the role windows, a stepped heartbeat, the scripted Java
// bridge, and the fake game server with its account script on loopback TCP.
// Fixtures derive from it, register what else they need in RegisterTypes,
// and install their own hooks after its SetUp. The SDK bridge's and the
// updater's statics and hooks go back to their defaults through the
// registered resets (SDKInterface::RegisterTypes, Updater::Register).

#include <chrono>
#include <functional>
#include <memory>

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
    Updater::bundleVersion = BundleVersion{};
    Updater::bundleVersion->resVersion = "1.0.0";
  }

  // Classes the fixture's windows need beyond the role windows.
  virtual void RegisterTypes() {}

  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    ClientNetManager::Shutdown();
    ClientNetManager::SetHeartbeatTicker(nullptr);
    Net::NetClock::UseSteadyClock();
    script_.reset();
    server_.reset();
    SamplePackageFixture::TearDown();
    engine::AndroidBridge::ClearPending();
    engine::AndroidBridge::Install(nullptr);
  }

  void ResetStatics() override {
    SamplePackageFixture::ResetStatics();
    NDCAccount::ResetStatics();
  }

  // Logins with the empty account string and a fixed code, on server 7
  // (defined in support/PlainLogin.h, which the tests using it include:
  // the bus it registers on stays out of every other fixture's build).
  static void InstallPlainLogin();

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
  std::unique_ptr<fixtures::AccountScript> script_;
};

}  // namespace accounttest
