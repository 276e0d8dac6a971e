// The client's own registration lists its libraries' statics with their
// resets: whatever a run left in them, one engine::ResetStatics() puts every
// listed one back to its default.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/sound/MainSound.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAreaCost.h"
#include "engine/nav/NavRuntimeLinks.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Ping.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/system/GC.h"
#include "model/User.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/models/ModelServices.h"
#include "ui/models/UICharacterModel.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class StaticResetTest : public engine::testing::SamplePackageFixture {};

TEST_F(StaticResetTest, OneResetPutsBackEveryStaticTheClientsRegistrationListed) {
  App::Register();
  const std::vector<std::string> kinds = {"SDKHooks",
                                          "SDKInterface",
                                          "GMEvent",
                                          "ServerAddresses",
                                          "MainSound",
                                          "Launcher",
                                          "UICharacterModel",
                                          "Model::User",
                                          "Updater",
                                          "Main",
                                          "ModelPlayer",
                                          "FashionItem",
                                          "UILoading",
                                          "engine::Application",
                                          "engine::SystemInfo",
                                          "engine::Ping",
                                          "engine::Screen",
                                          "engine::Input",
                                          "engine::TimeZoneSetting",
                                          "engine::Time",
                                          "engine::AudioSystem",
                                          "engine::RenderTexture",
                                          "engine::RenderSettings",
                                          "engine::QualitySettings",
                                          "engine::ShaderGlobals",
                                          "engine::Resources",
                                          "engine::NavAreaCost",
                                          "engine::NavRuntimeLinks",
                                          "engine::GC"};
  const std::vector<std::string> registered = engine::RegisteredStatics();
  for (const std::string& name : kinds) EXPECT_TRUE(Lists(registered, name)) << name << " is not registered";
  // The blockers are registered too; a box needs an active mesh, so they
  // are not moved here.
  EXPECT_TRUE(Lists(registered, "engine::NavBlockers"));

  // What a run leaves behind: a player, a channel read, a hook, a tracking
  // flag, a server address, the music's actor, an extraction error, a
  // pending restart, a review record's address, a mount read, a marked
  // fashion cell, a loading tip, a shown model.
  Model::User::Me = std::make_shared<Model::User>(7);
  Model::User::SaveUpUserId = 7;
  SDKInterface::review = true;
  SDKInterface::PUBLISH_Currency = "USD";
  SDKHooks::openId = [] { return std::string("open"); };
  GMEvent::SendOnceAlready = true;
  ASSERT_TRUE(ServerAddresses::SetUpdateServer("http://127.0.0.1:1"));
  MainSound::myCharacter = []() -> engine::SceneObject* { return nullptr; };
  Launcher::ExtractEror = "skill.bytes";
  Updater::restartPending = true;
  Main::url_ps = "configs/psUrl";
  ModelPlayer::MountsIDList = {3};
  FashionItem::InSelectedStateCells[1] = nullptr;
  UILoading::tip = "地图加载中";
  UICharacterModel::Boy =
      engine::Ref<UICharacterModel>(engine::SceneObject::Create("boy")->AddComponent<UICharacterModel>());
  // And in the engine: a quit, a battery reading, a probe script, a small
  // screen, a mouse, a zone, a slowed clock, audio time, a pooled target,
  // fog, no vertical sync, a shader value, an unload, a water cost, a run-time
  // link, a collection.
  engine::Application::Quit(3);
  engine::DeviceDescription device;
  device.batteryLevel = 0.5f;
  engine::SystemInfo::SetDescription(device);
  engine::Ping::SetScript({1});
  engine::Screen::SetSize(800, 600);
  engine::Input::SetMousePresent(true);
  ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  engine::Time::SetTimeScale(0.5f);
  engine::AudioSystem::Update(0.25f);
  engine::RenderTexture::ReleaseTemporary(engine::RenderTexture::GetTemporary(4, 4));
  engine::RenderSettings::SetFog(true);
  engine::QualitySettings::SetVSyncCount(0);
  engine::ShaderGlobals::SetFloat("_SnowStrength", 1);
  engine::Resources::UnloadUnusedAssets();
  engine::NavAreaCost::SetAreaCost(engine::NavAreaCost::GetAreaFromName("Water"), 5);
  engine::NavRuntimeLinks::Add({0, 0, 0}, {1, 0, 0}, true, "gate");
  engine::NavRuntimeLinks::Apply();
  engine::GC::Collect();
  const std::vector<std::string> changed = engine::StaticsOffDefault();
  for (const std::string& name : kinds) EXPECT_TRUE(Lists(changed, name)) << name << "'s check misses the change";

  engine::ResetStatics();
  EXPECT_EQ(engine::StaticsOffDefault(), std::vector<std::string>{});
  EXPECT_EQ(Model::User::Me, nullptr);
  EXPECT_FALSE(SDKHooks::openId);
  EXPECT_EQ(SDKInterface::PUBLISH_Currency, "RMB");
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::TimeZoneSetting::Name(), "");
  EXPECT_EQ(Main::url_ps, "");
}

}  // namespace
