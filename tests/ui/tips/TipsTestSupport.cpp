/*
 * Builds the running interface that the tips tests work on and clears the framework's static state
 * around each test. Set-up goes in stages that depend on each other: register component types,
 * load the language texts, start the bundle loader, then instantiate the layout whose window
 * manager loads its common templates. The two asynchronous stages are awaited by stepping frames
 * until a static flag turns true, which is why those flags are reset first.
 */
#include "TipsTestSupport.h"

#include <chrono>
#include <filesystem>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/tween/DOTween.h"
#include "engine/web/WebRequest.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/tips/TipHooks.h"

namespace tipstest {

namespace {

// The "type" strings are resolved when the layout is instantiated, so WindowManager must be
// registered by then. The layer roots have anchors from 0 to 1 and a zero sizeDelta, which
// stretches them over their whole parent.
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

// The two finished flags matter most: left true by an earlier test, they would end the waits in
// SetUp at once, before this test's loader or manager was ready.
void ResetStatics() {
  BundleLoader::UnloadAllBundles();
  BundleLoader::bundleNameMapping.clear();
  BundleLoader::bundleMappingInfos.clear();
  BundleLoader::initFinished = false;
  engine::AssetBundle::UnloadAllAssetBundles(false);
  WindowManager::winAssetCached.clear();
  WindowManager::Inited = false;
  WindowHooks::Reset();
  TipHooks::Reset();
  Messenger::ResetForTesting();
  LocalizationData::LangData.clear();
}

}  // namespace

// A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so tests may rely
// on manager_ and the common templates. TearDown still runs and clears whatever had been set up.
void TipsTest::SetUp() {
  RuntimeFixture::SetUp();
  ResetStatics();
#ifdef MIRVALE_PACKAGE_DIR
  engine::Application::SetStreamingAssetsPath(MIRVALE_PACKAGE_DIR);
#endif
  engine::WebRequest::InstallPump(runtime());
  GlobalEvent::InitEventStrings();
  BundleLoader::Register();
  Localization::Register();
  WindowManager::Register();
  WindowManager::RegisterTipTypes();
  RPP::RedPointManager::Register();

  LocalizationData::Init();
  LocalizationData::SetTempLanguage(40);
  // Looks up one known text, so missing language data fails here rather than as puzzling text
  // mismatches in the tests.
  ASSERT_EQ(Localization::GetString("tishi"), "提示") << "the language texts did not load";

  // A package without a name mapping is fine; the loader says so.
  if (!std::filesystem::exists(std::filesystem::path(engine::Application::streamingAssetsPath()) /
                               "BundleNameMapping.json"))
    ExpectError("读取BundleNameMapping错误");
  engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
  ASSERT_TRUE(StepUntil([] { return BundleLoader::initFinished; })) << "the loader did not start";

  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(kLayout, &error);
  ASSERT_TRUE(tree) << error;
  engine::SceneObjectTemplate layout("UICamera", std::move(*tree));
  engine::SceneObject* root = engine::Instantiate(layout);
  // Set explicitly, so that the root bears this exact name whatever Instantiate calls its copy.
  root->SetName("UICamera");
  AddEventSystem();
  manager_ = WindowManager::Instance().get();
  ASSERT_NE(manager_, nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowManager::Inited; })) << "the manager did not load its templates";
  ASSERT_TRUE(manager_->TipTemplate && manager_->MessageBoxTemplate && manager_->TipEnterCity &&
              manager_->TipEnterMeetEnemy && manager_->TipGetNewReward)
      << "the sample package lacks a common template";
}

// The statics are cleared after the base has torn down, so nothing done during that stage is left
// for the next test.
void TipsTest::TearDown() {
  RuntimeFixture::TearDown();
  ResetStatics();
}

// A null node gives an empty list.
std::vector<std::string> TipsTest::ChildNames(const engine::SceneObject* node) {
  std::vector<std::string> names;
  for (int i = 0; node && i < node->childCount(); ++i) names.push_back(node->GetChild(i)->name());
  return names;
}

bool TipsTest::StepUntil(const std::function<bool()>& done, int frames) {
  // Answers from loopback peers arrive in real time: past the frame budget,
  // stepping goes on only while a web request is still in flight (10 s at most).
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the first step and again after the last. With 60 frames and no
  // request in flight, 60 steps are made and the 61st test decides; a condition that already holds
  // costs no frame.
  for (int i = 0; !done(); ++i) {
    if (i >= frames &&
        (engine::WebRequest::ActiveCount() == 0 || std::chrono::steady_clock::now() > give_up))
      return false;
    Step();
    engine::WebRequest::WaitForActivity(2);
  }
  return true;
}

// Counts from the given start, not from now, so successive calls do not add up their rounding:
// after 0.5 s have passed, StepTo(start, 1.0) steps only the other half. A time already reached
// steps nothing.
void TipsTest::StepTo(double start, double seconds, double dt) {
  while (engine::Time::time() < start + seconds - 1e-6) Step(dt);
}

}  // namespace tipstest
