#include "LoginTestSupport.h"

#include <chrono>
#include <fstream>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/WinNotice.h"
#include "engine/android/AndroidBridge.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace logintest {

namespace fs = std::filesystem;

namespace {

// The interface part of the main layout: the manager's node carries the
// canvas and the manager; its children are the cover and the layer roots.
constexpr const char* kLayout = R"({
  "name": "UICamera",
  "children": [
    {"name": "WindowManager", "rectTransform": {},
     "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "WindowManager"}],
     "children": [
       {"name": "mask", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}}]},
       {"name": "SceneUI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"name": "NormalUI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"name": "IndependentUI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [
          {"name": "leftblack", "active": false,
           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
           "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]}
        ]},
       {"name": "TopUI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"name": "FloatUI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
     ]}
  ]
})";

void ResetStatics() {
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
  engine::AudioSystem::Reset();
  LocalizationData::LangData.clear();
  SDKInterface::ResetForTesting();
  SDKHooks::Reset();
  GMEvent::ResetForTesting();
  MainSound::ResetStatics();
  MainServerList::psInfo.reset();
  WinLogin::loginHooks = {};
  WinLogin::Instance = nullptr;
}

}  // namespace

void LoginTest::SetUp() {
  RuntimeFixture::SetUp();
  ResetStatics();

  // The sample package, entry by entry, in a folder of this test's own so
  // that a test can add a package file.
  package_ = persistentFolder().parent_path() / "package";
  fs::create_directories(package_);
#ifdef MIRVALE_PACKAGE_DIR
  for (const auto& entry : fs::directory_iterator(MIRVALE_PACKAGE_DIR))
    fs::create_symlink(entry.path(), package_ / entry.path().filename());
#endif
  engine::Application::SetStreamingAssetsPath(package_.string());

  engine::WebRequest::InstallPump(runtime());
  runtime().AddFrameHook(engine::FramePhase::BeginFrame, [] { engine::AndroidBridge::DeliverPending(); });
  engine::AndroidBridge::ClearPending();
  bridge_ = std::make_shared<engine::ScriptedAndroidBridge>();
  engine::AndroidBridge::Install(bridge_);
  SDKInterface::Init();

  BundleLoader::Register();
  Localization::Register();
  WindowManager::Register();
  WinNotice::Register();
  WinLogin::Register();
  MainSound::Register();

  main_ = engine::SceneObject::Create("Main")->AddComponent<TestMain>();
  engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
  if (!fs::exists(package_ / BundleLoader::kMappingFileName)) ExpectError("读取BundleNameMapping错误");
  ASSERT_TRUE(StepUntil([] { return BundleLoader::initFinished; })) << "the loader did not start";

  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(kLayout, &error);
  ASSERT_TRUE(tree) << error;
  engine::SceneObjectTemplate layout("UICamera", std::move(*tree));
  engine::Instantiate(layout)->SetName("UICamera");
  AddEventSystem();
  ASSERT_TRUE(WindowManager::Instance());
  ASSERT_TRUE(StepUntil([] { return WindowManager::Inited; })) << "the manager did not load its templates";
}

void LoginTest::TearDown() {
  engine::WebRequest::AbortAll();
  RuntimeFixture::TearDown();
  engine::AndroidBridge::ClearPending();
  engine::AndroidBridge::Install(nullptr);
  ResetStatics();
}

void LoginTest::AddPackageFile(const std::string& name, std::string_view bytes) {
  std::ofstream(package_ / name, std::ios::binary) << bytes;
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

bool LoginTest::StepUntil(const std::function<bool()>& done, int frames) {
  // Answers from loopback peers arrive in real time: past the frame budget,
  // stepping goes on only while a web request is still in flight (10 s at most).
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; !done(); ++i) {
    if (i >= frames &&
        (engine::WebRequest::ActiveCount() == 0 || std::chrono::steady_clock::now() > give_up))
      return false;
    Step();
    engine::WebRequest::WaitForActivity(2);
  }
  return true;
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
  for (const char* icon : {"1", "2", "3"})
    if (Shown(std::string("choose_server/status/") + icon)) shown += icon;
  return shown;
}

}  // namespace logintest
