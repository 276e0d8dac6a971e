// Main as an object: its creation and destruction, its readiness, and the
// small services (WaitForMainAndCall, CreateComponent).

#include <gtest/gtest.h>

#include <algorithm>

#include "BootTestSupport.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/tools/PhotoTool.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "qz/Tools.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "ui/controls/CommonControls.h"
#include "ui/models/InternalTools.h"
#include "ui/pointer/GraphicRaycaster2.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace boottest {
namespace {

class MainTest : public BootTest {
 protected:
  bool StepUntilReady() {
    return StepUntil([] { return Main::Existing() && Main::Existing()->initFinished; });
  }
};

TEST_F(MainTest, CreationBuildsTheRootObjectAndItsLayout) {
  Main* main = Main::Instance();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Main::Instance(), main);
  engine::SceneObject* root = main->gameObject();
  EXPECT_EQ(root->name(), "Main");
  EXPECT_TRUE(root->keptAcrossLoads());
  ASSERT_NE(root->FindChild(BundleLoader::kObjectName), nullptr);
  EXPECT_NE(root->FindChild(BundleLoader::kObjectName)->GetComponent<BundleLoader>(), nullptr);
  for (const char* child : {"DramaManager", "RewardManager", "AdManager"}) EXPECT_NE(root->FindChild(child), nullptr);
  EXPECT_FALSE(main->initFinished);

  ASSERT_TRUE(StepUntilReady());
  ASSERT_NE(main->DefaultMainCamera.get(), nullptr);
  EXPECT_EQ(main->MainCamera(), main->DefaultMainCamera.get());
  EXPECT_EQ(engine::Camera::main(), main->DefaultMainCamera.get());
  EXPECT_FLOAT_EQ(main->DefaultMainCamera->nearClipPlane(), 0.1f);
  EXPECT_NE(main->WorldCanvas.get(), nullptr);
  EXPECT_NE(main->SoundEffectsObj.get(), nullptr);
  EXPECT_TRUE(WindowManager::Inited);
  EXPECT_EQ(WindowManager::Instance()->gameObject()->GetPath(), "Main/UICamera/WindowManager");
}

// The layout's interface canvas is wired as a run needs it: the manager
// converts with the interface camera, and world controls learn which
// fingers are on a window.
TEST_F(MainTest, TheInterfaceCanvasKnowsItsCameraAndWhichFingersAreOnIt) {
  Main::Instance();
  ASSERT_TRUE(StepUntilReady());
  WindowManager* manager = WindowManager::Instance().get();
  ASSERT_NE(manager, nullptr);
  engine::SceneObject* uiCamera = engine::SceneObject::FindInScene("Main/UICamera");
  ASSERT_NE(uiCamera, nullptr);
  ASSERT_NE(uiCamera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_EQ(manager->UICamera.get(), uiCamera->GetComponent<engine::Camera>());
  ASSERT_TRUE(GraphicRaycaster2::instance);
  EXPECT_EQ(GraphicRaycaster2::instance->gameObject(), manager->gameObject());

  ASSERT_NE(manager->ShowMessageBox("", "on screen", MessageBox::ButtonType::MB_OK), nullptr);
  Step(0);
  engine::Input::InjectTouchBegan(0, {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
  Step(0);
  EXPECT_TRUE(GraphicRaycaster2::IsPointerOverUIObject(0));
  engine::Input::InjectTouchEnded(0, {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f});
  Step(0);
}

// Without the common bundle the window manager gets no templates: the start
// waits for it behind the launcher screen and is not ended.
TEST_F(MainTest, AMissingCommonBundleLeavesTheLauncherWaiting) {
  std::filesystem::remove(package() / "commonui");
  ExpectError("commonui");
  Main* main = Main::Instance();
  EXPECT_TRUE(StepUntil([this] { return log().Contains("没有找到Bundle:commonui"); }));
  StepFrames(30);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_FALSE(main->initFinished);
  EXPECT_TRUE(log().Contains("Main: the bundle \"commonui\" is missing ("));
}

// One template alone missing: the start goes on, naming it, to the update
// check (whose questions go on by themselves when no box can show).
class MissingTemplateTest : public MainTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingTemplateTest, TheStartGoesOnToTheUpdateCheck) {
  const std::string missing = GetParam();
  ExpectError("are missing: \"" + missing + "\"");
  AllowError("MessageBox unavailable");
  // The sample bundle "commonui" packed again without that template.
  const std::filesystem::path folder = persistentFolder().parent_path() / "commonui";
  std::filesystem::copy(std::filesystem::path(MIRVALE_CONTENT_DIR) / "bundles" / "commonui", folder,
                        std::filesystem::copy_options::recursive);
  ASSERT_TRUE(std::filesystem::remove(folder / "templates" / (missing + ".json")));
  std::string error;
  auto bytes = engine::BundlePacker::PackFolder(folder, "commonui", nullptr, &error);
  ASSERT_TRUE(bytes) << error;
  WriteFile(package() / "commonui", std::string(bytes->begin(), bytes->end()));

  ASSERT_NE(StartLauncher(), nullptr);
  ASSERT_TRUE(StepUntilReady());
  EXPECT_TRUE(StepUntil([this] { return RequestsFor(kVersionFile) > 0; }));
  EXPECT_FALSE(engine::Application::quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Templates, MissingTemplateTest, ::testing::Values("MessageBox", "Tip"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MainTest, AnOrphanMainObjectMakesWayForAFreshOne) {
  engine::SceneObject* orphan = engine::SceneObject::Create("Main");
  orphan->AddComponent<Main>();
  Main::_instance = {};
  engine::Ref<engine::SceneObject> old(orphan);

  Main* main = Main::Instance();
  EXPECT_FALSE(old);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Main::Existing(), main);
  EXPECT_EQ(engine::SceneObject::FindInScene("Main"), main->gameObject());
}

// In a run the replacement happens inside a routine, where a destroyed
// object is freed only once the routine has returned: the windows must still
// find the new Main then.
TEST_F(MainTest, TheWindowsFindTheMainThatReplacedAnOrphanInsideARoutine) {
  engine::SceneObject* orphan = engine::SceneObject::Create("Main");
  orphan->AddComponent<Main>();
  Main::_instance = {};
  engine::Ref<engine::SceneObject> old(orphan);

  engine::Ref<Main> replaced;
  auto replace = [&replaced]() -> engine::Routine {
    replaced = Main::Instance();
    co_return;
  };
  runtime().StartRoutine(replace);
  Step(0);
  ASSERT_TRUE(replaced);
  EXPECT_FALSE(old);
  EXPECT_EQ(Main::Existing(), replaced.get());
  EXPECT_EQ(MainNotices::Current(), static_cast<MainNotices*>(replaced.get()));
  ASSERT_TRUE(StepUntilReady());
  EXPECT_EQ(MainNotices::Current(), static_cast<MainNotices*>(Main::Existing()));
}

TEST_F(MainTest, DestroyingMainClearsTheInstanceAndTheLaunchFlag) {
  Main* main = Main::Instance();
  Main::fromLaunch = true;
  engine::DestroyImmediate(main->gameObject());
  EXPECT_EQ(Main::Existing(), nullptr);
  EXPECT_FALSE(Main::fromLaunch);
  EXPECT_TRUE(log().Contains("Main OnDestroy!"));
  EXPECT_NE(Main::Instance(), nullptr);
}

TEST_F(MainTest, WaitForMainAndCallRunsOnceInTheFirstFrameOfReadiness) {
  Main* main = Main::Instance();
  int calls = 0;
  int64_t calledIn = -1;
  bool readyWhenCalled = false;
  main->WaitForMainAndCall([&] {
    ++calls;
    calledIn = engine::Time::frameCount();
    readyWhenCalled = main->initFinished;
  });
  EXPECT_EQ(calls, 0);
  int64_t readyFrame = -1;
  runtime().AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
    if (readyFrame < 0 && main->initFinished) readyFrame = engine::Time::frameCount();
  });
  ASSERT_TRUE(StepUntilReady());
  StepWithIo(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(readyWhenCalled);
  // Readiness comes late in a frame (after the waiting routine looked), so
  // the action runs in the frame that follows.
  EXPECT_EQ(calledIn, readyFrame + 1);

  int later = 0;
  main->WaitForMainAndCall([&] { ++later; });
  EXPECT_EQ(later, 1);
}

// The features above Main take their steps at Main's moments: in the order
// they were first registered, each once, a name registered again replacing
// its step in place.
TEST_F(MainTest, StepsRunInTheirOrderAndANameRegisteredAgainReplacesItsStep) {
  std::vector<std::string> ran;
  Main::AddStep(Main::Moment::MainCameraSet, "first", [&ran](Main&) { ran.push_back("first"); });
  Main::AddStep(Main::Moment::MainCameraSet, "second", [&ran](Main& main) {
    ran.push_back(main.MainCamera() ? main.MainCamera()->gameObject()->name() : "no camera");
  });
  Main::AddStep(Main::Moment::MainCameraSet, "first", [&ran](Main&) { ran.push_back("first again"); });
  std::vector<std::string> names = Main::StepNames(Main::Moment::MainCameraSet);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"first", "second"}));

  Main* main = Main::Instance();
  ASSERT_TRUE(StepUntilReady());
  EXPECT_EQ(ran, (std::vector<std::string>{"first again", "MainCamera"}));
  main->SetMainCamera(engine::SceneObject::Create("other")->AddComponent<engine::Camera>());
  EXPECT_EQ(ran, (std::vector<std::string>{"first again", "MainCamera", "first again", "other"}));
}

// The model tools project a box with Main's current main camera, the one a
// cutscene switched to, not with the camera tagged as the main one; only
// when the game runs through the launcher.
TEST_F(MainTest, TheScreenRectangleOfABoxUsesMainsCurrentCamera) {
  Main* main = Main::Instance();
  ASSERT_TRUE(StepUntilReady());
  const engine::Bounds box(engine::Vector3{}, engine::Vector3{2, 2, 2});
  EXPECT_EQ(Qz::Tools::ScreentRectWithObject(box), (engine::Rect{0, 0, 0, 0}));
  Main::fromLaunch = true;
  engine::SceneObject* eye = engine::SceneObject::Create("DramaCamera");
  eye->SetPosition({4, 0, -10});
  auto* drama = eye->AddComponent<engine::Camera>();
  main->SetMainCamera(drama);
  ASSERT_EQ(engine::Camera::main(), main->DefaultMainCamera.get());
  const engine::Rect seen = Qz::Tools::ScreentRectWithObject(box);
  EXPECT_GT(seen.width, 0);
  EXPECT_LT(seen.x + seen.width / 2, 960);  // left of the 1920 x 1080 screen's centre
  EXPECT_EQ(seen, InternalTools::ScreentRectWithObject(box, drama, InternalTools::_extentPoints()));
  EXPECT_NE(seen, InternalTools::ScreentRectWithObject(box, engine::Camera::main(), InternalTools::_extentPoints()));
}

// Main registers its own classes whenever it is made, and the launcher's
// hand-over makes it after the app registered everything: what the app
// wired for the features above Main stays wired once, so the new-pet
// announcement hears a role's entry and a path's start once each.
TEST_F(MainTest, MakingMainLeavesTheFeaturesWiredOnce) {
  const std::string events[] = {std::string(NDCAccount::kEnterGameEvent.name), GlobalEvent::NameOf(GlobalEvent_Type::寻路_开始)};
  std::vector<size_t> before;
  for (const std::string& event : events) before.push_back(Messenger::ListenerCount(event));
  for (size_t count : before) EXPECT_GE(count, 1u);
  Main::Instance();
  ASSERT_TRUE(StepUntilReady());
  for (size_t i = 0; i < std::size(events); ++i) EXPECT_EQ(Messenger::ListenerCount(events[i]), before[i]) << events[i];
}

// What the SDK bridge below tells of the platform reaches Main while it
// lives: the photo answers go on to the photo tool, and a switched account
// starts the way back to the login screen.
TEST_F(MainTest, TheBridgesAnswersReachThePhotoToolAndAnAccountSwitchReturnsToLogin) {
  Main* main = Main::Instance();
  ASSERT_TRUE(StepUntilReady());
  SDKInterface::PhotoAuthorizationCallback_Do("granted");
  EXPECT_TRUE(log().Contains("授权成功"));
  SDKInterface::SavePhotoCallback_Do("");
  const std::vector<std::string> tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), Main::TextOf(PhotoTool::kTipSaveFailed)), tips.end());
  // Outside review the way back ends in the updater window.
  EXPECT_FALSE(WindowOpen("Updater"));
  SDKInterface::ChangeUserCallback_Do(R"(0|{})");
  EXPECT_TRUE(StepUntil([] { return WindowOpen("Updater"); }));
  EXPECT_FALSE(main->waitReturnCor.IsRunning());
}

TEST_F(MainTest, CreateComponentByClassName) {
  ExpectError("无法找到类型:NoSuchClass");
  engine::SceneObject* target = engine::SceneObject::Create("target");
  engine::Component* camera = Main::CreateComponent(target, "Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(target->GetComponent<engine::Camera>(), camera);
  EXPECT_EQ(Main::CreateComponent(target, "NoSuchClass"), nullptr);
  EXPECT_EQ(target->componentCount(), 1);
}

// A head icon filled while its row is hidden still gets its frame and
// portrait: the pictures load on Main, not on the hidden icon.
TEST_F(MainTest, AHiddenPlayerIconGetsItsPicturesThroughMain) {
  ASSERT_NE(Main::Instance(), nullptr);
  ASSERT_TRUE(StepUntilReady());
  engine::SceneObject* row = engine::SceneObject::Create("row");
  engine::SceneObject* head = engine::SceneObject::Create("head", row);
  for (const char* part : {"image", "border", "CampIcon"})
    engine::SceneObject::Create(part, head)->AddComponent<engine::Image>();
  engine::SceneObject::Create("level", head->FindChild("border"))->AddComponent<engine::Text>();
  auto* icon = head->AddComponent<PlayerIcon>();
  row->SetActive(false);

  icon->SetPlayer(1000, 1001, 3, 0);
  auto* border = head->FindChild("border")->GetComponent<engine::Image>();
  auto* portrait = head->FindChild("image")->GetComponent<engine::Image>();
  ASSERT_TRUE(StepUntil([&] { return border->sprite() && portrait->sprite(); }));
  EXPECT_EQ(border->sprite()->name(), "1000");
  EXPECT_EQ(portrait->sprite()->name(), "1001");
  EXPECT_FALSE(log().Contains("is inactive"));
}

}  // namespace
}  // namespace boottest
