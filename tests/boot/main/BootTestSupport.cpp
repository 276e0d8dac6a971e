#include "BootTestSupport.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "boot/loader/BundleLoader.h"
#include "boot/main/Launcher.h"
#include "boot/main/Main.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/sound/MainSound.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/web/WebRequest.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "tables/ConfigManager.h"
#include "tables/LocalizationData.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace boottest {

namespace {

constexpr const char* kServerList = R"({"active": 2, "servers": [
  {"IP": "127.0.0.1", "IPPort": 9100, "name": "one", "id": 1, "status": 2103},
  {"IP": "127.0.0.1", "IPPort": 9100, "name": "two", "id": 2, "status": 2102}]})";

void ResetStatics() {
  engine::WebRequest::AbortAll();
  ClientNetManager::Shutdown();
  BundleLoader::UnloadAllBundles();
  BundleLoader::bundleNameMapping.clear();
  BundleLoader::bundleMappingInfos.clear();
  BundleLoader::initFinished = false;
  engine::AssetBundle::UnloadAllAssetBundles(false);
  WindowManager::winAssetCached.clear();
  WindowManager::Inited = false;
  WindowHooks::Reset();
  Messenger::ResetForTesting();
  MainWin::RefreshUIInfoEvent.Clear();
  LocalizationData::LangData.clear();
  Config::ConfigManager::Clear();
  Updater::ResetForTesting();
  Updater::Hooks::Reset();
  UILoading::isShow = false;
  UILoading::value = 0;
  UILoading::tip.clear();
  SDKInterface::ResetForTesting();
  SDKHooks::Reset();
  GMEvent::ResetForTesting();
  ServerAddresses::Reset();
  MainSound::ResetStatics();
  Main::ResetStatics();
  Launcher::ResetStatics();
  engine::DOTween::ResetSettings();
  Qz::Logger::SetEnabled(true);
}

}  // namespace

void BootTest::SetUp() {
  RuntimeFixture::SetUp();
  ResetStatics();
  const std::filesystem::path root = persistentFolder().parent_path();
  package_ = root / "package";
#ifdef MIRVALE_PACKAGE_DIR
  std::filesystem::copy(MIRVALE_PACKAGE_DIR, package_, std::filesystem::copy_options::recursive);
#endif
  engine::Application::SetStreamingAssetsPath(package_.string());

  update_ = std::make_unique<fixtures::UpdateServer>((root / "www").string());
  backend_ = std::make_unique<fixtures::WebBackend>();
  backend_->SetAnswer("/api/track/server", fixtures::ScriptedAnswer(200, "{}"));
  ASSERT_TRUE(ServerAddresses::SetUpdateServer(update_->baseUrl()));
  ASSERT_TRUE(ServerAddresses::SetWebBackend(backend_->baseUrl()));

  WriteUpdateFile(kReviewFile, "99.0.0");
  WriteUpdateFile(kVersionFile, ReadFile(package_ / "checkversion.json"));
  for (const char* language : {"chinese", "english", "traditional"}) {
    WriteUpdateFile(std::string("channels/test_server_") + language + ".json", kServerList);
    WriteUpdateFile(std::string("channels/notice_") + language + ".json", R"({"id": 1, "notices": []})");
    WriteUpdateFile(std::string("channels/test_notice_") + language + ".json", R"({"id": 2, "notices": []})");
  }

  engine::WebRequest::InstallPump(runtime());
  engine::RegisterRenderTypes();
  engine::RegisterUiEventTypes();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();
  Main::Register();
}

void BootTest::TearDown() {
  if (update_) update_->Stop();
  if (backend_) backend_->Stop();
  RuntimeFixture::TearDown();
  update_.reset();
  backend_.reset();
  ResetStatics();
}

void BootTest::WriteUpdateFile(const std::string& relative, const std::string& text) {
  update_->WriteFile("Tumlo/update/Android/" + relative, text);
}

size_t BootTest::RequestsFor(const std::string& relative) const {
  return update_->RequestsFor(UpdatePath(relative)).size();
}

Launcher* BootTest::StartLauncher() { return Launcher::CreateScene(); }

bool BootTest::StepUntil(const std::function<bool()>& done, double seconds) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    Step(seconds);
    engine::WebRequest::WaitForActivity(5);
  }
  return true;
}

void BootTest::StepWithIo(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    Step(seconds);
    engine::WebRequest::WaitForActivity(5);
  }
}

std::vector<MessageBox*> BootTest::Boxes() const {
  std::vector<MessageBox*> boxes;
  WindowManager* manager = WindowManager::Instance().get();
  engine::SceneObject* top = manager ? manager->TopUI.get() : nullptr;
  for (int i = 0; top && i < top->childCount(); ++i) {
    engine::SceneObject* child = top->GetChild(i);
    if (child->isBeingDestroyed()) continue;
    if (auto* box = child->GetComponent<MessageBox>()) boxes.push_back(box);
  }
  return boxes;
}

std::vector<std::string> BootTest::TipTexts() const {
  std::vector<std::string> texts;
  WindowManager* manager = WindowManager::Instance().get();
  engine::SceneObject* layer = manager ? manager->IndependentUI.get() : nullptr;
  for (int i = 0; layer && i < layer->childCount(); ++i) {
    engine::SceneObject* child = layer->GetChild(i);
    WindowTip* tip = child->GetComponent<WindowTip>();
    if (child->isBeingDestroyed() || !tip) continue;
    texts.push_back(tip->text ? tip->text->text() : std::string());
  }
  return texts;
}

bool BootTest::WindowOpen(const std::string& type) {
  WindowManager* manager = WindowManager::Instance().get();
  return manager && manager->GetWindow(type) != nullptr;
}

std::string BootTest::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BootTest::WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace boottest
