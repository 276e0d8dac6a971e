/*
 * Starts the window framework for a test and supplies windows that record what happens to them.
 * SetUp prepares the sample package first, then registers window types, the sound bank and a
 * broadcast counter, and only after that starts the bundle loader and the window manager. Once the
 * manager creates a TestWindow, each callback appends its name to calls, and the window closes
 * from a tap or straight from OnInit.
 */
#include "WindowTestSupport.h"

#include "boot/loader/BundleLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "net/Messenger.h"
#include "ui/redpoint/RedPointManager.h"

namespace windowtest {

namespace {

constexpr const char* kAmbienceBank = R"({"events": [{"path": "event:/amb/open", "length": 4000, "sustain": 1000}]})";

}  // namespace

void TestWindow::OnInit(std::any p) {
  param = std::move(p);
  calls.push_back("OnInit");
  AddEventCallBack(gameObject()->FindChild("btn_close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &TestWindow::OnCloseTapped), UIType::UICloseButton);
  // The pointer form of any_cast gives null for an empty any or another type, so only a
  // std::string triggers this close; a const char* with the same text does not.
  if (const auto* word = std::any_cast<std::string>(&param); word && *word == kCloseInOnInit) Close();
}

void TestWindow::OnInitCurrency() { calls.push_back("OnInitCurrency"); }

void TestWindow::OnCloseTapped(engine::PointerEventData& data) {
  (void)data;
  Close();
}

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

void WindowTest::SetUp() {
  SamplePackageFixture::SetUp();
  UsePackage(PackageFolder::Build);
  RegisterWindowTypes();
  RPP::RedPointManager::Register();
  RegisterTestWindows();
  engine::AudioSystem::LoadBank("Ambience", kAmbienceBank, false);
  // The lambda shares ownership of the counter instead of capturing the fixture. The count is
  // zeroed at the end of SetUp, so broadcasts made during start-up are not seen by tests.
  Messenger::AddGlobalListener<>(WindowManager::kFocusChangedEvent,
                                 Messenger::Callback<>([counter = focus_changes_] { ++*counter; }));

  // A fatal failure only leaves the function it occurs in; the wrapper makes SetUp stop as well,
  // so the manager is not started on a failed loader.
  ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  *focus_changes_ = 0;
}

}  // namespace windowtest
