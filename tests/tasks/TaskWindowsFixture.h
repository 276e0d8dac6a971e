#pragma once
// The task windows' fixture: the NPC map of the fake game and map servers
// (tests/home/npc), the task finish windows, the ring type buttons, the
// ring reward boxes and the card flop registered as the app registers them, the package's own
// "task_ui" templates and the constant table.

#include <any>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/AssetBundle.h"
#include "home/WinGetWay.h"
#include "home/NpcTalkFixture.h"
#include "support/UiDriver.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tasks/RunRewardBoxGrid.h"
#include "tasks/TaskRunBtns.h"
#include "tasks/WinRunTaskFlop.h"
#include "tasks/WinTaskFinish.h"
#include "tasks/WinTaskPanel.h"
#include "tasks/WinTaskShow.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowHooks.h"

namespace taskwindows {

class TaskWindowsTest : public npctest::NpcTalkTest {
 protected:
  void RegisterTypes() override {
    npctest::NpcTalkTest::RegisterTypes();
    // As the app registers them.
    TaskFinishWindows::Register();
    TaskRunBtns::Register();
    WinRunTaskFlop::Register();
    RunRewardBoxGrid::Register();
    WinTaskShow::Register();
    WinTaskPanel::Register();
    RPP::RedPointManager::Register();
    WinGetWay::Register();  // the cells' item sources
  }
  void SetUp() override {
    npctest::NpcTalkTest::SetUp();
    if (HasFatalFailure()) return;
    // The map fixture stands empty task templates in for the task window's
    // screens; these windows read the package's own.
    if (const auto* held = BundleLoader::bundlesLoaded.Find("task_ui"); held && *held) (*held)->Unload(false);
    auto own = engine::AssetBundle::LoadFromFile((package() / "task_ui").string());
    ASSERT_TRUE(own);
    BundleLoader::bundlesLoaded.Set("task_ui", own);
    Config::ConfigManager::Load<Config::GameConstant>(false);
  }
  void TearDown() override {
    WindowHooks::playUISound = nullptr;
    npctest::NpcTalkTest::TearDown();
  }

  MainWin* Open(const char* asset, const char* type, std::any param = {}) {
    Windows().CreateWindow("task_ui", asset, type)->SetShowCoverBack(false).SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = Windows().GetWindow(type)) != nullptr; });
    Step();
    return win;
  }
  void StepFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) Step();
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
};

}  // namespace taskwindows
