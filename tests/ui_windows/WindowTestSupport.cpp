/*
 * Starts a small but real window system for each test and clears it away afterwards. SetUp
 * registers the component types, runs the bundle loader until it reports ready, and then builds
 * the interface tree from a JSON layout whose manager node loads the common templates. Much of the
 * state is static and shared by the tests of one process, so it is reset before and after each of
 * them. StepUntil drives the frames during these waits, and the test windows log their calls for
 * the tests to compare.
 */
#include "WindowTestSupport.h"

#include <chrono>
#include <filesystem>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Application.h"
#include "engine/web/WebRequest.h"
#include "net/Messenger.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowHooks.h"

namespace windowtest {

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

constexpr const char* kAmbienceBank = R"({"events": [{"path": "event:/amb/open", "length": 4000, "sustain": 1000}]})";

// Clears what would otherwise leak from one test into the next. The two ready flags, initFinished
// and Inited, matter most: SetUp waits on them, and a value left at true would end the wait before
// the new loader or manager had done its work.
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
}

}  // namespace

// Keeps the parameter and logs the call, so a test can check what arrived and in which order the
// callbacks ran. It also wires btn_close, which the window's template must therefore contain, to a
// handler that closes the window.
void TestWindow::OnInit(std::any p) {
  param = std::move(p);
  calls.push_back("OnInit");
  AddEventCallBack(gameObject()->FindChild("btn_close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &TestWindow::OnCloseTapped), UIType::UICloseButton);
}

void TestWindow::OnInitCurrency() { calls.push_back("OnInitCurrency"); }

void TestWindow::OnCloseTapped(engine::PointerEventData& data) {
  (void)data;
  Close();
}

// The names must be known before a window or template refers to them, which is why SetUp calls
// this ahead of building the tree.
void RegisterTestWindows() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<WinPet>("WinPet");
  ComponentRegistry::Register<WinBag>("WinBag");
  ComponentRegistry::Register<WinWorldMap>("WinWorldMap");
  ComponentRegistry::Register<WinHome>("WinHome");
  ComponentRegistry::Register<WinTaskPlug>("WinTaskPlug");
  ComponentRegistry::Register<WinMinMapPlug>("WinMinMapPlug");
  ComponentRegistry::Register<WinMinMapPlugChild>("WinMinMapPlugChild");
  ComponentRegistry::Register<NotAPlug>("NotAPlug");
}

// The order matters: old state is cleared first, then the package path and the types are set, and
// after that the loader and the manager are created, each awaited before the next step. A failed
// ASSERT leaves SetUp early, so manager_ may then be unset.
void WindowTest::SetUp() {
  RuntimeFixture::SetUp();
  ResetStatics();
#ifdef MIRVALE_PACKAGE_DIR
  engine::Application::SetStreamingAssetsPath(MIRVALE_PACKAGE_DIR);
#endif
  engine::WebRequest::InstallPump(runtime());
  BundleLoader::Register();
  Localization::Register();
  WindowManager::Register();
  RPP::RedPointManager::Register();
  RegisterTestWindows();
  engine::AudioSystem::LoadBank("Ambience", kAmbienceBank, false);
  // The listener holds its own copy of the counter pointer instead of the fixture. The count
  // returns to zero at the end of SetUp, so changes during start-up don't show in a test.
  Messenger::AddGlobalListener<>(WindowManager::kFocusChangedEvent,
                                 Messenger::Callback<>([counter = focus_changes_] { ++*counter; }));

  engine::SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
#ifdef MIRVALE_PACKAGE_DIR
  // The sample package may come without a bundle-name mapping file.
  if (!std::filesystem::exists(std::filesystem::path(MIRVALE_PACKAGE_DIR) / BundleLoader::kMappingFileName))
    ExpectError("读取BundleNameMapping错误");
#endif
  ASSERT_TRUE(StepUntil([] { return BundleLoader::initFinished; })) << "the loader did not start";
  // Until the sample package has the common pop-up templates, the manager
  // reports their bundle missing.
  if (!BundleLoader::GetBundle("commonui")) {
    // The errors have to be announced before the tree is built, because the manager reports them
    // while it starts.
    ExpectError("没有找到Bundle:commonui");
    ExpectError("gave none of the common templates");
  }

  std::string error;
  auto tree = engine::TemplateTree::ParseTemplate(kLayout, &error);
  ASSERT_TRUE(tree) << error;
  engine::SceneObjectTemplate layout("UICamera", std::move(*tree));
  engine::SceneObject* root = engine::Instantiate(layout);
  root->SetName("UICamera");
  AddEventSystem();
  manager_ = WindowManager::Instance().get();
  ASSERT_NE(manager_, nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowManager::Inited; })) << "the manager did not load its templates";
  *focus_changes_ = 0;
}

// The base goes first, so that whatever it still runs finds the statics in place and nothing it
// leaves behind survives the reset.
void WindowTest::TearDown() {
  RuntimeFixture::TearDown();
  ResetStatics();
}

// A null node gives an empty list, and the names come in sibling order.
std::vector<std::string> WindowTest::ChildNames(const engine::SceneObject* node) {
  std::vector<std::string> names;
  for (int i = 0; node && i < node->childCount(); ++i) names.push_back(node->GetChild(i)->name());
  return names;
}

// The condition is tested before each frame, so one that already holds costs no step. With a
// budget of 60 frames and no request open, it gives up after 60 steps; with one open it goes on
// until the answer comes or the time limit passes.
bool WindowTest::StepUntil(const std::function<bool()>& done, int frames) {
  // Answers from loopback peers arrive in real time: past the frame budget,
  // stepping goes on only while a web request is still in flight (10 s at most).
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; !done(); ++i) {
    if (i >= frames &&
        (engine::WebRequest::ActiveCount() == 0 || std::chrono::steady_clock::now() > give_up))
      return false;
    Step();
    // The short wait lets real time pass for the request; otherwise the loop would burn through
    // its frames before an answer could arrive.
    engine::WebRequest::WaitForActivity(2);
  }
  return true;
}

}  // namespace windowtest
