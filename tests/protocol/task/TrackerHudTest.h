#pragma once
// A logged-in task test that also stands up the map HUD with the task
// tracker's own template: the tracker, guide and task-talk tests share it.
// The binaries that use it link `home` and `tasks`.

#include <any>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "TaskTestSupport.h"
#include "boot/loader/BundleLoader.h"
#include "home/WinHome.h"
#include "support/PackedBundle.h"
#include "tasks/WinTask.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace tasktest {

class TrackerHudTest : public TaskTest {
 protected:
  // The task bundle with the tracker's own template from the sample
  // package's source and stand-ins for the controller's other windows,
  // packed under a folder named after `tag`.
  void PackTrackerBundle(const std::string& tag) {
    std::map<std::string, std::string> files;
    for (const char* name : {"TaskFinish", "SecurityTask", "TaskPanel"})
      files[std::string("templates/") + name + ".json"] = std::string(R"({"name": ")") + name + R"("})";
    std::ifstream in(std::string(MIRVALE_SOURCE_DIR) + "/content/bundles/task_ui/templates/Task.json");
    files["templates/Task.json"] = std::string(std::istreambuf_iterator<char>(in), {});
    if (const auto* held = BundleLoader::bundlesLoaded.Find("task_ui"); held && *held) (*held)->Unload(false);
    BundleLoader::bundlesLoaded.Remove("task_ui");
    auto packed = engine::testing::PackBundle(persistentFolder().parent_path() / (tag + "-task_ui"), "task_ui", files);
    ASSERT_TRUE(packed);
    BundleLoader::bundlesLoaded.Set("task_ui", packed);
  }

  // Opens the HUD and waits for its plugs and the tracker.
  WinHome* OpenHome() {
    manager().CreateWindow(BundlePath::homeui, MainWinFile::home, "WinHome")->SetParam(std::any(int32_t{1})).SetShowCoverBack(false).Open();
    if (!Pump([] { return WinHome::OpenedHome && WinHome::OpenedHome->PlugsDone() && WinTask::_Instance; })) return nullptr;
    Settle(5);
    return WinHome::OpenedHome.get();
  }
};

}  // namespace tasktest
