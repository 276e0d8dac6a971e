#include "UpdateTestSupport.h"

#include <chrono>
#include <filesystem>

#include "boot/loader/BundleLoader.h"
#include "boot/sdk/GMEvent.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/update/UILoading.h"
#include "boot/update/Updater.h"
#include "boot/update/WinNotice.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace updatetest {

namespace {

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
  engine::WebRequest::AbortAll();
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
  Updater::ResetForTesting();
  UILoading::isShow = false;
  UILoading::value = 0;
  UILoading::tip.clear();
  MainServerList::psInfo.reset();
  SDKInterface::ResetForTesting();
  SDKHooks::Reset();
  GMEvent::ResetForTesting();
  ServerAddresses::Reset();
}

}  // namespace

void UpdateTest::SetUp() {
  RuntimeFixture::SetUp();
  ResetStatics();
#ifdef MIRVALE_PACKAGE_DIR
  engine::Application::SetStreamingAssetsPath(MIRVALE_PACKAGE_DIR);
#endif
  www_ = persistentFolder().parent_path() / "www";
  server_ = std::make_unique<fixtures::UpdateServer>(www_.string());
  ASSERT_TRUE(ServerAddresses::SetUpdateServer(server_->baseUrl()));
  SDKInterface::_channelReaded = true;
  SDKInterface::PUBLISH_ServerGroup = kGroup;
  WindowHooks::isBanShuReview = [] { return SDKInterface::IsBanShuReview(); };

  engine::WebRequest::InstallPump(runtime());
  BundleLoader::Register();
  Localization::Register();
  WindowManager::Register();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();
  Updater::Register();
  UILoading::Register();
  WinNotice::Register();
  engine::ComponentRegistry::Register<FakeMain>("FakeMain");

  engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
#ifdef MIRVALE_PACKAGE_DIR
  if (!std::filesystem::exists(std::filesystem::path(MIRVALE_PACKAGE_DIR) / BundleLoader::kMappingFileName))
    ExpectError("读取BundleNameMapping错误");
#endif
  ASSERT_TRUE(StepUntil([] { return BundleLoader::initFinished; })) << "the loader did not start";
  // The texts of the sample package's language tables, in simplified Chinese.
  engine::PlayerPrefs::SetInt("mirvale_language", 40);
  LocalizationData::Init();

  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(kLayout, &error);
  ASSERT_TRUE(tree) << error;
  engine::SceneObjectTemplate layout("UICamera", std::move(*tree));
  engine::Instantiate(layout)->SetName("UICamera");
  AddEventSystem();
  manager_ = WindowManager::Instance().get();
  ASSERT_NE(manager_, nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowManager::Inited; })) << "the manager did not load its templates";

  main_ = engine::SceneObject::Create("Main")->AddComponent<FakeMain>();
}

void UpdateTest::TearDown() {
  if (server_) server_->Stop();
  RuntimeFixture::TearDown();
  server_.reset();
  ResetStatics();
}

void UpdateTest::WriteUpdateFile(const std::string& relative, const std::string& text) {
  server_->WriteFile("Tumlo/update/Android/" + relative, text);
}

bool UpdateTest::StepUntil(const std::function<bool()>& done, double seconds) {
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    Step(seconds);
    engine::WebRequest::WaitForActivity(5);
  }
  return true;
}

void UpdateTest::StepWithIo(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    Step(seconds);
    engine::WebRequest::WaitForActivity(50);
  }
}

std::vector<MessageBox*> UpdateTest::Boxes() const {
  std::vector<MessageBox*> boxes;
  engine::SceneObject* top = manager_->TopUI.get();
  for (int i = 0; top && i < top->childCount(); ++i) {
    engine::SceneObject* child = top->GetChild(i);
    if (child->isBeingDestroyed()) continue;
    if (auto* box = child->GetComponent<MessageBox>()) boxes.push_back(box);
  }
  return boxes;
}

std::vector<std::string> UpdateTest::TipTexts() const {
  std::vector<std::string> texts;
  engine::SceneObject* layer = manager_->IndependentUI.get();
  for (int i = 0; layer && i < layer->childCount(); ++i) {
    engine::SceneObject* child = layer->GetChild(i);
    WindowTip* tip = child->GetComponent<WindowTip>();
    if (child->isBeingDestroyed() || !tip) continue;
    texts.push_back(tip->text ? tip->text->text() : std::string());
  }
  return texts;
}

int UpdateTest::LogCount(const std::string& fragment) {
  int count = 0;
  for (const auto& line : log().Lines())
    if (line.text.find(fragment) != std::string::npos) ++count;
  return count;
}

}  // namespace updatetest
