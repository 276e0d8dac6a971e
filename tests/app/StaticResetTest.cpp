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
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/sound/MainSound.h"
#include "boot/update/Updater.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "model/User.h"
#include "support/sample/SamplePackageFixture.h"
#include "ui/models/UICharacterModel.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class StaticResetTest : public engine::testing::SamplePackageFixture {};

TEST_F(StaticResetTest, OneResetPutsBackEveryStaticTheClientsRegistrationListed) {
  App::Register();
  const std::vector<std::string> kinds = {"SDKHooks", "SDKInterface",     "GMEvent",     "ServerAddresses", "MainSound",
                                          "Launcher", "UICharacterModel", "Model::User", "Updater"};
  const std::vector<std::string> registered = engine::RegisteredStatics();
  for (const std::string& name : kinds) EXPECT_TRUE(Lists(registered, name)) << name << " is not registered";

  // What a run leaves behind: a player, a channel read, a hook, a tracking
  // flag, a server address, the music's actor, an extraction error, a
  // pending restart, a shown model.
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
  UICharacterModel::Boy =
      engine::Ref<UICharacterModel>(engine::SceneObject::Create("boy")->AddComponent<UICharacterModel>());
  const std::vector<std::string> changed = engine::StaticsOffDefault();
  for (const std::string& name : kinds) EXPECT_TRUE(Lists(changed, name)) << name << "'s check misses the change";

  engine::ResetStatics();
  EXPECT_EQ(engine::StaticsOffDefault(), std::vector<std::string>{});
  EXPECT_EQ(Model::User::Me, nullptr);
  EXPECT_FALSE(SDKHooks::openId);
  EXPECT_EQ(SDKInterface::PUBLISH_Currency, "RMB");
}

}  // namespace
