#include "LoginTestSupport.h"

#include <fstream>

#include "boot/sdk/SDKInterface.h"
#include "boot/update/WinNotice.h"
#include "engine/android/AndroidBridge.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace logintest {

void LoginTest::SetUp() {
  SamplePackageFixture::SetUp();
  // A folder of this test's own so that a test can add a package file.
  UsePackage(PackageFolder::Linked);

  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] { engine::AndroidBridge::DeliverPending(); });
  engine::AndroidBridge::ClearPending();
  bridge_ = std::make_shared<engine::ScriptedAndroidBridge>();
  engine::AndroidBridge::Install(bridge_);
  SDKInterface::Init();

  RegisterWindowTypes();
  SDKInterface::RegisterTypes();
  WinNotice::Register();
  WinLogin::Register();
  MainSound::Register();

  main_ = engine::SceneObject::Create("Main")->AddComponent<TestMain>();
  // The source holds a Ref and not a raw pointer, so it yields null once Main is destroyed.
  MainNotices::SetCurrentSource([main = engine::Ref<TestMain>(main_)]() -> MainNotices* { return main.get(); });
  // A fatal assertion inside a helper only leaves that helper. This wrapper makes SetUp stop as
  // well.
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
}

void LoginTest::TearDown() {
  engine::WebRequest::AbortAll();
  SamplePackageFixture::TearDown();
  engine::AndroidBridge::ClearPending();
  // Comes after the base teardown, so the scripted bridge is still installed while that runs.
  engine::AndroidBridge::Install(nullptr);
}

// Use a name the package does not have yet: the existing entries are links, and writing to one
// would change the sample package itself.
void LoginTest::AddPackageFile(const std::string& name, std::string_view bytes) {
  std::ofstream(package() / name, std::ios::binary) << bytes;
}

void LoginTest::SetServers(int active, std::vector<MainServerList::ServerInfo> servers) {
  MainServerList::ServerConfig config;
  config.active = active;
  config.servers = std::move(servers);
  main_->serverConfig = std::move(config);
}

MainServerList::ServerInfo LoginTest::Server(int id, std::string name, int status, std::string ip) {
  MainServerList::ServerInfo server;
  server.id = id;
  server.name = std::move(name);
  server.status = status;
  server.IP = std::move(ip);
  server.IPPort = 9000;
  return server;
}

WinLogin* LoginTest::OpenLogin() {
  auto info = WindowManager::Instance()->CreateWindow<WinLogin>(BundlePath::commonui, MainWinFile::Login);
  info->Open();
  if (!StepUntil([&] { return info->Win() != nullptr; })) return nullptr;
  // The start routine waits one package read; a few frames finish it.
  StepFrames(3);
  return dynamic_cast<WinLogin*>(info->Win());
}

engine::SceneObject* LoginTest::Part(std::string_view path) const {
  WinLogin* win = login();
  return win ? win->gameObject()->Find(path) : nullptr;
}

bool LoginTest::Shown(std::string_view path) const {
  engine::SceneObject* object = Part(path);
  return object && object->activeInHierarchy();
}

std::string LoginTest::TextAt(std::string_view path) const {
  engine::SceneObject* object = Part(path);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no text>";
}

std::vector<std::string> LoginTest::Tips() const {
  std::vector<std::string> texts;
  engine::SceneObject* layer = WindowManager::Instance() ? WindowManager::Instance()->IndependentUI.get() : nullptr;
  for (int i = 0; layer && i < layer->childCount(); ++i) {
    auto* tip = layer->GetChild(i)->GetComponent<WindowTip>();
    if (tip && tip->text) texts.push_back(tip->text->text());
  }
  return texts;
}

std::string LoginTest::ShownStateIcons() const {
  std::string shown;
  // Icons are collected, not stopped at the first, so two shown at once give "13" and fail a check
  // for "1".
  for (const char* icon : {"1", "2", "3"})
    if (Shown(std::string("choose_server/status/") + icon)) shown += icon;
  return shown;
}

}  // namespace logintest
