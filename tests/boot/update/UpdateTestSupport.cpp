/*
 * Builds the start-up environment before each test and takes it down afterwards. SetUp goes from
 * the package and the loopback server through type registration to the bundle loader, the language
 * tables and the window manager, and ends with the object that stands in for Main. Tests then put
 * files into the served tree with WriteUpdateFile and read outcomes from the log with LogCount.
 */
#include "UpdateTestSupport.h"

#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "boot/update/WinNotice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "tables/LocalizationData.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

namespace updatetest {

void UpdateTest::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  www_ = persistentFolder().parent_path() / "www";
  server_ = std::make_unique<fixtures::UpdateServer>(www_.string());
  // The server has to exist first, because it supplies its own base URL.
  ASSERT_TRUE(ServerAddresses::SetUpdateServer(server_->baseUrl()));
  SDKInterface::_channelReaded = true;
  SDKInterface::PUBLISH_ServerGroup = kGroup;
  WindowHooks::isBanShuReview = [] { return SDKInterface::IsBanShuReview(); };

  RegisterWindowTypes();
  SDKInterface::RegisterTypes();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();
  Updater::Register();
  UILoading::Register();
  WinNotice::Register();
  engine::ComponentRegistry::Register<FakeMain>("FakeMain");

  // A fatal failure inside a helper only leaves that helper; the wrapper makes SetUp stop as well.
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  // The texts of the sample package's language tables, in simplified Chinese.
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());

  main_ = engine::SceneObject::Create("Main")->AddComponent<FakeMain>();
  MainNotices::SetCurrentSource([main = engine::Ref<FakeMain>(main_)]() -> MainNotices* { return main.get(); });
}

void UpdateTest::TearDown() {
  // SetUp may have ended before the server was made, hence the null test.
  if (server_) server_->Stop();
  SamplePackageFixture::TearDown();
  server_.reset();
}

void UpdateTest::WriteUpdateFile(const std::string& relative, const std::string& text) {
  server_->WriteFile("Tumlo/update/Android/" + relative, text);
}

int UpdateTest::LogCount(const std::string& fragment) {
  int count = 0;
  for (const auto& line : log().Lines())
    if (line.text.find(fragment) != std::string::npos) ++count;
  return count;
}

}  // namespace updatetest
