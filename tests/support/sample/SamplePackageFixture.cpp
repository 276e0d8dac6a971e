#include "support/sample/SamplePackageFixture.h"

#include <chrono>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/StaticReset.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "fixtures/gameserver/NetRest.h"
#include "model/UserStatics.h"
#include "net/NetStatics.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace engine::testing {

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

}  // namespace

void SamplePackageFixture::SetUp() {
  // The libraries every such test stands on register their statics'
  // resets here, so that the runtime's one reset (before the test and after
  // it) covers them even where a test runs none of the client's
  // registration.
  Net::RegisterNetStatics();
  RegisterWindowTypes();
  Model::RegisterUserStatics();
  RuntimeFixture::SetUp();
  WebRequest::InstallPump(runtime());
  // Every close of a client's connection is logged as an error, the closes
  // the client asks for (a logout, a map left, a battle's end) too: a test
  // that waits for a lost connection says so with ExpectError.
  AllowError("#网络# NetClient.OnClose");
}

void SamplePackageFixture::TearDown() {
  RuntimeFixture::TearDown();
  manager_ = nullptr;
}

// The runtime fixture's reset after the test is this one.
void SamplePackageFixture::ResetRegisteredStatics() { ResetStatics(); }

void SamplePackageFixture::ResetStatics() { engine::ResetStatics(); }

void SamplePackageFixture::UsePackage(PackageFolder folder) {
#ifdef MIRVALE_PACKAGE_DIR
  const fs::path built = MIRVALE_PACKAGE_DIR;
#else
  const fs::path built;
#endif
  if (folder == PackageFolder::Build) {
    package_ = built;
  } else {
    package_ = persistentFolder().parent_path() / "package";
    if (folder == PackageFolder::Copied) {
      if (!built.empty()) fs::copy(built, package_, fs::copy_options::recursive);
    } else {
      fs::create_directories(package_);
      if (!built.empty())
        for (const auto& entry : fs::directory_iterator(built))
          fs::create_symlink(entry.path(), package_ / entry.path().filename());
    }
  }
  if (!package_.empty()) Application::SetStreamingAssetsPath(package_.string());
}

void SamplePackageFixture::RegisterWindowTypes() {
  BundleLoader::Register();
  Localization::Register();
  WindowManager::Register();
}

void SamplePackageFixture::StartBundleLoader() {
  SceneObject::Create(BundleLoader::kObjectName)->AddComponent<BundleLoader>();
  // The sample package may come without a bundle-name mapping file; the
  // loader says so and goes on.
  if (!package_.empty() && !fs::exists(package_ / BundleLoader::kMappingFileName))
    ExpectError("读取BundleNameMapping错误");
  ASSERT_TRUE(StepUntil([] { return BundleLoader::initFinished; })) << "the loader did not start";
}

void SamplePackageFixture::StartWindowManager() {
  std::string error;
  auto tree = TemplateTree::ParseTemplate(kLayout, &error);
  ASSERT_TRUE(tree) << error;
  SceneObjectTemplate layout("UICamera", std::move(*tree));
  Instantiate(layout)->SetName("UICamera");
  AddEventSystem();
  manager_ = WindowManager::Instance().get();
  ASSERT_NE(manager_, nullptr);
  ASSERT_TRUE(StepUntil([] { return WindowManager::Inited; })) << "the manager did not load its templates";
}

void SamplePackageFixture::StepAtRest(double seconds, int webMilliseconds) {
  // A network that does not come to rest (a server that keeps talking)
  // fails its test by what it left undone, not here.
  fixtures::WaitForNetRest();
  Step(seconds);
  WebRequest::WaitForActivity(webMilliseconds);
}

bool SamplePackageFixture::StepUntil(const std::function<bool()>& done, int frames, double seconds) {
  // Web answers are pumped once a frame: past the frame budget, stepping
  // goes on only while a web request is still in flight.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; !done(); ++i) {
    if (i >= frames && (WebRequest::ActiveCount() == 0 || std::chrono::steady_clock::now() > give_up))
      return false;
    StepAtRest(seconds);
  }
  return true;
}

bool SamplePackageFixture::Pump(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    StepAtRest();
  }
  return done();
}

void SamplePackageFixture::StepWithIo(int frames, double seconds, int waitMilliseconds) {
  for (int i = 0; i < frames; ++i) StepAtRest(seconds, waitMilliseconds);
}

std::vector<std::string> SamplePackageFixture::ChildNames(const SceneObject* node) {
  std::vector<std::string> names;
  for (int i = 0; node && i < node->childCount(); ++i) names.push_back(node->GetChild(i)->name());
  return names;
}

std::vector<MessageBox*> SamplePackageFixture::Boxes() const {
  std::vector<MessageBox*> boxes;
  WindowManager* manager = WindowManager::Instance().get();
  SceneObject* top = manager ? manager->TopUI.get() : nullptr;
  for (int i = 0; top && i < top->childCount(); ++i) {
    SceneObject* child = top->GetChild(i);
    if (child->isBeingDestroyed()) continue;
    if (auto* box = child->GetComponent<MessageBox>()) boxes.push_back(box);
  }
  return boxes;
}

std::vector<std::string> SamplePackageFixture::TipTexts() const {
  std::vector<std::string> texts;
  WindowManager* manager = WindowManager::Instance().get();
  SceneObject* layer = manager ? manager->IndependentUI.get() : nullptr;
  for (int i = 0; layer && i < layer->childCount(); ++i) {
    SceneObject* child = layer->GetChild(i);
    WindowTip* tip = child->GetComponent<WindowTip>();
    if (child->isBeingDestroyed() || !tip) continue;
    texts.push_back(tip->text ? tip->text->text() : std::string());
  }
  return texts;
}

}  // namespace engine::testing
