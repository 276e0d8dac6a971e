#pragma once
// The login window's fixture: the sample-package fixture with the bundle
// loader on a package folder of links to the sample package's entries (room
// for extra files per test), the window manager started, a stand-in for the root object Main made of the same parts as
// Main (sound, server list, notices), the SDK bridge on a scripted Java
// bridge.

#include <memory>
#include <string>
#include <vector>

#include "boot/login/WinLogin.h"
#include "boot/sound/MainSound.h"
#include "boot/update/Notices.h"
#include "boot/update/ServerList.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "support/sample/SamplePackageFixture.h"

namespace logintest {

// The root object's parts the login window reads, as Main combines them.
class TestMain : public MainSound, public MainServerList, public MainNotices {};

class LoginTest : public engine::testing::SamplePackageFixture {
 protected:
  static inline const std::string kPluginClass = "com.qz.sdk.mirvale.zintu_cn.SDKInterface";

  void SetUp() override;
  void TearDown() override;

  // Adds a file to this test's package folder.
  void AddPackageFile(const std::string& name, std::string_view bytes);
  // A server list as Main holds it after a fetch.
  void SetServers(int active, std::vector<MainServerList::ServerInfo> servers);
  static MainServerList::ServerInfo Server(int id, std::string name, int status, std::string ip = "10.0.0.1");

  // Opens the login window and steps until its start routine has run.
  WinLogin* OpenLogin();

  // The window's object at a path below it (inactive ones included).
  engine::SceneObject* Part(std::string_view path) const;
  bool Shown(std::string_view path) const;
  std::string TextAt(std::string_view path) const;
  // Which of the state icons "1", "2", "3" are shown ("2", "" for none).
  std::string ShownStateIcons() const;

  TestMain& main() { return *main_; }
  engine::ScriptedAndroidBridge& bridge() { return *bridge_; }
  // The texts of the tips on show, oldest first.
  std::vector<std::string> Tips() const;
  WinLogin* login() const { return WinLogin::Instance.get(); }

 private:
  TestMain* main_ = nullptr;
  std::shared_ptr<engine::ScriptedAndroidBridge> bridge_;
};

}  // namespace logintest
