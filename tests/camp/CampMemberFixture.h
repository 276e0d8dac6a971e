#pragma once
// The camp windows' tests on the client's camp registration: the login road
// enters role A against the fake game server's camp script, with the sample
// package's tables that each test names, as a member of a camp. Sprites the
// sample lacks are allowed to be missing.

#include <memory>

#include "RoleFixture.h"
#include "boot/loader/BundleLoader.h"
#include "camp/RegisterCamp.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"

namespace camptest {

class CampMemberFixture : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override {
    CampWindows::Register();
    Model::User::InstallTableHooks();
  }
  void MakeScripts() override { script_ = std::make_unique<fixtures::CampScript>(*server_); }
  void DropScripts() override { script_.reset(); }
  void TearDown() override {
    RoleFixture::TearDown();
    Config::ConfigManager::Clear();
  }
  // The controllers' models and the sample tables `Tables`; call it after
  // the base set-up.
  template <class... Tables>
  void LoadSample() {
    NetDataControllerManager::Singleton().InitModels();
    Step();
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    (Config::ConfigManager::Load<Tables>(false), ...);
    AllowError("没有找到Bundle");
    AllowError("不存在");
  }
  // A with the camp record of a member of camp 1 (1200 prestige, 300 points).
  static Pb::User Member() {
    Pb::User user = fixtures::AccountScript::FullUser(kA, "Ash");
    *user.mutable_campdata() = fixtures::CampScript::Member(1, 1200, 300);
    return user;
  }

  std::unique_ptr<fixtures::CampScript> script_;
};

}  // namespace camptest
